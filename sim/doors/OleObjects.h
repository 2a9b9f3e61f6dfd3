// The OLE objects that a script run holds: its documents and the handles to them, to their
// elements and to the processing instructions it created. A handle is a small value; a
// document lives while any handle names it or one of its nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/doors/ScriptDocument.h"
#include "sim/dxl/Slots.h"

namespace torvik::sim::doors {

// An object as the script holds it: the document, an element, or a processing instruction
// created and not yet appended.
struct OleObject {
    enum class Kind : std::uint8_t { Document, Element, Instruction };
    Kind kind = Kind::Document;
    std::uint32_t document = 0;  // the run's number of the document it belongs to
    std::uint32_t node = 0;      // the element's number in its document, or the instruction's
};

class OleObjects {
public:
    struct Instruction {
        std::string target;
        std::string data;
    };

    // A handle to a new document.
    std::int64_t AddDocument(std::unique_ptr<ScriptDocument> document);
    // A handle to what the object names; an element is then held by it (ScriptDocument::Hold,
    // or the hold of its creation).
    std::int64_t Add(const OleObject& object);
    // Null when the handle names nothing (null, or closed).
    OleObject* Find(std::int64_t handle) { return handles_.Find(handle); }
    // False when the handle named nothing.
    bool Remove(std::int64_t handle);

    ScriptDocument& DocumentOf(const OleObject& object) { return *documents_.Find(object.document)->document; }
    OleObject AddInstruction(const OleObject& document, std::string target, std::string data);
    const Instruction& InstructionOf(const OleObject& object) {
        return documents_.Find(object.document)->instructions[object.node];
    }

private:
    struct Open {
        std::unique_ptr<ScriptDocument> document;
        std::vector<Instruction> instructions;
        std::size_t handles = 0;
    };
    dxl::Slots<OleObject> handles_;
    dxl::Slots<Open> documents_;
};

}  // namespace torvik::sim::doors
