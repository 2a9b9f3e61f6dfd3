// The transfer driver: one run between the linked package and its DOORS module, started by the
// progress window's timer, with one error handler for every failure on the way.
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/Errors.h"
#include "common/HelpTopics.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/OutputTab.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "common/Utilities.h"
#include "doors/DoorsApp.h"
#include "doors/DoorsConnection.h"
#include "doors/ScriptParameter.h"
#include "import/DoorsDoc.h"
#include "import/ImportMark.h"
#include "import/OVDoc.h"
#include "import/PreviewHost.h"
#include "import/RegisterMappings.h"
#include "import/Synchronize.h"
#include "import/frmImport.h"
#include "options/Options.h"
#include "platform/Desktop.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "frmImport.RunTransfer";
// Hosts before this build can release only the one diagram that is open.
constexpr std::int32_t kReleaseAllDiagramsBuild = 811;

// The export script answered with an error text or with nothing (kErrUnreadableExport, in
// DoorsDoc.h, is an answer file that cannot be read).
constexpr std::uint32_t kErrExportFailed = 0x800403E8u;

constexpr const char kScriptError[] = "Error: ";
constexpr const char kViewScriptError[] = "Error: View '";
constexpr const char kAbortedLine[] = "Error Encountered. Process aborted.";
constexpr const char kBrowseQuestion[] = "Browse to xml file?";

// The error number as the user sees it: upper-case hexadecimal, no prefix, no leading zeros.
std::string HexNumber(std::uint32_t number) {
    const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[number % 16]);
        number /= 16;
    } while (number != 0);
    return text;
}

// The link file's module path; every failure reads as no path, which the run then reports.
std::string ModulePathOf(const host::PackagePtr& package) {
    if (!package) return {};
    try {
        return ReadLinkModulePath(package->Guid());
    } catch (const Error&) {
        return {};
    }
}

// The export script answers with the path of its file, or with an error text.
void CheckExportResult(const std::string& result) {
    if (result.starts_with(kViewScriptError))
        throw Error(kErrExportFailed, kSource,
                    result.substr(sizeof kScriptError - 1) + "\r\n\r\n" + ResString(msg::kViewFilterAdvice));
    if (result.starts_with(kScriptError)) throw Error(kErrExportFailed, kSource, result.substr(sizeof kScriptError - 1));
    if (result.empty()) throw Error(kErrExportFailed, kSource, "Invalid response from DOORS");
}

// The script ran in DOORS and may have brought it to the front; the user stays in the host.
std::string RunExportScript(AddinContext& context, const std::string& parameter) {
    platform::Desktop& desktop = context.desktop;
    const platform::WindowHandle before = desktop.ForegroundWindow();
    std::string result = RunDxl(context, dxl::kExportModule, parameter);
    const platform::WindowHandle after = desktop.ForegroundWindow();
    if (after != before) desktop.MinimizeWindow(after);
    return result;
}

void DeleteExportFile(const std::string& path) {
    std::error_code ignored;  // a file that is already gone needs no deleting
    std::filesystem::remove(PathFromText(path), ignored);
}

// The installation may name another support address than the one the library is built with.
std::string SupportAddress(platform::Desktop& desktop) {
    return desktop.Setting(msg::kSupportAddressSetting).value_or(ResString(msg::kSupportAddress));
}

void ReportFailure(frmImport& frm, const Error& error, const std::string& exportResult) {
    platform::Desktop& desktop = frm.Context().desktop;
    const std::string text = error.Description() + "\r\n(Error Code: " + HexNumber(error.Number()) + ")";
    switch (error.Number()) {
        case kErrDoorsDisconnected:
        case kErrDoorsCallFailed:
            ShowMessage(ResString(msg::kDoorsCommunicationFailed), platform::MsgIcon::Exclamation);
            break;
        case kErrUnreadableExport:
            ShowMessage(ResFormat(msg::kUnexpectedData, {text, SupportAddress(desktop)}),
                        platform::MsgIcon::Critical, platform::MsgButtons::OK, help::kUnexpectedData,
                        frm.Context().helpFile);
            if (ShowMessage(kBrowseQuestion, platform::MsgIcon::Question, platform::MsgButtons::YesNo) ==
                platform::MsgAnswer::Yes)
                desktop.ExploreSelect(exportResult);
            break;
        default:
            ShowMessage(text, platform::MsgIcon::Exclamation);
            break;
    }
    frm.Progress(kAbortedLine);
    frm.cmdClose.enabled = true;
}

// Another import writes to the package: this one stops before it writes.
bool RefuseRunningImport(const std::string& began) {
    ShowMessage(ResFormat(msg::kImportRunning, {began}), platform::MsgIcon::Exclamation);
    return false;
}

