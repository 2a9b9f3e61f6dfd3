// The DXL interpreter running the add-in's five scripts against their C++ reference, on
// generated worlds: both must give the same answers, leave the modules in the same state and,
// for the export, write files that parse to the same document. On Windows the interpreter's
// export goes through MSXML, as in DOORS, and both files are read by MSXML.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>

#include "common/Resources.h"
#include "common/Utilities.h"
#include "doors/ScriptParameter.h"
#include "import/ExportRepair.h"
#include "platform/Xml.h"
#include "sim/doors/World.h"

namespace torvik::sim::doors::testing {
namespace {

// Texts that make trouble somewhere: markup, quotes, "~" and backslashes, line breaks, control
// characters, RTF's own characters, letters beyond ASCII.
const std::vector<std::string> kTexts = {
    "plain", "a < b & c > d", "\"quoted\" 'single'", "tilde~in~it", "back\\slash", "line\nbreak",
    "crlf\r\nbreak", "tab\there", "ctrl\x01" "char", "{braces} \\par", "Größe €", "日本語 😀", "", "  blanks  "};
// "~" separates the fields of a script parameter, so "/P/A~0~Standard view" reads like a module, a
// flag and a view unless the name is escaped.
const std::vector<std::string> kModuleNames = {
    "/P/Plain", "/P/With blanks", "/P/It's \"quoted\"", "/P/A~0~Standard view", "/P/Q~R", "/P/back\\slash",
    "/Prj/Anforderungen Größe"};
// MakeModule draws one name from the first three and one from the last three, so the order and the
// count of six matter. "Standard View" differs from the built-in "Standard view" by case alone.
const std::vector<std::string> kViewNames = {"Review", "my view", "V~1", "\"q\" view", "Ansicht Ü", "Standard View"};

// Builds a world's modules from one random generator. Every draw advances it, so adding, removing
// or moving a draw changes the rest of the world for each seed. The distributions and the shuffle
// are left to the standard library, so a seed may give another world with a different library.
class WorldMaker {
public:
    explicit WorldMaker(std::uint32_t seed) : random_(seed) {}

    std::vector<Module> Modules() {
        std::vector<Module> modules;
        std::vector<std::string> names = kModuleNames;
        // Taking names from the front of a shuffled copy gives each module a different one.
        std::shuffle(names.begin(), names.end(), random_);
        const int count = Between(1, 3);
        for (int i = 0; i < count; ++i) modules.push_back(MakeModule(names[static_cast<std::size_t>(i)]));
        // Links come last because their targets are the names of the finished modules.
        AddLinks(modules);
        return modules;
    }

private:
    // Both ends are included, and low must not be above high.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    // The list must not be empty, or the range would run from 0 to -1.
    const std::string& Pick(const std::vector<std::string>& from) {
        return from[static_cast<std::size_t>(Between(0, static_cast<int>(from.size()) - 1))];
    }

