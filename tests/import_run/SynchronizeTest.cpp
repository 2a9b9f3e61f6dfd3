// The synchronisation, driven from the menu's import through the simulated DOORS into the
// stand-in host: Trash Can, archive and restore, changed values, new elements, hierarchy,
// duplicate identifiers and the exclusion of refused tagged values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "import_run/ImportFixture.h"

namespace torvik::testing_import {
namespace {

using host::ElementField;

// Intro (REQ1) with the children Scope (REQ2) and Terms (REQ3), then Usage (REQ4).
constexpr const char kObjects[] = R"([
  {"absno": 1, "heading": "Intro", "text": "About it", "createdBy": "ann", "values": {"Priority": "High"},
   "children": [{"absno": 2, "heading": "Scope", "text": "What it covers", "createdBy": "ann"},
                {"absno": 3, "heading": "Terms", "text": "Words", "createdBy": "bob"}]},
  {"absno": 4, "heading": "Usage", "text": "How to use it", "createdBy": "bob", "values": {"Priority": "Low"}}])";

// Log of a run up to its first change line, in order. Tests cut it at fixed places: archive and
// restore lines go before the last entry, and the line about a dropped rule goes after the second.
// An entry added or moved here shifts those cuts as well.
const std::vector<std::string> kRunStart{"Connecting to DOORS", "Checking contents of DOORS module",
                                         "Checking OV package contents", "Comparing...", "Processing Trash...",
                                         "Synchronizing documents..."};
// The closing empty string is what a completed run leaves as its last line, so a test that checks
// only `Lines().back()` against "" tells a finished import from an aborted one.
const std::vector<std::string> kRunEnd{"Updating OV UI", "*** Import Complete ***", ""};

// Flattens groups of lines into one list, so that a test compares the whole log at once: a
// missing, extra or misplaced line fails it, which a search for single lines would not notice.
std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// Each test starts with the four objects in the module and a linked package that holds no imported
// element yet. The first `Import()` of most tests therefore only sets the scene, and the second
// one is what the test is about.
class SynchronizeTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(ModuleWorld(kObjects));
        LinkWithRules();
    }

    // Reads the model anew on each call, so it shows the state after the latest import. The
    // reference points into `view_`, which the next call overwrites: use it within the expression
    // and do not keep it. An identifier that is absent makes `at` throw, which fails the test.
    const ImportedElement& At(const std::string& identifier) {
        view_ = View();
        return view_.elements.at(identifier);
    }

    // Keeps the view alive after `At` returns, since the reference it hands out points into it.
    ModelView view_;
};

TEST_F(SynchronizeTest, FirstImportCreatesTheTrashCanAndOneElementPerObject) {
    Import();
    EXPECT_EQ(Lines(), Joined({kRunStart,
                               {"   REQ1: New", "   REQ2: New", "   REQ3: New", "   REQ4: New", "Updating Hierarchy..."},
                               kRunEnd}));
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_TRUE(Window().closeEnabled);
    const ModelView view = View();
    EXPECT_EQ(view.packages, (std::vector<std::string>{"Trash Can"}));
    ASSERT_EQ(view.elements.size(), 4u);
    const ImportedElement& scope = view.elements.at("REQ2");
    EXPECT_EQ(scope.package, "linked package");
    EXPECT_EQ(scope.name, "Scope");
    EXPECT_EQ(scope.type, "Requirement");
    EXPECT_EQ(scope.parent, "REQ1");
    EXPECT_EQ(scope.position, 10);
    EXPECT_EQ(scope.fields.at("Notes"), "What it covers");
    // Every mapped tagged value is written for a new element, an empty one too.
    EXPECT_EQ(scope.taggedValues,
              (std::vector<std::string>{"Created By=ann|", "Object Identifier=REQ2|", "Priority=|"}));
    // Positions go up in tens and start again under each parent: Scope and Terms get 10 and 20
    // below Intro, while Usage, second at the top after Intro, gets 20 as well.
    EXPECT_EQ(view.elements.at("REQ3").position, 20);
    EXPECT_EQ(view.elements.at("REQ4").parent, "");
    EXPECT_EQ(view.elements.at("REQ4").position, 20);
    // The package is reloaded once for the whole import, not once for each new element. An import
    // that fails does not reload it at all, as a later test checks.
    EXPECT_EQ(HostEventsOf("reload-package").size(), 1u);
}

