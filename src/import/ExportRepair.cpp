#include "import/ExportRepair.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/Errors.h"
#include "common/Utilities.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "RepairExportFile";
constexpr const char kCopyName[] = "velldoors.tmp";

[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path) {
    throw Error(kErrFileAccess, kSource,
                what + " \"" + path + "\": " + std::generic_category().message(errno));
}

bool IsRemovable(unsigned char byte) { return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r'; }

std::string ReadBytes(const std::string& path) {
    errno = 0;
    std::ifstream in(PathFromText(path), std::ios::binary);
    if (!in) ThrowFileError("Cannot read the export file", path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) ThrowFileError("Cannot read the export file", path);
    return bytes;
}

}  // namespace

std::string RepairExportFile(const std::string& path) {
    const std::string copyPath = TempFolder() + kCopyName;
    const std::string bytes = ReadBytes(path);

    if (FileExists(copyPath)) {
        std::error_code error;
        if (!std::filesystem::remove(PathFromText(copyPath), error))
            throw Error(kErrFileAccess, kSource, "Cannot replace \"" + copyPath + "\": " + error.message());
    }
    errno = 0;
    std::ofstream out(PathFromText(copyPath), std::ios::binary);
    if (!out) ThrowFileError("Cannot write", copyPath);

    // One write per run of kept bytes, not one per byte.
    std::size_t runStart = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (!IsRemovable(static_cast<unsigned char>(bytes[at]))) continue;
        if (at > runStart) out.write(bytes.data() + runStart, static_cast<std::streamsize>(at - runStart));
        runStart = at + 1;
    }
    if (bytes.size() > runStart)
        out.write(bytes.data() + runStart, static_cast<std::streamsize>(bytes.size() - runStart));
    out.close();
    if (!out) ThrowFileError("Cannot write", copyPath);
    return copyPath;
}

}  // namespace torvik
