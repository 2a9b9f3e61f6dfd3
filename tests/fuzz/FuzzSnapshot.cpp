// The host's answers to the snapshot's queries, through OVDoc.Load with the fixed targets and one
// target of every kind.
#include "fuzz/FuzzWorld.h"
#include "import/OVDoc.h"
#include "platform/Error.h"
#include "support/AnswerRewritingRepository.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvik;
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    testing_support::AnswerRewritingRepository repository(world.Repository());
    const std::string answer = fuzz::AsText(data, size);
    // The range of the tagged values asks for them in one answer; that and the elements' answer
    // are the input.
    repository.rewrite = [&](const std::string&) {
        if (repository.queries.back().find("COUNT(") != std::string::npos)
            return std::string("<OVDATA><Dataset_0><Data><Row><TaggedValues>1</TaggedValues><LowestId>1</LowestId>"
                               "<HighestId>1</HighestId></Row></Data></Dataset_0></OVDATA>");
        return answer;
    };
    OVDoc doc;
    for (const char* target : {"(Tagged Value) Object Identifier", "(Calculated) Level", "(Calculated) Parent",
                               "(Calculated) Position", "Notes", "(Tagged Value) Object Text", "Name"})
        doc.AddTarget(target);
    doc.Repository = &repository;
    doc.Package = world.Package();
    doc.Notice = [](const std::string&) {};
    try {
        doc.Load();
    } catch (const Error&) {
        // An answer that cannot be read is reported to the caller.
    }
    world.ForgetEvents();
    return 0;
}
