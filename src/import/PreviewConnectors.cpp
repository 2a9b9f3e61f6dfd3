// A preview's relationships: the model's are read as they are, and copied so that a change of
// one stays in memory; made ones live in memory only, and removing one leaves the model as it is. The links stage reads the relationships once,
// through the snapshot query, so nothing reads a preview's changes back.
#include <string>
#include <utility>

#include "import/PreviewObjects.h"

namespace torvik::preview {
namespace {

class KeptTaggedValue : public host::TaggedValue {
public:
    KeptTaggedValue(std::string name, std::string value, std::string notes)
        : name_(std::move(name)), value_(std::move(value)), notes_(std::move(notes)) {}
    std::string Name() override { return name_; }
    std::string Value() override { return value_; }
    void SetValue(const std::string& value) override { value_ = value; }
    std::string Notes() override { return notes_; }
    void SetNotes(const std::string& notes) override { notes_ = notes; }
    bool Save() override { return true; }

private:
    std::string name_, value_, notes_;
};

// A relationship's tagged values: the model's read as they are, each copied so that a change
// stays in memory; made ones live in memory only and join no list.
class KeptTaggedValues : public host::Collection<host::TaggedValue> {
public:
    explicit KeptTaggedValues(std::shared_ptr<host::Collection<host::TaggedValue>> model) : model_(std::move(model)) {}

    int Count() override { return model_ ? model_->Count() : 0; }
    host::TaggedValuePtr GetAt(int index) override { return Copy(model_->GetAt(index)); }
    host::TaggedValuePtr GetByName(const std::string& name) override {
        return model_ ? Copy(model_->GetByName(name)) : nullptr;
    }
    host::TaggedValuePtr Create(const std::string& name, const std::string& value) override {
        return std::make_shared<KeptTaggedValue>(name, value, "");
    }
    void DeleteAt(int, bool) override {}
    void Refresh() override {}

private:
    static host::TaggedValuePtr Copy(const host::TaggedValuePtr& model) {
        return model ? std::make_shared<KeptTaggedValue>(model->Name(), model->Value(), model->Notes()) : nullptr;
    }

    std::shared_ptr<host::Collection<host::TaggedValue>> model_;
};

class MadeConnector : public host::Connector {
public:
    MadeConnector(std::string name, std::string type, std::int32_t clientId)
        : name_(std::move(name)), type_(std::move(type)), clientId_(clientId) {}
    explicit MadeConnector(host::ConnectorPtr model)
        : model_(std::move(model)),
          id_(model_->ConnectorId()),
          name_(model_->Name()),
          type_(model_->Type()),
          stereotype_(model_->Stereotype()),
          notes_(model_->Notes()),
          clientId_(model_->ClientId()),
          supplierId_(model_->SupplierId()) {}

    std::int32_t ConnectorId() override { return id_; }
    std::string Type() override { return type_; }
    std::string Stereotype() override { return stereotype_; }
    void SetStereotype(const std::string& stereotype) override { stereotype_ = stereotype; }
    std::string Name() override { return name_; }
    void SetName(const std::string& name) override { name_ = name; }
    std::string Notes() override { return notes_; }
    void SetNotes(const std::string& notes) override { notes_ = notes; }
    std::int32_t ClientId() override { return clientId_; }
    std::int32_t SupplierId() override { return supplierId_; }
    void SetSupplierId(std::int32_t id) override { supplierId_ = id; }
    std::shared_ptr<host::Collection<host::TaggedValue>> TaggedValues() override {
        return std::make_shared<KeptTaggedValues>(model_ ? model_->TaggedValues() : nullptr);
    }
    bool Update() override { return true; }

private:
    host::ConnectorPtr model_;  // the model's relationship this one copies, if any
    std::int32_t id_ = 0;
    std::string name_;
    std::string type_;
    std::string stereotype_;
    std::string notes_;
    std::int32_t clientId_;
    std::int32_t supplierId_ = 0;
};

class PreviewConnectors : public host::Collection<host::Connector> {
public:
    PreviewConnectors(std::int32_t elementId, std::shared_ptr<host::Collection<host::Connector>> model)
        : elementId_(elementId), model_(std::move(model)) {}

    int Count() override { return model_ ? model_->Count() : 0; }
    host::ConnectorPtr GetAt(int index) override { return Copy(model_->GetAt(index)); }
    host::ConnectorPtr GetByName(const std::string& name) override { return model_ ? Copy(model_->GetByName(name)) : nullptr; }
    host::ConnectorPtr Create(const std::string& name, const std::string& type) override {
        return std::make_shared<MadeConnector>(name, type, elementId_);
    }
    void DeleteAt(int, bool) override {}
    void Refresh() override {}

private:
    static host::ConnectorPtr Copy(const host::ConnectorPtr& model) {
        return model ? std::make_shared<MadeConnector>(model) : nullptr;
    }

    std::int32_t elementId_;
    std::shared_ptr<host::Collection<host::Connector>> model_;
};

}  // namespace

std::shared_ptr<host::Collection<host::Connector>> ConnectorsOf(std::int32_t elementId, const host::ElementPtr& model) {
    return std::make_shared<PreviewConnectors>(elementId, model ? model->Connectors() : nullptr);
}

}  // namespace torvik::preview