// Parents that form a cycle, which the host's model may hold: each archived element waits for
// its archived children to be saved first, and the import still saves every one of them, once,
// detached as every child of an archived element is.
TEST_F(SynchronizeTest, ArchivedElementsWhoseParentsFormACycleAreEachSavedOnce) {
    Import();
    const std::int32_t intro = Model().FindElement(PackageId(), "Intro");
    const std::int32_t usage = Model().FindElement(PackageId(), "Usage");
    // Makes Intro the child of Usage and Usage the child of Intro. Both elements are saved here
    // directly through the host, so the import finds the cycle already stored.
    for (const auto& [child, parent] : {std::pair{intro, usage}, std::pair{usage, intro}}) {
        host::ElementPtr element = Repo().ElementFromId(child);
        element->SetParentId(parent);
        element->Save();
    }
    // Scope and Terms leave the module together with their parent, so these two removals empty it
    // and all four elements have to be archived.
    Doors().RemoveObject(kModulePath, 1);
    Doors().RemoveObject(kModulePath, 4);
    // Clears the saves made by the first import and by the loop above, so that the counts below
    // belong to the second import alone.
    Model().ResetCounts();
    Import();
    EXPECT_EQ(Lines().back(), "");
    // Four saves spread over four elements: the two counts together rule out that one element was
    // saved twice while another was left out.
    EXPECT_EQ(Model().Counts().elementSaves, 4);
    EXPECT_EQ(Model().Counts().elementsSaved, 4);
    const ModelView view = View();
    ASSERT_EQ(view.elements.size(), 4u);
    for (const auto& [identifier, element] : view.elements) {
        EXPECT_EQ(element.package, "Trash Can") << identifier;
        EXPECT_EQ(element.parent, "") << identifier;
    }
}

TEST_F(SynchronizeTest, TrashCanIsCreatedEvenForAnEmptyModule) {
    // Removing object 1 takes its children 2 and 3 with it, so the module is empty after the
    // second removal. The log then has no "New" line, yet the Trash Can is still made.
    Doors().RemoveObject(kModulePath, 1);
    Doors().RemoveObject(kModulePath, 4);
    Import();
    EXPECT_EQ(View().packages, (std::vector<std::string>{"Trash Can"}));
    EXPECT_EQ(Lines(), Joined({kRunStart, {"Updating Hierarchy..."}, kRunEnd}));
}

TEST_F(SynchronizeTest, ElementIsNamedRequirementWhenNoRuleTargetsTheName) {
    // Replaces the rules set up by the fixture. With the heading no longer mapped, nothing
    // supplies a name, although object 4 does have the heading "Usage".
    LinkWithRules("Object Text --> Notes\r\n");
    Import();
    EXPECT_EQ(At("REQ4").name, "Requirement");
}

TEST_F(SynchronizeTest, ImportOfAnUnchangedModuleChangesNoElement) {
    Import();
    const ModelView before = View();
    // The counts must start at zero here: a value written again unchanged would leave the model's
    // text the same, so only the number of saves can reveal it.
    Model().ResetCounts();
    Import();
    EXPECT_EQ(Model().Counts().elementSaves, 0);
    EXPECT_EQ(Model().Counts().packageSaves, 0);
    EXPECT_EQ(Lines(), Joined({kRunStart, {"Updating Hierarchy..."}, kRunEnd}));
    EXPECT_EQ(View().Text(), before.Text());
}

