// A repository of the stand-in host whose query answers pass through a rewrite (another letter
// case, a missing column, or any text at all) and that records the queries it was asked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace torvik::testing_support {

// Wraps another repository and stands in for it wherever a host::Repository is expected. Only the
// XML query is intercepted: its text is recorded, the wrapped repository answers it, and the
// rewrite turns that answer into what the caller sees. The other calls pass straight through, so
// tests can vary query answers while packages, elements and diagrams stay those of the wrapped
// repository.
class AnswerRewritingRepository : public host::Repository {
public:
    explicit AnswerRewritingRepository(host::Repository& inner) : inner_(inner) {}

    // Returns the answer unchanged until a test assigns its own. An empty std::function here would
    // make the next query throw std::bad_function_call.
    std::function<std::string(std::string)> rewrite = [](std::string answer) { return answer; };
    std::vector<std::string> queries;

    std::string QueryAsXml(const std::string& sql) override {
        // Recorded before the inner call, so a query that throws is still listed.
        queries.push_back(sql);
        return rewrite(inner_.QueryAsXml(sql));
    }
    std::int32_t BuildNumber() override { return inner_.BuildNumber(); }
    host::PackagePtr SelectedPackage() override { return inner_.SelectedPackage(); }
    std::int32_t SelectedItem(host::ElementPtr& element) override { return inner_.SelectedItem(element); }
    host::PackagePtr PackageFromId(std::int32_t id) override { return inner_.PackageFromId(id); }
    host::PackagePtr PackageFromGuid(const std::string& guid) override { return inner_.PackageFromGuid(guid); }
    host::ElementPtr ElementFromId(std::int32_t id) override { return inner_.ElementFromId(id); }
    void AddOutputTab(const std::string& name) override { inner_.AddOutputTab(name); }
    void WriteOutput(const std::string& tab, const std::string& text, std::int32_t id) override {
        inner_.WriteOutput(tab, text, id);
    }
    std::string ConvertFromFormat(const std::string& format, const std::string& text) override {
        return inner_.ConvertFromFormat(format, text);
    }
    void ReloadPackage(std::int32_t packageId) override { inner_.ReloadPackage(packageId); }
    host::DiagramPtr ActiveDiagram() override { return inner_.ActiveDiagram(); }
    void ReleaseDiagram(std::int32_t diagramId) override { inner_.ReleaseDiagram(diagramId); }
    void ReleaseAllDiagrams() override { inner_.ReleaseAllDiagrams(); }

private:
    // Not owned: the wrapped repository must outlive this object.
    host::Repository& inner_;
};

}  // namespace torvik::testing_support
