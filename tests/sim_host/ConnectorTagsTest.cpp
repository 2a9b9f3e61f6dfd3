// A connector's tagged values in the stand-in host: kept in t_connectortag, shown by the dump
// below their connector, refused while the connector's client is locked, gone with the connector.
#include "ConnectedPairFixture.h"
#include "platform/Error.h"

namespace torvik::sim::testing {
namespace {

// Each test begins with one saved connector from source to target and works on the tagged values
// that hang on it. Changes are read back through the object model and through the text and JSON
// dumps, so both views must agree. The connector is fetched anew for each step, which makes the
// checks see what was stored and not what an earlier object still holds.
class ConnectorTagsTest : public ConnectedPairFixture {
protected:
    void SetUp() override {
        ConnectedPairFixture::SetUp();
        // Creating it in the source's collection makes the source its client, the element whose
        // lock matters later.
        host::ConnectorPtr connector = Repo().ElementFromId(source)->Connectors()->Create("", "Trace");
        connector->SetSupplierId(target);
        connector->Update();
    }
    // Looks from the target's side, where the connector is listed too; index 0 will do, as there
    // is only one.
    host::ConnectorPtr Connector() { return Repo().ElementFromId(target)->Connectors()->GetAt(0); }
};

TEST_F(ConnectorTagsTest, ATagIsSavedOnItsOwnAndTheDumpShowsItBelowItsConnector) {
    const std::string before = Model().DumpText(package);
    host::TaggedValuePtr tag = Connector()->TaggedValues()->Create("Suspect", "");
    tag->SetValue(std::string(300, 'v'));
    tag->SetNotes("first\r\nsecond");
    EXPECT_TRUE(tag->Save());
    // The one save counted is the Update in SetUp; saving the tag adds none.
    EXPECT_EQ(Model().Counts().connectorSaves, 1) << "no Update of the connector";

    host::TaggedValuePtr read = Connector()->TaggedValues()->GetByName("Suspect");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Value(), std::string(255, 'v')) << "the host keeps 255 characters of a value";
    EXPECT_EQ(read->Notes(), "first\r\nsecond");
    EXPECT_EQ(Repo().ElementFromId(target)->TaggedValues()->Count(), 0) << "not a tagged value of an element";
    const std::string dumped = Model().DumpText(package);
    // The match starts at the end of the connector's own line, which proves that the tag follows
    // directly below it. Line breaks in notes are dumped as escapes.
    EXPECT_NE(dumped.find(" notes \"\"\n      tagged \"Suspect\" value \"" + std::string(255, 'v') +
                          "\" notes \"first\\r\\nsecond\"\n"),
              std::string::npos)
        << dumped;
    const std::string json = Model().DumpJson(package);
    EXPECT_NE(json.find("\"name\": \"Suspect\""), std::string::npos) << json;
    EXPECT_GT(json.find("\"name\": \"Suspect\""), json.find("\"connectors\"")) << json;

    Connector()->TaggedValues()->DeleteAt(0, true);
    // An equal dump shows that the delete left no trace.
    EXPECT_EQ(Model().DumpText(package), before);
}

TEST_F(ConnectorTagsTest, ALockedClientRefusesTheWritesAndTheTagsGoWithTheirConnector) {
    Connector()->TaggedValues()->Create("Suspect", "mark")->Save();
    Model().SetElementLocked(source, true);
    // Reading stays possible under the lock; only Save and DeleteAt are refused.
    host::TaggedValuePtr tag = Connector()->TaggedValues()->GetByName("Suspect");
    tag->SetValue("changed");
    EXPECT_THROW(tag->Save(), Error);
    EXPECT_THROW(Connector()->TaggedValues()->DeleteAt(0, true), Error);
    EXPECT_EQ(Connector()->TaggedValues()->GetByName("Suspect")->Value(), "mark");

    // Unlocked first, so that the steps below test the removal and not the lock.
    Model().SetElementLocked(source, false);
    Repo().ElementFromId(source)->Connectors()->DeleteAt(0, true);
    // Same ends and type as before: a tag left in the table would show up here if the new
    // connector got the old one's number.
    host::ConnectorPtr again = Repo().ElementFromId(source)->Connectors()->Create("", "Trace");
    again->SetSupplierId(target);
    again->Update();
    EXPECT_EQ(again->TaggedValues()->Count(), 0) << "no tag of the removed connector is left over";
    EXPECT_EQ(Model().DumpText(package).find("tagged \"Suspect\""), std::string::npos);
}

}  // namespace
}  // namespace torvik::sim::testing
