// The text forms DOORS gives: rich text of an object's text, and markup as the DOM escapes it.
#include <gtest/gtest.h>

#include "sim/doors/Rtf.h"
#include "sim/doors/XmlText.h"

namespace torvik::sim::doors::testing {
namespace {

TEST(RtfTest, TextBecomesAWholeRtfDocument) {
    struct Case {
        const char* text;
        const char* rtf;
    };
    for (const Case& c : {
             Case{"", ""},
             Case{"plain", "{\\rtf1 plain}"},
             Case{"a\nb", "{\\rtf1 a\\par b}"},
             Case{"a\r\nb\rc", "{\\rtf1 a\\par b\\par c}"},
             Case{"{x}\\y", "{\\rtf1 \\{x\\}\\\\y}"},
             Case{"a\tb", "{\\rtf1 a\\tab b}"},
             Case{"30 \xC2\xB0""C", "{\\rtf1 30 \\u176?C}"},
             Case{"\xE2\x82\xAC", "{\\rtf1 \\u8364?}"},
             Case{"\xEF\xBF\xBD", "{\\rtf1 \\u-3?}"},                  // U+FFFD, above 32767
             Case{"\xF0\x9F\x98\x80", "{\\rtf1 \\u-10179?\\u-8704?}"},  // U+1F600, a surrogate pair
         }) {
        EXPECT_EQ(RtfOfText(c.text), c.rtf) << c.text;
    }
}

TEST(XmlTextTest, TextAndAttributeValuesEscapeDifferently) {
    const std::string raw = "<a> & \"b\" 'c' \x01\t\r\n";
    std::string text;
    AppendXmlText(text, raw);
    EXPECT_EQ(text, "&lt;a&gt; &amp; \"b\" 'c' \x01\t&#13;\n");
    std::string attribute;
    AppendXmlAttributeValue(attribute, raw);
    EXPECT_EQ(attribute, "&lt;a&gt; &amp; &quot;b&quot; 'c' \x01&#9;&#13;&#10;");
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
