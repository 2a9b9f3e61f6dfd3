/*
 * Builds and edits a tree of nodes kept in flat arrays, where links are indexes and kNone means no
 * link. Record 0 is the document, the parent of the root element and the processing instructions.
 * A new element is only a record until SetDocumentElement or AppendChild links it, after Unlink
 * has taken it from any earlier place. Names and texts are cut at the first NUL and copied into
 * bytes_, which the views in names_ and texts_ point into. Replaced texts and detached nodes keep
 * their records.
 */
#include "sim/doors/CompactDocument.h"

#include "platform/linux/LibxmlError.h"
#include "platform/linux/LibxmlNode.h"

namespace torvik::sim::doors {

namespace {

using torvik::platform::libxml::RequireXmlName;
using torvik::platform::libxml::ThrowXmlError;

// The platform's DOM takes every text as a C string: what follows a NUL is not kept.
std::string_view UpToNul(const std::string& text) { return {text.c_str()}; }

// FNV-1a, enough to tell a script's few names apart.
std::size_t RecentSlot(std::string_view name, std::size_t slots) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash % slots;
}

}  // namespace

// The document's record must be added first, because kDocument is 0 and other methods index it
// without a check.
CompactDocument::CompactDocument() { nodes_.Add(Node{}); }

std::uint32_t CompactDocument::Name(const std::string& name, const char* source) {
    const std::string_view key = UpToNul(name);
    RecentName& recent = recentNames_[RecentSlot(key, recentNames_.size())];
    // An unused slot has an empty name, so without the index test an empty key would match it and
    // return kNone instead of reaching RequireXmlName.
    if (recent.index != kNone && recent.name == key) return recent.index;
    std::uint32_t index = kNone;
    if (const auto known = nameIndex_.find(key); known != nameIndex_.end()) {
        index = known->second;
    } else {
        RequireXmlName(name, source);
        index = names_.Add(bytes_.Store(key));
        // The map's key is the stored copy, since `key` points into the caller's string and would
        // dangle after the call.
        nameIndex_.emplace(names_[index], index);
    }
    recent = {names_[index], index};
    return index;
}

std::uint32_t CompactDocument::StoreText(const std::string& text) { return texts_.Add(bytes_.Store(UpToNul(text))); }

std::uint32_t CompactDocument::DocumentElement() const {
    for (std::uint32_t child = nodes_[kDocument].first; child != kNone; child = nodes_[child].next)
        if (!nodes_[child].instruction) return child;
    return kNone;
}

// Closes the gap from both sides, the parent's first or last standing in for a missing sibling:
// taking B out of A, B, C sets A.next to C and C.previous to A. The node keeps its own children,
// so a whole subtree moves with it.
void CompactDocument::Unlink(std::uint32_t node) {
    Node& unlinked = nodes_[node];
    if (unlinked.parent == kNone) return;
    Node& parent = nodes_[unlinked.parent];
    (unlinked.previous == kNone ? parent.first : nodes_[unlinked.previous].next) = unlinked.next;
    (unlinked.next == kNone ? parent.last : nodes_[unlinked.next].previous) = unlinked.previous;
    unlinked.parent = unlinked.previous = unlinked.next = kNone;
}

void CompactDocument::LinkLast(std::uint32_t parent, std::uint32_t child) {
    Node& linked = nodes_[child];
    Node& to = nodes_[parent];
    linked.parent = parent;
    linked.previous = to.last;
    linked.next = kNone;
    (to.last == kNone ? to.first : nodes_[to.last].next) = child;
    to.last = child;
}

// `before` must already be linked, because its parent becomes the new node's parent and is indexed
// without a check.
void CompactDocument::LinkBefore(std::uint32_t before, std::uint32_t node) {
    Node& linked = nodes_[node];
    Node& after = nodes_[before];
    linked.parent = after.parent;
    linked.previous = after.previous;
    linked.next = before;
    (after.previous == kNone ? nodes_[after.parent].first : nodes_[after.previous].next) = node;
    after.previous = node;
}

