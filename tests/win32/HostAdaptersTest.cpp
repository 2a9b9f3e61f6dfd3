// The host's objects and DOORS through late-bound calls: ids looked up once per type, the
// callee's failures kept with their numbers, and what one call costs.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "platform/Automation.h"
#include "platform/Error.h"
#include "platform/win32/HostAdapters.h"
#include "support/FakeDispatch.h"
#include "support/FakeTypeInfo.h"

namespace torvik::win32::testing {
namespace {

// Runs the typed host wrapper and the bare DispatchObject against scripted IDispatch fakes, so a
// test decides what each member answers and with which HRESULT. A call goes by name to the fake,
// whose handler fills the result or the exception record, and comes back as a value or as a thrown
// Error. The fakes made here share one set of lookup counts, which shows how often names were
// resolved. COM is started before each test body and closed after it.
class HostAdapters : public ::testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }

    // A repository whose PackageFromId answers a new package named "P<id>" each time, all of
    // one automation type.
    ComPtr<FakeDispatch> Repository() {
        auto repository = FakeDispatch::Make("Repository", counts_);
        repository->Property("BuildNumber", VariantValue(1100))
            .Property("SelectedPackage", VariantValue())
            .Function("PackageFromId", [this](const Arguments& arguments, VariantValue& result, EXCEPINFO&) {
                std::int32_t id = 0;
                ReadInt32(*arguments[0], id);
                // Each answer is a new object, so ids kept per object would be looked up again;
                // the shared type is all that lets the second package reuse what the first one
                // learned.
                auto package = FakeDispatch::Make("Package", counts_);
                package->TypeInfo(packageType_).Property("Name", VariantValue("P" + std::to_string(id)));
                result = VariantValue(static_cast<IDispatch*>(package.Get()));
                return S_OK;
            });
        return repository;
    }

    // A fresh GUID for each fixture object: ids remembered by type in an earlier test cannot match
    // it, so the count of lookups starts from nothing whatever the order of the tests.
    static ComPtr<ITypeInfo> NewType() {
        GUID type{};
        CoCreateGuid(&type);
        return FakeTypeInfo::Make(type);
    }

    std::shared_ptr<LookupCounts> counts_ = std::make_shared<LookupCounts>();
    ComPtr<ITypeInfo> packageType_ = NewType();
};

TEST_F(HostAdapters, MemberIdsAreLookedUpOncePerTypeOfObject) {
    auto repository = RepositoryOver(Repository());
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(repository->PackageFromId(id)->Name(), "P" + std::to_string(id));
    EXPECT_EQ(counts_->perType["Package"], 1);
}

TEST_F(HostAdapters, ObjectsThatNameNoTypeKeepIdsOfTheirOwn) {
    // Two script objects that number the same member differently.
    auto first = FakeDispatch::Make("Repository", counts_);
    first->Property("BuildNumber", VariantValue(900));
    auto second = FakeDispatch::Make("Repository", counts_);
    // Version comes first here, so BuildNumber is the second member of this object but the only
    // one of the other; an id carried over from the first object could miss the 901.
    second->Property("Version", VariantValue(std::string_view("7.1"))).Property("BuildNumber", VariantValue(901));
    EXPECT_EQ(RepositoryOver(first)->BuildNumber(), 900);
    EXPECT_EQ(RepositoryOver(second)->BuildNumber(), 901);
}

TEST_F(HostAdapters, NothingIsNoObjectWhereTheHostMayAnswerNothing) {
    auto repository = RepositoryOver(Repository());
    EXPECT_EQ(repository->SelectedPackage(), nullptr);
}