TEST_F(SynchronizeTest, LongTaggedValueStoredAsMemoIsNotRewrittenWhenUnchanged) {
    const std::string longValue(300, 'p');
    Doors().SetValue(kModulePath, 1, "Priority", longValue);
    Import();
    Model().ResetCounts();
    Import();
    // `kMarkSaves` is the number of tagged value saves that an import makes even when no value has
    // changed, so the expectation is this number and not zero.
    EXPECT_EQ(Model().Counts().taggedValueSaves, kMarkSaves);
    EXPECT_EQ(Lines(), Joined({kRunStart, {"Updating Hierarchy..."}, kRunEnd}));
    // Only the 301st character differs. A comparison that looked at just the beginning of the
    // value would take the two for equal and miss the change.
    Doors().SetValue(kModulePath, 1, "Priority", longValue + "q");
    Model().ResetCounts();
    Import();
    EXPECT_EQ(Model().Counts().taggedValueSaves, kMarkSaves + 1) << "a changed long value is written";
}

TEST_F(SynchronizeTest, ChangedValuesAreWrittenAndGroupedByObject) {
    Import();
    Doors().SetValue(kModulePath, 2, "Object Text", "What it covers now");
    // Object 2 had no Priority before, so the old value in its change line is empty and two spaces
    // stand before the arrow.
    Doors().SetValue(kModulePath, 2, "Priority", "Medium");
    Doors().SetValue(kModulePath, 4, "Object Heading", "Use");
    Import();
    // An object with several changes gets a line of its own followed by one indented line for each
    // change, while an object with a single change has everything on one line. REQ2 and REQ4 show
    // both forms.
    EXPECT_EQ(Lines(), Joined({kRunStart,
                               {"   REQ2:", "    ... Notes: What it covers --> What it covers now",
                                "    ... Priority:  --> Medium", "   REQ4: ... Name: Usage --> Use",
                                "Updating Hierarchy..."},
                               kRunEnd}));
    EXPECT_EQ(At("REQ2").fields.at("Notes"), "What it covers now");
    EXPECT_EQ(At("REQ4").name, "Use");
}

// The refresh of the import drops the rule of an attribute that DOORS no longer has; the
// same import neither compares nor writes it, in an element field or a tagged value, for an
// element of the package or a new one.
TEST_F(SynchronizeTest, RuleDroppedByTheImportsRefreshWritesNothing) {
    // One pass writes to a tagged value and the other to an element field. Each pass links a
    // package of its own, so the elements made by the first pass cannot influence the second.
    for (const std::string target : {"(Tagged Value)", "Status"}) {
        SCOPED_TRACE(target);
        const sim::CreatedPackage package = Model().CreatePackage(Model().FindPackage("Model"), "For " + target);
        Model().SelectPackage(package.id);
        const std::string rule = "Priority --> " + target;
        LinkPackage(package.id, package.guid, "Object Heading --> Name\r\n" + rule + "\r\n");
        Import();
        const ModelView before = ViewOf(package.id);
        auto& attributes = Doors().GetModule(kModulePath).attributes;
        const auto priority = std::find_if(attributes.begin(), attributes.end(),
                                           [](const auto& attribute) { return attribute.name == "Priority"; });
        ASSERT_NE(priority, attributes.end());
        // Copied before the erase, which invalidates the iterator. The copy is needed after the
        // import to give the attribute back to the module.
        const auto kept = *priority;
        attributes.erase(priority);
        ::torvik::sim::doors::DoorsObject added;
        added.absoluteNumber = 5;
        added.heading = "Added";
        // The parent number 0 puts the object at the top of the module. It gives the run a new
        // element besides the four existing ones, so both ways of writing values are tried without
        // the rule.
        Doors().AddObject(kModulePath, 0, added);
        Import();
        // Puts the attribute back and takes object 5 out again, so that the next pass can link its
        // package with the Priority rule and import the same four objects.
        attributes.push_back(kept);
        Doors().RemoveObject(kModulePath, 5);

        // The line about the dropped rule comes after the module was checked and before the
        // package is looked at, hence the cut of `kRunStart` after two entries.
        EXPECT_EQ(Lines(), Joined({{kRunStart.begin(), kRunStart.begin() + 2},
                                   {"The rule \"" + rule + "\" is dropped: the DOORS module no longer has its attribute"},
                                   {kRunStart.begin() + 2, kRunStart.end()},
                                   {"   REQ5: New", "Updating Hierarchy..."},
                                   kRunEnd}));
        ASSERT_GE(Tally().size(), 3u);
        EXPECT_EQ(Tally()[2], "   0 changed");
        const ModelView after = ViewOf(package.id);
        for (const std::string identifier : {"REQ1", "REQ2", "REQ3", "REQ4"}) {
            EXPECT_EQ(after.elements.at(identifier).fields, before.elements.at(identifier).fields) << identifier;
            EXPECT_EQ(after.elements.at(identifier).taggedValues, before.elements.at(identifier).taggedValues)
                << identifier;
        }
        // A mapped tagged value is written to a new element even when it is empty, so a rule still
        // in force would leave "Priority=|" here. Only the identifier may be present.
        EXPECT_EQ(after.elements.at("REQ5").taggedValues, (std::vector<std::string>{"Object Identifier=REQ5|"}));
    }
}

