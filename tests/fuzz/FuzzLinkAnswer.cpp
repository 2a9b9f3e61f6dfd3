// The link script's answer, through ReadLinkAnswer, and a relationship's notes, through
// ReadRelationshipMark: an answer is read whole or refused with the add-in's error, and a mark
// that reads is written back as the same mark.
#include "fuzz/FuzzInput.h"
#include "import/LinkAnswer.h"
#include "import/RelationshipMark.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvik;
    const std::string text = fuzz::AsText(data, size);
    try {
        for (const DoorsLink& link : ReadLinkAnswer(text))
            if (link.sourceNumber <= 0 || link.targetNumber <= 0 || link.linkModule.empty() || link.targetModule.empty() ||
                (link.target == DoorsLink::Target::Read) == link.targetIdentifier.empty())
                fuzz::Fail("a link read from the answer is whole", text);
    } catch (const Error& error) {
        if (error.Number() != kErrLinkScriptFailed) fuzz::Fail("a refused answer is the link script's error", text);
    }
    if (const std::optional<LinkKey> link = ReadRelationshipMark(text))
        if (ReadRelationshipMark(RelationshipMark(*link)) != link)
            fuzz::Fail("a mark that reads is written back as the same mark", text);
    return 0;
}
