/*
 * Renders a package and everything below it either as indented text or as JSON, both built from
 * the same snapshot in memory. Collect walks the package tree through the store and gathers each
 * package with its lock, tagged values and elements, which InTreeOrder arranges so that parents
 * precede their children. The two public functions then only format that list, so a change of
 * order or content belongs in Collect and reaches both formats. Packages and elements are written
 * as flat lists, and the tree can be rebuilt from the parent ids they carry.
 */
#include "ModelDump.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostError.h"
#include "sim/script/Script.h"

namespace torvik::sim {

namespace {

struct DumpedElement {
    ElementRecord element;
    std::vector<TaggedValueRecord> taggedValues;
};

struct DumpedPackage {
    PackageRecord package;
    bool locked = false;
    std::vector<TaggedValueRecord> taggedValues;
    std::vector<DumpedElement> elements;  // in tree order
};

// Ids break ties between equal positions, so the order is total and the dump does not depend on
// how std::sort, which is not stable, arranges equals.
bool BySiblingOrder(const ElementRecord& a, const ElementRecord& b) {
    return a.position != b.position ? a.position < b.position : a.id < b.id;
}

// The package's elements, each after its parent. Elements whose parent is not in the package
// come at the top; elements caught in a parent cycle come last, from the lowest id on.
std::vector<ElementRecord> InTreeOrder(std::vector<ElementRecord> elements) {
    std::sort(elements.begin(), elements.end(), BySiblingOrder);
    std::unordered_map<std::int32_t, std::size_t> indexOf;
    for (std::size_t i = 0; i < elements.size(); ++i) indexOf.emplace(elements[i].id, i);
    std::unordered_map<std::int32_t, std::vector<std::size_t>> children;
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::int32_t parent = elements[i].parentId;
        // Three kinds of element become roots: those with parent 0, those that name themselves,
        // and those whose parent is not in this list. The loop runs over sorted elements, so the
        // roots and each list of children inherit the sibling order without another sort.
        if (parent != 0 && parent != elements[i].id && indexOf.count(parent))
            children[parent].push_back(i);
        else
            roots.push_back(i);
    }
    std::vector<bool> visited(elements.size(), false);
    std::vector<ElementRecord> ordered;
    ordered.reserve(elements.size());
    // Depth-first walk with an explicit stack, so deep nesting cannot exhaust the call stack.
    // Children are pushed in reverse because the last one pushed is popped first. The visited
    // check ends a walk that comes back to its start through a parent cycle.
    auto walk = [&](std::size_t start) {
        std::vector<std::size_t> stack{start};
        while (!stack.empty()) {
            const std::size_t at = stack.back();
            stack.pop_back();
            if (visited[at]) continue;
            visited[at] = true;
            // A copy, not a move: the ids in elements are still read below, by the child lookup
            // and by the sort of the leftovers.
            ordered.push_back(elements[at]);
            const auto found = children.find(elements[at].id);
            if (found == children.end()) continue;
            for (auto child = found->second.rbegin(); child != found->second.rend(); ++child) stack.push_back(*child);
        }
    };
    for (std::size_t root : roots) walk(root);
    // Whatever no root reaches is in a parent cycle or hangs below one. With element 1 at the top,
    // 2 under 3 and 3 under 2, the roots give 1, then the walk from 2 adds 2 and 3, and the walk
    // from 3 finds itself visited and adds nothing.
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!visited[i]) rest.push_back(i);
    std::sort(rest.begin(), rest.end(), [&](std::size_t a, std::size_t b) { return elements[a].id < elements[b].id; });
    for (std::size_t i : rest) walk(i);
    return ordered;
}

std::vector<DumpedPackage> Collect(ModelStore& store, std::int32_t packageId) {
    std::optional<PackageRecord> top = store.FindPackage(packageId);
    if (!top) ThrowHostError("No package with id " + std::to_string(packageId));
    std::vector<DumpedPackage> packages;
    std::vector<PackageRecord> stack{std::move(*top)};
    while (!stack.empty()) {
        DumpedPackage dumped;
        dumped.package = std::move(stack.back());
        stack.pop_back();
        // A package's lock is kept on its element's row, not on its own. If that row is gone, the
        // package is reported as unlocked instead of failing the dump.
        dumped.locked = store.ElementLocked(dumped.package.elementId).value_or(false);
        dumped.taggedValues = store.TaggedValues(dumped.package.elementId);
        // One query fetches the tags of all the package's elements, which are then grouped by
        // owner, instead of one query per element. The lookup with [] below yields an empty list
        // for an element without tags.
        std::unordered_map<std::int32_t, std::vector<TaggedValueRecord>> taggedValuesOf;
        for (TaggedValueRecord& tv : store.TaggedValuesOfPackage(dumped.package.id))
            taggedValuesOf[tv.elementId].push_back(std::move(tv));
        for (ElementRecord& element : InTreeOrder(store.AllElements(dumped.package.id))) {
            std::vector<TaggedValueRecord> taggedValues = std::move(taggedValuesOf[element.id]);
            dumped.elements.push_back({std::move(element), std::move(taggedValues)});
        }
        // Pushing the children in reverse makes the first sibling the next package popped, so its
        // whole subtree is listed before the second sibling. This must come before dumped is moved
        // into the result, since it reads the package's id.
        std::vector<PackageRecord> children = store.ChildPackages(dumped.package.id);
        for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(std::move(*child));
        packages.push_back(std::move(dumped));
    }
    return packages;
}

