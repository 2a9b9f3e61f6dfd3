#include "common/Utilities.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "common/AsciiCase.h"
#include "common/Errors.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "platform/Desktop.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr std::string_view kLinkFileExtension = ".xml";
constexpr std::string_view kCharactersNotInFileNames = "/\\<>:\"|?*";

// Names that Windows takes for a device in every folder, whatever follows a dot.
bool IsDeviceName(std::string_view name) {
    // Only the part before the first dot counts: "com1.old" gives the stem "COM1" and is refused,
    // while "COM0" and "COM10" pass. The size test comes first because stem[3] needs four
    // characters.
    const std::string stem = AsciiUpper(name.substr(0, name.find('.')));
    if (stem == "CON" || stem == "NUL" || stem == "AUX" || stem == "PRN") return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
           stem[3] <= '9';
}

// Only a regular file is a link file: a folder, a FIFO or a device of that name is none, and
// reading or removing it would do harm (a FIFO blocks the reader).
bool IsLinkFile(const std::string& path) {
    std::error_code error;
    // The overload with an error code answers false when the file system cannot be asked, instead
    // of throwing. The empty path that LinkFilePath gives without a data folder is no link file
    // either.
    return !path.empty() && std::filesystem::is_regular_file(PathFromText(path), error);
}

void RequireValidGuid(const std::string& guid) {
    if (!IsValidPackageGuid(guid))
        throw Error(kErrInvalidArgument, kErrorSource, "Invalid package GUID: \"" + guid + "\"");
}

}  // namespace

std::string WithSeparator(std::string folder) {
    // An empty folder becomes the separator alone; the empty test also guards back(), which needs
    // at least one character.
    if (folder.empty() || folder.back() != platform::kPathSeparator) folder += platform::kPathSeparator;
    return folder;
}

std::filesystem::path PathFromText(const std::string& text) {
    // Going through u8string makes the path read the bytes as UTF-8 on every platform; from a
    // plain std::string Windows would take them in its own code page.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string TextFromPath(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

// The data folder, created when missing; the empty text when it cannot be had. `shown` tells
// whether the user has been told so (msg::kDataFolderFailed): only when the path is taken by
// something that is not a folder.
std::string FindDataFolder(bool& shown) {
    shown = false;
    platform::FolderAnswer answer = platform::TheDesktop().AppDataFolder();
    if (answer.status != platform::FolderStatus::Ok) return {};
    std::string appData = answer.path.substr(0, answer.path.find('\0'));
    if (appData.empty()) return {};

    // Both steps fail harmlessly when the folders exist; the check below decides.
    std::string brackwater = WithSeparator(appData) + "Brackwater";
    std::string folder = brackwater + platform::kPathSeparator + "VellDOORS" + platform::kPathSeparator;
    std::error_code ignored;
    std::filesystem::create_directory(PathFromText(brackwater), ignored);
    std::filesystem::create_directory(PathFromText(folder), ignored);

    if (!std::filesystem::is_directory(PathFromText(folder), ignored)) {
        ShowMessage(ResString(msg::kDataFolderFailed), platform::MsgIcon::Critical);
        shown = true;
        return {};
    }
    return folder;
}

}  // namespace

std::string DataFolder() {
    bool shown = false;
    return FindDataFolder(shown);
}

std::string RequireDataFolder() {
    bool shown = false;
    std::string folder = FindDataFolder(shown);
    if (folder.empty() && !shown) ShowMessage(ResString(msg::kDataFolderFailed), platform::MsgIcon::Critical);
    return folder;
}

bool IsValidPackageGuid(const std::string& guid) {
    if (guid.empty() || guid.find("..") != std::string::npos || IsDeviceName(guid)) return false;
    for (char ch : guid) {
        // Without the cast, where char is signed, the bytes of a non-ASCII UTF-8 character would
        // be negative, fall below 0x20 and be refused as control characters.
        auto code = static_cast<unsigned char>(ch);
        if (code < 0x20 || code == 0x7F || kCharactersNotInFileNames.find(ch) != std::string_view::npos) return false;
    }
    return true;
}

