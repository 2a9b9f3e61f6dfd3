// Torvik.dll with a whole host around it: the stand-in model handed over COM as the host hands
// its repository, and the simulated DOORS as the COM server "Doors.Application" with real
// windows. The host calls back into the add-in while DOORS runs a script, as a host's timer or
// shut-down does while a call to an out-of-process DOORS lets window messages run, and it
// answers queries with texts that are no answers of rows.
#include <windows.h>
#include <ole2.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "options/Options.h"
#include "platform/Error.h"
#include "sim/doors/World.h"
#include "sim/doors/win32/DoorsServer.h"
#include "sim/doors/win32/DoorsWindowSet.h"
#include "sim/host/HostModel.h"
#include "sim/host/win32/HostDispatch.h"
#include "support/AddinCall.h"
#include "support/AddinDataFolder.h"
#include "support/AnswerRewritingRepository.h"
#include "support/DialogAnswerer.h"
#include "support/Steps.h"

namespace torvik::win32::testing {
namespace {

using forms::testing::ControlWindowOf;
using Microsoft::WRL::ComPtr;

constexpr const char kModulePath[] = "/Project/Requirements";
constexpr const char kWorld[] = R"({"modules": [{"path": "/Project/Requirements", "prefix": "REQ", "open": true,
  "displayed": true, "objects": [{"absno": 1, "heading": "Intro"}, {"absno": 2, "heading": "Scope"},
  {"absno": 3, "heading": "Usage"}]}]})";

// The world's DOORS object, with `duringRun` called inside every script run before the script
// ends; a run then fails when `failRun` says so.
class ReenteredDoors final : public platform::DoorsAutomation {
public:
    ReenteredDoors(std::shared_ptr<platform::DoorsAutomation> inner, std::function<void()> duringRun, bool failRun)
        : inner_(std::move(inner)), duringRun_(std::move(duringRun)), failRun_(failRun) {}
    void SetResult(const std::string& text) override { inner_->SetResult(text); }
    std::string Result() override { return inner_->Result(); }
    void RunStr(const std::string& dxl) override {
        if (duringRun_) duringRun_();
        if (failRun_) throw Error(0x80010108u, "Doors.Application", "The object invoked has disconnected from its clients");
        inner_->RunStr(dxl);
    }

private:
    std::shared_ptr<platform::DoorsAutomation> inner_;
    std::function<void()> duringRun_;
    bool failRun_;
};

class ReentrantHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        folder_ = std::filesystem::temp_directory_path() / ("reentrant-host-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        model_ = sim::OpenModel(folder_ / "model.qdb");
        package_ = model_->CreatePackage(model_->FindPackage("Model"), "Requirements");
        model_->SelectPackage(package_.id);
        host_ = std::make_shared<testing_support::AnswerRewritingRepository>(*model_->Repository());
        repository_.Attach(sim::win32::NewRepositoryDispatch(host_));

        world_.emplace(sim::doors::World::FromText(kWorld));
        world_->Start([] { return static_cast<std::uint32_t>(GetTickCount()); },
                      [this] { return folder_.string() + "\\"; });
        server_.emplace([this]() -> std::shared_ptr<platform::DoorsAutomation> {
            return std::make_shared<ReenteredDoors>(world_->NewAutomationObject(), duringRun, failRun);
        });
        windows_.emplace([this] { return world_->StateNow(); }, 20);

        ASSERT_EQ(CreateAddin(addin_), S_OK) << "the class is not registered";
    }
    void TearDown() override {
        if (addin_) CallByName(*addin_.Get(), "OV_Disconnect", {});
        addin_.Reset();
        windows_.reset();
        server_.reset();
        world_.reset();
        repository_.Reset();
        host_.reset();
        model_.reset();
        std::filesystem::remove(LinkFile());
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        CoUninitialize();
    }

    std::filesystem::path LinkFile() const { return AddinDataFolder() / (package_.guid + ".xml"); }

    // The package linked to the module, with link options whose rules name the elements after
    // the objects' headings.
    void LinkPackage() {
        std::filesystem::create_directories(AddinDataFolder());
        std::ofstream(LinkFile()) << "<DoorsConnection><ModelPath>" << kModulePath << "</ModelPath></DoorsConnection>";
        Options options;
        options.LoadDefault(model_->Repository()->PackageFromId(package_.id));
        options.SetTemplate(ResString(msg::kTemplateHeader) + "\r\nObject Heading --> Name\r\n");
        options.Save();
    }

    // "&Import" from the menu, the progress window closed by its Close button once the run has
    // ended; the message boxes it showed.
    std::vector<SeenDialog> Import() {
        DialogAnswerer answerer(IDOK);
        Bstr menu("-DOORS"), item("&Import");
        forms::testing::RunWithUser(
            [&] {
                Outcome outcome = CallByName(*addin_.Get(), "OV_MenuClick",
                                             {ObjectArgument(repository_.Get()), TextArgument(menu), TextArgument(item)});
                EXPECT_EQ(outcome.result, S_OK) << outcome.Description();
            },
            {forms::testing::Until([] {
                 HWND close = ControlWindowOf("frmImport", "cmdClose");
                 return close && IsWindowEnabled(close);
             }),
             forms::testing::Do([] { forms::testing::Click(ControlWindowOf("frmImport", "cmdClose")); })},
            [](const std::string& what) { ADD_FAILURE() << what; });
        return answerer.Seen();
    }

    // The package's elements, one line each.
    std::vector<std::string> Elements() {
        std::vector<std::string> lines;
        std::istringstream dump(model_->DumpText(package_.id));
        for (std::string line; std::getline(dump, line);)
            if (line.starts_with("  element ")) lines.push_back(line);
        return lines;
    }

    // Called inside every script run of DOORS; a run then fails when failRun is set.
    std::function<void()> duringRun;
    bool failRun = false;

    std::filesystem::path folder_;
    std::unique_ptr<sim::HostModel> model_;
    sim::CreatedPackage package_;
    std::shared_ptr<testing_support::AnswerRewritingRepository> host_;
    ComPtr<IDispatch> repository_;
    std::optional<sim::doors::World> world_;
    std::optional<sim::doors::win32::DoorsServer> server_;
    std::optional<sim::doors::win32::DoorsWindowSet> windows_;
    ComPtr<IDispatch> addin_;
};

