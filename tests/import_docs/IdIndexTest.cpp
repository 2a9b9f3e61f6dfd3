// The identifier index pairs DOORS objects with elements regardless of letter case and
// refuses a second element with the same identifier.
#include <gtest/gtest.h>

#include <string>

#include "import/IdIndex.h"
#include "platform/Error.h"

namespace torvik::testing_import {
namespace {

TEST(IdIndex, FindsKeysWhateverTheirLetterCase) {
    IdIndex index;
    index.Add("REQ-1", 1);
    index.Add("req-2", 2);
    EXPECT_EQ(index.Find("req-1"), 1);
    EXPECT_EQ(index.Find("REQ-2"), 2);
    EXPECT_EQ(index.Find("Req-1"), 1);
    EXPECT_EQ(index.Find("REQ-3"), std::nullopt);
    // Searching in another spelling adds no key, so the size counts the two Add calls.
    EXPECT_EQ(index.Size(), 2u);
}

TEST(IdIndex, LettersBeyondAsciiFoldToo) {
    IdIndex index;
    // The literal is split because "1" is a hex digit and would otherwise become part of the
    // escape before it.
    index.Add("\xC3\xA4" "1", 1);  // small a with diaeresis
    EXPECT_EQ(index.Find("\xC3\x84" "1"), 1);
    EXPECT_THROW(index.Add("\xC3\x84" "1", 2), Error);
    // Only the case is folded: the letter with diaeresis doesn't match a plain "a".
    EXPECT_EQ(index.Find("a1"), std::nullopt);
}

TEST(IdIndex, DuplicateKeyNamesBothSpellingsAndKeepsTheFirstRow) {
    IdIndex index;
    index.Add("REQ-1", 1);
    try {
        index.Add("req-1", 7);
        FAIL() << "no error";
    } catch (const Error& error) {
        // The refused spelling comes first and the one already stored second.
        EXPECT_EQ(error.Description(),
                  "The Object Identifier \"req-1\" occurs more than once (also as \"REQ-1\"; letter case is ignored)");
    }
    // Add must throw before it changes anything; otherwise row 7 would replace row 1.
    EXPECT_EQ(index.Find("REQ-1"), 1);
    EXPECT_EQ(index.Size(), 1u);
}

TEST(IdIndex, ExactDuplicateNamesTheIdentifierOnce) {
    IdIndex index;
    index.Add("REQ-1", 1);
    try {
        index.Add("REQ-1", 2);
        FAIL() << "no error";
    } catch (const Error& error) {
        // With equal spellings the "also as" part would say nothing new, so it is left out.
        EXPECT_EQ(error.Description(), "The Object Identifier \"REQ-1\" occurs more than once");
    }
}

// Keys added one by one grow the table many times over; a reserved table holds as many.
TEST(IdIndex, EveryKeyIsFoundAfterTheTableGrows) {
    constexpr int kKeys = 20000;
    IdIndex grown;
    IdIndex reserved;
    reserved.Reserve(kKeys);
    for (int row = 1; row <= kKeys; ++row) {
        grown.Add("GEN" + std::to_string(row), row);
        // TryAdd reports a duplicate through its result instead of throwing: nullopt means that
        // the key was added.
        ASSERT_EQ(reserved.TryAdd("gen" + std::to_string(row), row), std::nullopt);
    }
    for (int row = 1; row <= kKeys; ++row) {
        ASSERT_EQ(grown.Find("gen" + std::to_string(row)), row);
        // For a key already present it returns the stored row and drops the new one, here 0, so
        // the size checked below stays at 20000.
        ASSERT_EQ(reserved.TryAdd("GEN" + std::to_string(row), 0), row);
    }
    EXPECT_EQ(grown.Find("GEN0"), std::nullopt);
    EXPECT_EQ(grown.Find("GEN" + std::to_string(kKeys + 1)), std::nullopt);
    EXPECT_EQ(grown.Size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(reserved.Size(), static_cast<std::size_t>(kKeys));
    // A lookup must also work before the table has any slots filled.
    EXPECT_EQ(IdIndex().Find("GEN1"), std::nullopt);
}

}  // namespace
}  // namespace torvik::testing_import
