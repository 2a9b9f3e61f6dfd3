// The IDispatch contract of Torvik.OVDoors, called as the host calls it: created through COM by
// its ProgID from the registration regsvr32 wrote, every operation by name.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/ComError.h"
#include "platform/win32/com/TextList.h"
#include "platform/win32/com/Utf16.h"
#include "support/AddinCall.h"
#include "support/AddinDataFolder.h"
#include "support/DialogAnswerer.h"
#include "support/FakeDispatch.h"

namespace torvik::win32::testing {
namespace {

// Drives the add-in through IDispatch alone, with fake host objects on the other side. The fixture
// opens COM and creates the add-in for each test; Call looks a name up and invokes it, and
// Repository supplies a host that answers the basic calls and records output lines in output_.
// Tests then replace or add single host functions to make the host fail, lock a package or report
// an old build, and check the HRESULT, the result's type, the exception record and which host
// calls were made. Operations that open a dialog need a DialogAnswerer in place before the call.
constexpr const char* kOperations[] = {
    "OV_Connect", "OV_Disconnect", "OV_OnPostInitialized", "OV_GetMenuItems", "OV_MenuClick", "OV_ShowHelp",
    "Vell_View", "Vell_Connect", "Vell_GetConnectedPackages", "Vell_GetProperty", "Vell_Disconnect"};

// The call's outcome; a call that has not returned after that many seconds ends the test
// program, which would otherwise wait for it for ever.
template <class Work>
Outcome WithinSeconds(int seconds, Work work) {
    // Shared by both threads, hence atomic. The watchdog refers to this local, so it is joined
    // before the function returns.
    std::atomic<bool> done{false};
    std::thread watchdog([&done, seconds] {
        // Polls ten times a second: for 10 s that is up to 100 sleeps of 100 ms. A call that
        // returns at once still waits for the current sleep to end before the join.
        for (int tenths = 0; tenths < seconds * 10 && !done; ++tenths) Sleep(100);
        if (done) return;
        std::fprintf(stderr, "the call has not returned after %d s\n", seconds);
        std::fflush(stderr);
        // The calling thread is stuck inside the add-in and cannot be unwound, so the process is
        // ended from outside it. TerminateProcess runs no exit handlers, which is why stderr is
        // flushed first.
        TerminateProcess(GetCurrentProcess(), 3);
    });
    Outcome outcome = work();
    done = true;
    watchdog.join();
    return outcome;
}

class DispatchContract : public ::testing::Test {
protected:
    void SetUp() override {
        // S_FALSE, for a thread already initialised, counts as success too and is matched by the
        // CoUninitialize in TearDown. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_EQ(CreateAddin(addin_), S_OK) << "the class is not registered";
    }
    void TearDown() override {
        // The add-in has to be released while COM is still up; after CoUninitialize its library
        // may be gone.
        addin_.Reset();
        CoUninitialize();
    }

    // Returns the id and leaves the HRESULT in lastLookup_, so that a test can check both. The id
    // starts at 0, a value no operation has, so DISPID_UNKNOWN in it shows that the add-in wrote
    // it.
    DISPID IdOf(const std::string& name) {
        std::wstring wide = Widen(name);
        LPOLESTR names[] = {wide.data()};
        DISPID id = 0;
        lastLookup_ = addin_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        return id;
    }

    // The default flags combine method and property read, as a script host sends them. With
    // withExcepInfo false the error number is expected in the HRESULT itself.
    Outcome Call(const std::string& name, std::vector<VARIANT> arguments, WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                 bool withExcepInfo = true) {
        return CallByName(*addin_.Get(), name, std::move(arguments), flags, withExcepInfo);
    }

    // A repository of host build `build`, no package selected, that records its output lines.
    ComPtr<FakeDispatch> Repository(std::int32_t build = 900) {
        // AddOutputTab only succeeds, while WriteOutput keeps its text in output_. The callback
        // holds the fixture's `this`, so the repository must not be used after the test.
        auto repository = FakeDispatch::Make("Repository");
        repository->Property("BuildNumber", VariantValue(build))
            .Property("SelectedPackage", VariantValue())
            .Function("AddOutputTab", [](const Arguments&, VariantValue&, EXCEPINFO&) { return S_OK; })
            .Function("WriteOutput", [this](const Arguments& arguments, VariantValue&, EXCEPINFO&) {
                std::string line;
                ReadText(*arguments[1], line);
                output_.push_back(line);
                return S_OK;
            });
        return repository;
    }

