/*
 * Turns the JSON text of a world into timeline, faults and modules, and throws WorldError at the
 * first thing that does not fit. Work goes in two stages: the Parse functions check keys and types
 * and build plain structures, then CheckModule and CheckLinkModules test the rules that tie those
 * structures together. Links are checked last of all, since they need the complete set of modules.
 * Each helper is handed a text saying where it is in the file, which becomes the start of its
 * error message. The two check functions do not depend on JSON, so World::AddModule applies them
 * to modules built in code.
 */
#include "sim/doors/WorldFile.h"

#include <initializer_list>
#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "sim/doors/Attributes.h"
#include "sim/doors/Hierarchy.h"

namespace torvik::sim::doors {

namespace {

using nlohmann::json;

// Keys form a closed set, so a misspelt optional key is an error instead of silently leaving its
// default in force. Callers therefore have to extend the list here whenever they start to read a
// new key.
void CheckKeys(const json& value, std::initializer_list<const char*> allowed, const std::string& where) {
    if (!value.is_object()) throw WorldError(where + ": expected an object");
    for (const auto& item : value.items()) {
        bool known = false;
        for (const char* key : allowed) known = known || item.key() == key;
        if (!known) throw WorldError(where + ": unknown key \"" + item.key() + "\"");
    }
}

// An absent key gives nullptr and leaves it to the caller to choose a default or an error. A key
// that is present with the wrong type throws, and that includes null, which does not count as
// absent.
const json* Member(const json& value, const char* key, json::value_t type, const char* typeName,
                   const std::string& where) {
    const auto found = value.find(key);
    if (found == value.end()) return nullptr;
    // The parser gives plain non-negative numbers the unsigned type, but a whole number written
    // with a minus sign the signed one. So 7 matches at once, -0 passes through the second test,
    // and -3 and 7.0 are refused.
    const bool matches = found->type() == type ||
                         (type == json::value_t::number_unsigned && found->is_number_integer() &&
                          found->get<std::int64_t>() >= 0);
    if (!matches) throw WorldError(where + ": \"" + key + "\" must be " + typeName);
    // The pointer leads into the parsed tree, so it is good only while the root in ReadWorld
    // lives.
    return &*found;
}

// With the default fallback a missing key and an empty text look alike, so callers that require a
// value test for the empty text.
std::string String(const json& value, const char* key, const std::string& where, std::string fallback = {}) {
    const json* member = Member(value, key, json::value_t::string, "a text", where);
    return member != nullptr ? member->get<std::string>() : std::move(fallback);
}

bool Bool(const json& value, const char* key, const std::string& where, bool fallback) {
    const json* member = Member(value, key, json::value_t::boolean, "true or false", where);
    return member != nullptr ? member->get<bool>() : fallback;
}

// Unlike the other readers this one has no fallback: a missing number throws.
std::uint64_t Unsigned(const json& value, const char* key, const std::string& where,
                       std::uint64_t maximum) {
    const json* member = Member(value, key, json::value_t::number_unsigned, "a whole number", where);
    if (member == nullptr) throw WorldError(where + ": \"" + key + "\" is missing");
    const auto number = member->get<std::uint64_t>();
    // The limit is tested in 64 bits before the caller narrows the value. With a 32-bit limit,
    // 4294967296 is refused here, where a bare cast would have turned it into 0.
    if (number > maximum) throw WorldError(where + ": \"" + key + "\" is too large");
    return number;
}

const json& Array(const json& value, const char* key, const std::string& where) {
    // The function returns a reference, so the list standing in for a missing key must outlive the
    // call; hence the static. Callers then treat a missing list exactly like an empty one.
    static const json empty = json::array();
    const json* member = Member(value, key, json::value_t::array, "a list", where);
    return member != nullptr ? *member : empty;
}

// Matching is exact and case-sensitive. A missing "state" arrives as the empty text and ends in
// the same error as an unknown one.
WindowState ParseState(const std::string& text, const std::string& where) {
    if (text == "nodatabase") return WindowState::NoDatabase;
    if (text == "initializing") return WindowState::Initializing;
    if (text == "awaitinglogin") return WindowState::AwaitingLogin;
    if (text == "confirmingpassword") return WindowState::ConfirmingPassword;
    if (text == "ready") return WindowState::Ready;
    throw WorldError(where + ": unknown state \"" + text + "\"");
}

std::vector<TimelineEntry> ParseTimeline(const json& list) {
    std::vector<TimelineEntry> timeline;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "windows[" + std::to_string(i) + "]";
        CheckKeys(list[i], {"from", "state"}, where);
        TimelineEntry entry;
        entry.fromMs = static_cast<std::uint32_t>(
            Unsigned(list[i], "from", where, std::numeric_limits<std::uint32_t>::max()));
        entry.state = ParseState(String(list[i], "state", where), where);
        // Comparing with the previous entry is enough, since the ones before it were accepted in
        // order. Equal times pass, as they do in World::SetTimeline.
        if (!timeline.empty() && entry.fromMs < timeline.back().fromMs)
            throw WorldError(where + ": \"from\" goes back in time");
        timeline.push_back(entry);
    }
    return timeline;
}

std::vector<Fault> ParseFaults(const json& list) {
    std::vector<Fault> faults;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "faults[" + std::to_string(i) + "]";
        CheckKeys(list[i], {"call", "kind"}, where);
        Fault fault;
        fault.atCall = Unsigned(list[i], "call", where, std::numeric_limits<std::uint64_t>::max());
        if (fault.atCall == 0) throw WorldError(where + ": calls count from 1");
        const std::string kind = String(list[i], "kind", where);
        if (kind == "disconnect")
            fault.kind = FaultKind::Disconnect;
        else if (kind == "fail")
            fault.kind = FaultKind::CallFailed;
        else
            throw WorldError(where + ": unknown kind \"" + kind + "\"");
        faults.push_back(fault);
    }
    return faults;
}

