# The one resource list of src/CMakeLists.txt, handed to a generator script.

# torvik_resource_command(OUTPUT <file> SCRIPT <script> COMMENT <text>
#                         RESOURCES <type> <id> <file> [<type> <id> <file> ...])
# Runs SCRIPT in script mode with OUTPUT and RESOURCE_LIST ("type:id:file|..."), again whenever
# a resource file or the script changes.
function(torvik_resource_command)
  cmake_parse_arguments(ARG "" "OUTPUT;SCRIPT;COMMENT" "RESOURCES" ${ARGN})
  set(files)
  set(entries)
  list(LENGTH ARG_RESOURCES n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET ARG_RESOURCES ${i} type)
    list(GET ARG_RESOURCES ${j} id)
    list(GET ARG_RESOURCES ${k} file)
    list(APPEND files ${file})
    list(APPEND entries "${type}:${id}:${file}")
  endforeach()
  string(REPLACE ";" "|" entries_text "${entries}")
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} "-DRESOURCE_LIST=${entries_text}" "-DOUTPUT=${ARG_OUTPUT}" -P ${ARG_SCRIPT}
    DEPENDS ${files} ${ARG_SCRIPT}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
endfunction()
