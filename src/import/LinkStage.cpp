#include "import/LinkStage.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "common/Messages.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "common/Utilities.h"
#include "doors/DoorsApp.h"
#include "doors/ScriptParameter.h"
#include "import/HostQuery.h"
#include "import/IdIndex.h"
#include "import/LinkAnswer.h"
#include "import/OVDoc.h"
#include "import/RelationshipMark.h"
#include "import/frmImport.h"
#include "options/LinkRule.h"
#include "options/Options.h"
#include "options/StoredOptions.h"
#include "platform/Error.h"

namespace torvik {

namespace {

constexpr const char kSource[] = "ImportLinks";

// Why a link does not become a relationship, in the order the progress list names them.
enum class Unresolved { NoPackage, NotImported, Unreadable, Missing };

int UnresolvedMessage(Unresolved reason) {
    switch (reason) {
        case Unresolved::NoPackage: return msg::kLinksNoPackage;
        case Unresolved::NotImported: return msg::kLinksNotImported;
        case Unresolved::Unreadable: return msg::kLinksUnreadable;
        case Unresolved::Missing: return msg::kLinksMissing;
    }
    return msg::kLinksMissing;
}

// A relationship of the import's own, as the snapshot query found it.
struct OwnRelationship {
    std::int32_t id = 0;
    std::int32_t client = 0;
    std::int32_t supplier = 0;
    std::string type;
    std::string stereotype;
    std::string_view linkModule;  // interned: the same few names for every relationship
    std::string_view targetModule;
    std::int32_t targetNumber = 0;
    bool listed = false;     // DOORS still has its link
    bool duplicate = false;  // an earlier one stands for the same link
};

// A link out of the client element: the relationship it stands for is unique by it. The names
// are views into the link answer or into the relationships read, which outlive the keys.
struct RelationshipKey {
    std::int32_t client = 0;
    std::string_view linkModule;
    std::string_view targetModule;
    std::int32_t targetNumber = 0;

    bool operator==(const RelationshipKey&) const = default;
};

struct RelationshipKeyHash {
    std::size_t operator()(const RelationshipKey& key) const {
        const std::hash<std::string_view> text;
        std::size_t hash = text(key.linkModule) * 31 + text(key.targetModule);
        hash = hash * 31 + static_cast<std::size_t>(static_cast<std::uint32_t>(key.client));
        return hash * 31 + static_cast<std::size_t>(static_cast<std::uint32_t>(key.targetNumber));
    }
};

RelationshipKey KeyOf(const OwnRelationship& own) {
    return {own.client, own.linkModule, own.targetModule, own.targetNumber};
}

// The elements of another module's package (and its Trash Can) by identifier.
struct TargetPackage {
    bool linked = false;
    IdIndex identifiers;
    std::vector<std::int32_t> elementIds;  // by the index's rows
};

class LinkRun {
public:
    LinkRun(frmImport& frm, const std::vector<LinkRule>& rules, const LinkSources& sources)
        : frm_(frm), repos_(*frm.Repos), rules_(rules), sources_(sources) {
        for (const auto& [number, object] : sources_.objects) objectOfElement_.emplace(object.elementId, &object);
    }

    void Run() {
        frm_.Progress(ResString(msg::kLinksLine));
        frm_.Tally.StartLinks();
        const std::string answer = RunDxl(
            frm_.Context(), dxl::kListLinks, EscapeScriptField(sources_.modulePath) + "~" + EscapeScriptField(sources_.view));
        const std::vector<DoorsLink> links = ReadLinkAnswer(answer);
        ReadOwnRelationships();
        for (const DoorsLink& link : links) ImportLink(link);
        RemoveVanished();
        MakeIncoming();
        ReportUnresolved();
        ReportUnusedRules();
    }

private:
    // The relationships of the import's own from elements of the packages (ids joined by ",").
    std::vector<OwnRelationship> ReadRelationships(const std::string& packages) {
        std::vector<OwnRelationship> read;
        QueryHostRows(repos_, sql::kSnapshotRelationships, {packages},
                      {"Id", "Client", "Supplier", "Type", "Stereotype", "Notes"},
                      [this, &read](const HostRow& row) {
                          std::optional<LinkKey> link = ReadRelationshipMark(row.Column(5).value_or(""));
                          if (!link) return;  // the user's own
                          const auto number = [&row](std::size_t column) {
                              return Cell(std::string(row.Column(column).value_or(""))).AsInt32();
                          };
                          read.push_back({number(0), number(1), number(2), std::string(row.Column(3).value_or("")),
                                          std::string(row.Column(4).value_or("")), Intern(link->linkModule),
                                          Intern(link->targetModule), link->targetNumber, false, false});
                      },
                      kSource, "answer to the relationship query of packages " + packages);
        return read;
    }

