// The desktop services on Win32: message boxes and the input box as a user answers them, the
// clipboard, windows, folders.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "support/DialogAnswerer.h"

// <windows.h> maps MessageBox to MessageBoxW; here it is the desktop's member.
#undef MessageBox

#include "platform/Desktop.h"
#include "platform/Error.h"

namespace torvik::platform {
namespace {

using win32::testing::DialogAnswerer;

// Calls the desktop services through TheDesktop() and checks them against the real system: what a
// dialog showed, what the clipboard gives back, what a window's own handle says. A dialog call
// blocks until it is answered, so a DialogAnswerer is set up before each one; it presses the given
// button, may type a text, and keeps what it saw for the checks. Windows are made with the plain
// Win32 API and then looked at through the desktop, which ties the two views together.
TEST(Desktop, MessageBoxesAnswerWithTheButtonPressedAndOfferHelpWhenAsked) {
    struct Case {
        MsgButtons buttons;
        int pressed;
        MsgAnswer answer;
    };
    for (const Case& c : {Case{MsgButtons::YesNo, IDYES, MsgAnswer::Yes}, Case{MsgButtons::YesNo, IDNO, MsgAnswer::No},
                          Case{MsgButtons::OKCancel, IDCANCEL, MsgAnswer::Cancel},
                          Case{MsgButtons::OK, IDOK, MsgAnswer::OK}}) {
        DialogAnswerer answerer(c.pressed);
        EXPECT_EQ(
            TheDesktop().MessageBox({"Proceed?", MsgIcon::Question, c.buttons, "Quenrow", 6740, "C:\\addin\\OVDOORS.chm"}),
            c.answer);
        const auto seen = answerer.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, "Quenrow");
        EXPECT_EQ(seen[0].text, "Proceed?");
        EXPECT_NE(std::find(seen[0].buttonIds.begin(), seen[0].buttonIds.end(), IDHELP), seen[0].buttonIds.end());
    }
    // With help context 0 and no help file the box must come without a Help button, unlike the
    // cases above.
    DialogAnswerer answerer(IDOK);
    TheDesktop().MessageBox({"Done.", MsgIcon::Information, MsgButtons::OK, "Quenrow", 0, {}});
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::find(seen[0].buttonIds.begin(), seen[0].buttonIds.end(), IDHELP), seen[0].buttonIds.end());
}

TEST(Desktop, TheInputBoxGivesTheTypedTextOnOkAndNothingOnCancel) {
    {
        // The literal is split before "e" because a hex escape takes every hex digit that follows:
        // \x9Fe would be read as one escape.
        DialogAnswerer answerer(IDOK, "Gr\xC3\xBC\xC3\x9F" "e");
        EXPECT_EQ(TheDesktop().InputBox("Name of the view:", "Quenrow", "default"), "Gr\xC3\xBC\xC3\x9F" "e");
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].title, "Quenrow");
    }
    {
        // Nothing is typed, so OK returns the default text that the box was opened with.
        DialogAnswerer answerer(IDOK);
        EXPECT_EQ(TheDesktop().InputBox("Name:", "Quenrow", "kept"), "kept");
    }
    DialogAnswerer answerer(IDCANCEL, "typed");
    // Cancel gives an empty text and not the default, so a caller cannot tell it from OK on an
    // emptied box.
    EXPECT_EQ(TheDesktop().InputBox("Name:", "Quenrow", "default"), "");
}

TEST(Desktop, TheClipboardKeepsUnicodeText) {
    // Holds a line break and a character of four UTF-8 bytes, which takes a surrogate pair in the
    // clipboard's UTF-16.
    const std::string text = "Status --> (Tagged Value) \xE2\x9C\x93\r\nName --> Name \xF0\x9F\x98\x80";
    TheDesktop().ClipboardSetText(text);
    EXPECT_EQ(TheDesktop().ClipboardGetText(), text);
    TheDesktop().ClipboardClear();
    EXPECT_EQ(TheDesktop().ClipboardGetText(), "");
}

TEST(Desktop, TopLevelWindowsAreSeenWithClassStyleAndVisibility) {
    HWND window = CreateWindowExW(0, L"STATIC", L"DOORS", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(window);
    const auto handle = reinterpret_cast<WindowHandle>(window);
    bool found = false;
    TheDesktop().EnumTopLevelWindows([&](WindowHandle each) {
        // `found` is overwritten for each window, so the enumeration has to stop at the match;
        // going on would lose it.
        found = each == handle;
        return !found;
    });
    EXPECT_TRUE(found);
    // Created as "STATIC", but the name reported is the one the class was registered with; class
    // names ignore letter case.
    EXPECT_EQ(TheDesktop().WindowClassName(handle), "Static");
    EXPECT_FALSE(TheDesktop().IsWindowVisible(handle));
    // Masked, because the system may add style bits of its own to a top-level window.
    EXPECT_EQ(TheDesktop().WindowStyle(handle) & WS_OVERLAPPEDWINDOW, static_cast<std::uint32_t>(WS_OVERLAPPEDWINDOW));
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(TheDesktop().IsWindowVisible(handle));
    TheDesktop().MinimizeWindow(handle);
    EXPECT_TRUE(IsIconic(window));
    DestroyWindow(window);
}

bool messageArrived = false;

// Creation sends messages through here too, so only WM_APP counts as the arrival.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) messageArrived = true;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Desktop, TimePassesAndPendingMessagesRun) {
    const std::uint32_t start = TheDesktop().TickCount();
    Sleep(50);
    // The tick count moves in steps of the system timer (about 16 ms).
    EXPECT_GE(TheDesktop().TickCount() - start, 30u);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TorvikRecording";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"TorvikRecording", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_TRUE(window);
    // Posting only queues the message; the flag can be set only once DoEvents dispatches it.
    PostMessageW(window, WM_APP, 0, 0);
    TheDesktop().DoEvents();
    EXPECT_TRUE(messageArrived);
    DestroyWindow(window);
}

TEST(Desktop, FoldersAreTheUsersAndTheLibrarys) {
    const FolderAnswer appData = TheDesktop().AppDataFolder();
    ASSERT_EQ(appData.status, FolderStatus::Ok);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::u8path(appData.path)));
    EXPECT_NE(appData.path.find("AppData\\Roaming"), std::string::npos) << appData.path;
    const std::string temp = TheDesktop().TempFolder();
    // Asserted, since back() on an empty string is undefined.
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '\\');
    const std::string library = TheDesktop().LibraryFolder();
    ASSERT_FALSE(library.empty());
    // The temporary folder ends in a backslash and the library folder does not, so a file name is
    // joined to this one with a backslash, as below.
    EXPECT_NE(library.back(), '\\');
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(library + "\\win32_platform.exe")));
}

TEST(Desktop, TheExplorerIsNeverGivenAPathThatCouldEndItsArgument) {
    // The quote after C:\a would close a quoted argument and leave /root,C:\b standing as a switch
    // of its own.
    EXPECT_THROW(TheDesktop().ExploreSelect("C:\\a\" /root,C:\\b"), Error);
}

}  // namespace
}  // namespace torvik::platform
