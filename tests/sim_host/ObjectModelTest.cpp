// The host object model: repository look-ups, collections, Create-then-Save, fields, moves,
// tagged values, selection, diagrams, recorded calls and call counts.
#include "ModelFixture.h"
#include "platform/Error.h"
#include "sim/host/HostError.h"

namespace torvik::sim::testing {
namespace {

using host::ElementField;

// Exercises the object model from two sides: Model() creates items, sets the selection and reports
// events and counts, while Repo() hands out the packages, elements and collections under test.
// Tests of writing mostly follow one path: change a handle, save it, then fetch the item again by
// id, so that the comparison is with the model and not with the changed handle. SetUp gives each
// test a fresh model holding a Requirements package, whose id the tests start from. The counting
// tests reset the counters before they measure, so earlier set-up calls stay out of their figures.
class HostObjectModel : public ModelFixture {
protected:
    // The base SetUp has to run first: it makes the folder in which the first call of Model()
    // opens the file.
    void SetUp() override {
        ModelFixture::SetUp();
        requirements = Model().CreatePackage(Root(), "Requirements").id;
    }
    // Looks the package up by id on each call, so two calls stand for two independent readers; the
    // Refresh test below relies on that.
    host::PackagePtr Requirements() { return Repo().PackageFromId(requirements); }

    // Numeric id of the Requirements package, 0 until SetUp has created it.
    std::int32_t requirements = 0;
};

// Turns an expected failure into a text that can be compared. Exceptions other than Error are not
// caught and fail the test by themselves; a wrong error number is reported without stopping, so
// the description is still compared.
std::string DescriptionOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), kHostErrorNumber);
        return error.Description();
    }
    // Returned when the call did not throw, so the comparison fails with a readable text instead
    // of passing unnoticed.
    return "(no error)";
}

// A look-up by id or GUID throws when nothing matches, unlike GetByName on a collection, which
// answers null.
TEST_F(HostObjectModel, UnknownIdsAndGuidsRaiseClearErrors) {
    EXPECT_EQ(DescriptionOf([&] { Repo().ElementFromId(999); }), "No element with id 999");
    EXPECT_EQ(DescriptionOf([&] { Repo().PackageFromId(999); }), "No package with id 999");
    EXPECT_EQ(DescriptionOf([&] { Repo().PackageFromGuid("{00000000-0000-0000-0000-000000000000}"); }),
              "No package with GUID {00000000-0000-0000-0000-000000000000}");
    // The matching case: the GUID the model reports for a package leads back to the same numeric
    // id.
    EXPECT_EQ(Repo().PackageFromGuid(Model().PackageGuid(requirements))->NumericId(), requirements);
}

// Create only hands out a handle: it has id 0 and its collection neither counts nor finds it. Save
// stores the item, gives it an id and adds it to the collection it was created from. The same
// sequence is checked for elements, tagged values and packages.
TEST_F(HostObjectModel, CreatedItemsJoinTheirCollectionOnlyWhenSaved) {
    host::PackagePtr package = Requirements();
    auto elements = package->Elements();
    EXPECT_EQ(elements->Count(), 0);
    host::ElementPtr element = elements->Create("Requirement", "Requirement");
    EXPECT_EQ(element->NumericId(), 0);
    EXPECT_EQ(elements->Count(), 0);
    EXPECT_EQ(elements->GetByName("Requirement"), nullptr);
    EXPECT_TRUE(element->Save());
    EXPECT_GT(element->NumericId(), 0);
    ASSERT_EQ(elements->Count(), 1);
    // Compares the handles, not the ids: the collection gives back the object that Create
    // returned.
    EXPECT_EQ(elements->GetAt(0), element);
    EXPECT_EQ(element->Type(), "Requirement");
    EXPECT_EQ(element->PackageId(), requirements);
    element->Save();
    EXPECT_EQ(elements->Count(), 1) << "a second save adds nothing";

    auto taggedValues = element->TaggedValues();
    // The second argument of Create depends on the collection: for a tagged value it is the value,
    // for an element the type.
    host::TaggedValuePtr tv = taggedValues->Create("DoorsConnection", "<memo>");
    EXPECT_EQ(taggedValues->Count(), 0);
    tv->SetNotes("options");
    tv->Save();
    ASSERT_EQ(taggedValues->Count(), 1);
    EXPECT_EQ(taggedValues->GetByName("DoorsConnection")->Value(), "<memo>");
    EXPECT_EQ(taggedValues->GetByName("DoorsConnection")->Notes(), "options");

    auto packages = package->Packages();
    host::PackagePtr trash = packages->Create("Trash Can", "");
    EXPECT_EQ(packages->GetByName("Trash Can"), nullptr);
    trash->Save();
    EXPECT_EQ(packages->GetByName("Trash Can"), trash);
    EXPECT_FALSE(trash->Guid().empty());
    EXPECT_EQ(Repo().PackageFromId(trash->NumericId())->Name(), "Trash Can");
    // Saving a package also yields an element of type Package that represents it.
    EXPECT_EQ(trash->Element()->Type(), "Package");
}

