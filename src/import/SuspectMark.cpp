/*
 * Builds the text of a suspect mark and adds it to a tagged value, whose notes are the full
 * record. The Value is worked out anew from the notes each time and is never read back.
 */
#include "import/SuspectMark.h"

#include <cstdio>

#include "common/Messages.h"
#include "common/Resources.h"
#include "common/TextLines.h"
#include "import/OVDoc.h"
#include "import/TaggedValueText.h"

namespace torvik {

namespace {

constexpr const char kChangeIndent[] = "   ";

}  // namespace

std::string FormatDateTime(const platform::LocalDateTime& at) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", at.year, at.month, at.day, at.hour, at.minute,
                  at.second);
    return text;
}

std::string SuspectMarkEntry(const std::string& when, const std::string& identifier,
                             const std::vector<std::string>& changes) {
    std::string entry = ResFormat(msg::kSuspectMarkHeading, {when, identifier}) + std::string(kCrLf);
    for (const std::string& change : changes) entry += kChangeIndent + change + std::string(kCrLf);
    return entry;
}

bool AppendSuspectMark(host::TaggedValue& mark, const std::string& entry) {
    // The notes are extended, not the Value, which may hold only kMemoValue. Entries end with a
    // line end, so the next one starts on its own line.
    const std::string notes = mark.Notes() + entry;
    mark.SetNotes(notes);
    const bool fits = FitsTaggedValue(notes);
    mark.SetValue(fits ? notes : std::string(kMemoValue));
    return !fits;
}

}  // namespace torvik
