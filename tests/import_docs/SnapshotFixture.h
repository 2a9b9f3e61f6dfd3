// The package snapshot read from the stand-in model through a repository that can rewrite the
// host's query answers (to answer in another letter case, or without a column) and records
// the queries it was asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "addin_frame/HostFixture.h"
#include "import/OVDoc.h"
#include "support/AnswerRewritingRepository.h"

namespace torvik::testing_import {

using testing_support::AnswerRewritingRepository;

// The columns that the snapshot queries select, as the host names them.
inline const std::vector<std::string>& SnapshotColumns() {
    static const std::vector<std::string> columns = {"Object_ID", "Package_ID", "ParentID", "Name",   "Note",
                                                     "TPos",      "Alias",      "Author",   "Phase",  "Version",
                                                     "PDATA2",    "PDATA3",     "PDATA5",   "Status", "Property",
                                                     "Value",     "Notes"};
    return columns;
}

inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The answer with every column element renamed; the content is escaped, so only tags change.
inline std::string RenameColumns(std::string answer, const std::function<char(char)>& letter) {
    for (const std::string& column : SnapshotColumns()) {
        std::string renamed = column;
        for (char& c : renamed) c = letter(c);
        answer = ReplaceAll(answer, "<" + column + ">", "<" + renamed + ">");
        answer = ReplaceAll(answer, "</" + column + ">", "</" + renamed + ">");
    }
    return answer;
}

class SnapshotTest : public testing_frame::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        repository_ = std::make_unique<AnswerRewritingRepository>(Repo());
    }

    // A snapshot of the linked package with the four fixed targets and the given ones.
    OVDoc Snapshot(const std::vector<std::string>& userTargets) {
        OVDoc doc;
        for (const char* target : {"(Tagged Value) Object Identifier", "(Calculated) Level", "(Calculated) Parent",
                                   "(Calculated) Position"})
            doc.AddTarget(target);
        for (const std::string& target : userTargets) doc.AddTarget(target);
        doc.Repository = repository_.get();
        doc.Package = Repo().PackageFromId(PackageId());
        return doc;
    }

    AnswerRewritingRepository& Rewriting() { return *repository_; }

private:
    std::unique_ptr<AnswerRewritingRepository> repository_;
};

}  // namespace torvik::testing_import
