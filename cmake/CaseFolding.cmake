# Generates the table of Unicode simple case folding (the mappings of status C and S of
# CaseFolding.txt) as a C++ source that src/common/CaseFolding.h declares. The Linux build and
# the Windows build compile the same generated file.
set(TORVIK_CASE_FOLDING_FILE /usr/share/unicode/CaseFolding.txt CACHE FILEPATH
    "Unicode's CaseFolding.txt (Debian package unicode-data)")
if(NOT EXISTS ${TORVIK_CASE_FOLDING_FILE})
  message(FATAL_ERROR "${TORVIK_CASE_FOLDING_FILE} not found: install Debian's unicode-data "
                      "or set TORVIK_CASE_FOLDING_FILE")
endif()
set(TORVIK_CASE_FOLDING_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CaseFoldingRun.cmake)

# torvik_generate_case_folding(<cpp>)
function(torvik_generate_case_folding output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DSOURCE=${TORVIK_CASE_FOLDING_FILE}" "-DOUTPUT=${output}"
            -P ${TORVIK_CASE_FOLDING_SCRIPT}
    DEPENDS ${TORVIK_CASE_FOLDING_FILE} ${TORVIK_CASE_FOLDING_SCRIPT}
    COMMENT "Generating the case folding table"
    VERBATIM)
endfunction()
