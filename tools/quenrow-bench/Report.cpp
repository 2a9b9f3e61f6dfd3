/*
 * Turns measured sizes into a Markdown table and into a list of verdicts. Both go over
 * kStageFields and kCountFields through member pointers, so a field added there reaches the
 * columns as well as the growth checks. CheckTargets orders the sizes by object count, puts the
 * largest through the reading, re-import, memory, save and preview checks, and compares the two
 * largest in CheckLinear. The checks append to one vector in the order they run, and a missed
 * target is recorded there without stopping the rest.
 */
#include "quenrow-bench/Report.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace quenrow::bench {
namespace {

// The arguments go straight to snprintf, so they must match the format's types: strings are passed
// as c_str() and 64-bit counts cast to long long. The result is cut at 255 characters.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Keeps about three significant digits: 4.567 becomes 4.57, 45.67 becomes 45.7 and 456.7 becomes
// 457.
std::string Ms(double ms) { return Format(ms < 10 ? "%.2f" : ms < 100 ? "%.1f" : "%.0f", ms); }
// A dash stands for a ratio whose divisor is zero or less, which keeps inf and nan out of the
// table.
std::string Ratio(double a, double b) { return b > 0 ? Format("%.2f", a / b) : "-"; }
double Mb(double bytes) { return bytes / 1e6; }

// Sums the kCountFields alone. The kReachFields get columns of their own in the table but do not
// enter the host calls per object.
std::int64_t HostCalls(const RunResult& run) {
    std::int64_t calls = 0;
    for (const CountField& count : kCountFields) calls += run.counts.*count.member;
    return calls;
}

std::string Row(const std::vector<std::string>& cells) {
    std::string line = "|";
    for (const std::string& cell : cells) line += " " + cell + " |";
    return line + "\n";
}

std::string RunLabel(const SizeResult& size, const RunResult& run) {
    return Format("%zu %s", size.objects, RunName(run.kind));
}

void Add(std::vector<TargetCheck>& checks, std::string target, bool met, std::string detail) {
    checks.push_back({std::move(target), met, std::move(detail)});
}

// From 10,000 to 100,000 objects the size ratio is 10 and the limit 15, so a stage going from 12
// ms to 150 ms grows x12.5 and passes. The caller must pass the smaller size first, since the
// ratio divides by its object count.
void CheckLinear(const SizeResult& smaller, const SizeResult& larger, std::vector<TargetCheck>& checks) {
    const double sizeRatio = static_cast<double>(larger.objects) / static_cast<double>(smaller.objects);
    const double limit = kLinearSlack * sizeRatio;
    // Runs are paired by their position, so both sizes must list their kinds of run in the same
    // order; the label takes its name from the larger size's run.
    const std::size_t runs = std::min(smaller.runs.size(), larger.runs.size());
    for (std::size_t r = 0; r < runs; ++r) {
        const RunResult& a = smaller.runs[r];
        const RunResult& b = larger.runs[r];
        const std::string between = Format("%zu -> %zu, run %s", smaller.objects, larger.objects, RunName(b.kind));
        for (const StageField& stage : kStageFields) {
            const double from = a.stages.*stage.member;
            const double to = b.stages.*stage.member;
            // Only the larger size's time is held against the floor: 2 ms growing to 90 ms is
            // skipped, 2 ms growing to 100 ms is checked.
            if (!stage.heldLinear || to < kLinearFloorMs) continue;
            // Growth from zero has no ratio, so it is set just above the limit and the check
            // fails; the figure printed is then limit + 1, not a measurement.
            const double growth = from > 0 ? to / from : limit + 1;
            Add(checks, std::string("linear growth of ") + stage.name + ", " + between, growth <= limit,
                Format("%s ms -> %s ms: x%.1f (limit x%.1f)", Ms(from).c_str(), Ms(to).c_str(), growth, limit));
        }
        for (const CountField& count : kCountFields) {
            const std::int64_t from = a.counts.*count.member;
            const std::int64_t to = b.counts.*count.member;
            // Counts have no floor as the times do, so even small ones are checked: at a limit of
            // 15, 2 calls growing to 40 is x20 and fails. A call made at neither size is left out,
            // while one made only at the larger size fails.
            if (from == 0 && to == 0) continue;
            const double growth = from > 0 ? static_cast<double>(to) / static_cast<double>(from) : limit + 1;
            Add(checks, std::string("linear growth of ") + count.name + ", " + between, growth <= limit,
                Format("%lld -> %lld: x%.1f (limit x%.1f)", static_cast<long long>(from),
                       static_cast<long long>(to), growth, limit));
        }
    }
}

// Gives the first run of the kind, or null when the size has none. The pointer leads into
// size.runs and is good only while that vector stays unchanged.
const RunResult* FindRun(const SizeResult& size, RunKind kind) {
    for (const RunResult& run : size.runs)
        if (run.kind == kind) return &run;
    return nullptr;
}

// Goes from units of 1024 bytes to megabytes of 1,000,000, the unit Mb() gives, so that peaks and
// export sizes can be compared: 390,625 becomes 400.
double KbToMb(long kb) { return static_cast<double>(kb) * 1024 / 1e6; }

// The highest of the add-in's shares of the size's peaks against its export and the host's
// answers, and the process's highest peak.
void CheckMemory(const SizeResult& size, std::vector<TargetCheck>& checks) {
    if (size.runs.empty()) return;
    double inputs = 0;
    long peakKb = 0, addinKb = 0;
    for (const RunResult& run : size.runs) {
        // The three maxima are taken separately and may come from different runs: the largest
        // share of the peak can be set against the input of another run.
        inputs = std::max(inputs, Mb(static_cast<double>(run.exportBytes + run.answerBytes)));
        peakKb = std::max(peakKb, run.peakRssKb);
        addinKb = std::max(addinKb, run.AddinPeakKb());
    }
    const double addin = KbToMb(addinKb);
    // With 100 MB of export and answers the add-in may take up to 125 MB. The verdict multiplies
    // instead of dividing, so it also holds without input, when only a share of zero or less
    // passes; the ratio is merely for show and reads 0.00 then.
    Add(checks, Format("the add-in's share of the peak within %.2fx (export + answers), %zu", kMemoryLimit, size.objects),
        addin <= kMemoryLimit * inputs,
        Format("add-in %.0f MB (of a peak of %.0f MB), export + answers %.0f MB: x%.2f", addin, KbToMb(peakKb),
               inputs, inputs > 0 ? addin / inputs : 0.0));
    // The absolute cap applies at exactly this object count, because a fixed number of megabytes
    // means nothing for other sizes. A peak equal to the cap fails.
    if (size.objects == kMemoryCapObjects)
        Add(checks, Format("peak memory under %.0f MB, %zu", kMemoryCapMb, size.objects), KbToMb(peakKb) < kMemoryCapMb,
            Format("peak %.0f MB", KbToMb(peakKb)));
}

// The first import fetches no element and saves each of its new elements once; a changed
// re-import saves each element and each tagged value it changes once and fetches only those
// elements it saves.
void CheckSaves(const SizeResult& size, std::vector<TargetCheck>& checks) {
    const auto count = [](std::int64_t n) { return static_cast<long long>(n); };
    if (const RunResult* first = FindRun(size, RunKind::First)) {
        const torvik::sim::CallCounts& c = first->counts;
        // Calls are compared with the elements they saved, so 1,001 saves of 1,000 elements means
        // that one was saved twice. The comparison with the run's objects also catches elements
        // that were never saved.
        Add(checks, "first import fetches no element and saves each new element once, " + RunLabel(size, *first),
            c.elementFetches == 0 && c.elementSaves == c.elementsSaved &&
                c.elementsSaved == static_cast<std::int64_t>(first->objects),
            Format("element fetches %lld, element saves %lld of %lld elements, %zu objects", count(c.elementFetches),
                   count(c.elementSaves), count(c.elementsSaved), first->objects));
    }
    // Three separate checks, so that a failure tells whether elements, tagged values or needless
    // fetches are to blame. A size without this kind of run adds none of them.
    if (const RunResult* changed = FindRun(size, RunKind::Changed)) {
        const torvik::sim::CallCounts& c = changed->counts;
        Add(checks, "changed re-import saves each element it changes once, " + RunLabel(size, *changed),
            c.elementSaves == c.elementsSaved,
            Format("element saves %lld of %lld elements", count(c.elementSaves), count(c.elementsSaved)));
        Add(checks, "changed re-import saves each tagged value it changes once, " + RunLabel(size, *changed),
            c.taggedValueSaves == c.taggedValuesSaved,
            Format("tagged value saves %lld of %lld tagged values", count(c.taggedValueSaves),
                   count(c.taggedValuesSaved)));
        Add(checks, "changed re-import fetches no element it leaves unchanged, " + RunLabel(size, *changed),
            c.elementsFetchedNotSaved == 0,
            Format("%lld of %lld fetches are of elements it does not save", count(c.elementsFetchedNotSaved),
                   count(c.elementFetches)));
    }
}

std::string SavesDetail(const torvik::sim::CallCounts& c) {
    return Format("element saves %lld, tagged value saves %lld, package saves %lld",
                  static_cast<long long>(c.elementSaves), static_cast<long long>(c.taggedValueSaves),
                  static_cast<long long>(c.packageSaves));
}

bool SavesNothing(const torvik::sim::CallCounts& c) {
    return c.elementSaves == 0 && c.taggedValueSaves == 0 && c.packageSaves == 0;
}

// An import saves its mark once (a tagged value of the package, removed when it ends), so that
// no other import writes to the package meanwhile; a preview takes no mark.
bool SavesOnlyTheMark(const torvik::sim::CallCounts& c) {
    return c.elementSaves == 0 && c.taggedValueSaves == 1 && c.packageSaves == 0;
}

// Every preview saves nothing; the preview of the unchanged module costs the add-in no more
// than kPreviewLimit times the unchanged re-import of the same module.
void CheckPreviews(const SizeResult& size, std::vector<TargetCheck>& checks) {
    for (const RunResult& run : size.runs)
        if (IsPreview(run.kind))
            Add(checks, std::string(RunName(run.kind)) + " writes nothing, " + RunLabel(size, run),
                SavesNothing(run.counts), SavesDetail(run.counts));
    const RunResult* preview = FindRun(size, RunKind::Preview);
    const RunResult* unchanged = FindRun(size, RunKind::Unchanged);
    // The cost comparison needs both runs. Without one of them it is left out, not failed, while
    // the write checks above have already been added.
    if (preview == nullptr || unchanged == nullptr) return;
    // The zero is only printed when there is nothing to divide by; the verdict below uses the
    // product, so an unchanged re-import of 500 ms allows a preview of 600 ms.
    const double ratio = unchanged->AddinMs() > 0 ? preview->AddinMs() / unchanged->AddinMs() : 0.0;
    Add(checks, Format("preview / unchanged re-import <= %.1f, %zu", kPreviewLimit, size.objects),
        preview->AddinMs() <= kPreviewLimit * unchanged->AddinMs(),
        Format("add-in preview %s ms, unchanged re-import %s ms: x%.2f", Ms(preview->AddinMs()).c_str(),
               Ms(unchanged->AddinMs()).c_str(), ratio));
}

}  // namespace

