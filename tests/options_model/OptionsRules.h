// Helpers for the options' tests: the stored text's fixed lines, the list as mapping lines and
// as entries, and an options object built from lines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "options/Options.h"

namespace torvik {

// Failure messages show the four fields.
inline void PrintTo(const MappingEntry& e, std::ostream* os) {
    *os << "{Attr \"" << e.Attr << "\", ExtraAttr \"" << e.ExtraAttr << "\", Separator \"" << e.Separator
        << "\", Target \"" << e.Target << "\"}";
}

namespace testing_model {

inline const std::string kCrLf = "\r\n";
inline const std::string kHeader1 =
    "The following attributes are copied when the connected DOORS module is imported, along with their "
    "translations to OV fields or tagged values.";
inline const std::string kHeader2 =
    "It is possible edit the following text but it is recommended that you change these values through the "
    "Options dialog of the DOORS add-in.";
// The first three lines of every stored options text.
inline const std::string kStoredHead = kHeader1 + kCrLf + kHeader2 + kCrLf + kCrLf;
inline const std::string kTemplateHeader = "Orvane Mapping Template";

// The mapping lines of positions 5 and up, as FormatMapping writes them.
inline std::vector<std::string> Rules(const Options& options) {
    std::vector<std::string> lines;
    for (int index = Options::kFirstAttributeIndex; index <= options.LastIndex(); ++index)
        lines.push_back(Options::FormatMapping(options.At(index)));
    return lines;
}

// Every entry from position 1, for comparisons of whole lists.
inline std::vector<MappingEntry> Entries(const Options& options) {
    std::vector<MappingEntry> entries;
    for (int index = 1; index <= options.LastIndex(); ++index) entries.push_back(options.At(index));
    return entries;
}

// An options object holding the fixed rules and then these lines, in this order.
inline Options WithRules(const std::vector<std::string>& lines) {
    Options options;
    options.AddFixedMappings();
    for (const std::string& line : lines) options.AddMapping(line);
    return options;
}

}  // namespace testing_model
}  // namespace torvik