// Only the form of each entry is checked here; empty and repeated names are caught later by
// CheckModule. An entry with just a name is an object attribute that is not a system one.
std::vector<AttributeDefinition> ParseAttributes(const json& list, const std::string& where) {
    std::vector<AttributeDefinition> attributes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ".attributes[" + std::to_string(i) + "]";
        CheckKeys(list[i], {"name", "object", "system"}, at);
        AttributeDefinition definition;
        definition.name = String(list[i], "name", at);
        definition.object = Bool(list[i], "object", at, true);
        definition.system = Bool(list[i], "system", at, false);
        attributes.push_back(std::move(definition));
    }
    return attributes;
}

std::vector<View> ParseViews(const json& list, const std::string& where) {
    std::vector<View> views;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ".views[" + std::to_string(i) + "]";
        CheckKeys(list[i], {"name", "displays", "loadable"}, at);
        View view;
        view.name = String(list[i], "name", at);
        view.loadable = Bool(list[i], "loadable", at, true);
        for (const json& number : Array(list[i], "displays", at)) {
            // Whether the module really has these objects cannot be told yet, because ParseModule
            // reads the views before the objects; CheckModule compares the two.
            if (!number.is_number_integer()) throw WorldError(at + ": \"displays\" lists absolute numbers");
            view.displays.insert(number.get<std::int32_t>());
        }
        views.push_back(std::move(view));
    }
    return views;
}

TablePart ParseTablePart(const std::string& text, const std::string& where) {
    if (text == "table") return TablePart::Table;
    if (text == "row") return TablePart::Row;
    if (text == "cell") return TablePart::Cell;
    throw WorldError(where + ": \"table\" must be table, row or cell");
}

// Whether "via" names a link module is settled by CheckLinkModules once the modules are known. The
// target module and number are taken as written, so a link may lead to something this world does
// not contain.
std::vector<OutLink> ParseLinks(const json& list, const std::string& where) {
    std::vector<OutLink> links;
    links.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ".links[" + std::to_string(i) + "]";
        CheckKeys(list[i], {"via", "to", "absno"}, at);
        OutLink link;
        link.linkModule = String(list[i], "via", at);
        link.targetModule = String(list[i], "to", at);
        link.targetNumber = static_cast<std::int32_t>(
            Unsigned(list[i], "absno", at, std::numeric_limits<std::int32_t>::max()));
        if (link.linkModule.empty() || link.targetModule.empty())
            throw WorldError(at + ": \"via\" and \"to\" name modules");
        links.push_back(std::move(link));
    }
    return links;
}