// The two calls of Requirements() give separate collections. A save through the second leaves the
// first as it was read, until Refresh reads it again.
TEST_F(HostObjectModel, ACollectionReadBeforeOthersSavedSeesThemAfterRefresh) {
    auto elements = Requirements()->Elements();
    // Counting before the other save ensures the collection has been read by then; one that loaded
    // on first use would otherwise already contain the new element.
    EXPECT_EQ(elements->Count(), 0);
    Requirements()->Elements()->Create("Other", "Requirement")->Save();
    EXPECT_EQ(elements->Count(), 0);
    elements->Refresh();
    EXPECT_EQ(elements->Count(), 1);
}

// Second is created before First but has the higher position (20 against 10), so an answer in
// creation order would fail. The nested element and the element that represents the package Sub
// are left out of the list, which is why the count is 2.
TEST_F(HostObjectModel, ElementsListsTheTopOfThePackageInPositionOrder) {
    const std::int32_t second = Model().CreateElement(requirements, {.name = "Second", .position = 20});
    const std::int32_t first = Model().CreateElement(requirements, {.name = "First", .position = 10});
    Model().CreateElement(requirements, {.name = "Nested", .parentId = first});
    Model().CreatePackage(requirements, "Sub");
    auto elements = Requirements()->Elements();
    ASSERT_EQ(elements->Count(), 2);
    EXPECT_EQ(elements->GetAt(0)->NumericId(), first);
    EXPECT_EQ(elements->GetAt(1)->NumericId(), second);
    EXPECT_EQ(elements->GetByName("Nested"), nullptr);
    EXPECT_EQ(Requirements()->Packages()->Count(), 1);
    // With two items the valid indexes are 0 and 1; an index equal to the count is refused just
    // like a negative one.
    EXPECT_THROW(elements->GetAt(2), Error);
    EXPECT_THROW(elements->GetAt(-1), Error);
}

// Names are compared with regard to case, and among equal names the earlier one wins: "Dup"
// answers "one" rather than "two", "dup" has its own value, and "DUP" matches nothing.
TEST_F(HostObjectModel, GetByNameFindsTheFirstExactMatch) {
    const std::int32_t id = Model().CreateElement(
        requirements, {.name = "E", .taggedValues = {{"Dup", "one", ""}, {"dup", "lower", ""}, {"Dup", "two", ""}}});
    auto taggedValues = Repo().ElementFromId(id)->TaggedValues();
    EXPECT_EQ(taggedValues->GetByName("Dup")->Value(), "one");
    EXPECT_EQ(taggedValues->GetByName("dup")->Value(), "lower");
    EXPECT_EQ(taggedValues->GetByName("DUP"), nullptr);
}

// Covers what a deletion takes with it: a tagged value goes alone, an element takes its nested
// elements, and a package takes the elements inside it.
TEST_F(HostObjectModel, DeleteAtRemovesTheItemFromTheModel) {
    const std::int32_t id = Model().CreateElement(
        requirements, {.name = "E", .taggedValues = {{"Keep", "1", ""}, {"DoorsConnection", "<memo>", "x"}}});
    auto taggedValues = Repo().ElementFromId(id)->TaggedValues();
    taggedValues->DeleteAt(1, true);
    EXPECT_EQ(taggedValues->Count(), 1);
    // Reads through a new handle, since the count above shows just that the collection used for
    // the deletion was updated.
    EXPECT_EQ(Repo().ElementFromId(id)->TaggedValues()->GetByName("DoorsConnection"), nullptr);
    EXPECT_THROW(taggedValues->DeleteAt(5, true), Error);

    const std::int32_t child = Model().CreateElement(requirements, {.name = "Child", .parentId = id});
    // Index 0 is E: Child is nested below it and so has no place in this list.
    Requirements()->Elements()->DeleteAt(0, true);
    EXPECT_THROW(Repo().ElementFromId(id), Error);
    EXPECT_THROW(Repo().ElementFromId(child), Error) << "nested elements go with their parent";

    const std::int32_t sub = Model().CreatePackage(requirements, "Sub").id;
    const std::int32_t inSub = Model().CreateElement(sub, {.name = "In sub"});
    Requirements()->Packages()->DeleteAt(0, true);
    EXPECT_THROW(Repo().PackageFromId(sub), Error);
    EXPECT_THROW(Repo().ElementFromId(inSub), Error);
}

