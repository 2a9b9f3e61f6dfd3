// A form with one control of each kind, placed in twips, logging its events in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Forms.h"

namespace torvik::win32::forms::testing {

// Handlers capture `this` and write to one log, so the log shows the order of events across
// controls. Tests compare it entry by entry: a further Log call in a handler changes their
// expected lists and the counts they wait for.
class TestForm : public platform::Form {
public:
    // The name is what the window lookup goes by. Two forms open at once need different names, as
    // frmOuter and frmInner have.
    explicit TestForm(std::string name = "frmTest") : Form(std::move(name)) {
        caption = "Test form";
        helpContextId = 5740;
        // There are 1440 twips to an inch, so at 96 dpi 15 twips make a pixel: a button of 1095 by
        // 375 is 73 by 25 pixels.
        lblStatus.Move(120, 120, 3000, 255);
        List1.Move(120, 480, 3000, 1200);
        lvRows.Move(3240, 480, 3000, 1200);
        cmbViews.Move(120, 1800, 3000, 315);
        txtName.Move(3240, 1800, 3000, 315);
        cmdOK.Move(120, 2400, 1095, 375);
        cmdCancel.Move(1320, 2400, 1095, 375);
        cmdMappings.Move(2520, 2400, 1095, 375);
        cmdHelp.Move(3720, 2400, 1095, 375);

        lblStatus.caption = "Status";
        cmdOK.caption = "OK";
        cmdCancel.caption = "Cancel";
        cmdMappings.caption = "Ma&ppings ...";
        cmdHelp.caption = "&Help";
        cmdOK.isDefault = true;
        cmdCancel.isCancel = true;
        cmdOK.Click = [this] { Log("cmdOK.Click"); };
        cmdCancel.Click = [this] { Log("cmdCancel.Click"); };
        cmdMappings.MouseDown = [this] { Log("cmdMappings.MouseDown"); };
        cmdMappings.Click = [this] {
            Log("cmdMappings.Click");
            // The event is logged before the menu opens, so the entry of a chosen item comes after
            // cmdMappings.Click.
            PopupMenu(mnuMappings, cmdMappings.left, cmdMappings.top);
        };
        // Logs nothing itself; a test sees this click only through the recorded help call.
        cmdHelp.Click = [this] { SendKeys("{F1}"); };
        mnuMappings.visible = false;
        // The items are members declared further down, yet already constructed when this body
        // runs. Their order counts: two Down keys in the open menu reach Paste.
        mnuMappings.items = {&mnuMappingsCopy, &mnuMappingsPaste, &mnuMappingsDefault};
        mnuMappingsCopy.caption = "&Copy";
        mnuMappingsPaste.caption = "&Paste";
        mnuMappingsDefault.caption = "&Default";
        mnuMappingsCopy.Click = [this] { Log("mnuMappingsCopy.Click"); };
        mnuMappingsPaste.Click = [this] { Log("mnuMappingsPaste.Click"); };
        mnuMappingsDefault.Click = [this] { Log("mnuMappingsDefault.Click"); };
        List1.items = {"alpha", "beta gamma", "delta"};
        List1.Click = [this] { Log("List1.Click " + std::to_string(List1.listIndex)); };
        List1.DblClick = [this] { Log("List1.DblClick"); };
        lvRows.columns = {{"DOORS", 1800}, {"Orvane", 1000}};
        lvRows.rows = {{"r0", "Name", false}, {"r1", "", false}, {"r2", "", false}, {"r3", "Notes", false}};
        lvRows.ItemClick = [this](int row) { Log("lvRows.ItemClick " + std::to_string(row)); };
        lvRows.DblClick = [this] { Log("lvRows.DblClick"); };
        cmbViews.items = {"Standard view", "Review"};
        cmbViews.DropDown = [this] { Log("cmbViews.DropDown"); };
        // Logs the text as it stands when the event fires, so typing two characters leaves two
        // entries with different texts.
        cmbViews.Change = [this] { Log("cmbViews.Change " + cmbViews.text); };
        txtName.Change = [this] { Log("txtName.Change " + txtName.text); };
        // The entry is written before OnTick runs, because OnTick may open a nested form and
        // return much later.
        Timer1.Tick = [this] {
            Log("Timer1");
            if (OnTick) OnTick();
        };
        // Off unless a test turns it on; ticks would otherwise slip between the entries that tests
        // compare exactly.
        Timer1.enabled = false;
    }

    // Form_Load is the first entry, so a wait for the first user event is a wait for two entries.
    void Form_Load() override {
        Log("Form_Load");
        if (OnLoad) OnLoad();
    }

    void Log(const std::string& what) { log.push_back(what); }

    // Each control receives the form and the name by which tests find its window. The Form base is
    // constructed before these members, so passing *this is valid here.
    platform::Label lblStatus{*this, "lblStatus"};
    platform::ListBox List1{*this, "List1"};
    platform::ListView lvRows{*this, "lvRows"};
    platform::ComboBox cmbViews{*this, "cmbViews"};
    platform::TextBox txtName{*this, "txtName"};
    platform::Button cmdOK{*this, "cmdOK"};
    platform::Button cmdCancel{*this, "cmdCancel"};
    platform::Button cmdMappings{*this, "cmdMappings"};
    platform::Button cmdHelp{*this, "cmdHelp"};
    platform::Menu mnuMappings{*this, "mnuMappings"};
    platform::Menu mnuMappingsCopy{*this, "mnuMappingsCopy"};
    platform::Menu mnuMappingsPaste{*this, "mnuMappingsPaste"};
    platform::Menu mnuMappingsDefault{*this, "mnuMappingsDefault"};
    platform::Timer Timer1{*this, "Timer1"};
    std::function<void()> OnLoad;
    std::function<void()> OnTick;
    std::vector<std::string> log;
};

}  // namespace torvik::win32::forms::testing