    void ReadOwnRelationships() {
        own_ = ReadRelationships(std::to_string(sources_.packageId) + "," + std::to_string(sources_.trashCanId));
        ownByKey_.reserve(own_.size());
        for (std::size_t i = 0; i < own_.size(); ++i) own_[i].duplicate = !ownByKey_.emplace(KeyOf(own_[i]), i).second;
    }

    std::string_view Intern(const std::string& name) { return *names_.insert(name).first; }

    void ImportLink(const DoorsLink& link) {
        const LinkRule* rule = FindLinkRule(rules_, link.linkModule);
        if (rule == nullptr) return;
        if (!usedLinkModules_.contains(link.linkModule)) usedLinkModules_.emplace(link.linkModule);
        const auto source = sources_.objects.find(link.sourceNumber);
        if (source == sources_.objects.end()) return;
        const ImportedObject& object = source->second;
        const auto own =
            ownByKey_.find(RelationshipKey{object.elementId, link.linkModule, link.targetModule, link.targetNumber});
        if (own != ownByKey_.end()) own_[own->second].listed = true;

        std::optional<std::int32_t> supplier;
        if (link.target == DoorsLink::Target::Unreadable)
            NoteUnresolved(link, Unresolved::Unreadable);
        else if (link.target == DoorsLink::Target::Missing)
            NoteUnresolved(link, Unresolved::Missing);
        else
            supplier = ResolveTarget(link);
        if (!supplier) return;
        if (*supplier == object.elementId) {
            frm_.ProgressModify(object.identifier, ResFormat(msg::kLinkToItself, {std::string(link.linkModule)}));
            frm_.Tally.NoteUnresolved();
            return;
        }
        if (own != ownByKey_.end())
            KeepInStep(own_[own->second], object, link, *rule, *supplier);
        else
            Make(object, link, *rule, *supplier);
    }

    // The target's element, or nullopt once the link is noted as unresolved.
    std::optional<std::int32_t> ResolveTarget(const DoorsLink& link) {
        if (link.targetModule == sources_.modulePath) {
            std::optional<std::int32_t> element = sources_.elementOf(link.targetIdentifier);
            if (!element) NoteUnresolved(link, Unresolved::NotImported);
            return element;
        }
        const TargetPackage& target = TargetPackageOf(link.targetModule);
        if (!target.linked) {
            NoteUnresolved(link, Unresolved::NoPackage);
            return std::nullopt;
        }
        const std::optional<int> row = target.identifiers.Find(link.targetIdentifier);
        if (!row) {
            NoteUnresolved(link, Unresolved::NotImported);
            return std::nullopt;
        }
        return target.elementIds[static_cast<std::size_t>(*row)];
    }

    // The package linked to the module, read once: its elements and those of its Trash Can.
    const TargetPackage& TargetPackageOf(std::string_view modulePath) {
        const auto known = targets_.find(modulePath);
        if (known != targets_.end()) return known->second;
        TargetPackage& target = targets_[std::string(modulePath)];
        host::PackagePtr package = LinkedPackageOf(modulePath);
        if (!package) return target;
        target.linked = true;
        std::string packages = std::to_string(package->NumericId());
        if (host::PackagePtr trashCan = GetTrashCan(package)) packages += "," + std::to_string(trashCan->NumericId());
        QueryHostRows(repos_, sql::kSnapshotIdentifiers, {packages}, {"Object_ID", "Value"},
                      [&target](const HostRow& row) {
                          const std::int32_t id = Cell(std::string(row.Column(0).value_or(""))).AsInt32();
                          if (target.identifiers.TryAdd(std::string(row.Column(1).value_or("")),
                                                        static_cast<int>(target.elementIds.size())))
                              return;  // the first element of an identifier wins, as in the snapshot
                          target.elementIds.push_back(id);
                      },
                      kSource, "answer to the identifier query of the package linked to " + std::string(modulePath));
        return target;
    }

    // The package whose link file names the module; the first in the data folder's order.
    host::PackagePtr LinkedPackageOf(std::string_view modulePath) {
        const Variant guids = ListLinkedPackages();
        const auto* list = std::get_if<std::vector<std::string>>(&guids);
        for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
            if (ReadLinkModulePath((*list)[i]) != modulePath) continue;
            if (host::PackagePtr package = PackageOfGuid((*list)[i])) return package;
        }
        return nullptr;
    }

