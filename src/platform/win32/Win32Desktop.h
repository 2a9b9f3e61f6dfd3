// The desktop services on Win32.
#pragma once

#include "platform/Desktop.h"

namespace torvik::win32 {

// Implements the platform's desktop interface for Windows. It has no fields, so its methods share
// only what the system or the implementation's own file keeps.
class Win32Desktop final : public platform::Desktop {
public:
    // <windows.h> defines MessageBox as a macro. Code that includes it after this header must
    // undefine the macro before naming this member, as Win32Desktop.cpp does.
    platform::MsgAnswer MessageBox(const platform::MessageBoxSpec& spec) override;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;

    void ClipboardClear() override;
    void ClipboardSetText(const std::string& text) override;
    std::string ClipboardGetText() override;

    // Stops at the first window for which `visit` returns false.
    void EnumTopLevelWindows(const std::function<bool(platform::WindowHandle)>& visit) override;
    std::string WindowClassName(platform::WindowHandle window) override;
    bool IsWindowVisible(platform::WindowHandle window) override;
    std::uint32_t WindowStyle(platform::WindowHandle window) override;
    platform::WindowHandle ForegroundWindow() override;
    void SetForegroundWindow(platform::WindowHandle window) override;
    void MinimizeWindow(platform::WindowHandle window) override;

    std::uint32_t TickCount() override;
    platform::LocalDateTime LocalTime() override;
    void SetPointer(platform::Pointer pointer) override;
    void DoEvents() override;

    void ShowHelp(const std::string& helpFile, std::int32_t topic) override;
    void ExploreSelect(const std::string& path) override;

    platform::FolderAnswer AppDataFolder() override;
    std::string TempFolder() override;
    std::string LibraryFolder() override;
    // nullopt means that no text value of that name was found, which differs from an empty one.
    std::optional<std::string> Setting(const std::string& name) override;
};

}  // namespace torvik::win32
