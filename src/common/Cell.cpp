/*
 * Converts and compares cells that hold nothing, a text, a 32-bit integer or a double, and keeps
 * them in a table. Texts become numbers through ParseNumber and RoundToInt32, which throw instead
 * of giving a partial or cut result. CellTable stores its rows in blocks of kRowsPerBlock; At
 * finds a cell through IndexInBlock, which also checks the range.
 */
#include "common/Cell.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {
namespace {

std::string NumberText(double number) {
    if (number == 0) return "0";  // also for -0
    char buffer[32];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 15);
    return ec == std::errc{} ? std::string(buffer, end) : std::string{};
}

double ParseNumber(const std::string& text) {
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so a plus is taken off first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be used up, so "12a" fails. The isfinite test refuses "inf" and "nan",
    // which from_chars can read.
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(number))
        throw Error(kErrTypeMismatch, kErrorSource, "Type mismatch: \"" + text + "\" is not a number");
    return number;
}

std::int32_t RoundToInt32(double number) {
    // So 2.5 becomes 2 and 3.5 becomes 4.
    double rounded = std::nearbyint(number);  // the default rounding mode: half to even
    // The negated form also catches NaN, for which both comparisons are false. The test follows
    // the rounding, so 2147483647.4 still fits.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw Error(kErrOverflow, kErrorSource, "Overflow: " + NumberText(number) + " does not fit 32 bits");
    return static_cast<std::int32_t>(rounded);
}

double NumberOf(const Cell::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    return std::get<double>(value);
}

}  // namespace

std::string Cell::Text() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (IsEmpty()) return {};
    if (const auto* i = std::get_if<std::int32_t>(&value_)) return std::to_string(*i);
    return NumberText(std::get<double>(value_));
}

std::int32_t Cell::AsInt32() const {
    // An empty cell counts as 0, but a cell with an empty text goes on to ParseNumber and throws.
    if (IsEmpty()) return 0;
    if (const auto* i = std::get_if<std::int32_t>(&value_)) return *i;
    if (const auto* text = std::get_if<std::string>(&value_)) return RoundToInt32(ParseNumber(*text));
    return RoundToInt32(std::get<double>(value_));
}

// Numbers compare by value, an empty cell equals 0, and the rest compare as text: 5 equals "5" but
// not "5.0". Equality does not carry over: an empty cell equals both 0 and an empty text, yet
// those two differ.
bool CellsEqual(const Cell& a, const Cell& b) {
    if (a.IsNumber() && b.IsNumber()) return NumberOf(a.Get()) == NumberOf(b.Get());
    if (a.IsEmpty() && b.IsNumber()) return NumberOf(b.Get()) == 0;
    if (b.IsEmpty() && a.IsNumber()) return NumberOf(a.Get()) == 0;
    return a.Text() == b.Text();
}

CellTable::CellTable(int rows, int columns) {
    if (rows < 0 || columns < 0)
        throw Error(kErrSubscript, kErrorSource,
                    "A cell table cannot have " + std::to_string(rows) + " x " + std::to_string(columns) + " cells");
    // AddRow uses columns_ for the row's size, so it is set before the loop.
    columns_ = columns;
    for (int row = 0; row < rows; ++row) AddRow();
}

int CellTable::AddRow() {
    const auto rowCells = static_cast<std::size_t>(columns_);
    // True for the first row of a block, including row 0 of an empty table.
    if (static_cast<std::size_t>(rows_) % kRowsPerBlock == 0) {
        // The first block grows as rows come, so that a small table stays small; the others
        // are made whole at once.
        blocks_.emplace_back();
        if (blocks_.size() > 1) blocks_.back().reserve(kRowsPerBlock * rowCells);
    }
    // Growing the first block can move its cells, so a reference from At must not be kept across
    // AddRow.
    blocks_.back().resize(blocks_.back().size() + rowCells);
    // Returns the new row's index, which is the count before it was added.
    return rows_++;
}

std::size_t CellTable::IndexInBlock(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        throw Error(kErrSubscript, kErrorSource,
                    "Subscript out of range: cell (" + std::to_string(row) + ", " + std::to_string(column) +
                        ") of a " + std::to_string(rows_) + " x " + std::to_string(columns_) + " table");
    // With 4 rows to a block and 3 columns, row 5, column 2 is in block 1 at index 5 % 4 * 3 + 2 =
    // 5.
    return static_cast<std::size_t>(row) % kRowsPerBlock * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
}

// Casting const away is sound here because this overload runs on a table that is not const.
Cell& CellTable::At(int row, int column) { return const_cast<Cell&>(std::as_const(*this).At(row, column)); }

const Cell& CellTable::At(int row, int column) const {
    const std::size_t index = IndexInBlock(row, column);
    return blocks_[static_cast<std::size_t>(row) / kRowsPerBlock][index];
}

}  // namespace torvik
