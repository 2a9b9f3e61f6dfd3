// The desktop services the form host calls (help on F1), recorded; the rest answer nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace torvik::win32::forms::testing {

// Stands in for the desktop while forms run in a test. ShowHelp stores its arguments in helpCalls,
// where a test reads them back; the other overrides return fixed values or do nothing, so no real
// box, clipboard or foreign window takes part. One instance serves the whole test program, so
// records outlive the test that caused them.
class TestDesktop : public platform::Desktop {
public:
    struct HelpCall {
        std::string file;
        std::int32_t topic;
    };
    // Grows in call order and is not emptied here; a test that counts calls clears it first.
    std::vector<HelpCall> helpCalls;

    // Answers at once, so a message box cannot hold up the running steps.
    platform::MsgAnswer MessageBox(const platform::MessageBoxSpec&) override { return platform::MsgAnswer::OK; }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    void ClipboardClear() override {}
    void ClipboardSetText(const std::string&) override {}
    std::string ClipboardGetText() override { return {}; }
    void EnumTopLevelWindows(const std::function<bool(platform::WindowHandle)>&) override {}
    std::string WindowClassName(platform::WindowHandle) override { return {}; }
    bool IsWindowVisible(platform::WindowHandle) override { return false; }
    std::uint32_t WindowStyle(platform::WindowHandle) override { return 0; }
    platform::WindowHandle ForegroundWindow() override { return 0; }
    void SetForegroundWindow(platform::WindowHandle) override {}
    void MinimizeWindow(platform::WindowHandle) override {}
    std::uint32_t TickCount() override { return 0; }
    platform::LocalDateTime LocalTime() override { return {}; }
    void SetPointer(platform::Pointer) override {}
    void DoEvents() override {}
    void ShowHelp(const std::string& helpFile, std::int32_t topic) override { helpCalls.push_back({helpFile, topic}); }
    void ExploreSelect(const std::string&) override {}
    platform::FolderAnswer AppDataFolder() override { return {}; }
    std::string TempFolder() override { return {}; }
    std::string LibraryFolder() override { return {}; }
    std::optional<std::string> Setting(const std::string&) override { return std::nullopt; }
};

// The same object that platform::TheDesktop() returns, so a call made through the platform
// interface shows up in helpCalls here.
TestDesktop& Desktop();

}  // namespace torvik::win32::forms::testing
