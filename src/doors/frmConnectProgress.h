// The small dialog that waits for DOORS: it shows what DOORS is doing, looks again every
// 100 ms, brings the login dialog to the front while DOORS waits for the login, and closes
// itself with a new DOORS automation object once DOORS is ready, or with nothing on Cancel.
#pragma once

#include <memory>

#include "doors/DoorsWinEnum.h"
#include "platform/Automation.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"

namespace torvik {

class frmConnectProgress : public platform::Form {
public:
    explicit frmConnectProgress(platform::Desktop& desktop);

    // A new DOORS automation object, at once when DOORS is ready, otherwise once the dialog
    // saw it become ready; nothing when the user cancelled the wait.
    std::shared_ptr<platform::DoorsAutomation> GetDoors();
    void SetCaptions() override;
    void Form_Load() override;

    platform::Label lblStatus{*this, "lblStatus"};
    platform::Button cmdCancel{*this, "cmdCancel"};
    platform::Timer Timer1{*this, "Timer1"};

private:
    void Timer1_Timer();
    void cmdCancel_Click();
    bool ObtainDoors();

    platform::Desktop& desktop_;
    std::shared_ptr<platform::DoorsAutomation> doors_;
};

}  // namespace torvik
