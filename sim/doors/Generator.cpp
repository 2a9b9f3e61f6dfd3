/*
 * Builds modules of made-up requirements from a seed, and alters existing ones by given fractions.
 * Generation first lays out the tree of levels, then gives headings to objects with children and
 * text to the rest, and finally adds links if asked. A change edits objects, removes leaves and
 * inserts new siblings, and reports how many of each. The draws within one call share a generator,
 * so an added or moved draw alters everything drawn after it; links use a separate one.
 */
#include "sim/doors/Generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace torvik::sim::doors {

namespace {

// std::mt19937's sequence is fixed by the standard; the distributions are not, so draws are
// made from its raw output.
std::uint32_t Draw(std::mt19937& rng, std::size_t n) { return static_cast<std::uint32_t>(rng() % n); }

// The list must not be empty, because the draw takes a remainder by its length.
template <std::size_t N>
const char* Pick(std::mt19937& rng, const std::array<const char*, N>& words) {
    return words[Draw(rng, N)];
}

constexpr std::array<const char*, 8> kAttributeNames = {
    "Priority", "Status", "Owner", "Verification Method", "Release", "Safety Class", "Source", "Risk"};
constexpr std::array<const char*, 10> kTopics = {
    "Interfaces", "Performance", "Safety", "Power Supply", "Start-up", "Diagnostics",
    "Communication", "Storage", "User Interaction", "Maintenance"};
constexpr std::array<const char*, 8> kVerbs = {
    "report", "record", "reject", "display", "transmit", "limit", "monitor", "restore"};
constexpr std::array<const char*, 8> kNouns = {
    "the supply voltage", "every fault code", "the operator's input", "the sensor readings",
    "the configuration", "the motor current", "the event log", "the cabin temperature"};

// Places 0 to 7 use the list; place 8 becomes "Attribute 9".
std::string AttributeName(std::size_t i) {
    return i < kAttributeNames.size() ? kAttributeNames[i] : "Attribute " + std::to_string(i + 1);
}

// The kind of value follows the attribute's place, not its name, so reordering kAttributeNames
// calls for matching cases here. Each branch makes exactly one draw, which keeps the later
// sequence independent of the branch taken.
std::string AttributeValue(std::mt19937& rng, std::size_t attribute) {
    switch (attribute) {
        case 0: return Pick(rng, std::array<const char*, 3>{"High", "Medium", "Low"});
        case 1: return Pick(rng, std::array<const char*, 4>{"Draft", "Proposed", "Approved", "Rejected"});
        case 3: return Pick(rng, std::array<const char*, 4>{"Test", "Analysis", "Inspection", "Demonstration"});
        default: return "Value " + std::to_string(1 + Draw(rng, 20));
    }
}

std::string Date(std::mt19937& rng, int year) {
    // Days end at 28 so that the date exists in every month. Day and month are drawn in separate
    // statements, which fixes their order.
    const std::uint32_t day = 1 + Draw(rng, 28);
    const std::uint32_t month = 1 + Draw(rng, 12);
    // Day 7 and month 3 of 2022 give "07/03/2022".
    return (day < 10 ? "0" : "") + std::to_string(day) + (month < 10 ? "/0" : "/") + std::to_string(month) +
           "/" + std::to_string(year);
}

std::string RequirementText(std::mt19937& rng, std::int32_t number) {
    // The time is a multiple of 10, from 10 to 500 ms.
    std::string text = std::string("The system shall ") + Pick(rng, kVerbs) + " " + Pick(rng, kNouns) +
                       " within " + std::to_string(10 * (1 + Draw(rng, 50))) + " ms";
    // Some texts carry markup characters, a non-ASCII character and a second line.
    if (number % 37 == 0) text += " when the load is <= 80 % & the temperature is below 85 \xC2\xB0""C";
    text += '.';
    // The extras depend on the number and not on a draw, so it is predictable which objects have
    // them; 851 is the first number divisible by both 37 and 23 and gets both.
    if (number % 23 == 0) text += "\nNote: see the interface control document.";
    return text;
}

// About four in five attributes receive a value. The others get no entry at all, which also
// exercises objects with missing values.
void FillObject(std::mt19937& rng, DoorsObject& object, const std::vector<std::string>& attributes) {
    object.createdBy = "user" + std::to_string(1 + Draw(rng, 8));
    object.createdOn = Date(rng, 2022);
    object.lastModifiedOn = Date(rng, 2023);
    for (std::size_t a = 0; a < attributes.size(); ++a)
        if (Draw(rng, 5) != 0) object.values[attributes[a]] = AttributeValue(rng, a);
}

// The indices of `count` distinct items out of `n`, drawn by a partial shuffle.
std::vector<std::size_t> Choose(std::mt19937& rng, std::vector<std::size_t> items, std::size_t count) {
    // Asking for more than there is yields all items, in shuffled order.
    count = std::min(count, items.size());
    // Place k is swapped with one from k onwards, so nothing chosen earlier can be drawn again.
    // From 0, 1, 2, 3 with a count of 2, draws of 2 and 0 give first 2, 1, 0, 3 and then no
    // change, so the result is 2 and 1.
    for (std::size_t k = 0; k < count; ++k) std::swap(items[k], items[k + Draw(rng, items.size() - k)]);
    items.resize(count);
    return items;
}

std::size_t CountOf(double fraction, std::size_t n) {
    // Fractions outside 0 to 1 are clamped, and halves round up: 0.25 of 10 is 2.5 and gives 3.
    return static_cast<std::size_t>(std::llround(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(n)));
}

// Objects without children: removing one, or adding a sibling after it, keeps the tree intact.
std::vector<std::size_t> Leaves(const Module& module) {
    std::vector<std::size_t> leaves;
    const std::vector<DoorsObject>& objects = module.objects;
    // An object has children exactly when the next one is deeper. Levels 1, 2, 2, 1 make the
    // objects at 1, 2 and 3 leaves.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (i + 1 == objects.size() || objects[i + 1].level <= objects[i].level) leaves.push_back(i);
    return leaves;
}

std::vector<std::string> ExportedAttributes(const Module& module) {
    std::vector<std::string> names;
    for (const AttributeDefinition& definition : module.attributes)
        if (definition.object && !definition.system) names.push_back(definition.name);
    return names;
}

// 0, 1, 1, 2, 2 or 3 links to objects drawn from the whole module (the object itself excepted).
void AddLinks(const GeneratorOptions& options, Module& module) {
    constexpr std::array<std::size_t, 6> kLinkCounts = {0, 1, 1, 2, 2, 3};
    const std::size_t n = module.objects.size();
    // With a single object there is no other to link to, and the draw below would divide by zero.
    if (n < 2) return;
    // A generator of its own keeps the draws for links out of the module's own sequence.
    std::mt19937 rng(options.seed ^ 0x9E3779B9U);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t count = kLinkCounts[Draw(rng, kLinkCounts.size())];
        for (std::size_t k = 0; k < count; ++k) {
            // The offset runs from 1 to n - 1, so it never comes back to i. With n = 5, i = 3 and
            // a draw of 2 the target is 6 % 5 = 1. Two links of one object may share a target.
            const std::size_t target = (i + 1 + Draw(rng, n - 1)) % n;
            module.objects[i].links.push_back(
                {options.linkModule, module.fullName, module.objects[target].absoluteNumber});
        }
    }
}

}  // namespace

