#include "win32/ComAddin.h"

#include <map>
#include <vector>

#include "platform/Error.h"
#include "sim/win32/WideText.h"

namespace torvik::cli::win32 {
namespace {

using sim::win32::Narrow;
using sim::win32::NewBstr;
using sim::win32::Widen;

constexpr const char* kProgId = "Torvik.OVDoors";
constexpr const char* kSource = "quenrow-sim";

[[noreturn]] void ThrowCom(HRESULT code, const std::string& what) {
    throw torvik::Error(static_cast<std::uint32_t>(code), kSource, what);
}

// One argument of a call, owning what it points at while the call runs.
class Argument {
public:
    static Argument Object(IDispatch*& object) {
        Argument argument;
        argument.value_.vt = VT_BYREF | VT_DISPATCH;
        argument.value_.ppdispVal = &object;
        return argument;
    }
    static Argument TextByValue(const std::string& text) {
        Argument argument;
        argument.value_.vt = VT_BSTR;
        argument.value_.bstrVal = argument.text_ = NewBstr(text);
        return argument;
    }
    static Argument TextByReference(const std::string& text) {
        Argument argument;
        argument.text_ = NewBstr(text);
        return argument;
    }
    static Argument IntegerByReference(std::int32_t number) {
        Argument argument;
        argument.number_ = number;
        return argument;
    }
    Argument(Argument&& other) noexcept
        : value_(other.value_), text_(std::exchange(other.text_, nullptr)), number_(other.number_) {}
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;
    ~Argument() { SysFreeString(text_); }

    // The VARIANT that the call receives; by-reference ones point into this argument, which
    // must stay where it is until the call returns.
    VARIANT& Passed() {
        if (value_.vt == VT_EMPTY && text_ != nullptr) {
            value_.vt = VT_BYREF | VT_BSTR;
            value_.pbstrVal = &text_;
        } else if (value_.vt == VT_EMPTY) {
            value_.vt = VT_BYREF | VT_I4;
            value_.plVal = reinterpret_cast<LONG*>(&number_);
        }
        return value_;
    }
    std::string Text() const { return Narrow(text_); }
    std::int32_t Integer() const { return number_; }

private:
    Argument() { VariantInit(&value_); }
    VARIANT value_;
    BSTR text_ = nullptr;
    std::int32_t number_ = 0;
};

// An owned result.
struct Result {
    VARIANT value;
    Result() { VariantInit(&value); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result() { VariantClear(&value); }
};

std::vector<std::string> TextsOf(SAFEARRAY* array, VARTYPE itemType) {
    std::vector<std::string> texts;
    LONG lower = 0;
    LONG upper = -1;
    if (SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(array, 1, &upper)))
        ThrowCom(DISP_E_TYPEMISMATCH, "The add-in answered a list that is not one-dimensional");
    for (LONG index = lower; index <= upper; ++index) {
        if (itemType == VT_BSTR) {
            BSTR text = nullptr;
            SafeArrayGetElement(array, &index, &text);
            texts.push_back(Narrow(text));
            SysFreeString(text);
        } else {
            VARIANT item;
            VariantInit(&item);
            SafeArrayGetElement(array, &index, &item);
            VARIANT text;
            VariantInit(&text);
            if (FAILED(VariantChangeType(&text, &item, 0, VT_BSTR)))
                ThrowCom(DISP_E_TYPEMISMATCH, "The add-in answered a list item that is not a text");
            texts.push_back(Narrow(text.bstrVal));
            VariantClear(&text);
            VariantClear(&item);
        }
    }
    return texts;
}

// The add-in's answer as the command line prints it: nothing, a text, a list of texts, a number.
Variant VariantOf(const VARIANT& value) {
    switch (value.vt) {
        case VT_EMPTY: return {};
        case VT_BSTR: return Narrow(value.bstrVal);
        case VT_I4: return static_cast<std::int32_t>(value.lVal);
        case VT_I2: return static_cast<std::int32_t>(value.iVal);
        case VT_ARRAY | VT_BSTR: return TextsOf(value.parray, VT_BSTR);
        case VT_ARRAY | VT_VARIANT: return TextsOf(value.parray, VT_VARIANT);
        default: ThrowCom(DISP_E_TYPEMISMATCH, "The add-in answered a value of type " + std::to_string(value.vt));
    }
}

class ComAddin : public AddinClient {
public:
    ComAddin(IDispatch* addin, IDispatch* repository) : addin_(addin), repository_(repository) {}
    ComAddin(const ComAddin&) = delete;
    ComAddin& operator=(const ComAddin&) = delete;
    ~ComAddin() override {
        addin_->Release();
        repository_->Release();
    }