    static VARIANT Object(FakeDispatch* object) { return ObjectArgument(object); }
    static VARIANT Text(const Bstr& text) { return TextArgument(text); }

    ComPtr<IDispatch> addin_;
    HRESULT lastLookup_ = S_OK;
    std::vector<std::string> output_;
};

TEST_F(DispatchContract, NamesAreFoundInAnyLetterCaseWithIdsInTheInterfaceOrder) {
    for (std::size_t i = 0; i < std::size(kOperations); ++i) {
        const std::string name = kOperations[i];
        std::string lower, upper;
        for (char c : name) {
            // The cast to unsigned char is needed because tolower and toupper are undefined for
            // negative values other than EOF.
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        for (const std::string& spelling : {name, lower, upper}) {
            // Ids follow the order of kOperations from 1: OV_Connect is 1 and Vell_Disconnect is
            // 11. Moving a name in the interface changes the ids and fails here.
            EXPECT_EQ(IdOf(spelling), static_cast<DISPID>(i + 1)) << spelling;
            EXPECT_EQ(lastLookup_, S_OK) << spelling;
        }
    }
}

TEST_F(DispatchContract, UnknownNamesAreUnknown) {
    // One letter short, one character too long, empty, and a name of another object: only a whole
    // match counts.
    for (const char* name : {"OV_Connec", "OV_Connect2", "", "Result"}) {
        EXPECT_EQ(IdOf(name), DISPID_UNKNOWN) << name;
        EXPECT_EQ(lastLookup_, DISP_E_UNKNOWNNAME) << name;
    }
    // 99 is past the last id, and each pointer is null, so the id has to be checked before the
    // parameters are read.
    EXPECT_EQ(addin_->Invoke(99, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchContract, AWrongNumberOfArgumentsIsRefusedBeforeAnythingRuns) {
    auto repository = Repository();
    Bstr text("x");
    // Covers too few and too many, including an argument for OV_Disconnect, which takes none. The
    // arguments given are of usable kinds, so the count alone is at fault.
    const std::pair<const char*, std::vector<VARIANT>> cases[] = {
        {"OV_Connect", {}},
        {"OV_Connect", {Object(repository.Get()), Object(repository.Get())}},
        {"OV_Disconnect", {Text(text)}},
        {"OV_GetMenuItems", {Object(repository.Get()), Text(text)}},
        {"Vell_Connect", {Object(repository.Get())}},
    };
    for (const auto& [name, arguments] : cases) EXPECT_EQ(Call(name, arguments).result, DISP_E_BADPARAMCOUNT) << name;
    // The valid repository in some of the cases must not have been called, not even for its build
    // number.
    EXPECT_TRUE(repository->Calls().empty());
}

TEST_F(DispatchContract, ArgumentsOfTheWrongKindAreTypeMismatchesThatChangeNothing) {
    auto repository = Repository();
    Bstr text("x");
    Bstr notANumber("twelve");
    // The right type with no object in it: a null dispatch pointer is refused just as a text or a
    // number is.
    VARIANT nothing{};
    nothing.vt = VT_DISPATCH;
    nothing.pdispVal = nullptr;
    VARIANT number{};
    number.vt = VT_I4;
    number.lVal = 3;
    struct Case {
        const char* name;
        std::vector<VARIANT> arguments;
        // For Vell_Connect with the repository, "twelve" and "x", the last argument "x" is 0,
        // "twelve" is 1 and the repository is 2; the text that is no number is therefore reported
        // as 1.
        UINT badArgument;  // counted from the last argument
    };
    const Case cases[] = {
        {"OV_Connect", {Text(text)}, 0},
        {"OV_Connect", {nothing}, 0},
        {"OV_Connect", {number}, 0},
        {"OV_ShowHelp", {Object(repository.Get()), Text(text)}, 1},
        {"OV_MenuClick", {Object(repository.Get()), Text(text), Object(repository.Get())}, 0},
        {"Vell_Connect", {Object(repository.Get()), Text(notANumber), Text(text)}, 1},
    };
    for (const Case& c : cases) {
        Outcome outcome = Call(c.name, c.arguments);
        EXPECT_EQ(outcome.result, DISP_E_TYPEMISMATCH) << c.name;
        EXPECT_EQ(outcome.badArgument, c.badArgument) << c.name;
    }
    // Vell_Connect was given a good repository beside a bad number, so the arguments have to be
    // converted before the operation starts.
    EXPECT_TRUE(repository->Calls().empty());
}

TEST_F(DispatchContract, ObjectsAndTextsArriveByValueOrByReference) {
    auto repository = Repository();
    IDispatch* pointer = repository.Get();
    // The same object in four wrappings: a plain dispatch pointer, a reference to one, an IUnknown
    // that must be asked for IDispatch, and a reference to a variant that holds it.
    VARIANT byValue = Object(repository.Get());
    VARIANT byReference{};
    byReference.vt = VT_BYREF | VT_DISPATCH;
    byReference.ppdispVal = &pointer;
    VARIANT asUnknown{};
    asUnknown.vt = VT_UNKNOWN;
    asUnknown.punkVal = repository.Get();
    VARIANT inVariant = byValue;
    for (const VARIANT& argument : {byValue, byReference, asUnknown, ReferenceTo(&inVariant)}) {
        Outcome outcome = Call("OV_Connect", {argument});
        ASSERT_EQ(outcome.result, S_OK);
        ASSERT_EQ(outcome.value.Get().vt, VT_BSTR);
        // "Vell" is the answer to a host that is new enough; the repository here reports build
        // 900.
        EXPECT_EQ(TextOf(outcome.value.Get().bstrVal), "Vell");
    }

    Bstr empty("");
    BSTR emptyPointer = empty.Get();
    const VARIANT textByReference = TextReferenceTo(&emptyPointer);
    VARIANT textInVariant = Text(empty);
    // Only the form of the menu name varies, while the location goes by reference each time. An
    // empty menu name asks for the top level, hence the single entry.
    for (const VARIANT& menuName : {Text(empty), textByReference, ReferenceTo(&textInVariant)}) {
        Outcome outcome = Call("OV_GetMenuItems", {byValue, textByReference, menuName});
        ASSERT_EQ(outcome.result, S_OK);
        EXPECT_EQ(TextOf(outcome.value.Get().bstrVal), "-DOORS");
    }
}

// Automation follows one level of by-reference variant; a variant that refers to itself, or a
// reference to a reference, is of no kind an operation takes, and is answered at once.
TEST_F(DispatchContract, AReferenceBeyondOneLevelIsATypeMismatch) {
    auto repository = Repository();
    Bstr empty("");
    VARIANT selfReference{};
    // Assigned after its declaration because it needs its own address. The copy made for the loop
    // points at this variable, which points at itself, so following it never ends.
    selfReference = ReferenceTo(&selfReference);
    VARIANT text = Text(empty);
    // One level, which is still allowed; the loop wraps it once more, giving a reference to a
    // variant that is itself a reference.
    VARIANT toText = ReferenceTo(&text);
    for (const VARIANT& argument : {selfReference, ReferenceTo(&toText), ReferenceTo(nullptr)}) {
        // Run under the watchdog: code that follows references without a limit would hang on the
        // first case and hold up the whole test run.
        const Outcome repositoryArgument = WithinSeconds(10, [&] { return Call("OV_Connect", {argument}); });
        EXPECT_EQ(repositoryArgument.result, DISP_E_TYPEMISMATCH);
        const Outcome textArgument = WithinSeconds(10, [&] {
            return Call("OV_GetMenuItems", {Object(repository.Get()), Text(empty), argument});
        });
        EXPECT_EQ(textArgument.result, DISP_E_TYPEMISMATCH);
        // The bad argument is the last one, so its index is 0.
        EXPECT_EQ(textArgument.badArgument, 0u);
    }
    EXPECT_TRUE(repository->Calls().empty());
}

// A DISPPARAMS that counts arguments it does not hold is a breach of the contract, refused
// as every other one is.
TEST_F(DispatchContract, ArgumentsCountedButNotGivenAreRefused) {
    // Says one argument but has no array. This must be found before the array is read.
    DISPPARAMS parameters{nullptr, nullptr, 1, 0};
    VariantValue result;
    EXPECT_EQ(addin_->Invoke(IdOf("OV_Connect"), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                             result.Out(), nullptr, nullptr),
              E_INVALIDARG);
    // A null array with a count of 0 is well formed, so the same shape runs an operation that
    // takes nothing.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(addin_->Invoke(IdOf("OV_Disconnect"), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none,
                             result.Out(), nullptr, nullptr),
              S_OK);
}

TEST_F(DispatchContract, AStatementCallWithoutAResultSlotRuns) {
    auto repository = Repository();
    VARIANT argument = Object(repository.Get());
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    // Result, exception record and argument index are all null, as when a script discards the
    // value. The output line shows that the operation ran and did not merely return S_OK.
    EXPECT_EQ(addin_->Invoke(IdOf("OV_OnPostInitialized"), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                             nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(output_, std::vector<std::string>{"Quenrow Initialized."});
}

TEST_F(DispatchContract, ResultsHaveTheTypesTheHostReads) {
    auto repository = Repository();
    Bstr empty(""), submenu("-DOORS"), hidden("HiddenMenus"), icon("IconID"), lowerIcon("iconid");
    VARIANT host = Object(repository.Get());

    Outcome items = Call("OV_GetMenuItems", {host, Text(empty), Text(submenu)});
    ASSERT_EQ(items.result, S_OK);
    // The type is asserted before the value is read, since a VARIANT is a union and its other
    // members mean nothing under another type.
    ASSERT_EQ(items.value.Get().vt, VT_ARRAY | VT_BSTR);
    LONG lower = 0;
    SafeArrayGetLBound(items.value.Get().parray, 1, &lower);
    // The host counts from 1, so the array's lower bound is 1; `lower` starts at 0 so that a
    // failed read cannot pass.
    EXPECT_EQ(lower, 1);
    std::vector<std::string> texts;
    ASSERT_EQ(ReadTextList(items.value.Get(), texts), S_OK);
    EXPECT_EQ(texts, (std::vector<std::string>{"&Help", "&About"}));

    Outcome mask = Call("Vell_GetProperty", {host, Text(empty), Text(hidden)});
    ASSERT_EQ(mask.value.Get().vt, VT_I4);
    EXPECT_EQ(mask.value.Get().lVal, 7);
    Outcome iconId = Call("Vell_GetProperty", {host, Text(empty), Text(icon)});
    ASSERT_EQ(iconId.value.Get().vt, VT_BSTR);
    EXPECT_TRUE(TextOf(iconId.value.Get().bstrVal).ends_with("\\Torvik.dll#101")) << TextOf(iconId.value.Get().bstrVal);
    // Property names are matched with their exact case, unlike operation names: "iconid" is
    // unknown and gives an empty result, not an error.
    EXPECT_EQ(Call("Vell_GetProperty", {host, Text(empty), Text(lowerIcon)}).value.Get().vt, VT_EMPTY);

    Outcome view = Call("Vell_View", {host, Text(empty), Text(empty)});
    ASSERT_EQ(view.value.Get().vt, VT_I4);
    EXPECT_EQ(view.value.Get().lVal, 0);
    // An operation without a result leaves the slot VT_EMPTY.
    EXPECT_EQ(Call("OV_OnPostInitialized", {host}).value.Get().vt, VT_EMPTY);
}

TEST_F(DispatchContract, TheLibraryCarriesTheProjectsVersion) {
    auto repository = Repository();
    Bstr empty(""), icon("IconID");
    // The icon's location begins with the library's path, which gives the file that COM really
    // loaded and not one guessed by the test.
    Outcome iconId = Call("Vell_GetProperty", {Object(repository.Get()), Text(empty), Text(icon)});
    std::string library = TextOf(iconId.value.Get().bstrVal);
    // Cuts from the last '#', so "...\Torvik.dll#101" becomes "...\Torvik.dll"; a '#' in a folder
    // name does no harm.
    library.erase(library.rfind('#'));
    const std::wstring path = Widen(library);
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource, and the block is then empty.
    std::vector<char> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    ASSERT_FALSE(block.empty()) << library;
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // "\\" selects the fixed part. `fixed` points into the block, which has to stay alive while it
    // is read.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each DWORD packs two numbers: version 2.5.1 would have 0x00020005 in the upper one and 1 in
    // the high word of the lower one.
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), TORVIK_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), TORVIK_VERSION_MINOR);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), TORVIK_VERSION_PATCH);
}

