// Randomized imports, seeded and repeatable: a module changes between imports (objects added,
// moved, deleted and returned, values with odd characters, an attribute renamed to names that
// read as rules) and some exports are made to hold repeated identifiers, objects that are their
// own parents or parent cycles. After every import the model must be what a simple reference
// says; an accepted import repeated at once writes nothing, and a refused one changed nothing.
//
// TORVIK_RANDOM_IMPORT_SEEDS (one case per seed 1 to N, default 4) and
// TORVIK_RANDOM_IMPORT_STEPS (imports per seed, default 8) make the run longer; scripts/soak.sh
// sets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/AsciiCase.h"
#include "common/TextLines.h"
#include "common/Utilities.h"
#include "import/ImportText.h"
#include "import_run/ImportFixture.h"

namespace torvik::testing_import {
namespace {

constexpr const char kRandomRules[] = "Object Heading --> Name\r\nObject Text --> Notes\r\nPriority --> (Tagged Value)\r\n";
const std::vector<std::string> kRuleLines = {"Object Heading --> Name", "Object Text --> Notes",
                                             "Priority --> (Tagged Value)"};

// Values that have made imports fail or never settle: line breaks of every kind, characters
// XML refuses, markup, text that reads as a rule.
const std::vector<std::string> kOddValues = {
    "plain", "a\rb", "a\nb", "c\r\nd", "e\r\r\nf", "x\xEF\xBF\xBEy", "ctl\x01z\x1F", "<&> \"q\"", "Prio --> Notes",
    "[x] y]", "\xC3\xBCmlaut", "trailing ", " lead", "tab\there", ""};
// Names for the one unmapped attribute; some of them read as rules or split into lines.
const std::vector<std::string> kAttributeNames = {"Risk", "Risk --> Notes", "Risk\r\nPriority --> Name",
                                                  "Q [: Priority]", "Q [: Priority] -->", "Risk [mm]", "Risk2"};

int FromEnvironment(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text ? std::max(1, std::atoi(text)) : otherwise;
}

// A value as the model keeps it once imported: without the characters XML refuses (the export
// repair takes them out), with a line feed alone made CR LF and every other line break as DOORS
// gives it.
std::string Stored(const std::string& value) {
    std::string kept;
    for (std::size_t at = 0; at < value.size(); ++at) {
        const auto c = static_cast<unsigned char>(value[at]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        if (value.compare(at, 3, "\xEF\xBF\xBE") == 0 || value.compare(at, 3, "\xEF\xBF\xBF") == 0) {
            at += 2;
            continue;
        }
        kept += value[at];
    }
    return LineFeedsToCrLf(kept);
}

struct RefObject {
    int parent = 0;  // 0 at the top
    std::string heading, text, priority;
};

// The module as a tree of absolute numbers; children keep their order.
class ReferenceModule {
public:
    explicit ReferenceModule(unsigned seed) : random_(seed) {}

    std::map<int, RefObject> objects;
    std::map<int, std::vector<int>> children;  // 0: the top level
    std::map<int, RefObject> deleted;          // gone from the module, may return
    std::string attributeName = "Risk";

    void Edit() {
        const int edits = Pick(1, 3);
        for (int k = 0; k < edits; ++k) {
            switch (Pick(0, 5)) {
                case 0: Add(nextNumber_++, NewObject()); break;
                case 1: Move(); break;
                case 2: Delete(); break;
                case 3: Return(); break;
                case 4: Change(); break;
                default: attributeName = kAttributeNames[Index(kAttributeNames.size())]; break;
            }
        }
    }

    // Module order: depth first, each object with its level.
    std::vector<std::pair<int, int>> Flattened() const {
        std::vector<std::pair<int, int>> order;
        std::vector<std::pair<int, int>> pending;  // number, level
        const auto push = [&](int parent, int level) {
            const auto found = children.find(parent);
            if (found == children.end()) return;
            for (auto child = found->second.rbegin(); child != found->second.rend(); ++child)
                pending.emplace_back(*child, level);
        };
        push(0, 1);
        while (!pending.empty()) {
            const auto [number, level] = pending.back();
            pending.pop_back();
            order.emplace_back(number, level);
            push(number, level + 1);
        }
        return order;
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::size_t Index(std::size_t size) { return static_cast<std::size_t>(Pick(0, static_cast<int>(size) - 1)); }
    int AnyObject() { return NthObject(Index(objects.size())); }
    // Two different objects, for a module of two objects or more.
    std::pair<int, int> TwoObjects() {
        const std::size_t first = Index(objects.size());
        const std::size_t second = (first + 1 + Index(objects.size() - 1)) % objects.size();
        return {NthObject(first), NthObject(second)};
    }

private:
    int NthObject(std::size_t n) const { return std::next(objects.begin(), static_cast<long>(n))->first; }

    RefObject NewObject() {
        const int n = nextNumber_;
        return {0, "Heading " + std::to_string(n) + (Pick(0, 3) == 0 ? " " + Odd() : ""), Odd(), Odd()};
    }
    std::string Odd() { return kOddValues[Index(kOddValues.size())]; }

    // Under a random object that is not in `subtree`, or at the top, at a random place.
    void Add(int number, RefObject object) {
        int parent = 0;
        if (!objects.empty() && Pick(0, 2) != 0) {
            parent = AnyObject();
            for (int up = parent; up != 0; up = objects[up].parent)
                if (up == number) parent = 0;
        }
        object.parent = parent;
        objects[number] = std::move(object);
        std::vector<int>& siblings = children[parent];
        siblings.insert(siblings.begin() + static_cast<long>(Index(siblings.size() + 1)), number);
    }
    void Detach(int number) { std::erase(children[objects[number].parent], number); }

    void Move() {
        if (objects.empty()) return;
        const int number = AnyObject();
        RefObject object = objects[number];
        Detach(number);
        objects.erase(number);
        Add(number, std::move(object));
    }
    // DOORS deletes an object with everything below it.
    void Delete() {
        if (objects.empty()) return;
        std::vector<int> subtree{AnyObject()};
        Detach(subtree.front());
        for (std::size_t at = 0; at < subtree.size(); ++at)
            for (int child : children[subtree[at]]) subtree.push_back(child);
        for (int number : subtree) {
            children.erase(number);
            deleted[number] = objects[number];
            objects.erase(number);
        }
    }
    void Return() {
        if (deleted.empty()) return;
        auto at = deleted.begin();
        std::advance(at, static_cast<long>(Index(deleted.size())));
        const int number = at->first;
        RefObject object = at->second;
        deleted.erase(at);
        Add(number, std::move(object));
    }
    void Change() {
        if (objects.empty()) return;
        RefObject& object = objects[AnyObject()];
        switch (Pick(0, 2)) {
            case 0: object.heading = "Changed " + Odd(); break;
            case 1: object.text = Odd(); break;
            default: object.priority = Odd(); break;
        }
    }

    std::mt19937 random_;
    int nextNumber_ = 1;
};

class RandomImportTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(ModuleWorld("[]"));
        LinkWithRules(kRandomRules);
        // Every export passes through the corruption of the current step, if it has one.
        WrapDoors([this](platform::DoorsAutomation& doors, const std::string&) {
            if (corrupt_ && FileExists(doors.Result())) WriteFile(doors.Result(), corrupt_(ReadFile(doors.Result())));
        });
    }

    // The world's module becomes the reference's.
    void Publish(const ReferenceModule& reference) {
        ::torvik::sim::doors::Module& module = Doors().GetModule(kModulePath);
        module.attributes = {{"Priority"}, {reference.attributeName}};
        module.objects.clear();
        for (const auto& [number, level] : reference.Flattened()) {
            const RefObject& object = reference.objects.at(number);
            ::torvik::sim::doors::DoorsObject doorsObject;
            doorsObject.absoluteNumber = number;
            doorsObject.level = level;
            doorsObject.heading = object.heading;
            doorsObject.text = object.text;
            doorsObject.values = {{"Priority", object.priority}, {reference.attributeName, "r"}};
            module.objects.push_back(std::move(doorsObject));
        }
    }

    // An export fault that the content checks must refuse, for a module of two objects or more.
    void PickCorruption(ReferenceModule& reference) {
        corrupt_ = nullptr;
        if (reference.objects.size() < 2 || reference.Pick(0, 3) != 0) return;
        const auto [first, second] = reference.TwoObjects();
        const std::string a = "REQ" + std::to_string(first);
        const std::string b = "REQ" + std::to_string(second);
        // A parent element placed first in a record is the one that is read.
        const auto withParent = [](std::string xml, const std::string& of, const std::string& parent) {
            const std::string record = "<a1>" + of + "</a1>";
            xml.insert(xml.find(record), "<a10>" + parent + "</a10>");
            return xml;
        };
        switch (reference.Pick(0, 3)) {
            case 0:
                corrupt_ = [a, b](std::string xml) {
                    const std::string record = "<a1>" + a + "</a1>";
                    return xml.replace(xml.find(record), record.size(), "<a1>" + AsciiLower(b) + "</a1>");
                };
                break;
            case 1:
                corrupt_ = [a](std::string xml) {
                    const std::string record = "<a1>" + a + "</a1>";
                    return xml.replace(xml.find(record), record.size(), "");
                };
                break;
            case 2: corrupt_ = [a, withParent](std::string xml) { return withParent(std::move(xml), a, a); }; break;
            default:
                corrupt_ = [a, b, withParent](std::string xml) {
                    return withParent(withParent(std::move(xml), a, b), b, a);
                };
                break;
        }
    }

    std::string ModelText() { return Model().DumpText(Model().FindPackage("Model")); }
    std::int64_t Saves() {
        return Model().Counts().elementSaves + Model().Counts().taggedValueSaves + Model().Counts().packageSaves;
    }

    // The model against the reference: one element per object ever imported, in the package
    // when its object is in the module (with its values, parent and position), in the Trash Can
    // otherwise; the user's rules as they were linked.
    void ExpectModelMatches(const ReferenceModule& reference, const std::map<int, bool>& imported) {
        const ModelView view = View();
        EXPECT_TRUE(view.unidentified.empty());
        EXPECT_EQ(view.elements.size(), imported.size()) << view.Text();
        std::map<int, int> position;  // the next position among each parent's children
        for (const auto& [number, level] : reference.Flattened()) {
            const RefObject& object = reference.objects.at(number);
            const std::string identifier = "REQ" + std::to_string(number);
            const auto found = view.elements.find(identifier);
            ASSERT_NE(found, view.elements.end()) << identifier << "\n" << view.Text();
            const ImportedElement& element = found->second;
            EXPECT_EQ(element.package, "linked package") << identifier;
            EXPECT_EQ(element.name, Stored(object.heading)) << identifier;
            const auto notes = element.fields.find("Notes");
            EXPECT_EQ(notes == element.fields.end() ? "" : notes->second, Stored(object.text)) << identifier;
            EXPECT_NE(std::find(element.taggedValues.begin(), element.taggedValues.end(),
                                "Priority=" + Stored(object.priority) + "|"),
                      element.taggedValues.end())
                << identifier << "\n" << view.Text();
            EXPECT_EQ(element.parent, object.parent == 0 ? "" : "REQ" + std::to_string(object.parent)) << identifier;
            EXPECT_EQ(element.position, position[object.parent] += 10) << identifier;
        }
        for (const auto& [number, object] : reference.deleted) {
            if (!imported.contains(number)) continue;
            EXPECT_EQ(view.elements.at("REQ" + std::to_string(number)).package, "Trash Can") << number;
        }

        std::vector<std::string> rules;
        for (const std::string& line : SplitAtCrLf(view.options))
            if (line.find(" --> ") != std::string::npos) rules.push_back(line);
        EXPECT_EQ(rules, kRuleLines) << view.options;
    }

    std::function<std::string(std::string)> corrupt_;
};

class RandomImport : public RandomImportTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomImport, EveryImportLeavesTheReferenceAndARepeatWritesNothing) {
    const int steps = FromEnvironment("TORVIK_RANDOM_IMPORT_STEPS", 8);
    ReferenceModule reference(static_cast<unsigned>(GetParam()));
    std::map<int, bool> imported;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        reference.Edit();
        Publish(reference);
        PickCorruption(reference);

        const std::string before = ModelText();
        Model().ResetCounts();
        Import();
        if (corrupt_) {
            EXPECT_EQ(Lines().back(), "Error Encountered. Process aborted.");
            EXPECT_EQ(Saves(), kMarkSaves);
            EXPECT_EQ(ModelText(), before);
            corrupt_ = nullptr;
            continue;
        }
        ASSERT_EQ(Lines().back(), "") << "import failed: " << ::testing::PrintToString(Lines());
        for (const auto& [number, object] : reference.objects) imported[number] = true;
        ExpectModelMatches(reference, imported);
        if (HasFailure()) return;

        const std::string after = ModelText();
        Model().ResetCounts();
        Import();
        EXPECT_EQ(Saves(), kMarkSaves) << "the repeated import wrote";
        EXPECT_EQ(ModelText(), after);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomImport, ::testing::Range(1, FromEnvironment("TORVIK_RANDOM_IMPORT_SEEDS", 4) + 1));

}  // namespace
}  // namespace torvik::testing_import
