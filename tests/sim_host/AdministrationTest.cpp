// The administration of a model: building it, finding packages and elements by name, locks,
// and the stable dumps.
#include <nlohmann/json.hpp>

#include "ModelFixture.h"
#include "platform/Error.h"

namespace torvik::sim::testing {
namespace {

using host::ElementField;

using HostAdministration = ModelFixture;

// Checks what HostModel's administration calls build and report, mostly by reading the result back
// through the repository objects or as a dump. The first tests use the bare fixture. The HostDump
// tests share a small tree built in SetUp, whose ids follow from the order of creation, so the
// literal ids in the expected dumps hold only while that order stays. ErrorOf turns a thrown Error
// into its text, so each refusal is compared word for word, and a call that does not throw fails
// the comparison by yielding "(no error)".
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.Description();
    }
    return "(no error)";
}

TEST_F(HostAdministration, PackagesAreFoundByTheirPathOfNames) {
    const CreatedPackage requirements = Model().CreatePackage(Root(), "Requirements");
    const CreatedPackage trash = Model().CreatePackage(requirements.id, "Trash Can");
    // The first name of a path is the root package itself, so a path of one name already finds a
    // package.
    EXPECT_EQ(Model().FindPackage("Model"), Root());
    EXPECT_EQ(Model().FindPackage("Model/Requirements"), requirements.id);
    EXPECT_EQ(Model().FindPackage("Model/Requirements/Trash Can"), trash.id);
    EXPECT_EQ(Model().PackageGuid(trash.id), trash.guid);
    EXPECT_EQ(ErrorOf([&] { Model().FindPackage("Model/Specs"); }), "No package \"Specs\" in \"Model\"");
    // Names match whole: "Trash" does not find "Trash Can". The message quotes the part of the
    // path that was found, here "Model/Requirements", and the first name that was not.
    EXPECT_EQ(ErrorOf([&] { Model().FindPackage("Model/Requirements/Trash"); }),
              "No package \"Trash\" in \"Model/Requirements\"");
    EXPECT_EQ(ErrorOf([&] { Model().FindPackage("Other"); }), "No root package \"Other\"");
    // An empty name between two slashes makes the path invalid instead of being skipped, so this
    // does not find "Model/Requirements".
    EXPECT_EQ(ErrorOf([&] { Model().FindPackage("Model//Requirements"); }),
              "Invalid package path \"Model//Requirements\": a name is empty");
    EXPECT_EQ(ErrorOf([&] { Model().CreatePackage(999, "X"); }), "No package with id 999");
}

TEST_F(HostAdministration, ElementsAreCreatedWithFieldsTaggedValuesAndNesting) {
    const std::int32_t package = Model().CreatePackage(Root(), "Requirements").id;
    // The 300 characters of "Long" go in uncut here; the cut to 255 is checked on the value read
    // back below.
    const std::int32_t parent = Model().CreateElement(
        package, {.name = "Parent",
                  .position = 10,
                  .fields = {{ElementField::Notes, "n"}, {ElementField::Status, "Approved"}},
                  .taggedValues = {{"Object Identifier", "PR-1", "note"}, {"Long", std::string(300, 'x'), ""}}});
    const std::int32_t child = Model().CreateElement(
        package, {.name = "Child", .type = "Feature", .parentId = parent, .position = 20, .locked = true});
    // Reads through the repository, not from what CreateElement was given, so the checks see what
    // was stored.
    host::ElementPtr read = Repo().ElementFromId(parent);
    EXPECT_EQ(read->Get(ElementField::Notes), "n");
    EXPECT_EQ(read->Get(ElementField::Status), "Approved");
    EXPECT_EQ(read->Position(), 10);
    EXPECT_EQ(read->TaggedValues()->GetByName("Object Identifier")->Notes(), "note");
    EXPECT_EQ(read->TaggedValues()->GetByName("Long")->Value(), std::string(255, 'x'));
    host::ElementPtr nested = Repo().ElementFromId(child);
    EXPECT_EQ(nested->ParentId(), parent);
    EXPECT_EQ(nested->Type(), "Feature");
    EXPECT_TRUE(nested->Locked());
    // The search by name covers nested elements too: "Child" lies below "Parent" and is still
    // found by its package alone.
    EXPECT_EQ(Model().FindElement(package, "Child"), child);

    const std::int32_t other = Model().CreatePackage(Root(), "Other").id;
    EXPECT_EQ(ErrorOf([&] { Model().FindElement(package, "Missing"); }),
              "No element \"Missing\" in package \"Requirements\"");
    EXPECT_EQ(ErrorOf([&] { Model().CreateElement(999, {.name = "X"}); }), "No package with id 999");
    // A parent must lie in the package the new element goes to. This one exists, but in
    // "Requirements", so the message differs from that for an unknown id.
    EXPECT_EQ(ErrorOf([&] { Model().CreateElement(other, {.name = "X", .parentId = parent}); }),
              "Element " + std::to_string(parent) + " is not in package \"Other\"");
    EXPECT_EQ(ErrorOf([&] { Model().CreateElement(package, {.name = "X", .parentId = 999}); }),
              "No element with id 999");
    EXPECT_EQ(ErrorOf([&] { Model().SetElementLocked(999, true); }), "No element with id 999");
    EXPECT_EQ(ErrorOf([&] { Model().SetPackageLocked(999, true); }), "No package with id 999");
}

