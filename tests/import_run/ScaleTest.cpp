// The synchronisation of a module-sized hierarchy: a chain 100,000 objects deep is imported and
// then compared again, in time that grows linearly and without deep recursion.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "addin_frame/HostFixture.h"
#include "import/ModuleCheck.h"
#include "import/OVDoc.h"
#include "import/Synchronize.h"
#include "import/frmImport.h"
#include "options/Options.h"

namespace torvik::testing_import {
namespace {

constexpr int kObjects = 100000;

class ScaleTest : public testing_frame::HostTest {
protected:
    // The package's snapshot with the four fixed targets only.
    std::unique_ptr<OVDoc> Snapshot() {
        auto doc = std::make_unique<OVDoc>();
        for (const char* target :
             {"(Tagged Value) Object Identifier", "(Calculated) Level", "(Calculated) Parent", "(Calculated) Position"})
            doc->AddTarget(target);
        doc->Repository = &Repo();
        doc->Package = Repo().PackageFromId(PackageId());
        doc->Load();
        return doc;
    }

    void Synchronise(const CellTable& values) {
        std::unique_ptr<OVDoc> doc = Snapshot();
        frmImport window(Context());
        window.Repos = &Repo();
        window.Package = Repo().PackageFromId(PackageId());
        Options options;
        Synchronize(window, 4, values, CheckModuleContent(values), doc->GetData(), *doc, options);
        lines_ = window.List1.items.size();
    }

    std::size_t lines_ = 0;
};

TEST_F(ScaleTest, DeepChainIsImportedAndComparedInLinearTime) {
    CellTable values(kObjects + 1, 5);
    for (int row = 1; row <= kObjects; ++row) {
        values.Set(row, 1, Cell("C-" + std::to_string(row)));
        values.Set(row, 2, Cell(std::to_string(row)));
        values.Set(row, 3, Cell(row > 1 ? "C-" + std::to_string(row - 1) : std::string()));
        values.Set(row, 4, Cell(std::int32_t{10}));
    }
    const auto start = std::chrono::steady_clock::now();
    Synchronise(values);
    const std::size_t tallyLines = ImportTally{}.Lines().size();
    EXPECT_EQ(lines_, static_cast<std::size_t>(kObjects) + 6 + tallyLines);  // one "New" line per object

    Model().ResetCounts();
    Synchronise(values);
    // Generous for a sanitizer build; a pass that walks the tree or rescans per object takes
    // far longer, and a recursive one exhausts the stack.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(240));
    EXPECT_EQ(Model().Counts().elementSaves, 0);
    EXPECT_EQ(Model().Counts().elementFetches, 0);  // the snapshot tells where each element lies
    EXPECT_EQ(lines_, 6u + tallyLines);

    host::ElementPtr deepest = Repo().ElementFromId(Snapshot()->GetData().At(kObjects, 0).AsInt32());
    EXPECT_EQ(Repo().ElementFromId(deepest->ParentId())->TaggedValues()->GetByName("Object Identifier")->Value(),
              "C-" + std::to_string(kObjects - 1));
}

}  // namespace
}  // namespace torvik::testing_import
