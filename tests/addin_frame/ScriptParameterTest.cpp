// One field of a script parameter: "~" and backslash escaped, everything else as it is.
#include <gtest/gtest.h>

#include <string>

#include "doors/ScriptParameter.h"

namespace torvik {
namespace {

TEST(EscapeScriptFieldTest, BackslashGoesBeforeEveryTildeAndBackslash) {
    struct Case {
        std::string field;
        std::string escaped;
    };
    for (const Case& c : {Case{"", ""}, Case{"/P/M", "/P/M"}, Case{"a~b", "a\\~b"}, Case{"a\\b", "a\\\\b"},
                          Case{"~~", "\\~\\~"}, Case{"\\~", "\\\\\\~"}, Case{"a\\", "a\\\\"},
                          Case{"\\n", "\\\\n"}, Case{"line\r\nbreak\n", "line\r\nbreak\n"},
                          Case{"\"; halt; //", "\"; halt; //"}, Case{"/* */ ') \"", "/* */ ') \""},
                          Case{"\xC3\xA9~", "\xC3\xA9\\~"}}) {
        EXPECT_EQ(EscapeScriptField(c.field), c.escaped) << c.field;
    }
}

}  // namespace
}  // namespace torvik