TEST_F(DispatchContract, LinkedPackagesComeAsAListFromOne) {
    const std::filesystem::path folder = AddinDataFolder();
    // Empties the add-in's data folder, so that no link left by another test is counted.
    std::filesystem::remove_all(folder);
    auto repository = Repository();
    VARIANT host = Object(repository.Get());
    // No links give an empty variant and not an array of length 0.
    EXPECT_EQ(Call("Vell_GetConnectedPackages", {host}).value.Get().vt, VT_EMPTY);

    std::filesystem::create_directories(folder);
    // The file's name without its extension is the GUID to be listed. The temporary stream closes
    // at the end of the statement, so the file is complete before the call.
    std::ofstream(folder / L"{1A2B}.xml") << "<DoorsConnection/>";
    Outcome listed = Call("Vell_GetConnectedPackages", {host});
    std::vector<std::string> guids;
    ASSERT_EQ(ReadTextList(listed.value.Get(), guids), S_OK);
    EXPECT_EQ(guids, std::vector<std::string>{"{1A2B}"});
    std::filesystem::remove_all(folder);
}

TEST_F(DispatchContract, ByReferenceArgumentsTheOperationLeavesAloneComeBackAsTheyWere) {
    // A locked package: Vell_Connect warns, answers 0, and changes neither the id nor the GUID.
    auto element = FakeDispatch::Make("Element");
    element->Property("Locked", VariantValue::Boolean(true));
    auto package = FakeDispatch::Make("Package");
    package->Property("Element", VariantValue(static_cast<IDispatch*>(element.Get())));
    auto repository = Repository();
    std::int32_t askedFor = 0;
    repository->Function("PackageFromId", [&](const Arguments& arguments, VariantValue& result, EXCEPINFO&) {
        // Reads the id as the add-in passed it on: the text "42" has to reach the host as the
        // number 42.
        ReadInt32(*arguments[0], askedFor);
        result = VariantValue(static_cast<IDispatch*>(package.Get()));
        return S_OK;
    });
    VariantValue id(std::string_view("42"));  // a text variable holding the number
    VariantValue guid(std::string_view("{AB}"));
    DialogAnswerer answerer(IDOK);
    Outcome outcome = Call("Vell_Connect", {Object(repository.Get()), VariantValue::Reference(id).Get(),
                                            VariantValue::Reference(guid).Get()});
    ASSERT_EQ(outcome.result, S_OK) << outcome.Description();
    EXPECT_EQ(outcome.value.Get().vt, VT_I4);
    EXPECT_EQ(outcome.value.Get().lVal, 0);
    EXPECT_EQ(askedFor, 42);
    // The conversion to 42 is for the add-in's own use. Writing it back would turn the caller's
    // text into a VT_I4.
    ASSERT_EQ(id.Get().vt, VT_BSTR) << "a text stays a text";
    EXPECT_EQ(TextOf(id.Get().bstrVal), "42");
    ASSERT_EQ(guid.Get().vt, VT_BSTR);
    EXPECT_EQ(TextOf(guid.Get().bstrVal), "{AB}");
    const std::vector<SeenDialog> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Quenrow");
    EXPECT_EQ(seen[0].text, "Package locked. Cannot proceed with operation.");
}

