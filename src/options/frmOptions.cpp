#include "options/frmOptions.h"

#include <algorithm>
#include <functional>

#include "common/HelpTopics.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/OutputTab.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "common/TextLines.h"
#include "common/Utilities.h"
#include "doors/DoorsApp.h"
#include "doors/DoorsConnection.h"
#include "options/LinkRulePrompt.h"
#include "options/MappingLine.h"
#include "options/StoredOptions.h"
#include "options/frmMapWizard.h"
#include "platform/Desktop.h"
#include "platform/Error.h"

namespace torvik {
namespace {


// Row r of the list (0-based) shows mapping-list position r + kFirstRowPosition.
constexpr int kFirstRowPosition = Options::kFirstAttributeIndex;
// The first column leaves this much room beside the second one (about 33 pixels at 96 dpi).
constexpr std::int32_t kColumnMargin = 500;
// A mouse press this recent turns the click into an ordinary mouse click.
constexpr std::uint32_t kMouseClickMs = 100;
// The menu opened from the keyboard sits this far inside the button's lower left corner.
constexpr std::int32_t kMenuInset = 100;

constexpr const char kInitialModulePath[] = "(DOORS Module)";
constexpr const char kNoConnection[] = "No Connection";

// Shows a pointer while the dialog waits for DOORS, and the normal one again however it ends.
class PointerScope {
public:
    PointerScope(platform::Desktop& desktop, platform::Pointer pointer) : desktop_(desktop) {
        desktop_.SetPointer(pointer);
    }
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;
    ~PointerScope() { desktop_.SetPointer(platform::Pointer::Default); }

private:
    platform::Desktop& desktop_;
};

// Runs an exchange with DOORS under a busy pointer. A failure is shown to the user and leaves
// the dialog as it was, so that the edits not yet saved survive it; false then.
bool WhileDoorsWorks(platform::Desktop& desktop, platform::Pointer pointer, const std::function<void()>& exchange) {
    try {
        PointerScope busy(desktop, pointer);
        exchange();
        return true;
    } catch (const Error& error) {
        ShowMessage(error.Description(), platform::MsgIcon::Critical);
        return false;
    }
}
}  // namespace

std::int32_t ShowOptions(AddinContext& context, host::Repository& repository, const host::PackagePtr& selectedPackage) {
    frmOptions dialog(context);
    return dialog.ShowOptions(repository, selectedPackage);
}

frmOptions::frmOptions(AddinContext& context) : platform::Form("frmOptions"), context_(context) {
    lblPackage.Move(120, 120, 1500, 255);
    lblPackageName.Move(1680, 120, 5000, 255);
    lblModule.Move(120, 420, 1500, 255);
    lblModulePath.Move(1680, 420, 5000, 255);
    lblFilter.Move(120, 780, 1500, 255);
    cmbViews.Move(1680, 740, 3600, 315);
    lblRules.Move(120, 1200, 1500, 255);
    lvMappings.Move(120, 1500, 5160, 3600);
    cmdMap.Move(5400, 1500, 1695, 375);
    cmdCombine.Move(5400, 1980, 1695, 375);
    cmdRemove.Move(5400, 2460, 1695, 375);
    cmdMappings.Move(5400, 3060, 1695, 375);
    cmdReloadAttribs.Move(5400, 3540, 1695, 375);
    lblLinkRules.Move(120, 5220, 1500, 255);
    lstLinkRules.Move(120, 5520, 5160, 1200);
    cmdAddLinkRule.Move(5400, 5520, 1695, 375);
    cmdRemoveLinkRule.Move(5400, 6000, 1695, 375);
    chkMarkSuspect.Move(120, 6840, 6975, 255);
    cmdSaveAndImport.Move(120, 7260, 1800, 375);
    cmdOK.Move(3000, 7260, 1275, 375);
    cmdCancel.Move(4380, 7260, 1275, 375);
    cmdHelp.Move(5820, 7260, 1275, 375);

    lvMappings.columns = {{"DOORS", 0}, {"Orvane", 0}};
    cmdMap.enabled = false;
    cmdCombine.enabled = false;
    cmdRemove.enabled = false;
    cmdRemoveLinkRule.enabled = false;
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
    mnuMappings.visible = false;  // a pop-up menu, not in the menu bar
    mnuMappings.items = {&mnuMappingsCopy, &mnuMappingsPaste, &mnuMappingsDefault};
    mnuMappingsCopy.caption = kMappingsCopyCaption;
    mnuMappingsPaste.caption = kMappingsPasteCaption;
    mnuMappingsDefault.caption = kMappingsDefaultCaption;

    cmdMap.Click = [this] { cmdMap_Click(); };
    cmdCombine.Click = [this] { cmdCombine_Click(); };
    cmdRemove.Click = [this] { cmdRemove_Click(); };
    lvMappings.ItemClick = [this](int) { lvMappings_ItemClick(); };
    lvMappings.DblClick = [this] { lvMappings_DblClick(); };
    cmdMappings.MouseDown = [this] { cmdMappings_MouseDown(); };
    cmdMappings.Click = [this] { cmdMappings_Click(); };
    mnuMappingsCopy.Click = [this] { mnuMappingsCopy_Click(); };
    mnuMappingsPaste.Click = [this] { mnuMappingsPaste_Click(); };
    mnuMappingsDefault.Click = [this] { mnuMappingsDefault_Click(); };
    cmdReloadAttribs.Click = [this] { cmdReloadAttribs_Click(); };
    lstLinkRules.Click = [this] { EnableButtons(); };
    cmdAddLinkRule.Click = [this] { cmdAddLinkRule_Click(); };
    cmdRemoveLinkRule.Click = [this] { cmdRemoveLinkRule_Click(); };
    chkMarkSuspect.Click = [this] { options_.MarkSuspect = chkMarkSuspect.checked; };
    cmbViews.DropDown = [this] { cmbViews_DropDown(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdSaveAndImport.Click = [this] { cmdSaveAndImport_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdHelp.Click = [this] { cmdHelp_Click(); };
}

// The dialog keeps only the package; the repository takes the refresh's notices.
std::int32_t frmOptions::ShowOptions(host::Repository& repository, const host::PackagePtr& selectedPackage) {
    package_ = selectedPackage;
    options_.Load(package_);
    options_.Notice = [&repository](const std::string& line) { WriteOutputLine(repository, line); };
    platform::ShowModal(*this);
    // A locked package refuses every write, and its dialog could change nothing.
    const bool keep = result_ == kOptionsOK || result_ == kOptionsSaveAndImport;
    if (keep && !PackageLocked()) options_.Save();
    return result_;
}

void frmOptions::SetCaptions() {
    caption = ResString(msg::kOptionsCaption);
    lblPackage.caption = ResString(msg::kPackageLabel);
    lblModule.caption = ResString(msg::kModuleLabel);
    lblModulePath.caption = kInitialModulePath;
    lblFilter.caption = ResString(msg::kViewFilterLabel);
    lblRules.caption = ResString(msg::kImportRulesLabel);
    cmdMap.caption = ResString(msg::kMap);
    cmdCombine.caption = ResString(msg::kCombine);
    cmdRemove.caption = ResString(msg::kRemove);
    cmdMappings.caption = ResString(msg::kMappings);
    cmdReloadAttribs.caption = ResString(msg::kRefreshAttributes);
    lblLinkRules.caption = ResString(msg::kLinkRulesLabel);
    cmdAddLinkRule.caption = ResString(msg::kAddLinkRule);
    cmdRemoveLinkRule.caption = ResString(msg::kRemoveLinkRule);
    chkMarkSuspect.caption = ResString(msg::kMarkSuspectOption);
    cmdSaveAndImport.caption = ResString(msg::kSaveAndImport);
    cmdOK.caption = ResString(msg::kOK);
    cmdCancel.caption = ResString(msg::kCancel);
    cmdHelp.caption = ResString(msg::kHelp);
}

void frmOptions::Form_Load() {
    ApplyStandardFont(*this);
    SetCaptions();
    helpFile = context_.helpFile;
    helpContextId = help::kOptions;
    lblPackageName.caption = package_->Name();
    if (PackageLocked()) lblPackageName.caption += " " + ResString(msg::kLockedMark);
    options_.FillListBox(lvMappings);
    cmbViews.items = {options_.RestrictToView.empty() ? ResString(msg::kStandardView)
                                                      : options_.RestrictToView};
    cmbViews.Select(0);
    chkMarkSuspect.checked = options_.MarkSuspect;
    FillLinkRules(-1);
    SetColumnWidths();
    ShowModulePath();
}

bool frmOptions::PackageLocked() const { return package_->Element()->Locked(); }

// The module label tells a link file that cannot be read ("(DOORS Module)") from one without a
// module path (msg::kModulePathNotSet); neither is an error here.
void frmOptions::ShowModulePath() {
    std::string path;
    try {
        path = LinkFilePath(package_->Guid());
    } catch (const Error&) {
    }
    if (path.empty())
        lblModulePath.caption = kNoConnection;
    else if (std::optional<std::string> modulePath = ReadLinkFile(path))
        lblModulePath.caption = *modulePath;
    if (lblModulePath.caption.empty()) lblModulePath.caption = ResString(msg::kModulePathNotSet);
}

// The target column fits its header, and widens to its widest target (a tagged value's at least,
// which any rule may get) as far as the attributes' column keeps room for its widest attribute.
void frmOptions::SetColumnWidths() {
    const auto padded = [this](const std::string& text) { return TextWidth(text + "    "); };
    platform::ListView::Column& target = lvMappings.columns[1];
    std::int32_t widestTarget = padded(std::string(kTaggedValueTarget));
    std::int32_t widestAttribute = padded(lvMappings.columns[0].header);
    for (const platform::ListView::Row& row : lvMappings.rows) {
        widestTarget = std::max(widestTarget, padded(row.subItem));
        widestAttribute = std::max(widestAttribute, padded(row.text));
    }
    const std::int32_t free = lvMappings.width - kColumnMargin - widestAttribute;
    target.width = std::max(padded(target.header), std::min(widestTarget, free));
    lvMappings.columns[0].width = lvMappings.width - target.width - kColumnMargin;
}

void frmOptions::EnableButtons() {
    if (PackageLocked()) {
        for (platform::Button* button : {&cmdOK, &cmdMap, &cmdCombine, &cmdRemove, &cmdMappings,
                                         &cmdSaveAndImport, &cmdReloadAttribs, &cmdAddLinkRule, &cmdRemoveLinkRule})
            button->enabled = false;
        chkMarkSuspect.enabled = false;
        return;
    }
    cmdRemoveLinkRule.enabled = lstLinkRules.listIndex >= 0;
    bool anyMapped = false;
    bool anyUnmapped = false;
    for (const platform::ListView::Row& row : lvMappings.rows) {
        if (!row.selected) continue;
        (row.subItem.empty() ? anyUnmapped : anyMapped) = true;
    }
    if (anyMapped == anyUnmapped) {  // no selection, or a mixed one
        cmdMap.enabled = false;
        return;
    }
    cmdMap.enabled = anyUnmapped;
    cmdCombine.enabled = anyUnmapped && options_.GetUnusedDOORSAttributes().size() > 1;
    cmdRemove.enabled = anyMapped;
}

// Select runs the list's Click, which sets the buttons.
void frmOptions::FillLinkRules(int selected) {
    lstLinkRules.items.clear();
    for (const LinkRule& rule : options_.LinkRules) lstLinkRules.items.push_back(LinkRuleItem(rule));
    lstLinkRules.Select(selected);
}

int frmOptions::CurrentPosition() const {
    return lvMappings.current < 0 ? 0 : lvMappings.current + kFirstRowPosition;
}

std::string frmOptions::CurrentAttribute() const {
    const int position = CurrentPosition();
    return position == 0 ? std::string() : options_.GetAttributeName(position);
}

void frmOptions::SelectAttribute(const std::string& attribute) {
    const int position = attribute.empty() ? 0 : options_.FindAttribute(attribute);
    if (position == 0) return;
    for (platform::ListView::Row& row : lvMappings.rows) row.selected = false;
    lvMappings.current = position - kFirstRowPosition;
    lvMappings.rows[static_cast<std::size_t>(lvMappings.current)].selected = true;
}

// After a change of the list: the selected row in view, the focus on the list, the buttons
// following the selection.
void frmOptions::ShowSelection() {
    if (lvMappings.current >= 0) lvMappings.EnsureVisible(lvMappings.current);
    lvMappings.SetFocus();
    EnableButtons();
}

void frmOptions::MapOrCombine(bool combine) {
    const int position = CurrentPosition();
    if (position == 0) return;
    const std::string attribute = options_.GetAttributeName(position);
    const std::string mapping = DoWizard(options_, static_cast<std::int16_t>(position), combine, helpFile);
    for (const std::string& line : SplitAtCrLf(mapping)) options_.AddMapping(line);
    options_.SortMappings();
    options_.FillListBox(lvMappings);
    SelectAttribute(attribute);
    ShowSelection();
}

void frmOptions::cmdMap_Click() { MapOrCombine(false); }

void frmOptions::cmdCombine_Click() { MapOrCombine(true); }

void frmOptions::cmdRemove_Click() {
    const int position = CurrentPosition();
    if (position == 0) return;
    const std::string attribute = options_.GetAttributeName(position);
    options_.UnmapIndex(position);
    options_.FillListBox(lvMappings);
    SelectAttribute(attribute);
    ShowSelection();
}

void frmOptions::lvMappings_ItemClick() { EnableButtons(); }

void frmOptions::lvMappings_DblClick() {
    if (cmdMap.enabled) cmdMap_Click();
}

void frmOptions::cmdMappings_MouseDown() { lastPress_ = context_.desktop.TickCount(); }

// A mouse click opens the menu under the pointer; from the keyboard, or after a long press, it
// opens over the button.
void frmOptions::cmdMappings_Click() {
    const std::uint32_t now = context_.desktop.TickCount();
    if (lastPress_ && now - *lastPress_ < kMouseClickMs)
        PopupMenu(mnuMappings);
    else
        PopupMenu(mnuMappings, cmdMappings.left + kMenuInset,
                  cmdMappings.top + cmdMappings.height - kMenuInset);
}

void frmOptions::mnuMappingsCopy_Click() {
    platform::Desktop& desktop = context_.desktop;
    desktop.ClipboardClear();
    desktop.ClipboardSetText(options_.Template());
}

void frmOptions::mnuMappingsPaste_Click() {
    const std::string attribute = CurrentAttribute();
    options_.SetTemplate(context_.desktop.ClipboardGetText());
    options_.FillListBox(lvMappings);
    FillLinkRules(-1);  // a template with link rules brings its own
    SelectAttribute(attribute);
    ShowSelection();
}

void frmOptions::mnuMappingsDefault_Click() {
    const std::string attribute = CurrentAttribute();
    options_.SetTemplate(DefaultTemplateText());
    options_.SortMappings();
    options_.FillListBox(lvMappings);
    SelectAttribute(attribute);
    ShowSelection();
}

void frmOptions::cmdReloadAttribs_Click() {
    WhileDoorsWorks(context_.desktop, platform::Pointer::Hourglass, [this] {
        const std::string modulePath = ReadLinkModulePath(package_->Guid());
        if (options_.RefreshDoorsAttributes(context_, modulePath, false)) {
            options_.SortMappings();
            options_.FillListBox(lvMappings);
        }
    });
}

void frmOptions::cmdAddLinkRule_Click() {
    std::optional<LinkRule> rule = AskLinkRule(context_.desktop);
    if (!rule) return;
    FillLinkRules(static_cast<int>(PutLinkRule(options_.LinkRules, std::move(*rule))));
}

// The rule below the removed one (else the one above) becomes the selected one.
void frmOptions::cmdRemoveLinkRule_Click() {
    const int index = lstLinkRules.listIndex;
    if (index < 0) return;
    options_.LinkRules.erase(options_.LinkRules.begin() + index);
    FillLinkRules(std::min(index, static_cast<int>(options_.LinkRules.size()) - 1));
}

// Each time the list drops down it is read again from DOORS, keeping the box's text selected
// when DOORS still lists it.
void frmOptions::cmbViews_DropDown() {
    if (!ConnectDoors(context_)) return;
    WhileDoorsWorks(context_.desktop, platform::Pointer::ArrowHourglass, [this] {
        const std::string views = RunDxl(context_, dxl::kListViews, lblModulePath.caption);
        const std::string current = cmbViews.text;
        cmbViews.items.clear();
        cmbViews.listIndex = -1;
        const auto add = [this, &current](const std::string& view) {
            cmbViews.items.push_back(view);
            if (view == current) cmbViews.Select(static_cast<int>(cmbViews.items.size()) - 1);
        };
        add(ResString(msg::kStandardView));
        for (const std::string& view : AnswerLines(views))
            if (!TrimBlanks(view).empty()) add(view);
    });
}

void frmOptions::Close(std::int32_t result) {
    result_ = result;
    Unload();
}

void frmOptions::cmdOK_Click() {
    options_.RestrictToView = TrimBlanks(cmbViews.text);
    Close(kOptionsOK);
}

void frmOptions::cmdSaveAndImport_Click() {
    options_.RestrictToView = TrimBlanks(cmbViews.text);
    Close(kOptionsSaveAndImport);
}

void frmOptions::cmdCancel_Click() { Close(kOptionsCancel); }

void frmOptions::cmdHelp_Click() { SendKeys("{F1}"); }

}  // namespace torvik
