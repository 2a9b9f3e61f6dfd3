/*
 * Forks a child to measure one benchmark size and brings the result back over a pipe as JSON. The
 * child sends an object holding either "result" or "error" and exits. The parent reads until the
 * pipe closes, reaps the child, and turns the answer into a SizeResult or an exception. The ToJson
 * functions and their FromJson counterparts have to agree on every key, since the reading side
 * looks keys up with at(), which throws for a missing one.
 */
#include "quenrow-bench/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <span>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace quenrow::bench {
namespace {

using nlohmann::json;

// Stages and counts are written by walking the field tables, so a field listed there travels under
// its table name without a change here. The scalar members are listed by hand and need a line both
// here and in RunFromJson.
json ToJson(const RunResult& run) {
    json stages = json::object();
    for (const StageField& stage : kStageFields) stages[stage.name] = run.stages.*stage.member;
    json counts = json::object();
    for (const CountField& count : kCountFields) counts[count.name] = run.counts.*count.member;
    for (const CountField& count : kReachFields) counts[count.name] = run.counts.*count.member;
    return {{"kind", static_cast<int>(run.kind)},
            {"objects", run.objects},
            {"stages", stages},
            {"probeMs", run.probeMs},
            {"bareParseMs", run.bareParseMs},
            {"snapshotQueryMs", run.snapshotQueryMs},
            {"exportBytes", run.exportBytes},
            {"answerBytes", run.answerBytes},
            {"progressLines", run.progressLines},
            {"peakRssKb", run.peakRssKb},
            {"startRssKb", run.startRssKb},
            {"counts", counts}};
}

RunResult RunFromJson(const json& j) {
    RunResult run;
    run.kind = static_cast<RunKind>(j.at("kind").get<int>());
    run.objects = j.at("objects").get<std::size_t>();
    for (const StageField& stage : kStageFields) run.stages.*stage.member = j.at("stages").at(stage.name).get<double>();
    run.probeMs = j.at("probeMs").get<double>();
    run.bareParseMs = j.at("bareParseMs").get<double>();
    run.snapshotQueryMs = j.at("snapshotQueryMs").get<double>();
    run.exportBytes = j.at("exportBytes").get<std::uintmax_t>();
    run.answerBytes = j.at("answerBytes").get<std::uintmax_t>();
    run.progressLines = j.at("progressLines").get<std::size_t>();
    run.peakRssKb = j.at("peakRssKb").get<long>();
    run.startRssKb = j.at("startRssKb").get<long>();
    // The two tables have different lengths and therefore different array types; wrapping them in
    // spans gives the loop one common element type.
    for (const auto& fields : {std::span<const CountField>(kCountFields), std::span<const CountField>(kReachFields)})
        for (const CountField& count : fields)
            run.counts.*count.member = j.at("counts").at(count.name).get<std::int64_t>();
    return run;
}

json ToJson(const SizeResult& size) {
    json runs = json::array();
    for (const RunResult& run : size.runs) runs.push_back(ToJson(run));
    return {{"objects", size.objects}, {"attributes", size.attributes}, {"changed", size.changed},
            {"added", size.added},     {"removed", size.removed},       {"runs", runs}};
}

SizeResult SizeFromJson(const json& j) {
    SizeResult size;
    size.objects = j.at("objects").get<std::size_t>();
    size.attributes = j.at("attributes").get<std::size_t>();
    size.changed = j.at("changed").get<std::size_t>();
    size.added = j.at("added").get<std::size_t>();
    size.removed = j.at("removed").get<std::size_t>();
    for (const json& run : j.at("runs")) size.runs.push_back(RunFromJson(run));
    return size;
}

// Loops because write may accept part of the bytes. On an error it gives up silently; the parent
// then finds JSON that is cut short and reports the child as ended without a result.
void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Reads until read returns 0, which happens once every write end of the pipe is closed, or until
// it fails.
std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

}  // namespace

SizeResult MeasureSizeInChild(const SizeOptions& options) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for the child process");
    // Text still buffered in stdio would be copied into the child by fork and could then be
    // printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a child process");
    if (child == 0) {
        close(fds[0]);
        json answer;
        int status = 0;
        try {
            answer = {{"result", ToJson(MeasureSize(options))}};
        } catch (const std::exception& error) {
            answer = {{"error", error.what()}};
            status = 1;
        }
        WriteAll(fds[1], answer.dump());
        close(fds[1]);
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the parent, and it
        // does not flush stdio either, hence the fflush before it.
        _exit(status);
    }
    // The parent's own copy of the write end must be closed first, or ReadAll would wait forever
    // for the end of the data. Reading also has to come before waitpid: a pipe holds a limited
    // amount, and a child with a longer answer would block in write while the parent waited for
    // its exit.
    close(fds[1]);
    const std::string text = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // With exceptions switched off, parse marks empty or broken text as discarded, so a child that
    // crashed before writing is reported with its size and its raw wait status. That status is not
    // the exit code: on Linux, exit code 1 appears as 256.
    const json answer = json::parse(text, nullptr, false);
    if (answer.is_discarded() || !answer.is_object())
        throw std::runtime_error("the child process for " + std::to_string(options.objects) +
                                 " objects ended without a result (status " + std::to_string(status) + ")");
    if (answer.contains("error")) throw std::runtime_error(answer.at("error").get<std::string>());
    return SizeFromJson(answer.at("result"));
}

}  // namespace quenrow::bench