// Set changes the handle alone; another handle on the same element sees the new values after Save.
TEST_F(HostObjectModel, FieldsTakeEffectOnSave) {
    host::ElementPtr element = Requirements()->Elements()->Create("Requirement", "Requirement");
    element->Save();
    const std::int32_t id = element->NumericId();
    int i = 0;
    // Gives every field a different text ("value 0", "value 1" and so on), so that two fields
    // stored in each other's place would show up. The reading loop restarts the counter and must
    // walk the fields in the same order.
    for (ElementField field : host::kElementFields) element->Set(field, "value " + std::to_string(i++));
    EXPECT_EQ(Repo().ElementFromId(id)->Get(ElementField::Alias), "") << "not yet saved";
    element->Save();
    host::ElementPtr read = Repo().ElementFromId(id);
    i = 0;
    for (ElementField field : host::kElementFields)
        EXPECT_EQ(read->Get(field), "value " + std::to_string(i++)) << host::ElementFieldName(field);
}

// Parent and position, like the other fields, are stored by Save, and that is also where a parent
// is checked.
TEST_F(HostObjectModel, ParentAndPositionAreWrittenOnSave) {
    const std::int32_t parent = Model().CreateElement(requirements, {.name = "Parent", .position = 10});
    const std::int32_t child = Model().CreateElement(requirements, {.name = "Child", .position = 20});
    host::ElementPtr element = Repo().ElementFromId(child);
    element->SetParentId(parent);
    element->SetPosition(5);
    element->Save();
    EXPECT_EQ(Repo().ElementFromId(child)->ParentId(), parent);
    EXPECT_EQ(Repo().ElementFromId(child)->Position(), 5);
    // Reads the ParentID column itself, because the SQL queries depend on the stored value and not
    // on what the handle answers.
    EXPECT_EQ(Repo().QueryAsXml("SELECT Object_ID FROM t_object WHERE ParentID=" + std::to_string(parent)),
              "<OVDATA><Dataset_0><Data><Row><Object_ID>" + std::to_string(child) +
                  "</Object_ID></Row></Data></Dataset_0></OVDATA>");

    // The setter accepts an unknown parent and Save refuses it. The next step does the same with
    // the element as its own parent.
    element->SetParentId(999);
    EXPECT_THROW(element->Save(), Error);
    element->SetParentId(child);
    EXPECT_THROW(element->Save(), Error);
    // Parent 0 puts the element at the top of its package. The handle remains usable after the two
    // refused saves.
    element->SetParentId(0);
    element->Save();
    EXPECT_EQ(Repo().ElementFromId(child)->ParentId(), 0);
}

// Three levels are used so that a move reaching just the direct children would leave Deeper behind
// in the old package.
TEST_F(HostObjectModel, WritingThePackageIdMovesTheElementWithItsNestedElements) {
    const std::int32_t trash = Model().CreatePackage(requirements, "Trash Can").id;
    const std::int32_t top = Model().CreateElement(requirements, {.name = "Top"});
    const std::int32_t nested = Model().CreateElement(requirements, {.name = "Nested", .parentId = top});
    const std::int32_t deeper = Model().CreateElement(requirements, {.name = "Deeper", .parentId = nested});
    host::ElementPtr element = Repo().ElementFromId(top);
    element->SetPackageId(trash);
    element->Save();
    EXPECT_EQ(Repo().ElementFromId(top)->PackageId(), trash);
    EXPECT_EQ(Repo().ElementFromId(nested)->PackageId(), trash);
    EXPECT_EQ(Repo().ElementFromId(deeper)->PackageId(), trash);
    // Elements() lists the top level, so the target package counts 1 although three elements have
    // moved.
    EXPECT_EQ(Requirements()->Elements()->Count(), 0);
    EXPECT_EQ(Repo().PackageFromId(trash)->Elements()->Count(), 1);

    element->SetPackageId(999);
    EXPECT_THROW(element->Save(), Error);
}

