#include "quenrow-bench/Report.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace quenrow::bench {
namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string Ms(double ms) { return Format(ms < 10 ? "%.2f" : ms < 100 ? "%.1f" : "%.0f", ms); }
std::string Ratio(double a, double b) { return b > 0 ? Format("%.2f", a / b) : "-"; }
double Mb(double bytes) { return bytes / 1e6; }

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

void CheckLinear(const SizeResult& smaller, const SizeResult& larger, std::vector<TargetCheck>& checks) {
    const double sizeRatio = static_cast<double>(larger.objects) / static_cast<double>(smaller.objects);
    const double limit = kLinearSlack * sizeRatio;
    const std::size_t runs = std::min(smaller.runs.size(), larger.runs.size());
    for (std::size_t r = 0; r < runs; ++r) {
        const RunResult& a = smaller.runs[r];
        const RunResult& b = larger.runs[r];
        const std::string between = Format("%zu -> %zu, run %s", smaller.objects, larger.objects, RunName(b.kind));
        for (const StageField& stage : kStageFields) {
            const double from = a.stages.*stage.member;
            const double to = b.stages.*stage.member;
            if (!stage.heldLinear || to < kLinearFloorMs) continue;
            const double growth = from > 0 ? to / from : limit + 1;
            Add(checks, std::string("linear growth of ") + stage.name + ", " + between, growth <= limit,
                Format("%s ms -> %s ms: x%.1f (limit x%.1f)", Ms(from).c_str(), Ms(to).c_str(), growth, limit));
        }
        for (const CountField& count : kCountFields) {
            const std::int64_t from = a.counts.*count.member;
            const std::int64_t to = b.counts.*count.member;
            if (from == 0 && to == 0) continue;
            const double growth = from > 0 ? static_cast<double>(to) / static_cast<double>(from) : limit + 1;
            Add(checks, std::string("linear growth of ") + count.name + ", " + between, growth <= limit,
                Format("%lld -> %lld: x%.1f (limit x%.1f)", static_cast<long long>(from),
                       static_cast<long long>(to), growth, limit));
        }
    }
}

// The highest peak of the size's runs against its export and the host's answers.
void CheckMemory(const SizeResult& size, std::vector<TargetCheck>& checks) {
    if (size.runs.empty()) return;
    double inputs = 0;
    long peakKb = 0;
    for (const RunResult& run : size.runs) {
        inputs = std::max(inputs, Mb(static_cast<double>(run.exportBytes + run.answerBytes)));
        peakKb = std::max(peakKb, run.peakRssKb);
    }
    const double peak = static_cast<double>(peakKb) * 1024 / 1e6;
    Add(checks, Format("peak memory within %.0fx (export + answers), %zu", kMemoryLimit, size.objects),
        peak <= kMemoryLimit * inputs, Format("peak %.0f MB, export + answers %.0f MB: x%.2f", peak, inputs,
                                               inputs > 0 ? peak / inputs : 0.0));
    if (size.objects == kMemoryCapObjects)
        Add(checks, Format("peak memory under %.0f MB, %zu", kMemoryCapMb, size.objects), peak < kMemoryCapMb,
            Format("peak %.0f MB", peak));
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

const RunResult* FindRun(const SizeResult& size, RunKind kind) {
    for (const RunResult& run : size.runs)
        if (run.kind == kind) return &run;
    return nullptr;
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
    if (preview == nullptr || unchanged == nullptr) return;
    const double ratio = unchanged->AddinMs() > 0 ? preview->AddinMs() / unchanged->AddinMs() : 0.0;
    Add(checks, Format("preview / unchanged re-import <= %.1f, %zu", kPreviewLimit, size.objects),
        preview->AddinMs() <= kPreviewLimit * unchanged->AddinMs(),
        Format("add-in preview %s ms, unchanged re-import %s ms: x%.2f", Ms(preview->AddinMs()).c_str(),
               Ms(unchanged->AddinMs()).c_str(), ratio));
}

}  // namespace

std::string MarkdownTable(const std::vector<SizeResult>& sizes) {
    std::vector<std::string> header = {"N", "run", "objects", "export MB", "answers MB"};
    for (const StageField& stage : kStageFields) header.push_back(std::string(stage.name) + " ms");
    header.insert(header.end(), {"add-in ms", "bare parse ms", "read / parse", "snapshot query ms",
                                 "peak RSS MB", "element fetches", "element saves", "tagged value saves",
                                 "package saves", "queries", "host calls / object"});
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
                                       Ms(run.snapshotQueryMs), Format("%.0f", static_cast<double>(run.peakRssKb) / 1024)});
            for (const CountField& count : kCountFields) cells.push_back(std::to_string(run.counts.*count.member));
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
        const double floor = run.bareParseMs + run.snapshotQueryMs;
        Add(checks,
            Format("unchanged re-import within %.0fx (bare parse + snapshot queries), ", kUnchangedLimit) +
                RunLabel(largest, run),
            run.AddinMs() <= kUnchangedLimit * floor,
            Format("add-in %s ms (the whole run %s ms less the export %s ms), bare parse + queries %s ms: x%.2f",
                   Ms(run.AddinMs()).c_str(), Ms(run.stages.total).c_str(), Ms(run.stages.exportRun).c_str(),
                   Ms(floor).c_str(), floor > 0 ? run.AddinMs() / floor : 0.0));
    }

    for (const SizeResult* size : sorted)
        if (size == &largest || size->objects == kMemoryCapObjects) {
            CheckMemory(*size, checks);
            CheckPreviews(*size, checks);
        }

    if (sorted.size() >= 2) CheckLinear(*sorted[sorted.size() - 2], largest, checks);
    return checks;
}

}  // namespace quenrow::bench
