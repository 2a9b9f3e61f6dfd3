/*
 * Converts cell values between text, 32-bit integer, double and empty, and compares them across
 * kinds. Text becomes an integer by way of ParseNumber and RoundToInt32, so it meets the same
 * rounding and range rules as a double. A Cell owns its text, while a CellView made from it only
 * refers to that text and must not outlive it.
 */
#include "common/Cell.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "common/Errors.h"
#include "platform/Error.h"

namespace torvik {
namespace {

std::string NumberText(double number) {
    if (number == 0) return "0";  // also for -0
    char buffer[32];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 15);
    return ec == std::errc{} ? std::string(buffer, end) : std::string{};
}

double ParseNumber(std::string_view text) {
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text has to be used up, which refuses "12abc"; isfinite refuses "inf" and "nan",
    // which from_chars accepts.
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(number))
        throw Error(kErrTypeMismatch, kErrorSource, "Type mismatch: \"" + std::string(text) + "\" is not a number");
    return number;
}

std::int32_t RoundToInt32(double number) {
    double rounded = std::nearbyint(number);  // the default rounding mode: half to even
    // The negated form also catches NaN, which fails both comparisons. 2.5 rounds to 2 and 3.5 to
    // 4; 2147483647.5 rounds up to 2147483648 and is refused.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw Error(kErrOverflow, kErrorSource, "Overflow: " + NumberText(number) + " does not fit 32 bits");
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::string CellView::Text() const {
    switch (kind_) {
        case Kind::kText: return std::string(text_);
        case Kind::kInt32: return std::to_string(integer_);
        case Kind::kDouble: return NumberText(double_);
        case Kind::kEmpty: break;
    }
    return {};
}

// An empty cell counts as 0, but an empty text throws a type mismatch in ParseNumber.
std::int32_t CellView::AsInt32() const {
    switch (kind_) {
        case Kind::kInt32: return integer_;
        case Kind::kText: return RoundToInt32(ParseNumber(text_));
        case Kind::kDouble: return RoundToInt32(double_);
        case Kind::kEmpty: break;
    }
    return 0;
}

Cell::Cell(CellView view) {
    switch (view.GetKind()) {
        case CellView::Kind::kText: value_ = std::string(view.TextView()); break;
        case CellView::Kind::kInt32: value_ = view.Int32(); break;
        case CellView::Kind::kDouble: value_ = view.Double(); break;
        case CellView::Kind::kEmpty: break;
    }
}

Cell::operator CellView() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return CellView(std::string_view(*text));
    if (const auto* integer = std::get_if<std::int32_t>(&value_)) return CellView(*integer);
    if (const auto* number = std::get_if<double>(&value_)) return CellView(*number);
    return {};
}

// Numbers compare by value, and an empty cell equals 0; other mixed kinds compare as text, so 1
// equals "1" but not "1.0". The relation is not transitive: an empty cell equals both 0 and the
// empty text, which differ from each other.
bool CellsEqualAnyKinds(CellView a, CellView b) {
    if (a.IsNumber() && b.IsNumber()) return a.Number() == b.Number();
    if (a.IsEmpty() && b.IsNumber()) return b.Number() == 0;
    if (b.IsEmpty() && a.IsNumber()) return a.Number() == 0;
    if (a.IsText() && b.IsText()) return a.TextView() == b.TextView();
    return a.Text() == b.Text();
}

}  // namespace torvik
