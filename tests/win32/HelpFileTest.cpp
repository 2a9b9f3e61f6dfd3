// The built help file OVDOORS.chm through HTML Help, as the menu's "&Help" opens it: its topic
// 1000 shows the viewer with the file's title; a number the file does not map shows nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/HelpTopics.h"
#include "platform/win32/HtmlHelp.h"

namespace torvik::win32 {
namespace {

// The file that the Linux build made, as Wine names it.
std::string HelpFile() {
    std::string path = "Z:" + std::string(TORVIK_HELP_FILE);
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

struct ViewerSearch {
    std::string title = "(no viewer)";
};

BOOL CALLBACK FindViewer(HWND window, LPARAM data) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (process != GetCurrentProcessId() || std::string(className) != "HH Parent") return TRUE;
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    reinterpret_cast<ViewerSearch*>(data)->title = title;
    return FALSE;
}

// The title of this process's help viewer window, or "(no viewer)".
std::string ViewerTitle() {
    ViewerSearch search;
    EnumWindows(FindViewer, reinterpret_cast<LPARAM>(&search));
    return search.title;
}

void CloseViewers() {
    for (HWND viewer; (viewer = FindWindowA("HH Parent", nullptr)) != nullptr;) DestroyWindow(viewer);
}

TEST(HelpFile, MenuTopicOpensTheViewerAtThePage) {
    OpenHtmlHelp(nullptr, HelpFile(), help::kMenu);
    EXPECT_EQ(ViewerTitle(), "Quenrow");
    CloseViewers();
}

TEST(HelpFile, NumberTheFileDoesNotMapOpensNothing) {
    OpenHtmlHelp(nullptr, HelpFile(), 4242);
    EXPECT_EQ(ViewerTitle(), "(no viewer)");
}

}  // namespace
}  // namespace torvik::win32
