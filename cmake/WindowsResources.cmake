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
endfunction()
