// The data folder, the link files and their listing, and the package GUID rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "addin_frame/FrameFixture.h"
#include "common/Errors.h"
#include "common/Utilities.h"
#include "platform/Error.h"
#include "support/ReproFiles.h"

namespace torvik {
namespace {

namespace fs = std::filesystem;
using testing_frame::ExpectOneMessage;

// These tests follow a package GUID from its check as a file name, through the data folder, to an
// XML link file that is written, read, listed and deleted. The desk behind the fixture supplies
// the application data and temporary folders and can be told to fail. Problems surface in two
// ways: reading a link file that is missing, damaged or badly named gives an empty result, while
// writing one that cannot be written raises an Error. Expected paths are built from the desk's
// folder, apart from the functions under test.
class DataFolderTest : public testing_frame::FrameTest {
protected:
    static std::string AppData() { return Desk().AppDataFolder().path; }
    // The trailing slash is part of the result, because a GUID and ".xml" are appended to it
    // directly.
    static std::string Expected() { return AppData() + "/Brackwater/VellDOORS/"; }
};

TEST_F(DataFolderTest, CreatesBothFoldersSilently) {
    // Checking that the upper folder is missing shows that the call has to create both levels, not
    // just the last one.
    ASSERT_FALSE(fs::exists(AppData() + "/Brackwater"));
    EXPECT_EQ(DataFolder(), Expected());
    EXPECT_TRUE(fs::is_directory(Expected()));
    EXPECT_EQ(DataFolder(), Expected()) << "an existing folder is used as it is";
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(DataFolderTest, PathTakenByAFileShowsMessage139) {
    for (const std::string taken : {"/Brackwater", "/Brackwater/VellDOORS"}) {
        // The first pass leaves a plain file where the second needs a folder, so each pass has to
        // begin on a reset desk. The two passes block the upper and the lower level in turn.
        Desk().Reset();
        fs::create_directories(fs::path(AppData() + taken).parent_path());
        WriteFile(AppData() + taken, "not a folder");
        EXPECT_EQ(DataFolder(), "") << taken;
        ExpectOneMessage(MessageBoxes(), "Failed to create data folder", "critical");
    }
}

// The three failing statuses are treated alike. Unlike a folder that cannot be created, they bring
// up no message box.
TEST_F(DataFolderTest, NoApplicationDataFolderGivesEmptyTextWithoutMessage) {
    for (platform::FolderStatus status :
         {platform::FolderStatus::InvalidArgument, platform::FolderStatus::NoFolder, platform::FolderStatus::Failed}) {
        Desk().SetAppDataStatus(status);
        EXPECT_EQ(DataFolder(), "");
        // The empty folder must not simply be joined to the file name: "" and "{G}.xml" would make
        // a relative path and so reach into the current folder.
        EXPECT_EQ(LinkFilePath("{G}"), "");
        EXPECT_EQ(ReadLinkModulePath("{G}"), "");
        EXPECT_FALSE(HasLinkFile("{G}"));
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ListLinkedPackages()));
        EXPECT_THROW(WriteLinkFile("{G}", "/P/M"), Error) << "never written to the current folder";
    }
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(DataFolderTest, LinkFileSurvivesMarkupCharacters) {
    const std::string guid = "{1A2B3C4D-0000-1111-2222-333344445555}";
    // The path holds all five characters that XML escapes, so it comes back whole only if writing
    // and reading agree on the escaping.
    const std::string modulePath = "/Proj & Co/<Reqs> \"A\" 'B'/System";
    EXPECT_NE(WriteLinkFile(guid, modulePath), nullptr);
    EXPECT_EQ(LinkFilePath(guid), Expected() + guid + ".xml");
    EXPECT_TRUE(FileExists(LinkFilePath(guid)));
    EXPECT_TRUE(HasLinkFile(guid));
    EXPECT_EQ(ReadLinkModulePath(guid), modulePath);

    std::string file = ReadFile(LinkFilePath(guid));
    // Searching backwards from position 0 can match only at the start of the file, so this is a
    // test for a prefix.
    EXPECT_EQ(file.rfind("<DoorsConnection><ModelPath>", 0), 0u) << "no XML declaration: " << file;
}

TEST_F(DataFolderTest, RelinkingOverwritesTheFile) {
    WriteLinkFile("{G}", "/P/Old");
    WriteLinkFile("{G}", "/P/New");
    EXPECT_EQ(ReadLinkModulePath("{G}"), "/P/New");
}

TEST_F(DataFolderTest, DamagedLinkFilesReadAsNoModulePath) {
    const std::string folder = DataFolder();
    EXPECT_EQ(ReadLinkModulePath("{missing}"), "");
    // The last sample has a complete ModelPath element but no closing root tag. It still reads as
    // empty, so the file must be well-formed as a whole and not merely contain the element.
    for (const std::string content : {"", "not xml at all", "<DoorsConnection><Other>x</Other></DoorsConnection>",
                                      "<DoorsConnection><ModelPath>/P/M</ModelPath>"}) {
        WriteFile(folder + "{G}.xml", content);
        EXPECT_EQ(ReadLinkModulePath("{G}"), "") << content;
    }
    WriteFile(folder + "{G}.xml", "<DoorsConnection><Extra/><ModelPath>/P/M</ModelPath></DoorsConnection>");
    EXPECT_EQ(ReadLinkModulePath("{G}"), "/P/M") << "other content is ignored";
}

TEST_F(DataFolderTest, LinkFileInAnEncodingOtherThanUtf8ReadsAsNoModulePath) {
    // The sample is stored under a valid link file name, so only its content can make the read
    // come back empty.
    WriteFile(DataFolder() + "{G}.xml", testing_support::ReadReproFile("linkfile-uaf-utf7.xml"));
    EXPECT_EQ(ReadLinkModulePath("{G}"), "");
}

// A folder or a FIFO that has a link file's name is no link file: it is not read (a FIFO would
// block the reader), not deleted and not written over.
TEST_F(DataFolderTest, OnlyARegularFileIsALinkFile) {
    const std::string folder = DataFolder();
    fs::create_directory(folder + "{D}.xml");
    ASSERT_EQ(mkfifo((folder + "{F}.xml").c_str(), 0600), 0);
    for (const std::string guid : {"{D}", "{F}"}) {
        EXPECT_FALSE(HasLinkFile(guid)) << guid;
        EXPECT_EQ(ReadLinkModulePath(guid), "") << guid;
        EXPECT_EQ(ReadLinkFile(LinkFilePath(guid)), std::nullopt) << guid;
        EXPECT_FALSE(DeleteLinkFile(guid)) << guid;
        EXPECT_THROW(WriteLinkFile(guid, "/P/M"), Error) << guid;
    }
    // Both entries must still be there with their own type after the write and delete attempts.
    EXPECT_TRUE(fs::is_directory(folder + "{D}.xml"));
    EXPECT_TRUE(fs::is_fifo(folder + "{F}.xml"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ListLinkedPackages()));

    // An ordinary link file in the same folder is deleted and reported as such, which shows that
    // the refusals above come from the kind of entry.
    WriteLinkFile("{G}", "/P/M");
    EXPECT_TRUE(DeleteLinkFile("{G}"));
    EXPECT_FALSE(fs::exists(folder + "{G}.xml"));
}

TEST_F(DataFolderTest, EmptyFolderListsNothing) {
    // The call creates the folder, so the listing meets an empty folder and not a missing one.
    DataFolder();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ListLinkedPackages()));
}

