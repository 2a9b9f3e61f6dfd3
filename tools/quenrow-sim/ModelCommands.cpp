/*
 * Registers the subcommands that build, lock and show the model. Option values are bound to shared
 * storage that the parser fills; each callback then reads them inside the runner, where a Session
 * exists. Package arguments go through Session::PackageId, so a path of names and "#id" work
 * alike. Commands that create something print the new id as an event line, while dump writes the
 * model's own text or JSON straight to the output stream.
 */
#include "ModelCommands.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Session.h"
#include "common/Utilities.h"
#include "platform/Error.h"

namespace torvik::cli {
namespace {

// "Name=Value" of the option, split at the first "=".
std::pair<std::string, std::string> SplitAssignment(const std::string& option, const std::string& text) {
    // Only the first "=" separates, so "Notes=a=b" gives "Notes" and "a=b". "Notes=" gives an
    // empty value and "=x" an empty name; neither is refused here.
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) throw CLI::ValidationError(option + " " + text, "expected NAME=VALUE");
    return {text.substr(0, eq), text.substr(eq + 1)};
}

// Joins the known field names with ", " in the order of kElementFields, for the error message
// about an unknown field.
std::string FieldNames() {
    std::string names;
    for (const host::ElementField field : host::kElementFields)
        names += (names.empty() ? "" : ", ") + std::string(host::ElementFieldName(field));
    return names;
}

// Storage for create-element's options. The initial values are what the command uses when an
// option is left out, so a parent of 0 is passed on when --parent is not given.
struct ElementArgs {
    std::string package;
    std::string name;
    std::string type = "Requirement";
    std::int32_t parent = 0;
    std::vector<std::string> fields;
    std::vector<std::string> tags;
};

// Turns the raw option texts into the model's specification. Entries keep the order of the command
// line, and a repeated field or tag is passed on twice rather than merged here.
sim::ElementSpec SpecOf(const ElementArgs& args) {
    sim::ElementSpec spec;
    spec.name = args.name;
    spec.type = args.type;
    spec.parentId = args.parent;
    for (const std::string& text : args.fields) {
        auto [name, value] = SplitAssignment("--field", text);
        const std::optional<host::ElementField> field = host::ElementFieldFromName(name);
        // Field names form a closed set, so an unknown one is refused with the full list. Tag
        // names below are free and get no such check.
        if (!field) throw CLI::ValidationError("--field " + text, name + " is not an element field: expected one of " + FieldNames());
        spec.fields.emplace_back(*field, value);
    }
    for (const std::string& text : args.tags) {
        auto [name, value] = SplitAssignment("--tag", text);
        spec.taggedValues.push_back({name, value, {}});
    }
    return spec;
}

}  // namespace

