# Script mode: configures SOURCE_DIR in BINARY_DIR with the Makefile generator and builds the
# MinGW-w64 check, which writes its objects into a folder of its own.
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G "Unix Makefiles" -DTORVIK_TESTS=OFF
                RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring with the Makefile generator failed")
endif()
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target mingw_check --parallel ${jobs}
                RESULT_VARIABLE built)
file(REMOVE_RECURSE ${BINARY_DIR})
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the MinGW-w64 check with the Makefile generator failed")
endif()
