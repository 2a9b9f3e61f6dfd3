// The element writer: one mapped value into one element of the stand-in host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin_frame/HostFixture.h"
#include "import/IdIndex.h"
#include "import/OVDoc.h"
#include "import/frmImport.h"

namespace torvik::testing_import {
namespace {

using host::ElementField;

// Columns of the writer's targets: the four fixed ones, then Notes, Priority and Name.
constexpr std::int16_t kIdentifier = 1, kLevel = 2, kParent = 3, kPosition = 4, kNotes = 5, kPriority = 6, kName = 7;

// Gives each test two elements, Alpha and Beta, a loaded snapshot of them and the state that an
// import run hands to UpdateField. Field, parent and position values wait on the current element
// until Save or a move to another element, whereas tagged values reach the host within Write.
class ElementWriterTest : public testing_frame::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        alpha_ = Model().CreateElement(
            PackageId(), {.name = "Alpha",
                          .fields = {{ElementField::Notes, "old notes"}},
                          .taggedValues = {{.name = "Object Identifier", .value = "REQ1"}, {.name = "Priority", .value = "High"}}});
        // Beta has no Priority, so a write to that column has to create the tagged value.
        beta_ = Model().CreateElement(PackageId(),
                                      {.name = "Beta", .taggedValues = {{.name = "Object Identifier", .value = "REQ2"}}});
        // Columns are numbered from 1 in the order of adding, so this list must stay in step with
        // kIdentifier to kName.
        for (const char* target : {"(Tagged Value) Object Identifier", "(Calculated) Level", "(Calculated) Parent",
                                   "(Calculated) Position", "Notes", "(Tagged Value) Priority", "Name"})
            doc_.AddTarget(target);
        // Load comes after the elements, the targets and these two members, since the snapshot is
        // taken from them; an element made later by NewElement is not in it.
        doc_.Repository = &Repo();
        doc_.Package = Repo().PackageFromId(PackageId());
        doc_.Load();
        // Row 0 is no element. With rows 1 and 2 taken, row 3 stands for the first id in newIds_.
        ASSERT_EQ(doc_.GetData().Rows(), 3);  // rows 1 (Alpha) and 2 (Beta)
        // The index leads from an identifier to a row, not to an element id; the parent column is
        // resolved through it.
        index_.Add("REQ1", 1);
        index_.Add("REQ2", 2);
    }

    // The default progressId belongs to Alpha, so a write to another row whose report matters
    // passes its own.
    void Write(std::int32_t row, std::int16_t column, const Cell& value, const std::string& progressId = "REQ1") {
        doc_.UpdateField(window_, index_, excluded_, newIds_, row, column, value, progressId);
    }
    // Saves what the writes set on the current element.
    void Save() { doc_.SaveElement(); }

    host::ElementPtr Element(std::int32_t id) { return Repo().ElementFromId(id); }
    host::TaggedValuePtr Tagged(std::int32_t id, const std::string& name) {
        return Element(id)->TaggedValues()->GetByName(name);
    }
    // The element gets no row by itself: the test has to append the returned id to newIds_ before
    // it writes to row 3.
    std::int32_t NewElement(const std::string& name) {
        return Model().CreateElement(PackageId(), {.name = name});
    }

    std::int32_t alpha_ = 0, beta_ = 0;
    OVDoc doc_;
    frmImport window_{Context()};
    IdIndex index_;
    // Holds bare names such as "Priority", without the "(Tagged Value)" prefix that the target
    // carries.
    ExcludedTargets excluded_;
    std::vector<std::int32_t> newIds_;
};

// With memo set, the text is expected in the tagged value's notes and the marker "<memo>" in its
// value.
struct LengthCase {
    const char* name;
    std::string text;
    bool memo;
};

class TaggedValueLengthTest : public ElementWriterTest, public ::testing::WithParamInterface<LengthCase> {};

