// Reading the host's answer to a query row by row: which rows and columns count, and an answer
// that does not parse.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/ScriptIds.h"
#include "import/HostQuery.h"
#include "import_docs/SnapshotFixture.h"
#include "platform/Error.h"

namespace torvik::testing_import {
namespace {

using Rows = std::vector<std::vector<std::optional<std::string>>>;

class HostQueryTest : public SnapshotTest {
protected:
    // The rows of this answer, each as its columns "Id" and "Name".
    Rows ReadAnswer(const std::string& answer) {
        Rewriting().rewrite = [answer](std::string) { return answer; };
        Rows rows;
        QueryHostRows(Rewriting(), sql::kChildElements, {"1"}, {"Id", "Name"}, [&rows](const HostRow& row) {
            std::vector<std::optional<std::string>> columns;
            for (std::size_t c = 0; c < 2; ++c)
                if (std::optional<std::string_view> text = row.Column(c))
                    columns.emplace_back(std::string(*text));
                else
                    columns.emplace_back();
            rows.push_back(std::move(columns));
        }, "Test", "test answer");
        return rows;
    }
};

TEST_F(HostQueryTest, RowsOfTheFirstDataAreReadWithTheirColumnsInTheBestForm) {
    const Rows rows = ReadAnswer(
        "<OVDATA><Other><Row><Id>0</Id></Row></Other><Dataset_0><Data>"
        "<Row><ID>1</ID><Name>One</Name><Id>2</Id></Row>"  // as written beats upper case, wherever it comes
        "<Row><id>3</id><name>  </name><NAME>x</NAME></Row>"  // upper beats lower, even when the lower is blank
        "<Row><Name>a<b>b</b> c</Name><Extra>e</Extra></Row>"  // nested text belongs to its column
        "<Row><Name>  </Name><Id></Id></Row>"  // whitespace alone reads as no text
        "</Data><Data><Row><Id>9</Id></Row></Data></Dataset_0></OVDATA>");
    const Rows expected = {{"2", "One"}, {"3", "x"}, {std::nullopt, "ab c"}, {"", ""}};
    EXPECT_EQ(rows, expected);
}

TEST_F(HostQueryTest, AnswerWithAnEmptyDataHasNoRows) {
    for (const char* answer : {"<OVDATA><Dataset_0><Data/></Dataset_0></OVDATA>",
                               "<OVDATA><Dataset_0><Data>\n</Data></Dataset_0></OVDATA>"}) {
        SCOPED_TRACE(answer);
        EXPECT_TRUE(ReadAnswer(answer).empty());
    }
}

// Well-formed, but no answer of rows: read as one without rows, it would make an import create
// every element again.
TEST_F(HostQueryTest, AnswerInAnotherFormIsAnError) {
    for (const char* answer :
         {"<Error>Query failed: no such table: t_object</Error>", "<OVDATA/>", "<OVDATA><Dataset_0/></OVDATA>",
          "<Data><Row><Id>1</Id></Row></Data>", "<X><Dataset_0><Data><Row/></Data></Dataset_0></X>",
          "<OVDATA><Data><Row><Id>1</Id></Row></Data></OVDATA>"}) {
        SCOPED_TRACE(answer);
        try {
            ReadAnswer(answer);
            ADD_FAILURE() << "read as an answer of rows";
        } catch (const Error& error) {
            EXPECT_EQ(error.Source(), "Test");
            EXPECT_EQ(error.Description(), "The host's test answer cannot be read: it holds no OVDATA/Dataset_0/Data");
        }
    }
}

TEST_F(HostQueryTest, AnswerThatDoesNotParseIsAnErrorAfterTheRowsBeforeTheFault) {
    Rows rows;
    try {
        rows = ReadAnswer("<OVDATA><Dataset_0><Data><Row><Id>1</Id></Row><Row><Id>2</Row>");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Source(), "Test");
        EXPECT_TRUE(error.Description().starts_with("The host's test answer cannot be read: ")) << error.Description();
    }
}

}  // namespace
}  // namespace torvik::testing_import
