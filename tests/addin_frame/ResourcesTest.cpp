// The message catalogue, its text formatting and the resources the library embeds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/Catalogue.h"
#include "common/Errors.h"
#include "common/Resources.h"
#include "platform/Error.h"

namespace torvik {
namespace {

// Checks that catalogue texts are found, decoded and filled in correctly, that the embedded SQL
// and DXL equal their source files byte for byte, and how a font name reaches a form and its
// controls. The formatting cases are rows of a table run through one parameterised test; the other
// tests call the library directly. They expect either exact values or a thrown Error, in places
// one whose number or description identifies the failure. The expected texts repeat the
// catalogue's wording, so a text changed there has to be changed here as well.
struct FormatCase {
    // Becomes the last part of the generated test's name, so it has to be unique in the table and
    // made of letters and digits.
    const char* name;
    std::string text;
    std::vector<std::string> args;
    std::string expected;
};

class FormatTextTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextTest, FillsPlaceholdersFromTheLeft) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatText(c.text, c.args), c.expected);
}

// Arguments are filled in one after the other, each into the leftmost placeholder of the text as
// it then stands. With "%s-%s" and {"x%s", "y"} the first step gives "x%s-%s", and "y" then lands
// inside the first argument: "xy-%s". The two characters backslash and n become a CR LF, whether
// they come from the text or from an argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTextTest,
    testing::Values(
        FormatCase{"NoArguments", "a %s b", {}, "a %s b"},
        FormatCase{"OnePlaceholderOneArgument", "%s: New", {"OBJ-1"}, "OBJ-1: New"},
        FormatCase{"MissingArgumentKeepsPlaceholder", "%s item(s) from '%s'.", {"3"}, "3 item(s) from '%s'."},
        FormatCase{"SurplusArgumentIgnored", "ERROR: %s", {"x", "y"}, "ERROR: x"},
        FormatCase{"ArgumentPlaceholderTakesNextArgument", "%s-%s", {"x%s", "y"}, "xy-%s"},
        FormatCase{"BackslashNInArgumentBreaksLine", "[%s]", {"one\\ntwo"}, "[one\r\ntwo]"},
        FormatCase{"BackslashNInTextBreaksLine", "a\\nb", {}, "a\r\nb"},
        FormatCase{"LoneBackslashStays", "C:\\dir %s", {"x"}, "C:\\dir x"},
        FormatCase{"EmptyArgument", "<%s>", {""}, "<>"},
        FormatCase{"PercentAloneStays", "100% %s", {"sure"}, "100% sure"}),
    [](const testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.name); });

TEST(ResFormat, VersionMessage) {
    EXPECT_EQ(ResFormat(117, {"2", "2", "0"}), "Brackwater Quenrow 2.2.0");
}

// The leading "-" and the "&" belong to the text and are compared too.
TEST(ResString, MenuTextsAreExact) {
    EXPECT_EQ(ResString(103), "-DOORS");
    EXPECT_EQ(ResString(104), "&Import");
    EXPECT_EQ(ResString(110), "Quenrow");
    EXPECT_EQ(ResString(114), "StandardFont");
    EXPECT_EQ(ResString(149), "&Locate in DOORS");
}

// Text 102 breaks its lines with CR LF and text 144 with a bare LF; neither may be normalised to
// the other.
TEST(ResString, KeepsLineBreaksAndTabsAsWritten) {
    EXPECT_EQ(ResString(102),
              "  If the required module is not displayed:\r\n   - Click DOORS on the Windows Taskbar\r\n"
              "   - Open the Module\r\n   - Re-select OV from the Windows Taskbar.\r\n");
    EXPECT_EQ(ResString(144),
              "Please ensure that the 'Restrict to View' option in the Options box is either:\n\t- Blank\n"
              "\t- Matches exactly (including case) the name of a view in the DOORS module.\n");
}

TEST(ResString, EveryNumberOfTheCatalogueIsThere) {
    for (int id = 101; id <= 189; ++id) {
        // The five gaps are part of the contract: of the 89 numbers from 101 to 189, 84 must give
        // a text and these must throw.
        bool gap = id == 115 || id == 116 || id == 118 || id == 119 || id == 185;
        if (gap) {
            EXPECT_THROW(ResString(id), Error) << id;
        } else {
            EXPECT_FALSE(ResString(id).empty()) << id;
        }
    }
}

TEST(ResString, MissingNumberNamesItself) {
    try {
        ResString(116);
        // Without this line the test would pass silently if number 116 were given a text.
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), kErrResourceNotFound);
        EXPECT_NE(error.Description().find("116"), std::string::npos);
    }
}