// The limit counts characters, not bytes, and a cut never splits a UTF-8 sequence.
TEST_F(HostObjectModel, TaggedValueKeepsAtMost255CharactersCutBetweenCharacters) {
    const std::int32_t id = Model().CreateElement(requirements, {.name = "E"});
    auto taggedValues = Repo().ElementFromId(id)->TaggedValues();
    host::TaggedValuePtr tv = taggedValues->Create("Text", "");
    struct Case {
        std::string written;
        std::string kept;
    };
    const std::string e9 = "\xC3\xA9";        // é: two bytes
    const std::string euro = "\xE2\x82\xAC";  // €: three bytes
    std::string manyEuros;
    for (int i = 0; i < 300; ++i) manyEuros += euro;
    // In the third case 254 letters, é and b make 256 characters in 257 bytes; b is dropped and é
    // stays whole, leaving 256 bytes. In the fourth, 300 euro signs are cut to 255, which is 765
    // bytes. The empty text comes last, so it also has to replace a longer stored value.
    const Case cases[] = {
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(256, 'a'), std::string(255, 'a')},
        {std::string(254, 'a') + e9 + "b", std::string(254, 'a') + e9},
        {manyEuros, manyEuros.substr(0, 255 * euro.size())},
        {"", ""},
    };
    for (const Case& c : cases) {
        tv->SetValue(c.written);
        // The handle already answers the shortened text before Save, so client code sees what will
        // be stored.
        EXPECT_EQ(tv->Value(), c.kept);
        tv->Save();
        EXPECT_EQ(Repo().ElementFromId(id)->TaggedValues()->GetByName("Text")->Value(), c.kept);
    }
    const std::string longNotes(100000, 'n');
    tv->SetNotes(longNotes);
    tv->Save();
    EXPECT_EQ(Repo().ElementFromId(id)->TaggedValues()->GetByName("Text")->Notes(), longNotes) << "notes are a memo";
}

// SelectedItem returns the kind of the selection and fills its argument for an element alone; for
// a package or a diagram the kind is the whole answer and the argument is null.
TEST_F(HostObjectModel, SelectionAnswersThePackageAndTheItem) {
    const std::int32_t id = Model().CreateElement(requirements, {.name = "E"});
    host::ElementPtr item;
    EXPECT_EQ(Repo().SelectedPackage(), nullptr);
    EXPECT_EQ(Repo().SelectedItem(item), kObjectTypeNone);

    Model().SelectPackage(requirements);
    EXPECT_EQ(Repo().SelectedPackage()->NumericId(), requirements);
    EXPECT_EQ(Repo().SelectedItem(item), kObjectTypePackage);
    EXPECT_EQ(item, nullptr);

    Model().SelectElement(id);
    EXPECT_EQ(Repo().SelectedItem(item), host::kObjectTypeElement);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->NumericId(), id);
    // Selecting an element also makes its package the selected one.
    EXPECT_EQ(Repo().SelectedPackage()->NumericId(), requirements);

    Model().SelectDiagram(77, requirements);
    EXPECT_EQ(Repo().SelectedItem(item), kObjectTypeDiagram);
    // The variable still held the element from the previous step, so this shows that the call
    // clears it.
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(Repo().SelectedPackage()->NumericId(), requirements);

    Model().SelectNothing();
    EXPECT_EQ(Repo().SelectedPackage(), nullptr);
    // Unknown ids are refused when the selection is made, not later when it is read.
    EXPECT_THROW(Model().SelectElement(999), Error);
    EXPECT_THROW(Model().SelectPackage(999), Error);
}

// Releasing a diagram closes it if it is the active one and leaves an event behind.
TEST_F(HostObjectModel, BuildNumberAndOpenDiagramAreSettableAndReleasesAreRecorded) {
    Model().SetBuildNumber(810);
    EXPECT_EQ(Repo().BuildNumber(), 810);
    EXPECT_EQ(Repo().ActiveDiagram(), nullptr);
    Model().SetActiveDiagram(12);
    ASSERT_NE(Repo().ActiveDiagram(), nullptr);
    EXPECT_EQ(Repo().ActiveDiagram()->NumericId(), 12);
    Repo().ReleaseDiagram(12);
    EXPECT_EQ(Repo().ActiveDiagram(), nullptr);
    Model().SetActiveDiagram(13);
    Repo().ReleaseAllDiagrams();
    EXPECT_EQ(Repo().ActiveDiagram(), nullptr);
    // Two events in total: setting the build number and the active diagram records nothing. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(Model().Events().size(), 2u);
    EXPECT_EQ(Model().Events()[0].kind, "release-diagram");
    EXPECT_EQ(Model().Events()[0].fields, (std::vector<std::pair<std::string, std::string>>{{"diagram", "12"}}));
    EXPECT_EQ(Model().Events()[1].kind, "release-all-diagrams");
}