// The menu location is the host's: the add-in ignores it, and the caller's variable keeps its
// kind and every code unit, lone surrogates that no text of the add-in can hold included.
TEST_F(DispatchContract, AMenuLocationComesBackUntouched) {
    auto repository = Repository();
    Bstr empty("");
    // A high surrogate, a letter and a low surrogate: neither half has its partner beside it, so a
    // round trip through UTF-8 would change them.
    const wchar_t loneSurrogates[] = {0xD800, L'x', 0xDC00, 0};
    BSTR surrogates = SysAllocString(loneSurrogates);
    // Keeps the address, since a text that was freed and allocated again could have equal content
    // and still not be the caller's.
    BSTR surrogatesHeld = surrogates;
    VariantValue seven(std::int32_t{7});
    VARIANT loneText{};
    loneText.vt = VT_BSTR;
    loneText.bstrVal = SysAllocString(loneSurrogates);
    VariantValue lone = VariantValue::Adopt(loneText);
    // The location is passed as a text by reference, as a number in a variant and as a text in a
    // variant, since each could be written back in a different way.
    for (const VARIANT& location :
         {TextReferenceTo(&surrogates), VariantValue::Reference(seven).Get(), VariantValue::Reference(lone).Get()}) {
        Outcome outcome = Call("OV_GetMenuItems", {Object(repository.Get()), location, Text(empty)});
        ASSERT_EQ(outcome.result, S_OK);
        EXPECT_EQ(TextOf(outcome.value.Get().bstrVal), "-DOORS");
    }
    EXPECT_EQ(surrogates, surrogatesHeld) << "the caller's text was replaced";
    EXPECT_EQ(std::wstring_view(surrogates, SysStringLen(surrogates)), std::wstring_view(loneSurrogates));
    ASSERT_EQ(seven.Get().vt, VT_I4) << "a number came back as another kind";
    EXPECT_EQ(seven.Get().lVal, 7);
    ASSERT_EQ(lone.Get().vt, VT_BSTR);
    EXPECT_EQ(std::wstring_view(lone.Get().bstrVal, SysStringLen(lone.Get().bstrVal)),
              std::wstring_view(loneSurrogates));
    // A raw BSTR has no owner, so it is freed by hand, after the last comparison.
    SysFreeString(surrogates);
}

