// The DOORS automation object as the benchmark sees it: every call goes on to the simulated
// DOORS, and the export script's run is timed and its file kept for the bare parse.
#pragma once

#include <memory>
#include <string>

namespace quenrow::bench {

// What the export of one import did. The bench sets `keepAs` before the import; the
// decorator fills in the rest.
struct ExportProbe {
    std::string keepAs;    // where a copy of the export file is kept
    double exportMs = 0;   // inside RunStr of the export script
    double keepMs = 0;     // keeping the copy: the decorator's own cost, not the add-in's
    int exports = 0;       // export scripts run
    std::string keptFile;  // keepAs once a copy was kept; empty otherwise
    void Clear() {
        exportMs = keepMs = 0;
        exports = 0;
        keptFile.clear();
    }
};

// Replaces the installed "Doors.Application" by objects that pass every call to one object
// of the installed world and report its exports to `probe`. The world must be installed and
// ready.
void InstallTimedDoors(std::shared_ptr<ExportProbe> probe);

}  // namespace quenrow::bench