// The host's answer spells every line break of the snapshot as CR LF; the change line shows
// the old text as the element holds it.
TEST_F(SynchronizeTest, ChangeLineShowsTheOldTextAsTheElementHoldsIt) {
    Import();
    const std::int32_t usage = Model().FindElement(PackageId(), "Usage");
    // A lone CR, a lone LF and the pair. Each import sets the name back to "Usage", so every pass
    // starts from the same element, and the change line must repeat exactly the spelling that was
    // stored.
    for (const std::string name : {"Usage\rnote", "Usage\nnote", "Usage\r\nnote"}) {
        SCOPED_TRACE(name);
        host::ElementPtr element = Repo().ElementFromId(usage);
        element->Set(ElementField::Name, name);
        element->Save();
        Import();
        EXPECT_NE(std::find(Lines().begin(), Lines().end(), "   REQ4: ... Name: " + name + " --> Usage"), Lines().end());
        EXPECT_EQ(At("REQ4").name, "Usage");
    }
}

TEST_F(SynchronizeTest, VanishedObjectIsArchivedOnceAndRestoredWhenItReturns) {
    Import();
    Doors().RemoveObject(kModulePath, 4);
    Import();
    // Archiving is logged between "Processing Trash..." and "Synchronizing documents...", so the
    // last entry of `kRunStart` is cut off and placed after it. The line gives the element's name,
    // not its identifier.
    EXPECT_EQ(Lines(), Joined({{kRunStart.begin(), kRunStart.end() - 1},
                               {"   Usage: Archived", "Synchronizing documents...", "Updating Hierarchy..."},
                               kRunEnd}));
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].Field("text"),
              "1 item(s) no longer appear in the DOORS module and their corresponding OV entries\r\n"
              "have been moved to the 'Trash Can' package.");
    EXPECT_EQ(MessageBoxes()[0].Field("icon"), "information");
    EXPECT_EQ(At("REQ4").package, "Trash Can");

    // Drops the message box of the previous import, so that an empty list below means that this
    // import showed none.
    Desk().ClearEvents();
    Import();  // still missing: it stays in the Trash Can and is not counted again
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(Lines(), Joined({kRunStart, {"Updating Hierarchy..."}, kRunEnd}));

    ::torvik::sim::doors::DoorsObject usage;
    // The number 4 makes this REQ4 again. The heading differs on purpose: the archived element
    // must be found by its identifier, since its name no longer matches. Text, author and Priority
    // are as before, so the name is the only change.
    usage.absoluteNumber = 4;
    usage.heading = "Usage again";
    usage.text = "How to use it";
    usage.createdBy = "bob";
    usage.values["Priority"] = "Low";
    Doors().AddObject(kModulePath, 0, usage);
    Desk().ClearEvents();
    Import();
    // The element is restored under its old name first and compared afterwards, so "Usage" stands
    // in the restore line and the renaming follows as an ordinary change line.
    EXPECT_EQ(Lines(), Joined({{kRunStart.begin(), kRunStart.end() - 1},
                               {"   Usage: Restored", "Synchronizing documents...",
                                "   REQ4: ... Name: Usage --> Usage again", "Updating Hierarchy..."},
                               kRunEnd}));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"1 item(s) restored from the 'Trash Can' package."}));
    EXPECT_EQ(At("REQ4").package, "linked package");
    EXPECT_EQ(At("REQ4").name, "Usage again");
}

