/*
 * Builds the command-line validators that accept a text only if the whole of it parses as a 32-bit
 * number, and otherwise answer with a message naming the text, its meaning and the expected form.
 */
#include "Arguments.h"

#include <charconv>
#include <cstdint>

namespace torvik::cli {
namespace {

template <typename Number>
CLI::Validator NumberOf(const std::string& what, const std::string& form) {
    return CLI::Validator(
        [what, form](std::string& text) -> std::string {
            Number value{};
            const char* const end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // An empty result means valid. "12x" parses as 12 but stops before the end, and
            // "3000000000" overflows a signed 32-bit value, so WholeNumber refuses both.
            if (error == std::errc() && stop == end && !text.empty()) return {};
            return text + " is not " + what + ": expected " + form;
        },
        "");
}

}  // namespace

CLI::Validator WholeNumber(const std::string& what) {
    return NumberOf<std::int32_t>(what, "a whole number");
}

CLI::Validator NonNegativeNumber(const std::string& what) {
    // The unsigned type does the sign check: from_chars takes no minus for it, so "-1" fails.
    return NumberOf<std::uint32_t>(what, "a whole number, 0 or more");
}

}  // namespace torvik::cli
