// The per-user data folder with one link file per linked package, and small file operations.
// A link file is named by the package's GUID + ".xml" and holds
// <DoorsConnection><ModelPath>module path</ModelPath></DoorsConnection>.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/Variant.h"
#include "platform/Xml.h"

namespace torvik {

// The application-data folder + "Brackwater" + "VellDOORS", ending in the path separator and
// created when missing; the empty text when the shell has no folder, or (after
// msg::kDataFolderFailed) when the path is taken by something that is not a folder.
std::string DataFolder();
// DataFolder() for an action that cannot go on without it (linking, an import): whenever the
// folder cannot be had, also when the shell has none, the user has seen msg::kDataFolderFailed.
std::string RequireDataFolder();

// False for a GUID that could name anything but a file in the data folder: empty, holding a
// path separator, "..", a control character or one of < > : " | ? *, or a name that Windows
// takes for a device (CON, NUL, AUX, PRN, COM1 to COM9, LPT1 to LPT9, in any letter case and
// with any extension).
bool IsValidPackageGuid(const std::string& guid);

// A link file is a regular file: a folder, a FIFO or a device of its name is no link file.

// DataFolder() + guid + ".xml", or the empty text when there is no data folder. Throws
// torvik::Error for an invalid GUID, as do WriteLinkFile and DeleteLinkFile.
std::string LinkFilePath(const std::string& guid);
// Writes the link file, replacing any earlier one, and returns the saved document. Throws
// torvik::Error when there is no data folder, or the file cannot be written, or something
// that is no link file has its name.
std::unique_ptr<platform::XmlDocument> WriteLinkFile(std::string guid, const std::string& modulePath);
// The module path of the link file; the empty text when the GUID is invalid or the file is
// missing or damaged.
std::string ReadLinkModulePath(const std::string& guid);
// The module path that the link file at that path names; nothing when the file is missing or
// damaged or names no module.
std::optional<std::string> ReadLinkFile(const std::string& path);
// True when the package has a link file; false for an invalid GUID.
bool HasLinkFile(const std::string& guid);
// Deletes the package's link file; false when it has none. Throws torvik::Error when the file
// cannot be deleted.
bool DeleteLinkFile(const std::string& guid);

// The GUIDs of the linked packages in folder-listing order: every plain file whose name
// contains ".xml" (case-sensitive) gives the part before it. Empty when there is none.
Variant ListLinkedPackages();

// The system's temporary folder, with its trailing separator.
std::string TempFolder();
// True when the path names an existing entry that is not a folder.
bool FileExists(const std::string& path);

// The folder's path ending in the path separator: one is added unless it ends in one already.
std::string WithSeparator(std::string folder);

// Paths are UTF-8 text in the add-in; these convert to and from the file system's form.
std::filesystem::path PathFromText(const std::string& text);
std::string TextFromPath(const std::filesystem::path& path);

}  // namespace torvik
