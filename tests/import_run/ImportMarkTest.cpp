// Two imports of one package at once: the mark in the model by which the import that writes
// keeps the other out, takes over a mark left by an import that did not end, and stops when
// its own mark was taken over; the next import then completes what it began.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "import/ImportMark.h"
#include "import_run/ImportFixture.h"

namespace torvik::testing_import {
namespace {

constexpr const char kMarkName[] = "DoorsImport";
constexpr std::int64_t kLeftAfterSeconds = ImportMark::kLeftAfter / std::chrono::seconds(1);
constexpr const char kOtherToken[] = "0123456789abcdef0123456789abcdef";

std::int64_t SecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Objects REQ1 to REQn at the top of the module, each with a heading.
std::string Objects(int count) {
    std::string objects = "[";
    for (int n = 1; n <= count; ++n)
        objects += (n > 1 ? ", " : "") + std::string(R"({"absno": )") + std::to_string(n) + R"(, "heading": "H)" +
                   std::to_string(n) + "\"}";
    return objects + "]";
}

class ImportMarkTest : public ImportTest {
protected:
    static constexpr int kObjects = 200;

    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(ModuleWorld(Objects(kObjects)));
        LinkWithRules();
    }

    host::TaggedValuePtr Mark() { return Package()->Element()->TaggedValues()->GetByName(kMarkName); }
    // Another import's mark, begun an hour ago and last renewed `renewedAgo` seconds ago.
    void MarkAsAnotherImport(std::int64_t renewedAgo, const std::string& token = kOtherToken) {
        std::shared_ptr<host::Collection<host::TaggedValue>> values = Package()->Element()->TaggedValues();
        host::TaggedValuePtr mark = values->GetByName(kMarkName);
        if (!mark) mark = values->Create(kMarkName, "");
        otherBegan_ = SecondsNow() - 3600;
        mark->SetValue(token + " " + std::to_string(otherBegan_) + " " + std::to_string(SecondsNow() - renewedAgo));
        mark->Save();
    }
    void RemoveMark() {
        std::shared_ptr<host::Collection<host::TaggedValue>> values = Package()->Element()->TaggedValues();
        for (int k = values->Count() - 1; k >= 0; --k)
            if (values->GetAt(k)->Name() == kMarkName) values->DeleteAt(k, true);
    }
    // When the other import began, as the messages give it.
    std::string OtherImportBegan() const {
        const auto time = std::chrono::sys_seconds{std::chrono::seconds(otherBegan_)};
        const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
        const std::chrono::hh_mm_ss clock{time - std::chrono::floor<std::chrono::days>(time)};
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld UTC", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()));
        return text;
    }
    std::int64_t otherBegan_ = 0;

    void ExpectEveryObjectOnce() {
        const ModelView view = View();
        EXPECT_EQ(view.elements.size(), static_cast<std::size_t>(kObjects));
        EXPECT_TRUE(view.unidentified.empty());
    }
};

TEST_F(ImportMarkTest, ImportLeavesNoMarkHoweverItEnds) {
    Import();
    ExpectEveryObjectOnce();
    EXPECT_FALSE(Mark());
    Model().CreateElement(PackageId(), {.name = "Twin", .taggedValues = {{.name = "Object Identifier", .value = "REQ7"}}});
    Import();
    EXPECT_EQ(Lines().back(), "Error Encountered. Process aborted.");
    EXPECT_FALSE(Mark());
}

TEST_F(ImportMarkTest, LiveMarkOfAnotherImportRefusesBeforeAnythingIsWritten) {
    MarkAsAnotherImport(5);
    const std::string mark = Mark()->Value();
    Model().ResetCounts();
    Import("");
    testing_frame::ExpectOneMessage(MessageBoxes(), ResFormat(msg::kImportRunning, {OtherImportBegan()}), "exclamation");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Connecting to DOORS"}));
    EXPECT_TRUE(ScriptParameters(103).empty()) << "DOORS exports nothing";
    EXPECT_EQ(Model().Counts().taggedValueSaves + Model().Counts().elementSaves + Model().Counts().packageSaves, 0);
    ASSERT_TRUE(Mark());
    EXPECT_EQ(Mark()->Value(), mark);
}

// A mark not renewed for ImportMark::kLeftAfter, or one that names no import, is left by an
// import that did not end: the next import takes it over.
TEST_F(ImportMarkTest, MarkLeftByAnImportThatDidNotEndIsTakenOver) {
    for (const std::string value : {"left", "garbage"}) {
        SCOPED_TRACE(value);
        if (value == "left") {
            MarkAsAnotherImport(kLeftAfterSeconds + 1);
        } else {
            Package()->Element()->TaggedValues()->Create(kMarkName, "")->Save();
        }
        Import();
        EXPECT_TRUE(MessageBoxes().empty());
        ExpectEveryObjectOnce();
        EXPECT_FALSE(Mark());
        Desk().ClearEvents();
    }
}

// Both imports wrote their mark before either read it back: the one whose mark was written
// over while DOORS exported stops before it reads the package.
TEST_F(ImportMarkTest, MarkWrittenOverDuringTheExportStopsTheImport) {
    // The one script the import runs once it has taken its mark is the export.
    WrapDoors([this](platform::DoorsAutomation&, const std::string&) {
        if (Mark()) MarkAsAnotherImport(0);
    });
    Import("");
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].Field("text"), ResFormat(msg::kImportRunning, {OtherImportBegan()}));
    EXPECT_TRUE(View().elements.empty());
    ASSERT_TRUE(Mark());
    EXPECT_TRUE(Mark()->Value().starts_with(kOtherToken)) << "the other import's mark stays";
}

// A mark left for dead was taken over while this import wrote: it stops at its next look at
// the mark, and once the other has ended, the next import completes what it began.
TEST_F(ImportMarkTest, ImportWhoseMarkWasTakenOverStopsAndTheNextCompletes) {
    Desk().SetRefreshHook([this](const platform::Control& control) {
        const auto& list = static_cast<const platform::ListBox&>(control);
        if (control.Name() == "List1" && !list.items.empty() && list.items.back() == "   REQ10: New") MarkAsAnotherImport(0);
    });
    Import();
    Desk().SetRefreshHook(nullptr);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].Field("text"),
              ResString(msg::kImportTakenOver) + "\r\n(Error Code: " + "800403FC" + ")");
    EXPECT_EQ(Lines().back(), "Error Encountered. Process aborted.");
    const std::size_t written = View().elements.size();
    EXPECT_GE(written, 10u);
    EXPECT_LT(written, static_cast<std::size_t>(kObjects));
    ASSERT_TRUE(Mark());
    EXPECT_TRUE(Mark()->Value().starts_with(kOtherToken)) << "the other import's mark stays";

    RemoveMark();  // the other import has ended
    Desk().ClearEvents();
    Import();
    EXPECT_TRUE(MessageBoxes().empty());
    ExpectEveryObjectOnce();
}

}  // namespace
}  // namespace torvik::testing_import
