// The headless desktop's plain services: folders, windows, recorded shell calls and automation
// objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "TestForm.h"
#include "platform/Error.h"

namespace torvik::headless::testing {
namespace {

namespace fs = std::filesystem;
using platform::FolderStatus;
using ::testing::ElementsAre;

using DesktopServices = HeadlessTest;

// The tests set up the headless desktop, call the services that the add-in would use, and compare
// the answers or the recorded events. Folders, windows and automation classes are answered from
// what a test has set, or from a default. Reset gives up the current temporary folder, and a later
// request gets a different one. Shell calls are checked through their event lines, in the order in
// which they were made.
TEST_F(DesktopServices, TempFolderIsPrivateEndsWithSeparatorAndGoesWithReset) {
    const std::string temp = Desktop().TempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '/');
    EXPECT_TRUE(fs::is_directory(temp));
    Desktop().Reset();
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_NE(Desktop().TempFolder(), temp);
}

// Process ids come round again in a long run: folders that earlier processes left behind, named
// after this process's id, are never taken for its own (a stale model in one broke a test).
TEST_F(DesktopServices, TempFolderIsNewEvenWhereAnEarlierProcessLeftOne) {
    const fs::path system = fs::temp_directory_path();
    std::vector<fs::path> leftovers;
    // The names combine this process's id with a running number. Covering 0 to 199 occupies the
    // names that the desktop would try next.
    for (int n = 0; n < 200; ++n) {
        leftovers.push_back(system / ("quenrow-headless-" + std::to_string(getpid()) + "-" + std::to_string(n)));
        fs::create_directories(leftovers.back());
        // The file is what gives a reused folder away: the check below expects an empty one. The
        // unnamed stream is closed at the end of the statement, so the file is complete.
        std::ofstream(leftovers.back() / "model.qdb") << "stale";
    }
    // Reset makes the desktop choose a folder again, now that the old ones exist.
    Desktop().Reset();
    EXPECT_TRUE(fs::is_empty(Desktop().TempFolder()));
    for (const fs::path& leftover : leftovers) fs::remove_all(leftover);
}

TEST_F(DesktopServices, AppDataFolderIsCreatedUnderItsRoot) {
    // The temporary folder ends with a separator, so the path can be appended directly. None of
    // the levels below it has been made by this test, so the service has to create the whole
    // chain.
    const std::string root = Desktop().TempFolder() + "home/user/AppData/Roaming";
    // The root is given with a trailing separator, but the answer must come without it.
    Desktop().SetAppDataRoot(root + "/");
    const platform::FolderAnswer answer = Desktop().AppDataFolder();
    EXPECT_EQ(answer.status, FolderStatus::Ok);
    EXPECT_EQ(answer.path, root);
    EXPECT_TRUE(fs::is_directory(root));
}

TEST_F(DesktopServices, AppDataFolderFailuresGiveNoPath) {
    for (FolderStatus status :
         {FolderStatus::InvalidArgument, FolderStatus::NoFolder, FolderStatus::Failed}) {
        Desktop().SetAppDataStatus(status);
        const platform::FolderAnswer answer = Desktop().AppDataFolder();
        EXPECT_EQ(answer.status, status);
        EXPECT_EQ(answer.path, "");
    }
    // A root that cannot be a folder.
    const std::string file = Desktop().TempFolder() + "plain-file";
    std::ofstream(file) << "x";
    // The forced status is taken back so that the next failure comes from the root itself: a plain
    // file stands where the folder should be.
    Desktop().SetAppDataStatus(FolderStatus::Ok);
    Desktop().SetAppDataRoot(file);
    EXPECT_EQ(Desktop().AppDataFolder().status, FolderStatus::Failed);
}

TEST_F(DesktopServices, FoldersAreSettable) {
    EXPECT_EQ(Desktop().LibraryFolder(), "/opt/quenrow");
    Desktop().SetLibraryFolder("/srv/addin");
    Desktop().SetTempFolder("/var/tmp/q/");
    EXPECT_EQ(Desktop().LibraryFolder(), "/srv/addin");
    EXPECT_EQ(Desktop().TempFolder(), "/var/tmp/q/");
    // A folder set without its final separator gets one, while the one above already had it and is
    // returned unchanged.
    Desktop().SetTempFolder("/var/tmp/r");
    EXPECT_EQ(Desktop().TempFolder(), "/var/tmp/r/") << "the separator is promised";
}

TEST_F(DesktopServices, WindowsComeFromTheSourceAtTheCurrentTime) {
    std::vector<std::uint32_t> asked;
    // The source receives the desktop's clock value and returns the windows that exist at that
    // moment: handle, class name, visibility and style. Recording each value shows which time was
    // passed.
    Desktop().SetWindowSource([&](std::uint32_t now) {
        asked.push_back(now);
        return std::vector<Window>{{7, "DOORSWindow", true, 0x14CF0000u}, {9, "Other", false, 0}};
    });
    std::vector<platform::WindowHandle> visited;
    Desktop().EnumTopLevelWindows([&](platform::WindowHandle window) {
        visited.push_back(window);
        // Returning false ends the enumeration, so window 9 is never visited.
        return false;  // the first is enough
    });
    Desktop().AdvanceClock(100);
    EXPECT_EQ(Desktop().WindowClassName(7), "DOORSWindow");
    EXPECT_TRUE(Desktop().IsWindowVisible(7));
    EXPECT_FALSE(Desktop().IsWindowVisible(9));
    EXPECT_EQ(Desktop().WindowStyle(7), 0x14CF0000u);
    // A handle that the source does not list has an empty class name and causes no error.
    EXPECT_EQ(Desktop().WindowClassName(8), "");
    EXPECT_THAT(visited, ElementsAre(7u));
    // The clock starts at 1000 and was moved on by 100. First and last values are compared, not
    // the number of calls, so the desktop may ask as often as it needs.
    EXPECT_EQ(asked.front(), 1000u);
    EXPECT_EQ(asked.back(), 1100u);
}

TEST_F(DesktopServices, NoWindowSourceMeansNoWindows) {
    bool visited = false;
    // The assignment also serves as the return value, true, which would let the enumeration go on.
    Desktop().EnumTopLevelWindows([&](platform::WindowHandle) { return visited = true; });
    EXPECT_FALSE(visited);
}

TEST_F(DesktopServices, ShellCallsAreRecorded) {
    // Setting the initial window is preparation and leaves no event; the expected lines begin with
    // the change to window 7. DoEvents leaves none either.
    Desktop().SetInitialForegroundWindow(3);
    EXPECT_EQ(Desktop().ForegroundWindow(), 3u);
    Desktop().SetForegroundWindow(7);
    Desktop().MinimizeWindow(7);
    Desktop().SetPointer(platform::Pointer::ArrowHourglass);
    Desktop().ExploreSelect("/tmp/export dir/module.xml");
    Desktop().DoEvents();
    EXPECT_EQ(Desktop().ForegroundWindow(), 7u);
    EXPECT_THAT(EventLines(), ElementsAre("foreground window=7", "minimize window=7",
                                          "pointer shape=arrow-hourglass",
                                          "explorer select=\"/tmp/export dir/module.xml\""));
}

// A minimal automation object that keeps the result text and ignores the code it is told to run.
// The tests below need nothing from it but its identity.
class FakeDoors : public platform::DoorsAutomation {
public:
    void SetResult(const std::string& text) override { result_ = text; }
    std::string Result() override { return result_; }
    void RunStr(const std::string&) override {}

private:
    std::string result_;
};

TEST_F(DesktopServices, AutomationObjectsComeFromTheRegisteredFactory) {
    // The factory runs for each request, so two requests give two separate objects.
    RegisterAutomationClass("Doors.Application", [] { return std::make_shared<FakeDoors>(); });
    const auto first = platform::CreateAutomationObject("Doors.Application");
    const auto second = platform::CreateAutomationObject("Doors.Application");
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // An empty factory removes the class again, and creating it must then fail like a class that
    // was never registered.
    RegisterAutomationClass("Doors.Application", nullptr);
    // The error is caught by hand because its number and description are checked. FAIL covers the
    // case that nothing is thrown.
    try {
        platform::CreateAutomationObject("Doors.Application");
        FAIL() << "created";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 0x800401F3u);
        EXPECT_EQ(error.Description(), "Invalid class string");
    }
}

}  // namespace
}  // namespace torvik::headless::testing
