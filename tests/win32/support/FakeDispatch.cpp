/*
 * Keeps named values and callbacks and serves them through late-bound COM calls. A test registers
 * members with the chained setters, which give each new name an id; a caller then turns a name
 * into that id with GetIDsOfNames and passes it to Invoke, which maps it back to the name and
 * looks among the properties first, then the methods. Lookups are counted in a record that several
 * objects can share, and method calls are logged per object.
 */
#include "support/FakeDispatch.h"

#include <stdexcept>

#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32::testing {

ComPtr<FakeDispatch> FakeDispatch::Make(std::string typeName, std::shared_ptr<LookupCounts> counts) {
    ComPtr<FakeDispatch> object;
    // Attach takes over the count of 1 that a new object starts with; taking a further reference
    // here would keep the object alive for ever. Without a shared record the object gets its own,
    // so counts_ is never null.
    object.Attach(new FakeDispatch(std::move(typeName), counts ? std::move(counts) : std::make_shared<LookupCounts>()));
    return object;
}

FakeDispatch::FakeDispatch(std::string typeName, std::shared_ptr<LookupCounts> counts)
    : typeName_(std::move(typeName)), counts_(std::move(counts)) {}

// Returns the id of a known name or appends the name. The first name gets 1 and the second 2;
// names are not removed, so an id stays valid, and 0, which COM reserves for the default member,
// is not given out.
DISPID FakeDispatch::IdOf(const std::string& name) {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<DISPID>(i + 1);
    names_.push_back(name);
    return static_cast<DISPID>(names_.size());
}

FakeDispatch& FakeDispatch::TypeInfo(ComPtr<ITypeInfo> info) {
    typeInfo_ = std::move(info);
    return *this;
}

FakeDispatch& FakeDispatch::Property(const std::string& name, VariantValue value) {
    IdOf(name);
    properties_[name] = std::move(value);
    return *this;
}

FakeDispatch& FakeDispatch::Function(const std::string& name, Method method) {
    IdOf(name);
    methods_[name] = std::move(method);
    return *this;
}

const VARIANT& FakeDispatch::Value(const std::string& name) const { return properties_.at(name).Get(); }

HRESULT STDMETHODCALLTYPE FakeDispatch::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE FakeDispatch::Release() {
    // The result of the decrement is kept in a local because the member is gone after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE FakeDispatch::GetTypeInfoCount(UINT* count) {
    *count = typeInfo_ ? 1 : 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeDispatch::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    *info = nullptr;
    if (!typeInfo_ || index != 0) return DISP_E_BADINDEX;
    return typeInfo_.CopyTo(info);
}

HRESULT STDMETHODCALLTYPE FakeDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // Counted before the search, so a lookup that fails counts too.
    ++counts_->perType[typeName_];
    const std::string name = Narrow(names[0]);
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) {
            ids[0] = static_cast<DISPID>(i + 1);
            return S_OK;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE FakeDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                               VARIANT* result, EXCEPINFO* exception, UINT*) {
    // The test for ids below 1 comes first, since a negative id such as DISPID_UNKNOWN would turn
    // into a huge index when cast.
    if (id < 1 || static_cast<std::size_t>(id) > names_.size()) return DISP_E_MEMBERNOTFOUND;
    const std::string& name = names_[static_cast<std::size_t>(id - 1)];
    if (auto property = properties_.find(name); property != properties_.end()) {
        if (flags & DISPATCH_PROPERTYPUT) {
            if (parameters->cArgs != 1) return DISP_E_BADPARAMCOUNT;
            VARIANT copy;
            VariantInit(&copy);
            // Follows a by-reference argument to its value, so the property does not keep a
            // pointer into the caller's variable.
            VariantCopyInd(&copy, &parameters->rgvarg[0]);
            property->second = VariantValue::Adopt(copy);
            return S_OK;
        }
        if (result) VariantCopy(result, &property->second.Get());
        return S_OK;
    }
    const auto method = methods_.find(name);
    if (method == methods_.end() || (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
    // Logged before the callback runs, so a method that fails is listed as well; property access
    // is not.
    calls_.push_back(name);
    Arguments arguments;
    // COM passes arguments last to first: with three, this pushes rgvarg[2], [1] and [0]. Counting
    // from cArgs down to 1 lets the unsigned index end the loop.
    for (UINT i = parameters->cArgs; i > 0; --i) arguments.push_back(&parameters->rgvarg[i - 1]);
    VariantValue answer;
    EXCEPINFO raised{};
    const HRESULT outcome = method->second(arguments, answer, raised);
    if (exception) *exception = raised;
    if (SUCCEEDED(outcome) && result) *result = answer.Release();
    return outcome;
}

HRESULT RaiseFromFake(EXCEPINFO& exception, HRESULT number, const std::string& source, const std::string& description) {
    exception.scode = number;
    exception.bstrSource = Bstr(source).Release();
    exception.bstrDescription = Bstr(description).Release();
    return DISP_E_EXCEPTION;
}

}  // namespace torvik::win32::testing