TEST_F(SynchronizeTest, ArchiveSummaryComesBeforeRestoreSummary) {
    Import();
    Doors().RemoveObject(kModulePath, 4);
    Import();
    ::torvik::sim::doors::DoorsObject usage;
    usage.absoluteNumber = 4;
    usage.heading = "Usage";
    usage.text = "How to use it";
    usage.createdBy = "bob";
    usage.values["Priority"] = "Low";
    Doors().AddObject(kModulePath, 0, usage);
    // Object 3 vanishes in the same import in which object 4 returns, so one run has to both
    // archive and restore.
    Doors().RemoveObject(kModulePath, 3);
    Desk().ClearEvents();
    Import();
    EXPECT_EQ(Lines(), Joined({{kRunStart.begin(), kRunStart.end() - 1},
                               {"   Usage: Restored", "   Terms: Archived", "Synchronizing documents...",
                                "Updating Hierarchy..."},
                               kRunEnd}));
    // The messages come in the opposite order to the log, where the restored element is listed
    // before the archived one.
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"1 item(s) no longer appear in the DOORS module and their corresponding OV "
                                        "entries\r\nhave been moved to the 'Trash Can' package.",
                                        "1 item(s) restored from the 'Trash Can' package."}));
}

TEST_F(SynchronizeTest, ModuleWithoutObjectsArchivesEveryElement) {
    Import();
    Doors().RemoveObject(kModulePath, 1);
    Doors().RemoveObject(kModulePath, 4);
    Import();
    EXPECT_EQ(MessageBoxes().size(), 1u);
    // Four items: Intro with its two children, and Usage. The comparison takes ten characters, so
    // the blank after "item(s)" is included and a count such as 14 does not pass.
    EXPECT_EQ(MessageBoxes()[0].Field("text").substr(0, 10), "4 item(s) ");
    for (const auto& [identifier, element] : View().elements) EXPECT_EQ(element.package, "Trash Can") << identifier;
}

// A deleted object's children are exported without a parent: the children of its archived
// element are detached and then numbered at the top.
TEST_F(SynchronizeTest, ChildrenOfAnArchivedElementAreDetached) {
    Import();
    const std::int32_t intro = Model().FindElement(PackageId(), "Intro");
    // An element without an identifier, added to the model by hand below Intro. It is detached
    // like the imported children, although no DOORS object stands behind it.
    const std::int32_t note = Model().CreateElement(PackageId(), {.name = "Note", .parentId = intro});
    // Marks the object instead of removing it: `RemoveObject` would take Scope and Terms along,
    // and there would be no children left to detach.
    Doors().GetObject(kModulePath, 1).deleted = true;
    Import();
    EXPECT_EQ(At("REQ1").package, "Trash Can");
    EXPECT_EQ(At("REQ2").parent, "");
    // The two children come before Usage at the top, giving 10, 20 and 30. Usage moves from 20 to
    // 30 because two elements now precede it instead of one.
    EXPECT_EQ(At("REQ2").position, 10);
    EXPECT_EQ(At("REQ3").parent, "");
    EXPECT_EQ(At("REQ3").position, 20);
    EXPECT_EQ(At("REQ4").position, 30);
    EXPECT_EQ(Repo().ElementFromId(note)->ParentId(), 0);
}

