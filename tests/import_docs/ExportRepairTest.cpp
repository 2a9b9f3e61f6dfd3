// The cleaned copy of an export file: exactly the characters that XML forbids are taken out,
// and each repair replaces the copy of the last one.
#include <gtest/gtest.h>

#include <string>

#include "addin_frame/FrameFixture.h"
#include "import/ExportRepair.h"
#include "platform/Error.h"

namespace torvik::testing_import {
namespace {

using std::string_literals::operator""s;

class ExportRepairTest : public testing_frame::FrameTest {
protected:
    std::string Source(const std::string& bytes) {
        const std::string path = Desk().TempFolder() + "export.xml";
        WriteFile(path, bytes);
        return path;
    }
};

// Every byte value that a copy keeps: tab, LF, CR and everything from 0x20 up, 0x7F and the
// bytes of multi-byte characters included.
std::string KeptBytes() {
    std::string bytes = "\t\n\r";
    for (int value = 0x20; value <= 0xFF; ++value) bytes += static_cast<char>(value);
    return bytes;
}

struct RepairCase {
    const char* name;
    std::string source;
    std::string copy;
};

class RepairBytes : public ExportRepairTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairBytes, CopyIsTheSourceWithoutRemovableBytes) {
    const std::string source = Source(GetParam().source);
    const std::string copy = RepairExportFile(source);
    EXPECT_EQ(copy, Desk().TempFolder() + "velldoors.tmp");
    EXPECT_EQ(ReadFile(copy), GetParam().copy);
    EXPECT_EQ(ReadFile(source), GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepairBytes,
    ::testing::Values(
        RepairCase{"NothingRemovable", "<a>" + KeptBytes() + "</a>", "<a>" + KeptBytes() + "</a>"},
        RepairCase{"EachForbiddenControl", "<a>x\0y\x01z\x0B" "1\x0C" "2\x1F" "3</a>"s, "<a>xyz123</a>"},
        RepairCase{"AllBelowSpaceButTabLfCr", [] {
                       std::string bytes;
                       for (int value = 0; value < 0x20; ++value) bytes += static_cast<char>(value);
                       return bytes;
                   }(),
                   "\t\n\r"},
        RepairCase{"RunsAtBothEnds", "\x02\x03<a>b</a>\x04", "<a>b</a>"},
        RepairCase{"NonCharactersAndSurrogates", "<a>x\xEF\xBF\xBEy\xEF\xBF\xBFz\xED\xA0\x80w\xED\xBF\xBF</a>",
                   "<a>xyzw</a>"},
        // U+FFFD, U+D7FF, U+E000, U+1F600 and a sequence cut short by the end of the file stay.
        RepairCase{"NeighboursOfTheRefusedCharactersStay", "\xEF\xBF\xBD\xED\x9F\xBF\xEE\x80\x80\xF0\x9F\x98\x80\xEF\xBF",
                   "\xEF\xBF\xBD\xED\x9F\xBF\xEE\x80\x80\xF0\x9F\x98\x80\xEF\xBF"},
        RepairCase{"EndsWithRemovableByte", "<a>text</a>\x1F", "<a>text</a>"},
        RepairCase{"OnlyRemovableBytes", "\x01\x02\x0B\x1F"s + '\0', ""},
        RepairCase{"EmptySource", "", ""},
        RepairCase{"MultiByteCharactersWhole", "<a>\xC3\xA9\x01\xE2\x82\xAC\x7F</a>",
                   "<a>\xC3\xA9\xE2\x82\xAC\x7F</a>"}),
    [](const ::testing::TestParamInfo<RepairCase>& param) { return std::string(param.param.name); });

TEST_F(ExportRepairTest, ReplacesALongerEarlierCopy) {
    WriteFile(Desk().TempFolder() + "velldoors.tmp", std::string(4096, 'x'));
    EXPECT_EQ(ReadFile(RepairExportFile(Source("<a>\x01</a>"))), "<a></a>");
}

TEST_F(ExportRepairTest, MissingSourceIsAnErrorNamingIt) {
    const std::string missing = Desk().TempFolder() + "missing.xml";
    try {
        RepairExportFile(missing);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(error.Description().find(missing), std::string::npos) << error.Description();
    }
}

}  // namespace
}  // namespace torvik::testing_import
