// The options dialog of a linked package.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "doors/AddinContext.h"
#include "options/Options.h"
#include "platform/Forms.h"
#include "platform/Host.h"

namespace torvik {

// Results of ShowOptions.
inline constexpr std::int32_t kOptionsOK = 0;
inline constexpr std::int32_t kOptionsCancel = 1;
inline constexpr std::int32_t kOptionsSaveAndImport = 2;

// The captions of the items of the menu that cmdMappings opens.
inline constexpr char kMappingsCopyCaption[] = "&Copy";
inline constexpr char kMappingsPasteCaption[] = "&Paste";
inline constexpr char kMappingsDefaultCaption[] = "&Default";

// Shows the options dialog modally; saves the options unless the user cancelled.
std::int32_t ShowOptions(AddinContext& context, host::Repository& repository, const host::PackagePtr& selectedPackage);

// The dialog works on an Options object of its own; nothing reaches the model before
// ShowOptions saves it after the dialog has closed.
class frmOptions : public platform::Form {
public:
    explicit frmOptions(AddinContext& context);

    std::int32_t ShowOptions(host::Repository& repository, const host::PackagePtr& selectedPackage);

    void SetCaptions() override;
    void Form_Load() override;

    platform::Label lblPackage{*this, "lblPackage"};
    platform::Label lblPackageName{*this, "lblPackageName"};
    platform::Label lblModule{*this, "lblModule"};
    platform::Label lblModulePath{*this, "lblModulePath"};
    platform::Label lblFilter{*this, "lblFilter"};
    platform::ComboBox cmbViews{*this, "cmbViews"};
    platform::Label lblRules{*this, "lblRules"};
    platform::ListView lvMappings{*this, "lvMappings"};
    platform::Button cmdMap{*this, "cmdMap"};
    platform::Button cmdCombine{*this, "cmdCombine"};
    platform::Button cmdRemove{*this, "cmdRemove"};
    platform::Button cmdMappings{*this, "cmdMappings"};
    platform::Menu mnuMappings{*this, "mnuMappings"};
    platform::Menu mnuMappingsCopy{*this, "mnuMappingsCopy"};
    platform::Menu mnuMappingsPaste{*this, "mnuMappingsPaste"};
    platform::Menu mnuMappingsDefault{*this, "mnuMappingsDefault"};
    platform::Button cmdReloadAttribs{*this, "cmdReloadAttribs"};
    platform::Label lblLinkRules{*this, "lblLinkRules"};
    platform::ListBox lstLinkRules{*this, "lstLinkRules"};
    platform::Button cmdAddLinkRule{*this, "cmdAddLinkRule"};
    platform::Button cmdRemoveLinkRule{*this, "cmdRemoveLinkRule"};
    platform::CheckBox chkMarkSuspect{*this, "chkMarkSuspect"};
    platform::Button cmdSaveAndImport{*this, "cmdSaveAndImport"};
    platform::Button cmdOK{*this, "cmdOK"};
    platform::Button cmdCancel{*this, "cmdCancel"};
    platform::Button cmdHelp{*this, "cmdHelp"};

private:
    bool PackageLocked() const;
    void ShowModulePath();
    void SetColumnWidths();
    void EnableButtons();
    // Lists the link rules with the one at `selected` selected (-1: none).
    void FillLinkRules(int selected);
    // The mapping-list position of the current row; 0 when no row is current.
    int CurrentPosition() const;
    // The attribute of the current row; the empty text when no row is current.
    std::string CurrentAttribute() const;
    // Makes the attribute's row the one selected and current, when the list holds it.
    void SelectAttribute(const std::string& attribute);
    void ShowSelection();
    void MapOrCombine(bool combine);
    void Close(std::int32_t result);

    void cmdMap_Click();
    void cmdCombine_Click();
    void cmdRemove_Click();
    void lvMappings_ItemClick();
    void lvMappings_DblClick();
    void cmdMappings_MouseDown();
    void cmdMappings_Click();
    void mnuMappingsCopy_Click();
    void mnuMappingsPaste_Click();
    void mnuMappingsDefault_Click();
    void cmdReloadAttribs_Click();
    void cmdAddLinkRule_Click();
    void cmdRemoveLinkRule_Click();
    void cmbViews_DropDown();
    void cmdOK_Click();
    void cmdSaveAndImport_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    AddinContext& context_;
    Options options_;
    host::PackagePtr package_;
    std::int32_t result_ = kOptionsOK;
    // Tick count of the last mouse press on the Mappings button; none before the first.
    std::optional<std::uint32_t> lastPress_;
};

}  // namespace torvik