// Every field line of an element whose fields were never written, but for those given.
std::string FieldLines(const std::vector<std::pair<std::string, std::string>>& written = {}) {
    std::string lines;
    // The order of these names is the order the dump must print them in, so it is part of what is
    // tested.
    for (const char* field :
         {"Alias", "Status", "Difficulty", "Priority", "Author", "KeyWords", "Phase", "Version", "Notes"}) {
        // A field never written shows as a bare null, which keeps it apart from a field written as
        // empty text, shown as "".
        std::string value = "null";
        for (const auto& [name, text] : written)
            if (name == field) value = text;
        lines += std::string("    ") + field + " " + value + "\n";
    }
    return lines;
}

class HostDump : public ModelFixture {
protected:
    // Requirements: "Top" (3) holding "Nested" (4), "Second" (5) placed before "Top"; its Trash
    // Can (package 3, element 6) holding "Old" (7).
    void SetUp() override {
        // The base SetUp must come first, as it makes the folder in which the first call to
        // Model() creates the file.
        ModelFixture::SetUp();
        requirements = Model().CreatePackage(Root(), "Requirements");
        // A package carries its tagged values on its own element. Create alone stores nothing; the
        // notes are set first and then go in with the Save.
        host::TaggedValuePtr options =
            Repo().PackageFromId(requirements.id)->Element()->TaggedValues()->Create("DoorsConnection", "<memo>");
        options->SetNotes("line 1\r\nline \"2\"\\");
        options->Save();
        // The notes hold a line break, a tab and a control character, so that the dumps have to
        // escape each of them.
        const std::int32_t top =
            Model().CreateElement(requirements.id, {.name = "Top",
                                                    .position = 10,
                                                    .fields = {{ElementField::Notes, "a\r\nb\tc\x01"}},
                                                    .taggedValues = {{"Object Identifier", "PR-1", ""}}});
        Model().CreateElement(requirements.id, {.name = "Nested", .parentId = top, .position = 10});
        // Created after "Top" but given the lower position, 5 against 10, so order of creation and
        // order of position differ. Its Alias is written as empty text to tell it from a null.
        Model().CreateElement(requirements.id,
                              {.name = "Second", .position = 5, .fields = {{ElementField::Alias, ""}}});
        trash = Model().CreatePackage(requirements.id, "Trash Can");
        Model().CreateElement(trash.id, {.name = "Old", .locked = true});
        Model().SetPackageLocked(trash.id, true);
    }

    CreatedPackage requirements, trash;
};

TEST_F(HostDump, TextListsPackagesAndElementsInTreeOrderWithEveryFieldAndTaggedValue) {
    // Elements come in order of position, each followed by those nested in it: 5, then 3, then 4.
    // Nesting does not deepen the indent and shows only in the parent id. Sub-packages follow the
    // elements of their package. The packages' own elements, 2 and 6, get no lines of their own;
    // their tagged values stand under the package line.
    EXPECT_EQ(Model().DumpText(requirements.id),
              "package 2 \"Requirements\" guid \"" + requirements.guid +
                  "\" parent 1 position 0 locked false connected false\n"
                  "  tagged \"DoorsConnection\" value \"<memo>\" notes \"line 1\\r\\nline \\\"2\\\"\\\\\"\n"
                  "  element 5 \"Second\" type \"Requirement\" parent 0 position 5 locked false\n" +
                  FieldLines({{"Alias", "\"\""}}) +
                  "  element 3 \"Top\" type \"Requirement\" parent 0 position 10 locked false\n" +
                  FieldLines({{"Notes", "\"a\\r\\nb\\tc\\x01\""}}) +
                  "    tagged \"Object Identifier\" value \"PR-1\" notes \"\"\n"
                  "  element 4 \"Nested\" type \"Requirement\" parent 3 position 10 locked false\n" +
                  FieldLines() + "package 3 \"Trash Can\" guid \"" + trash.guid +
                  "\" parent 2 position 0 locked true connected false\n"
                  "  element 7 \"Old\" type \"Requirement\" parent 0 position 0 locked true\n" +
                  FieldLines());
}

