# Writes the library's resource script from the one resource list of src/CMakeLists.txt: the
# catalogue becomes the string table, ICON and BITMAP entries stay pictures, every other type
# becomes a custom resource of that type name ("DXL", "SQL").
include(${CMAKE_CURRENT_LIST_DIR}/ResourceList.cmake)
set(TORVIK_WINDOWS_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WindowsResourcesRun.cmake)

# torvik_windows_resources(OUTPUT <rc> RESOURCES <type> <id> <file> [...])
function(torvik_windows_resources)
  cmake_parse_arguments(ARG "" "OUTPUT" "RESOURCES" ${ARGN})
  torvik_resource_command(OUTPUT ${ARG_OUTPUT} SCRIPT ${TORVIK_WINDOWS_RESOURCES_SCRIPT}
                          COMMENT "Writing the resource script" RESOURCES ${ARG_RESOURCES})
  # The script names the files and stays the same when one of them changes; the resource
  # compiler reads them, so each is a dependency of the compiled script, in every folder that
  # compiles it (torvik_windows_resources_used).
  set(files)
  list(LENGTH ARG_RESOURCES n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 2 ${last} 3)
    list(GET ARG_RESOURCES ${i} file)
    list(APPEND files ${file})
  endforeach()
  set_property(GLOBAL PROPERTY "TORVIK_RESOURCE_FILES_${ARG_OUTPUT}" "${files}")
  torvik_windows_resources_used(${ARG_OUTPUT})
endfunction()

# torvik_windows_resources_used(<rc>): the folder that calls it compiles that resource script.
function(torvik_windows_resources_used rc)
  get_property(files GLOBAL PROPERTY "TORVIK_RESOURCE_FILES_${rc}")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${files}")
endfunction()
