/*
 * Lets the command line drive the add-in through COM while the rest of the program sees a plain
 * AddinClient. NewComAddin looks up the class, creates the object in this process and wraps it in
 * a ComAddin, whose methods pack their arguments into variants, call the member by name and
 * convert the answer back. By-reference arguments are local variants that the add-in can write
 * into; where the caller's own parameter can change, the variant is read back after the call. The
 * repository is held for the client's whole life, so each call can refer to it.
 */
#include "win32/ComAddin.h"

#include "dll/RegistryTable.h"
#include "platform/Error.h"
#include "platform/win32/com/ComError.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/win32/com/Results.h"
#include "platform/win32/com/TextList.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/com/VariantValue.h"

namespace torvik::cli::win32 {
namespace {

using torvik::win32::VariantValue;

// Given as the source of errors raised here; main prints an error's source after its number.
constexpr const char* kSource = "quenrow-sim";

// The add-in's answer as the command line prints it: nothing, a text, a list of texts, a number.
Variant VariantOf(const VariantValue& result, std::string_view operation) {
    // The answer may be a variant that refers to another one, so the type tests below look at the
    // value it leads to. When there is none, the answer counts as a type mismatch.
    const VARIANT* held = torvik::win32::Unwrapped(result.Get());
    if (!held) throw torvik::win32::ErrorFromHResult(DISP_E_TYPEMISMATCH, kSource);
    const VARIANT& value = *held;
    if (value.vt == VT_EMPTY) return {};
    if (value.vt == VT_BSTR) return torvik::win32::AsText(result, operation);
    // Arrays are recognised by a flag bit beside the element type. VT_BSTR is 8 and VT_ARRAY is
    // 0x2000, so an array of strings is 0x2008: it fails the equality test above and is caught
    // here.
    if ((value.vt & VT_ARRAY) != 0) {
        std::vector<std::string> texts;
        if (const HRESULT read = torvik::win32::ReadTextList(value, texts); FAILED(read))
            throw torvik::win32::ErrorFromHResult(read, kSource);
        return texts;
    }
    // Any type not handled above is left to the number conversion, so a new kind of answer needs
    // its own branch before this line.
    return torvik::win32::AsInt32(result, operation);
}

std::string TextIn(const VariantValue& argument, std::string_view operation) {
    return torvik::win32::AsText(argument, operation);
}

class ComAddin : public AddinClient {
public:
    // Takes over the caller's reference on the repository as well as the add-in pointer.
    ComAddin(torvik::win32::ComPtr<IDispatch> addin, IDispatch* repository)
        : addin_(std::move(addin), "OVDoors"), repository_(repository) {
        // The members are initialised before this runs, so the count goes up by one before it goes
        // down by one and cannot reach zero in between.
        repository->Release();  // the variant holds its own reference
    }

    std::string OV_Connect() override { return torvik::win32::AsText(addin_.Call("OV_Connect", Repo()), "OV_Connect"); }
    void OV_Disconnect() override { addin_.Call("OV_Disconnect"); }
    Variant OV_OnPostInitialized() override {
        return VariantOf(addin_.Call("OV_OnPostInitialized", Repo()), "OV_OnPostInitialized");
    }
    Variant OV_GetMenuItems(std::string& menuLocation, const std::string& menuName) override {
        // Carries the location both ways: it starts with the caller's text and the add-in may
        // replace it during the call.
        VariantValue location(menuLocation);
        const VariantValue items =
            addin_.Call("OV_GetMenuItems", Repo(), VariantValue::Reference(location), VariantValue(menuName));
        // Must follow the call, since before it the variant still holds the text that was passed
        // in.
        menuLocation = TextIn(location, "OV_GetMenuItems");
        return VariantOf(items, "OV_GetMenuItems");
    }
    void OV_MenuClick(const std::string& menuName, const std::string& itemName) override {
        addin_.Call("OV_MenuClick", Repo(), VariantValue(menuName), VariantValue(itemName));
    }
    void OV_ShowHelp(const std::string& menuName, const std::string& itemName) override {
        addin_.Call("OV_ShowHelp", VariantValue(menuName), VariantValue(itemName));
    }
    std::int32_t Vell_View(const std::string& packageGuid, const std::string& codeId) override {
        // Both texts go by reference but are not read back: the parameters are const, so whatever
        // the add-in writes into them is dropped.
        VariantValue guid(packageGuid);
        VariantValue code(codeId);
        return torvik::win32::AsInt32(
            addin_.Call("Vell_View", Repo(), VariantValue::Reference(guid), VariantValue::Reference(code)), "Vell_View");
    }
    std::int32_t Vell_Connect(std::int32_t& packageId, std::string& packageGuid) override {
        VariantValue id(packageId);
        VariantValue guid(packageGuid);
        // The answer is converted before the caller's variables are touched, so a failed call or
        // an answer that is not a number leaves packageId and packageGuid as they were.
        const std::int32_t linked = torvik::win32::AsInt32(
            addin_.Call("Vell_Connect", Repo(), VariantValue::Reference(id), VariantValue::Reference(guid)),
            "Vell_Connect");
        packageId = torvik::win32::AsInt32(id, "Vell_Connect");
        packageGuid = TextIn(guid, "Vell_Connect");
        return linked;
    }
    Variant Vell_GetConnectedPackages() override {
        return VariantOf(addin_.Call("Vell_GetConnectedPackages", Repo()), "Vell_GetConnectedPackages");
    }
    Variant Vell_GetProperty(const std::string& packageGuid, const std::string& propertyName) override {
        VariantValue guid(packageGuid);
        VariantValue property(propertyName);
        return VariantOf(
            addin_.Call("Vell_GetProperty", Repo(), VariantValue::Reference(guid), VariantValue::Reference(property)),
            "Vell_GetProperty");
    }
    bool Vell_Disconnect(const std::string& packageGuid) override {
        // A local copy is needed because a reference must point at a variant; changes to it are
        // not passed on.
        VariantValue guid(packageGuid);
        return torvik::win32::AsBoolean(addin_.Call("Vell_Disconnect", Repo(), VariantValue::Reference(guid)),
                                        "Vell_Disconnect");
    }

private:
    // The host passes its objects by reference.
    VariantValue Repo() { return VariantValue::Reference(repository_); }

    torvik::win32::DispatchObject addin_;
    // Declared after addin_ and so destroyed before it: the repository reference goes first, the
    // add-in object last.
    VariantValue repository_;
};

}  // namespace

// The reference on the repository is given up exactly once on either path: by ComAddin's
// constructor after success, or here when the class cannot be created.
std::unique_ptr<AddinClient> NewComAddin(IDispatch* repository) {
    CLSID clsid{};
    HRESULT result = CLSIDFromProgID(torvik::win32::Widen(torvik::win32::kProgId).c_str(), &clsid);
    torvik::win32::ComPtr<IDispatch> addin;
    // Creation is tried only after the lookup succeeded. Either failure leaves its code in result,
    // so the one check below reports both.
    if (SUCCEEDED(result))
        result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(addin.GetAddressOf()));
    // No ComAddin exists yet to take over the repository, so its reference has to be released
    // before throwing.
    if (FAILED(result)) {
        repository->Release();
        throw torvik::Error(static_cast<std::uint32_t>(result), kSource,
                            "Cannot create Torvik.OVDoors: " + torvik::win32::SystemMessage(result) +
                                " (is Torvik.dll registered with regsvr32?)");
    }
    return std::make_unique<ComAddin>(std::move(addin), repository);
}

}  // namespace torvik::cli::win32
