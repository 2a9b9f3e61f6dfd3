// Whatever a user pastes as a template or types into the stored text: no rule is lost
// silently, and Save followed by Load gives the same rules and the same text.
#include <gtest/gtest.h>

#include "common/TextLines.h"
#include "options_model/OptionsFixture.h"

namespace torvik {
namespace {

using testing_model::Entries;
using testing_model::kCrLf;
using testing_model::kStoredHead;
using testing_model::kTemplateHeader;
using Lines = std::vector<std::string>;

// Feeds awkward lines and view names through the options' text forms and checks that nothing
// changes once they have been read. The lines enter either as a pasted template or as stored text,
// and NastyLines pairs each with the rules expected from a paste. ExpectStable then does the
// common part: save, load into a new object, save again, and read the object's own template back.
// The tests share the fixture's package, so a later save or hand edit replaces the stored text of
// the one before.
struct NastyLine {
    std::string line;
    Lines rules;  // the mapped rules once the line is pasted alone as a template
};

const std::string kLongName(100000, 'x');

// The rules are given as FormatMapping would write them, which need not be the pasted text: "A [:
// B --> Name" gains its bracket, and "A [ --> Name" loses the empty one. An empty list means that
// no mapped rule results, as for "A--> Name", where the blank before the arrow is missing.
const std::vector<NastyLine>& NastyLines() {
    static const std::vector<NastyLine> lines = {
        {kLongName + " --> Name", {kLongName + " --> Name"}},
        {std::string(50000, 'a'), {}},
        {"A [" + kLongName + " " + kLongName + "] --> Notes", {"A [" + kLongName + " " + kLongName + "] --> Notes"}},
        {"Ä Größe [→ Ω] --> Notes", {"Ä Größe [→ Ω] --> Notes"}},
        {"emoji 😀 --> Status", {"emoji 😀 --> Status"}},
        {"\xff\xfe --> Name", {"\xff\xfe --> Name"}},
        {"\x01\x02\x7f --> Name", {"\x01\x02\x7f --> Name"}},
        {"\tA\t --> \tName\t", {"\tA\t --> \tName\t"}},
        {"A\t[:\tB] --> Alias", {"A\t [ :\tB] --> Alias"}},
        {"A [: B]", {}},
        {"A -> Name", {}},
        {"A--> Name", {}},
        {"A [: B --> Name", {"A [: B] --> Name"}},
        {"A : B] --> Name", {"A : B] --> Name"}},
        {"A] --> Name", {"A] --> Name"}},
        {"A [B] --> Name", {"A [ B] --> Name"}},
        {"A [ --> Name", {"A --> Name"}},
        {"A [x y] --> Name", {"A [x y] --> Name"}},
        {"A [: B] [: C] --> Name", {"A [: B] [: C] --> Name"}},
        {"A --> B --> C", {"A --> B --> C"}},
        {"A [: B] --> C --> D ]", {"A [: B] --> C --> D ]"}},
        {"   A   ", {}},
        {"   A [: B]   -->   Name   ", {"A [: B] --> Name"}},
        {"A\rB --> Name", {"A\rB --> Name"}},
        {"A --> Name\r", {"A --> Name\r"}},
        {"\r", {}},
        {"A\r", {}},
        {"\nA --> Name", {"\nA --> Name"}},
        {" --> Name", {}},
        {"-->", {}},
        {"[", {}},
        {"]", {}},
        {"[ ] --> X", {}},
        {"[: B] --> Name", {" [: B] --> Name"}},
        {"A [: B] -->", {}},
        {"OVNameAttr=Name", {}},
        {"OVNameAttr=x --> Name", {}},
        {"RestrictToView=Foo", {}},
        {"RestrictToView=Foo --> Name", {"RestrictToView=Foo --> Name"}},
    };
    return lines;
}

class RobustnessTest : public testing_model::OptionsTest {
protected:
    // Save takes no package, so an object must first get one through LoadDefault or Load.
    Options Defaults() {
        Options options;
        options.LoadDefault(Package());
        return options;
    }