bool CompactDocument::IsAncestor(std::uint32_t ancestor, std::uint32_t node) const {
    for (std::uint32_t up = nodes_[node].parent; up != kNone; up = nodes_[up].parent)
        if (up == ancestor) return true;
    return false;
}

ScriptDocument::Element CompactDocument::CreateElement(const std::string& name) {
    Node element;
    element.name = Name(name, "XmlDocument.CreateElement");
    return nodes_.Add(element);
}

void CompactDocument::SetDocumentElement(Element element) {
    if (element == DocumentElement()) return;
    Unlink(element);
    LinkLast(kDocument, element);
}

void CompactDocument::AppendProcessingInstruction(const std::string& target, const std::string& data) {
    constexpr const char* kSource = "XmlDocument.AppendProcessingInstruction";
    Node instruction;
    instruction.instruction = true;
    instruction.name = Name(target, kSource);
    if (data.find("?>") != std::string::npos)
        ThrowXmlError(kSource, "A processing instruction cannot contain \"?>\"");
    // Stored even when empty, because the writer reads an instruction's text without testing for
    // kNone.
    instruction.text = StoreText(data);
    const std::uint32_t node = nodes_.Add(instruction);
    // An "xml" target goes to the very front, where an XML declaration has to stand; any other
    // goes just before the root, behind earlier instructions. Adding a, b and then xml to a
    // document with a root gives xml, a, b, root.
    const std::uint32_t before = target == "xml" ? nodes_[kDocument].first : DocumentElement();
    if (before != kNone)
        LinkBefore(before, node);
    else
        LinkLast(kDocument, node);
}

void CompactDocument::AppendChild(Element parent, Element child) {
    // Only a node with children can be an ancestor; new elements skip the walk up.
    if (child == parent || (nodes_[child].first != kNone && IsAncestor(child, parent)))
        ThrowXmlError("XmlNode.AppendChild", "A node cannot be appended to itself or below itself");
    // Reached only after the check, so a refused append leaves the child where it was.
    Unlink(child);
    LinkLast(parent, child);
}

void CompactDocument::SetAttribute(Element element, const std::string& name, const std::string& value) {
    const std::uint32_t key = Name(name, "XmlNode.SetAttribute");
    // `link` points at the index to follow, first the element's own and then each attribute's
    // next, so a new attribute can be hung on the end even when the list is empty. Setting a known
    // name replaces the value and keeps its position.
    std::uint32_t* link = &nodes_[element].attributes;
    for (; *link != kNone; link = &attributes_[*link].next) {
        if (attributes_[*link].name == key) {
            attributes_[*link].value = StoreText(value);
            return;
        }
    }
    Attribute attribute;
    attribute.name = key;
    attribute.value = StoreText(value);
    // The records' blocks never move: the link is still where it was.
    *link = attributes_.Add(attribute);
}

void CompactDocument::SetText(Element element, const std::string& text) {
    while (nodes_[element].first != kNone) Unlink(nodes_[element].first);
    // An empty text becomes kNone, so that an element without children is saved as "<name/>".
    nodes_[element].text = text.empty() ? kNone : StoreText(text);
}

// Walks the subtree in document order without recursion, so depth costs no stack. An element with
// text "x" and children b ("y", holding c with "z") and d ("w") gives "xyzw".
std::string CompactDocument::Text(Element element) {
    std::string text;
    std::uint32_t node = element;
    for (;;) {
        if (nodes_[node].text != kNone) text += texts_[nodes_[node].text];
        if (nodes_[node].first != kNone) {
            node = nodes_[node].first;
            continue;
        }
        while (node != element && nodes_[node].next == kNone) node = nodes_[node].parent;
        // The climb stops at the starting element, so its own siblings are not visited.
        if (node == element) return text;
        node = nodes_[node].next;
    }
}

}  // namespace torvik::sim::doors
