# Embeds resource files into a generated C++ source: one table of (type, id, bytes) that
# src/common/EmbeddedResourceTable.h declares. Each resource has one source file under
# src/resources.
include(${CMAKE_CURRENT_LIST_DIR}/ResourceList.cmake)
set(TORVIK_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResourcesRun.cmake)

# torvik_embed_resources(OUTPUT <cpp> RESOURCES <type> <id> <file> [<type> <id> <file> ...])
function(torvik_embed_resources)
  cmake_parse_arguments(ARG "" "OUTPUT" "RESOURCES" ${ARGN})
  torvik_resource_command(OUTPUT ${ARG_OUTPUT} SCRIPT ${TORVIK_EMBED_SCRIPT} COMMENT "Embedding resources"
                          RESOURCES ${ARG_RESOURCES})
endfunction()