// Unlinking, when one of the host's calls fails on the way: the call fails and the package
// stays linked, so that unlinking it again completes it.
TEST_F(DispatchContract, UnlinkingThatTheHostFailsCanBeDoneAgain) {
    const std::filesystem::path linkFile = AddinDataFolder() / L"{5A1D}.xml";
    Bstr guid("{5A1D}");
    // One round for each host call that may fail. The objects are built anew in each round, so no
    // state passes from one to the next.
    for (const std::string failing : {"GetAt", "DeleteAt", "Save", "ReloadPackage"}) {
        SCOPED_TRACE(failing);
        std::filesystem::create_directories(AddinDataFolder());
        std::ofstream(linkFile) << "<DoorsConnection><ModelPath>/P/M</ModelPath></DoorsConnection>";
        // Names the one call that is to fail and is cleared when it does, so the second attempt
        // meets a host that works.
        std::string failsNext = failing;
        std::vector<std::string> done;
        // A host call that answers `answer`, or fails the first time when it is the one that fails.
        auto hostCall = [&](const std::string& name, std::function<void(VariantValue&)> answer = nullptr) {
            // `name` and `answer` are copied because they are parameters, gone once hostCall
            // returns. failsNext and done are held by reference and live for the whole round.
            return [&, name, answer](const Arguments&, VariantValue& result, EXCEPINFO& exception) {
                if (failsNext == name) {
                    failsNext.clear();
                    return RaiseFromFake(exception, E_FAIL, "Orvane", name + " failed");
                }
                // Reached only by calls that succeed, so `done` lists completed steps and not
                // attempts.
                done.push_back(name);
                if (answer) answer(result);
                return S_OK;
            };
        };
        auto options = FakeDispatch::Make("TaggedValue");
        options->Property("Name", VariantValue(std::string_view("DoorsConnection")));
        auto values = FakeDispatch::Make("Collection");
        // The count stays 1 even after DeleteAt, so the retry finds the tagged value again
        // whichever step failed before.
        values->Property("Count", VariantValue(std::int32_t{1}))
            .Function("GetAt", hostCall("GetAt", [&](VariantValue& result) {
                          result = VariantValue(static_cast<IDispatch*>(options.Get()));
                      }))
            .Function("DeleteAt", hostCall("DeleteAt"))
            .Function("Refresh", hostCall("Refresh"));
        auto element = FakeDispatch::Make("Element");
        element->Property("Locked", VariantValue::Boolean(false))
            .Property("TaggedValues", VariantValue(static_cast<IDispatch*>(values.Get())));
        auto package = FakeDispatch::Make("Package");
        package->Property("Element", VariantValue(static_cast<IDispatch*>(element.Get())))
            .Property("NumericId", VariantValue(std::int32_t{12}))
            .Property("ConnectedFlag", VariantValue::Boolean(true))
            .Function("Save", hostCall("Save", [](VariantValue& result) { result = VariantValue::Boolean(true); }));
        auto repository = Repository();
        repository->Function("PackageFromGuid", [&](const Arguments&, VariantValue& result, EXCEPINFO&) {
            result = VariantValue(static_cast<IDispatch*>(package.Get()));
            return S_OK;
        });
        repository->Function("ReloadPackage", hostCall("ReloadPackage"));

        {
            // Answers the confirmation with Yes. The block ends this answerer before the second
            // attempt sets up its own.
            DialogAnswerer answerer(IDYES);
            Outcome failed = Call("Vell_Disconnect", {Object(repository.Get()), Text(guid)});
            ASSERT_EQ(failed.result, DISP_E_EXCEPTION);
            EXPECT_EQ(failed.Description(), failing + " failed");
        }
        // The file is what makes the package count as linked, so it must outlast even a failure of
        // ReloadPackage, the last host call; removing it earlier would leave nothing to retry.
        EXPECT_TRUE(std::filesystem::exists(linkFile)) << "the package no longer counts as linked";

        DialogAnswerer answerer(IDYES);
        Outcome retried = Call("Vell_Disconnect", {Object(repository.Get()), Text(guid)});
        ASSERT_EQ(retried.result, S_OK) << retried.Description();
        EXPECT_EQ(retried.value.Get().boolVal, VARIANT_TRUE);
        EXPECT_FALSE(std::filesystem::exists(linkFile));
        EXPECT_EQ(package->Value("ConnectedFlag").boolVal, VARIANT_FALSE);
        // Reloading comes after the changes, so that the host shows the package as it was saved.
        EXPECT_EQ(done.back(), "ReloadPackage");
        // `done` covers both attempts, so the deletion may have happened in either.
        EXPECT_NE(std::find(done.begin(), done.end(), "DeleteAt"), done.end());
    }
}