std::string MarkdownTable(const std::vector<SizeResult>& sizes) {
    // Header and cells are built apart and matched by position alone, so a column added here needs
    // its cell at the same place in the row loop below.
    std::vector<std::string> header = {"N", "run", "objects", "export MB", "answers MB"};
    for (const StageField& stage : kStageFields) header.push_back(std::string(stage.name) + " ms");
    header.insert(header.end(), {"add-in ms", "bare parse ms", "read / parse", "snapshot query ms",
                                 "peak RSS MB", "add-in peak MB"});
    for (const CountField& count : kCountFields) header.push_back(count.name);
    for (const CountField& count : kReachFields) header.push_back(count.name);
    header.push_back("host calls / object");
    std::string table = Row(header);
    table += Row(std::vector<std::string>(header.size(), "---:"));
    for (const SizeResult& size : sizes) {
        for (const RunResult& run : size.runs) {
            std::vector<std::string> cells = {std::to_string(size.objects), RunName(run.kind),
                                              std::to_string(run.objects),
                                              Format("%.1f", Mb(static_cast<double>(run.exportBytes))),
                                              Format("%.1f", Mb(static_cast<double>(run.answerBytes)))};
            for (const StageField& stage : kStageFields) cells.push_back(Ms(run.stages.*stage.member));
            cells.insert(cells.end(), {Ms(run.AddinMs()), Ms(run.bareParseMs), Ratio(run.stages.read, run.bareParseMs),
                                       Ms(run.snapshotQueryMs), Format("%.0f", static_cast<double>(run.peakRssKb) / 1024),
                                       Format("%.0f", static_cast<double>(run.AddinPeakKb()) / 1024)});
            for (const CountField& count : kCountFields) cells.push_back(std::to_string(run.counts.*count.member));
            for (const CountField& count : kReachFields) cells.push_back(std::to_string(run.counts.*count.member));
            cells.push_back(Format("%.2f", run.objects > 0 ? static_cast<double>(HostCalls(run)) /
                                                                 static_cast<double>(run.objects)
                                                           : 0.0));
            table += Row(cells);
        }
    }
    return table;
}

