/*
 * Modal dialog that composes one mapping line for a given attribute, either alone or joined with a
 * second one. A combining run goes through the second attribute, the separator and the target; a
 * plain run starts and ends at the target. The step number drives everything: ShowStep fills and
 * shows the controls of a step, then sets the buttons to match. The options are only read; the
 * finished line is handed back as text for the caller to use.
 */
#include "options/frmMapWizard.h"

#include "common/HelpTopics.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "options/MappingLine.h"
#include "options/Options.h"

namespace torvik {
namespace {

// The values must stay consecutive in the order of the dialog, because Next and Back move by
// adding or subtracting one.
constexpr int kExtraStep = 1;
constexpr int kSeparatorStep = 2;
constexpr int kTargetStep = 3;
}  // namespace

std::string DoWizard(const Options& options, std::int16_t selectedDoorsAttribute, bool combine,
                     const std::string& helpFile) {
    frmMapWizard wizard(options, selectedDoorsAttribute, combine);
    wizard.helpFile = helpFile;
    return wizard.DoWizard();
}

frmMapWizard::frmMapWizard(const Options& options, std::int16_t position, bool combine)
    : platform::Form("frmMapWizard"),
      options_(options),
      attribute_(options.GetAttributeName(position)),
      combine_(combine),
      step_(combine ? kExtraStep : kTargetStep) {
    lblPrompt.Move(120, 120, 4800, 600);
    lstExtra.Move(120, 840, 4800, 2400);
    lblSep.Move(120, 840, 1200, 300);
    txtSep.Move(1440, 800, 1200, 330);
    lstTarget.Move(120, 840, 4800, 2400);
    cmdBack.Move(120, 3480, 1100, 360);
    cmdNext.Move(1320, 3480, 1100, 360);
    cmdCancel.Move(2520, 3480, 1100, 360);
    cmdHelp.Move(3720, 3480, 1100, 360);

    lstExtra.visible = false;
    lblSep.visible = false;
    txtSep.visible = false;
    // Left as it is, this gives a line such as "A [: B] --> Name".
    txtSep.text = ":";
    cmdNext.isDefault = true;
    cmdCancel.isCancel = true;

    // The handlers capture this form's address, so the form must stay where it was built while
    // they can be called.
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdHelp.Click = [this] { cmdHelp_Click(); };
    lstTarget.Click = [this] { lstTarget_Click(); };
    lstTarget.DblClick = [this] { List_DblClick(); };
    lstExtra.DblClick = [this] { List_DblClick(); };
}

std::string frmMapWizard::DoWizard() {
    platform::ShowModal(*this);
    return result_;
}

void frmMapWizard::SetCaptions() {
    caption = ResString(msg::kWizardCaption);
    lblSep.caption = ResString(msg::kSeparatorLabel);
    cmdBack.caption = ResString(msg::kBack);
    cmdCancel.caption = ResString(msg::kCancel);
    cmdHelp.caption = ResString(msg::kHelp);
}

void frmMapWizard::Form_Load() {
    ApplyStandardFont(*this);
    SetCaptions();
    helpContextId = combine_ ? help::kCombineAttributes : help::kMapAttribute;
    ShowStep(step_);
}

void frmMapWizard::ShowStep(int step) {
    step_ = step;
    switch (step) {
        case kExtraStep: ShowExtraStep(); break;
        case kSeparatorStep: ShowSeparatorStep(); break;
        default: ShowTargetStep(); break;
    }
    // Has to come after the step is filled, because the state of Finish depends on the target
    // selection that ShowTargetStep sets.
    UpdateButtons();
}

void frmMapWizard::ShowExtraStep() {
    lblPrompt.caption = ResFormat(msg::kWizardExtraPrompt, {attribute_});
    // Filled once: coming back to this step keeps the entries and the user's pick.
    if (lstExtra.items.empty()) {
        // The attribute being mapped is itself left out, so it can't be joined with itself.
        for (const std::string& name : options_.GetUnusedDOORSAttributes())
            if (name != attribute_) lstExtra.items.push_back(name);
        if (!lstExtra.items.empty()) lstExtra.Select(0);
    }
    lstExtra.visible = true;
    lstTarget.visible = false;
    txtSep.visible = false;
    lblSep.visible = false;
}

void frmMapWizard::ShowSeparatorStep() {
    lblPrompt.caption = ResString(msg::kWizardSeparatorPrompt);
    txtSep.visible = true;
    lblSep.visible = true;
    lstTarget.visible = false;
    lstExtra.visible = false;
}

void frmMapWizard::ShowTargetStep() {
    // Unlike the second attribute, the targets are rebuilt on each visit, so going back and
    // forward again resets the pick to the first entry. The index is cleared first so that an
    // empty list leaves nothing selected and Finish disabled.
    lstTarget.items.clear();
    lstTarget.listIndex = -1;
    const std::string subject =
        ResString(ExtraChosen() ? msg::kCombinedAttributes : msg::kThisAttribute);
    // The identifier always goes into its tagged value by a fixed rule; the wizard offers it
    // only the element fields.
    if (attribute_ == kIdentifierAttribute) {
        lblPrompt.caption = ResFormat(msg::kWizardIdentifierPrompt, {attribute_, subject});
    } else {
        lblPrompt.caption = ResFormat(msg::kWizardTargetPrompt, {attribute_});
        lstTarget.items.emplace_back(kTaggedValueTarget);
    }
    for (const std::string& field : options_.GetUnusedOVFields()) lstTarget.items.push_back(field);
    if (!lstTarget.items.empty()) lstTarget.listIndex = 0;
    lstTarget.visible = true;
    txtSep.visible = false;
    lblSep.visible = false;
    lstExtra.visible = false;
}

void frmMapWizard::UpdateButtons() {
    // Disabling Back on the first step, and throughout a plain run, keeps cmdBack_Click from
    // stepping to a number below the run's first step.
    cmdBack.enabled = combine_ && step_ != kExtraStep;
    if (step_ == kTargetStep) {
        cmdNext.caption = ResString(msg::kFinish);
        cmdNext.enabled = lstTarget.listIndex >= 0;
    } else {
        cmdNext.caption = ResString(msg::kNext);
        cmdNext.enabled = true;
    }
}

// In a plain run the list of second attributes is never filled, so this also tells Answer and the
// target prompt which kind of rule is being built.
bool frmMapWizard::ExtraChosen() const { return lstExtra.listIndex >= 0; }

// Needs a selected target, since the index is used unchecked; UpdateButtons ensures this by
// enabling Finish only with a selection. For "Priority" and "Status" with " - " typed and target
// "Notes", the result is "Priority [- Status] --> Notes". An empty separator still leaves the
// blank after the bracket, which ParseMapping needs to tell separator and name apart.
std::string frmMapWizard::Answer() const {
    const std::string& target = lstTarget.items[static_cast<std::size_t>(lstTarget.listIndex)];
    if (!ExtraChosen()) return attribute_ + " --> " + target;
    const std::string& extra = lstExtra.items[static_cast<std::size_t>(lstExtra.listIndex)];
    // A blank typed into the separator would end it early when the line is read back.
    return attribute_ + " [" + SeparatorToken(txtSep.text) + " " + extra + "] --> " + target;
}

void frmMapWizard::cmdNext_Click() {
    if (step_ != kTargetStep) return ShowStep(step_ + 1);
    // The only place that sets the result: closing the dialog by Cancel leaves it as it was before
    // the dialog opened.
    result_ = Answer();
    Unload();
}

void frmMapWizard::cmdBack_Click() { ShowStep(step_ - 1); }

void frmMapWizard::cmdCancel_Click() { Unload(); }

// Sends the help key instead of opening a topic itself, so button and key take the same path, with
// the topic chosen in Form_Load.
void frmMapWizard::cmdHelp_Click() { SendKeys("{F1}"); }

void frmMapWizard::lstTarget_Click() { UpdateButtons(); }

// A double-click picks the entry and goes on, as Next would when it can.
void frmMapWizard::List_DblClick() {
    // The check matters on the target step, where going on without a selection would make Answer
    // index the list with -1.
    if (cmdNext.enabled) cmdNext_Click();
}

}  // namespace torvik
