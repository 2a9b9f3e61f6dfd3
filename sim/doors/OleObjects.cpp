/*
 * Counts the handles to each document, so that the document goes with its last one. AddDocument
 * stores it with a count of zero and Add makes the first handle. AddInstruction makes no handle:
 * its result counts only once passed to Add.
 */
#include "sim/doors/OleObjects.h"

namespace torvik::sim::doors {

std::int64_t OleObjects::AddDocument(std::unique_ptr<ScriptDocument> document) {
    const std::int64_t number = documents_.Add(Open{std::move(document), {}, 0});
    return Add(OleObject{OleObject::Kind::Document, static_cast<std::uint32_t>(number), 0});
}

std::int64_t OleObjects::Add(const OleObject& object) {
    ++documents_.Find(object.document)->handles;
    return handles_.Add(object);
}

bool OleObjects::Remove(std::int64_t handle) {
    const OleObject* object = handles_.Find(handle);
    if (object == nullptr) return false;
    Open& open = *documents_.Find(object->document);
    // The element is released while its document still exists, and the handle's slot goes last
    // because `object` points into it.
    if (object->kind == OleObject::Kind::Element) open.document->Release(object->node);
    if (--open.handles == 0) documents_.Remove(object->document);
    handles_.Remove(handle);
    return true;
}

OleObject OleObjects::AddInstruction(const OleObject& document, std::string target, std::string data) {
    std::vector<Instruction>& instructions = documents_.Find(document.document)->instructions;
    instructions.push_back({std::move(target), std::move(data)});
    return {OleObject::Kind::Instruction, document.document, static_cast<std::uint32_t>(instructions.size() - 1)};
}

}  // namespace torvik::sim::doors
