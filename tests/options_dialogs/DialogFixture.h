// The options dialogs on the stand-in host: the package "Requirements" linked with a module,
// its stored options written and read as the host keeps them, and a simulated DOORS for the
// dialog's exchanges with it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin_frame/HostFixture.h"
#include "common/Resources.h"
#include "common/Utilities.h"
#include "options/frmOptions.h"
#include "sim/doors/World.h"
#include "sim/headless/Headless.h"
#include "support/CaseName.h"
#include "support/TestDoors.h"

namespace torvik::testing_options {

inline constexpr char kModulePath[] = "/Demo/Requirements";

// A stored options text: the header of message 113, the view line when given, and one line
// per mapping, every line ending with CR LF.
inline std::string OptionsText(const std::vector<std::string>& mappings, const std::string& view = {}) {
    std::string text = ResString(113) + "\r\n\r\n";
    if (!view.empty()) text += "RestrictToView=" + view + "\r\n\r\n";
    for (const std::string& line : mappings) text += line + "\r\n";
    return text;
}

// The rules of a link that has been imported once: the defaults and a few attributes left
// unmapped. The dialog lists them sorted:
//   #0 Absolute Number   #1 Created By   #2 Created On   #3 Last Modified On
//   #4 Object Identifier #5 Object Number [: Object Heading]   #6 Object Short Text
//   #7 Object Text       #8 Priority
inline const std::vector<std::string> kImportedRules = {
    "Absolute Number",
    "Created By --> (Tagged Value)",
    "Created On --> (Tagged Value)",
    "Last Modified On --> (Tagged Value)",
    "Object Identifier",
    "Object Number [: Object Heading] --> Name",
    "Object Short Text",
    "Object Text --> Notes",
    "Priority",
};

class DialogTest : public testing_frame::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        WriteLinkFile(PackageGuid(), kModulePath);
        Model().SelectPackage(PackageId());
    }
    void TearDown() override {
        doors_.Drop(Context());
        HostTest::TearDown();
    }

    host::PackagePtr Package(std::int32_t id) { return Repo().PackageFromId(id); }
    host::PackagePtr Package() { return Package(PackageId()); }

    void StoreOptions(std::int32_t packageId, const std::string& notes) {
        std::shared_ptr<host::Collection<host::TaggedValue>> values = Package(packageId)->Element()->TaggedValues();
        host::TaggedValuePtr value = values->GetByName("DoorsConnection");
        if (!value) value = values->Create("DoorsConnection", "<memo>");
        value->SetNotes(notes);
        value->Save();
        values->Refresh();
    }
    void StoreOptions(const std::string& notes) { StoreOptions(PackageId(), notes); }

    // The stored options text; nothing when the package has none.
    std::optional<std::string> StoredOptions(std::int32_t packageId) {
        std::shared_ptr<host::Collection<host::TaggedValue>> values = Package(packageId)->Element()->TaggedValues();
        values->Refresh();
        host::TaggedValuePtr value = values->GetByName("DoorsConnection");
        if (!value) return std::nullopt;
        return value->Notes();
    }
    std::optional<std::string> StoredOptions() { return StoredOptions(PackageId()); }

    // Shows a new options dialog for the package with the script; the dialog stays for a look
    // at its controls. Every scripted action must have been used.
    std::int32_t ShowDialog(const std::string& script, std::int32_t packageId = 0) {
        Script(script);
        dialog = std::make_unique<frmOptions>(Context());
        const std::int32_t result = dialog->ShowOptions(Repo(), Package(packageId ? packageId : PackageId()));
        EXPECT_EQ(Desk().PendingActions(), 0u);
        return result;
    }

    // Installs a simulated DOORS, ready from the start unless the world says otherwise.
    ::torvik::sim::doors::World& InstallDoors(const std::string& json) {
        return doors_.Install(Desk(), json);
    }

    // The message boxes' texts, in order.
    static std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const headless::Event& box : MessageBoxes()) texts.push_back(box.Field("text"));
        return texts;
    }

    static std::vector<std::string> Pointers() {
        std::vector<std::string> shapes;
        for (const headless::Event& event : EventsOf("pointer")) shapes.push_back(event.Field("shape"));
        return shapes;
    }

    std::unique_ptr<frmOptions> dialog;

private:
    testing_support::TestDoors doors_;
};

using testing_support::CaseName;

// The rows of a list view as "text | target", and which rows are selected.
inline std::vector<std::string> Rows(const platform::ListView& view) {
    std::vector<std::string> rows;
    for (const platform::ListView::Row& row : view.rows) rows.push_back(row.text + " | " + row.subItem);
    return rows;
}
inline std::vector<int> SelectedRows(const platform::ListView& view) {
    std::vector<int> selected;
    for (std::size_t i = 0; i < view.rows.size(); ++i)
        if (view.rows[i].selected) selected.push_back(static_cast<int>(i));
    return selected;
}

}  // namespace torvik::testing_options