// It holds no objects; the links themselves sit in the source objects and refer to this module by
// name.
Module GenerateLinkModule(const GeneratorOptions& options) {
    Module module;
    module.fullName = options.linkModule;
    module.type = "Link";
    return module;
}

Module GenerateModule(const GeneratorOptions& options) {
    std::mt19937 rng(options.seed);
    Module module;
    module.fullName = options.fullName;
    module.prefix = options.prefix;
    std::vector<std::string> attributes;
    for (std::size_t a = 0; a < options.userAttributes; ++a) {
        attributes.push_back(AttributeName(a));
        module.attributes.push_back({attributes.back(), true, false});
    }
    // Definitions that the export leaves out: a system attribute and a module attribute.
    module.attributes.push_back({"Last Modified By", true, true});
    module.attributes.push_back({"Module Owner", false, false});
    module.objects.resize(options.objects);
    int level = 0;
    for (std::size_t i = 0; i < options.objects; ++i) {
        const std::uint32_t step = Draw(rng, 100);
        // The first object starts at level 1. After that, steps 0 to 29 go one level deeper unless
        // the maximum is reached, 80 to 99 draw a level from 1 to the current one, and the rest
        // stay. A level never rises by more than one, so no object lacks its parent.
        if (level == 0 || (step < 30 && level < options.maxDepth))
            ++level;
        else if (step >= 80)
            level = 1 + static_cast<int>(Draw(rng, static_cast<std::size_t>(level)));
        DoorsObject& object = module.objects[i];
        object.absoluteNumber = static_cast<std::int32_t>(i + 1);
        object.level = level;
        FillObject(rng, object, attributes);
    }
    // A second pass is needed because whether an object has children shows only in the level of
    // the next one.
    for (std::size_t i = 0; i < options.objects; ++i) {
        DoorsObject& object = module.objects[i];
        const bool hasChildren = i + 1 < options.objects && module.objects[i + 1].level > object.level;
        if (hasChildren)
            object.heading = std::string(Pick(rng, kTopics)) + " " + std::to_string(object.absoluteNumber);
        else
            object.text = RequirementText(rng, object.absoluteNumber);
        if (object.absoluteNumber % 5 == 0) object.shortText = "Item " + std::to_string(object.absoluteNumber);
    }
    if (options.links) AddLinks(options, module);
    return module;
}