TEST_F(DispatchContract, AnOldHostIsToldWhyAndGetsTheEmptyKind) {
    // 826 is the last build that is too old; the message names 827 as the first that will do.
    auto repository = Repository(826);
    DialogAnswerer answerer(IDOK);
    Outcome outcome = Call("OV_Connect", {Object(repository.Get())});
    // The refusal is not a failed call: the host gets S_OK and an empty text in place of "Vell",
    // and the user gets the message.
    ASSERT_EQ(outcome.result, S_OK);
    EXPECT_EQ(TextOf(outcome.value.Get().bstrVal), "");
    const std::vector<SeenDialog> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "This add-in requires OV 7.1 build 827 or later.");
}

TEST_F(DispatchContract, TheHostsFailureReturnsWithItsNumberSourceAndDescription) {
    auto repository = Repository();
    // Takes the place of the recording WriteOutput that Repository() set up.
    repository->Function("WriteOutput", [](const Arguments&, VariantValue&, EXCEPINFO& exception) {
        return RaiseFromFake(exception, static_cast<HRESULT>(0x80041234u), "Orvane", "The output tab is gone");
    });
    Outcome outcome = Call("OV_OnPostInitialized", {Object(repository.Get())});
    ASSERT_EQ(outcome.result, DISP_E_EXCEPTION);
    // Compared as unsigned, since an HRESULT with its top bit set is negative.
    EXPECT_EQ(static_cast<std::uint32_t>(outcome.exception.scode), 0x80041234u);
    EXPECT_EQ(outcome.Source(), "Orvane");
    EXPECT_EQ(outcome.Description(), "The output tab is gone");
}

