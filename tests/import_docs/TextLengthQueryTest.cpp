// Which elements hold a text of a given length, asked of the stand-in host in as many queries as
// the statements' limits take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin_frame/HostFixture.h"
#include "import/TextLengthQuery.h"

namespace torvik::testing_import {
namespace {

using host::ElementField;

class TextLengthQueryTest : public testing_frame::HostTest {
protected:
    std::int32_t WithNotes(const std::string& notes) {
        return Model().CreateElement(PackageId(), {.name = "R", .fields = {{ElementField::Notes, notes}}});
    }
    std::unordered_set<std::int32_t> Ask(const std::vector<TextLength>& texts) {
        return ElementsWithTextLength(Repo(), "Note", texts, "test");
    }
};

// Characters, not bytes, and every character a line break too.
TEST_F(TextLengthQueryTest, ElementsWhoseTextHasTheLengthAnswer) {
    const std::int32_t crLf = WithNotes("a\r\nb");
    const std::int32_t lf = WithNotes("a\nb");
    const std::int32_t accented = WithNotes("\xC3\xA9t\xC3\xA9\r\n");
    const std::int32_t empty = WithNotes("");
    Model().ResetCounts();
    EXPECT_EQ(Ask({{crLf, 4}, {lf, 4}, {accented, 5}, {empty, 4}}), (std::unordered_set<std::int32_t>{crLf, accented}));
    EXPECT_EQ(Model().Counts().queries, 1);
    EXPECT_TRUE(Ask({}).empty());
}

// 300 lengths take more terms than one statement holds; a text beyond the longest pattern is
// not asked for.
TEST_F(TextLengthQueryTest, ManyLengthsAreAskedInSeveralStatements) {
    std::vector<TextLength> texts;
    std::unordered_set<std::int32_t> expected;
    for (std::size_t n = 1; n <= 300; ++n) {
        const std::int32_t id = WithNotes(std::string(n, 'x'));
        texts.push_back({id, n % 7 == 0 ? n + 1 : n});
        if (n % 7 != 0) expected.insert(id);
    }
    const std::int32_t longText = WithNotes(std::string(kMaxLengthPattern + 1, 'y'));
    texts.push_back({longText, kMaxLengthPattern + 1});
    Model().ResetCounts();
    EXPECT_EQ(Ask(texts), expected);
    EXPECT_GT(Model().Counts().queries, 2);
}

}  // namespace
}  // namespace torvik::testing_import