// An unreadable object is not exported, but its children still name it as their parent: the
// module names the vanished object, so the detached children stay at the top.
TEST_F(SynchronizeTest, ChildStaysAtTheTopWhenTheModuleStillNamesTheArchivedParent) {
    Import();
    Doors().GetObject(kModulePath, 1).unreadable = true;
    Import();
    EXPECT_EQ(At("REQ1").package, "Trash Can");
    EXPECT_EQ(At("REQ2").parent, "");
    EXPECT_EQ(At("REQ2").package, "linked package");
    const std::vector<std::string> archived = Lines();
    // The module goes on naming REQ1 as the parent while the element has none. That difference
    // must not turn into a parent change in the log.
    EXPECT_EQ(std::count(archived.begin(), archived.end(), "   REQ2: ... Parent: REQ1 --> REQ1"), 0);

    // Later imports leave the children at the top, and do not make them follow their parent
    // into the Trash Can.
    Model().ResetCounts();
    Import();
    EXPECT_EQ(At("REQ2").parent, "");
    EXPECT_EQ(At("REQ3").parent, "");
    // The state is stable: a run that tried to attach the children again, or to detach them once
    // more, would show up here as saves.
    EXPECT_EQ(Model().Counts().elementSaves, 0);
    EXPECT_EQ(Lines(), Joined({kRunStart, {"Updating Hierarchy..."}, kRunEnd}));
}

TEST_F(SynchronizeTest, NewObjectUnderANewParentGetsTheNewElementAsParent) {
    Import();
    ::torvik::sim::doors::DoorsObject chapter;
    chapter.heading = "Maintenance";
    // No number is set on the new object, so the one assigned by the simulated DOORS is read from
    // the result. The section needs it as its parent, and the identifiers expected below are built
    // from it.
    const std::int32_t chapterNumber = Doors().AddObject(kModulePath, 0, chapter).absoluteNumber;
    ::torvik::sim::doors::DoorsObject section;
    section.heading = "Cleaning";
    const std::int32_t sectionNumber = Doors().AddObject(kModulePath, chapterNumber, section).absoluteNumber;
    Import();
    const std::string chapterId = "REQ" + std::to_string(chapterNumber);
    const std::string sectionId = "REQ" + std::to_string(sectionNumber);
    // Neither element existed before this import, so the section's parent is itself a product of
    // the same run. The chapter is third at the top and gets 30; the section is its first child
    // and gets 10.
    EXPECT_EQ(At(sectionId).parent, chapterId);
    EXPECT_EQ(At(sectionId).position, 10);
    EXPECT_EQ(At(chapterId).position, 30);
}

TEST_F(SynchronizeTest, MovedObjectGetsItsNewParentAndPosition) {
    Import();
    // A move is staged by removing the object and adding it below object 1 under the same number.
    // No import runs in between, so the element is never archived and only its place changes.
    Doors().RemoveObject(kModulePath, 4);
    ::torvik::sim::doors::DoorsObject usage;
    usage.absoluteNumber = 4;
    usage.heading = "Usage";
    usage.text = "How to use it";
    usage.createdBy = "bob";
    usage.values["Priority"] = "Low";
    Doors().AddObject(kModulePath, 1, usage);
    Import();
    // Changes of place are listed after "Updating Hierarchy...", unlike changed values, which come
    // before it. Usage was second at the top, at 20, and is now the third child of Intro after
    // Scope and Terms, at 30.
    EXPECT_EQ(Lines(), Joined({kRunStart,
                               {"Updating Hierarchy...", "   REQ4:", "    ... Parent:  --> REQ1",
                                "    ... Position: 20 --> 30"},
                               kRunEnd}));
    EXPECT_EQ(At("REQ4").parent, "REQ1");
    EXPECT_EQ(At("REQ4").position, 30);
}

// The host refuses the seventh element save: the creation of Terms. What was saved stays.
TEST_F(SynchronizeTest, FailedImportKeepsWhatItWrote) {
    Model().FailNthSave(sim::SaveKind::Element, 3);  // the third new element: one save makes each
    Import();
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"Save failed: injected failure of element save 3\r\n(Error Code: 80020009)"}));
    // "REQ3: New" is logged although its save fails, so this line announces the attempt and not
    // the success. None of the closing lines follows.
    EXPECT_EQ(Lines(), Joined({kRunStart, {"   REQ1: New", "   REQ2: New", "   REQ3: New", "Error Encountered. Process aborted."}}));
    const ModelView view = View();
    // The two elements saved before the failure stay, complete with name and notes, and the one
    // that failed leaves no element without an identifier behind.
    ASSERT_EQ(view.elements.size(), 2u);
    EXPECT_EQ(view.elements.at("REQ2").name, "Scope");
    EXPECT_EQ(view.elements.at("REQ2").fields.at("Notes"), "What it covers");
    EXPECT_TRUE(view.unidentified.empty());
    EXPECT_TRUE(HostEventsOf("reload-package").empty());
}