    Module MakeModule(const std::string& name) {
        Module module;
        module.fullName = name;
        module.prefix = Chance(70) ? "R" + std::to_string(Between(0, 9)) : "";
        module.type = Chance(85) ? "Formal" : "Link";
        module.open = Chance(60);
        // A closed module is not displayed; for it the second draw does not take place.
        module.displayed = module.open && Chance(60);
        for (int i = Between(0, 4); i > 0; --i) {
            AttributeDefinition attribute;
            // The counter keeps the names apart even when Pick gives the same text twice, which
            // matters because values are stored by attribute name.
            attribute.name = "Attr " + std::to_string(i) + " " + Pick(kTexts);
            attribute.object = Chance(85);
            attribute.system = Chance(15);
            module.attributes.push_back(attribute);
        }
        int level = 0;
        for (std::int32_t absno = 1; absno <= Between(0, 30); ++absno) {
            DoorsObject object;
            // Numbers rise with gaps: 1 gives 2 or 3, 2 gives 4 or 5, and so on up to 61 at most.
            // They are unique within the module, and links drawn from 1 to 62 can miss.
            object.absoluteNumber = absno * 2 + Between(0, 1);
            // An object goes at most one level deeper than the one before it. The first gets level
            // 1, and after a level 2 the next may be 1, 2 or 3, so no level is skipped on the way
            // down.
            level = Between(1, level + 1);
            object.level = level;
            object.heading = Chance(40) ? Pick(kTexts) : "";
            object.text = Chance(70) ? Pick(kTexts) : "";
            object.shortText = Chance(30) ? Pick(kTexts) : "";
            object.createdBy = Chance(50) ? "user " + std::to_string(Between(1, 3)) : "";
            object.createdOn = Chance(50) ? "01/02/2024" : "";
            object.number = Chance(10) ? "9." + std::to_string(absno) : "";
            for (const AttributeDefinition& attribute : module.attributes)
                if (Chance(60)) object.values[attribute.name] = Pick(kTexts);
            object.deleted = Chance(10);
            object.unreadable = Chance(10);
            object.hiddenInDisplay = Chance(15);
            object.tablePart = Chance(10) ? static_cast<TablePart>(Between(1, 3)) : TablePart::None;
            module.objects.push_back(std::move(object));
        }
        // Views name the objects they display by absolute number, so the objects have to exist
        // first.
        for (int i = Between(0, 2); i > 0; --i) {
            View view;
            // With two views, i is 2 and then 1, which picks from entries 3 to 5 and then 0 to 2;
            // a module cannot get the same view name twice.
            view.name = kViewNames[static_cast<std::size_t>((i - 1) * 3 + Between(0, 2))];
            view.loadable = Chance(85);
            for (const DoorsObject& object : module.objects)
                if (Chance(50)) view.displays.insert(object.absoluteNumber);
            module.views.push_back(std::move(view));
        }
        return module;
    }

    // Links through one of two link modules to objects of the world's modules, to absolute
    // numbers they lack and to a module the database does not have; a link module may be open.
    void AddLinks(std::vector<Module>& modules) {
        const std::vector<std::string> linkModules = {"/P/Satisfies", "/P/Verifies"};
        std::vector<std::string> targets = {"/P/Gone"};
        // The list is filled before the link modules are added, so they are not targets
        // themselves, while a module may link to itself.
        for (const Module& module : modules) targets.push_back(module.fullName);
        for (Module& module : modules)
            for (DoorsObject& object : module.objects)
                for (int i = Chance(40) ? Between(1, 3) : 0; i > 0; --i)
                    object.links.push_back({Pick(linkModules), Pick(targets), Between(1, 62)});
        // Inserting at the front moves the other modules, so it waits until the loop holding
        // references to them is over. "/P/Satisfies" goes in first and ends up behind
        // "/P/Verifies".
        for (const std::string& name : linkModules) {
            Module links;
            links.fullName = name;
            links.type = "Link";
            links.open = Chance(20);
            modules.insert(modules.begin(), std::move(links));
        }
    }

