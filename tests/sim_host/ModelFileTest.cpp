// Opening, creating and refusing model files; saves that survive a reopen and a crash.
#include <sqlite3.h>
#include <sys/wait.h>

#include <functional>
#include <regex>
#include <set>
#include <vector>

#include "ModelFixture.h"
#include "platform/Error.h"

namespace torvik::sim::testing {
namespace {

using HostModelFile = ModelFixture;

// Reads the whole file in binary mode, so that two readings can be compared byte for byte. An
// empty file gives an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(HostModelFile, NewFileHoldsTheRootPackageModel) {
    host::PackagePtr root = Repo().PackageFromId(Root());
    EXPECT_EQ(root->Name(), "Model");
    // The form of a random (version 4) GUID in braces and capitals: the third group starts with 4,
    // the fourth with 8, 9, A or B.
    EXPECT_TRUE(std::regex_match(
        root->Guid(), std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})")))
        << root->Guid();
    // A package also has an element of its own that carries its name and type, and the root is no
    // exception.
    EXPECT_EQ(root->Element()->Type(), "Package");
    EXPECT_EQ(root->Element()->Get(host::ElementField::Name), "Model");
    EXPECT_EQ(root->Packages()->Count(), 0);
    EXPECT_EQ(root->Elements()->Count(), 0);
    Reopen();
    // A guid made up at each opening, instead of stored, would differ here.
    EXPECT_EQ(Repo().PackageFromId(Root())->Guid(), root->Guid());
}

TEST_F(HostModelFile, PackageGuidsAreUnique) {
    std::set<std::string> guids{Model().PackageGuid(Root())};
    for (int i = 0; i < 300; ++i) guids.insert(Model().CreatePackage(Root(), "P" + std::to_string(i)).guid);
    // The root's guid and 300 new ones; a duplicate would make the set smaller than 301.
    EXPECT_EQ(guids.size(), 301u);
}

TEST_F(HostModelFile, FilesThatAreNotModelsAreRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        // A part of the error's description that tells which check refused the file.
        const char* reason;
    };
    // Each file gets past the check that stopped the one before or fails it in another way. SQLite
    // takes an empty file for an empty database, so that case is refused for its missing table and
    // not for its format.
    const Case cases[] = {
        {"text", [](const auto& path) { std::ofstream(path) << "hello, not a database\n"; }, "SQLite database"},
        {"empty", [](const auto& path) { std::ofstream{path}; }, "no table t_package"},
        {"other tables", [](const auto& path) { ExecuteOnFile(path, "CREATE TABLE notes (id INTEGER, text TEXT)"); },
         "no table t_package"},
        {"a column missing",
         [](const auto& path) {
             // All three tables are there, but t_object lacks Alias. SQLite accepts columns
             // without types, so the names are enough.
             ExecuteOnFile(path,
                           "CREATE TABLE t_package (Package_ID, Name, Parent_ID, Package_GUID, TPos, Element_ID, "
                           "IsConnected);"
                           "CREATE TABLE t_object (Object_ID, Object_Type, Package_ID, ParentID, TPos, Locked, Name);"
                           "CREATE TABLE t_objectproperties (PropertyID, Object_ID, Property, Value, Notes);");
         },
         "the table t_object has no column Alias"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder_ / (std::string(c.name) + ".qdb");
        c.make(path);
        // Read after the file is made and before it is opened, so that any write by OpenModel
        // shows up in the comparison at the end.
        const std::string before = ReadBytes(path);
        try {
            OpenModel(path);
            ADD_FAILURE() << "opened";
        } catch (const Error& error) {
            EXPECT_NE(error.Description().find(path.string() + " is not a model file"), std::string::npos)
                << error.Description();
            EXPECT_NE(error.Description().find(c.reason), std::string::npos) << error.Description();
        }
        EXPECT_EQ(ReadBytes(path), before);
    }
}

TEST_F(HostModelFile, SavesSurviveAReopen) {
    const std::int32_t packageId = Model().CreatePackage(Root(), "Requirements").id;
    host::ElementPtr created = Repo().PackageFromId(packageId)->Elements()->Create("Requirement", "Requirement");
    created->Save();
    created->Set(host::ElementField::Notes, "first\r\nsecond");
    created->SetPosition(30);
    // The first Save stored the new element; this one must update the same row with the notes and
    // the position set since.
    created->Save();
    host::TaggedValuePtr tv = created->TaggedValues()->Create("Object Identifier", "");
    tv->SetValue("PR-7");
    tv->Save();
    // Taken before the reopen, because the element is then looked up again by number instead of
    // through the old object.
    const std::int32_t id = created->NumericId();

    Reopen();
    host::ElementPtr read = Repo().ElementFromId(id);
    EXPECT_EQ(read->Get(host::ElementField::Notes), "first\r\nsecond");
    EXPECT_EQ(read->Position(), 30);
    EXPECT_EQ(read->PackageId(), packageId);
    // An assertion, since the next line uses the pointer.
    ASSERT_NE(read->TaggedValues()->GetByName("Object Identifier"), nullptr);
    EXPECT_EQ(read->TaggedValues()->GetByName("Object Identifier")->Value(), "PR-7");
}

TEST_F(HostModelFile, ACrashAfterASaveLosesNothing) {
    const std::int32_t packageId = Model().CreatePackage(Root(), "Requirements").id;
    // Closed before the fork, as an open SQLite connection must not be carried into a child
    // process.
    model_.reset();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Saves, then ends without closing anything, as a crash would.
        auto model = OpenModel(ModelPath());
        host::ElementPtr element =
            model->Repository()->PackageFromId(packageId)->Elements()->Create("Saved", "Requirement");
        element->Save();
        host::TaggedValuePtr tv = element->TaggedValues()->Create("Object Identifier", "PR-1");
        tv->Save();
        // _exit runs no destructors, so `model` is never closed and the saves must already be in
        // the files.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // model_ was reset above, so this opens the file anew and has to find what the child wrote.
    host::PackagePtr package = Repo().PackageFromId(packageId);
    ASSERT_EQ(package->Elements()->Count(), 1);
    host::ElementPtr element = package->Elements()->GetAt(0);
    EXPECT_EQ(element->Get(host::ElementField::Name), "Saved");
    EXPECT_EQ(element->TaggedValues()->GetByName("Object Identifier")->Value(), "PR-1");
}

// Runs `body` in a child process that may not write what only its owner may (as root, one
// that runs as nobody); answers the child's exit status.
int RunAsAnotherUser(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group. Exit status 100 means that the switch itself failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // Stays 101 when `body` throws, which keeps an exception apart from the small numbers that
        // `body` answers.
        int status = 101;
        try {
            status = body();
        } catch (...) {
        }
        // Leaves without returning into GoogleTest, whose remaining tests would otherwise run a
        // second time in the child.
        _exit(status);
    }
    int status = 0;
    // The failed fork is tested first, because waitpid with -1 would wait for any child. A child
    // ended by a signal also gives -1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A model file that the program may not write is read as it is, a save says so in one
// sentence, and nothing is made beside the file: once the file may be written, saves work.
TEST_F(HostModelFile, FileThatMayNotBeWrittenIsReadAndLeftAlone) {
    const std::int32_t packageId = Model().CreatePackage(Root(), "Requirements").id;
    // Closing the last connection makes SQLite fold its log into the file and remove the side
    // files, so the folder starts with the model alone.
    model_.reset();
    namespace fs = std::filesystem;
    fs::permissions(folder_, fs::perms::all);  // anyone may make files beside the model
    fs::permissions(ModelPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string refusal =
        "The model file " + ModelPath().string() + " is read-only for this program: nothing can be saved to it.";
    // Answers 0 when the save worked, 1 when it was refused with exactly the expected sentence, 2
    // when the package could not be read properly and 3 for another Error from the save.
    const auto saveAnElement = [&] {
        auto model = OpenModel(ModelPath());
        host::PackagePtr package = model->Repository()->PackageFromId(packageId);
        if (package->Name() != "Requirements") return 2;
        try {
            package->Elements()->Create("Saved", "Requirement")->Save();
        } catch (const Error& error) {
            return error.Description() == refusal ? 1 : 3;
        }
        return 0;
    };
    EXPECT_EQ(RunAsAnotherUser(saveAnElement), 1) << "1: refused with the sentence";
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) files.push_back(entry.path().filename());
    // No log, index or journal may have appeared, although the folder's permissions would have
    // allowed it.
    EXPECT_EQ(files, std::vector<std::string>{"model.qdb"});
    // Others need the right to write as well, since under root the child runs as nobody.
    fs::permissions(ModelPath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    EXPECT_EQ(RunAsAnotherUser(saveAnElement), 0);
    // One element: the second attempt's, with nothing left from the refused one.
    EXPECT_EQ(Repo().PackageFromId(packageId)->Elements()->Count(), 1);
}

TEST_F(HostModelFile, TheFileIsKeptInWriteAheadLogMode) {
    // Called to have the model open before the second connection looks at its file.
    Model();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ModelPath().string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// SQLite's answer to a read of the file's packages through a connection of its own: the
// preparation's when it fails, else the first step's.
int ReadByAnotherConnection(const std::filesystem::path& path) {
    sqlite3* other = nullptr;
    if (sqlite3_open(path.string().c_str(), &other) != SQLITE_OK) return sqlite3_errcode(other);
    sqlite3_stmt* read = nullptr;
    int result = sqlite3_prepare_v2(other, "SELECT count(*) FROM t_package", -1, &read, nullptr);
    // SQLITE_ROW means success here: count(*) gives one row even for an empty table.
    if (result == SQLITE_OK) result = sqlite3_step(read);
    // Finalizing a null statement does nothing, so a failed preparation needs no branch. It has to
    // come before the close, which SQLite refuses while statements are open.
    sqlite3_finalize(read);
    sqlite3_close(other);
    return result;
}

// What another connection finds while the model is open and has been written: the default lets
// it read between transactions; the whole-connection locking keeps it out (it fails at once
// instead of waiting) and never makes the shared-memory index beside the file.
TEST(HostModelLocking, WholeConnectionLockingKeepsOtherConnectionsOutAndMakesNoIndexFile) {
    struct Case {
        FileLocking locking;
        // The SQLite result code expected from ReadByAnotherConnection while the model is open.
        int otherReadResult;
        bool indexFile;
    };
    for (const Case& c : {Case{FileLocking::kPerTransaction, SQLITE_ROW, true},
                          Case{FileLocking::kWholeConnection, SQLITE_BUSY, false}}) {
        SCOPED_TRACE(c.locking == FileLocking::kWholeConnection ? "whole connection" : "per transaction");
        const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "locking";
        // Both cases use the same folder, so an index file from the first must not be there for
        // the second.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / "model.qdb";
        OpenModel(path).reset();  // an existing model, as the command line opens one
        const std::unique_ptr<HostModel> model = OpenModel(path, c.locking);
        // The write makes the connection take its locks and, in the default mode, create the
        // index; without it the checks below would say little.
        model->CreatePackage(model->FindPackage("Model"), "Written");
        EXPECT_GT(model->StorageTime().count(), 0);
        // Checked while `model` is still open, since SQLite removes the index file when the last
        // connection closes.
        EXPECT_EQ(std::filesystem::exists(path.string() + "-shm"), c.indexFile);

        EXPECT_EQ(ReadByAnotherConnection(path), c.otherReadResult);
    }
}

}  // namespace
}  // namespace torvik::sim::testing
