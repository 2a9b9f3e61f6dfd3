#include "common/TextLines.h"

namespace torvik {

std::vector<std::string> SplitAtCrLf(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (std::size_t at = text.find(kCrLf); at != std::string_view::npos; at = text.find(kCrLf, start)) {
        lines.emplace_back(text.substr(start, at - start));
        start = at + kCrLf.size();
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace torvik
