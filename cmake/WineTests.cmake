# The Windows build of the stand-in world, cross-compiled with MinGW-w64 as a project of its own,
# and its test programs run under Wine in a private prefix of this build. GUI tests share one
# prefix and one lock: they run one at a time.
include(ExternalProject)
set(TORVIK_WINDOWS64_DIR ${CMAKE_BINARY_DIR}/windows64)
ExternalProject_Add(windows64
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${TORVIK_WINDOWS64_DIR}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchains/mingw-w64-x86_64.cmake
             -DCMAKE_BUILD_TYPE=Debug -DTORVIK_MINGW_CHECK=OFF
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

set(TORVIK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/prefix64)
add_test(NAME wine64.sim_com_tests
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh ${TORVIK_WINE_PREFIX}
                 ${TORVIK_WINDOWS64_DIR}/tests/sim_win32/sim_com_tests.exe)
set_tests_properties(wine64.sim_com_tests PROPERTIES RESOURCE_LOCK wine64-prefix TIMEOUT 300)
