// The repository that the stand-in host hands to the add-in.
#pragma once

#include <memory>

#include "HostContext.h"
#include "platform/Host.h"

namespace torvik::sim {

// Type codes of SelectedItem besides host::kObjectTypeElement.
inline constexpr std::int32_t kObjectTypeNone = 0;
// Returned without an element: SelectedItem leaves its output null, and the package comes from
// SelectedPackage.
inline constexpr std::int32_t kObjectTypePackage = 5;
// Likewise returned with a null element; the diagram's package is still available through
// SelectedPackage.
inline constexpr std::int32_t kObjectTypeDiagram = 8;

// Keeps no model data or session state of its own, so repositories made from the same context see
// the same selection, events and counters.
class SimRepository : public host::Repository {
public:
    explicit SimRepository(std::shared_ptr<HostContext> context) : context_(std::move(context)) {}

    std::int32_t BuildNumber() override;
    host::PackagePtr SelectedPackage() override;
    // The result tells the type; element is set only together with host::kObjectTypeElement and is
    // null otherwise.
    std::int32_t SelectedItem(host::ElementPtr& element) override;
    host::PackagePtr PackageFromId(std::int32_t id) override;
    host::PackagePtr PackageFromGuid(const std::string& guid) override;
    host::ElementPtr ElementFromId(std::int32_t id) override;
    void AddOutputTab(const std::string& name) override;
    void WriteOutput(const std::string& tab, const std::string& text, std::int32_t id) override;
    std::string QueryAsXml(const std::string& sql) override;
    std::string ConvertFromFormat(const std::string& format, const std::string& text) override;
    void ReloadPackage(std::int32_t packageId) override;
    host::DiagramPtr ActiveDiagram() override;
    void ReleaseDiagram(std::int32_t diagramId) override;
    void ReleaseAllDiagrams() override;

private:
    void Record(headless::Event event);

    // Shared ownership: the objects made by the lookups are given this context too.
    std::shared_ptr<HostContext> context_;
};

}  // namespace torvik::sim
