// The DOORS link's scenario fixture: the frame's headless desktop and stand-in model, a
// simulated DOORS from a small inline world, and what the dialogs showed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "addin_frame/HostFixture.h"
#include "platform/Automation.h"
#include "platform/Forms.h"
#include "sim/doors/World.h"
#include "support/TestDoors.h"

namespace torvik::testing_link {

// DOORS ready from the start with a formal module open.
inline constexpr const char kReadyWorld[] =
    R"({"modules": [{"path": "/Project/System", "open": true}]})";

class LinkTest : public testing_frame::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
    }
    void TearDown() override {
        doors_.Drop(Context());
        HostTest::TearDown();
    }

    void InstallDoors(const std::string& json) { doors_.Install(Desk(), json); }
    ::torvik::sim::doors::World& Doors() { return doors_.World(); }

    // A world whose windows stay in one state, named as in the world file.
    void InstallDoorsIn(const std::string& state) {
        InstallDoors(R"({"windows": [{"from": 0, "state": ")" + state + R"("}]})");
    }

    // A change to DOORS that happens `afterMs` from now, while a dialog is open: it takes
    // effect before the first script that DOORS receives from then on. Every DOORS object
    // created afterwards sees it; the world must be ready when this is first called.
    void ChangeDoorsAfter(std::uint32_t afterMs, std::function<void()> change) {
        if (!changes_) WrapDoors();
        changes_->emplace(Desk().Now() + afterMs, std::move(change));
    }

    // What the controls of each form showed when it last closed.
    void WatchFormClose() {
        Desk().SetFormCloseHook([this](const platform::Form& form) { captured_[form.Name()] = Capture(form); });
    }
    struct ClosedForm {
        std::map<std::string, std::string> captions;
        std::map<std::string, bool> enabled;
        std::vector<std::string> listRows;  // of the form's list box, if any
    };
    const ClosedForm& Closed(const std::string& formName) { return captured_.at(formName); }

    // How often the form was shown.
    static int FormOpenings(const std::string& formName) {
        int count = 0;
        for (const headless::Event& event : EventsOf("form-open"))
            if (event.Field("form") == formName) ++count;
        return count;
    }

private:
    using Changes = std::multimap<std::uint32_t, std::function<void()>>;

    // Passes every call on to the world's object, after the changes that have come due.
    class ChangingDoors : public platform::DoorsAutomation {
    public:
        ChangingDoors(std::shared_ptr<platform::DoorsAutomation> inner, std::shared_ptr<Changes> changes)
            : inner_(std::move(inner)), changes_(std::move(changes)) {}
        void SetResult(const std::string& text) override { inner_->SetResult(text); }
        std::string Result() override { return inner_->Result(); }
        void RunStr(const std::string& dxl) override {
            while (!changes_->empty() && changes_->begin()->first <= Desk().Now()) {
                const std::function<void()> change = changes_->begin()->second;
                changes_->erase(changes_->begin());
                change();
            }
            inner_->RunStr(dxl);
        }

    private:
        std::shared_ptr<platform::DoorsAutomation> inner_;
        std::shared_ptr<Changes> changes_;
    };

    void WrapDoors() {
        changes_ = std::make_shared<Changes>();
        std::shared_ptr<platform::DoorsAutomation> inner = platform::CreateAutomationObject("Doors.Application");
        headless::RegisterAutomationClass("Doors.Application", [inner, changes = changes_] {
            return std::make_shared<ChangingDoors>(inner, changes);
        });
    }

    static ClosedForm Capture(const platform::Form& form) {
        ClosedForm captured;
        for (const platform::Control* control : form.Controls()) {
            captured.captions[control->Name()] = control->caption;
            captured.enabled[control->Name()] = control->enabled;
            if (control->Kind() == platform::ControlKind::ListBox)
                captured.listRows = static_cast<const platform::ListBox*>(control)->items;
        }
        return captured;
    }

    testing_support::TestDoors doors_;
    std::shared_ptr<Changes> changes_;
    std::map<std::string, ClosedForm> captured_;
};

}  // namespace torvik::testing_link