    // Save, Load, Save again: the same rules, view and text; the template reads the same too.
    void ExpectStable(Options& options, const std::string& what) {
        // The text must be in the model before StoredText can read it. The copy taken here is what
        // the second save is measured against.
        options.Save();
        const std::optional<std::string> saved = StoredText();
        ASSERT_TRUE(saved.has_value());
        ASSERT_TRUE(Options::IsValidText(*saved)) << what;

        Options loaded;
        // A failed ASSERT leaves only this helper; the calling test's loop goes on with its next
        // line.
        ASSERT_TRUE(loaded.Load(Package())) << what;
        EXPECT_EQ(Entries(loaded), Entries(options)) << what;
        EXPECT_EQ(loaded.RestrictToView, options.RestrictToView) << what;
        loaded.Save();
        EXPECT_EQ(StoredText(), saved) << what;

        // Starting from the defaults shows that SetTemplate replaces the rules already there,
        // since leftovers would make the two templates differ.
        Options pasted = Defaults();
        pasted.SetTemplate(options.Template());
        EXPECT_EQ(pasted.Template(), options.Template()) << what;
        EXPECT_TRUE(MessageBoxes().empty()) << what;
    }

    // Cuts off the header line and the piece after the last CR LF. The template must therefore
    // split into at least two pieces, or the range would run backwards.
    static Lines MappedRules(const Options& options) {
        Lines lines = SplitAtCrLf(options.Template());
        return Lines(lines.begin() + 1, lines.end() - 1);
    }
};

TEST_F(RobustnessTest, PastedLinesKeepTheirRulesThroughSaveAndLoad) {
    for (const NastyLine& nasty : NastyLines()) {
        const std::string what = nasty.line.substr(0, 60);
        Options options = Defaults();
        options.SetTemplate(kTemplateHeader + kCrLf + nasty.line + kCrLf);
        EXPECT_EQ(MappedRules(options), nasty.rules) << what;
        ExpectStable(options, what);
    }
}

// Together the lines also compete, as many of them write to Name. No rule list is expected here,
// only that the result survives saving and loading with a view set.
TEST_F(RobustnessTest, AllLinesPastedTogether) {
    std::string text = kTemplateHeader + kCrLf;
    for (const NastyLine& nasty : NastyLines()) text += nasty.line + kCrLf;
    Options options = Defaults();
    options.RestrictToView = "Chapter 1";
    options.SetTemplate(text);
    ExpectStable(options, "all lines");
}

TEST_F(RobustnessTest, HandEditedStoredLinesAreStableAfterTheirFirstLoad) {
    for (const NastyLine& nasty : NastyLines()) {
        const std::string what = nasty.line.substr(0, 60);
        // The ordinary last line puts the awkward one in the middle of the text, not at its end.
        const std::string text = kStoredHead + nasty.line + kCrLf + "Tail --> Version" + kCrLf;
        StoreText(text);
        Options options;
        ASSERT_TRUE(options.Load(Package())) << what;
        // Only the older form's key makes the text invalid; the defaults then replace it.
        EXPECT_EQ(MessageBoxes().size(), Options::IsValidText(text) ? 0u : 1u) << what;
        // Load may just have shown its message about invalid text, and ExpectStable demands that
        // no message box is recorded.
        Desk().ClearEvents();
        ExpectStable(options, what);
    }
}

TEST_F(RobustnessTest, TypedViewsAreStable) {
    // "RestrictToView=x" looks like the key of a stored line, and a lone CR is half of a line end;
    // both must come back as plain view text.
    for (std::string view : {"Chapter 1", " padded ", "Ä view", "tab\tview", "cr\ralone", "RestrictToView=x", "\r"}) {
        Options options = Defaults();
        options.RestrictToView = view;
        ExpectStable(options, view);
    }
}

}  // namespace
}  // namespace torvik