// The module dialog lists the modules on its timer; the host shuts the add-in down while the
// list script runs. The exchange ends with the add-in's error or with DOORS's own, the dialog
// says so and closes, and the link operation answers "not linked".
TEST_F(ReentrantHost, DisconnectWhileDoorsRunsAScriptEndsTheExchangeCleanly) {
    for (const bool scriptFails : {false, true}) {
        SCOPED_TRACE(scriptFails ? "the script then fails" : "the script then succeeds");
        failRun = scriptFails;
        int disconnects = 0;
        duringRun = [&] {
            ++disconnects;
            EXPECT_EQ(CallByName(*addin_.Get(), "OV_Disconnect", {}).result, S_OK);
        };
        VariantValue id(package_.id);
        VariantValue guid(std::string_view(package_.guid));
        DialogAnswerer answerer(IDOK);
        Outcome outcome = CallByName(*addin_.Get(), "Vell_Connect",
                                     {ObjectArgument(repository_.Get()), VariantValue::Reference(id).Get(),
                                      VariantValue::Reference(guid).Get()});
        ASSERT_EQ(outcome.result, S_OK) << outcome.Description();
        EXPECT_EQ(outcome.value.Get().lVal, 0);
        EXPECT_EQ(disconnects, 1);
        const std::vector<SeenDialog> seen = answerer.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, ResString(msg::kDoorsCommunicationFailed) + "\r\n" +
                                    (scriptFails ? "The object invoked has disconnected from its clients"
                                                 : "Not connected to DOORS"));
        EXPECT_FALSE(std::filesystem::exists(LinkFile()));
    }
}

// The host answers a query of the snapshot with well-formed XML that holds no rows' structure:
// the import stops with the add-in's error before it saves anything, instead of making every
// element again.
TEST_F(ReentrantHost, AnImportRefusesAnAnswerThatIsNoAnswerOfRows) {
    LinkPackage();
    ASSERT_TRUE(Import().empty());
    const std::vector<std::string> imported = Elements();
    ASSERT_EQ(imported.size(), 3u);

    for (const int query : {sql::kSnapshotElementRange, sql::kSnapshotTaggedValues, sql::kSnapshot}) {
        for (const std::string answer : {"<OVDATA/>", "<Error>Query failed: database is locked</Error>"}) {
            SCOPED_TRACE(std::to_string(query) + " answered " + answer);
            const std::string sql = LoadSql(query);
            host_->rewrite = [this, answer, start = sql.substr(0, sql.find("%s"))](std::string original) {
                return host_->queries.back().starts_with(start) ? answer : original;
            };
            model_->ResetCounts();
            const std::vector<SeenDialog> seen = Import();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_TRUE(seen[0].text.starts_with("The host's answer to the package")) << seen[0].text;
            EXPECT_NE(seen[0].text.find("cannot be read: it holds no OVDATA/Dataset_0/Data\r\n(Error Code: 80004005)"),
                      std::string::npos)
                << seen[0].text;
            const sim::CallCounts& counts = model_->Counts();
            // Nothing but the import's mark (ImportMark), which it removes again.
            EXPECT_EQ(counts.elementSaves + counts.taggedValueSaves + counts.packageSaves, 1);
            EXPECT_EQ(Elements(), imported);
        }
    }
}

}  // namespace
}  // namespace torvik::win32::testing