std::vector<TargetCheck> CheckTargets(const std::vector<SizeResult>& sizes) {
    std::vector<TargetCheck> checks;
    if (sizes.empty()) return checks;
    std::vector<const SizeResult*> sorted;
    for (const SizeResult& size : sizes) sorted.push_back(&size);
    // Pointers are sorted, so the caller's vector keeps its order and no result is copied. Among
    // sizes with equal object counts, the one given last counts as the largest.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SizeResult* a, const SizeResult* b) { return a->objects < b->objects; });
    const SizeResult& largest = *sorted.back();

    for (const RunResult& run : largest.runs)
        Add(checks, Format("reading within %.1fx a bare parse, ", kReadLimit) + RunLabel(largest, run),
            run.stages.read <= kReadLimit * run.bareParseMs,
            Format("read %s ms, bare parse %s ms: x%.2f", Ms(run.stages.read).c_str(), Ms(run.bareParseMs).c_str(),
                   run.bareParseMs > 0 ? run.stages.read / run.bareParseMs : 0.0));

    for (const RunResult& run : largest.runs) {
        if (run.kind != RunKind::Unchanged) continue;
        Add(checks, "unchanged re-import writes nothing but its mark, " + RunLabel(largest, run),
            SavesOnlyTheMark(run.counts), SavesDetail(run.counts));
        // The least the re-import could take: parsing the export once and querying the snapshot
        // once. With 400 ms and 100 ms the add-in may take 625 ms.
        const double floor = run.bareParseMs + run.snapshotQueryMs;
        Add(checks,
            Format("unchanged re-import within %.2fx (bare parse + snapshot queries), ", kUnchangedLimit) +
                RunLabel(largest, run),
            run.AddinMs() <= kUnchangedLimit * floor,
            Format("add-in %s ms (the whole run %s ms less the export %s ms), bare parse + queries %s ms: x%.2f",
                   Ms(run.AddinMs()).c_str(), Ms(run.stages.total).c_str(), Ms(run.stages.exportRun).c_str(),
                   Ms(floor).c_str(), floor > 0 ? run.AddinMs() / floor : 0.0));
    }

    // One condition covers both cases, so a largest size that also has kMemoryCapObjects is
    // checked once. The address comparison works because sorted points at the very elements that
    // largest refers to.
    for (const SizeResult* size : sorted)
        if (size == &largest || size->objects == kMemoryCapObjects) {
            CheckMemory(*size, checks);
            CheckSaves(*size, checks);
            CheckPreviews(*size, checks);
        }

    // Growth is judged only between the two largest sizes, where fixed costs weigh least; a single
    // size gives no growth checks.
    if (sorted.size() >= 2) CheckLinear(*sorted[sorted.size() - 2], largest, checks);
    return checks;
}

}  // namespace quenrow::bench
