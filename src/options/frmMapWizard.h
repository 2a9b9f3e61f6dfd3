// The mapping wizard: one attribute mapped alone or combined with a second one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Forms.h"

namespace torvik {

class Options;

// The mapping line the user built, or the empty text when cancelled.
std::string DoWizard(const Options& options, std::int16_t selectedDoorsAttribute, bool combine,
                     const std::string& helpFile);

// Map asks for the target only (step 3); Combine first asks for the second attribute (step 1)
// and the separator (step 2). The wizard only reads the options.
class frmMapWizard : public platform::Form {
public:
    frmMapWizard(const Options& options, std::int16_t position, bool combine);

    // Shows the wizard modally; the mapping line, or the empty text when it was not finished.
    std::string DoWizard();

    void SetCaptions() override;
    void Form_Load() override;

    platform::Label lblPrompt{*this, "lblPrompt"};
    platform::ListBox lstExtra{*this, "lstExtra"};
    platform::Label lblSep{*this, "lblSep"};
    platform::TextBox txtSep{*this, "txtSep"};
    platform::ListBox lstTarget{*this, "lstTarget"};
    platform::Button cmdBack{*this, "cmdBack"};
    platform::Button cmdNext{*this, "cmdNext"};
    platform::Button cmdCancel{*this, "cmdCancel"};
    platform::Button cmdHelp{*this, "cmdHelp"};

private:
    void ShowStep(int step);
    void ShowExtraStep();
    void ShowSeparatorStep();
    void ShowTargetStep();
    void UpdateButtons();
    bool ExtraChosen() const;
    std::string Answer() const;

    void cmdNext_Click();
    void cmdBack_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void lstTarget_Click();
    void List_DblClick();

    const Options& options_;
    std::string attribute_;
    bool combine_;
    int step_;
    std::string result_;
};

}  // namespace torvik