TEST_F(DataFolderTest, ListingTakesNamesUpToTheFirstDotXml) {
    const std::string folder = DataFolder();
    // Only the name counts, since the content "x" is no link file content. "abc.xml.bak" gives
    // "abc" and "two.xml.xml" gives "two", cut at the first ".xml", while "ABC.XML" is passed over
    // because the match is case-sensitive. The folder created below is left out despite its name.
    for (const char* name : {"abc.xml.bak", "ABC.XML", "{G1}.xml", "notes.txt", "two.xml.xml"})
        WriteFile(folder + name, "x");
    fs::create_directory(folder + "folder.xml");

    Variant listed = ListLinkedPackages();
    // The result holds a list only when something was found, and std::get would throw on the empty
    // alternative.
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(listed));
    std::vector<std::string> guids = std::get<std::vector<std::string>>(listed);
    // Directory order is not fixed, so the names are sorted before the comparison. "{" comes after
    // the small letters in ASCII, which puts "{G1}" last.
    std::sort(guids.begin(), guids.end());
    EXPECT_EQ(guids, (std::vector<std::string>{"abc", "two", "{G1}"}));
}

TEST_F(DataFolderTest, FileExistsOnlyForEntriesThatAreNoFolders) {
    const std::string folder = DataFolder();
    WriteFile(folder + "file", "x");
    EXPECT_TRUE(FileExists(folder + "file"));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folder + "missing"));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(DataFolderTest, TempFolderIsTheSystemsWithItsSeparator) {
    Desk().SetTempFolder("/tmp/quenrow-test/");
    EXPECT_EQ(TempFolder(), "/tmp/quenrow-test/");
}

