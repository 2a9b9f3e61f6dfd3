// The cell value type of the import tables and its comparison rule.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "common/CellTable.h"
#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {
namespace {

// Whole doubles print without fraction or exponent, so 10.0 reads like the integer 10. The
// comparison cases further down fit this spelling: 20 equals "20" but not "20.0".
TEST(Cell, TextOfEachKind) {
    EXPECT_EQ(Cell().Text(), "");
    EXPECT_EQ(Cell("abc").Text(), "abc");
    EXPECT_EQ(Cell(std::int32_t{10}).Text(), "10");
    EXPECT_EQ(Cell(std::int32_t{-7}).Text(), "-7");
    EXPECT_EQ(Cell(3.5).Text(), "3.5");
    EXPECT_EQ(Cell(1e6).Text(), "1000000");
    EXPECT_EQ(Cell(10.0).Text(), "10");
    // The text drops the sign of zero, though a table keeps it in the stored value (see
    // KeepsEachKindOfValue).
    EXPECT_EQ(Cell(-0.0).Text(), "0");
    EXPECT_EQ(Cell(0.1).Text(), "0.1");
    // Too large for 32 bits and longer than the six digits that streams print by default, so
    // neither short cut would give this text.
    EXPECT_EQ(Cell(123456789012.0).Text(), "123456789012");
}

// An empty cell counts as 0, while an empty text is refused in the next test. Blanks around a
// number are allowed.
TEST(Cell, AsInt32) {
    EXPECT_EQ(Cell().AsInt32(), 0);
    EXPECT_EQ(Cell(std::int32_t{42}).AsInt32(), 42);
    EXPECT_EQ(Cell(20.0).AsInt32(), 20);
    EXPECT_EQ(Cell(2.5).AsInt32(), 2);  // half to even
    // Together with 2.5 this pins the rounding: cutting off the fraction would give 3 here, and
    // rounding halves up would give 3 above.
    EXPECT_EQ(Cell(3.5).AsInt32(), 4);
    EXPECT_EQ(Cell(" 17 ").AsInt32(), 17);
    EXPECT_EQ(Cell("-3").AsInt32(), -3);
}

// The two failures are told apart by number: a text that is no number is a type mismatch, a number
// that does not fit is an overflow.
TEST(Cell, AsInt32RefusesWhatIsNoInteger) {
    try {
        Cell("abc").AsInt32();
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), kErrTypeMismatch);
    }
    EXPECT_THROW(Cell("").AsInt32(), Error);
    // Digits at the start are not enough: the whole text has to be a number, so this does not
    // yield 12.
    EXPECT_THROW(Cell("12abc").AsInt32(), Error);
    try {
        // Above 2147483647, the largest 32-bit value.
        Cell(3e9).AsInt32();
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), kErrOverflow);
    }
}

// One pair and the expected answer. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct EqualCase {
    const char* name;
    Cell a;
    Cell b;
    bool equal;
};

class CellsEqualTest : public testing::TestWithParam<EqualCase> {};

// Runs each pair in both orders, so the list needs a pair only once.
TEST_P(CellsEqualTest, ComparisonRule) {
    const EqualCase& c = GetParam();
    EXPECT_EQ(CellsEqual(c.a, c.b), c.equal);
    EXPECT_EQ(CellsEqual(c.b, c.a), c.equal) << "the rule is symmetric";
}

