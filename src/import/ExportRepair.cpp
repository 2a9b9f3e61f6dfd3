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

// The number of bytes at `at` that encode a character XML 1.0 refuses, 0 when the character
// there is kept: a control character below 0x20 other than tab, line feed and carriage return,
// U+FFFE and U+FFFF (EF BF BE, EF BF BF), or a surrogate (ED A0..BF xx), which XML never
// allows either. Every other byte stays, so no other multi-byte sequence is split.
std::size_t RefusedLength(const std::string& bytes, std::size_t at) {
    const auto byte = [&bytes](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x20) return lead != '\t' && lead != '\n' && lead != '\r' ? 1 : 0;
    if (at + 2 >= bytes.size() || (byte(at + 2) & 0xC0u) != 0x80u) return 0;
    const unsigned char second = byte(at + 1);
    const bool nonCharacter = lead == 0xEF && second == 0xBF && (byte(at + 2) == 0xBE || byte(at + 2) == 0xBF);
    const bool surrogate = lead == 0xED && second >= 0xA0 && second <= 0xBF;
    return nonCharacter || surrogate ? 3 : 0;
}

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
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t refused = RefusedLength(bytes, at);
        if (refused == 0) {
            ++at;
            continue;
        }
        if (at > runStart) out.write(bytes.data() + runStart, static_cast<std::streamsize>(at - runStart));
        at += refused;
        runStart = at;
    }
    if (bytes.size() > runStart)
        out.write(bytes.data() + runStart, static_cast<std::streamsize>(bytes.size() - runStart));
    out.close();
    if (!out) ThrowFileError("Cannot write", copyPath);
    return copyPath;
}

}  // namespace torvik
