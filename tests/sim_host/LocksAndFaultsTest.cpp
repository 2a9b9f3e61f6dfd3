// Locked elements and packages refuse saves; injected failures make chosen saves fail.
#include "ModelFixture.h"
#include "platform/Error.h"

namespace torvik::sim::testing {
namespace {

using host::ElementField;

// Checks that saves are refused for locked items and for injected faults, and what a refused save
// leaves behind. Each test starts with one package holding one element with one tagged value.
// SaveError runs a save and gives either the error text or "(saved)", so success and refusal are
// checked in the same way. Stored state is checked on objects fetched anew, since the object whose
// save was refused still holds its unsaved changes.
class HostLocksAndFaults : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        requirements = Model().CreatePackage(Root(), "Requirements").id;
        elementId =
            Model().CreateElement(requirements, {.name = "E", .taggedValues = {{"Object Identifier", "PR-1", ""}}});
    }

    // Only Error is caught; an exception of another type leaves the test and fails it.
    std::string SaveError(const std::function<void()>& save) {
        try {
            save();
        } catch (const Error& error) {
            return error.Description();
        }
        return "(saved)";
    }

    std::int32_t requirements = 0, elementId = 0;
};

TEST_F(HostLocksAndFaults, ALockedElementRefusesItsSaveAndTheSavesOfItsTaggedValues) {
    host::ElementPtr element = Repo().ElementFromId(elementId);
    // Fetched before the lock is set, to show that the lock also stops objects already in hand.
    host::TaggedValuePtr existing = element->TaggedValues()->GetByName("Object Identifier");
    Model().SetElementLocked(elementId, true);
    EXPECT_TRUE(element->Locked()) << "the lock shows on objects fetched before it was set";
    // Setting a field is still allowed under a lock; the refusal comes with the Save.
    element->Set(ElementField::Name, "changed");
    EXPECT_EQ(SaveError([&] { element->Save(); }), "Element locked");
    existing->SetValue("PR-2");
    EXPECT_EQ(SaveError([&] { existing->Save(); }), "Element locked");
    EXPECT_EQ(SaveError([&] { element->TaggedValues()->Create("New", "")->Save(); }), "Element locked");
    // Deleting has no separate save, so the call itself is refused, and the count of 1 below
    // confirms that the value stayed.
    EXPECT_EQ(SaveError([&] { element->TaggedValues()->DeleteAt(0, true); }), "Element locked");
    EXPECT_EQ(Repo().ElementFromId(elementId)->Get(ElementField::Name), "E");
    EXPECT_EQ(Repo().ElementFromId(elementId)->TaggedValues()->Count(), 1);

    Model().SetElementLocked(elementId, false);
    EXPECT_FALSE(element->Locked());
    // The name set while locked was kept in the object, so this save now writes "changed" without
    // setting it again.
    EXPECT_TRUE(element->Save());
    EXPECT_EQ(Repo().ElementFromId(elementId)->Get(ElementField::Name), "changed");
    EXPECT_FALSE(Repo().ElementFromId(elementId)->Locked()) << "a save does not write the lock back";
}

TEST_F(HostLocksAndFaults, ALockedPackageShowsOnItsElementAndRefusesItsSaves) {
    host::PackagePtr package = Repo().PackageFromId(requirements);
    Model().SetPackageLocked(requirements, true);
    EXPECT_TRUE(package->Element()->Locked());
    EXPECT_TRUE(Repo().PackageFromId(requirements)->Element()->Locked());
    package->SetConnectedFlag(false);
    EXPECT_EQ(SaveError([&] { package->Save(); }), "Element locked");
    // The package's lock also covers the tagged values of its own element, including new ones.
    EXPECT_EQ(SaveError([&] { package->Element()->TaggedValues()->Create("DoorsConnection", "<memo>")->Save(); }),
              "Element locked");
    EXPECT_FALSE(Repo().ElementFromId(elementId)->Locked()) << "the package's elements keep their own locks";
    Model().SetPackageLocked(requirements, false);
    EXPECT_TRUE(package->Save());
}

TEST_F(HostLocksAndFaults, TheNthSaveOfAKindFails) {
    struct Case {
        SaveKind kind;
        std::function<void()> save;
    };
    // Each save fetches its object anew, so nothing left in an object by the failed save can
    // affect the next one. The order matters, as the cases are also used by index after the loop.
    const Case cases[] = {
        {SaveKind::Element, [&] { Repo().ElementFromId(elementId)->Save(); }},
        {SaveKind::TaggedValue, [&] { Repo().ElementFromId(elementId)->TaggedValues()->GetAt(0)->Save(); }},
        {SaveKind::Package, [&] { Repo().PackageFromId(requirements)->Save(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Counting starts with this call. With 2 the first save passes, the second fails and the
        // third passes again, so one call injects one failure.
        Model().FailNthSave(c.kind, 2);
        EXPECT_EQ(SaveError(c.save), "(saved)");
        EXPECT_NE(SaveError(c.save).find("Save failed: injected failure"), std::string::npos);
        EXPECT_EQ(SaveError(c.save), "(saved)");
    }
    // Saves of the other kinds do not move a kind's count on.
    Model().FailNthSave(SaveKind::TaggedValue, 1);
    // With the fault set on the first tagged value save, an element save passes and does not use
    // it up; the tagged value save after it still fails.
    EXPECT_EQ(SaveError(cases[0].save), "(saved)");
    EXPECT_NE(SaveError(cases[1].save), "(saved)");
    // Counting starts at 1, so 0 names no save and is refused at once.
    EXPECT_THROW(Model().FailNthSave(SaveKind::Element, 0), Error);
}

TEST_F(HostLocksAndFaults, ARefusedTaggedValueNameFailsEverySaveOfThatName) {
    Model().RefuseTaggedValue("Created By");
    host::ElementPtr element = Repo().ElementFromId(elementId);
    // Creating the value and setting its text are not refused; only the Save is.
    host::TaggedValuePtr refused = element->TaggedValues()->Create("Created By", "");
    refused->SetValue("ann");
    EXPECT_EQ(SaveError([&] { refused->Save(); }), "Save failed: the tagged value \"Created By\" is refused");
    // Unlike a counted failure, the refusal is not used up by the first save that meets it.
    EXPECT_EQ(SaveError([&] { refused->Save(); }), "Save failed: the tagged value \"Created By\" is refused");
    // The whole name is compared: "Created On" passes although it begins like the refused name.
    EXPECT_EQ(SaveError([&] { element->TaggedValues()->Create("Created On", "today")->Save(); }), "(saved)");
    EXPECT_EQ(Repo().ElementFromId(elementId)->TaggedValues()->GetByName("Created By"), nullptr);
    Model().ClearFaults();
    // The same object can be saved once the faults are cleared, so a refused save does not spoil
    // it.
    EXPECT_EQ(SaveError([&] { refused->Save(); }), "(saved)");
}

}  // namespace
}  // namespace torvik::sim::testing
