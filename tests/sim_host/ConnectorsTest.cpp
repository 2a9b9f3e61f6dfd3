// Connectors of the stand-in host: made through the client's collection and saved with Update,
// seen from both ends, removed with DeleteAt or with either end, shown by the dump.
#include "ConnectedPairFixture.h"
#include "platform/Error.h"

namespace torvik::sim::testing {
namespace {

// The tests follow a connector from its creation in the client's collection, through Update, to
// its removal, checking at each stage what both ends list. A connector exists for the model only
// after a successful Update. Removing it, or an element at either end, must clear it from the
// other end as well.
class ConnectorsTest : public ConnectedPairFixture {
protected:
    // Answers a connector that is filled in but not yet saved; the caller decides whether its
    // Update should succeed.
    host::ConnectorPtr Connect(const std::string& type) {
        host::ConnectorPtr connector = Repo().ElementFromId(source)->Connectors()->Create("", type);
        connector->SetSupplierId(target);
        connector->SetStereotype("trace");
        connector->SetNotes("note");
        return connector;
    }
};

TEST_F(ConnectorsTest, UpdateStoresTheConnectorWhichBothEndsList) {
    auto connectors = Repo().ElementFromId(source)->Connectors();
    host::ConnectorPtr connector = connectors->Create("satisfies", "Dependency");
    connector->SetSupplierId(target);
    // Create only prepares the connector, even with its supplier set.
    EXPECT_EQ(connectors->Count(), 0) << "not before its first Update";
    EXPECT_TRUE(connector->Update());
    EXPECT_GT(connector->ConnectorId(), 0);
    EXPECT_EQ(connectors->Count(), 1);
    EXPECT_EQ(Model().Counts().connectorSaves, 1);
    // The target lists the incoming connector, with client and supplier unchanged: the direction
    // does not depend on the end it is read from.
    host::ConnectorPtr seen = Repo().ElementFromId(target)->Connectors()->GetAt(0);
    EXPECT_EQ(seen->ConnectorId(), connector->ConnectorId());
    EXPECT_EQ(seen->Type(), "Dependency");
    EXPECT_EQ(seen->Name(), "satisfies");
    EXPECT_EQ(seen->ClientId(), source);
    EXPECT_EQ(seen->SupplierId(), target);
}

TEST_F(ConnectorsTest, DumpShowsThemAtTheirClientAndDeleteRemovesThem) {
    const std::string before = Model().DumpText(package);
    Connect("Realization")->Update();
    const std::string dumped = Model().DumpText(package);
    // The dump names the other end by its element number, hence the number of the target in the
    // expected line.
    EXPECT_NE(dumped.find("    connector 1 \"Realization\" to " + std::to_string(target) +
                          " stereotype \"trace\" name \"\" notes \"note\"\n"),
              std::string::npos)
        << dumped;
    Repo().ElementFromId(source)->Connectors()->DeleteAt(0, true);
    EXPECT_EQ(Model().DumpText(package), before);
    EXPECT_EQ(Repo().ElementFromId(target)->Connectors()->Count(), 0);
}

TEST_F(ConnectorsTest, AConnectorGoesWithEitherEndAndNeedsTwoElements) {
    Connect("Dependency")->Update();
    // The fixture creates the source first and the target second, so the target is at index 1.
    Repo().PackageFromId(package)->Elements()->DeleteAt(1, true);  // the target
    EXPECT_EQ(Repo().ElementFromId(source)->Connectors()->Count(), 0);
    host::ConnectorPtr dangling = Repo().ElementFromId(source)->Connectors()->Create("", "Dependency");
    // `target` still holds the number of the removed element, so Update finds no second end.
    dangling->SetSupplierId(target);
    EXPECT_THROW(dangling->Update(), Error);
    // Armed only after the dangling attempt, so that the next connector save is the one to fail.
    Model().FailNthSave(SaveKind::Connector, 1);
    host::ConnectorPtr refused = Repo().ElementFromId(source)->Connectors()->Create("", "Dependency");
    // The source serves as its own supplier: it exists, so the error can come only from the
    // failure just arranged.
    refused->SetSupplierId(source);
    EXPECT_THROW(refused->Update(), Error);
    // Neither refused Update left a connector behind.
    EXPECT_EQ(Repo().ElementFromId(source)->Connectors()->Count(), 0);
}

}  // namespace
}  // namespace torvik::sim::testing