std::string LinkFilePath(const std::string& guid) {
    // Checked before DataFolder is called, so a bad GUID throws without a folder being created or
    // a message shown.
    RequireValidGuid(guid);
    std::string folder = DataFolder();
    if (folder.empty()) return {};
    return folder + guid + std::string(kLinkFileExtension);
}

std::unique_ptr<platform::XmlDocument> WriteLinkFile(std::string guid, const std::string& modulePath) {
    std::string path = LinkFilePath(guid);
    if (path.empty())
        throw Error(kErrPathNotFound, kErrorSource, "No data folder for the link file of package " + guid);
    std::error_code error;
    // Refuses before anything is saved when, for example, a folder already has the file's name; an
    // existing regular file passes and is replaced.
    if (std::filesystem::exists(PathFromText(path), error) && !IsLinkFile(path))
        throw Error(kErrFileAccess, kErrorSource, "Cannot write the link file " + path + ": something else has its name");

    std::unique_ptr<platform::XmlDocument> document = platform::CreateXmlDocument();
    platform::XmlNodePtr root = document->CreateElement("DoorsConnection");
    document->SetDocumentElement(root);
    platform::XmlNodePtr modelPath = document->CreateElement("ModelPath");
    root->AppendChild(modelPath);
    modelPath->SetText(modulePath);
    document->Save(path);
    return document;
}

std::string ReadLinkModulePath(const std::string& guid) {
    // LinkFilePath would throw for an invalid GUID; testing it here turns that case into the empty
    // text.
    if (!IsValidPackageGuid(guid)) return {};
    std::string path = LinkFilePath(guid);
    if (path.empty()) return {};
    // Missing and damaged files both end as the empty text here; a caller that must tell "no
    // module named" from an empty path needs ReadLinkFile.
    return ReadLinkFile(path).value_or(std::string());
}

std::optional<std::string> ReadLinkFile(const std::string& path) {
    if (!IsLinkFile(path)) return std::nullopt;
    try {
        std::unique_ptr<platform::XmlDocument> document = platform::CreateXmlDocument();
        if (!document->Load(path)) return std::nullopt;
        platform::XmlNodePtr node = document->SelectSingleNode("DoorsConnection/ModelPath");
        if (!node) return std::nullopt;
        return node->Text();
    } catch (const Error&) {
        return std::nullopt;  // a damaged link file names no module
    }
}

// The order matters: the GUID is tested first because LinkFilePath throws for an invalid one.
bool HasLinkFile(const std::string& guid) { return IsValidPackageGuid(guid) && IsLinkFile(LinkFilePath(guid)); }

bool DeleteLinkFile(const std::string& guid) {
    const std::string path = LinkFilePath(guid);
    if (!IsLinkFile(path)) return false;
    std::error_code error;
    // A file that vanishes after the test above is no error to remove, so the answer is still
    // true.
    std::filesystem::remove(PathFromText(path), error);
    if (error)
        throw Error(kErrFileAccess, kErrorSource, "Cannot delete the link file " + path + ": " + error.message());
    return true;
}

Variant ListLinkedPackages() {
    std::string folder = DataFolder();
    if (folder.empty()) return {};
    std::vector<std::string> guids;
    std::error_code error;
    // The error code forms do not throw: a folder that cannot be opened gives no entries, and a
    // failure while advancing ends the listing with the names found so far.
    for (std::filesystem::directory_iterator it(PathFromText(folder), error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::string name = TextFromPath(it->path().filename());
        // The name is cut at the first match: "G1.xml" gives "G1", and so does "G1.xml.bak".
        std::size_t at = name.find(kLinkFileExtension);
        if (at != std::string::npos) guids.push_back(name.substr(0, at));
    }
    if (guids.empty()) return {};
    return guids;
}

std::string TempFolder() { return platform::TheDesktop().TempFolder(); }

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(PathFromText(path), error);
    // Wider than IsLinkFile: a FIFO or a device counts as existing here. A status that cannot be
    // read answers false.
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace torvik
