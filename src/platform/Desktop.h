// Desktop services: message boxes, the input box, the clipboard, top-level windows, the tick
// count, the mouse pointer, help, the file explorer and the system's folders.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace torvik::platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgAnswer { OK, Cancel, Yes, No };

struct MessageBoxSpec {
    std::string text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    std::string title;
    // A Help button that opens this topic of this help file; 0 for none.
    std::int32_t helpTopic = 0;
    std::string helpFile;
};

enum class Pointer { Default, Hourglass, ArrowHourglass };

using WindowHandle = std::uintptr_t;

// Result of asking the shell for the per-user application-data folder.
enum class FolderStatus { Ok, InvalidArgument, NoFolder, Failed };
struct FolderAnswer {
    FolderStatus status = FolderStatus::Failed;
    std::string path;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual MsgAnswer MessageBox(const MessageBoxSpec& spec) = 0;
    // The system's text-input box; the empty text on Cancel.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;

    virtual void ClipboardClear() = 0;
    virtual void ClipboardSetText(const std::string& text) = 0;
    virtual std::string ClipboardGetText() = 0;

    // Visits every top-level window from the top of the Z order down while `visit` returns true.
    virtual void EnumTopLevelWindows(const std::function<bool(WindowHandle)>& visit) = 0;
    virtual std::string WindowClassName(WindowHandle window) = 0;
    virtual bool IsWindowVisible(WindowHandle window) = 0;
    virtual std::uint32_t WindowStyle(WindowHandle window) = 0;
    virtual WindowHandle ForegroundWindow() = 0;
    virtual void SetForegroundWindow(WindowHandle window) = 0;
    virtual void MinimizeWindow(WindowHandle window) = 0;

    // Milliseconds since the system started.
    virtual std::uint32_t TickCount() = 0;
    virtual void SetPointer(Pointer pointer) = 0;
    // Lets pending window messages run once.
    virtual void DoEvents() = 0;

    // Opens a compiled help file at a topic given by its context number.
    virtual void ShowHelp(const std::string& helpFile, std::int32_t topic) = 0;
    // Opens the file explorer in a normal window with the file selected.
    virtual void ExploreSelect(const std::string& path) = 0;

    // The per-user roaming application-data folder, created when missing.
    virtual FolderAnswer AppDataFolder() = 0;
    // The system's temporary folder, with its trailing separator.
    virtual std::string TempFolder() = 0;
    // The folder that holds the add-in library, without a trailing separator.
    virtual std::string LibraryFolder() = 0;

    // A setting of the installation (kSettingsKey), the current user's before the machine's;
    // nothing when neither has it.
    virtual std::optional<std::string> Setting(const std::string& name) = 0;
};

// Where the installer stores the add-in's settings: a registry key below the current user's
// and the machine's roots on Windows.
inline constexpr char kSettingsKey[] = "Software\\Brackwater\\Quenrow";

// The desktop of this process.
Desktop& TheDesktop();

// The separator of file paths on this platform.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

}  // namespace torvik::platform
