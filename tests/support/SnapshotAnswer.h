// The package snapshot read from one answer of the host, as if the host gave it to the query of
// the elements and to every range of tagged values: through OVDoc.Load with the fixed targets
// and one target of every kind. Throws what Load throws; afterwards only the document's data
// may be used.
#pragma once

#include <string>

#include "import/OVDoc.h"
#include "support/AnswerRewritingRepository.h"

namespace torvik::testing_support {

inline void LoadSnapshotFromAnswer(OVDoc& doc, host::Repository& host, host::PackagePtr package,
                                   const std::string& answer) {
    AnswerRewritingRepository repository(host);
    // The range of the tagged values asks for them in one answer; that and the elements' answer
    // are the input.
    repository.rewrite = [&](const std::string&) {
        if (repository.queries.back().find("COUNT(") != std::string::npos)
            return std::string("<OVDATA><Dataset_0><Data><Row><TaggedValues>1</TaggedValues><LowestId>1</LowestId>"
                               "<HighestId>1</HighestId></Row></Data></Dataset_0></OVDATA>");
        return answer;
    };
    for (const char* target : {"(Tagged Value) Object Identifier", "(Calculated) Level", "(Calculated) Parent",
                               "(Calculated) Position", "Notes", "(Tagged Value) Object Text", "Name"})
        doc.AddTarget(target);
    doc.Repository = &repository;
    doc.Package = std::move(package);
    doc.Notice = [](const std::string&) {};
    doc.Load();
}

}  // namespace torvik::testing_support
