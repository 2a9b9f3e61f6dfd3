#include "dll/OVDoorsObject.h"

#include <new>

#include "common/Errors.h"
#include "dll/OVDoorsOperations.h"
#include "dll/ServerLocks.h"
#include "platform/Error.h"
#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/MemberName.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

namespace {

// The add-in's small error numbers are those of the automation runtime, which callers see as
// HRESULTs of the control facility; numbers that are HRESULTs already stay as they are.
HRESULT ErrorCode(std::uint32_t number) {
    if (number & 0x80000000u) return static_cast<HRESULT>(number);
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number & 0xFFFFu);
}

HRESULT Raise(EXCEPINFO* exception, std::uint32_t number, const std::string& source, const std::string& description) {
    const HRESULT code = ErrorCode(number);
    if (!exception) return code;
    *exception = EXCEPINFO{};
    exception->scode = code;
    exception->bstrSource = Bstr(source).Release();
    exception->bstrDescription = Bstr(description).Release();
    return DISP_E_EXCEPTION;
}

}  // namespace

OVDoorsObject::OVDoorsObject() { ServerAddRef(); }
OVDoorsObject::~OVDoorsObject() { ServerRelease(); }

HRESULT STDMETHODCALLTYPE OVDoorsObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE OVDoorsObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE OVDoorsObject::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    // The operations take no named arguments: any parameter name is unknown.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    const std::span<const Operation> operations = OVDoorsOperations();
    for (std::size_t index = 0; index < operations.size(); ++index) {
        if (names[0] && IsMemberName(names[0], Widen(operations[index].name))) {
            ids[0] = static_cast<DISPID>(index + 1);
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE OVDoorsObject::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters,
                                                VARIANT* result, EXCEPINFO* exception, UINT* badArgument) {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    const std::span<const Operation> operations = OVDoorsOperations();
    if (id < 1 || static_cast<std::size_t>(id) > operations.size()) return DISP_E_MEMBERNOTFOUND;
    // Script engines call a method as a method, or as a method whose value they read.
    if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
    if (!parameters || (parameters->cArgs != 0 && !parameters->rgvarg)) return E_INVALIDARG;
    if (parameters->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    const Operation& operation = operations[static_cast<std::size_t>(id - 1)];
    if (parameters->cArgs != operation.parameters) return DISP_E_BADPARAMCOUNT;
    if (result) VariantInit(result);
    try {
        DispatchArguments arguments(*parameters);
        VariantValue answer = operation.run(addin_, arguments);
        if (result) *result = answer.Release();
        return S_OK;
    } catch (const ArgumentMismatch& mismatch) {
        if (badArgument) *badArgument = mismatch.index;
        return DISP_E_TYPEMISMATCH;
    } catch (const Error& error) {
        return Raise(exception, error.Number(), error.Source(), error.Description());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
        return Raise(exception, static_cast<std::uint32_t>(E_FAIL), kErrorSource, error.what());
    } catch (...) {
        return Raise(exception, static_cast<std::uint32_t>(E_UNEXPECTED), kErrorSource, "Unexpected failure");
    }
}

}  // namespace torvik::win32