// Each event goes two ways, to the sink at once and into the list that Events() returns, in the
// order of the calls.
TEST_F(HostObjectModel, OutputAndReloadsAreRecordedAndPassedToTheSink) {
    std::vector<std::string> seen;
    Model().SetEventSink([&](const headless::Event& event) { seen.push_back(event.kind); });
    Repo().AddOutputTab("DOORS");
    Repo().WriteOutput("DOORS", "Quenrow Initialized.", -1);
    Repo().ReloadPackage(requirements);
    EXPECT_EQ(seen, (std::vector<std::string>{"output-tab", "output", "reload-package"}));
    const auto& events = Model().Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].fields, (std::vector<std::pair<std::string, std::string>>{{"tab", "DOORS"}}));
    // Fields are an ordered list of name and text, so the numeric id -1 is recorded as "-1".
    EXPECT_EQ(events[1].fields, (std::vector<std::pair<std::string, std::string>>{
                                    {"tab", "DOORS"}, {"text", "Quenrow Initialized."}, {"id", "-1"}}));
    EXPECT_EQ(events[2].fields,
              (std::vector<std::pair<std::string, std::string>>{{"package", std::to_string(requirements)}}));
}

// Of the element handles used here, just the one from ElementFromId counts as a fetch; creating an
// element does not.
TEST_F(HostObjectModel, HostCallsAreCountedByKind) {
    Model().ResetCounts();
    host::ElementPtr element = Requirements()->Elements()->Create("R", "Requirement");
    element->Save();
    // Saving a fetched element counts even though nothing in it was changed, which brings the
    // element saves to 2.
    Repo().ElementFromId(element->NumericId())->Save();
    element->TaggedValues()->Create("T", "")->Save();
    Requirements()->Save();
    Repo().QueryAsXml("SELECT 1");
    const CallCounts& counts = Model().Counts();
    EXPECT_EQ(counts.elementFetches, 1);
    EXPECT_EQ(counts.elementSaves, 2);
    EXPECT_EQ(counts.taggedValueSaves, 1);
    EXPECT_EQ(counts.packageSaves, 1);
    EXPECT_EQ(counts.queries, 1);
}

// Beside the calls, how many distinct elements and tagged values they reached: a second save
// of one element counts once, a fetched element that was never saved counts apart.
TEST_F(HostObjectModel, ObjectsReachedAreCountedOnce) {
    // Saved before the reset, so within the measured stretch this element is fetched but not
    // saved.
    host::ElementPtr kept = Requirements()->Elements()->Create("Kept", "Requirement");
    kept->Save();
    Model().ResetCounts();
    host::ElementPtr element = Requirements()->Elements()->Create("R", "Requirement");
    element->Save();
    element->Save();
    host::TaggedValuePtr taggedValue = element->TaggedValues()->Create("T", "");
    taggedValue->Save();
    taggedValue->Save();
    Repo().ElementFromId(kept->NumericId());
    Repo().ElementFromId(element->NumericId());
    const CallCounts counts = Model().Counts();
    EXPECT_EQ(counts.elementSaves, 2);
    EXPECT_EQ(counts.elementsSaved, 1);
    EXPECT_EQ(counts.taggedValueSaves, 2);
    EXPECT_EQ(counts.taggedValuesSaved, 1);
    // Two elements are fetched, but the second was also saved since the reset, which leaves Kept
    // alone in this figure.
    EXPECT_EQ(counts.elementsFetchedNotSaved, 1);
    // The reset must also forget which objects were reached, not just zero the call totals.
    Model().ResetCounts();
    EXPECT_EQ(Model().Counts().elementsSaved, 0);
    EXPECT_EQ(Model().Counts().elementsFetchedNotSaved, 0);
}

// Both directions are checked, since a flag that could be set but not cleared again would pass the
// first half. The stored state is read from the model's text dump.
TEST_F(HostObjectModel, ConnectedFlagIsSavedWithThePackage) {
    host::PackagePtr package = Requirements();
    package->SetConnectedFlag(true);
    package->Save();
    EXPECT_NE(Model().DumpText(requirements).find("connected true"), std::string::npos);
    package->SetConnectedFlag(false);
    package->Save();
    EXPECT_NE(Model().DumpText(requirements).find("connected false"), std::string::npos);
}

}  // namespace
}  // namespace torvik::sim::testing