// An error that the host names by wCode alone is that automation error, with the host's own
// description; without one, the text names the number, not the system's error of that value.
TEST_F(DispatchContract, AHostsErrorNamedByItsCodeKeepsThatNumberAndTheHostsText) {
    for (const std::string description : {"The output tab is gone", ""}) {
        SCOPED_TRACE(description);
        auto repository = Repository();
        repository->Function("WriteOutput", [&](const Arguments&, VariantValue&, EXCEPINFO& exception) {
            // The scode is left at S_OK, so wCode is the only number given. 1234 is 0x4D2, and
            // added to 0x800A0000 it gives the 0x800A04D2 expected below.
            RaiseFromFake(exception, S_OK, "Orvane", description);
            exception.wCode = 1234;
            return DISP_E_EXCEPTION;
        });
        Outcome outcome = Call("OV_OnPostInitialized", {Object(repository.Get())});
        ASSERT_EQ(outcome.result, DISP_E_EXCEPTION);
        EXPECT_EQ(static_cast<std::uint32_t>(outcome.exception.scode), 0x800A04D2u);
        EXPECT_EQ(outcome.Source(), "Orvane");
        // Windows has a text of its own for system error 1234, which would describe something
        // unrelated to the host's failure.
        EXPECT_NE(outcome.Description(), SystemMessage(1234));
        EXPECT_EQ(outcome.Description(), description.empty() ? "Error 0x800A04D2" : description);
    }
}

