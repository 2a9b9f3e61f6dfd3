/*
 * Carries out the desktop services with direct Win32 calls and a few helpers for the clipboard,
 * the input box and HTML help. Texts come in as UTF-8, are widened for the system's wide functions
 * and narrowed on the way back, and window handles are cast to and from the platform's own type.
 * The calls need no set order. The one piece of state kept between functions here is the help file
 * of the message box being shown, which MessageBox sets for its Help callback.
 */
#include "platform/win32/Win32Desktop.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/Forms.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/HtmlHelp.h"
#include "platform/win32/InputBox.h"
#include "platform/win32/LibraryModule.h"
#include "platform/win32/com/ComError.h"
#include "platform/win32/com/UniqueHandle.h"
#include "platform/win32/com/Utf16.h"

// <windows.h> maps MessageBox to MessageBoxW; here it is the desktop's own member.
#undef MessageBox

namespace torvik::win32 {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::WindowHandle;

namespace {

HWND Handle(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// The return after the switch serves a value outside the enumeration, which gets no icon.
UINT IconStyle(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None: return 0;
        case MsgIcon::Critical: return MB_ICONERROR;
        case MsgIcon::Question: return MB_ICONQUESTION;
        case MsgIcon::Exclamation: return MB_ICONWARNING;
        case MsgIcon::Information: return MB_ICONINFORMATION;
    }
    return 0;
}

UINT ButtonStyle(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK: return MB_OK;
        case MsgButtons::OKCancel: return MB_OKCANCEL;
        case MsgButtons::YesNo: return MB_YESNO;
        case MsgButtons::YesNoCancel: return MB_YESNOCANCEL;
    }
    return MB_OK;
}

// The help file of the message box being shown: the box's callback is told only its topic, as
// the box's context id, and boxes are modal on the thread that shows them.
thread_local const std::string* shownBoxHelpFile = nullptr;

// The Help button of a message box.
void CALLBACK MessageBoxHelp(LPHELPINFO help) {
    // Runs while MessageBoxIndirectW is still showing the box, so the pointed-to file name is
    // alive.
    if (shownBoxHelpFile) OpenHtmlHelp(nullptr, *shownBoxHelpFile, static_cast<std::int32_t>(help->dwContextId));
}

// `gathered` is the address of EnumTopLevelWindows's vector; returning TRUE keeps the enumeration
// going.
BOOL CALLBACK GatherWindow(HWND window, LPARAM gathered) {
    reinterpret_cast<std::vector<WindowHandle>*>(gathered)->push_back(reinterpret_cast<WindowHandle>(window));
    return TRUE;
}

}  // namespace

MsgAnswer Win32Desktop::MessageBox(const platform::MessageBoxSpec& spec) {
    // The box structure holds bare pointers, so both wide strings must live until
    // MessageBoxIndirectW returns.
    const std::wstring text = Widen(spec.text);
    const std::wstring title = Widen(spec.title);
    MSGBOXPARAMSW box{};
    box.cbSize = sizeof box;
    box.hwndOwner = GetActiveWindow();
    box.lpszText = text.c_str();
    box.lpszCaption = title.c_str();
    // With no window of ours active the box still keeps the host's windows from taking input.
    box.dwStyle = IconStyle(spec.icon) | ButtonStyle(spec.buttons) | (box.hwndOwner ? 0 : MB_TASKMODAL);
    // Topic 0 stands for no help: the box then has no Help button and the callback is not set.
    if (spec.helpTopic != 0) {
        box.dwStyle |= MB_HELP;
        box.dwContextHelpId = static_cast<DWORD_PTR>(spec.helpTopic);
        box.lpfnMsgBoxCallback = MessageBoxHelp;
    }
    // A message handled while this box is open may show another box on the same thread. Keeping
    // the outer pointer and putting it back lets the outer box's Help button open its own file
    // again once the inner box has closed.
    const std::string* outerBoxHelpFile = std::exchange(shownBoxHelpFile, &spec.helpFile);
    const int answer = MessageBoxIndirectW(&box);
    shownBoxHelpFile = outerBoxHelpFile;
    switch (answer) {
        case IDYES: return MsgAnswer::Yes;
        case IDNO: return MsgAnswer::No;
        case IDCANCEL: return MsgAnswer::Cancel;
        default: return MsgAnswer::OK;
    }
}

std::string Win32Desktop::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return ShowInputBox(GetActiveWindow(), prompt, title, defaultText);
}

void Win32Desktop::ClipboardClear() { clipboard::Clear(); }
void Win32Desktop::ClipboardSetText(const std::string& text) { clipboard::SetText(text); }
std::string Win32Desktop::ClipboardGetText() { return clipboard::GetText(); }

void Win32Desktop::EnumTopLevelWindows(const std::function<bool(WindowHandle)>& visit) {
    // The handles are gathered first, so that a visitor's exception never crosses the system.
    std::vector<WindowHandle> windows;
    EnumWindows(GatherWindow, reinterpret_cast<LPARAM>(&windows));
    // A gathered window may have closed by the time its turn comes, so a visitor has to cope with
    // a handle that no longer names a window. The first false from the visitor ends the round.
    for (WindowHandle window : windows)
        if (!visit(window)) return;
}

std::string Win32Desktop::WindowClassName(WindowHandle window) {
    // A window class name has at most 256 characters; the last place is for the terminating null.
    // When the call fails the length is 0 and the answer is empty text.
    wchar_t name[257];
    const int length = GetClassNameW(Handle(window), name, static_cast<int>(std::size(name)));
    return length > 0 ? Narrow(std::wstring_view(name, static_cast<std::size_t>(length))) : std::string();
}

