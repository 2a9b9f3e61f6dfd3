/*
 * Finds the marked parts of the guide with one regular expression and either compares a part with
 * freshly made text or puts that text in its place. CheckGuidePart reads the guide again on each
 * call, so updates made one after another build up in the file. The Quoted functions give program
 * text the Markdown form in which the guide holds it.
 */
#include "guide/GuideFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "code-texts/CodeTexts.h"
#include "common/Resources.h"

namespace torvik::testing_guide {
namespace {

// Static because a regex iterator keeps a pointer to its pattern, which must outlive the loop.
const std::regex& PartPattern() {
    static const std::regex pattern(
        R"(<!--(msg|code|example|shown) ([^>]*)-->(?:\n```text\n)?([\s\S]*?)(?:```\n)?<!--/\1-->)");
    return pattern;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts back the fence that PartPattern keeps out of the content; an example must end with a line
// break, or the closing fence would not start its own line.
std::string Rendered(const std::string& kind, const std::string& made) {
    return kind == "example" ? "\n```text\n" + made + "```\n" : made;
}

void AppendMarkdownText(std::string& out, char c) {
    if (std::string_view("*_`[]<>\\").find(c) != std::string_view::npos) out += '\\';
    out += c;
}

}  // namespace

std::string GuidePath() {
    const char* source = std::getenv("TORVIK_SOURCE_DIR");
    if (source == nullptr) throw std::runtime_error("TORVIK_SOURCE_DIR is not set");
    return std::string(source) + "/docs/guide.md";
}

bool UpdatingGuide() {
    const char* update = std::getenv("TORVIK_UPDATE_GUIDE");
    return update != nullptr && std::string(update) == "1";
}

std::vector<GuidePart> ReadGuideParts() {
    const std::string text = ReadAll(GuidePath());
    std::vector<GuidePart> parts;
    for (std::sregex_iterator it(text.begin(), text.end(), PartPattern()), end; it != end; ++it)
        parts.push_back({(*it)[1], (*it)[2], (*it)[3]});
    return parts;
}

std::string CheckGuidePart(const std::string& kind, const std::string& argument, const std::string& made) {
    const std::string text = ReadAll(GuidePath());
    std::string updated;
    std::string problem;
    bool found = false;
    // Marks the end of what has been copied, so that the text between parts passes through
    // unchanged.
    auto at = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), PartPattern()), end; it != end; ++it) {
        const std::smatch& part = *it;
        updated.append(at, part[0].first);
        at = part[0].second;
        if (part[1] != kind || part[2] != argument) {
            updated += part.str();
            continue;
        }
        found = true;
        updated += "<!--" + kind + " " + argument + "-->" + Rendered(kind, made) + "<!--/" + kind + "-->";
        // Parts that share kind and argument are all replaced, and the last difference found is
        // the one reported.
        if (part[3] != made)
            problem = "docs/guide.md, " + kind + " " + argument + ", reads\n" + part[3].str() + "\nbut the add-in makes\n" +
                      made + "\n(rerun this test with TORVIK_UPDATE_GUIDE=1 to write it into the guide)";
    }
    updated.append(at, text.cend());
    if (!found) return "docs/guide.md has no " + kind + " " + argument;
    if (problem.empty() || !UpdatingGuide()) return problem;
    // The temporary stream closes at the end of this statement, so the next call reads the new
    // text.
    std::ofstream(GuidePath(), std::ios::binary) << updated;
    return {};
}

std::string QuotedMessage(int number) { return QuotedText(ResString(number)); }

std::string QuotedText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Blanks at either end of the text are dropped; inside it, "a \r\n b" becomes "a b", while
        // two blanks without a break stay two.
        const std::size_t runEnd = std::min(text.find_first_not_of(" \t\r\n", i), text.size());
        if (runEnd > i) {  // a run of blanks: one blank where it holds a line break
            const std::string run = text.substr(i, runEnd - i);
            const bool breaks = run.find_first_of("\r\n") != std::string::npos;
            if (i > 0 && runEnd < text.size()) out += breaks ? std::string(" ") : std::string(run.size(), ' ');
            i = runEnd;
        } else if (text.compare(i, 2, "%s") == 0) {
            out += "…";
            i += 2;
        } else {
            AppendMarkdownText(out, text[i++]);
        }
    }
    return out;
}

std::string QuotedCodeText(const std::string& name) {
    std::string out;
    for (char c : codetexts::CodeText(name)) AppendMarkdownText(out, c);
    return out;
}

}  // namespace torvik::testing_guide
