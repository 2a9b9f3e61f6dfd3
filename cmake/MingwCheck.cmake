# Compiles every source of the add-in layer with the MinGW-w64 cross compiler, so that the
# Windows build finds portable code. Part of the default build and so of the test command.
find_program(TORVIK_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
if(NOT TORVIK_MINGW_CXX)
  message(FATAL_ERROR "x86_64-w64-mingw32-g++ not found: install Debian's g++-mingw-w64-x86-64 "
                      "or configure with -DTORVIK_MINGW_CHECK=OFF")
endif()
set(stamps)
set(defs)
foreach(d ${TORVIK_VERSION_DEFINITIONS})
  list(APPEND defs -D${d})
endforeach()
file(GLOB seam_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
foreach(src ${TORVIK_ADDIN_SOURCES} ${seam_sources})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
  string(MAKE_C_IDENTIFIER ${rel} stamp_name)
  set(stamp ${CMAKE_BINARY_DIR}/mingw-check/${stamp_name}.o)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${TORVIK_MINGW_CXX} -std=c++20 -Wall -Wextra -Wpedantic -Wshadow -Wconversion
            -Wno-sign-conversion -Werror ${defs} -I${CMAKE_SOURCE_DIR}/src -I${TORVIK_GENERATED_INCLUDE_DIR} -c ${src} -o ${stamp}
    DEPENDS ${src}
    IMPLICIT_DEPENDS CXX ${src}
    COMMENT "MinGW-w64: ${rel}"
    VERBATIM)
  list(APPEND stamps ${stamp})
endforeach()
add_custom_target(mingw_check ALL DEPENDS ${stamps})
