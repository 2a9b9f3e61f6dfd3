/*
 * Lets the user pick a DOORS module from a list that is brought up to date on every timer tick.
 * ShowIt connects to DOORS, runs the dialog modally and returns modulePath_, through which the
 * handlers pass their result: OK and a typed path set it before Unload, Cancel clears it, and a
 * failed poll closes the dialog without setting it.
 */
#include "doors/frmConnect.h"

#include <string_view>

#include "common/HelpTopics.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "common/TextLines.h"
#include "doors/DoorsApp.h"
#include "doors/DoorsConnection.h"
#include "platform/Desktop.h"
#include "platform/Error.h"

namespace torvik {

namespace {
constexpr std::int32_t kPollIntervalMs = 100;

// Gives row `row` (at most one past the end) that text; a selected row that now names
// another module loses its selection, so the dialog never offers a module the user did not
// choose.
void SetRow(platform::ListBox& list, int row, std::string_view text) {
    const auto index = static_cast<std::size_t>(row);
    if (index == list.items.size()) {
        list.items.emplace_back(text);
        return;
    }
    list.items[index] = std::string(text);
    if (list.listIndex == row) list.listIndex = -1;
}

}  // namespace

void RefreshModuleList(platform::ListBox& list, const std::string& answer) {
    int row = 0;
    for (const std::string& line : AnswerLines(answer)) {
        const std::string name = TrimBlanks(line);
        if (name.empty()) continue;
        const auto index = static_cast<std::size_t>(row);
        if (index == list.items.size() || list.items[index] != name) {
            // Read before SetRow, which may clear the selection: a row that loses it there is not
            // selected again at once. In an empty list the first module added becomes the selected
            // one.
            const bool nothingSelected = list.listIndex < 0;
            SetRow(list, row, name);
            if (nothingSelected) list.Select(row);
        }
        ++row;
    }
    // Rows beyond the answer are cut off, so a selection among them has to go first. With three
    // rows, listIndex 2 and an answer of two modules, row ends at 2, the selection is cleared and
    // two rows remain. An empty answer empties the list.
    if (list.listIndex >= row) list.listIndex = -1;
    list.items.resize(static_cast<std::size_t>(row));
}

frmConnect::frmConnect(AddinContext& context) : platform::Form("frmConnect"), context_(context) {
    Label1.Move(120, 120, 6975, 255);
    List1.Move(120, 420, 5160, 2400);
    cmdOK.Move(5400, 420, 1695, 375);
    cmdCancel.Move(5400, 900, 1695, 375);
    cmdHelp.Move(5400, 1380, 1695, 375);
    cmdManualConnect.Move(5400, 2445, 1695, 375);
    lblTips.Move(120, 2940, 6975, 1020);
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdHelp.Click = [this] { cmdHelp_Click(); };
    cmdManualConnect.Click = [this] { cmdManualConnect_Click(); };
    List1.Click = [this] { List1_Click(); };
    List1.DblClick = [this] { List1_DblClick(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

std::string frmConnect::ShowIt() {
    // Without DOORS the dialog is not shown at all, so no poll starts without an automation
    // object.
    if (!ConnectDoors(context_)) return {};
    platform::ShowModal(*this);
    return modulePath_;
}

void frmConnect::SetCaptions() {
    caption = ResString(msg::kConnectionCaption);
    Label1.caption = ResString(msg::kSelectModulePrompt);
    lblTips.caption = ResString(msg::kModuleNotListedTips);
    cmdOK.caption = ResString(msg::kOK);
    cmdCancel.caption = ResString(msg::kCancel);
    cmdHelp.caption = ResString(msg::kHelp);
    cmdManualConnect.caption = ResString(msg::kManualConnection);
}

void frmConnect::Form_Load() {
    ApplyStandardFont(*this);
    SetCaptions();
    helpFile = context_.helpFile;
    helpContextId = help::kModuleSelection;
    // The list has no selection until a poll has filled it.
    cmdOK.enabled = false;
    Timer1.interval = kPollIntervalMs;
    Timer1.enabled = true;
}

// A poll fails when DOORS went away while the dialog was open. Polling on would only fail
// again, so the dialog says so once and closes with no module chosen.
void frmConnect::Timer1_Timer() {
    std::string answer;
    try {
        answer = RunDxl(context_, dxl::kListModules);
    } catch (const Error& error) {
        // Stopped before the message is shown, so that no further poll runs and fails while the
        // user reads it.
        Timer1.enabled = false;
        ShowMessage(ResString(msg::kDoorsCommunicationFailed) + "\r\n" + error.Description(),
                    platform::MsgIcon::Critical);
        Unload();
        return;
    }
    RefreshModuleList(List1, answer);
    // The refresh can drop the selection by setting listIndex directly, without a click, so the
    // button is brought in line here.
    if (List1.listIndex < 0) cmdOK.enabled = false;
}

void frmConnect::List1_Click() { cmdOK.enabled = List1.listIndex >= 0; }

void frmConnect::List1_DblClick() {
    if (List1.listIndex >= 0) cmdOK_Click();
}

void frmConnect::cmdOK_Click() {
    // Keeps -1 from being cast to a huge index below.
    if (List1.listIndex < 0) return;
    modulePath_ = List1.items[static_cast<std::size_t>(List1.listIndex)];
    Unload();
}

void frmConnect::cmdCancel_Click() {
    modulePath_.clear();
    Unload();
}

void frmConnect::cmdHelp_Click() { SendKeys("{F1}"); }

void frmConnect::cmdManualConnect_Click() {
    std::string typed = context_.desktop.InputBox(ResString(msg::kManualConnectionPrompt),
                                                  ResString(msg::kManualConnectionTitle), "");
    // An empty entry leaves the dialog open; other text is taken as typed, without a look at the
    // list.
    if (typed.empty()) return;
    modulePath_ = std::move(typed);
    Unload();
}

}  // namespace torvik
