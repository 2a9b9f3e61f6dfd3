// The import run's scenario fixture: the frame's headless desktop and stand-in model, a
// simulated DOORS from a small inline world, a package linked to its module with stored link
// options, what the progress window showed when it closed, and the package's imported
// elements in a form that does not depend on element ids.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "addin/MenuActions.h"
#include "addin_frame/HostFixture.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/Utilities.h"
#include "import/frmImport.h"
#include "import_run/ModelView.h"
#include "options/Options.h"
#include "platform/Automation.h"
#include "sim/doors/World.h"
#include "support/TestDoors.h"

namespace torvik::testing_import {

inline constexpr const char kModulePath[] = "/Project/Requirements";
inline constexpr const char kCloseWindow[] = "frmImport cmdClose click\n";
// The saves of every import that reaches DOORS's export, whatever else it writes: its mark
// (ImportMark), which it removes again when it ends.
inline constexpr std::int64_t kMarkSaves = 1;
// The rules of most tests: the heading names the element, the text is its notes, Priority
// and Created By are tagged values.
inline constexpr const char kRules[] =
    "Object Heading --> Name\r\nObject Text --> Notes\r\nPriority --> (Tagged Value)\r\n"
    "Created By --> (Tagged Value)\r\n";

// A world with DOORS ready and one open module, prefix REQ, whose objects are `objects` (the
// JSON list of the world file) and whose attributes beyond the fixed ones are Priority.
inline std::string ModuleWorld(const std::string& objects, const std::string& moduleExtras = {}) {
    return R"({"modules": [{"path": ")" + std::string(kModulePath) +
           R"(", "prefix": "REQ", "open": true, "displayed": true, "attributes": [{"name": "Priority"}])" +
           moduleExtras + R"(, "objects": )" + objects + "}]}";
}

// What the progress window showed when it closed: every line (`shown`), and apart the counts
// that end every import (`tally`, from the heading on; empty when the run did not end) and the
// lines less those counts (`lines`).
struct ClosedWindow {
    std::string caption;
    std::vector<std::string> shown;
    std::vector<std::string> lines;
    std::vector<std::string> tally;
    bool closeEnabled = false;
};

inline ClosedWindow SplitTally(std::string caption, const std::vector<std::string>& shown, bool closeEnabled) {
    ClosedWindow window{std::move(caption), shown, shown, {}, closeEnabled};
    const auto heading = std::find(window.lines.begin(), window.lines.end(), ResString(msg::kTallyHeading));
    if (heading == window.lines.end()) return window;
    const auto end = std::find_if(heading, window.lines.end(), [](const std::string& line) {
        return line == ResString(msg::kCompleteLine) || line == ResString(msg::kPreviewCompleteLine);
    });
    window.tally.assign(heading, end);
    window.lines.erase(heading, end);
    return window;
}

class ImportTest : public testing_frame::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Model().SelectPackage(PackageId());
        Desk().SetFormCloseHook([this](const platform::Form& form) {
            if (form.Name() != "frmImport") return;
            const auto& window = static_cast<const frmImport&>(form);
            windows_.push_back(SplitTally(window.caption, window.List1.items, window.cmdClose.enabled));
        });
    }
    void TearDown() override {
        doors_.Drop(Context());
        HostTest::TearDown();
    }

    void InstallDoors(const std::string& json) { doors_.Install(Desk(), json); }
    ::torvik::sim::doors::World& Doors() { return doors_.World(); }

    // Links the package to the module and stores link options with these rules (lines of
    // the template form, each ending in CR LF) and view.
    void LinkWithRules(const std::string& rules = kRules, const std::string& view = {}) {
        LinkPackage(PackageId(), PackageGuid(), rules, view);
    }
    void LinkPackage(std::int32_t packageId, const std::string& guid, const std::string& rules = kRules,
                     const std::string& view = {}, const std::string& modulePath = kModulePath) {
        WriteLinkFile(guid, modulePath);
        Options options;
        options.LoadDefault(Repo().PackageFromId(packageId));
        options.SetTemplate(ResString(141) + "\r\n" + rules);
        options.RestrictToView = view;
        options.Save();
    }

    host::PackagePtr Package() { return Repo().PackageFromId(PackageId()); }

    // One transfer from the menu's action; the script answers its boxes and closes the window.
    void Import(const std::string& script = kCloseWindow) {
        Script(script);
        RunImport(Context(), Repo());
    }
    void Export(const std::string& script = kCloseWindow) {
        Script(script);
        RunExport(Context(), Repo());
    }

    // The progress window of the last transfer, as it closed.
    const ClosedWindow& Window() const {
        if (windows_.empty()) throw std::logic_error("no progress window has closed");
        return windows_.back();
    }
    const std::vector<std::string>& Lines() const { return Window().lines; }
    const std::vector<std::string>& Tally() const { return Window().tally; }
    std::size_t WindowsClosed() const { return windows_.size(); }

    // The imported elements of the package and its Trash Can, by identifier.
    ModelView View() { return ReadModelView(Model(), PackageId()); }
    ModelView ViewOf(std::int32_t packageId) { return ReadModelView(Model(), packageId); }

    // The message boxes' texts, in order.
    static std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const headless::Event& box : MessageBoxes()) texts.push_back(box.Field("text"));
        return texts;
    }

    // The parameters of the runs of one script, in order.
    std::vector<std::string> ScriptParameters(int script) {
        std::vector<std::string> parameters;
        for (const ::torvik::sim::doors::ScriptRun& run : doors_.World().Runs())
            if (run.script == script) parameters.push_back(run.parameter);
        return parameters;
    }

    // Replaces "Doors.Application" by objects that pass every call on to one object of the
    // world, with `afterRun` called after each script run (the script text is passed).
    void WrapDoors(std::function<void(platform::DoorsAutomation& inner, const std::string& dxl)> afterRun) {
        std::shared_ptr<platform::DoorsAutomation> inner = platform::CreateAutomationObject("Doors.Application");
        headless::RegisterAutomationClass("Doors.Application", [inner, afterRun] {
            return std::make_shared<WrappedDoors>(inner, afterRun);
        });
    }

private:
    class WrappedDoors : public platform::DoorsAutomation {
    public:
        WrappedDoors(std::shared_ptr<platform::DoorsAutomation> inner,
                     std::function<void(platform::DoorsAutomation&, const std::string&)> afterRun)
            : inner_(std::move(inner)), afterRun_(std::move(afterRun)) {}
        void SetResult(const std::string& text) override { inner_->SetResult(text); }
        std::string Result() override { return inner_->Result(); }
        void RunStr(const std::string& dxl) override {
            inner_->RunStr(dxl);
            afterRun_(*inner_, dxl);
        }

    private:
        std::shared_ptr<platform::DoorsAutomation> inner_;
        std::function<void(platform::DoorsAutomation&, const std::string&)> afterRun_;
    };

    testing_support::TestDoors doors_;
    std::vector<ClosedWindow> windows_;
};

}  // namespace torvik::testing_import
