// The About box: the product name and the add-in library's version.
#pragma once

#include <string>

#include "platform/Forms.h"
#include "platform/Host.h"

namespace torvik {

class frmAbout : public platform::Form {
public:
    frmAbout();

    // Shows the box modally; returns when the user has closed it.
    void ShowIt(host::Repository& repository);

    void SetCaptions() override;
    void Form_Load() override;

    platform::Picture Image1{*this, "Image1"};
    platform::Label Label1{*this, "Label1"};
    platform::Button cmdOK{*this, "cmdOK"};

private:
    void cmdOK_Click();
};

// "Brackwater Quenrow major.minor.revision", each number in full.
std::string VersionText(int major, int minor, int revision);

}  // namespace torvik