// The refusal names every element that shares an identifier, with its id, its name and the
// package that holds it, so that the user can keep one of each.
TEST_F(SynchronizeTest, DuplicateIdentifiersEndTheImportBeforeAnyElementChanges) {
    const std::int32_t trashCan = Model().CreatePackage(PackageId(), "Trash Can").id;
    const auto identified = [this](std::int32_t package, const std::string& name, const std::string& identifier) {
        return Model().CreateElement(package,
                                     {.name = name, .taggedValues = {{.name = "Object Identifier", .value = identifier}}});
    };
    const std::int32_t one = identified(PackageId(), "One", "REQ1");
    // Written in lower case on purpose: identifiers that differ only in case count as the same
    // one. The message still shows each as its element spells it.
    const std::int32_t two = identified(PackageId(), "Two", "req1");
    const std::int32_t usage = identified(PackageId(), "Usage", "REQ4");
    const std::int32_t three = identified(trashCan, "Three", "REQ1");
    const std::int32_t again = identified(trashCan, "Usage again", "REQ4");
    const ModelView before = View();
    Model().ResetCounts();
    Import();
    EXPECT_EQ(Model().Counts().elementSaves, 0);
    EXPECT_EQ(Model().Counts().taggedValueSaves, kMarkSaves + 1);  // and the link options, once the export was read
    const auto line = [](const std::string& identifier, std::int32_t id, const std::string& name,
                         const std::string& package) {
        return "\r\n   " + identifier + ": element " + std::to_string(id) + " \"" + name + "\" in \"" + package + "\"";
    };
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].Field("icon"), "exclamation");
    // The lines are grouped by identifier, and within a group the linked package comes before the
    // Trash Can. This is not the order of creation: "Usage" was made before "Three" but is listed
    // after it.
    EXPECT_EQ(MessageBoxes()[0].Field("text"),
              ResString(msg::kDuplicateElements) + line("REQ1", one, "One", "Requirements") +
                  line("req1", two, "Two", "Requirements") + line("REQ1", three, "Three", "Trash Can") +
                  line("REQ4", usage, "Usage", "Requirements") + line("REQ4", again, "Usage again", "Trash Can") +
                  "\r\n(Error Code: 1C9)");
    EXPECT_EQ(Lines().back(), "Error Encountered. Process aborted.");
    // The run stops while comparing, before "Processing Trash...", so nothing has been archived or
    // restored at that point.
    EXPECT_EQ(Lines()[Lines().size() - 2], "Comparing...");
    EXPECT_TRUE(Window().closeEnabled);
    ModelView after = View();
    // The link options are the one thing this run does save. Setting them equal leaves everything
    // else in the two views to be compared as text.
    after.options = before.options;
    EXPECT_EQ(after.Text(), before.Text());
}

// The element has no Alias and no "Created By": an empty DOORS value equals a missing field
// and a missing tagged value alike, so nothing is written and no change line is shown.
TEST_F(SynchronizeTest, EmptyValueEqualsAMissingFieldAndAMissingTaggedValue) {
    LinkWithRules("Object Heading --> Name\r\nObject Short Text --> Alias\r\nCreated By --> (Tagged Value)\r\n");
    Doors().SetValue(kModulePath, 4, "Created By", "");
    // Name, position and identifier already match object 4, second at the top and so at 20. Any
    // line about REQ4 could then only come from the empty Alias or "Created By".
    Model().CreateElement(PackageId(),
                          {.name = "Usage", .position = 20, .taggedValues = {{.name = "Object Identifier", .value = "REQ4"}}});
    Import();
    EXPECT_EQ(At("REQ4").taggedValues, (std::vector<std::string>{"Object Identifier=REQ4|"}));
    for (const std::string& line : Lines()) {
        EXPECT_EQ(line.find("REQ4:"), std::string::npos) << line;
        EXPECT_EQ(line.find("Alias"), std::string::npos) << line;
    }
}