TEST_F(DispatchContract, AHostObjectWithoutAMemberIsAnError) {
    // Built without the helper, so that it has a build number but no AddOutputTab.
    auto repository = FakeDispatch::Make("Repository");
    repository->Property("BuildNumber", VariantValue(900));
    Outcome outcome = Call("OV_OnPostInitialized", {Object(repository.Get())});
    ASSERT_EQ(outcome.result, DISP_E_EXCEPTION);
    // The failed name lookup becomes an exception with that HRESULT as its scode; the source names
    // the object and the description names the member, which tells a maintainer what the host
    // lacks.
    EXPECT_EQ(outcome.exception.scode, DISP_E_UNKNOWNNAME);
    EXPECT_EQ(outcome.Source(), "Repository");
    EXPECT_NE(outcome.Description().find("AddOutputTab"), std::string::npos) << outcome.Description();
}

TEST_F(DispatchContract, TheAddinsOwnErrorCarriesItsNumberAsAnAutomationError) {
    // Disconnect, confirmed, of a package whose GUID could name another file: refused.
    auto element = FakeDispatch::Make("Element");
    element->Property("Locked", VariantValue::Boolean(false));
    auto package = FakeDispatch::Make("Package");
    package->Property("Element", VariantValue(static_cast<IDispatch*>(element.Get())));
    auto repository = Repository();
    repository->Function("PackageFromGuid", [&](const Arguments&, VariantValue& result, EXCEPINFO&) {
        result = VariantValue(static_cast<IDispatch*>(package.Get()));
        return S_OK;
    });
    // Joined to the data folder, this would name a file one level above it.
    Bstr guid("..\\outside");
    // A caller that passes no exception record can learn the number only from the HRESULT, so it
    // moves there from the scode.
    for (bool withExcepInfo : {true, false}) {
        DialogAnswerer answerer(IDYES);
        Outcome outcome = Call("Vell_Disconnect", {Object(repository.Get()), Text(guid)},
                               DISPATCH_METHOD | DISPATCH_PROPERTYGET, withExcepInfo);
        // Number 5, invalid argument, as an HRESULT of the control facility.
        if (withExcepInfo) {
            ASSERT_EQ(outcome.result, DISP_E_EXCEPTION);
            EXPECT_EQ(static_cast<std::uint32_t>(outcome.exception.scode), 0x800A0005u);
            EXPECT_EQ(outcome.Source(), "Torvik");
            EXPECT_EQ(outcome.Description(), "The package GUID \"..\\outside\" cannot name a link file");
        } else {
            EXPECT_EQ(static_cast<std::uint32_t>(outcome.result), 0x800A0005u);
        }
        EXPECT_TRUE(answerer.Seen().empty()) << "the GUID is refused before the question";
    }
}

// The class factory that a client holds, and a lock, keep the library loaded: COM unloads a
// library whose DllCanUnloadNow says it may, and the factory would then run in unmapped memory.
TEST(ClassFactory, AHeldFactoryOrALockKeepsTheLibraryLoaded) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    CLSID classId{};
    ASSERT_EQ(CLSIDFromProgID(L"Torvik.OVDoors", &classId), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(classId, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(factory.GetAddressOf())), S_OK);
    // GetModuleHandleW adds no reference, so the test itself does not keep the library loaded.
    const HMODULE library = GetModuleHandleW(L"Torvik.dll");
    ASSERT_TRUE(library);
    using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
    const auto canUnloadNow =
        reinterpret_cast<CanUnloadNow>(reinterpret_cast<void*>(GetProcAddress(library, "DllCanUnloadNow")));
    ASSERT_TRUE(canUnloadNow);
    // S_FALSE means "not yet": the factory is the only thing held here, and it has to count by
    // itself.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    // COM frees a library that may go at the first call after its unload delay.
    for (int i = 0; i < 2; ++i) {
        CoFreeUnusedLibrariesEx(0, 0);
        Sleep(50);
    }
    // Asserted and not just expected, because the calls after it would otherwise go into a library
    // that is gone.
    ASSERT_EQ(GetModuleHandleW(L"Torvik.dll"), library) << "the library was unloaded while its factory was held";
    ComPtr<IDispatch> addin;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(addin.GetAddressOf())), S_OK);
    // Released at once, so that the checks below depend on the factory and the lock alone.
    addin.Reset();

    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory.Reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "a lock alone";
    // A second factory takes the lock off that the first one set: the lock belongs to the library
    // and outlives the factory that made it.
    ASSERT_EQ(CoGetClassObject(classId, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(factory.GetAddressOf())), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory.Reset();
    // Object, factory and lock are all gone, and only now may the library be unloaded.
    EXPECT_EQ(canUnloadNow(), S_OK);
    CoUninitialize();
}

}  // namespace
}  // namespace torvik::win32::testing
