/*
 * Reads the compiled help file through chm_lib and checks it against the program's help contexts
 * and catalogue texts. HelpFile owns the open file: Object fetches one inner file by its path, and
 * ContextMap joins two such files into a map from context number to page path. The first test
 * follows that map from each context to the title of its page. The second looks up pages by name,
 * searches one for catalogue texts and follows the links of the topic pages.
 */
#include <chm_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/HelpTopics.h"
#include "common/Messages.h"
#include "common/Resources.h"

namespace torvik {
namespace {

// The help file as a help viewer reads it: the context map (#IVB: pairs of context number and
// offset into #STRINGS, the topic's path) and the pages it names.
class HelpFile {
public:
    // A failed open leaves the pointer null, which IsOpen reports; chm_close is then not called.
    explicit HelpFile(const char* path) : file_(chm_open(path), &chm_close) {}
    bool IsOpen() const { return file_ != nullptr; }

    // The file's text, or nothing when the file holds no such object.
    std::optional<std::string> Object(const std::string& path) const {
        chmUnitInfo unit{};
        if (chm_resolve_object(file_.get(), path.c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
        std::string text(static_cast<std::size_t>(unit.length), '\0');
        const auto read = chm_retrieve_object(file_.get(), &unit, reinterpret_cast<unsigned char*>(text.data()), 0,
                                              static_cast<LONGINT64>(unit.length));
        // A short read counts as no object, so callers never get a text padded with NUL bytes.
        if (read != static_cast<LONGINT64>(unit.length)) return std::nullopt;
        return text;
    }

    std::map<std::int32_t, std::string> ContextMap() const {
        // If either object is missing, its text is empty and so is the resulting map.
        const std::string ivb = Object("/#IVB").value_or("");
        const std::string strings = Object("/#STRINGS").value_or("");
        std::map<std::int32_t, std::string> map;
        // The entries of 8 bytes start after the first 4 bytes. A table of 20 bytes has entries at
        // 4 and 12, and an incomplete one at the end is ignored.
        for (std::size_t at = 4; at + 8 <= ivb.size(); at += 8) {
            std::uint32_t context = 0, offset = 0;
            std::memcpy(&context, ivb.data() + at, 4);
            std::memcpy(&offset, ivb.data() + at + 4, 4);
            // An offset outside the strings is skipped. Within them, the path runs to the next
            // NUL, at the latest the one that ends the string itself.
            if (offset < strings.size()) map[static_cast<std::int32_t>(context)] = strings.c_str() + offset;
        }
        return map;
    }

private:
    std::unique_ptr<chmFile, decltype(&chm_close)> file_;
};

std::string TitleOf(const std::string& page) {
    const std::size_t open = page.find("<title>");
    const std::size_t close = page.find("</title>");
    if (open == std::string::npos || close == std::string::npos) return "(no title)";
    // 7 is the length of the opening tag: in "<title>Menu</title>" the tags are at 0 and 11, which
    // leaves 11 - 0 - 7 = 4 characters.
    return page.substr(open + 7, close - open - 7);
}

TEST(HelpFile, EveryContextTheAddinOpensShowsThePageOfItsDialog) {
    const HelpFile help(TORVIK_HELP_FILE);
    ASSERT_TRUE(help.IsOpen()) << TORVIK_HELP_FILE;
    const auto contexts = help.ContextMap();
    const struct {
        std::int32_t context;
        std::string title;
    } expected[] = {
        {help::kMenu, ResString(msg::kProductName)},
        {help::kOptions, ResString(msg::kOptionsCaption)},
        {help::kModuleSelection, ResString(msg::kConnectionCaption)},
        {help::kMapAttribute, ResString(msg::kWizardCaption)},
        {help::kCombineAttributes, ResString(msg::kWizardCaption)},
        {help::kProgress, ResString(msg::kImportProgressCaption)},
        {help::kUnexpectedData, "Unexpected data during import"},
    };
    // The loop below finds contexts that are missing; comparing the sizes also catches one in the
    // file that is not expected.
    ASSERT_EQ(contexts.size(), std::size(expected));
    for (const auto& topic : expected) {
        SCOPED_TRACE(topic.context);
        const auto found = contexts.find(topic.context);
        ASSERT_NE(found, contexts.end());
        const auto page = help.Object(found->second);
        ASSERT_TRUE(page.has_value()) << found->second;
        EXPECT_EQ(TitleOf(*page), topic.title);
        EXPECT_EQ(page->find("{{"), std::string::npos) << "a directive left unexpanded";
    }
}

TEST(HelpFile, PagesQuoteTheCatalogueAndLinkOnlyToPagesOfTheFile) {
    const HelpFile help(TORVIK_HELP_FILE);
    ASSERT_TRUE(help.IsOpen());
    const std::string progress = help.Object("/progress.htm").value_or("");
    for (const int message : {msg::kCompleteLine, msg::kModuleRefused})
        EXPECT_NE(progress.find(ResString(message)), std::string::npos) << message;
    for (const auto& topic : help::kTopics) {
        const std::string page = help.Object(std::string("/") + topic.page).value_or("");
        for (std::size_t at = page.find("href=\""); at != std::string::npos; at = page.find("href=\"", at + 1)) {
            // 6 is the length of the text searched for. With a match at 10 and the closing quote
            // at 24, the target is the 8 characters from 16. It is looked up as written from the
            // root of the file, so a link to an outside address fails too.
            const std::string target = page.substr(at + 6, page.find('"', at + 6) - at - 6);
            EXPECT_TRUE(help.Object("/" + target).has_value()) << topic.page << " links to " << target;
        }
    }
}

}  // namespace
}  // namespace torvik
