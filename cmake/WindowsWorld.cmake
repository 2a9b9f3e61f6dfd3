# The Windows build of the stand-in world: the host for the library, played over COM, and the
# simulated DOORS as a COM server.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsThirdParty.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)
add_subdirectory(sim)
add_subdirectory(tools/quenrow-sim)