// `where` names the module and the object before this one, for errors found before the
// object's own absolute number is known.
DoorsObject ParseObject(const json& value, int level, const std::string& moduleWhere,
                        const std::string& where) {
    // The number is read before the keys are checked, so that an unknown key can be reported with
    // the object's own number. That moves the test for an object up here, ahead of CheckKeys.
    if (!value.is_object()) throw WorldError(where + ": expected an object");
    DoorsObject object;
    object.absoluteNumber = static_cast<std::int32_t>(
        Unsigned(value, "absno", where, std::numeric_limits<std::int32_t>::max()));
    const std::string at = moduleWhere + ": object " + std::to_string(object.absoluteNumber);
    CheckKeys(value, {"absno", "heading", "text", "shortText", "createdBy", "createdOn",
                      "lastModifiedOn", "number", "values", "deleted", "unreadable",
                      "hiddenInDisplay", "table", "links", "children"},
              at);
    // The level comes from the nesting of the lists, not from a key. "children" is accepted above
    // but left to ParseObjects, which walks the tree.
    object.level = level;
    object.heading = String(value, "heading", at);
    object.text = String(value, "text", at);
    object.shortText = String(value, "shortText", at);
    object.createdBy = String(value, "createdBy", at);
    object.createdOn = String(value, "createdOn", at);
    object.lastModifiedOn = String(value, "lastModifiedOn", at);
    object.number = String(value, "number", at);
    object.deleted = Bool(value, "deleted", at, false);
    object.unreadable = Bool(value, "unreadable", at, false);
    object.hiddenInDisplay = Bool(value, "hiddenInDisplay", at, false);
    // The key is tested first because ParseTablePart has no value for "no table part": an absent
    // key would reach it as the empty text and throw.
    if (value.contains("table")) object.tablePart = ParseTablePart(String(value, "table", at), at);
    object.links = ParseLinks(Array(value, "links", at), at);
    if (const json* values = Member(value, "values", json::value_t::object, "an object", at)) {
        for (const auto& item : values->items()) {
            // Names are not compared with the module's attributes at this point; that waits for
            // CheckModule.
            if (!item.value().is_string())
                throw WorldError(at + ": the value of \"" + item.key() + "\" must be a text");
            object.values.emplace(item.key(), item.value().get<std::string>());
        }
    }
    return object;
}

// The object tree, flattened in module order without recursion, so that any depth reads.
std::vector<DoorsObject> ParseObjects(const json& top, const std::string& where) {
    // One list being walked and the index of its next element. The stack holds one frame for each
    // open list from the top level down.
    struct Frame {
        const json* list;
        std::size_t next;
    };
    std::vector<DoorsObject> objects;
    // For A with children B and C, followed by D, the result is A, B, C, D with levels 1, 2, 2, 1:
    // each object is stored before its children, and they come before its next sibling.
    std::vector<Frame> stack{{&top, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.list->size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before any children are pushed. The push below may reallocate the
        // stack and leave the frame reference dangling, so the frame must not be touched after it.
        const json& value = (*frame.list)[frame.next++];
        // Taken before the push, the stack's size is the depth of the current list: 1 for the top
        // level, 2 for its children.
        const int level = static_cast<int>(stack.size());
        const std::string before =
            objects.empty() ? where + ": the first object"
                            : where + ": the object after object " +
                                  std::to_string(objects.back().absoluteNumber);
        objects.push_back(ParseObject(value, level, where, before));
        // The frames keep pointers into the parsed tree, which stays unchanged throughout the
        // walk.
        const json& children = Array(value, "children", before);
        if (!children.empty()) stack.push_back({&children, 0});
    }
    return objects;
}

Module ParseModule(const json& value, const std::string& where) {
    CheckKeys(value, {"path", "type", "prefix", "open", "displayed", "paragraphNumbers",
                      "attributes", "views", "objects"},
              where);
    Module module;
    // The path is read before the other members so that their errors can name the module as well
    // as its position in the file.
    module.fullName = String(value, "path", where);
    if (module.fullName.empty()) throw WorldError(where + ": \"path\" is missing");
    const std::string at = where + " (" + module.fullName + ")";
    module.type = String(value, "type", at, "Formal");
    module.prefix = String(value, "prefix", at);
    module.open = Bool(value, "open", at, false);
    module.displayed = Bool(value, "displayed", at, false);
    module.paragraphNumbers = Bool(value, "paragraphNumbers", at, true);
    module.attributes = ParseAttributes(Array(value, "attributes", at), at);
    module.views = ParseViews(Array(value, "views", at), at);
    module.objects = ParseObjects(Array(value, "objects", at), at);
    return module;
}

}  // namespace

