// The add-in's SQL texts run unchanged on the model and answer the host's XML.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "ModelFixture.h"
#include "platform/Error.h"

namespace torvik::sim::testing {
namespace {

using host::ElementField;

// Runs SQL through the repository and compares the XML answer character by character, partly with
// the SQL texts from src/resources after their placeholders are filled. SetUp builds a small fixed
// tree whose ids appear literally in many expected answers, so the order in which it creates
// things is part of the tests. Two tests close the model first and work on its file through SQLite
// directly; the next use of Model() or Repo() opens it again.
class HostQueryAsXml : public ModelFixture {
protected:
    // Requirements (2) with a Trash Can (3); "Top" (4) holds "Child" (5); "Plain" (6) has no
    // tagged values; "Old" (7) lies in the Trash Can; "Elsewhere" (9) in another package. The
    // Trash Can's own element (3) lies in Requirements.
    void SetUp() override {
        ModelFixture::SetUp();
        // Ids follow the order of creation, and a package takes an element id as well: Trash Can
        // uses 3, so Top gets 4, and Other uses 8, so Elsewhere gets 9. Creating something in
        // between shifts the ids in the expected texts.
        requirements = Model().CreatePackage(Root(), "Requirements").id;
        trash = Model().CreatePackage(requirements, "Trash Can").id;
        // Sets some of the fields and leaves others, such as Status and Author, without a value,
        // so the answers show both filled and missing columns. The notes contain a CR LF that must
        // come through unchanged.
        ElementSpec top{.name = "Top",
                        .position = 10,
                        .fields = {{ElementField::Alias, "A1"},
                                   {ElementField::Notes, "Line 1\r\nLine 2"},
                                   {ElementField::Priority, "High"},
                                   {ElementField::Difficulty, "Low"},
                                   {ElementField::KeyWords, "k"},
                                   {ElementField::Version, "1.0"}},
                        .taggedValues = {{"Object Identifier", "PR-1", ""}, {"Created By", "ann", ""}}};
        // Top has to exist before Child, whose specification names its id as the parent.
        topId = Model().CreateElement(requirements, top);
        childId = Model().CreateElement(requirements, {.name = "Child",
                                                       .parentId = topId,
                                                       .position = 20,
                                                       .fields = {{ElementField::Status, "Approved"}},
                                                       .taggedValues = {{"Object Identifier", "PR-2", ""}}});
        Model().CreateElement(requirements, {.name = "Plain", .position = 30});
        Model().CreateElement(trash, {.name = "Old",
                                      .position = 10,
                                      .fields = {{ElementField::Author, "bob"}},
                                      .taggedValues = {{"Object Identifier", "PR-3", ""}}});
        const std::int32_t other = Model().CreatePackage(Root(), "Other").id;
        // Has a tagged value of its own, so a query that ignored the package filter would give
        // itself away with PR-9.
        Model().CreateElement(other, {.name = "Elsewhere", .taggedValues = {{"Object Identifier", "PR-9", ""}}});
    }

