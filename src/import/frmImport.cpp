#include "import/frmImport.h"

#include "common/HelpTopics.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "import/ImportMark.h"
#include "options/Options.h"

namespace torvik {
namespace {

constexpr std::int32_t kStartDelayMs = 100;

}  // namespace

frmImport::frmImport(AddinContext& context) : platform::Form("frmImport"), context_(context) {
    Label1.Move(120, 120, 2175, 255);
    List1.Move(120, 360, 7815, 2010);
    cmdClose.Move(5400, 2520, 1095, 375);
    cmdHelp.Move(6840, 2520, 1095, 375);
    // Close comes alive when the run has ended; Enter and Escape both press it.
    cmdClose.enabled = false;
    cmdClose.isDefault = true;
    cmdClose.isCancel = true;
    Timer1.enabled = false;
    Timer1.interval = kStartDelayMs;
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdHelp.Click = [this] { cmdHelp_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

frmImport::~frmImport() = default;

void frmImport::SetCaptions() {
    Label1.caption = ResString(msg::kDetailsLabel);
    cmdClose.caption = ResString(msg::kClose);
    cmdHelp.caption = ResString(msg::kHelp);
    caption = ResString(Direction == kDirectionExport ? msg::kExportProgressCaption
                        : Preview                      ? msg::kPreviewCaption
                                                       : msg::kImportProgressCaption);
}

void frmImport::Form_Load() {
    ApplyStandardFont(*this);
    SetCaptions();
    helpFile = context_.helpFile;
    helpContextId = help::kProgress;
    Timer1.interval = kStartDelayMs;
    Timer1.enabled = true;
}

void frmImport::Form_CloseBox() {
    if (cmdClose.enabled) Unload();
}

void frmImport::Progress(const std::string& msg) {
    if (Mark) Mark->CheckBeforeWrite();
    List1.items.push_back(msg);
    List1.Select(static_cast<int>(List1.items.size()) - 1);
    // The run does not yield to the message loop, so the list repaints itself.
    List1.Refresh();
}

void frmImport::ProgressModify(const std::string& id, const std::string& modification) {
    const std::string inlineLine = "   " + id + ": ... " + modification;
    if (GroupLine == -1) {
        Progress(inlineLine);
        GroupLine = static_cast<std::int32_t>(List1.items.size()) - 1;
        return;
    }
    const std::string heading = "   " + id + ":";
    const std::string line = List1.items.at(static_cast<std::size_t>(GroupLine));
    if (line.compare(0, heading.size(), heading) != 0) {
        Progress(inlineLine);
        GroupLine = static_cast<std::int32_t>(List1.items.size()) - 1;
        return;
    }
    if (line != heading) {
        // The heading still carries the group's first change inline: move that change to a
        // line of its own and leave the bare heading.
        List1.items.push_back("    " + line.substr(id.size() + 5));
        List1.items[static_cast<std::size_t>(GroupLine)] = heading;
    }
    Progress("    ... " + modification);
}

void frmImport::cmdClose_Click() { Unload(); }

// The same topic as F1 in the window.
void frmImport::cmdHelp_Click() { SendKeys("{F1}"); }

void frmImport::Timer1_Timer() {
    Timer1.enabled = false;
    RunTransfer();
}

}  // namespace torvik
