// The progress window in which one transfer runs and reports what it does. One class in two
// sources: frmImport.cpp holds the window (its controls, the progress lines, the buttons and the
// timer); Transfer.cpp holds the transfer it runs (Transfer, TransferPreview, RunTransfer and
// its steps).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doors/AddinContext.h"
#include "import/ImportTally.h"
#include "platform/Forms.h"
#include "platform/Host.h"

namespace torvik {

class ImportMark;
class Options;

// The directions of a transfer (frmImport::Direction).
inline constexpr std::int32_t kDirectionImport = 0;
inline constexpr std::int32_t kDirectionExport = 1;

class frmImport : public platform::Form {
public:
    // The client area, in twips; the controls' geometry is set by the constructor.
    static constexpr std::int32_t kClientWidth = 8085;
    static constexpr std::int32_t kClientHeight = 3045;

    explicit frmImport(AddinContext& context);
    ~frmImport() override;

    // The add-in's context that the transfer works in.
    AddinContext& Context() const { return context_; }

    // --- the transfer (Transfer.cpp) ---

    // Shows the window modally and runs the transfer from its one-shot timer; returns once the
    // window has been closed.
    void Transfer(host::Repository& repos, std::int32_t direction);
    // The same for an import that changes nothing: it runs against a preview of the host
    // (PreviewHost.h) and says so in its title and its last line.
    void TransferPreview(host::Repository& repos);

    // --- the window (frmImport.cpp) ---

    // Appends a line, selects it and repaints the list.
    void Progress(const std::string& msg);
    // Appends a change line for the item `id`, grouping consecutive changes of one item under
    // one heading line.
    void ProgressModify(const std::string& id, const std::string& modification);

    void SetCaptions() override;
    void Form_Load() override;
    // The close box closes the window only once the run has ended, as the Close button does.
    void Form_CloseBox() override;

    platform::Label Label1{*this, "Label1"};
    platform::ListBox List1{*this, "List1"};
    platform::Button cmdClose{*this, "cmdClose"};
    platform::Button cmdHelp{*this, "cmdHelp"};
    platform::Timer Timer1{*this, "Timer1"};

    host::Repository* Repos = nullptr;
    std::int32_t Direction = kDirectionImport;
    host::PackagePtr Package;
    std::unique_ptr<Options> LinkOptions;
    // The list line that heads the current change group, or -1.
    std::int32_t GroupLine = -1;
    bool Preview = false;
    ImportTally Tally;
    // The mark of the import while it reads and writes the package; each line of the list
    // comes before a write, so Progress checks the mark first (ImportMark::CheckBeforeWrite).
    ImportMark* Mark = nullptr;

private:
    AddinContext& context_;

    void cmdClose_Click();
    void cmdHelp_Click();
    void Timer1_Timer();
    // Transfer.cpp: the run that Timer1_Timer starts.
    void RunTransfer();
    // The steps of RunTransfer; false when the run stopped early and the window should close.
    bool TransferSteps(std::string& exportResult);
};

}  // namespace torvik