// An empty cell equals both the empty text and the number 0, but a number meets a text by its own
// spelling, so 0 and "" differ. The rule is therefore not transitive (0 = empty = "", yet 0
// differs from ""), and cells cannot be grouped or hashed by it as if it were.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellsEqualTest,
    testing::Values(EqualCase{"EmptyEmpty", Cell(), Cell(), true},
                    EqualCase{"EmptyEmptyText", Cell(), Cell(""), true},
                    EqualCase{"EmptyZeroInt", Cell(), Cell(std::int32_t{0}), true},
                    EqualCase{"EmptyZeroDouble", Cell(), Cell(0.0), true},
                    EqualCase{"EmptyNotZeroText", Cell(), Cell("0"), false},
                    EqualCase{"EmptyNotBlank", Cell(), Cell(" "), false},
                    EqualCase{"EmptyNotOne", Cell(), Cell(std::int32_t{1}), false},
                    EqualCase{"TextsExact", Cell("Abc"), Cell("Abc"), true},
                    EqualCase{"TextsCaseMatters", Cell("Abc"), Cell("abc"), false},
                    EqualCase{"IntDoubleByValue", Cell(std::int32_t{20}), Cell(20.0), true},
                    EqualCase{"DoublesByValue", Cell(2.5), Cell(2.5), true},
                    EqualCase{"NumbersDiffer", Cell(std::int32_t{20}), Cell(20.5), false},
                    EqualCase{"NumberAndItsText", Cell(std::int32_t{20}), Cell("20"), true},
                    EqualCase{"DoubleAndItsText", Cell(3.5), Cell("3.5"), true},
                    EqualCase{"NumberAndOtherSpelling", Cell(std::int32_t{20}), Cell("20.0"), false},
                    EqualCase{"ZeroAndEmptyText", Cell(std::int32_t{0}), Cell(""), false}),
    [](const testing::TestParamInfo<EqualCase>& param) { return std::string(param.param.name); });

// Indices are row first, then column. With 3 rows and 2 columns, (2, 1) is the last cell, and
// swapping the two would fall outside the table.
TEST(CellTable, RowMajorCellsStartEmpty) {
    CellTable table(3, 2);
    EXPECT_EQ(table.Rows(), 3);
    EXPECT_EQ(table.Columns(), 2);
    EXPECT_TRUE(table.At(2, 1).IsEmpty());
    table.Set(1, 0, Cell("a"));
    table.Set(2, 1, Cell(std::int32_t{5}));
    EXPECT_EQ(table.At(1, 0).Text(), "a");
    EXPECT_EQ(table.At(2, 1).AsInt32(), 5);
    EXPECT_TRUE(table.At(0, 1).IsEmpty());
    const CellTable copy = table;
    EXPECT_EQ(copy.At(1, 0).Text(), "a");
}

TEST(CellTable, RowsAddedAtTheEndKeepTheirCellsAcrossBlocks) {
    constexpr int kRows = 2500;  // more rows than one block holds
    CellTable table(3, 2);
    table.Set(2, 1, Cell("made"));
    for (int row = 3; row < kRows; ++row) {
        // AddRow answers the index of the new row. The table was made with rows 0 to 2, so the
        // first answer is 3.
        ASSERT_EQ(table.AddRow(), row);
        table.Set(row, 0, Cell(std::int32_t{row}));
    }
    ASSERT_EQ(table.Rows(), kRows);
    EXPECT_EQ(table.At(2, 1).Text(), "made");
    for (int row = 3; row < kRows; ++row) {
        ASSERT_EQ(table.At(row, 0).AsInt32(), row);
        // Column 1 of the added rows was never set, so anything found here would have leaked in
        // from another cell.
        ASSERT_TRUE(table.At(row, 1).IsEmpty());
    }
    // The row count itself is the first index outside.
    EXPECT_THROW(table.At(kRows, 0), Error);
    const CellTable copy = table;
    EXPECT_EQ(copy.At(kRows - 1, 0).AsInt32(), kRows - 1);
}