// "text", quoted as an event's field is; null when absent.
std::string Quote(const std::optional<std::string>& text) {
    // An absent text is written as a bare null, which keeps it distinct from an empty text,
    // written with its quotes.
    if (!text) return "null";
    std::string out;
    headless::AppendQuoted(out, *text);
    return out;
}

const char* Bool(bool value) { return value ? "true" : "false"; }

void AppendTaggedValues(std::string& out, const char* indent, const std::vector<TaggedValueRecord>& taggedValues) {
    for (const TaggedValueRecord& tv : taggedValues)
        out += std::string(indent) + "tagged " + Quote(tv.name) + " value " + Quote(tv.value) + " notes " +
               Quote(tv.notes) + "\n";
}

using Json = nlohmann::ordered_json;

Json OptionalJson(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json TaggedValuesJson(const std::vector<TaggedValueRecord>& taggedValues) {
    Json list = Json::array();
    for (const TaggedValueRecord& tv : taggedValues)
        list.push_back({{"name", tv.name}, {"value", OptionalJson(tv.value)}, {"notes", OptionalJson(tv.notes)}});
    return list;
}

}  // namespace

std::string DumpPackageText(ModelStore& store, std::int32_t packageId) {
    std::string out;
    for (const DumpedPackage& dumped : Collect(store, packageId)) {
        const PackageRecord& p = dumped.package;
        out += "package " + std::to_string(p.id) + " " + Quote(p.name) + " guid " + Quote(p.guid) + " parent " +
               std::to_string(p.parentId) + " position " + std::to_string(p.position) + " locked " +
               Bool(dumped.locked) + " connected " + Bool(p.connected) + "\n";
        AppendTaggedValues(out, "  ", dumped.taggedValues);
        for (const DumpedElement& de : dumped.elements) {
            const ElementRecord& e = de.element;
            out += "  element " + std::to_string(e.id) + " " + Quote(e.Field(host::ElementField::Name)) + " type " +
                   Quote(e.type) + " parent " + std::to_string(e.parentId) + " position " + std::to_string(e.position) +
                   " locked " + Bool(e.locked) + "\n";
            // Name is skipped because the element's own line already carries it; the other fields
            // follow in the order of kElementFields, absent ones included.
            for (host::ElementField field : host::kElementFields)
                if (field != host::ElementField::Name)
                    out += "    " + std::string(host::ElementFieldName(field)) + " " + Quote(e.Field(field)) + "\n";
            AppendTaggedValues(out, "    ", de.taggedValues);
        }
    }
    return out;
}

std::string DumpPackageJson(ModelStore& store, std::int32_t packageId) {
    // The keys appear in the order they are added here, because ordered_json keeps insertion order
    // where the default json type would sort them by name.
    Json packages = Json::array();
    for (const DumpedPackage& dumped : Collect(store, packageId)) {
        const PackageRecord& p = dumped.package;
        Json elements = Json::array();
        for (const DumpedElement& de : dumped.elements) {
            const ElementRecord& e = de.element;
            Json fields = Json::object();
            for (host::ElementField field : host::kElementFields)
                if (field != host::ElementField::Name)
                    fields[std::string(host::ElementFieldName(field))] = OptionalJson(e.Field(field));
            elements.push_back({{"id", e.id},
                                {"name", OptionalJson(e.Field(host::ElementField::Name))},
                                {"type", e.type},
                                {"parent", e.parentId},
                                {"position", e.position},
                                {"locked", e.locked},
                                {"fields", std::move(fields)},
                                {"taggedValues", TaggedValuesJson(de.taggedValues)}});
        }
        packages.push_back({{"id", p.id},
                            {"name", p.name},
                            {"guid", p.guid},
                            {"parent", p.parentId},
                            {"position", p.position},
                            {"locked", dumped.locked},
                            {"connected", p.connected},
                            {"taggedValues", TaggedValuesJson(dumped.taggedValues)},
                            {"elements", std::move(elements)}});
    }
    Json dump = {{"packages", std::move(packages)}};
    // Indents by two spaces and leaves non-ASCII text unescaped. With the replace handler, invalid
    // UTF-8 in a stored text becomes U+FFFD; the default handler would throw and lose the whole
    // dump.
    return dump.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace torvik::sim
