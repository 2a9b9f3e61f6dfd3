# Script mode: writes OUTPUT, the simple case folding of SOURCE (CaseFolding.txt), in code
# point order as the file lists it.
file(STRINGS ${SOURCE} lines REGEX "^[0-9A-F]+; [CS]; [0-9A-F]+;")
set(rows "")
set(previous -1)
foreach(line ${lines})
  string(REGEX MATCH "^([0-9A-F]+); [CS]; ([0-9A-F]+);" _ "${line}")
  math(EXPR code "0x${CMAKE_MATCH_1}")
  if(NOT code GREATER previous)
    message(FATAL_ERROR "${SOURCE}: the code points are not in ascending order at ${CMAKE_MATCH_1}")
  endif()
  set(previous ${code})
  string(APPEND rows "    {0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}},\n")
endforeach()
list(LENGTH lines count)
file(WRITE ${OUTPUT}.tmp
"// Generated from CaseFolding.txt (statuses C and S); do not edit.
#include \"common/CaseFolding.h\"

namespace torvik {
namespace {

constexpr CaseFoldMapping kMappings[${count}] = {
${rows}};

}  // namespace

std::span<const CaseFoldMapping> CaseFoldMappings() { return kMappings; }

}  // namespace torvik
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
