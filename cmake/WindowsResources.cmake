# Writes the library's resource script from the one resource list of src/CMakeLists.txt: the
# catalogue becomes the string table, ICON and BITMAP entries stay pictures, every other type
# becomes a custom resource of that type name ("DXL", "SQL").
set(TORVIK_WINDOWS_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WindowsResourcesRun.cmake)

# torvik_windows_resources(OUTPUT <rc> RESOURCES <type> <id> <file> [...])
function(torvik_windows_resources)
  cmake_parse_arguments(ARG "" "OUTPUT" "RESOURCES" ${ARGN})
  set(files)
  set(spec)
  list(LENGTH ARG_RESOURCES n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET ARG_RESOURCES ${i} type)
    list(GET ARG_RESOURCES ${j} id)
    list(GET ARG_RESOURCES ${k} file)
    list(APPEND files ${file})
    list(APPEND spec "${type}:${id}:${file}")
  endforeach()
  string(REPLACE ";" "|" spec_text "${spec}")
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} "-DSPEC=${spec_text}" "-DOUTPUT=${ARG_OUTPUT}"
            -P ${TORVIK_WINDOWS_RESOURCES_SCRIPT}
    DEPENDS ${files} ${TORVIK_WINDOWS_RESOURCES_SCRIPT}
    COMMENT "Writing the resource script"
    VERBATIM)
endfunction()