void AddModelCommands(CLI::App& app, const SessionRunner& run) {
    auto parent = std::make_shared<std::string>();
    auto name = std::make_shared<std::string>();
    CLI::App* createPackage = app.add_subcommand("create-package", "Create a package below another");
    createPackage->add_option("parent", *parent, "the parent package (path of names or #id)")->required();
    createPackage->add_option("name", *name, "the new package's name")->required();
    createPackage->callback([run, parent, name] {
        run([&](Session& session) {
            // The second argument of PackageId is only the name that its error message shows for a
            // malformed reference.
            const sim::CreatedPackage created = session.Model().CreatePackage(session.PackageId(*parent, "parent"), *name);
            session.Print("package", {{"id", std::to_string(created.id)}, {"guid", created.guid}});
        });
    });

    // One shared object holds all the options; the parser keeps references to its members, and the
    // callback's copy of the pointer keeps them valid until the command runs.
    auto element = std::make_shared<ElementArgs>();
    CLI::App* createElement = app.add_subcommand("create-element", "Create an element in a package");
    createElement->add_option("package", element->package, "the package (path of names or #id)")->required();
    createElement->add_option("name", element->name, "the element's name")->required();
    // capture_default_str takes the value held at this moment for the help text, so the default
    // must already be set in ElementArgs.
    createElement->add_option("--type", element->type, "the element's type")->capture_default_str();
    createElement->add_option("--parent", element->parent, "the id of an element to nest under")
        ->check(WholeNumber("an element id"));
    createElement->add_option("--field", element->fields, "a field value, FIELD=VALUE (repeatable)");
    createElement->add_option("--tag", element->tags, "a tagged value, NAME=VALUE (repeatable)");
    createElement->callback([run, element] {
        run([&](Session& session) {
            // Both arguments are worked out before CreateElement is entered, so a bad package
            // reference, field or tag stops the command before an element is created.
            const std::int32_t id = session.Model().CreateElement(session.PackageId(element->package, "package"), SpecOf(*element));
            session.Print("element", {{"id", std::to_string(id)}});
        });
    });

    auto client = std::make_shared<std::int32_t>(0);
    auto supplier = std::make_shared<std::int32_t>(0);
    auto relationshipType = std::make_shared<std::string>("Dependency");
    CLI::App* createRelationship =
        app.add_subcommand("create-relationship", "Create a relationship from one element to another, as a user does");
    createRelationship->add_option("client", *client, "the source element's id")->required()->check(WholeNumber("an element id"));
    createRelationship->add_option("supplier", *supplier, "the target element's id")->required()->check(WholeNumber("an element id"));
    createRelationship->add_option("--type", *relationshipType, "the relationship's type")->capture_default_str();
    createRelationship->callback([run, client, supplier, relationshipType] {
        run([&](Session& session) {
            // The client is the element whose collection creates the connector; the supplier is
            // set on it afterwards. With client 5 and supplier 9 the relationship runs from 5 to
            // 9.
            host::ConnectorPtr connector =
                session.Model().Repository()->ElementFromId(*client)->Connectors()->Create("", *relationshipType);
            connector->SetSupplierId(*supplier);
            // Called after the supplier is set, so that the update covers it; the id is read last.
            connector->Update();
            session.Print("relationship", {{"id", std::to_string(connector->ConnectorId())}});
        });
    });

    // Registers "lock" and "unlock" from one body. Each pass makes its own package string, and the
    // callback copies the flag, so the two commands share no state.
    for (const bool locked : {true, false}) {
        auto package = std::make_shared<std::string>();
        CLI::App* lock = app.add_subcommand(locked ? "lock" : "unlock", locked ? "Lock a package" : "Unlock a package");
        lock->add_option("package", *package, "the package (path of names or #id)")->required();
        lock->callback([run, package, locked] {
            run([&](Session& session) { session.Model().SetPackageLocked(session.PackageId(*package, "package"), locked); });
        });
    }

    auto dumped = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    CLI::App* dump = app.add_subcommand("dump", "Show a package with its packages, elements and tagged values");
    dump->add_option("package", *dumped, "the package (path of names or #id)")->required();
    dump->add_flag("--json", *json, "as JSON");
    dump->callback([run, dumped, json] {
        run([&](Session& session) {
            const std::int32_t id = session.PackageId(*dumped, "package");
            if (*json) {
                // Written directly instead of through Print, and followed by a return, so that the
                // link line below does not end up behind the JSON document.
                session.Out() << session.Model().DumpJson(id) << std::flush;
                return;
            }
            session.Out() << session.Model().DumpText(id);
            // "connected" is the host's own flag; whether the add-in has linked the package is
            // its link file, which the last line shows.
            const std::string guid = session.Model().PackageGuid(id);
            // The module path is read only after the link file is known to exist; an unlinked
            // package gets a line without a module field.
            if (HasLinkFile(guid))
                session.Print("link", {{"linked", "true"}, {"module", ReadLinkModulePath(guid)}});
            else
                session.Print("link", {{"linked", "false"}});
        });
    });
}

}  // namespace torvik::cli