    void Make(const ImportedObject& source, const DoorsLink& link, const LinkRule& rule, std::int32_t supplier) {
        frm_.ProgressModify(source.identifier,
                            ResFormat(msg::kRelationshipMade,
                                      {rule.type, std::string(link.targetIdentifier), std::string(link.linkModule)}));
        host::ConnectorPtr connector =
            ConnectorsOf(source.elementId)->Create("", rule.type);
        connector->SetSupplierId(supplier);
        connector->SetStereotype(rule.stereotype);
        connector->SetNotes(
            RelationshipMark({std::string(link.linkModule), std::string(link.targetModule), link.targetNumber}));
        connector->Update();
        frm_.Tally.NoteRelationshipMade();
    }

    // A relationship whose link is still there changes only when its target element or its
    // rule did.
    void KeepInStep(const OwnRelationship& own, const ImportedObject& source, const DoorsLink& link,
                    const LinkRule& rule, std::int32_t supplier) {
        if (own.supplier == supplier && own.type == rule.type && own.stereotype == rule.stereotype) return;
        if (own.type != rule.type) {
            // The host gives a connector its type when it is made: one of another type replaces it.
            Remove(own);
            frm_.Tally.NoteRelationshipRemoved();
            Make(source, link, rule, supplier);
            return;
        }
        host::ConnectorPtr connector = FindConnector(own);
        if (!connector) return;
        frm_.ProgressModify(source.identifier,
                            ResFormat(msg::kRelationshipUpdated,
                                      {rule.type, std::string(link.targetIdentifier), std::string(link.linkModule)}));
        connector->SetSupplierId(supplier);
        connector->SetStereotype(rule.stereotype);
        connector->Update();
    }

    // A relationship goes when its source object is in the module and DOORS no longer lists
    // its link; one whose source is in the Trash Can keeps its links until it comes back.
    void RemoveVanished() {
        for (const OwnRelationship& own : own_) {
            if (own.listed && !own.duplicate) continue;
            const auto source = objectOfElement_.find(own.client);
            if (source == objectOfElement_.end()) continue;
            frm_.ProgressModify(source->second->identifier,
                                ResFormat(msg::kRelationshipRemoved,
                                          {own.type, std::to_string(own.targetNumber), std::string(own.targetModule),
                                           std::string(own.linkModule)}));
            Remove(own);
            frm_.Tally.NoteRelationshipRemoved();
        }
    }

    host::ConnectorPtr FindConnector(const OwnRelationship& own) {
        std::shared_ptr<host::Collection<host::Connector>> connectors =
            ConnectorsOf(own.client);
        for (int i = 0; i < connectors->Count(); ++i)
            if (host::ConnectorPtr connector = connectors->GetAt(i); connector->ConnectorId() == own.id)
                return connector;
        return nullptr;
    }

    void Remove(const OwnRelationship& own) {
        std::shared_ptr<host::Collection<host::Connector>> connectors =
            ConnectorsOf(own.client);
        for (int i = 0; i < connectors->Count(); ++i) {
            if (connectors->GetAt(i)->ConnectorId() != own.id) continue;
            connectors->DeleteAt(i, true);
            return;
        }
    }

    // Links into this module from the modules of other linked packages with link rules: the
    // imports of those modules could not make them while this module had no elements. They are
    // made here as those imports make them, so that their next imports take them as their own
    // and never make them twice; removing them stays with those imports.
    void MakeIncoming() {
        const Variant guids = ListLinkedPackages();
        const auto* list = std::get_if<std::vector<std::string>>(&guids);
        for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
            const std::string modulePath = ReadLinkModulePath((*list)[i]);
            if (modulePath.empty() || modulePath == sources_.modulePath) continue;
            host::PackagePtr package = PackageOfGuid((*list)[i]);
            if (!package || package->NumericId() == sources_.packageId) continue;
            Options options;
            if (!HasValidOptions(package) || !options.Load(package) || options.LinkRules.empty()) continue;
            MakeIncomingFrom(package, modulePath, options);
        }
    }

    static bool HasValidOptions(const host::PackagePtr& package) {
        host::TaggedValuePtr value = package->Element()->TaggedValues()->GetByName(kConnectionValueName);
        return value && Options::IsValidText(value->Notes());
    }

