# Script mode: runs each SQL query of QUERIES (one a line) on the package PACKAGE with MSIBUILD.
file(STRINGS ${QUERIES} queries)
foreach(query IN LISTS queries)
  execute_process(COMMAND ${MSIBUILD} ${PACKAGE} -q "${query}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "msibuild failed on ${PACKAGE}: ${query}")
  endif()
endforeach()
