// The module selection dialog: lists the formal modules open in DOORS, keeps the list up to
// date while it is shown, and answers the chosen module's full path. A module that is not
// open can be named by typing its path ("Manual Connection").
#pragma once

#include <string>

#include "doors/AddinContext.h"
#include "platform/Forms.h"

namespace torvik {

class frmConnect : public platform::Form {
public:
    explicit frmConnect(AddinContext& context);

    // The chosen module path; the empty text when the user cancelled or DOORS was not reached.
    std::string ShowIt();

    void SetCaptions() override;
    void Form_Load() override;

    platform::Label Label1{*this, "Label1"};
    platform::ListBox List1{*this, "List1"};
    platform::Label lblTips{*this, "lblTips"};
    platform::Button cmdOK{*this, "cmdOK"};
    platform::Button cmdCancel{*this, "cmdCancel"};
    platform::Button cmdHelp{*this, "cmdHelp"};
    platform::Button cmdManualConnect{*this, "cmdManualConnect"};
    platform::Timer Timer1{*this, "Timer1"};

private:
    void Timer1_Timer();
    void List1_Click();
    void List1_DblClick();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdManualConnect_Click();

    AddinContext& context_;
    std::string modulePath_;
};

// Brings the list's rows in line with the answer of the module-listing script, row by row:
// pieces between line feeds, trimmed of spaces, blank ones skipped. Rows that match stay
// untouched, so the selection and scroll position survive.
void RefreshModuleList(platform::ListBox& list, const std::string& answer);

}  // namespace torvik
