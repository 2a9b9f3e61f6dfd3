// UTF-8 helpers: encoding one character, and counting text by characters rather than bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvik::sim {

// Appends the character as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t code);

// The first `count` characters of the text, cut between two characters, never inside one.
std::string_view KeepCharacters(std::string_view text, std::size_t count);

}  // namespace torvik::sim