TEST_F(HostDump, JsonHoldsTheSameContent) {
    // Parsing undoes the JSON escapes, so the texts below are compared in the form in which SetUp
    // wrote them.
    const nlohmann::json dump = nlohmann::json::parse(Model().DumpJson(requirements.id));
    // Must stop the test on a mismatch, because the constant look-ups by index below may not go
    // past the end of an array.
    ASSERT_EQ(dump["packages"].size(), 2u);
    const nlohmann::json& package = dump["packages"][0];
    EXPECT_EQ(package["id"], requirements.id);
    EXPECT_EQ(package["guid"], requirements.guid);
    EXPECT_EQ(package["locked"], false);
    EXPECT_EQ(package["taggedValues"][0]["notes"], "line 1\r\nline \"2\"\\");
    // The three elements form one flat list in tree order; "Nested" is the third entry and points
    // to "Top" by its parent id 3.
    ASSERT_EQ(package["elements"].size(), 3u);
    EXPECT_EQ(package["elements"][0]["name"], "Second");
    EXPECT_EQ(package["elements"][0]["fields"]["Alias"], "");
    // The JSON keeps the same distinction as the text: null for a field never written, "" for one
    // written as empty.
    EXPECT_TRUE(package["elements"][0]["fields"]["Notes"].is_null());
    EXPECT_EQ(package["elements"][1]["fields"]["Notes"], "a\r\nb\tc\x01");
    EXPECT_EQ(package["elements"][1]["taggedValues"][0]["value"], "PR-1");
    EXPECT_EQ(package["elements"][2]["parent"], 3);
    EXPECT_EQ(dump["packages"][1]["parent"], requirements.id);
    EXPECT_EQ(dump["packages"][1]["locked"], true);
    EXPECT_EQ(dump["packages"][1]["elements"][0]["locked"], true);
}

// A walk that called itself once per level would need a hundred thousand stack frames here, so
// this guards against a recursive dump.
TEST_F(HostDump, SurvivesAHierarchyAHundredThousandDeep) {
    // Must equal the limit written out in the SQL below, which does not take it from here.
    constexpr int kDepth = 100000;
    const std::int32_t package = Model().CreatePackage(Root(), "Deep").id;
    // Closes the model before the file is written through another connection; the next Model()
    // opens it again and sees the new rows.
    model_.reset();
    // Element 1000 + i is nested below element 999 + i.
    ExecuteOnFile(ModelPath(),
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                  "INSERT INTO t_object (Object_ID, Object_Type, Package_ID, ParentID, Name) "
                  "SELECT 1000 + i, 'Requirement', (SELECT Package_ID FROM t_package WHERE Name = 'Deep'), "
                  "CASE i WHEN 1 THEN 0 ELSE 999 + i END, 'E' || i FROM n");

    const std::string text = Model().DumpText(package);
    // With i = 100000 the deepest element is 101000, named "E100000", with parent 100999. The
    // indent is still two spaces, so the text does not widen with depth.
    const std::string last = "  element " + std::to_string(1000 + kDepth) + " \"E" + std::to_string(kDepth) +
                             "\" type \"Requirement\" parent " + std::to_string(999 + kDepth);
    EXPECT_NE(text.find(last), std::string::npos);
    // The space after each number keeps "element 1001 " from matching a longer id such as 10010.
    EXPECT_LT(text.find("element 1001 "), text.find("element 1002 "));
}

TEST_F(HostDump, UnknownPackageIsAnError) {
    EXPECT_EQ(ErrorOf([&] { Model().DumpText(999); }), "No package with id 999");
}

}  // namespace
}  // namespace torvik::sim::testing