// Every kind of value comes back from the table as it went in, kind included.
TEST(CellTable, KeepsEachKindOfValue) {
    const std::string longText(100, 'x');
    // The explicit length 10 keeps the text whole past its embedded nul; without it the
    // constructor would stop after "nul".
    const Cell values[] = {Cell(),
                           Cell(""),
                           Cell("abc"),
                           Cell(longText),
                           Cell(std::string("nul\0inside", 10)),
                           Cell(std::int32_t{0}),
                           Cell(std::numeric_limits<std::int32_t>::min()),
                           Cell(std::numeric_limits<std::int32_t>::max()),
                           Cell(2.0),
                           Cell(-0.0),
                           Cell(1e300)};
    CellTable table(2, static_cast<int>(std::size(values)));
    for (int c = 0; c < table.Columns(); ++c) table.Set(1, c, values[c]);
    for (int c = 0; c < table.Columns(); ++c) {
        // Compares the held values and not CellsEqual, which would let an empty cell pass for the
        // empty text.
        EXPECT_EQ(Cell(table.At(1, c)).Get(), values[c].Get()) << c;
        EXPECT_TRUE(table.At(0, c).IsEmpty()) << c;
    }
    // Column 9 holds -0.0, which compares equal to 0.0, so the loop above cannot notice a lost
    // sign.
    EXPECT_TRUE(std::signbit(table.At(1, 9).Double()));
}

// A cell set again takes its new value, whether it is shorter, longer or of another kind, and
// leaves the cells around it as they were.
TEST(CellTable, CellSetAgainTakesItsNewValueAlone) {
    // Ends with an empty cell followed by the empty text, which must stay two different values
    // even right after each other.
    const Cell sequence[] = {Cell("a long text of many characters"), Cell("short"), Cell(std::int32_t{7}),
                             Cell("longer than every text before it was"), Cell(3.25), Cell("x"), Cell(), Cell("")};
    // The cell under test is in the middle; its neighbours to the left, to the right and in the
    // next row would show a write that spills over.
    CellTable table(3, 3);
    table.Set(1, 0, Cell("before"));
    table.Set(1, 2, Cell("after"));
    table.Set(2, 1, Cell("next row"));
    for (const Cell& value : sequence) {
        table.Set(1, 1, value);
        EXPECT_EQ(Cell(table.At(1, 1)).Get(), value.Get()) << value.Text();
        EXPECT_EQ(table.At(1, 0).Text(), "before");
        EXPECT_EQ(table.At(1, 2).Text(), "after");
        EXPECT_EQ(table.At(2, 1).Text(), "next row");
    }
}

// A value copied from a cell of the same block stays whole while the block's texts grow.
TEST(CellTable, CopyWithinTheTableSurvivesTheGrowthOfItsTexts) {
    const std::string text(3000, 't');
    CellTable table(1, 4);
    table.Set(0, 0, CellView(text));
    table.Set(0, 1, 2.5);
    for (int row = 1; row < 200; ++row) {
        ASSERT_EQ(table.AddRow(), row);
        // The source is a cell of the table being written, so storing the value may grow the very
        // storage that it is read from.
        for (int c = 0; c < table.Columns(); ++c) table.Set(row, c, table.At(row - 1, c));
        table.Set(row - 1, 3, table.At(row, 0));  // into a row before, whose texts lie earlier
    }
    for (int row = 0; row < table.Rows(); ++row) {
        ASSERT_EQ(table.At(row, 0).TextView(), text) << row;
        ASSERT_EQ(table.At(row, 1).Double(), 2.5) << row;
        ASSERT_TRUE(table.At(row, 2).IsEmpty()) << row;
    }
    const CellTable moved = std::move(table);
    // Column 3 of a row is filled only after the next row has copied it, so rows 0 to 198 hold the
    // text there and row 199 stays empty. Row 150 is checked after the move, which must carry the
    // texts along.
    EXPECT_EQ(moved.At(150, 3).TextView(), text);
}

// Reading and writing check both indices at both ends. A default table has no cell at all, and a
// negative row count is refused at construction.
TEST(CellTable, IndexOutsideRaisesError) {
    CellTable table(2, 3);
    EXPECT_THROW(table.At(2, 0), Error);
    EXPECT_THROW(table.At(0, 3), Error);
    EXPECT_THROW(table.At(-1, 0), Error);
    EXPECT_THROW(table.Set(2, 0, Cell("x")), Error);
    EXPECT_THROW(table.Set(0, -1, Cell("x")), Error);
    EXPECT_THROW(CellTable().At(0, 0), Error);
    EXPECT_THROW(CellTable(-1, 2), Error);
}

}  // namespace
}  // namespace torvik
