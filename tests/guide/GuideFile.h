// docs/guide.md and its generated parts: each quoted message sits between <!--msg N--> and
// <!--/msg-->, each quoted text of the code between <!--code NAME--> and <!--/code--> (NAME as
// code-texts/CodeTexts.h knows it), each example between <!--example NAME--> and <!--/example-->
// as a fenced block, and each text that a run of the add-in shows and the guide quotes in a
// sentence or a table (not from the catalogue alone) between <!--shown NAME--> and <!--/shown-->.
// The tests make each part again from the program; with TORVIK_UPDATE_GUIDE=1 they write what
// they made into the guide instead of comparing.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace torvik::testing_guide {

struct GuidePart {
    std::string kind;      // "msg", "code", "example" or "shown"
    std::string argument;  // the message number, the code text's name or the example's or shown text's name
    std::string content;   // the text between the markers (for an example, inside the fence)
};

std::string GuidePath();
std::vector<GuidePart> ReadGuideParts();
bool UpdatingGuide();
// Compares the guide's part with what the program made, or writes it into the guide when
// updating; the answer is empty when they agree (or the guide was updated), else a description.
std::string CheckGuidePart(const std::string& kind, const std::string& argument, const std::string& made);

// A catalogue text as the guide quotes it: line breaks and the blanks around them become one
// blank, "%s" an ellipsis, and the characters Markdown would read as markup are escaped.
std::string QuotedMessage(int number);
// Any text the add-in shows, quoted in the same way.
std::string QuotedText(const std::string& text);
// A text of the code as the guide quotes it: the characters Markdown would read as markup escaped.
std::string QuotedCodeText(const std::string& name);

}  // namespace torvik::testing_guide
