// The simulated DOORS: a world read from a JSON file (docs/doors-world.md) that puts DOORS's
// windows and its automation class "Doors.Application" onto the headless desktop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/doors/Model.h"
#include "sim/headless/Headless.h"

namespace torvik::sim::doors {

struct WorldState;

class World {
public:
    // An empty database; DOORS ready from the start.
    World();
    // Throw WorldError for a file that cannot be read or makes no sense.
    static World FromFile(const std::string& path);
    static World FromText(const std::string& jsonText);
    World(World&&) noexcept;
    World& operator=(World&&) noexcept;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();  // uninstalls; automation objects still held are disconnected

    // Registers this world's windows with the desktop and "Doors.Application" with the
    // automation registry, replacing any world installed before. The timeline's clock starts
    // now. An object can be created only while the world shows its ready state; before that
    // creation fails with 0x80080005, as with a server that is not up.
    void Install(torvik::headless::HeadlessDesktop& desktop);
    // Starts the timeline's clock on another desktop (the real one of the Windows build), whose
    // caller shows the windows and serves the automation class itself.
    void Start(std::function<std::uint32_t()> now, std::function<std::string()> tempFolder);
    void Uninstall();
    // A new "Doors.Application" object of this world; fails with 0x80080005 unless it is ready.
    std::shared_ptr<torvik::platform::DoorsAutomation> NewAutomationObject() const;

    // --- windows over time ---
    std::uint32_t ElapsedMs() const;  // time since Install or Start, on the desktop's clock
    WindowState StateNow() const;
    std::vector<torvik::headless::Window> WindowsNow() const;
    void SetTimeline(std::vector<TimelineEntry> timeline);

    // --- the database; each throws WorldError for a module or object that does not exist ---
    std::vector<Module>& Modules();
    Module& GetModule(const std::string& fullName);
    // Adds a module after checking it as a world file's module is checked.
    Module& AddModule(Module module);
    void OpenModule(const std::string& fullName, bool displayed);
    void CloseModule(const std::string& fullName);
    DoorsObject& GetObject(const std::string& fullName, std::int32_t absoluteNumber);
    // Sets an object's text field ("Object Text", "Object Heading", ...) or the value of one of
    // the module's attributes; the empty text clears it.
    void SetValue(const std::string& fullName, std::int32_t absoluteNumber,
                  const std::string& attribute, const std::string& value);
    // Adds the object as the last child of the parent (0: at the end of the top level), at the
    // parent's level plus one; an absolute number of 0 takes the next free one.
    DoorsObject& AddObject(const std::string& fullName, std::int32_t parentNumber, DoorsObject object);
    // Removes the object and its descendants; answers how many objects went.
    std::size_t RemoveObject(const std::string& fullName, std::int32_t absoluteNumber);

    // --- faults: counted over every SetResult, Result and RunStr call of every object ---
    void AddFault(FaultKind kind, std::uint64_t atCall);
    void ClearFaults();
    std::uint64_t CallCount() const;

    void SetScriptEngine(ScriptEngine engine);

    // --- what the scripts did ---
    const std::vector<ScriptRun>& Runs() const;
    void ClearRuns();
    // Called with each script run as it ends.
    void SetRunSink(std::function<void(const ScriptRun&)> sink);
    // The automation result text, as the last call left it.
    const std::string& ResultText() const;

private:
    static std::shared_ptr<torvik::platform::DoorsAutomation> NewAutomationObject(const std::weak_ptr<WorldState>& weak);

    std::shared_ptr<WorldState> state_;
};

}  // namespace torvik::sim::doors