    // Ids noted by SetUp for use in the queries; 0 until then.
    std::int32_t requirements = 0, trash = 0, topId = 0, childId = 0;
};

// The client end decides whether a relationship is answered. The second one ends at Top but starts
// in another package and is left out; the third starts at Old in the Trash Can and is kept
// although its supplier lies elsewhere.
TEST_F(HostQueryAsXml, RelationshipQueryAnswersThoseFromElementsOfThePackages) {
    // Creates the relationship from the client's collection and stores it with Update; the ids 1,
    // 2 and 3 follow the order of the three calls below.
    const auto connect = [&](std::int32_t client, std::int32_t supplier, const std::string& notes) {
        host::ConnectorPtr connector = Repo().ElementFromId(client)->Connectors()->Create("", "Dependency");
        connector->SetSupplierId(supplier);
        connector->SetNotes(notes);
        connector->Update();
    };
    connect(topId, childId, "DOORS link: /P/L");
    connect(9, topId, "from elsewhere");
    // With empty notes the expected row has no Notes element.
    connect(7, 9, "");
    // A comma-separated id list, "2,3" here, that takes the place of the single placeholder in the
    // SQL text.
    const std::string packages = std::to_string(requirements) + "," + std::to_string(trash);
    EXPECT_EQ(Repo().QueryAsXml(FillPlaceholder(ReadResource("snapshot-relationships.sql"), packages)),
              "<OVDATA><Dataset_0><Data>"
              "<Row><Id>1</Id><Client>4</Client><Supplier>5</Supplier><Type>Dependency</Type>"
              "<Notes>DOORS link: /P/L</Notes></Row>"
              "<Row><Id>3</Id><Client>7</Client><Supplier>9</Supplier><Type>Dependency</Type></Row>"
              "</Data></Dataset_0></OVDATA>");
}

// Covers the three snapshot texts together: the elements, the range of their ids, and the tagged
// values read for a part of that range.
TEST_F(HostQueryAsXml, SnapshotQueriesAnswerTheElementsAndTheTaggedValuesOfThePackageAndItsTrashCan) {
    // The expected texts below contain literal ids, so a change in numbering stops the test here
    // instead of producing a row of long mismatches.
    ASSERT_EQ(topId, 4);
    const std::string packages = std::to_string(requirements) + "," + std::to_string(trash);
    // Rows come in the order of their ids, and columns without a value are missing from the row.
    // The element that represents the Trash Can appears because it lies in Requirements.
    EXPECT_EQ(Repo().QueryAsXml(FillPlaceholder(ReadResource("snapshot.sql"), packages)),
              "<OVDATA><Dataset_0><Data>"
              "<Row><Object_ID>3</Object_ID><Package_ID>2</Package_ID><ParentID>0</ParentID><Name>Trash Can</Name>"
              "<TPos>0</TPos></Row>"
              "<Row><Object_ID>4</Object_ID><Package_ID>2</Package_ID><ParentID>0</ParentID><Name>Top</Name>"
              "<Note>Line 1\r\nLine 2</Note><TPos>10</TPos><Alias>A1</Alias><Version>1.0</Version><PDATA2>High</PDATA2>"
              "<PDATA3>Low</PDATA3><PDATA5>k</PDATA5></Row>"
              "<Row><Object_ID>5</Object_ID><Package_ID>2</Package_ID><ParentID>4</ParentID><Name>Child</Name>"
              "<TPos>20</TPos>"
              "<Status>Approved</Status></Row>"
              "<Row><Object_ID>6</Object_ID><Package_ID>2</Package_ID><ParentID>0</ParentID><Name>Plain</Name>"
              "<TPos>30</TPos></Row>"
              "<Row><Object_ID>7</Object_ID><Package_ID>3</Package_ID><ParentID>0</ParentID><Name>Old</Name>"
              "<TPos>10</TPos>"
              "<Author>bob</Author></Row>"
              "</Data></Dataset_0></OVDATA>");
    // Trash Can, Top, Child, Plain and Old make five elements with ids 3 to 7; Elsewhere with id 9
    // lies outside the packages.
    EXPECT_EQ(Repo().QueryAsXml(FillPlaceholder(ReadResource("snapshot-element-range.sql"), packages)),
              "<OVDATA><Dataset_0><Data><Row><Elements>5</Elements><LowestId>3</LowestId>"
              "<HighestId>7</HighestId></Row></Data></Dataset_0></OVDATA>");
    const std::string taggedValues = ReadResource("snapshot-tagged-values.sql");
    // Each call fills the first placeholder still left, so the innermost value goes first: the
    // packages, then the lowest id, then the highest. Both bounds are inclusive, as elements 4 and
    // 7 both answer rows. An empty text, unlike a null, is answered as an empty Notes element.
    EXPECT_EQ(Repo().QueryAsXml(FillPlaceholder(FillPlaceholder(FillPlaceholder(taggedValues, packages), "4"), "7")),
              "<OVDATA><Dataset_0><Data>"
              "<Row><Object_ID>4</Object_ID><Property>Object Identifier</Property><Value>PR-1</Value><Notes></Notes></Row>"
              "<Row><Object_ID>4</Object_ID><Property>Created By</Property><Value>ann</Value><Notes></Notes></Row>"
              "<Row><Object_ID>5</Object_ID><Property>Object Identifier</Property><Value>PR-2</Value><Notes></Notes></Row>"
              "<Row><Object_ID>7</Object_ID><Property>Object Identifier</Property><Value>PR-3</Value><Notes></Notes></Row>"
              "</Data></Dataset_0></OVDATA>");
    // The range 5 to 6 drops the rows of Top and Old at either side, and Plain with id 6 has no
    // tagged values to add.
    EXPECT_EQ(Repo().QueryAsXml(FillPlaceholder(FillPlaceholder(FillPlaceholder(taggedValues, packages), "5"), "6")),
              "<OVDATA><Dataset_0><Data>"
              "<Row><Object_ID>5</Object_ID><Property>Object Identifier</Property><Value>PR-2</Value><Notes></Notes></Row>"
              "</Data></Dataset_0></OVDATA>");
}

// The placeholder takes one id or a list, and the rows are the elements whose parent is among
// them.
TEST_F(HostQueryAsXml, ChildElementsQueryListsTheElementsDirectlyBelowTheElements) {
    const std::string sql = ReadResource("child-elements.sql");
    const std::string topChild = "<Row><Object_ID>5</Object_ID><ParentID>" + std::to_string(topId) + "</ParentID></Row>";
    EXPECT_EQ(Repo().QueryAsXml(FillPlaceholder(sql, std::to_string(topId))),
              "<OVDATA><Dataset_0><Data>" + topChild + "</Data></Dataset_0></OVDATA>");
    // Child has nothing below it, so adding it to the list leaves the answer the same as for Top
    // alone.
    EXPECT_EQ(Repo().QueryAsXml(FillPlaceholder(sql, std::to_string(childId) + "," + std::to_string(topId))),
              "<OVDATA><Dataset_0><Data>" + topChild + "</Data></Dataset_0></OVDATA>");
    // Without rows the answer is still a complete document with an empty Data element, not an
    // empty text.
    EXPECT_EQ(Repo().QueryAsXml(FillPlaceholder(sql, std::to_string(childId))),
              "<OVDATA><Dataset_0><Data></Data></Dataset_0></OVDATA>");
}

// An alias becomes the element name with its case kept, and a null gives no element, as for the
// Alias of Child. Characters an XML name cannot hold turn into underscores, so count(*) becomes
// count___, and a name that starts with a digit gets an underscore in front.
TEST_F(HostQueryAsXml, ColumnsAreNamedAsTheDatabaseNamesThemAndNullsAreLeftOut) {
    EXPECT_EQ(
        Repo().QueryAsXml("SELECT Object_ID AS OBJECT_ID, NULL AS Gone, Alias FROM t_object WHERE Object_ID IN (4, 5)"),
        "<OVDATA><Dataset_0><Data><Row><OBJECT_ID>4</OBJECT_ID><Alias>A1</Alias></Row>"
        "<Row><OBJECT_ID>5</OBJECT_ID></Row></Data></Dataset_0></OVDATA>");
    // A column name that an XML name cannot hold keeps the answer well-formed.
    EXPECT_EQ(Repo().QueryAsXml("SELECT count(*), 1 AS [2nd] FROM t_object WHERE Object_ID = 4"),
              "<OVDATA><Dataset_0><Data><Row><count___>1</count___><_2nd>1</_2nd></Row></Data></Dataset_0></OVDATA>");
}

TEST_F(HostQueryAsXml, ValuesAreEscapedSoThatTheAnswerParsesBackToTheStoredText) {
    host::ElementPtr element = Repo().ElementFromId(childId);
    // Combines the awkward inputs: markup characters, the sequence ]]> that XML forbids in text, a
    // control character that XML 1.0 cannot hold, and the byte FF, which is not valid UTF-8.
    element->Set(ElementField::Notes, std::string("a<b & c>d \"q\" 'a' ]]> tab\there\x01 \xC3\xA9 \xFF end\r\n"));
    element->Save();
    const std::string xml = Repo().QueryAsXml("SELECT Note FROM t_object WHERE Object_ID = " + std::to_string(childId));
    // The control character is dropped and the invalid byte becomes U+FFFD, the three bytes EF BF
    // BD. Quotes stay as they are, since they need escaping in attributes but not in element text.
    EXPECT_EQ(xml,
              "<OVDATA><Dataset_0><Data><Row><Note>a&lt;b &amp; c&gt;d \"q\" 'a' ]]&gt; tab\there \xC3\xA9 "
              "\xEF\xBF\xBD end\r\n</Note></Row></Data></Dataset_0></OVDATA>");
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr) << "the answer is not well-formed";
    // Collects the text of the whole document, which is the note itself because the answer holds
    // one row with one column.
    xmlChar* text = xmlNodeGetContent(xmlDocGetRootElement(doc));
    // A parser reads the raw CR LF as LF, which the add-in turns back into CR LF.
    EXPECT_STREQ(reinterpret_cast<const char*>(text), "a<b & c>d \"q\" 'a' ]]> tab\there \xC3\xA9 \xEF\xBF\xBD end\n");
    // libxml2 hands over ownership of both the text and the document, so each is released here
    // with its own function.
    xmlFree(text);
    xmlFreeDoc(doc);
}

// The steps of the database's plan for a query, one text each.
std::vector<std::string> QueryPlan(const std::filesystem::path& file, const std::string& sql) {
    // Opens a connection of its own on the file. Failures are reported with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // With this prefix SQLite describes how it would run the query instead of running it.
    EXPECT_EQ(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    std::vector<std::string> steps;
    // The readable description of a step is in the fourth result column, index 3. If preparing
    // failed, the statement is null and the list stays empty.
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW)
        steps.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    // The statement is finalized before the connection is closed, because sqlite3_close refuses to
    // close while one is outstanding.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return steps;
}

// The snapshot asks for the tagged values in ranges of element ids, some per 10,000 elements: a
// range that walked every element of the packages would make the snapshot quadratic.
TEST_F(HostQueryAsXml, TaggedValueRangeIsReadThroughItsElementIdsAlone) {
    const std::string packages = std::to_string(requirements) + "," + std::to_string(trash);
    // Closes the model so that the plan is read from the file without a second connection open on
    // it.
    model_.reset();
    const std::vector<std::string> steps = QueryPlan(
        ModelPath(),
        FillPlaceholder(FillPlaceholder(FillPlaceholder(ReadResource("snapshot-tagged-values.sql"), packages), "4"), "7"));
    const std::string plan = ::testing::PrintToString(steps);
    // The bounds on the element id must be used for the index search itself. SQLite prints > and <
    // here for inclusive bounds too.
    EXPECT_NE(plan.find("ix_objectproperties_object (Object_ID>? AND Object_ID<?)"), std::string::npos) << plan;
    // Using the package index would mean going through the packages' elements again for each
    // range.
    EXPECT_EQ(plan.find("ix_object_package"), std::string::npos) << plan;
    // A temporary B-tree would mean an extra step such as sorting; the rows should come from the
    // index in the order needed.
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

TEST_F(HostQueryAsXml, AnythingButOneReadOnlySelectIsRefused) {
    const char* refused[] = {
        "DELETE FROM t_object",
        "UPDATE t_object SET Name = 'x'",
        "SELECT 1; DELETE FROM t_object",
        "SELECT 1; SELECT 2",
        "INSERT INTO t_object (Object_Type, Package_ID) VALUES ('x', 1)",
        "WITH x AS (SELECT 1) DELETE FROM t_object",
        "PRAGMA table_info(t_object)",
        "ATTACH DATABASE 'other.db' AS other",
        "DROP TABLE t_object",
        "BEGIN",
        "",
        "-- only a comment",
        "SELECT * FROM no_such_table",
    };
    for (const char* sql : refused) {
        // Names the statement in a failure message, which would otherwise not tell the passes of
        // the loop apart.
        SCOPED_TRACE(sql);
        EXPECT_THROW(Repo().QueryAsXml(sql), Error);
    }
    // A closing semicolon followed by blanks does not count as a second statement.
    EXPECT_EQ(Repo().QueryAsXml("SELECT Name FROM t_object WHERE Object_ID = 4;  "),
              "<OVDATA><Dataset_0><Data><Row><Name>Top</Name></Row></Data></Dataset_0></OVDATA>");
    // A leading comment and a WITH clause are accepted, so a test of the first word alone would
    // not do.
    EXPECT_EQ(
        Repo().QueryAsXml("/* c */ WITH ids AS (SELECT 4 AS i) SELECT Name FROM t_object, ids WHERE Object_ID = i"),
        "<OVDATA><Dataset_0><Data><Row><Name>Top</Name></Row></Data></Dataset_0></OVDATA>");
    // Top and Plain are still there, so the refused statements changed nothing before they failed.
    EXPECT_EQ(Repo().PackageFromId(requirements)->Elements()->Count(), 2);
}

TEST_F(HostQueryAsXml, AnswersAHundredThousandElementSnapshotInOnePass) {
    // Has to match the literal 100000 in the SQL below, which sets how many rows are made.
    constexpr int kElements = 100000;
    // Releases the file before the bulk insert opens its own connection; Repo() further down opens
    // the model again.
    model_.reset();
    // Builds the rows in SQL rather than through the object model. The counter runs from 1 to
    // 100000 and gives the ids 1001 to 101000, well above those of the fixture, so the condition
    // Object_ID > 1000 gives identifiers to the new elements alone.
    ExecuteOnFile(ModelPath(),
                  "BEGIN;"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                  "INSERT INTO t_object (Object_ID, Object_Type, Package_ID, ParentID, TPos, Name, Note) "
                  "SELECT 1000 + i, 'Requirement', (SELECT Package_ID FROM t_package WHERE Name = 'Requirements'), "
                  "0, i * 10, 'Requirement ' || i, 'Text of object ' || i || ' with <markup> & more' FROM n;"
                  "INSERT INTO t_objectproperties (Object_ID, Property, Value) "
                  "SELECT Object_ID, 'Object Identifier', 'PR-' || Object_ID FROM t_object WHERE Object_ID > 1000;"
                  "COMMIT;");

    // Asks for Requirements without its Trash Can, so Old is not among the rows counted below.
    const std::string xml =
        Repo().QueryAsXml(FillPlaceholder(ReadResource("snapshot.sql"), std::to_string(requirements)));
    std::size_t rows = 0;
    // Moves on by 5, the length of "<Row>", so that the next search starts behind the match just
    // counted.
    for (std::size_t at = xml.find("<Row>"); at != std::string::npos; at = xml.find("<Row>", at + 5)) ++rows;
    EXPECT_EQ(rows, kElements + 4u);  // Trash Can, Top, Child and Plain beside them
    // Looks for the last generated element, which shows that the answer reaches the end and that
    // its markup is escaped.
    EXPECT_NE(
        xml.find("<Name>Requirement 100000</Name><Note>Text of object 100000 with &lt;markup&gt; &amp; more</Note>"),
        std::string::npos);
}

}  // namespace
}  // namespace torvik::sim::testing
