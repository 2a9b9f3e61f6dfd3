/*
 * Answers the host's events: it checks the host build, greets on the output tab, supplies the
 * menu, and routes clicks and link operations to the functions that do the work. The one context_
 * is handed to the actions that need DOORS or the desktop, so a DOORS object kept there by one
 * call serves the next until OV_Disconnect drops it. Menu texts come from the resources both when
 * the menu is built and when a click is matched, so the two agree.
 */
#include "addin/OVDoors.h"

#include <string_view>
#include <vector>

#include "addin/LinkActions.h"
#include "addin/MenuActions.h"
#include "addin/frmAbout.h"
#include "common/AsciiCase.h"
#include "common/HelpTopics.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/OutputTab.h"
#include "common/Resources.h"
#include "common/Utilities.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"

namespace torvik {
namespace {

constexpr const char kMenuSeparator[] = "-";

constexpr const char kGreeting[] = "Quenrow Initialized.";
constexpr std::int32_t kHiddenLinkMenus = 7;

// The size test comes first because the subtraction would wrap round for a text shorter than the
// suffix.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// The link file alone decides here, without a look at the link options; no selected package counts
// as not linked.
bool SelectedPackageIsLinked(host::Repository& repository) {
    host::PackagePtr package = repository.SelectedPackage();
    return package && HasLinkFile(package->Guid());
}

}  // namespace

std::string HelpFilePath(const std::string& libraryFolder) { return WithSeparator(libraryFolder) + "OVDOORS.chm"; }

// With a backslash as separator, "C:\Tools" gives "C:\Tools\Torvik.dll#101", while
// "C:\Tools\TORVIK.DLL" just gains "#101".
std::string IconReference(const std::string& libraryFolder) {
    std::string library = libraryFolder;
    if (!EndsWithNoCase(library, ".dll")) library += platform::kPathSeparator + std::string("Torvik.dll");
    return library + "#101";
}

OVDoors::OVDoors() : context_(platform::TheDesktop()) {
    // context_ is already built here, so the help path can be taken from its desktop.
    context_.helpFile = HelpFilePath(context_.desktop.LibraryFolder());
}

std::string OVDoors::OV_Connect(host::Repository& repository) {
    if (repository.BuildNumber() >= kMinimumHostBuild) return kAddinKind;
    ShowMessage(ResString(msg::kHostTooOld), platform::MsgIcon::Critical);
    return {};
}

void OVDoors::OV_Disconnect() { context_.DoorsApp.reset(); }

Variant OVDoors::OV_OnPostInitialized(host::Repository& repository) {
    repository.AddOutputTab(kOutputTab);
    WriteOutputLine(repository, kGreeting);
    return {};
}

// The result's type depends on the question: one text for the submenu's name, a list for its
// items. The link is looked up on each request for the items, so the list follows the selection.
Variant OVDoors::OV_GetMenuItems(host::Repository& repository, std::string&, std::string menuName) {
    std::string submenu = ResString(msg::kMenuName);
    if (menuName.empty()) return submenu;
    if (menuName != submenu) {
        ShowMessage(ResString(msg::kInvalidMenu), platform::MsgIcon::Critical);
        return std::string{};
    }
    if (SelectedPackageIsLinked(repository))
        return std::vector<std::string>{ResString(msg::kMenuImport), ResString(msg::kMenuPreview),
                                        ResString(msg::kMenuOptions), ResString(msg::kMenuLocate),
                                        kMenuSeparator,               ResString(msg::kMenuHelp),
                                        ResString(msg::kMenuAbout)};
    return std::vector<std::string>{ResString(msg::kMenuHelp), ResString(msg::kMenuAbout)};
}

// Items are told apart by their full resource text, accelerator marks included; a text that
// matches none of them does nothing.
void OVDoors::OV_MenuClick(host::Repository& repository, std::string, std::string itemName) {
    if (itemName == ResString(msg::kMenuImport)) {
        RunImport(context_, repository);
    } else if (itemName == ResString(msg::kMenuPreview)) {
        RunPreview(context_, repository);
    } else if (itemName == ResString(msg::kMenuExport)) {
        RunExport(context_, repository);
    } else if (itemName == ResString(msg::kMenuOptions)) {
        RunOptions(context_, repository);
    } else if (itemName == ResString(msg::kMenuHelp)) {
        context_.desktop.ShowHelp(context_.helpFile, help::kMenu);
    } else if (itemName == ResString(msg::kMenuAbout)) {
        frmAbout about;
        about.ShowIt(repository);
    } else if (itemName == ResString(msg::kMenuLocate)) {
        RunLocate(context_, repository);
    }
}

void OVDoors::OV_ShowHelp(std::string, std::string) {}

std::int32_t OVDoors::Vell_View(host::Repository&, std::string, std::string) { return 0; }

std::int32_t OVDoors::Vell_Connect(host::Repository& repository, std::int32_t& packageId, std::string& packageGuid) {
    return ConnectPackage(context_, repository, packageId, packageGuid);
}

Variant OVDoors::Vell_GetConnectedPackages(host::Repository&) { return ListLinkedPackages(); }

Variant OVDoors::Vell_GetProperty(host::Repository&, std::string, std::string propertyName) {
    if (propertyName == "HiddenMenus") return kHiddenLinkMenus;
    if (propertyName == "IconID") return IconReference(context_.desktop.LibraryFolder());
    return {};
}

bool OVDoors::Vell_Disconnect(host::Repository& repository, std::string packageGuid) {
    return DisconnectPackage(repository, packageGuid);
}

}  // namespace torvik