// The leading :: reaches the system's function; the bare name would find this member.
bool Win32Desktop::IsWindowVisible(WindowHandle window) { return ::IsWindowVisible(Handle(window)) != FALSE; }

std::uint32_t Win32Desktop::WindowStyle(WindowHandle window) {
    return static_cast<std::uint32_t>(GetWindowLongPtrW(Handle(window), GWL_STYLE));
}

WindowHandle Win32Desktop::ForegroundWindow() { return reinterpret_cast<WindowHandle>(GetForegroundWindow()); }
void Win32Desktop::SetForegroundWindow(WindowHandle window) { ::SetForegroundWindow(Handle(window)); }
void Win32Desktop::MinimizeWindow(WindowHandle window) { ShowWindow(Handle(window), SW_MINIMIZE); }

// The count of milliseconds wraps to 0 after about 49.7 days. An unsigned difference stays right
// across one wrap: from 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
std::uint32_t Win32Desktop::TickCount() { return GetTickCount(); }

void Win32Desktop::SetPointer(platform::Pointer pointer) {
    // Pointers other than the two tested below show the arrow. These are shared system cursors, so
    // none is destroyed.
    LPCWSTR shape = IDC_ARROW;
    if (pointer == platform::Pointer::Hourglass) shape = IDC_WAIT;
    if (pointer == platform::Pointer::ArrowHourglass) shape = IDC_APPSTARTING;
    SetCursor(LoadCursorW(nullptr, shape));
}

// Handles the calling thread's waiting messages until the queue is empty. Window procedures run
// inside this call, so the caller may find its state changed, or itself entered again, when it
// returns.
void Win32Desktop::DoEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit request belongs to the host's own message loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Desktop::ShowHelp(const std::string& helpFile, std::int32_t topic) { OpenHtmlHelp(nullptr, helpFile, topic); }

void Win32Desktop::ExploreSelect(const std::string& path) {
    // The path travels as one quoted argument of the explorer itself; no command shell reads it.
    if (path.find('"') != std::string::npos)
        throw Error(static_cast<std::uint32_t>(E_INVALIDARG), "ExploreSelect", "A file path cannot hold a quote");
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    // On success the length leaves out the terminating null; a length of MAX_PATH or more is the
    // size needed, with no usable path in the buffer.
    if (length == 0 || length >= MAX_PATH) throw ErrorFromHResult(HRESULT_FROM_WIN32(GetLastError()), "ExploreSelect");
    // The full path keeps the system from searching other folders for the program.
    const std::wstring explorer = std::wstring(windows, length) + L"\\explorer.exe";
    // CreateProcessW may write to the command line, so this string is not const. For D:\a b.txt it
    // reads "C:\Windows\explorer.exe" /select,"D:\a b.txt".
    std::wstring commandLine = L"\"" + explorer + L"\" /select,\"" + Widen(path) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(explorer.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        throw ErrorFromHResult(HRESULT_FROM_WIN32(GetLastError()), "ExploreSelect");
    // Both handles belong to the caller after a successful start, so each gets an owner. The
    // explorer is not waited for.
    const UniqueKernelHandle thread(process.hThread);
    const UniqueKernelHandle started(process.hProcess);
}

platform::FolderAnswer Win32Desktop::AppDataFolder() {
    wchar_t folder[MAX_PATH];
    const HRESULT result = SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder);
    // The test is for S_OK itself because S_FALSE, which says the folder does not exist, also
    // counts as success to SUCCEEDED.
    if (result == S_OK) return {platform::FolderStatus::Ok, Narrow(folder)};
    if (result == E_INVALIDARG) return {platform::FolderStatus::InvalidArgument, {}};
    if (result == S_FALSE) return {platform::FolderStatus::NoFolder, {}};
    return {platform::FolderStatus::Failed, {}};
}

std::string Win32Desktop::TempFolder() {
    // GetTempPathW can return up to MAX_PATH + 1 characters, and the null needs one more place.
    wchar_t folder[MAX_PATH + 2];
    const DWORD length = GetTempPathW(static_cast<DWORD>(std::size(folder)), folder);
    // A length at or above the buffer's size is the size needed, not a path. The path returned
    // ends in a backslash, unlike LibraryFolder's.
    return length > 0 && length < std::size(folder) ? Narrow(std::wstring_view(folder, length)) : std::string();
}

std::string Win32Desktop::LibraryFolder() {
    const std::string path = LibraryPath();
    const std::size_t separator = path.find_last_of('\\');
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::optional<std::string> Win32Desktop::Setting(const std::string& name) {
    const std::wstring key = Widen(platform::kSettingsKey);
    const std::wstring valueName = Widen(name);
    // The user's own value wins over the machine's. A value that is missing or not of type REG_SZ
    // counts as absent, and the next root is tried; a stored empty text is still an answer.
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        DWORD bytes = 0;
        if (RegGetValueW(root, key.c_str(), valueName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
            continue;
        // The first call gives the size in bytes with the null: "abc" takes 8 bytes, so 4
        // characters here, cut to 3 below. If the value grows between the two calls, the second
        // fails and this root is passed over.
        std::wstring value(bytes / sizeof(wchar_t), L'\0');
        if (RegGetValueW(root, key.c_str(), valueName.c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
            ERROR_SUCCESS)
            continue;
        value.resize(wcsnlen(value.c_str(), value.size()));
        return Narrow(value);
    }
    return std::nullopt;
}

}  // namespace torvik::win32

namespace torvik::platform {

Desktop& TheDesktop() {
    // Built at the first call, once even when several threads arrive together, and shared by all
    // callers.
    static win32::Win32Desktop desktop;
    return desktop;
}

}  // namespace torvik::platform