// Works in place. Edited objects are not kept out of the removal, so one object can be counted
// both as changed and as removed.
ChangeCounts ChangeModule(Module& module, const ChangeOptions& options) {
    std::mt19937 rng(options.seed);
    const std::size_t n = module.objects.size();
    const std::vector<std::string> attributes = ExportedAttributes(module);
    ChangeCounts counts;

    std::vector<std::size_t> all(n);
    std::iota(all.begin(), all.end(), std::size_t{0});
    for (const std::size_t i : Choose(rng, std::move(all), CountOf(options.changed, n))) {
        DoorsObject& object = module.objects[i];
        if (!object.heading.empty())
            object.heading += " (revised)";
        else
            object.text += " Revised.";
        // This may give the object a value it did not have before.
        if (!attributes.empty())
            object.values[attributes[Draw(rng, attributes.size())]] = "Changed " + std::to_string(options.seed);
        object.lastModifiedOn = Date(rng, 2024);
        ++counts.changed;
    }

    const std::vector<std::size_t> leaves = Leaves(module);
    std::vector<bool> removed(n, false);
    // The share is taken of all objects but capped at the number of leaves, so fewer may go than
    // asked. Leaves are determined once, so a parent that loses its last child stays.
    for (const std::size_t i : Choose(rng, leaves, CountOf(options.removed, n))) {
        removed[i] = true;
        ++counts.removed;
    }
    std::vector<std::size_t> additionsAfter(n, 0);
    const std::size_t additions = leaves.empty() ? 0 : CountOf(options.added, n);
    // Several additions can follow the same leaf, and the leaf may be one of the removed; the new
    // objects then stand in its place.
    for (std::size_t k = 0; k < additions; ++k) ++additionsAfter[leaves[Draw(rng, leaves.size())]];

    std::int32_t highest = 0;
    // Taken before the removal, so the number of a removed object is not given to a new one.
    for (const DoorsObject& object : module.objects) highest = std::max(highest, object.absoluteNumber);
    std::vector<DoorsObject> objects;
    objects.reserve(n - counts.removed + additions);
    for (std::size_t i = 0; i < n; ++i) {
        // Read before the object is moved away; the additions take it to become siblings, even
        // when the object itself is dropped.
        const int level = module.objects[i].level;
        if (!removed[i]) objects.push_back(std::move(module.objects[i]));
        for (std::size_t k = 0; k < additionsAfter[i]; ++k) {
            DoorsObject object;
            object.absoluteNumber = ++highest;
            object.level = level;
            object.text = RequirementText(rng, object.absoluteNumber);
            FillObject(rng, object, attributes);
            objects.push_back(std::move(object));
            ++counts.added;
        }
    }
    module.objects = std::move(objects);
    return counts;
}

}  // namespace torvik::sim::doors
