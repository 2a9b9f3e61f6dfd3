/*
 * Wraps the DOORS automation object so that the export script's run is timed and its file kept,
 * while other scripts pass straight through. The figures go into a shared ExportProbe, which the
 * installer's caller also holds and reads after the import.
 */
#include "quenrow-bench/TimedDoors.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "common/Resources.h"
#include "platform/Automation.h"
#include "quenrow-bench/Stopwatch.h"
#include "sim/headless/Headless.h"

namespace quenrow::bench {
namespace {

constexpr int kExportScript = 103;

// A hard link costs nothing and survives the add-in deleting the file; a copy is the fallback
// when the file system has no links.
void Keep(const std::string& from, const std::string& to) {
    // The old file has to go first, because a hard link cannot be created over an existing name.
    // An error here is not looked at, as the next call overwrites it; a failing copy does throw.
    std::error_code error;
    std::filesystem::remove(to, error);
    std::filesystem::create_hard_link(from, to, error);
    if (error) std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

class TimedDoors : public torvik::platform::DoorsAutomation {
public:
    TimedDoors(std::shared_ptr<torvik::platform::DoorsAutomation> inner, std::shared_ptr<ExportProbe> probe)
        : inner_(std::move(inner)), probe_(std::move(probe)) {}

    void SetResult(const std::string& text) override { inner_->SetResult(text); }
    std::string Result() override { return inner_->Result(); }
    void RunStr(const std::string& dxl) override {
        // Loaded once, at the first script run, and compared as whole text, so the export is
        // recognised only when it arrives exactly as loaded.
        static const std::string exportScript = torvik::LoadDxl(kExportScript);
        if (dxl != exportScript) {
            inner_->RunStr(dxl);
            return;
        }
        const Stopwatch run;
        inner_->RunStr(dxl);
        // Times and counts add up over several exports until Clear() is called. A script that
        // throws leaves them as they were.
        probe_->exportMs += run.Ms();
        ++probe_->exports;

        const Stopwatch keep;
        // The export script leaves its file's path as the result. When that names no regular file,
        // nothing is kept and keptFile stays as it was.
        const std::string path = inner_->Result();
        if (!probe_->keepAs.empty() && std::filesystem::is_regular_file(path)) {
            Keep(path, probe_->keepAs);
            probe_->keptFile = probe_->keepAs;
        }
        probe_->keepMs += keep.Ms();
    }

private:
    std::shared_ptr<torvik::platform::DoorsAutomation> inner_;
    std::shared_ptr<ExportProbe> probe_;
};

}  // namespace

void InstallTimedDoors(std::shared_ptr<ExportProbe> probe) {
    // Created before the class is registered anew, so that the wrapper gets the installed object
    // and not another wrapper. The factory's objects all share it and the probe.
    std::shared_ptr<torvik::platform::DoorsAutomation> inner =
        torvik::platform::CreateAutomationObject("Doors.Application");
    torvik::headless::RegisterAutomationClass("Doors.Application", [inner, probe] {
        return std::make_shared<TimedDoors>(inner, probe);
    });
}

}  // namespace quenrow::bench
