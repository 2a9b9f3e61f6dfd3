// One mapping line, as a line of the stored options holds it (no line break, no outer blanks),
// through ParseMapping and FormatMapping: what is written reads back as the same rule.
#include "fuzz/FuzzInput.h"
#include "options/Options.h"
#include "options/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using torvik::Options;
    const std::string text = torvik::fuzz::AsText(data, size);
    if (text.find(torvik::kCrLf) != std::string::npos || torvik::TrimBlanks(text) != text) return 0;
    const std::optional<torvik::MappingEntry> entry = Options::ParseMapping(text);
    if (!entry) return 0;
    const std::string written = Options::FormatMapping(*entry);
    if (Options::ParseMapping(written) != entry)
        torvik::fuzz::Fail("a written mapping line reads back as the same rule", text + "\nwritten as\n" + written);
    return 0;
}