// Covers what can be judged from the module alone; links need the other modules and have their own
// check. It changes nothing and stops at the first broken rule.
void CheckModule(const Module& module) {
    const std::string& where = module.fullName;
    if (module.type != "Formal" && module.type != "Link" && module.type != "Descriptive")
        throw WorldError(where + ": type must be Formal, Link or Descriptive");
    if (module.displayed && !module.open) throw WorldError(where + ": displayed but not open");
    std::unordered_set<std::string> attributeNames;
    for (const AttributeDefinition& definition : module.attributes) {
        if (definition.name.empty()) throw WorldError(where + ": an attribute has no name");
        // The insertion reports false for a name already in the set, so one step both records the
        // name and finds the repeat. The finished set is used again below for the objects' values.
        if (!attributeNames.insert(definition.name).second)
            throw WorldError(where + ": attribute \"" + definition.name + "\" is defined twice");
        // A fixed name is refused only as an object attribute not marked as system, which is what
        // an entry with just a name amounts to. Setting "system" to true or "object" to false lets
        // it through.
        if (IsFixedAttribute(definition.name) && definition.object && !definition.system)
            throw WorldError(where + ": \"" + definition.name + "\" is a system attribute");
    }
    // The set starts with the standard view, so a module cannot define one of that name. ListViews
    // puts that view first by itself and would otherwise list it twice.
    std::unordered_set<std::string> viewNames{kStandardView};
    for (const View& view : module.views)
        if (!viewNames.insert(view.name).second)
            throw WorldError(where + ": view \"" + view.name + "\" is defined twice");
    // Levels from a file follow the nesting, but a module passed to World::AddModule brings
    // whatever its caller put there.
    CheckLevels(module);
    std::unordered_set<std::int32_t> numbers;
    for (const DoorsObject& object : module.objects) {
        const std::string at = where + ": object " + std::to_string(object.absoluteNumber);
        // The file reader lets 0 through, so this is where it is refused. World::AddObject relies
        // on 0 being no real number: it means "top level" for a parent and "choose one" for a new
        // object.
        if (object.absoluteNumber <= 0) throw WorldError(at + ": absolute numbers start at 1");
        if (!numbers.insert(object.absoluteNumber).second) throw WorldError(at + " appears twice");
        for (const auto& [name, text] : object.values)
            if (attributeNames.count(name) == 0)
                throw WorldError(at + ": \"" + name + "\" is not an attribute of the module");
    }
    // This loop has to follow the one over the objects, which collects the full set of numbers.
    for (const View& view : module.views)
        for (const std::int32_t number : view.displays)
            if (numbers.count(number) == 0)
                throw WorldError(where + ": view \"" + view.name + "\" displays object " +
                                 std::to_string(number) + ", which the module lacks");
}

// Fills the world as it goes, so after an exception it may hold a part of the file;
// World::FromText then throws the whole world away. Modules are appended, and the test for
// repeated names covers only those in this text, so the world should come in without modules.
void ReadWorld(const std::string& jsonText, WorldState& world) {
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::exception& error) {  // a syntax error, or a number beyond a double
        throw WorldError(std::string("the world file is not JSON: ") + error.what());
    }
    CheckKeys(root, {"windows", "faults", "modules"}, "the world file");
    // Without "windows" the world keeps the timeline it came with, whereas an empty list replaces
    // it with an empty one. Faults make no such difference: a missing list clears them.
    if (root.contains("windows"))
        world.timeline = ParseTimeline(Array(root, "windows", "the world file"));
    world.faults = ParseFaults(Array(root, "faults", "the world file"));
    const json& modules = Array(root, "modules", "the world file");
    std::unordered_set<std::string> paths;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        Module module = ParseModule(modules[i], "modules[" + std::to_string(i) + "]");
        CheckModule(module);
        // The name has to be recorded before the module is moved into the world, since its text
        // moves along with it.
        if (!paths.insert(module.fullName).second)
            throw WorldError(module.fullName + ": the database has two modules of that name");
        world.modules.push_back(std::move(module));
    }
    // A second pass, so that a module may link through a link module listed further down in the
    // file.
    for (const Module& module : world.modules) CheckLinkModules(module, world);
}

// The world must already hold the link modules in question. A "via" that names an existing Formal
// module fails just like one that names nothing.
void CheckLinkModules(const Module& module, WorldState& world) {
    for (const DoorsObject& object : module.objects)
        for (const OutLink& link : object.links) {
            const Module* via = world.FindModule(link.linkModule);
            if (via == nullptr || via->type != "Link")
                throw WorldError(module.fullName + ": object " + std::to_string(object.absoluteNumber) +
                                 ": a link goes through \"" + link.linkModule + "\", which is no link module");
        }
}

}  // namespace torvik::sim::doors