// The window checks the mark before each line while the run reads and writes the package, and
// no longer once the run has ended, however it ended.
class MarkInUse {
public:
    MarkInUse(frmImport& frm, ImportMark* mark) : frm_(frm) { frm_.Mark = mark; }
    ~MarkInUse() { frm_.Mark = nullptr; }
    MarkInUse(const MarkInUse&) = delete;
    MarkInUse& operator=(const MarkInUse&) = delete;

private:
    frmImport& frm_;
};

}  // namespace

void frmImport::Transfer(host::Repository& repos, std::int32_t direction) {
    Repos = &repos;
    Direction = direction;
    platform::ShowModal(*this);
}

void frmImport::TransferPreview(host::Repository& repos) {
    const std::unique_ptr<host::Repository> preview = MakePreviewRepository(repos);
    Preview = true;
    Transfer(*preview, kDirectionImport);
}

void frmImport::RunTransfer() {
    std::string exportResult;
    try {
        if (!TransferSteps(exportResult)) Unload();
    } catch (const Error& error) {
        ReportFailure(*this, error, exportResult);
    } catch (const std::exception& failure) {
        // Nothing may escape the timer. A failure of the headless desktop's script is raised
        // again by the handler's first message box, so it still ends the scripted run.
        ReportFailure(*this, Error(kErrUnspecified, kSource, failure.what()), exportResult);
    }
}

bool frmImport::TransferSteps(std::string& exportResult) {
    GroupLine = -1;
    Progress(ResString(msg::kConnectingLine));
    if (!ConnectDoors(context_)) return false;

    if (host::DiagramPtr diagram = Repos->ActiveDiagram()) {
        if (Repos->BuildNumber() < kReleaseAllDiagramsBuild)
            Repos->ReleaseDiagram(diagram->NumericId());
        else
            Repos->ReleaseAllDiagrams();
    }

    Package = Repos->SelectedPackage();
    // Without the data folder no link can be read; "Module Path not set" would mislead.
    if (RequireDataFolder().empty()) return false;
    const std::string modulePath = ModulePathOf(Package);
    if (modulePath.empty()) {
        ShowMessage(ResString(msg::kModulePathNotSet), platform::MsgIcon::Critical);
        return false;
    }
    ModulePath = modulePath;
    Options check;  // repairs or asks for the link's options
    if (!check.EnsureOK(context_, *Repos, Package, modulePath)) return false;
    auto options = std::make_unique<Options>();
    if (!options->Load(Package)) return false;
    // Only an import writes; the mark is taken before DOORS exports the module, so that the
    // export is the wait after which the mark is read back.
    std::optional<ImportMark> mark;
    if (Direction == kDirectionImport && !Preview) {
        if (const std::optional<std::string> began = mark.emplace(Package).Take()) return RefuseRunningImport(*began);
    }
    options->Notice = [this](const std::string& line) {
        Progress(line);
        WriteOutputLine(*Repos, line);
    };
    LinkOptions = std::move(options);

    DoorsDoc doorsDoc;
    OVDoc ovDoc;
    const std::int16_t fieldCount = RegisterMappings(*LinkOptions, ovDoc, doorsDoc);
    for (const Options::IgnoredRule& rule : LinkOptions->IgnoredRules())
        Progress(ResFormat(msg::kIgnoredRuleLine, {Options::FormatMapping(LinkOptions->At(rule.ignored)),
                                                   Options::FormatMapping(LinkOptions->At(rule.winner))}));

    Progress(ResString(msg::kCheckingModuleLine));
    const std::string& view = LinkOptions->RestrictToView;
    exportResult = RunExportScript(
        context_, EscapeScriptField(modulePath) + (view.empty() ? "~0~~" : "~0~" + EscapeScriptField(view)));
    CheckExportResult(exportResult);

    doorsDoc.Load(exportResult, *LinkOptions, *Repos);
    // Only a file that was read is deleted; one that failed stays for the user to look at.
    DeleteExportFile(exportResult);
    context_.desktop.DoEvents();

    if (mark)
        if (const std::optional<std::string> began = mark->Confirm()) return RefuseRunningImport(*began);
    const MarkInUse markInUse(*this, mark ? &*mark : nullptr);

    Progress(ResString(msg::kCheckingPackageLine));
    ovDoc.Repository = Repos;
    ovDoc.Package = Package;
    ovDoc.Notice = [this](const std::string& line) { Progress(line); };
    for (const std::int16_t column : doorsDoc.ColumnsWithoutAttribute()) ovDoc.LeaveOut(column);
    ovDoc.Load();

    Progress(ResString(msg::kComparingLine));
    if (Direction == kDirectionImport)
        Synchronize(*this, fieldCount, doorsDoc.GetData(), doorsDoc.ParentRows(), ovDoc.GetData(), ovDoc, *LinkOptions);
    else
        CompareForExport(*this, doorsDoc.GetData(), ovDoc.GetData());
    return true;
}

}  // namespace torvik
