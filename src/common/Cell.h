// The value type of the import tables: a cell is empty, a text, a 32-bit integer or a double.
// Where text is needed an empty cell reads as the empty text, where a number is needed as 0.
// Cell owns its value; CellView is a cell's value seen where it is kept (a Cell, a table), to
// read and compare without copying its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace torvik {

class CellView {
public:
    enum class Kind : std::uint8_t { kEmpty, kText, kInt32, kDouble };

    constexpr CellView() = default;
    constexpr CellView(std::string_view text) : kind_(Kind::kText), text_(text) {}
    constexpr CellView(const char* text) : CellView(std::string_view(text)) {}
    constexpr CellView(std::int32_t number) : kind_(Kind::kInt32), integer_(number) {}
    constexpr CellView(double number) : kind_(Kind::kDouble), double_(number) {}

    Kind GetKind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::kEmpty; }
    bool IsText() const { return kind_ == Kind::kText; }
    bool IsNumber() const { return kind_ == Kind::kInt32 || kind_ == Kind::kDouble; }
    // The text of a text cell; the empty text for any other kind.
    std::string_view TextView() const { return text_; }
    std::int32_t Int32() const { return integer_; }  // of an integer cell
    double Double() const { return double_; }        // of a double cell
    // The value of a number cell.
    double Number() const { return kind_ == Kind::kInt32 ? integer_ : double_; }

    // Empty: ""; a number: its shortest decimal text of up to 15 significant digits
    // (10 -> "10", 3.5 -> "3.5", 1e6 -> "1000000").
    std::string Text() const;
    // Empty: 0; a double or a numeric text rounds half to even. Throws torvik::Error for a
    // text that is not a number and for a value beyond 32 bits.
    std::int32_t AsInt32() const;

private:
    Kind kind_ = Kind::kEmpty;
    std::int32_t integer_ = 0;
    double double_ = 0;
    std::string_view text_;
};

class Cell {
public:
    using Value = std::variant<std::monostate, std::string, std::int32_t, double>;

    Cell() = default;
    Cell(std::string text) : value_(std::move(text)) {}
    Cell(const char* text) : value_(std::string(text)) {}
    Cell(std::int32_t number) : value_(number) {}
    Cell(double number) : value_(number) {}
    // A copy of the value seen, its text included.
    explicit Cell(CellView view);

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsNumber() const { return !IsEmpty() && !IsText(); }
    const Value& Get() const { return value_; }
    // Valid while the cell lives and keeps its value.
    operator CellView() const;

    std::string Text() const { return CellView(*this).Text(); }
    std::int32_t AsInt32() const { return CellView(*this).AsInt32(); }

private:
    Value value_;
};

// CellsEqual for cells of any kinds.
bool CellsEqualAnyKinds(CellView a, CellView b);

// Texts compare exactly (letter case included), numbers by value; an empty cell equals the
// empty text and the number 0; a number and a text compare by the number's text. Two texts,
// the usual case of an import's comparisons, compare inline.
inline bool CellsEqual(CellView a, CellView b) {
    return a.IsText() && b.IsText() ? a.TextView() == b.TextView() : CellsEqualAnyKinds(a, b);
}

}  // namespace torvik
