// Answers the dialog boxes that this process shows while it lives, as a user would: it watches
// from a thread of its own, records each box's title and text, and presses a button.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace torvik::win32::testing {

struct SeenDialog {
    std::string title;
    std::string text;            // the message of a message box
    std::vector<int> buttonIds;  // the box's buttons
};

class DialogAnswerer {
public:
    // `button`: the control id to press (IDOK, IDYES, IDNO, IDCANCEL). `typed`: text to put
    // into the box's edit control first, if it has one.
    explicit DialogAnswerer(int button, std::string typed = {});
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;
    ~DialogAnswerer();

    std::vector<SeenDialog> Seen();

private:
    void Watch();

    int button_;
    std::string typed_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenDialog> seen_;
    std::vector<HWND> answered_;
    std::thread thread_;
};

}  // namespace torvik::win32::testing
