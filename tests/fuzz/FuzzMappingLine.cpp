// One mapping line through the parser as the mapping list takes it (AddMapping ignores a line
// whose rule the formatter could not write back): every entry the list then holds is written
// as a line that reads back as the same entry.
#include "fuzz/FuzzInput.h"
#include "options/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using torvik::Options;
    const std::string text = torvik::fuzz::AsText(data, size);
    Options options;
    options.AddMapping(text);
    for (int index = Options::kFirstAttributeIndex; index <= options.LastIndex(); ++index) {
        const torvik::MappingEntry& entry = options.At(index);
        const std::string written = Options::FormatMapping(entry);
        if (Options::ParseMapping(written) != entry)
            torvik::fuzz::Fail("a written mapping line reads back as the same rule", text + "\nwritten as\n" + written);
    }
    return 0;
}
