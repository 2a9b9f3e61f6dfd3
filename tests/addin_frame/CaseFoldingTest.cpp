// Letter case folded as Unicode's simple case folding has it, from the table the build generated.
#include <gtest/gtest.h>

#include <string>

#include "common/CaseFolding.h"

namespace torvik {
namespace {

// The texts are UTF-8 bytes, and the name becomes the test's suffix.
struct FoldCase {
    const char* name;
    const char* a;
    const char* b;
    bool equal;
};

class CaseFolding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(CaseFolding, ComparesAndHashesTextsByTheirFoldedCodePoints) {
    const FoldCase& c = GetParam();
    EXPECT_EQ(EqualsFolded(c.a, c.b), c.equal);
    // Equality must not depend on the order of the arguments.
    EXPECT_EQ(EqualsFolded(c.b, c.a), c.equal);
    // Equal texts must share a hash or a hashed lookup would miss them. Unequal texts may collide,
    // so nothing is expected of their hashes.
    if (c.equal) {
        EXPECT_EQ(HashFolded(c.a), HashFolded(c.b));
    }
}

// Some literals are split because a hex escape takes in every hex digit that follows: "\xC3" "A"
// must stay two characters. There C3 announces a two-byte sequence that "A" cannot complete, so
// the byte stands for itself while "A" still folds to "a", and the pair is equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseFolding,
    ::testing::Values(FoldCase{"Ascii", "REQ-1", "req-1", true},
                      FoldCase{"LatinWithDiaeresis", "\xC3\xA4" "1", "\xC3\x84" "1", true},
                      FoldCase{"CapitalSharpSIsTheSmallOne", "\xE1\xBA\x9E", "\xC3\x9F", true},   // status S
                      FoldCase{"SharpSIsNotDoubleS", "\xC3\x9F", "ss", false},                   // status F only
                      FoldCase{"FinalSigma", "\xCF\x82", "\xCE\xA3", true},                      // status C
                      FoldCase{"KelvinSign", "\xE2\x84\xAA", "k", true},
                      FoldCase{"TitlecaseDigraph", "\xC7\x85", "\xC7\x86", true},
                      FoldCase{"OutsideTheBasicPlane", "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", true},
                      FoldCase{"DottedCapitalIStaysItself", "\xC4\xB0", "i", false},             // status T only
                      FoldCase{"LongerText", "REQ", "REQ1", false},
                      FoldCase{"InvalidByteEqualsItself", "\xC3" "A", "\xC3" "a", true},
                      FoldCase{"InvalidBytesDiffer", "\xC3", "\xE3", false},
                      FoldCase{"InvalidByteIsNoCodePoint", "\xED\xB3\x83", "\xC3", false}),   // an encoded surrogate
    [](const ::testing::TestParamInfo<FoldCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace torvik
