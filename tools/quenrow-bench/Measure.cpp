/*
 * Measures one benchmark size from start to end. Bench builds the simulated DOORS world, the model
 * with its linked package and the stored options, then runs five imports and previews against them
 * in a fixed order, each building on the state the one before left. Around every run it times the
 * baselines, resets the counters and the peak memory, and collects stage times from StageClock and
 * the export's figures from the shared ExportProbe. The destructor takes the setup down again,
 * also when a run throws. The process's memory figures come from /proc, so this needs Linux.
 */
#include "quenrow-bench/Measure.h"

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "addin/MenuActions.h"
#include "common/Utilities.h"
#include "options/Options.h"
#include "quenrow-bench/Baselines.h"
#include "quenrow-bench/TimedDoors.h"
#include "sim/doors/Generator.h"
#include "sim/doors/World.h"
#include "sim/headless/Headless.h"
#include "sim/host/HostModel.h"

namespace quenrow::bench {
namespace {

// Input for the headless desktop: a click on cmdClose of frmImport, set anew before each run
// because nobody is there to close the window.
constexpr const char kCloseWindow[] = "frmImport cmdClose click\n";

// Every measurement starts with the heap's free memory given back to the system, so that each
// pays for the memory it takes as a fresh process would: otherwise a later measurement reuses
// what an earlier one freed and looks cheaper than it is.
void ReleaseFreeMemory() { malloc_trim(0); }

// The default rules and every user attribute into a tagged value of its own name, stored as
// the options dialog would store them.
void StoreOptions(const torvik::host::PackagePtr& package, const torvik::sim::doors::Module& module,
                  const std::optional<std::string>& linkModule, bool markSuspect) {
    // The defaults are loaded first and the mappings and link rule added on top; Save then stores
    // the whole. System attributes, and attributes that do not belong to objects, get no mapping.
    torvik::Options options;
    options.LoadDefault(package);
    for (const torvik::sim::doors::AttributeDefinition& attribute : module.attributes)
        if (attribute.object && !attribute.system) options.AddMapping(attribute.name + " --> (Tagged Value)");
    if (linkModule) options.LinkRules.push_back({*linkModule, "Dependency", ""});
    options.MarkSuspect = markSuspect;
    options.Save();
}

// One count of the whole model, as the host answers the query `SELECT count(*) AS <column> ...`.
std::size_t CountOf(torvik::host::Repository& repository, const std::string& column, const std::string& from) {
    // The column's alias is also the element name searched for in the answer. For "Marks", the
    // number starts 7 characters after the match, past "<Marks>", and stoul stops at the "<" that
    // follows it.
    const std::string answer = repository.QueryAsXml("SELECT count(*) AS " + column + " " + from);
    const std::size_t start = answer.find("<" + column + ">");
    if (start == std::string::npos) throw std::runtime_error("the host did not count " + column + ": " + answer);
    return std::stoul(answer.substr(start + column.size() + 2));
}

std::size_t CountRelationships(torvik::host::Repository& repository) {
    return CountOf(repository, "Relationships", "FROM t_connector");
}

std::size_t CountSuspectMarks(torvik::host::Repository& repository) {
    return CountOf(repository, "Marks", "FROM t_connectortag WHERE Property = 'Suspect'");
}

// Appends the clock's last progress lines to the reason, which show how far the import got.
std::string Failure(RunKind kind, const StageClock& clock, const std::string& reason) {
    std::string text = std::string("import ") + RunName(kind) + " did not complete: " + reason;
    for (const std::string& line : clock.LastLines()) text += "\n    | " + line;
    return text;
}

class Bench {
public:
    explicit Bench(const SizeOptions& options) : options_(options) {
        torvik::headless::HeadlessDesktop& desktop = torvik::headless::Desktop();
        desktop.Reset();
        folder_ = desktop.TempFolder();

        torvik::sim::doors::GeneratorOptions generator;
        generator.objects = options.objects;
        generator.userAttributes = options.attributes;
        generator.seed = options.seed;
        generator.links = options.links;
        // The link module is generated from the same options as the module, so both agree on the
        // seed and the number of objects.
        if (options.links) world_.AddModule(torvik::sim::doors::GenerateLinkModule(generator));
        torvik::sim::doors::Module module = torvik::sim::doors::GenerateModule(generator);
        module.open = true;
        // The name has to be taken before the module is moved into the world; later lookups go
        // through it.
        modulePath_ = module.fullName;
        world_.AddModule(std::move(module));
        world_.SetScriptEngine(options.interpreter ? torvik::sim::doors::ScriptEngine::Interpreter
                                                   : torvik::sim::doors::ScriptEngine::CarryOut);
        world_.Install(desktop);
        InstallTimedDoors(probe_);

        model_ = torvik::sim::OpenModel(folder_ + "bench.qdb");
        const torvik::sim::CreatedPackage package =
            model_->CreatePackage(model_->FindPackage("Model"), "Requirements");
        packageId_ = package.id;
        model_->SelectPackage(packageId_);
        torvik::WriteLinkFile(package.guid, modulePath_);
        StoreOptions(Package(), world_.GetModule(modulePath_),
                     options.links ? std::optional<std::string>(generator.linkModule) : std::nullopt,
                     options.markSuspect);
    }
    ~Bench() {
        // The context lets go of its DOORS object first, before the automation class behind it is
        // unregistered and the world uninstalled. The model, whose file lies in the desktop's
        // temporary folder, goes before the final reset.
        context_.DoorsApp.reset();
        torvik::headless::RegisterAutomationClass("Doors.Application", {});
        world_.Uninstall();
        model_.reset();
        torvik::headless::Desktop().Reset();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // The order gives the runs their meaning: the second import finds the module as the first one
    // left it, and the last preview must come before the changed import, which would otherwise
    // have already taken over the changes.
    SizeResult Run() {
        SizeResult result;
        result.objects = options_.objects;
        result.attributes = options_.attributes;
        result.runs.push_back(Import(RunKind::First));
        result.runs.push_back(Import(RunKind::Unchanged));
        result.runs.push_back(Import(RunKind::Preview));
        torvik::sim::doors::ChangeOptions change;
        // The one fraction applies to all three kinds of change: with 0.1, a tenth is asked for
        // each of changed, added and removed. The counts ChangeModule returns are what gets
        // reported.
        change.changed = change.added = change.removed = options_.changedFraction;
        change.seed = options_.seed + 1;
        const torvik::sim::doors::ChangeCounts counts = torvik::sim::doors::ChangeModule(world_.GetModule(modulePath_), change);
        result.changed = counts.changed;
        result.added = counts.added;
        result.removed = counts.removed;
        result.runs.push_back(Import(RunKind::ChangedPreview));
        result.runs.push_back(Import(RunKind::Changed));
        return result;
    }

private:
    torvik::host::PackagePtr Package() { return model_->Repository()->PackageFromId(packageId_); }

    RunResult Import(RunKind kind) {
        torvik::host::Repository& repository = *model_->Repository();
        RunResult run;
        run.kind = kind;
        // Read anew for each run, because the change between the runs adds and removes objects.
        run.objects = world_.GetModule(modulePath_).objects.size();
        // The query sees the package as this run's snapshot will see it.
        ReleaseFreeMemory();
        run.snapshotQueryMs = SnapshotQueryMs(repository, Package(), run.answerBytes);

        torvik::headless::HeadlessDesktop& desktop = torvik::headless::Desktop();
        desktop.ClearEvents();
        desktop.SetScript(torvik::headless::ParseScript(kCloseWindow));
        model_->ClearEvents();
        // Reset after the bench's own snapshot query, so that the query is not counted as a call
        // of the import.
        model_->ResetCounts();
        probe_->Clear();
        // The run's name keeps the files apart, as in "export-first.xml".
        probe_->keepAs = folder_ + "export-" + RunName(kind) + ".xml";

        // Free memory goes back to the system before the peak is reset; otherwise the starting
        // size would include it, and the run could reuse it without raising the peak.
        ReleaseFreeMemory();
        ResetPeakRss();
        run.startRssKb = CurrentRssKb();
        clock_.Start(IsPreview(kind));
        try {
            if (IsPreview(kind))
                torvik::RunPreview(context_, repository);
            else
                torvik::RunTransfer(context_, repository, torvik::kDirectionImport);
        } catch (const std::exception& error) {
            clock_.Stop();
            throw std::runtime_error(Failure(kind, clock_, error.what()));
        }
        clock_.Stop();
        // Counts and peak are read before the relationship and suspect queries below, which would
        // otherwise add to the run's figures.
        run.counts = model_->Counts();
        run.peakRssKb = PeakRssKb();
        if (options_.links) run.relationships = CountRelationships(repository);
        if (options_.markSuspect) run.suspectMarks = CountSuspectMarks(repository);
        // An import can return without an exception and still have missed a step, so the result is
        // accepted only with all step lines seen and exactly one export whose file was kept.
        if (!clock_.Complete()) throw std::runtime_error(Failure(kind, clock_, "a step line is missing"));
        if (probe_->exports != 1 || probe_->keptFile.empty())
            throw std::runtime_error(Failure(kind, clock_, "the export file was not seen"));

        // The clock needs the probe's times because the export and the copying of its file happen
        // inside the run it measured.
        run.stages = clock_.Times(probe_->exportMs, probe_->keepMs);
        run.probeMs = probe_->keepMs;
        run.progressLines = clock_.Lines();
        run.exportBytes = std::filesystem::file_size(probe_->keptFile);
        // Parses the very file this run imported, after the run's times and memory are settled;
        // the file is then deleted so that exports do not pile up.
        run.bareParseMs = BareParseMs(probe_->keptFile, ReleaseFreeMemory);
        std::filesystem::remove(probe_->keptFile);
        return run;
    }

    SizeOptions options_;
    std::string folder_;
    torvik::sim::doors::World world_;
    std::string modulePath_;
    std::unique_ptr<torvik::sim::HostModel> model_;
    std::int32_t packageId_ = 0;
    std::shared_ptr<ExportProbe> probe_ = std::make_shared<ExportProbe>();
    StageClock clock_;
    torvik::AddinContext context_{torvik::headless::Desktop()};
};

}  // namespace

// The names appear in error messages and in the names of the kept export files. The empty string
// is reached only by a value outside the enumeration.
const char* RunName(RunKind kind) {
    switch (kind) {
        case RunKind::First: return "first";
        case RunKind::Unchanged: return "unchanged";
        case RunKind::Preview: return "preview";
        case RunKind::ChangedPreview: return "changed preview";
        case RunKind::Changed: return "changed";
    }
    return "";
}

bool IsPreview(RunKind kind) { return kind == RunKind::Preview || kind == RunKind::ChangedPreview; }

// Writing 5 to clear_refs sets the high-water mark of the resident set to its current size.
void ResetPeakRss() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    // The stream buffers the "5", so a refusal by the system may show only once close has flushed
    // it; the check must follow the close.
    clearRefs.close();
    if (!clearRefs) throw std::runtime_error("the peak resident set cannot be reset (/proc/self/clear_refs)");
}

namespace {

// Finds a line such as "VmHWM:   12345 kB" and returns 12345: parsing starts at the first digit
// and stops at the space before the unit. The colon keeps a field from matching a longer name that
// begins the same way.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stol(line.substr(line.find_first_of("0123456789")));
    throw std::runtime_error("the process's " + field + " cannot be read (/proc/self/status)");
}

}  // namespace

long PeakRssKb() { return StatusKb("VmHWM"); }

long CurrentRssKb() { return StatusKb("VmRSS"); }

// When Run throws, unwinding still destroys the bench, so the desktop is reset before the caller
// sees the exception.
SizeResult MeasureSize(const SizeOptions& options) {
    Bench bench(options);
    return bench.Run();
}

}  // namespace quenrow::bench