    std::mt19937 random_;
};

// The parameters each script is run with on a module: views that exist, one in the wrong case,
// none; absolute numbers that exist and one that does not.
std::vector<std::pair<int, std::string>> Exchanges(const Module& module) {
    // Escaping keeps a "~" in the module name from being read as a separator. Script 102 gets the
    // name unescaped, as its whole parameter.
    const std::string path = EscapeScriptField(module.fullName);
    std::vector<std::pair<int, std::string>> exchanges = {
        {101, ""}, {102, module.fullName}, {103, path + "~0~~"}, {103, path + "~1~~"}, {103, path + "~0~"},
        {103, path + "~0~Standard view"}, {103, path + "~0~standard view"}, {104, path + "~99999~~"},
        {104, path + "~x1~~"}, {110, path + "~"}, {110, path}, {110, path + "~standard view"}};
    for (const View& view : module.views) {
        exchanges.emplace_back(103, path + "~0~" + EscapeScriptField(view.name));
        exchanges.emplace_back(104, path + "~1~" + EscapeScriptField(view.name));
        exchanges.emplace_back(110, path + "~" + EscapeScriptField(view.name));
    }
    for (const DoorsObject& object : module.objects)
        exchanges.emplace_back(104, path + "~" + std::to_string(object.absoluteNumber) + "~~");
    return exchanges;
}

// The export as parsed, once the control characters XML forbids are removed as the import does.
std::string ParsedExport(const std::string& path) {
    auto document = torvik::platform::CreateXmlDocument();
    // A file that does not parse becomes a text with the reason, so the comparison also covers
    // exports that fail to load.
    if (!document->Load(RepairExportFile(path))) return "unparsable: " + document->ParseError().reason;
    std::string text;
    for (const auto& attribute : document->SelectNodes("/DoorsModule/Attributes/Attribute"))
        text += "attribute " + *attribute->GetAttribute("ID") + "=" + *attribute->GetAttribute("Name") + "\n";
    // The count tells a missing Objects element from an empty one; both would give no object
    // lines.
    text += "objects elements: " + std::to_string(document->SelectNodes("/DoorsModule/Objects").size()) + "\n";
    for (const auto& object : document->SelectNodes("/DoorsModule/Objects/Object")) {
        text += "object";
        // Names, order and values all enter the text, and the brackets make leading and trailing
        // blanks visible.
        for (const auto& value : object->ChildElements()) text += " " + value->Name() + "=[" + value->Text() + "]";
        text += "\n";
    }
    return text;
}

std::string ModuleStates(World& world) {
    std::string text;
    // An open module that is not displayed, with a view loaded and no current object, gives
    // "/P/Plain open view=Review current=-".
    for (const Module& module : world.Modules())
        text += module.fullName + (module.open ? " open" : "") + (module.displayed ? " displayed" : "") + " view=" +
                module.loadedView.value_or("-") + " current=" +
                (module.currentObject ? std::to_string(*module.currentObject) : "-") + "\n";
    return text;
}

// One world with its own copy of the modules, run by one of the two engines, so nothing a script
// opens or loads in one can show in the other.
struct Engine {
    World world;
    std::shared_ptr<torvik::platform::DoorsAutomation> doors;

    Engine(const std::vector<Module>& modules, ScriptEngine engine) {
        for (const Module& module : modules) world.AddModule(module);
        world.SetScriptEngine(engine);
        // The scripts need no windows: the world runs on a clock that stands still.
        world.Start([] { return 0u; }, [] { return torvik::TempFolder(); });
        // The object is taken from this world directly and not created by its program name, so two
        // worlds can be used side by side.
        doors = world.NewAutomationObject();
    }
    std::string Run(int script, const std::string& parameter) {
        doors->SetResult(parameter);
        doors->RunStr(torvik::LoadDxl(script));
        const std::string answer = doors->Result();
        // A successful export answers a file path, which may differ between the engines, so the
        // file's parsed content is compared in its place. Errors and the answers of the other
        // scripts are compared as they are.
        if (script != 103 || answer.rfind("Error: ", 0) == 0) return answer;
        std::string parsed = ParsedExport(answer);
        std::filesystem::remove(answer);
        return parsed;
    }
};

class DifferentialTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(DifferentialTest, InterpreterAndCarryOutAgree) {
    const std::vector<Module> modules = WorldMaker(GetParam()).Modules();
    Engine interpreted(modules, ScriptEngine::Interpreter);
    Engine reference(modules, ScriptEngine::CarryOut);
    // These go first and name a module that the world lacks, one exchange for each script that
    // takes a module.
    std::vector<std::pair<int, std::string>> exchanges = {{102, "/P/None"}, {103, "/P/None~0~~"}, {104, "/P/None~1~~"}, {110, "/P/None~"}};
    for (const Module& module : modules)
        for (auto& exchange : Exchanges(module)) exchanges.push_back(std::move(exchange));
    for (const auto& [script, parameter] : exchanges) {
        // Both worlds keep their state from one exchange to the next, so a module opened or a view
        // loaded earlier affects what follows.
        EXPECT_EQ(interpreted.Run(script, parameter), reference.Run(script, parameter))
            << "script " << script << " with " << parameter;
        EXPECT_EQ(ModuleStates(interpreted.world), ModuleStates(reference.world))
            << "after script " << script << " with " << parameter;
        // Once the worlds differ, later exchanges could fail just because of that, so the first
        // failure ends the run.
        if (::testing::Test::HasFailure()) break;
    }
}

// Range leaves out its end, so the seeds are 1 to 40.
INSTANTIATE_TEST_SUITE_P(Worlds, DifferentialTest, ::testing::Range(std::uint32_t{1}, std::uint32_t{41}));

}  // namespace
}  // namespace torvik::sim::doors::testing
