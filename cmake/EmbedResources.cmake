# Embeds resource files into a generated C++ source: one table of (type, id, bytes) that
# src/common/ResourceTable.h declares. Each resource has one source file under src/resources.
set(TORVIK_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResourcesRun.cmake)

# torvik_embed_resources(OUTPUT <cpp> RESOURCES <type> <id> <file> [<type> <id> <file> ...])
function(torvik_embed_resources)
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
    COMMAND ${CMAKE_COMMAND} "-DSPEC=${spec_text}" "-DOUTPUT=${ARG_OUTPUT}" -P ${TORVIK_EMBED_SCRIPT}
    DEPENDS ${files} ${TORVIK_EMBED_SCRIPT}
    COMMENT "Embedding resources"
    VERBATIM)
endfunction()
