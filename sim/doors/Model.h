// The simulated DOORS's data: its windows over time, its database of modules with their
// attribute definitions, views and object trees, and faults that tests ask for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace torvik::sim::doors {

// A world file or a change to the world that does not make sense (the message says where).
class WorldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What DOORS's top-level windows show (see DoorsWindows.h for the windows of each state).
enum class WindowState { NoDatabase, Initializing, AwaitingLogin, ConfirmingPassword, Ready };

// From `fromMs` (virtual milliseconds since the world was installed) DOORS is in `state`.
struct TimelineEntry {
    std::uint32_t fromMs = 0;
    WindowState state = WindowState::Ready;
};

enum class TablePart { None, Table, Row, Cell };

// A link out of an object, kept in a link module, to an object of a module by its absolute
// number. The target module need not exist, nor the object in it: DOORS keeps links whose
// targets were deleted or cannot be read.
struct OutLink {
    std::string linkModule;    // full name of a module of the type "Link"
    std::string targetModule;  // full name
    std::int32_t targetNumber = 0;
};

// One object. A module keeps its objects in module order (depth first), each with its level,
// so that any depth of hierarchy is a flat list: an object's parent is the nearest object
// before it with a level one less.
struct DoorsObject {
    std::int32_t absoluteNumber = 0;
    int level = 1;  // 1 at the top
    std::string heading;
    std::string text;
    std::string shortText;
    std::string createdBy;
    std::string createdOn;
    std::string lastModifiedOn;
    // The paragraph number when the world gives one; otherwise DOORS counts it (1, 1.1, 1.2, 2).
    std::string number;
    // Values of the module's further attributes, by attribute name.
    std::map<std::string, std::string, std::less<>> values;
    bool deleted = false;
    bool unreadable = false;  // the user may not read it
    // Hidden in the module's display as it is when no script has loaded a view into it.
    bool hiddenInDisplay = false;
    TablePart tablePart = TablePart::None;
    std::vector<OutLink> links;  // in the order DOORS lists them
};

// An attribute definition beyond the fixed ones that every module has.
struct AttributeDefinition {
    std::string name;
    bool object = true;   // applies to objects
    bool system = false;  // a system attribute: never exported
};

inline constexpr const char* kStandardView = "Standard view";

// A view other than "Standard view" (which every module has and which displays every object).
struct View {
    std::string name;
    std::set<std::int32_t> displays;  // absolute numbers of the objects it displays
    bool loadable = true;             // false: it exists but cannot be loaded
};

struct Module {
    std::string fullName;  // e.g. "/Project/Folder/Name"
    std::string type = "Formal";  // "Formal", "Link" or "Descriptive"
    std::string prefix;
    std::vector<AttributeDefinition> attributes;  // in DOORS's order
    std::vector<View> views;                      // listed after "Standard view"
    bool open = false;
    bool displayed = false;  // open in a window; implies open
    // False: every object's paragraph number is empty (for test hierarchies so deep that
    // counted numbers would make the export file huge).
    bool paragraphNumbers = true;
    // The view a script loaded since the module was opened; none: the display of `hiddenInDisplay`.
    std::optional<std::string> loadedView;
    std::optional<std::int32_t> currentObject;  // set by locating an object
    std::vector<DoorsObject> objects;           // module order, depth first
};

// A module that the list of open modules names: an open formal module.
inline bool IsListedAsOpen(const Module& module) { return module.open && module.type == "Formal"; }

enum class FaultKind {
    Disconnect,  // the automation object disconnects: this and every later call fails
    CallFailed,  // this one call fails
};

// A fault at the `atCall`-th call (1 = the first) that the world's automation objects receive,
// counting every SetResult, Result and RunStr call since the world was made.
struct Fault {
    FaultKind kind = FaultKind::CallFailed;
    std::uint64_t atCall = 0;
};

// What runs the text that arrives through RunStr: the DXL interpreter, or the C++ reference of
// the add-in's five scripts (which refuses any other text).
enum class ScriptEngine { Interpreter, CarryOut };

// One script that the automation object ran.
struct ScriptRun {
    int script = 0;  // 101 to 104, 110
    std::string parameter;
    std::string answer;
    std::string module;         // the module it worked on; empty when none was found
    bool openedHidden = false;  // it opened the module without a window and closed it again
    std::optional<std::int32_t> located;  // script 104: the absolute number it made current
};

}  // namespace torvik::sim::doors
