/*
 * Plays a user by running a list of steps from a thread timer while ShowModal runs the form's
 * message loop. ShowWithUser puts the form and its steps into one shared Run, and the timer
 * callback tries the current step on each tick until it answers true. The input functions only
 * post messages, so they return before any handler has run and a later step must wait for the
 * effect. One Run exists at a time, so calls of ShowWithUser must not be nested.
 */
#include "UserScript.h"

#include <gtest/gtest.h>

#include "platform/win32/forms/WindowNames.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32::forms::testing {

namespace {

constexpr UINT kStepMs = 30;
constexpr int kPatienceSteps = 100;  // 3 s

struct Run {
    platform::Form* form = nullptr;
    std::vector<Step> steps;
    std::size_t next = 0;
    int waited = 0;
};

Run& CurrentRun() {
    static Run run;
    return run;
}

void CALLBACK OnStepTimer(HWND, UINT, UINT_PTR, DWORD) {
    Run& run = CurrentRun();
    // Counts the tries of the current step, and after the last step the ticks until the form
    // closes; the 101st fails the test.
    if (++run.waited > kPatienceSteps) {
        ADD_FAILURE() << "form " << run.form->Name() << ": step " << run.next << " of " << run.steps.size()
                      << " did not come to pass";
        // Marks all steps as done, so ShowWithUser does not report the same failure again.
        run.next = run.steps.size();
        run.waited = 0;
        run.form->Unload();
        // Gives a loop that is waiting for input a message to wake up on.
        PostMessageW(nullptr, WM_NULL, 0, 0);
        return;
    }
    if (run.next >= run.steps.size()) return;
    if (run.steps[run.next]()) {
        ++run.next;
        run.waited = 0;
    }
}

LPARAM PointData(POINT point) { return MAKELPARAM(point.x, point.y); }

POINT Middle(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

}  // namespace

void ShowWithUser(platform::Form& form, std::vector<Step> steps) {
    Run& run = CurrentRun();
    run = Run{&form, std::move(steps)};
    // A timer without a window gets its id from the system; only the returned value can stop it.
    const UINT_PTR timer = SetTimer(nullptr, 0, kStepMs, OnStepTimer);
    try {
        platform::ShowModal(form);
    } catch (...) {
        KillTimer(nullptr, timer);
        throw;
    }
    KillTimer(nullptr, timer);
    EXPECT_EQ(run.next, run.steps.size()) << "steps left when form " << form.Name() << " closed";
}

HWND FormWindowOf(const std::string& form) { return FindFormWindow(form); }

HWND ControlWindowOf(const std::string& form, const std::string& control) {
    HWND window = FindFormWindow(form);
    return window ? FindControlWindow(window, control) : nullptr;
}

void Click(HWND window) { Click(window, Middle(window)); }

void Click(HWND window, POINT point) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointData(point));
    PostMessageW(window, WM_LBUTTONUP, 0, PointData(point));
}

void DoubleClick(HWND window, POINT point) {
    Click(window, point);
    PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, PointData(point));
    PostMessageW(window, WM_LBUTTONUP, 0, PointData(point));
}

void MouseDown(HWND window) { PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointData(Middle(window))); }

void PressKey(const std::string& form, UINT key) {
    HWND focus = GetFocus();
    HWND formWindow = FindFormWindow(form);
    HWND target = focus && IsChild(formWindow, focus) ? focus : formWindow;
    // Builds the key data: repeat count 1, scan code from bit 16, and for the release bits 30 and
    // 31. Enter, scan code 0x1C, gives 0x001C0001 down and 0xC01C0001 up.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(target, WM_KEYDOWN, key, 1 | scan);
    PostMessageW(target, WM_KEYUP, key, 1 | scan | (LPARAM{3} << 30));
}

void Type(HWND edit, const std::wstring& text) {
    for (wchar_t c : text) PostMessageW(edit, WM_CHAR, c, 1);
}

std::string TextOf(HWND window) {
    wchar_t buffer[512];
    const int length = GetWindowTextW(window, buffer, 512);
    return Narrow({buffer, static_cast<std::size_t>(length)});
}

}  // namespace torvik::win32::forms::testing
