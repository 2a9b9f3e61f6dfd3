// The value type of the import tables: a cell is empty, a text, a 32-bit integer or a double.
// Where text is needed an empty cell reads as the empty text, where a number is needed as 0.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace torvik {

class Cell {
public:
    using Value = std::variant<std::monostate, std::string, std::int32_t, double>;

    Cell() = default;
    Cell(std::string text) : value_(std::move(text)) {}
    Cell(const char* text) : value_(std::string(text)) {}
    Cell(std::int32_t number) : value_(number) {}
    Cell(double number) : value_(number) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsNumber() const { return !IsEmpty() && !IsText(); }
    const Value& Get() const { return value_; }

    // Empty: ""; a number: its shortest decimal text of up to 15 significant digits
    // (10 -> "10", 3.5 -> "3.5", 1e6 -> "1000000").
    std::string Text() const;
    // Empty: 0; a double or a numeric text rounds half to even. Throws torvik::Error for a
    // text that is not a number and for a value beyond 32 bits.
    std::int32_t AsInt32() const;

private:
    Value value_;
};

// Texts compare exactly (letter case included), numbers by value; an empty cell equals the
// empty text and the number 0; a number and a text compare by the number's text.
bool CellsEqual(const Cell& a, const Cell& b);

// A rows x columns table of cells, row-major, every cell empty at first. The rows are kept in
// blocks of a fixed count, so that a table grown row by row never moves the cells it holds:
// a module's table of a million cells is written once.
class CellTable {
public:
    CellTable() = default;
    CellTable(int rows, int columns);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Adds a row of empty cells at the end; answers its index.
    int AddRow();
    // Throws torvik::Error for an index outside the table.
    Cell& At(int row, int column);
    const Cell& At(int row, int column) const;

private:
    static constexpr std::size_t kRowsPerBlock = 1024;
    // The cell's index within its block; throws for an index outside the table.
    std::size_t IndexInBlock(int row, int column) const;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::vector<Cell>> blocks_;
};

}  // namespace torvik
