// A fresh model file in a folder of its own for each test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

#include "sim/host/HostModel.h"

namespace torvik::sim::testing {

class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("sim_host_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests name themselves Suite/Case/0
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        model_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path ModelPath() const { return folder_ / "model.qdb"; }
    HostModel& Model() {
        if (!model_) model_ = OpenModel(ModelPath());
        return *model_;
    }
    host::Repository& Repo() { return *Model().Repository(); }
    void Reopen() {
        model_.reset();
        model_ = OpenModel(ModelPath());
    }
    std::int32_t Root() { return Model().FindPackage("Model"); }

    std::filesystem::path folder_;
    std::unique_ptr<HostModel> model_;
};

// A resource text of the add-in, read from src/resources.
inline std::string ReadResource(const std::string& name) {
    const char* fromEnvironment = std::getenv("TORVIK_SOURCE_DIR");
    const std::filesystem::path root = fromEnvironment ? fromEnvironment : TORVIK_CONFIGURED_SOURCE_DIR;
    std::ifstream in(root / "src" / "resources" / name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read resource " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs SQL on the file directly, as another program would (bulk fixtures, foreign files).
inline void ExecuteOnFile(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The text with its one "%s" replaced, as the add-in fills its SQL texts.
inline std::string FillPlaceholder(std::string text, const std::string& value) {
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) throw std::runtime_error("no %s in " + text);
    return text.replace(at, 2, value);
}

}  // namespace torvik::sim::testing
