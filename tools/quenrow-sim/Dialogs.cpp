/*
 * Creates the add-in's dialogs without showing them, and checks user actions against their names.
 * CheckDialogNames builds its list of valid names from AllDialogs, so a dialog added there is
 * accepted in scripts and listed in the error text without further changes.
 */
#include "Dialogs.h"

#include <algorithm>

#include "addin/frmAbout.h"
#include "doors/AddinContext.h"
#include "doors/frmConnect.h"
#include "doors/frmConnectProgress.h"
#include "import/frmImport.h"
#include "options/Options.h"
#include "options/frmMapWizard.h"
#include "options/frmOptions.h"
#include "platform/Desktop.h"

namespace torvik::cli {

std::vector<std::unique_ptr<platform::Form>> AllDialogs() {
    // The options and the context are static because the forms are handed to the caller and may
    // still refer to them after this function has returned.
    static const Options noOptions;
    // The dialogs are only listed, never shown: the context is never used.
    static AddinContext context(platform::TheDesktop());
    std::vector<std::unique_ptr<platform::Form>> forms;
    forms.push_back(std::make_unique<frmAbout>());
    forms.push_back(std::make_unique<frmConnect>(context));
    forms.push_back(std::make_unique<frmConnectProgress>(context.desktop));
    forms.push_back(std::make_unique<frmImport>(context));
    forms.push_back(std::make_unique<frmOptions>(context));
    forms.push_back(std::make_unique<frmMapWizard>(noOptions, std::int16_t{0}, false));
    // The captions are set by hand here, since these forms are not shown and the catalogue prints
    // them.
    for (const auto& form : forms) form->SetCaptions();
    return forms;
}

void CheckDialogNames(const std::vector<headless::Action>& actions) {
    const std::vector<std::unique_ptr<platform::Form>> dialogs = AllDialogs();
    const auto known = [&](const std::string& name) {
        return std::any_of(dialogs.begin(), dialogs.end(), [&](const auto& form) { return form->Name() == name; });
    };
    for (const headless::Action& action : actions) {
        // Only actions on a control are checked; other kinds pass. The names must match exactly,
        // including case, and the first unknown one ends the check.
        if (action.kind != headless::Action::Kind::Control || known(action.form)) continue;
        std::string names;
        for (const auto& form : dialogs) names += (names.empty() ? "" : ", ") + form->Name();
        throw headless::ScriptError(headless::Describe(action) + ": no dialog is named " + action.form +
                                    "; the dialogs are " + names + " (quenrow-sim forms lists their controls)");
    }
}

}  // namespace torvik::cli