struct GuidCase {
    const char* name;
    std::string guid;
    bool valid;
};

// FrameTest already brings the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second base.
class PackageGuidTest : public testing_frame::FrameTest, public testing::WithParamInterface<GuidCase> {};

TEST_P(PackageGuidTest, OnlyPlainFileNamesBecomePaths) {
    const GuidCase& c = GetParam();
    EXPECT_EQ(IsValidPackageGuid(c.guid), c.valid);
    if (c.valid) {
        EXPECT_NE(LinkFilePath(c.guid), "");
        return;
    }
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one initializer list.
    for (const auto& call : {+[](const std::string& g) { LinkFilePath(g); },
                             +[](const std::string& g) { WriteLinkFile(g, "/P/M"); },
                             +[](const std::string& g) { DeleteLinkFile(g); }}) {
        try {
            call(c.guid);
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), kErrInvalidArgument);
            EXPECT_EQ(error.Description().rfind("Invalid package GUID", 0), 0u) << error.Description();
        }
    }
    // These two questions answer an invalid GUID quietly, where the three calls above throw.
    EXPECT_FALSE(HasLinkFile(c.guid));
    EXPECT_EQ(ReadLinkModulePath(c.guid), "") << "an invalid GUID reads as no module path";
}

// Device names are compared without regard to case and only up to the first dot: "Aux.txt" is
// refused as "Aux", while "a.CON" passes as "a". Ports count from 1 to 9, so "COM0" and "LPT10"
// pass. Single dots are allowed but two in a row are not, even inside a name. The NUL case gives
// its length of 3, because a plain literal would end after "a", and the Delete case splits its
// literal so that "b" is not read as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageGuidTest,
    testing::Values(GuidCase{"Braced", "{5E1A2B3C-0D4E-4F5A-8B6C-7D8E9F0A1B2C}", true},
                    GuidCase{"PlainText", "abc def", true},
                    GuidCase{"SingleDots", "a.b.c", true},
                    GuidCase{"Empty", "", false},
                    GuidCase{"Slash", "a/b", false},
                    GuidCase{"Backslash", "a\\b", false},
                    GuidCase{"ParentFolder", "..", false},
                    GuidCase{"ClimbsOut", "../../evil", false},
                    GuidCase{"DoubleDotInside", "a..b", false},
                    GuidCase{"Colon", "C:evil", false},
                    GuidCase{"Less", "a<b", false},
                    GuidCase{"Greater", "a>b", false},
                    GuidCase{"Quote", "a\"b", false},
                    GuidCase{"Pipe", "a|b", false},
                    GuidCase{"Question", "a?b", false},
                    GuidCase{"Star", "a*b", false},
                    GuidCase{"Nul", std::string("a\0b", 3), false},
                    GuidCase{"LineFeed", "a\nb", false},
                    GuidCase{"Tab", "a\tb", false},
                    GuidCase{"Delete", "a\x7f" "b", false},
                    GuidCase{"Console", "CON", false},
                    GuidCase{"NulInSmallLetters", "nul", false},
                    GuidCase{"AuxWithAnExtension", "Aux.txt", false},
                    GuidCase{"Printer", "PRN.a.b", false},
                    GuidCase{"FirstSerialPort", "COM1", false},
                    GuidCase{"LastParallelPort", "lpt9.x", false},
                    GuidCase{"PortZeroIsNoDevice", "COM0", true},
                    GuidCase{"PortTenIsNoDevice", "LPT10", true},
                    GuidCase{"DeviceNameInsideALongerName", "CONSOLE", true},
                    GuidCase{"DeviceNameAfterTheFirstDot", "a.CON", true}),
    [](const testing::TestParamInfo<GuidCase>& param) { return std::string(param.param.name); });

TEST_F(DataFolderTest, LinkFileOutsideTheFolderIsNeverSeen) {
    const std::string folder = DataFolder();
    // The file exists and is well-formed, and "../outside" with ".xml" added would lead to it from
    // the data folder. Only the check of the GUID can therefore make the two reads below come back
    // empty.
    WriteFile(AppData() + "/Brackwater/outside.xml", "<DoorsConnection><ModelPath>/X</ModelPath></DoorsConnection>");
    EXPECT_FALSE(HasLinkFile("../outside"));
    EXPECT_EQ(ReadLinkModulePath("../outside"), "");
    EXPECT_THROW(WriteLinkFile("../written", "/P/M"), Error);
    EXPECT_FALSE(fs::exists(AppData() + "/Brackwater/written.xml"));
}

}  // namespace
}  // namespace torvik