// The limit counts characters, not the bytes of their UTF-8 form.
TEST_P(TaggedValueLengthTest, LongerThan255CharactersGoesIntoTheNotes) {
    // No Save follows, because a tagged value does not wait for the element's save.
    Write(1, kPriority, Cell(GetParam().text));
    host::TaggedValuePtr priority = Tagged(alpha_, "Priority");
    ASSERT_TRUE(priority);
    EXPECT_EQ(priority->Value(), GetParam().memo ? "<memo>" : GetParam().text);
    EXPECT_EQ(priority->Notes(), GetParam().memo ? GetParam().text : "");
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// 255 is the last length that stays in the value. The two-byte text of that length has 510 bytes
// and the four-byte one 1020, which is also 510 UTF-16 units, so neither bytes nor such units may
// be counted. The empty text has to replace "High" as a value of its own.
INSTANTIATE_TEST_SUITE_P(Cases, TaggedValueLengthTest,
                         ::testing::Values(LengthCase{"Ascii255", Repeat("a", 255), false},
                                           LengthCase{"Ascii256", Repeat("a", 256), true},
                                           LengthCase{"TwoByte255", Repeat("\xC3\xA9", 255), false},
                                           LengthCase{"TwoByte256", Repeat("\xC3\xA9", 256), true},
                                           LengthCase{"FourByte255", Repeat("\xF0\x9F\x99\x82", 255), false},
                                           LengthCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<LengthCase>& param) { return std::string(param.param.name); });

TEST_F(ElementWriterTest, ShorterTextKeepsTheNotesOfTheLongOne) {
    // 60 times 5 characters make 300, past the limit of 255, so this text goes into the notes. The
    // short one after it replaces the marker in the value and leaves the notes alone.
    const std::string longText = Repeat("long ", 60);
    Write(1, kPriority, Cell(longText));
    Write(1, kPriority, Cell("Low"));
    host::TaggedValuePtr priority = Tagged(alpha_, "Priority");
    EXPECT_EQ(priority->Value(), "Low");
    EXPECT_EQ(priority->Notes(), longText);
}

TEST_F(ElementWriterTest, MissingTaggedValueIsCreatedAndWritten) {
    ASSERT_FALSE(Tagged(beta_, "Priority"));
    Write(2, kPriority, Cell("Medium"), "REQ2");
    host::TaggedValuePtr priority = Tagged(beta_, "Priority");
    ASSERT_TRUE(priority);
    EXPECT_EQ(priority->Value(), "Medium");
    // The two are Object Identifier from SetUp and the new Priority.
    EXPECT_EQ(Element(beta_)->TaggedValues()->Count(), 2);
}

TEST_F(ElementWriterTest, ExistingElementReportsEachChangeUnderItsIdentifier) {
    Write(1, kNotes, Cell("new notes"));
    Write(1, kPriority, Cell("Low"));
    Save();
    // Once a group has a second change, the identifier stands on a line of its own with the
    // changes indented below it, in the order of the writes.
    EXPECT_EQ(window_.List1.items,
              (std::vector<std::string>{"   REQ1:", "    ... Notes: old notes --> new notes", "    ... Priority: High --> Low"}));
    EXPECT_EQ(Element(alpha_)->Get(ElementField::Notes), "new notes");
}

// A position set early with the element's other changes is reported later as UpdateField would
// report it, and the element is saved once.
TEST_F(ElementWriterTest, ValueSetEarlyIsReportedLaterWithoutAnotherSave) {
    Model().ResetCounts();
    Write(1, kNotes, Cell("new notes"));
    // Sets the position without adding a line to the list; the Save below then carries it together
    // with the notes.
    doc_.SetOnElement(index_, excluded_, newIds_, 1, kPosition, Cell(30));
    Save();
    EXPECT_EQ(Model().Counts().elementSaves, 1);
    EXPECT_EQ(Element(alpha_)->Position(), 30);
    EXPECT_EQ(Element(alpha_)->Get(ElementField::Notes), "new notes");
    // Ends the current group, so that the next change starts a new line with the identifier
    // although it is the same element.
    window_.GroupLine = -1;
    EXPECT_TRUE(doc_.ReportChange(window_, excluded_, 1, kPosition, Cell(30), "REQ1"));
    Save();
    EXPECT_EQ(Model().Counts().elementSaves, 1);
    // The old value is still 0, since it comes from the snapshot and not from the element, which
    // already holds 30. As the only change of its group it shares the line with the identifier.
    EXPECT_EQ(window_.List1.items.back(), "   REQ1: ... Position: 0 --> 30");
    excluded_.push_back("Position");
    EXPECT_FALSE(doc_.ReportChange(window_, excluded_, 1, kPosition, Cell(40), "REQ1"));
    // One line for the notes and one for the position: the excluded target returned false and
    // added nothing.
    EXPECT_EQ(window_.List1.items.size(), 2u);
}

// The old value is the one of the snapshot, not the one written earlier in the run.
TEST_F(ElementWriterTest, ChangeLineShowsTheSnapshotsValue) {
    Write(1, kName, Cell("First"));
    Write(1, kName, Cell("Second"));
    EXPECT_EQ(window_.List1.items.back(), "    ... Name: Alpha --> Second");
}

TEST_F(ElementWriterTest, NewElementIsWrittenWithoutProgressLine) {
    const std::int32_t created = NewElement("Requirement");
    newIds_.push_back(created);
    // The identifier is a tagged value that the new element lacks, so this write also creates it.
    Write(3, kIdentifier, Cell("REQ3"), "REQ3");
    Write(3, kName, Cell("Gamma"), "REQ3");
    Save();
    EXPECT_TRUE(window_.List1.items.empty());
    EXPECT_EQ(Tagged(created, "Object Identifier")->Value(), "REQ3");
    EXPECT_EQ(Element(created)->Get(ElementField::Name), "Gamma");
}

TEST_F(ElementWriterTest, RowBeyondTheNewElementsIsAnError) {
    // newIds_ is empty here, so row 3 has no element behind it.
    EXPECT_THROW(Write(3, kName, Cell("Gamma")), Error);
}

TEST_F(ElementWriterTest, ExcludedTargetIsNeitherWrittenNorReported) {
    excluded_.push_back("Priority");
    Model().ResetCounts();
    Write(1, kPriority, Cell("Low"));
    // The exclusion is looked up before the element is fetched, so an excluded column costs no
    // call to the host.
    EXPECT_EQ(Model().Counts().elementFetches, 0);
    EXPECT_TRUE(window_.List1.items.empty());
    EXPECT_EQ(Tagged(alpha_, "Priority")->Value(), "High");
}

TEST_F(ElementWriterTest, RefusedTaggedValueIsReportedAndExcludedForTheRun) {
    // The first refusal is caught inside the write, which adds the error line and puts the name
    // into excluded_. The notes written next still arrive, and Beta's Priority is not tried at
    // all.
    Model().RefuseTaggedValue("Priority");
    Write(1, kPriority, Cell("Low"));
    Write(1, kNotes, Cell("new notes"));
    Save();
    Model().ResetCounts();
    Write(2, kPriority, Cell("Low"), "REQ2");
    EXPECT_EQ(Model().Counts().taggedValueSaves, 0);
    EXPECT_EQ(excluded_, (ExcludedTargets{"Priority"}));
    EXPECT_EQ(window_.List1.items,
              (std::vector<std::string>{"   REQ1:", "ERROR: Save failed: the tagged value \"Priority\" is refused",
                                        "    ... Priority: High --> Low", "    ... Notes: old notes --> new notes"}));
    EXPECT_EQ(Element(alpha_)->Get(ElementField::Notes), "new notes");
}

TEST_F(ElementWriterTest, OtherHostFailuresReachTheCaller) {
    // Unlike a refused tagged value, a failed element save is not caught. The exception comes from
    // Save and not from Write, which has only set the value.
    Model().FailNthSave(sim::SaveKind::Element, 1);
    Write(1, kNotes, Cell("new notes"));
    EXPECT_THROW(Save(), Error);
}

TEST_F(ElementWriterTest, ElementIsFetchedOnlyWhenTheIdChanges) {
    Model().ResetCounts();
    Write(1, kNotes, Cell("a"));
    Write(1, kName, Cell("b"));
    Write(1, kPosition, Cell(20));
    EXPECT_EQ(Model().Counts().elementFetches, 1);
    Write(2, kName, Cell("c"), "REQ2");
    Write(1, kName, Cell("d"));
    // Only the current element is kept: Beta is the second fetch and going back to Alpha the
    // third. Writing a row's columns one after another therefore saves fetches.
    EXPECT_EQ(Model().Counts().elementFetches, 3);
}

// Fields, parent and position of one element go to the host in one save: when the writer is
// told to save, or before it moves on to another element.
TEST_F(ElementWriterTest, ValuesOfOneElementAreSavedTogether) {
    Model().ResetCounts();
    Write(1, kNotes, Cell("a"));
    Write(1, kParent, Cell("REQ2"));
    Write(1, kPosition, Cell(30));
    EXPECT_EQ(Model().Counts().elementSaves, 0);
    Save();
    EXPECT_EQ(Model().Counts().elementSaves, 1);
    EXPECT_EQ(Element(alpha_)->Get(ElementField::Notes), "a");
    EXPECT_EQ(Element(alpha_)->ParentId(), beta_);
    EXPECT_EQ(Element(alpha_)->Position(), 30);
    Save();
    // The level is calculated and sets nothing on the element, so it does not make a save
    // necessary.
    Write(1, kLevel, Cell("2"));
    Save();
    EXPECT_EQ(Model().Counts().elementSaves, 1);  // nothing new to save

    Write(1, kName, Cell("b"));
    Write(2, kName, Cell("c"), "REQ2");
    // The write to Beta has saved Alpha's name as the second save; Beta's own name waits for the
    // Save below.
    EXPECT_EQ(Model().Counts().elementSaves, 2);
    EXPECT_EQ(Element(alpha_)->Get(ElementField::Name), "b");
    Save();
    EXPECT_EQ(Element(beta_)->Get(ElementField::Name), "c");
    EXPECT_EQ(Model().Counts().taggedValueSaves, 0);
}

TEST_F(ElementWriterTest, PositionIsWrittenAsAnInteger) {
    Write(1, kPosition, Cell(20));
    Save();
    EXPECT_EQ(Element(alpha_)->Position(), 20);
    // Starting from 20 shows that an empty cell writes 0 and does not leave the old position.
    Write(1, kPosition, Cell());
    Save();
    EXPECT_EQ(Element(alpha_)->Position(), 0);
}

// Top means the parent id 0, an element directly in its package.
struct ParentCase {
    const char* name;
    Cell value;
    enum class Expect { Top, Beta, Created } expect;
};

class ParentTest : public ElementWriterTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(ParentTest, ParentIsResolvedThroughTheIndex) {
    // The new element serves as Alpha's first parent, so the cases that expect Top have to clear a
    // parent that is really there. It is also the target of "REQ3", which leads through index row
    // 3 to the first id in newIds_.
    const std::int32_t created = NewElement("Requirement");
    newIds_.push_back(created);
    index_.Add("REQ3", 3);
    Element(alpha_)->SetParentId(created);  // a parent to be replaced
    Element(alpha_)->Save();
    Write(1, kParent, GetParam().value);
    Save();
    const std::int32_t expected = GetParam().expect == ParentCase::Expect::Top    ? 0
                                  : GetParam().expect == ParentCase::Expect::Beta ? beta_
                                                                                 : created;
    EXPECT_EQ(Element(alpha_)->ParentId(), expected);
}

// An identifier that the index does not know gives the top level and no error, just as an empty
// value does. "req2" finds REQ2 because the index ignores letter case.
INSTANTIATE_TEST_SUITE_P(Cases, ParentTest,
                         ::testing::Values(ParentCase{"EmptyText", Cell(""), ParentCase::Expect::Top},
                                           ParentCase{"EmptyCell", Cell(), ParentCase::Expect::Top},
                                           ParentCase{"UnknownIdentifier", Cell("REQ99"), ParentCase::Expect::Top},
                                           ParentCase{"SnapshotElement", Cell("REQ2"), ParentCase::Expect::Beta},
                                           ParentCase{"OtherLetterCase", Cell("req2"), ParentCase::Expect::Beta},
                                           ParentCase{"ElementCreatedInThisRun", Cell("REQ3"),
                                                      ParentCase::Expect::Created}),
                         [](const ::testing::TestParamInfo<ParentCase>& param) { return std::string(param.param.name); });

// The marker is {\rtf1 at the very first character and in lower case; a leading blank, or the
// missing digit in the last text, makes it plain text.
TEST(RichTextTest, OnlyTextsThatStartWithTheMarkerAreRichText) {
    EXPECT_TRUE(IsRtf("{\\rtf1\\ansi Hello}"));
    EXPECT_TRUE(IsRtf("{\\rtf1"));
    EXPECT_FALSE(IsRtf("{\\RTF1 Hello}"));
    EXPECT_FALSE(IsRtf(" {\\rtf1 Hello}"));
    EXPECT_FALSE(IsRtf("See {\\rtf1 Hello}"));
    EXPECT_FALSE(IsRtf("{\\rtf"));
}

// The host's conversion ends the text with a line break that the source does not have, and
// RtfToNotes takes off that one. A break of the text's own stays, as the last line shows.
TEST_F(ElementWriterTest, RichTextLosesOneTrailingLineBreak) {
    EXPECT_EQ(Repo().ConvertFromFormat("RTF", "{\\rtf1 a\\par b}"), "a\r\nb\r\n");
    EXPECT_EQ(RtfToNotes(Repo(), "{\\rtf1 a\\par b}"), "a\r\nb");
    EXPECT_EQ(RtfToNotes(Repo(), "{\\rtf1 a\\par\\par}"), "a\r\n");
}

// Letter case and blanks count here, unlike the letter case in the identifier index. An empty
// collection does not even hold the empty name.
TEST(CollectionTest, MembershipComparesExactly) {
    const std::vector<std::string> names{"Priority", "Created By"};
    EXPECT_TRUE(IsInCollection(names, "Created By"));
    EXPECT_FALSE(IsInCollection(names, "priority"));
    EXPECT_FALSE(IsInCollection(names, "Priority "));
    EXPECT_FALSE(IsInCollection({}, ""));
}

}  // namespace
}  // namespace torvik::testing_import
