// The numbers of the message catalogue (src/resources/catalogue.txt), one name for each text.
// Code passes these to ResString, ResFormat and the message boxes, never a bare number.
#pragma once

namespace torvik::msg {

// The module selection dialog and the manual connection.
inline constexpr int kSelectModulePrompt = 101;      // "Please select the DOORS module ..."
inline constexpr int kModuleNotListedTips = 102;     // "  If the required module is not displayed: ..."
inline constexpr int kManualConnection = 146;        // "Manual Connection"
inline constexpr int kManualConnectionTitle = 147;   // "Manual DOORS Connection"
inline constexpr int kManualConnectionPrompt = 148;  // "Enter DOORS Module Path: ..."

// The menu; its texts are at once captions and command keys.
inline constexpr int kMenuName = 103;     // "-DOORS"
inline constexpr int kMenuImport = 104;   // "&Import"
inline constexpr int kMenuExport = 105;   // "&Export"
inline constexpr int kMenuOptions = 106;  // "&Options"
inline constexpr int kMenuAbout = 107;    // "&About"
inline constexpr int kMenuHelp = 108;     // "&Help"
inline constexpr int kMenuLocate = 149;   // "&Locate in DOORS"
inline constexpr int kInvalidMenu = 109;  // "Invalid Menu"

// The add-in itself.
inline constexpr int kProductName = 110;       // "Quenrow": the title of every message box
inline constexpr int kHostTooOld = 112;        // "This add-in requires OV 7.1 build 827 or later."
inline constexpr int kStandardFont = 114;      // the dialogs' font; "StandardFont" keeps the designed ones
inline constexpr int kVersion = 117;           // "Brackwater Quenrow %s.%s.%s"
inline constexpr int kDataFolderFailed = 139;  // "Failed to create data folder"

// Linking and the stored options.
inline constexpr int kConfirmDisconnect = 111;  // "Are you sure you wish to disconnect?"
inline constexpr int kOptionsHeader = 113;      // the first lines of the stored options text
inline constexpr int kTemplateHeader = 141;     // "Orvane Mapping Template"
inline constexpr int kNotATemplate = 142;       // "Please copy a template from an existing DOORS connection ..."
inline constexpr int kDefaultMappings = 143;    // the default rules, one line each
inline constexpr int kModulePathNotSet = 178;   // "Module Path not set"
inline constexpr int kInvalidOptions = 179;     // "Invalid or missing connection details. ..."
inline constexpr int kPackageLocked = 182;      // "Package locked. Cannot proceed with operation."

// The options dialog.
inline constexpr int kOptionsCaption = 120;    // "Options"
inline constexpr int kModuleLabel = 121;       // "DOORS Module:"
inline constexpr int kStandardView = 145;      // "Standard view": no view restricts the import
inline constexpr int kViewFilterLabel = 175;   // "Filter by &View:"
inline constexpr int kPackageLabel = 176;      // "OV Package:"
inline constexpr int kImportRulesLabel = 177;  // "&Import Rules:"
inline constexpr int kLockedMark = 183;        // "(LOCKED)"

// The mapping wizard.
inline constexpr int kWizardCaption = 150;           // "Configure attribute mapping"
inline constexpr int kWizardExtraPrompt = 151;       // "Which DOORS attribute do you want to combine with %s?"
inline constexpr int kWizardSeparatorPrompt = 152;   // "Specify the token that you want to separate ..."
inline constexpr int kWizardIdentifierPrompt = 153;  // "%s is always imported as (Tagged Value). ..."
inline constexpr int kWizardTargetPrompt = 154;      // "Select either (Tagged Value) or the name of an OV ..."
inline constexpr int kThisAttribute = 155;           // "this attribute"
inline constexpr int kCombinedAttributes = 156;      // "the combined attributes"
inline constexpr int kSeparatorLabel = 157;          // "&Separator:"

// Button captions.
inline constexpr int kOK = 158;                 // "OK"
inline constexpr int kCancel = 159;             // "Cancel"
inline constexpr int kClose = 160;              // "Close"
inline constexpr int kHelp = 161;               // "&Help"
inline constexpr int kNext = 162;               // "&Next >"
inline constexpr int kBack = 163;               // "< &Back"
inline constexpr int kFinish = 164;             // "&Finish"
inline constexpr int kMap = 170;                // "&Map ..."
inline constexpr int kCombine = 171;            // "&Combine ..."
inline constexpr int kRemove = 172;             // "&Remove"
inline constexpr int kMappings = 173;           // "Ma&ppings ..."
inline constexpr int kSaveAndImport = 174;      // "&Save and Import"
inline constexpr int kRefreshAttributes = 184;  // "Refresh Attributes"
inline constexpr int kIgnoredTarget = 192;      // "%s (ignored: %s comes first)": an ignored rule's target

// Waiting for DOORS.
inline constexpr int kConnectCaption = 168;            // "Connect to Doors"
inline constexpr int kConnectionCaption = 169;         // "DOORS Connection": the module selection dialog
inline constexpr int kNoDatabaseStatus = 123;          // "Please open DOORS database"
inline constexpr int kInitializingStatus = 124;        // "Doors is initializing..."
inline constexpr int kAwaitingLoginStatus = 125;       // "Waiting for you to login to Doors"
inline constexpr int kConfirmingPasswordStatus = 126;  // "Doors confirming password..."
inline constexpr int kDoorsCommunicationFailed = 140;  // "Unexpected error communicating with DOORS. ..."

// The progress window and the lines of a transfer.
inline constexpr int kExportProgressCaption = 165;  // "Export Progress"
inline constexpr int kImportProgressCaption = 166;  // "Import Progress"
inline constexpr int kDetailsLabel = 167;           // "&Details:"
inline constexpr int kErrorLine = 130;              // "ERROR: %s"
inline constexpr int kConnectingLine = 131;         // "Connecting to DOORS"
inline constexpr int kCheckingModuleLine = 132;     // "Checking contents of DOORS module"
inline constexpr int kCheckingPackageLine = 133;    // "Checking OV package contents"
inline constexpr int kComparingLine = 134;          // "Comparing..."
inline constexpr int kNewLine = 135;                // "%s: New"
inline constexpr int kArchivedLine = 136;           // "%s: Archived"
inline constexpr int kUpdatingUiLine = 137;         // "Updating OV UI"
inline constexpr int kCompleteLine = 138;           // "*** Import Complete ***"
inline constexpr int kProcessingTrashLine = 186;    // "Processing Trash..."
inline constexpr int kRestoredLine = 187;           // "%s: Restored"
inline constexpr int kSynchronizingLine = 188;      // "Synchronizing documents..."
inline constexpr int kHierarchyLine = 189;          // "Updating Hierarchy..."
inline constexpr int kParentNotImported = 190;      // "%s: the parent element (id %s) is not an imported element ..."
inline constexpr int kAttributeLeftOut = 191;       // "The DOORS attribute \"%s\" is left out of the mapping list: ..."
inline constexpr int kIgnoredRuleLine = 193;        // "Rule ignored: %s (%s comes first with the same target)"

// What a transfer reports beyond its lines.
inline constexpr int kTrashCanName = 122;      // "Trash Can": the package of the archived elements
inline constexpr int kExcludeQuestion = 127;   // "There was an error importing the following attribute(s): ..."
inline constexpr int kArchivedSummary = 128;   // "%s item(s) no longer appear in the DOORS module ..."
inline constexpr int kRestoredSummary = 129;   // "%s item(s) restored from the '%s' package."
inline constexpr int kViewFilterAdvice = 144;  // "Please ensure that the 'Restrict to View' option ..."
inline constexpr int kUnexpectedData = 180;    // "Unexpected data encountered during import: ..."
inline constexpr int kSupportAddress = 181;    // the support address that kUnexpectedData names
// The installation's setting that takes the place of kSupportAddress (Desktop::Setting).
inline constexpr char kSupportAddressSetting[] = "SupportAddress";

// Previewing an import, and the counts at the end of an import or preview.
inline constexpr int kMenuPreview = 200;            // "Pre&view Import"
inline constexpr int kPreviewCaption = 201;         // "Import Preview"
inline constexpr int kPreviewCompleteLine = 202;    // "*** Preview Complete: nothing was changed. ..."
inline constexpr int kTallyHeading = 203;           // "Summary:"
inline constexpr int kTallyNew = 204;               // "%s new"
inline constexpr int kTallyChanged = 205;           // "%s changed"
inline constexpr int kTallyMoved = 206;             // "%s moved"
inline constexpr int kTallyArchived = 207;          // "%s archived"
inline constexpr int kTallyRestored = 208;          // "%s restored"
inline constexpr int kTallyUnchanged = 209;         // "%s unchanged"
// The attribute refresh dropped a mapped rule.
inline constexpr int kRuleDropped = 210;            // "The rule \"%s\" is dropped: the DOORS module no longer has ..."
// The module's content cannot be imported; the faults follow, one a line.
inline constexpr int kModuleRefused = 211;          // "The DOORS module cannot be imported; nothing was changed:"
// Another import writes to the package, or took it over; elements that share an identifier.
inline constexpr int kImportRunning = 240;          // "Another import of this package, begun %s, is writing to it. ..."
inline constexpr int kImportTakenOver = 241;        // "Another import took this package over while this import ..."
inline constexpr int kDuplicateElements = 242;      // "The package holds more than one element for one DOORS object, ..."
inline constexpr int kDuplicateElementLine = 243;   // "   %s: element %s \"%s\" in \"%s\""
// The links stage of an import.
inline constexpr int kLinksLine = 260;              // "Importing links..."
inline constexpr int kRelationshipMade = 261;       // "Relationship made: %s to %s (%s)"
inline constexpr int kRelationshipRemoved = 262;    // "Relationship removed: %s to object %s of %s (%s)"
inline constexpr int kRelationshipUpdated = 263;    // "Relationship updated: %s to %s (%s)"
inline constexpr int kLinkToItself = 264;           // "Link to itself not imported (%s)"
inline constexpr int kLinksNoPackage = 265;         // "%s link(s) to %s not imported: ... linked to no package ..."
inline constexpr int kLinksNotImported = 266;       // "%s link(s) to %s not imported: ... no elements ... yet"
inline constexpr int kLinksUnreadable = 267;        // "%s link(s) to %s not imported: DOORS cannot read the module"
inline constexpr int kLinksMissing = 268;           // "%s link(s) to %s not imported: the module has no such objects"
inline constexpr int kLinkModuleUnused = 269;       // "No link of the module goes through %s, which a link rule names"
inline constexpr int kTallyRelationshipsMade = 270;     // "%s relationships made"
inline constexpr int kTallyRelationshipsRemoved = 271;  // "%s relationships removed"
inline constexpr int kTallyLinksUnresolved = 272;       // "%s links unresolved"
// Suspect relationships: marked by an import, cleared from the menu.
inline constexpr int kSuspectMarkHeading = 280;     // "%s  %s changed in DOORS:"
inline constexpr int kSuspectRestored = 281;        // "Restored from the '%s' package"
inline constexpr int kSuspectMarked = 282;          // "%s relationship(s) marked suspect, from: %s"
inline constexpr int kSuspectNotMarked = 283;       // "Relationship from %s not marked suspect: %s"
inline constexpr int kSuspectInNotes = 284;         // "The suspect marks of the relationship from %s are longer ..."
inline constexpr int kTallySuspect = 285;           // "%s relationships marked suspect"
inline constexpr int kClearSuspectMenu = 286;       // "Clear Suspect &Links"
inline constexpr int kClearPackageSuspectMenu = 287;  // "Clear Suspect Links of &Package"
inline constexpr int kClearSuspectQuestion = 288;   // "Clear %s suspect mark(s) of the relationships that point at %s?"
inline constexpr int kSuspectCleared = 289;         // "Suspect mark cleared: %s from %s to %s"
inline constexpr int kSuspectNotCleared = 290;      // "Suspect mark not cleared: %s from %s to %s: %s"
inline constexpr int kMarkSuspectOption = 291;      // "Mar&k relationships of changed requirements as suspect"

// The link rules of the options dialog.
inline constexpr int kLinkRulesLabel = 292;         // "&Link Rules:"
inline constexpr int kAddLinkRule = 293;            // "A&dd Rule ..."
inline constexpr int kRemoveLinkRule = 294;         // "Remove R&ule"
inline constexpr int kLinkRuleTitle = 295;          // "Link Rule"
inline constexpr int kLinkRuleModulePrompt = 296;   // "The full name of the link module whose links become ..."
inline constexpr int kLinkRuleTypePrompt = 297;     // "The type of the relationships (for example Dependency, ...)"
inline constexpr int kLinkRuleStereotypePrompt = 298;  // "The stereotype of the relationships (empty for none):"
inline constexpr int kLinkRuleItem = 299;           // "%s as %s"
inline constexpr int kLinkRuleItemStereotype = 300;  // "%s as %s, stereotype %s"
inline constexpr int kEveryLinkModuleItem = 301;    // "(every link module)"
inline constexpr int kLinkRuleNotStorable = 302;    // "The link rule cannot be stored: ..."

}  // namespace torvik::msg
