// The stand-in host's objects as an add-in reaches them over COM: members by name in any letter
// case, property reads and writes, by-reference write-back, Nothing, and failures as COM reports
// them.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim/host/HostModel.h"
#include "sim/host/win32/HostDispatch.h"
#include "tests/sim_win32/DispatchCall.h"

namespace torvik::sim::win32::testing {
namespace {

// Opens a fresh model with one package and one element, then reaches its objects solely through
// IDispatch, as a late-bound client would. Get, Read and Write wrap Invoke and expect success;
// tests that expect a failure call Invoke themselves and inspect the Outcome. Objects from Get are
// kept in a list and released when the test ends, so tests can chain calls without releasing
// anything. Calls on model_ arrange the selection or look at recorded events from the host's side.
class HostDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the folder name keeps tests apart that run at the same time, and
        // removing the folder first clears what an aborted run left behind.
        folder_ = std::filesystem::temp_directory_path() /
                  ("sim_host_com_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        model_ = OpenModel(folder_ / "model.qdb");
        packageId_ = model_->CreatePackage(model_->FindPackage("Model"), "Requirements").id;
        elementId_ = model_->CreateElement(
            packageId_, {.name = "R1", .fields = {{host::ElementField::Notes, "first"}},
                         .taggedValues = {{.name = "Object Identifier", .value = "7"}}});
        // SelectedPackage is the tests' usual way in, so a package has to be selected beforehand.
        model_->SelectPackage(packageId_);
        repository_ = NewRepositoryDispatch(model_->Repository());
    }
    // The order matters: references first, then the model, then the folder, because Windows does
    // not normally delete a file that is still open.
    void TearDown() override {
        // Objects handed out keep the model file open.
        for (IDispatch* item : held_)
            if (item != nullptr) item->Release();
        repository_->Release();
        model_.reset();
        std::filesystem::remove_all(folder_);
    }

    // The object a successful read or call answers; the test fails otherwise.
    IDispatch* Get(IDispatch& object, const std::string& name, std::vector<Value> arguments = {}) {
        Outcome outcome;
        Invoke(object, name, kCall, std::move(arguments), outcome);
        EXPECT_EQ(outcome.code, S_OK) << name;
        IDispatch* item = outcome.result.Object();
        // The outcome releases its own reference when this function returns, so the pointer needs
        // a second one to outlive it. TearDown gives that one back.
        if (item != nullptr) item->AddRef();
        held_.push_back(item);
        return item;
    }
    Value Read(IDispatch& object, const std::string& name, std::vector<Value> arguments = {}) {
        Outcome outcome;
        Invoke(object, name, kCall, std::move(arguments), outcome);
        EXPECT_EQ(outcome.code, S_OK) << name;
        // Returns a copy that owns its own text or reference, since the outcome clears the
        // original.
        return outcome.result;
    }
    void Write(IDispatch& object, const std::string& name, Value value) {
        Outcome outcome;
        Invoke(object, name, DISPATCH_PROPERTYPUT, {std::move(value)}, outcome);
        EXPECT_EQ(outcome.code, S_OK) << name;
    }
    IDispatch& Repo() { return *repository_; }