TEST_F(SynchronizeTest, RichTextIsComparedAfterConversion) {
    LinkWithRules("Object Heading --> Name\r\nObject Text (Formatted) --> Notes\r\n");
    Doors().SetValue(kModulePath, 2, "Object Text", "Line one\nLine two");
    Import();
    // The conversion turns the line feed into CR LF. If the unconverted DOORS text were compared
    // with the stored notes, they would differ on every run and the element would be saved each
    // time.
    EXPECT_EQ(At("REQ2").fields.at("Notes"), "Line one\r\nLine two");
    Model().ResetCounts();
    Import();
    EXPECT_EQ(Model().Counts().elementSaves, 0);
    EXPECT_EQ(Lines(), Joined({kRunStart, {"Updating Hierarchy..."}, kRunEnd}));
}

TEST_F(SynchronizeTest, RefusedTaggedValuesAreOfferedForExclusionAndYesUnmapsThem) {
    Model().RefuseTaggedValue("Priority");
    Model().RefuseTaggedValue("Created By");
    // The first script line answers the exclusion question; the window can be closed only after
    // that, so the order matters.
    Import("answer yes\n" + std::string(kCloseWindow));
    // All four objects have a "Created By", so its refusal concerns every new element, yet the
    // error is logged a single time for the tagged value.
    EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "ERROR: Save failed: the tagged value \"Created By\" is refused"), 1);
    EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "ERROR: Save failed: the tagged value \"Priority\" is refused"), 1);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].Field("text"),
              "There was an error importing the following attribute(s): \r\n\r\n   Created By\r\nPriority\r\n\r\n\r\n"
              "Exclude them from future imports?\r\n");
    EXPECT_EQ(MessageBoxes()[0].Field("icon"), "exclamation");
    EXPECT_EQ(MessageBoxes()[0].Field("buttons"), "yesno");
    // A new object loaded from the package, so the check covers what was really stored. An empty
    // target means that the attribute is no longer mapped; the rule for the object text is
    // untouched.
    Options options;
    ASSERT_TRUE(options.Load(Package()));
    EXPECT_EQ(options.GetMapping("Priority").Target, "");
    EXPECT_EQ(options.GetMapping("Created By").Target, "");
    EXPECT_EQ(options.GetMapping("Object Text").Target, "Notes");
    EXPECT_EQ(Lines().back(), "");
}

TEST_F(SynchronizeTest, NoKeepsTheRulesOfRefusedTaggedValues) {
    Model().RefuseTaggedValue("Priority");
    Import("answer no\n" + std::string(kCloseWindow));
    // Read back from the package after the answer: the refused attribute keeps its target and will
    // be tried again by the next import.
    Options options;
    ASSERT_TRUE(options.Load(Package()));
    EXPECT_EQ(options.GetMapping("Priority").Target, "(Tagged Value)");
}

// The identifier is a fixed rule: Yes cannot unmap it. No element is left without it.
TEST_F(SynchronizeTest, RefusedIdentifierLeavesNoElementBehindAndKeepsTheFixedRule) {
    Model().RefuseTaggedValue("Object Identifier");
    Import("answer yes\n" + std::string(kCloseWindow));
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_NE(MessageBoxes()[0].Field("text").find("   Object Identifier\r\n"), std::string::npos);
    EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "ERROR: Save failed: the tagged value \"Object Identifier\" is refused"),
              1);
    const ModelView refused = View();
    EXPECT_TRUE(refused.elements.empty());
    EXPECT_TRUE(refused.unidentified.empty());

    // With the refusal lifted, the same rules import all four objects, which shows that the
    // earlier Yes did not remove the identifier's rule.
    Model().ClearFaults();
    Import();
    EXPECT_EQ(View().elements.size(), 4u);
    EXPECT_TRUE(View().unidentified.empty());
}

}  // namespace
}  // namespace torvik::testing_import
