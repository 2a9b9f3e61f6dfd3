// A linked package in memory, enough for the options dialog: its element, the element's tagged
// values (where the link's options are stored), its name, GUID and lock; and DOORS as an
// automation object that answers every script with one text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Automation.h"
#include "platform/Host.h"

namespace torvik::win32::forms::testing {

// One name with a value and notes. The setters change the object that the collection holds, so a
// change is visible at once to everyone who shares it.
class MemoryTaggedValue : public host::TaggedValue {
public:
    explicit MemoryTaggedValue(std::string name) : name_(std::move(name)) {}
    std::string Name() override { return name_; }
    std::string Value() override { return value_; }
    void SetValue(const std::string& value) override { value_ = value; }
    std::string Notes() override { return notes_; }
    void SetNotes(const std::string& notes) override { notes_ = notes; }
    // Nothing is left to write, as the setters have already stored the text; a save therefore
    // cannot fail in a test.
    bool Save() override { return true; }

private:
    std::string name_, value_, notes_;
};

// Keeps the tagged values in the order of their creation and hands out shared pointers to the
// stored objects, not copies.
class MemoryTaggedValues : public host::Collection<host::TaggedValue> {
public:
    int Count() override { return static_cast<int>(values_.size()); }
    // An index out of range throws std::out_of_range, a negative one too, because the cast makes
    // it very large.
    std::shared_ptr<host::TaggedValue> GetAt(int index) override { return values_.at(static_cast<std::size_t>(index)); }
    // Compares names exactly, case included, and returns the first match or nullptr.
    std::shared_ptr<host::TaggedValue> GetByName(const std::string& name) override {
        for (const auto& value : values_)
            if (value->Name() == name) return value;
        return nullptr;
    }
    // Appends without looking for the name: after a second Create with the same name, GetByName
    // still finds the first. The type argument is ignored.
    std::shared_ptr<host::TaggedValue> Create(const std::string& name, const std::string&) override {
        return values_.emplace_back(std::make_shared<MemoryTaggedValue>(name));
    }
    // The index must lie between 0 and Count() - 1. Later entries move down by one: of three,
    // deleting 1 puts the former 2 at 1, so a loop that deletes several should run from the end.
    void DeleteAt(int index, bool) override { values_.erase(values_.begin() + index); }
    void Refresh() override {}

private:
    std::vector<std::shared_ptr<host::TaggedValue>> values_;
};

class MemoryElement : public host::Element {
public:
    bool locked = false;
    std::int32_t NumericId() override { return 1; }
    std::string Type() override { return "Package"; }
    std::int32_t PackageId() override { return 1; }
    void SetPackageId(std::int32_t) override {}
    std::int32_t ParentId() override { return 0; }
    void SetParentId(std::int32_t) override {}
    std::int32_t Position() override { return 0; }
    void SetPosition(std::int32_t) override {}
    std::string Get(host::ElementField) override { return {}; }
    void Set(host::ElementField, const std::string&) override {}
    bool Locked() override { return locked; }
    std::shared_ptr<host::Collection<host::TaggedValue>> TaggedValues() override { return values_; }
    // The dialogs never ask a package's element for its relationships.
    std::shared_ptr<host::Collection<host::Connector>> Connectors() override { return nullptr; }
    bool Save() override { return true; }

private:
    // Created once and returned by every TaggedValues call, so what one caller stores the next one
    // reads.
    std::shared_ptr<MemoryTaggedValues> values_ = std::make_shared<MemoryTaggedValues>();
};

// Returns the same element each time, which is how options saved through the package are still
// there when it is read again.
class MemoryPackage : public host::Package {
public:
    std::shared_ptr<MemoryElement> element = std::make_shared<MemoryElement>();
    std::string Name() override { return "System Requirements"; }
    std::string Guid() override { return "{5A1D3C2B-7E4F-4A9B-8C6D-2F1E0B9A8C7D}"; }
    std::int32_t NumericId() override { return 2; }
    host::ElementPtr Element() override { return element; }
    // There is no collection at all, not an empty one, so code under test must not walk the
    // children.
    std::shared_ptr<host::Collection<host::Package>> Packages() override { return nullptr; }
    std::shared_ptr<host::Collection<host::Element>> Elements() override { return nullptr; }
    void SetConnectedFlag(bool) override {}
    bool Save() override { return true; }
};

// A repository in which every search comes back empty and output is dropped.
class MemoryRepository : public host::Repository {
public:
    std::int32_t BuildNumber() override { return 900; }
    host::PackagePtr SelectedPackage() override { return nullptr; }
    // The element reference is left as the caller passed it.
    std::int32_t SelectedItem(host::ElementPtr&) override { return 0; }
    host::PackagePtr PackageFromId(std::int32_t) override { return nullptr; }
    host::PackagePtr PackageFromGuid(const std::string&) override { return nullptr; }
    host::ElementPtr ElementFromId(std::int32_t) override { return nullptr; }
    void AddOutputTab(const std::string&) override {}
    void WriteOutput(const std::string&, const std::string&, std::int32_t) override {}
    std::string QueryAsXml(const std::string&) override { return {}; }
    std::string ConvertFromFormat(const std::string&, const std::string& text) override { return text; }
    void ReloadPackage(std::int32_t) override {}
    host::DiagramPtr ActiveDiagram() override { return nullptr; }
    void ReleaseDiagram(std::int32_t) override {}
    void ReleaseAllDiagrams() override {}
};

// Scripts are not run or recorded. SetResult leaves the answer alone, so a caller that clears the
// result before running a script still reads the test's text.
class ScriptedDoors : public platform::DoorsAutomation {
public:
    std::string answer;
    void SetResult(const std::string&) override {}
    std::string Result() override { return answer; }
    void RunStr(const std::string&) override {}
};

}  // namespace torvik::win32::forms::testing