    std::filesystem::path folder_;
    std::unique_ptr<HostModel> model_;
    std::int32_t packageId_ = 0;
    std::int32_t elementId_ = 0;
    IDispatch* repository_ = nullptr;
    std::vector<IDispatch*> held_;
};

TEST_F(HostDispatchTest, MembersAnswerByNameInAnyLetterCase) {
    for (const char* name : {"SelectedPackage", "selectedpackage", "SELECTEDPACKAGE"}) {
        IDispatch* package = Get(Repo(), name);
        ASSERT_NE(package, nullptr) << name;
        EXPECT_EQ(Read(*package, "name").Text(), "Requirements");
    }
}

TEST_F(HostDispatchTest, ElementFieldsAndTaggedValuesReadAndWriteThroughSave) {
    IDispatch* package = Get(Repo(), "SelectedPackage");
    IDispatch* elements = Get(*package, "Elements");
    EXPECT_EQ(Read(*elements, "Count").v.lVal, 1);
    IDispatch* element = Get(*elements, "GetAt", {Value(0)});
    EXPECT_EQ(Read(*element, "Notes").Text(), "first");
    // The inner Get's collection is not named here but still sits in held_, so the chained call
    // leaks no reference.
    IDispatch* tag = Get(*Get(*element, "TaggedValues"), "GetByName", {Value(std::string("Object Identifier"))});
    EXPECT_EQ(Read(*tag, "Value").Text(), "7");

    Write(*element, "Notes", Value(std::string("second")));
    Write(*element, "Position", Value(3));
    // Save is called without arguments through the combined method and property flags, and answers
    // a VARIANT_BOOL, whose true is -1 and not 1.
    EXPECT_EQ(Read(*element, "Save").v.boolVal, VARIANT_TRUE);
    // The tagged value is an object of its own and needs its own Save; the element's Save came
    // before this write.
    Write(*tag, "Value", Value(std::string("8")));
    EXPECT_EQ(Read(*tag, "Save").v.boolVal, VARIANT_TRUE);

    // Fetching the element anew by id shows that the values reached the model, and not just the
    // object they were written to.
    IDispatch* again = Get(Repo(), "ElementFromId", {Value(elementId_)});
    EXPECT_EQ(Read(*again, "Notes").Text(), "second");
    EXPECT_EQ(Read(*again, "Position").v.lVal, 3);
    EXPECT_EQ(Read(*Get(*Get(*again, "TaggedValues"), "GetAt", {Value(0)}), "Value").Text(), "8");
}

TEST_F(HostDispatchTest, CreatedElementJoinsItsCollectionOnSave) {
    IDispatch* elements = Get(*Get(Repo(), "SelectedPackage"), "Elements");
    IDispatch* created = Get(*elements, "Create", {Value(std::string("R2")), Value(std::string("Requirement"))});
    EXPECT_EQ(Read(*created, "Save").v.boolVal, VARIANT_TRUE);
    // The count goes from 1 to 2 on the collection fetched before the element was created, so it
    // does not have to be fetched again.
    EXPECT_EQ(Read(*elements, "Count").v.lVal, 2);
    EXPECT_EQ(Read(*Get(*elements, "GetByName", {Value(std::string("R2"))}), "Type").Text(), "Requirement");
}

TEST_F(HostDispatchTest, TextsArriveByValueOrByReference) {
    VARIANT guid;
    VariantInit(&guid);
    guid.vt = VT_BSTR;
    guid.bstrVal = torvik::win32::Bstr(model_->PackageGuid(packageId_)).Release();
    Value byReference;
    // This argument points at guid's string without owning it. VariantClear leaves the target of a
    // by-reference variant alone, so guid is cleared separately at the end and has to live until
    // the call is done.
    byReference.v.vt = VT_BYREF | VT_BSTR;
    byReference.v.pbstrVal = &guid.bstrVal;
    EXPECT_EQ(Read(*Get(Repo(), "PackageFromGuid", {byReference}), "NumericId").v.lVal, packageId_);
    VariantClear(&guid);
}

TEST_F(HostDispatchTest, SelectedItemWritesTheElementBackThroughItsArgument) {
    model_->SelectElement(elementId_);
    VARIANT item;
    VariantInit(&item);
    // The return value tells the kind of object, while the object itself is written into item. The
    // variant then owns that reference, and clearing it releases the element.
    Value type = Read(Repo(), "SelectedItem", {Value::RefTo(item)});
    EXPECT_EQ(type.v.lVal, host::kObjectTypeElement);
    ASSERT_EQ(item.vt, VT_DISPATCH);
    EXPECT_EQ(Read(*item.pdispVal, "NumericId").v.lVal, elementId_);
    VariantClear(&item);
}

TEST_F(HostDispatchTest, NoSelectionAndNoDiagramAreNothing) {
    model_->SelectNothing();
    for (const char* name : {"SelectedPackage", "ActiveDiagram"}) {
        Value nothing = Read(Repo(), name);
        // Nothing is an object variant with a null pointer, not an empty variant. Object() answers
        // null for both, so the type needs its own check.
        EXPECT_EQ(nothing.v.vt, VT_DISPATCH) << name;
        EXPECT_EQ(nothing.Object(), nullptr) << name;
    }
}

TEST_F(HostDispatchTest, HostFailureArrivesAsExceptionWithTheHostsNumberAndSource) {
    Outcome outcome;
    Invoke(Repo(), "ElementFromId", kCall, {Value(9999)}, outcome);
    EXPECT_EQ(outcome.code, DISP_E_EXCEPTION);
    // HRESULT is signed, and this code is negative as such, hence the cast before comparing with
    // the unsigned literal.
    EXPECT_EQ(static_cast<std::uint32_t>(outcome.exception.scode), 0x80020009u);
    EXPECT_EQ(torvik::win32::TextOf(outcome.exception.bstrSource), "Orvane");
    EXPECT_EQ(torvik::win32::TextOf(outcome.exception.bstrDescription), "No element with id 9999");
    // A failed call must leave the result untouched, so a client cannot mistake it for an object.
    EXPECT_EQ(outcome.result.v.vt, VT_EMPTY);
}

TEST_F(HostDispatchTest, BadCallsAreRefusedWithCOMsOwnCodes) {
    struct Case {
        const char* name;
        WORD flags;
        std::vector<Value> arguments;
        HRESULT code;
    };
    // The unknown name already fails when its id is looked up, before any call is made. The other
    // names are found and fail in Invoke: too few arguments, as WriteOutput takes three, a text
    // that is no number, and a write to a property that can just be read.
    const Case cases[] = {
        {"NoSuchMember", kCall, {}, DISP_E_UNKNOWNNAME},
        {"ElementFromId", kCall, {}, DISP_E_BADPARAMCOUNT},
        {"WriteOutput", kCall, {Value(std::string("DOORS")), Value(std::string("x"))}, DISP_E_BADPARAMCOUNT},
        {"ElementFromId", kCall, {Value(std::string("seven"))}, DISP_E_TYPEMISMATCH},
        {"BuildNumber", DISPATCH_PROPERTYPUT, {Value(1)}, DISP_E_MEMBERNOTFOUND},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        Invoke(Repo(), c.name, c.flags, c.arguments, outcome);
        EXPECT_EQ(outcome.code, c.code) << c.name;
    }
}

TEST_F(HostDispatchTest, OutputLinesAreRecordedAsHostEvents) {
    Read(Repo(), "AddOutputTab", {Value(std::string("DOORS"))});
    Read(Repo(), "WriteOutput", {Value(std::string("DOORS")), Value(std::string("Quenrow Initialized.")), Value(-1)});
    // Adding the tab is recorded as well, so the written line is the second event, at index 1.
    ASSERT_EQ(model_->Events().size(), 2u);
    EXPECT_EQ(model_->Events()[1].Line(), "output tab=DOORS text=\"Quenrow Initialized.\" id=-1");
}

}  // namespace
}  // namespace torvik::sim::win32::testing
