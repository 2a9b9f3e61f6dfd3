// A small form with one control of each kind the runner drives, logging its events with the
// virtual time at which they ran.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Forms.h"
#include "sim/headless/Headless.h"

namespace torvik::headless::testing {

// Wires handlers in the constructor that write event names to log through Log(), which adds the
// desktop clock's reading. A test shows the form with HeadlessTest::Run, whose script drives the
// desktop, and can then compare log with the order it expects. The handlers capture this, and
// mnuMappings holds pointers to its sibling items, so a form has to stay at the address where it
// was built. Form and fixture work on the same Desktop(), which the fixture resets before and
// after each test.
class TestForm : public platform::Form {
public:
    explicit TestForm(std::string name = "frmTest") : Form(std::move(name)) {
        caption = "Test";
        cmdOK.isDefault = true;
        cmdCancel.isCancel = true;
        // Logging comes before Unload, so the click stands in the log ahead of anything that
        // unloading sets off.
        cmdOK.Click = [this] {
            Log("cmdOK.Click");
            Unload();
        };
        cmdCancel.Click = [this] {
            Log("cmdCancel.Click");
            Unload();
        };
        cmdMappings.MouseDown = [this] { Log("cmdMappings.MouseDown"); };
        cmdMappings.Click = [this] {
            Log("cmdMappings.Click");
            // The click is already logged when the menu opens, so an entry from Copy or Paste
            // comes after it.
            PopupMenu(mnuMappings, 100, 200);
        };
        cmdHelp.Click = [this] { SendKeys("{F1}"); };
        mnuMappings.visible = false;  // a pop-up menu, not in the menu bar
        mnuMappings.items = {&mnuMappingsCopy, &mnuMappingsPaste};
        mnuMappingsCopy.caption = "&Copy";
        mnuMappingsPaste.caption = "&Paste";
        mnuMappingsCopy.Click = [this] { Log("mnuMappingsCopy.Click"); };
        mnuMappingsPaste.Click = [this] { Log("mnuMappingsPaste.Click"); };
        List1.items = {"alpha", "beta gamma", "delta"};
        List1.Click = [this] { Log("List1.Click " + std::to_string(List1.listIndex)); };
        List1.DblClick = [this] { Log("List1.DblClick"); };
        lvRows.rows = {{"r0", "", false}, {"r1", "", false}, {"r2", "", false}, {"r3", "", false}};
        lvRows.ItemClick = [this](int row) { Log("lvRows.ItemClick " + std::to_string(row)); };
        cmbViews.items = {"Standard view", "Review"};
        cmbViews.DropDown = [this] { Log("cmbViews.DropDown"); };
        cmbViews.Change = [this] { Log("cmbViews.Change"); };
        txtName.Change = [this] { Log("txtName.Change " + txtName.text); };
        Timer1.Tick = [this] { Log("Timer1"); };
        Timer2.Tick = [this] { Log("Timer2"); };
        // Both timers start switched off; a test that wants their entries has to enable them.
        Timer1.enabled = Timer2.enabled = false;
    }

    void Form_Load() override {
        Log("Form_Load");
        // OnLoad may be left unset, and calling an empty std::function throws, hence the check.
        if (OnLoad) OnLoad();
    }

    void Log(const std::string& what) {
        // At clock reading 500 a click on OK is logged as "cmdOK.Click@500".
        log.push_back(what + "@" + std::to_string(Desktop().Now()));
    }

    // These members are built after the Form base and before the constructor body, so each can
    // take *this and the body can set their handlers.
    platform::Button cmdOK{*this, "cmdOK"};
    platform::Button cmdCancel{*this, "cmdCancel"};
    platform::Button cmdMappings{*this, "cmdMappings"};
    platform::Button cmdHelp{*this, "cmdHelp"};
    platform::Button cmdStart{*this, "cmdStart"};
    platform::Menu mnuMappings{*this, "mnuMappings"};
    platform::Menu mnuMappingsCopy{*this, "mnuMappingsCopy"};
    platform::Menu mnuMappingsPaste{*this, "mnuMappingsPaste"};
    platform::ListBox List1{*this, "List1"};
    platform::ListView lvRows{*this, "lvRows"};
    platform::ComboBox cmbViews{*this, "cmbViews"};
    platform::TextBox txtName{*this, "txtName"};
    platform::Label lblStatus{*this, "lblStatus"};
    platform::Timer Timer1{*this, "Timer1"};
    platform::Timer Timer2{*this, "Timer2"};
    std::function<void()> OnLoad;
    std::vector<std::string> log;
};

inline platform::MessageBoxSpec Box(std::string text,
                                    platform::MsgIcon icon = platform::MsgIcon::None,
                                    platform::MsgButtons buttons = platform::MsgButtons::OK) {
    platform::MessageBoxSpec spec;
    spec.text = std::move(text);
    spec.icon = icon;
    spec.buttons = buttons;
    spec.title = "Quenrow";
    return spec;
}

// Each test starts on a fresh desktop.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { Desktop().Reset(); }
    void TearDown() override { Desktop().Reset(); }

    static void Script(const std::string& text) { Desktop().SetScript(ParseScript(text)); }

    // Shows the form with that script; the message of the ScriptError that ended the run, or
    // the empty text.
    static std::string Run(platform::Form& form, const std::string& script) {
        // The script is parsed outside the try, so an error in its text leaves Run as an exception
        // and is not returned as a message.
        Script(script);
        try {
            platform::ShowModal(form);
        } catch (const ScriptError& error) {
            return error.what();
        }
        return {};
    }

    static std::vector<std::string> EventLines() {
        std::vector<std::string> lines;
        for (const Event& event : Desktop().Events()) lines.push_back(event.Line());
        return lines;
    }
};

}  // namespace torvik::headless::testing
