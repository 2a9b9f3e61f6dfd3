// A DOORS module document read from an inline export file, with the options of a linked
// package of the stand-in model.
#pragma once

#include <string>
#include <vector>

#include "addin_frame/HostFixture.h"
#include "import/DoorsDoc.h"
#include "options/Options.h"

namespace torvik::testing_import {

class DoorsDocTest : public testing_frame::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        options_.LoadDefault(Repo().PackageFromId(PackageId()));
    }

    // A document announced the four fixed fields, then the given ones.
    static DoorsDoc FixedFields() {
        DoorsDoc doc;
        for (const char* attr : {"Object Identifier", "Object Level", "Object Parent", "Field Position"})
            doc.AddField(attr);
        return doc;
    }

    std::string ExportPath() const { return Desk().TempFolder() + "export.xml"; }

    CellTable Read(DoorsDoc& doc, const std::string& exportText) {
        WriteFile(ExportPath(), exportText);
        doc.Load(ExportPath(), options_, Repo());
        return doc.GetData();
    }
    CellTable Read(const std::string& exportText) {
        DoorsDoc doc = FixedFields();
        return Read(doc, exportText);
    }

    // The texts written to the output tab "DOORS", in order.
    std::vector<std::string> OutputLines() {
        std::vector<std::string> lines;
        for (const headless::Event& event : HostEventsOf("output")) {
            EXPECT_EQ(event.Field("tab"), "DOORS");
            EXPECT_EQ(event.Field("id"), "-1");
            lines.push_back(event.Field("text"));
        }
        return lines;
    }

    Options options_;
};

}  // namespace torvik::testing_import
