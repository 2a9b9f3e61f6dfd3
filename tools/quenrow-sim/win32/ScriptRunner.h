// The user of a Windows run: answers this thread's message boxes from the user-action script as
// a user does, by clicking their buttons. Each box is found when it opens and is recorded as a
// "msgbox" event (text, icon, buttons, title, help topic, answer) in the Linux desktop's format;
// the next `answer` names the button, and a box with only OK answers itself when anything else
// comes next. A box that the script cannot answer, and any other window of the thread that stays
// open with nothing scripted for it longer than the idle limit, ends the run with a failure and is
// closed, so that a run never waits for a user who is not there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/linux/Headless.h"

namespace torvik::cli::win32 {

class ScriptRunner {
public:
    ScriptRunner(std::function<void(const headless::Event&)> record, std::uint32_t idleLimitMs);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void Append(std::vector<headless::Action> actions);
    std::size_t Pending() const { return actions_.size(); }
    // The first failure of the run; every later box is closed unanswered.
    const std::optional<std::string>& Failure() const { return failure_; }

private:
    static LRESULT CALLBACK ClockProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Tick();
    void Step();
    void Answer(HWND box);
    void CloseUnscripted(HWND window);
    void Fail(std::string message);

    std::function<void(const headless::Event&)> record_;
    std::uint32_t idleLimitMs_;
    std::deque<headless::Action> actions_;
    std::optional<std::string> failure_;
    std::set<HWND> waiting_;      // windows seen open with nothing for them to do
    DWORD idleSinceMs_ = 0;
    HWND clock_ = nullptr;
};

}  // namespace torvik::cli::win32
