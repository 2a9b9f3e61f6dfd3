#include "support/UserScript.h"

#include <commctrl.h>

#include "platform/win32/forms/FormWindow.h"
#include "platform/win32/forms/OpenForms.h"
#include "platform/win32/forms/WindowNames.h"
#include "platform/win32/com/Utf16.h"
#include "sim/win32/MouseInput.h"

namespace torvik::win32::forms::testing {

namespace {

constexpr UINT kStepMs = 30;
constexpr int kPatienceSteps = 100;  // 3 s

struct Run {
    std::vector<Step> steps;
    std::function<void(const std::string&)> stuck;
    std::size_t next = 0;
    int waited = 0;
};

// A timer callback gets no pointer of its own, so the state is static. There is one run at a time:
// a step must not start another.
Run& CurrentRun() {
    static Run run;
    return run;
}

void CALLBACK OnStepTimer(HWND, UINT, UINT_PTR, DWORD) {
    Run& run = CurrentRun();
    // Counts ticks since the last step that succeeded, also after the final step, so a form left
    // open is noticed too. The 101st tick without progress reports.
    if (++run.waited > kPatienceSteps) {
        run.stuck(run.next < run.steps.size()
                      ? "step " + std::to_string(run.next) + " of " + std::to_string(run.steps.size()) +
                            " did not come to pass"
                      : "a form is still open after the last step");
        // Gives up the remaining steps, so RunWithUser does not report them again. With the count
        // back at 0, a form still open under the closed one gets the same patience before it is
        // unloaded.
        run.next = run.steps.size();
        run.waited = 0;
        if (!OpenForms().empty()) OpenForms().back().window->Form().Unload();
        return;
    }
    if (run.next >= run.steps.size()) return;
    if (run.steps[run.next]()) {
        ++run.next;
        run.waited = 0;
    }
}

}  // namespace

void RunWithUser(const std::function<void()>& show, std::vector<Step> steps,
                 const std::function<void(const std::string& what)>& stuck) {
    Run& run = CurrentRun();
    run = Run{std::move(steps), stuck};
    // Without a window the system picks the timer's id, which KillTimer needs.
    const UINT_PTR timer = SetTimer(nullptr, 0, kStepMs, OnStepTimer);
    try {
        show();
    } catch (...) {
        // The timer must not outlive the call, or a later message loop would go on running these
        // steps.
        KillTimer(nullptr, timer);
        throw;
    }
    KillTimer(nullptr, timer);
    // The forms closed early: with five steps and next at 3, two are reported.
    if (run.next < run.steps.size())
        stuck(std::to_string(run.steps.size() - run.next) + " steps left when the forms had closed");
}

void ShowWithUser(platform::Form& form, std::vector<Step> steps,
                  const std::function<void(const std::string& what)>& stuck) {
    RunWithUser([&form] { platform::ShowModal(form); }, std::move(steps), stuck);
}

HWND FormWindowOf(const std::string& form) { return FindFormWindow(form); }

HWND ControlWindowOf(const std::string& form, const std::string& control) {
    HWND window = FindFormWindow(form);
    return window ? FindControlWindow(window, control) : nullptr;
}

void Click(HWND window) { Click(window, sim::win32::MiddleOf(window)); }

void Click(HWND window, POINT point) { sim::win32::PostClick(window, point); }

void DoubleClick(HWND window, POINT point) { sim::win32::PostDoubleClick(window, point); }

void MouseDown(HWND window) { sim::win32::PostMouseDown(window, sim::win32::MiddleOf(window)); }
void MouseUp(HWND window) { sim::win32::PostMouseUp(window, sim::win32::MiddleOf(window)); }

POINT ListBoxRowPoint(HWND list, int row) {
    RECT place{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&place));
    return {place.left + 5, (place.top + place.bottom) / 2};
}

POINT ListViewRowPoint(HWND view, int row) {
    RECT place{};
    // The message reads the wanted part from left before it fills the rectangle; the label keeps
    // the click off the icon.
    place.left = LVIR_LABEL;
    SendMessageW(view, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&place));
    return {place.left + 5, (place.top + place.bottom) / 2};
}

void PressKey(const std::string& form, UINT key) {
    HWND focus = GetFocus();
    HWND formWindow = FindFormWindow(form);
    // GetFocus sees only the calling thread's focus, so this must run on the form's thread. If no
    // child of the form has the focus, the form itself gets the key.
    HWND window = focus && IsChild(formWindow, focus) ? focus : formWindow;
    // The scan code belongs in bits 16 to 23 and the repeat count in the low word. Enter, scan
    // code 0x1C, gives 0x001C0001 for the press and, with the two top bits set, 0xC01C0001 for the
    // release.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(window, WM_KEYDOWN, key, 1 | scan);
    PostMessageW(window, WM_KEYUP, key, 1 | scan | (LPARAM{3} << 30));
}

void Type(HWND edit, const std::wstring& text) {
    for (wchar_t c : text) PostMessageW(edit, WM_CHAR, c, 1);
}


}  // namespace torvik::win32::forms::testing
