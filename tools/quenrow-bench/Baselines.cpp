/*
 * Times two pieces of work on their own: libxml2 reading a file, and the repository answering two
 * queries. Each stopwatch starts right before its work, so the preparation ahead of it is not
 * counted.
 */
#include "quenrow-bench/Baselines.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/OVDoc.h"
#include "platform/linux/LibxmlParse.h"
#include "quenrow-bench/Stopwatch.h"

namespace quenrow::bench {
namespace {

// An odd count makes the median a real measurement: with 3 sorted times, index 3 / 2 = 1 is the
// middle one.
constexpr int kParseRepeats = 3;

}  // namespace

double BareParseMs(const std::string& path, const std::function<void()>& before) {
    // Done ahead of the loop so that the library's one-time setup does not fall into the first
    // timed parse.
    xmlInitParser();
    std::vector<double> times;
    for (int r = 0; r < kParseRepeats; ++r) {
        before();
        const Stopwatch parse;
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, torvik::platform::libxml::kParseOptions);
        // The time is taken before the null check and before the document is freed.
        times.push_back(parse.Ms());
        if (doc == nullptr) throw std::runtime_error("libxml2 cannot parse " + path);
        xmlFreeDoc(doc);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double SnapshotQueryMs(torvik::host::Repository& repository, const torvik::host::PackagePtr& package,
                       std::uintmax_t& answerBytes) {
    answerBytes = 0;
    // Builds a comma-separated list for the SQL text: ids 7 and 12 give "7,12", and a package
    // without a Trash Can gives just "7".
    std::string packages = std::to_string(package->NumericId());
    if (torvik::host::PackagePtr trashCan = torvik::GetTrashCan(package))
        packages += "," + std::to_string(trashCan->NumericId());
    // What the snapshot reads, each asked for at once: the elements and all their tagged values.
    const std::string everyElementId[] = {std::to_string(std::numeric_limits<std::int32_t>::min()),
                                           std::to_string(std::numeric_limits<std::int32_t>::max())};
    // The lowest and highest 32-bit values serve as the range's bounds, so no element id falls
    // outside it.
    const std::pair<int, std::vector<std::string>> queries[] = {
        {torvik::sql::kSnapshot, {packages}},
        {torvik::sql::kSnapshotTaggedValues, {packages, everyElementId[0], everyElementId[1]}}};
    const Stopwatch query;
    for (const auto& [sql, arguments] : queries)
        answerBytes += repository.QueryAsXml(torvik::FormatText(torvik::LoadSql(sql), arguments)).size();
    return query.Ms();
}

}  // namespace quenrow::bench
