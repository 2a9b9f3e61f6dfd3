// The mark by which an import tells others that it is writing to a package. Two users of one
// shared model share no lock file and no lock of the host, so the mark lies in the model
// itself: the tagged value "DoorsImport" of the package's element, whose value names the
// import that holds it and when that import last renewed it. The host offers no atomic
// test-and-set, so the mark follows the timed protocol of a register: read it, write it, and
// only after a delay longer than any one save (the export in DOORS) read it again; the import
// that still finds its own mark is the one that writes. Another import finds the mark and
// stops before it changes anything; the writer checks the mark again as it goes, and stops
// when a mark left for dead was taken over.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Error.h"
#include "platform/Host.h"

namespace torvik {

// The import lost its mark to another import while it wrote.
inline constexpr std::uint32_t kErrImportTakenOver = kAddinErrorBase + 1020;

class ImportMark {
public:
    // A mark not renewed for this long is taken to be left by an import that did not end.
    static constexpr std::chrono::minutes kLeftAfter{10};

    explicit ImportMark(host::PackagePtr package);
    // Removes the mark if it is still this import's; a failure then is left to kLeftAfter.
    ~ImportMark();
    ImportMark(const ImportMark&) = delete;
    ImportMark& operator=(const ImportMark&) = delete;

    // Writes the mark unless another import's live mark is there. Answers nothing when it was
    // written, else when the other import began (for msg::kImportRunning).
    std::optional<std::string> Take();
    // Whether the mark read back is still this import's: nothing when it is, else when the
    // import that holds it began.
    std::optional<std::string> Confirm();
    // Before a write: every so often reads the mark back, renewing it when due; throws
    // kErrImportTakenOver (msg::kImportTakenOver) when another import holds it.
    void CheckBeforeWrite();

private:
    struct Holder {
        std::string token;
        std::int64_t began = 0;    // seconds since 1970, UTC
        std::int64_t renewed = 0;  // the same
    };
    std::optional<Holder> Read();
    void Write(std::int64_t now);

    host::PackagePtr package_;
    std::string token_;
    std::int64_t began_ = 0;
    std::int64_t renewed_ = 0;
    bool held_ = false;
    int writesSinceCheck_ = 0;
    std::chrono::steady_clock::time_point lastCheck_;
};

}  // namespace torvik
