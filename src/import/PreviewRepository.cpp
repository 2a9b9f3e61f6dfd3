/*
 * Stands between the import and the real repository. Packages and elements are fetched from the
 * model and wrapped around one shared state, which collects their changes; ids are looked up in
 * that state first. Queries, conversions, output and the active diagram pass straight through,
 * while reloads and releases stop here.
 */
#include "import/PreviewHost.h"

#include "import/PreviewObjects.h"

namespace torvik {
namespace {

using preview::StatePtr;

class PreviewRepository : public host::Repository {
public:
    explicit PreviewRepository(host::Repository& model) : model_(model), state_(std::make_shared<preview::State>(model)) {}

    std::int32_t BuildNumber() override { return model_.BuildNumber(); }
    host::PackagePtr SelectedPackage() override { return preview::Wrap(state_, model_.SelectedPackage()); }
    std::int32_t SelectedItem(host::ElementPtr& element) override {
        // The model fills a local pointer, so the caller receives the wrapper and never the
        // model's own element.
        host::ElementPtr selected;
        const std::int32_t type = model_.SelectedItem(selected);
        element = preview::Wrap(state_, selected);
        return type;
    }
    host::PackagePtr PackageFromId(std::int32_t id) override { return preview::PackageFromId(state_, id); }
    host::PackagePtr PackageFromGuid(const std::string& guid) override {
        // Created packages have an empty GUID, so the model alone is asked.
        return preview::Wrap(state_, model_.PackageFromGuid(guid));
    }
    host::ElementPtr ElementFromId(std::int32_t id) override { return preview::ElementFromId(state_, id); }
    // The output tab is the host's window, not the model: a preview may write to it.
    void AddOutputTab(const std::string& name) override { model_.AddOutputTab(name); }
    void WriteOutput(const std::string& tab, const std::string& text, std::int32_t id) override {
        model_.WriteOutput(tab, text, id);
    }
    // The query runs on the model, so its rows don't include changes made in the preview.
    std::string QueryAsXml(const std::string& sql) override { return model_.QueryAsXml(sql); }
    std::string ConvertFromFormat(const std::string& format, const std::string& text) override {
        return model_.ConvertFromFormat(format, text);
    }
    // Nothing changed, so the host's views of the model stay as they are.
    void ReloadPackage(std::int32_t) override {}
    host::DiagramPtr ActiveDiagram() override { return model_.ActiveDiagram(); }
    void ReleaseDiagram(std::int32_t) override {}
    void ReleaseAllDiagrams() override {}

private:
    // Not owned: the model must outlive this repository and the objects it hands out, whose state
    // refers to it too.
    host::Repository& model_;
    StatePtr state_;
};

}  // namespace

std::unique_ptr<host::Repository> MakePreviewRepository(host::Repository& model) {
    return std::make_unique<PreviewRepository>(model);
}

}  // namespace torvik
