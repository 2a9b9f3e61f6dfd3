// The stand-in host's connectors: an element's Connectors collection over t_connector.
#include <utility>

#include "HostError.h"
#include "HostObjects.h"
#include "SimCollection.h"

namespace torvik::sim {

namespace {

using Join = SimCollection<host::Connector>::JoinCollection;

// Works on its own copy of the row: setters change only record_, and nothing reaches the store
// before Update. A connector loaded from the store has a null join, while one made by Create
// carries a callback that Update runs after the insert.
class SimConnector : public host::Connector, public std::enable_shared_from_this<SimConnector> {
public:
    SimConnector(std::shared_ptr<HostContext> context, ConnectorRecord record, Join join)
        : context_(std::move(context)),
          record_(std::move(record)),
          join_(std::move(join)),
          savedId_(std::make_shared<std::int32_t>(record_.id)),
          clientId_(std::make_shared<std::int32_t>(record_.clientId)) {}

    std::int32_t ConnectorId() override { return record_.id; }
    std::string Type() override { return record_.type; }
    std::string Stereotype() override { return record_.stereotype; }
    void SetStereotype(const std::string& stereotype) override { record_.stereotype = stereotype; }
    std::string Name() override { return record_.name; }
    void SetName(const std::string& name) override { record_.name = name; }
    std::string Notes() override { return record_.notes; }
    void SetNotes(const std::string& notes) override { record_.notes = notes; }
    std::int32_t ClientId() override { return record_.clientId; }
    std::int32_t SupplierId() override { return record_.supplierId; }
    void SetSupplierId(std::int32_t id) override { record_.supplierId = id; }

    // The relationship is locked with its client element.
    std::shared_ptr<host::Collection<host::TaggedValue>> TaggedValues() override {
        // The pointer is passed, not the number, so a collection taken before the first Update can
        // still reach the id that the insert sets later.
        if (!taggedValues_) taggedValues_ = MakeTaggedValues(context_, savedId_, TagOwner::Connector, clientId_);
        return taggedValues_;
    }

    bool Update() override {
        HostContext& context = *context_;
        // Counted before anything can throw, so failed saves count too. An injected failure comes
        // ahead of the checks and the write, and leaves the store as it was.
        ++context.counts.connectorSaves;
        context.faults.OnSave(SaveKind::Connector);
        if (record_.clientId == 0) ThrowHostError("The connector belongs to an element that is not saved");
        RequireUnlocked(context, record_.clientId);
        if (record_.id != 0) {
            context.store.UpdateConnector(record_);
            return true;
        }
        // The insert puts the new id into record_. If it throws, savedId_ stays 0 and join_ is
        // kept, so a later Update takes the insert path again.
        context.store.InsertConnector(record_);
        *savedId_ = record_.id;
        // Emptying join_ before the call makes it run at most once. shared_from_this needs an
        // object owned by a shared_ptr, which the make_shared calls below provide.
        if (auto join = std::exchange(join_, nullptr)) join(shared_from_this());
        return true;
    }

private:
    std::shared_ptr<HostContext> context_;
    ConnectorRecord record_;
    Join join_;
    std::shared_ptr<std::int32_t> savedId_;  // 0 until the first Update
    std::shared_ptr<const std::int32_t> clientId_;
    std::shared_ptr<host::Collection<host::TaggedValue>> taggedValues_;
};

}  // namespace

std::shared_ptr<host::Collection<host::Connector>> MakeConnectors(const std::shared_ptr<HostContext>& context,
                                                                  std::shared_ptr<const std::int32_t> elementId) {
    using Collection = SimCollection<host::Connector>;
    Collection::Source source;
    source.load = [context, elementId] {
        std::vector<host::ConnectorPtr> items;
        // Id 0 means that the element is not saved yet. The id is read through the pointer at each
        // load, so the same collection finds rows once the element has one.
        if (*elementId == 0) return items;
        for (ConnectorRecord& record : context->store.Connectors(*elementId))
            items.push_back(std::make_shared<SimConnector>(context, std::move(record), nullptr));
        return items;
    };
    source.create = [context, elementId](const std::string& name, const std::string& type, Join join) {
        ConnectorRecord record;
        record.name = name;
        record.type = type;
        // The id is copied at this moment, so the element must be saved before Create: with 0
        // here, Update throws.
        record.clientId = *elementId;
        return std::make_shared<SimConnector>(context, std::move(record), std::move(join));
    };
    source.remove = [context](host::Connector& item) {
        // The lock that counts is the client's, whichever element's collection the connector is
        // removed from.
        RequireUnlocked(*context, item.ClientId());
        context->store.DeleteConnector(item.ConnectorId());
    };
    return std::make_shared<Collection>(std::move(source));
}

}  // namespace torvik::sim
