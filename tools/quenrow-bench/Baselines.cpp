#include "quenrow-bench/Baselines.h"

#include <libxml/parser.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/OVDoc.h"
#include "platform/linux/LibxmlParse.h"
#include "quenrow-bench/Stopwatch.h"

namespace quenrow::bench {
namespace {

constexpr int kParseRepeats = 3;

}  // namespace

double BareParseMs(const std::string& path, const std::function<void()>& before) {
    xmlInitParser();
    std::vector<double> times;
    for (int r = 0; r < kParseRepeats; ++r) {
        before();
        const Stopwatch parse;
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, torvik::platform::libxml::kParseOptions);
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
    std::string packages = std::to_string(package->NumericId());
    if (torvik::host::PackagePtr trashCan = torvik::GetTrashCan(package))
        packages += "," + std::to_string(trashCan->NumericId());
    const Stopwatch query;
    for (int sql : {torvik::sql::kSnapshot, torvik::sql::kSnapshotTaggedValues}) {
        const std::string answer = repository.QueryAsXml(torvik::FormatText(torvik::LoadSql(sql), {packages}));
        answerBytes += answer.size();
    }
    return query.Ms();
}

}  // namespace quenrow::bench