// The "#" line and the empty line are skipped, and lines may end in LF or CR LF within one
// catalogue. A number that is absent gives nullopt, not an error.
TEST(Catalogue, DecodesEscapes) {
    const char* catalogue =
        "# comment\r\n"
        "\n"
        "7 \"tab\\there \\\"quoted\\\" back\\\\slash\\r\\n\"\r\n";
    EXPECT_EQ(FindCatalogueText(catalogue, 7), "tab\there \"quoted\" back\\slash\r\n");
    EXPECT_EQ(FindCatalogueText(catalogue, 8), std::nullopt);
}

TEST(Catalogue, MalformedLinesNameTheirLine) {
    for (const char* catalogue : {"1 \"ok\"\nx \"bad\"\n", "1 \"ok\"\n2 \"open\n", "1 \"ok\"\n2 \"a\\qb\"\n",
                                  "1 \"ok\"\n2 \"a\" b\n", "1 \"ok\"\n2nothing\n"}) {
        try {
            FindCatalogueText(catalogue, 2);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining catalogues,
            // where FAIL would leave the test.
            ADD_FAILURE() << catalogue;
        } catch (const Error& error) {
            EXPECT_NE(error.Description().find("line 2"), std::string::npos) << error.Description();
        }
    }
}

// The environment variable takes precedence over the source folder fixed at build time. Binary
// mode keeps line ends as stored, which the byte comparison needs. A file that cannot be opened
// gives an empty string, not an error.
std::string SourceFile(const std::string& relative) {
    const char* root = std::getenv("TORVIK_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : TORVIK_CONFIGURED_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(LoadResources, GiveTheStoredBytesUnchanged) {
    EXPECT_EQ(LoadSql(101), SourceFile("src/resources/snapshot.sql"));
    EXPECT_EQ(LoadSql(102), SourceFile("src/resources/child-elements.sql"));
    EXPECT_EQ(LoadSql(103), SourceFile("src/resources/snapshot-tagged-values.sql"));
    EXPECT_EQ(LoadSql(104), SourceFile("src/resources/snapshot-element-range.sql"));
    EXPECT_EQ(LoadSql(105), SourceFile("src/resources/text-length-check.sql"));
    EXPECT_EQ(LoadSql(106), SourceFile("src/resources/text-length-term.sql"));
    EXPECT_EQ(LoadSql(110), SourceFile("src/resources/snapshot-relationships.sql"));
    EXPECT_EQ(LoadSql(111), SourceFile("src/resources/snapshot-identifiers.sql"));
    EXPECT_EQ(LoadSql(120), SourceFile("src/resources/suspect-targets.sql"));
    EXPECT_EQ(LoadSql(121), SourceFile("src/resources/suspect-marked.sql"));
    EXPECT_EQ(LoadDxl(101), SourceFile("src/resources/list-modules.dxl"));
    EXPECT_EQ(LoadDxl(102), SourceFile("src/resources/list-views.dxl"));
    EXPECT_EQ(LoadDxl(103), SourceFile("src/resources/export-module.dxl"));
    EXPECT_EQ(LoadDxl(104), SourceFile("src/resources/locate-object.dxl"));
    EXPECT_EQ(LoadDxl(110), SourceFile("src/resources/list-links.dxl"));
    // Equality alone would also hold if both sides were empty.
    EXPECT_FALSE(LoadDxl(103).empty());
}

TEST(LoadResources, MissingIdsRaiseErrors) {
    EXPECT_THROW(LoadSql(107), Error);
    EXPECT_THROW(LoadDxl(999), Error);
}

// Unless the catalogue names another font, the fonts a form was designed with must survive the
// call, and the charset must stay 0.
TEST(ApplyStandardFont, CatalogueDefaultKeepsDesignedFonts) {
    platform::Form form("frmTest");
    platform::Label label(form, "Label1");
    form.fontName = "Designed";
    label.fontName = "Designed";
    ApplyStandardFont(form);
    EXPECT_EQ(form.fontName, "Designed");
    EXPECT_EQ(label.fontName, "Designed");
    EXPECT_EQ(label.fontCharset, 0);
}

// The charset has to change together with the name, on the controls as well as the form's own font
// name. The controls are declared after the form they are built on, so they are destroyed before
// it.
TEST(ApplyFontName, SetsFormAndEveryControl) {
    platform::Form form("frmTest");
    platform::Label label(form, "Label1");
    platform::Button button(form, "cmdOK");
    ApplyFontName(form, "MS UI Gothic");
    EXPECT_EQ(form.fontName, "MS UI Gothic");
    for (const platform::Control* control : form.Controls()) {
        EXPECT_EQ(control->fontName, "MS UI Gothic") << control->Name();
        EXPECT_EQ(control->fontCharset, 128) << control->Name();
    }
}

}  // namespace
}  // namespace torvik