    std::string OV_Connect() override { return TextOf(Call("OV_Connect", Arguments(Repo()))); }
    void OV_Disconnect() override { Call("OV_Disconnect", {}); }
    Variant OV_OnPostInitialized() override { return VariantOf(Call("OV_OnPostInitialized", Arguments(Repo()))->value); }
    Variant OV_GetMenuItems(std::string& menuLocation, const std::string& menuName) override {
        std::vector<Argument> arguments =
            Arguments(Repo(), Argument::TextByReference(menuLocation), Argument::TextByValue(menuName));
        const auto result = Call("OV_GetMenuItems", arguments);
        menuLocation = arguments[1].Text();
        return VariantOf(result->value);
    }
    void OV_MenuClick(const std::string& menuName, const std::string& itemName) override {
        Call("OV_MenuClick", Arguments(Repo(), Argument::TextByValue(menuName), Argument::TextByValue(itemName)));
    }
    void OV_ShowHelp(const std::string& menuName, const std::string& itemName) override {
        Call("OV_ShowHelp", Arguments(Argument::TextByValue(menuName), Argument::TextByValue(itemName)));
    }
    std::int32_t Vell_View(const std::string& packageGuid, const std::string& codeId) override {
        return IntegerOf(Call("Vell_View", Arguments(Repo(), Argument::TextByReference(packageGuid),
                                                     Argument::TextByReference(codeId))));
    }
    std::int32_t Vell_Connect(std::int32_t& packageId, std::string& packageGuid) override {
        std::vector<Argument> arguments =
            Arguments(Repo(), Argument::IntegerByReference(packageId), Argument::TextByReference(packageGuid));
        const std::int32_t result = IntegerOf(Call("Vell_Connect", arguments));
        packageId = arguments[1].Integer();
        packageGuid = arguments[2].Text();
        return result;
    }
    Variant Vell_GetConnectedPackages() override {
        return VariantOf(Call("Vell_GetConnectedPackages", Arguments(Repo()))->value);
    }
    Variant Vell_GetProperty(const std::string& packageGuid, const std::string& propertyName) override {
        return VariantOf(Call("Vell_GetProperty", Arguments(Repo(), Argument::TextByReference(packageGuid),
                                                             Argument::TextByReference(propertyName)))
                             ->value);
    }
    bool Vell_Disconnect(const std::string& packageGuid) override {
        const auto result = Call("Vell_Disconnect", Arguments(Repo(), Argument::TextByReference(packageGuid)));
        VARIANT flag;
        VariantInit(&flag);
        if (FAILED(VariantChangeType(&flag, &result->value, 0, VT_BOOL)))
            ThrowCom(DISP_E_TYPEMISMATCH, "Vell_Disconnect answered no Boolean");
        return flag.boolVal != VARIANT_FALSE;
    }

private:
    Argument Repo() { return Argument::Object(repository_); }

    template <class... Items>
    static std::vector<Argument> Arguments(Items&&... items) {
        std::vector<Argument> arguments;
        arguments.reserve(sizeof...(items));
        (arguments.push_back(std::forward<Items>(items)), ...);
        return arguments;
    }

    // Looks the id up once per name, then invokes as a method with the arguments last first.
    std::unique_ptr<Result> Call(const std::string& name, std::vector<Argument>&& arguments) {
        return Call(name, arguments);
    }
    std::unique_ptr<Result> Call(const std::string& name, std::vector<Argument>& arguments) {
        DISPID id = DISPID_UNKNOWN;
        if (auto found = ids_.find(name); found != ids_.end()) {
            id = found->second;
        } else {
            std::wstring wide = Widen(name);
            LPOLESTR names[] = {wide.data()};
            const HRESULT looked = addin_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
            if (FAILED(looked)) ThrowCom(looked, "The add-in has no operation " + name);
            ids_.emplace(name, id);
        }
        std::vector<VARIANT> passed;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) passed.push_back(it->Passed());
        DISPPARAMS params{passed.data(), nullptr, static_cast<UINT>(passed.size()), 0};
        auto result = std::make_unique<Result>();
        EXCEPINFO exception{};
        UINT argumentError = 0;
        const HRESULT called = addin_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                              &result->value, &exception, &argumentError);
        if (called == DISP_E_EXCEPTION) {
            if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
            torvik::Error error(static_cast<std::uint32_t>(exception.scode != 0 ? exception.scode : exception.wCode),
                                Narrow(exception.bstrSource), Narrow(exception.bstrDescription));
            SysFreeString(exception.bstrSource);
            SysFreeString(exception.bstrDescription);
            SysFreeString(exception.bstrHelpFile);
            throw error;
        }
        if (FAILED(called)) ThrowCom(called, name + " failed");
        return result;
    }

    static std::string TextOf(const std::unique_ptr<Result>& result) {
        const Variant value = VariantOf(result->value);
        if (const auto* text = std::get_if<std::string>(&value)) return *text;
        ThrowCom(DISP_E_TYPEMISMATCH, "The add-in answered no text");
    }
    static std::int32_t IntegerOf(const std::unique_ptr<Result>& result) {
        const Variant value = VariantOf(result->value);
        if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
        ThrowCom(DISP_E_TYPEMISMATCH, "The add-in answered no number");
    }

    IDispatch* addin_;
    IDispatch* repository_;
    std::map<std::string, DISPID> ids_;
};

}  // namespace

std::unique_ptr<AddinClient> NewComAddin(IDispatch* repository) {
    CLSID clsid{};
    HRESULT result = CLSIDFromProgID(Widen(kProgId).c_str(), &clsid);
    if (FAILED(result)) {
        repository->Release();
        ThrowCom(result, "The class Torvik.OVDoors is not registered (regsvr32 Torvik.dll)");
    }
    IDispatch* addin = nullptr;
    result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&addin));
    if (FAILED(result)) {
        repository->Release();
        ThrowCom(result, "Cannot create Torvik.OVDoors");
    }
    return std::make_unique<ComAddin>(addin, repository);
}

}  // namespace torvik::cli::win32