TEST_F(HostAdapters, TheHostsErrorsKeepTheirNumberSourceAndDescription) {
    auto fake = Repository();
    fake->Function("QueryAsXml", [](const Arguments&, VariantValue&, EXCEPINFO& exception) {
        return RaiseFromFake(exception, static_cast<HRESULT>(0x80040E14u), "Orvane", "Syntax error in query");
    });
    // Succeeds without touching the result, so the HRESULT reports no fault; the wrapper has to
    // turn the empty answer into an error itself.
    fake->Function("ElementFromId", [](const Arguments&, VariantValue&, EXCEPINFO&) { return S_OK; });
    auto repository = RepositoryOver(fake);
    try {
        repository->QueryAsXml("SELECT");
        FAIL() << "the query did not fail";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 0x80040E14u);
        EXPECT_EQ(error.Source(), "Orvane");
        EXPECT_EQ(error.Description(), "Syntax error in query");
    }
    // An object the host must give, answered with nothing.
    try {
        repository->ElementFromId(5);
        FAIL() << "no element was accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 91u);
    }
    // A member the host's object does not have.
    try {
        repository->ReleaseAllDiagrams();
        FAIL() << "a missing member was called";
    } catch (const Error& error) {
        // This code belongs to resolving the name, before anything is invoked, so there is no
        // exception record to read and the description has to name the member itself.
        EXPECT_EQ(error.Number(), static_cast<std::uint32_t>(DISP_E_UNKNOWNNAME));
        EXPECT_NE(error.Description().find("ReleaseAllDiagrams"), std::string::npos);
    }
}

TEST_F(HostAdapters, TheSelectedItemComesBackThroughItsOutArgument) {
    auto element = FakeDispatch::Make("Element", counts_);
    element->Property("NumericId", VariantValue(77));
    auto fake = Repository();
    fake->Function("SelectedItem", [&](const Arguments& arguments, VariantValue& result, EXCEPINFO&) {
        VARIANT& out = *arguments[0];
        // The element can only come back if the wrapper passes a VARIANT by reference to another
        // VARIANT; by value, the handler would fill a copy. The 4 travels separately, as the
        // return value.
        if (out.vt != (VT_BYREF | VT_VARIANT)) return DISP_E_TYPEMISMATCH;
        *out.pvarVal = VariantValue(static_cast<IDispatch*>(element.Get())).Release();
        result = VariantValue(4);
        return S_OK;
    });
    host::ElementPtr selected;
    EXPECT_EQ(RepositoryOver(fake)->SelectedItem(selected), 4);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->NumericId(), 77);
}

TEST_F(HostAdapters, DoorsFailuresPassThroughWithTheirNumbers) {
    // The handler does not fill the exception record, so the number must be taken from the HRESULT
    // itself. The casts are needed because these literals are unsigned and lie above the largest
    // HRESULT.
    for (HRESULT failure : {static_cast<HRESULT>(0x80010108u), static_cast<HRESULT>(0x800706BEu)}) {
        auto doors = FakeDispatch::Make("Doors.Application", counts_);
        doors->Function("RunStr", [failure](const Arguments&, VariantValue&, EXCEPINFO&) { return failure; });
        DispatchObject object(doors, "Doors.Application");
        try {
            object.Call("RunStr", VariantValue(std::string_view("print 1")));
            FAIL() << "the call did not fail";
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), static_cast<std::uint32_t>(failure));
        }
    }
}

TEST_F(HostAdapters, NoDoorsServerIsAnInvalidClass) {
    try {
        platform::CreateAutomationObject("Doors.Application");
        FAIL() << "DOORS was created";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 0x800401F3u);  // the class name is not registered
        EXPECT_EQ(error.Source(), "CreateAutomationObject");
    }
}

TEST_F(HostAdapters, OneHostCallCostsLittle) {
    auto repository = RepositoryOver(Repository());
    constexpr int kCalls = 100000;
    std::int64_t sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) sum += repository->BuildNumber();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The sum, 110,000,000 here, shows that the calls brought the value back; the time is printed
    // and recorded but has no limit.
    EXPECT_EQ(sum, std::int64_t{kCalls} * 1100);
    std::cout << "One host property read through IDispatch: " << seconds / kCalls * 1e9 << " ns\n";
    RecordProperty("host_call_ns", static_cast<int>(seconds / kCalls * 1e9));
}

}  // namespace
}  // namespace torvik::win32::testing
