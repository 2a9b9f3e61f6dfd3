/*
 * Builds the CLI11 validators for numeric arguments, all from one template that reads the text as
 * the given number type and returns an empty string to accept it or a message to refuse it. The
 * public functions choose the type, which sets the range, and the wording.
 */
#include "Arguments.h"

#include <charconv>
#include <cstdint>

namespace torvik::cli {
namespace {

// `accepts` may narrow the numbers that read.
template <typename Number>
CLI::Validator NumberOf(const std::string& what, const std::string& form, bool (*accepts)(Number) = nullptr) {
    return CLI::Validator(
        [what, form, accepts](std::string& text) -> std::string {
            Number value{};
            const char* const end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // The whole text must be read: "12a" stops at the letter and is refused, as is
            // 3000000000 for a signed 32-bit number. An unsigned type takes no minus sign, so "-1"
            // fails too.
            if (error == std::errc() && stop == end && !text.empty() && (accepts == nullptr || accepts(value)))
                return {};
            return text + " is not " + what + ": expected " + form;
        },
        "");
}

}  // namespace

CLI::Validator WholeNumber(const std::string& what) {
    return NumberOf<std::int32_t>(what, "a whole number");
}

CLI::Validator NonNegativeNumber(const std::string& what) {
    return NumberOf<std::uint32_t>(what, "a whole number, 0 or more");
}

CLI::Validator Fraction(const std::string& what) {
    // Both comparisons are false for "nan", which from_chars can read, so it is refused as well.
    return NumberOf<double>(what, "a number from 0 to 1", [](double value) { return value >= 0 && value <= 1; });
}

}  // namespace torvik::cli