    host::PackagePtr PackageOfGuid(const std::string& guid) {
        try {
            return repos_.PackageFromGuid(guid);
        } catch (const Error&) {
            return nullptr;  // a link file whose package the model no longer has links nothing
        }
    }

    void MakeIncomingFrom(const host::PackagePtr& package, const std::string& modulePath, const Options& options) {
        const std::string answer = RunDxl(
            frm_.Context(), dxl::kListLinks, EscapeScriptField(modulePath) + "~" + EscapeScriptField(options.RestrictToView));
        if (answer.starts_with("Error: ")) return;  // that module's own import reports it
        const TargetPackage& sources = TargetPackageOf(modulePath);
        std::string packages = std::to_string(package->NumericId());
        if (host::PackagePtr trashCan = GetTrashCan(package)) packages += "," + std::to_string(trashCan->NumericId());
        const std::vector<OwnRelationship> existing = ReadRelationships(packages);
        std::unordered_map<RelationshipKey, std::size_t, RelationshipKeyHash> existingKeys;
        for (std::size_t k = 0; k < existing.size(); ++k) existingKeys.emplace(KeyOf(existing[k]), k);
        for (const DoorsLink& link : ReadLinkAnswer(answer)) {
            if (link.targetModule != sources_.modulePath || link.target != DoorsLink::Target::Read) continue;
            const LinkRule* rule = FindLinkRule(options.LinkRules, link.linkModule);
            const std::optional<int> row = sources.identifiers.Find(link.sourceIdentifier);
            if (rule == nullptr || !row) continue;
            const std::int32_t client = sources.elementIds[static_cast<std::size_t>(*row)];
            const std::optional<std::int32_t> supplier = sources_.elementOf(link.targetIdentifier);
            if (!supplier || *supplier == client ||
                existingKeys.contains({client, link.linkModule, link.targetModule, link.targetNumber}))
                continue;
            Make(ImportedObject{std::string(link.sourceIdentifier), client}, link, *rule, *supplier);
        }
    }

    // The links of one object come one after another: its element is fetched once for them.
    std::shared_ptr<host::Collection<host::Connector>> ConnectorsOf(std::int32_t element) {
        if (element != connectorsOf_) {
            connectors_ = RequireElement(repos_, element, kSource)->Connectors();
            connectorsOf_ = element;
        }
        return connectors_;
    }

    void NoteUnresolved(const DoorsLink& link, Unresolved reason) {
        frm_.Tally.NoteUnresolved();
        auto [group, added] = unresolvedAt_.try_emplace({std::string(link.targetModule), reason}, unresolved_.size());
        if (added) unresolved_.push_back({std::string(link.targetModule), reason, 0});
        ++unresolved_[group->second].count;
    }

    // One line per target module and reason, in the order they first came up.
    void ReportUnresolved() {
        for (const UnresolvedGroup& group : unresolved_)
            frm_.Progress("   " + ResFormat(UnresolvedMessage(group.reason), {std::to_string(group.count), group.module}));
    }

    void ReportUnusedRules() {
        for (const LinkRule& rule : rules_)
            if (rule.linkModule != kEveryLinkModule && !usedLinkModules_.count(rule.linkModule))
                frm_.Progress("   " + ResFormat(msg::kLinkModuleUnused, {rule.linkModule}));
    }

    struct UnresolvedGroup {
        std::string module;
        Unresolved reason;
        int count;
    };

    frmImport& frm_;
    host::Repository& repos_;
    const std::vector<LinkRule>& rules_;
    const LinkSources& sources_;
    std::unordered_map<std::int32_t, const ImportedObject*> objectOfElement_;
    std::int32_t connectorsOf_ = 0;  // the element whose relationships connectors_ holds
    std::shared_ptr<host::Collection<host::Connector>> connectors_;
    std::set<std::string, std::less<>> names_;  // the modules that relationships name
    std::vector<OwnRelationship> own_;
    std::unordered_map<RelationshipKey, std::size_t, RelationshipKeyHash> ownByKey_;
    std::map<std::string, TargetPackage, std::less<>> targets_;
    std::set<std::string, std::less<>> usedLinkModules_;
    std::map<std::pair<std::string, Unresolved>, std::size_t> unresolvedAt_;
    std::vector<UnresolvedGroup> unresolved_;
};

}  // namespace

void ImportLinks(frmImport& frm, const std::vector<LinkRule>& rules, const LinkSources& sources) {
    if (rules.empty()) return;
    LinkRun(frm, rules, sources).Run();
}

}  // namespace torvik
