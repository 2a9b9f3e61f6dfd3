// A scriptable IDispatch object for the tests: properties and methods by name, the way the
// host's and DOORS's objects answer, with a count of the name lookups per type of object.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/com/VariantValue.h"

namespace torvik::win32::testing {

using Microsoft::WRL::ComPtr;

// The arguments of a call in their declared order.
using Arguments = std::vector<VARIANT*>;
// Answers a call: fills `result` or returns a failure (filling `exception` for DISP_E_EXCEPTION).
using Method = std::function<HRESULT(const Arguments& arguments, VariantValue& result, EXCEPINFO& exception)>;

// Name lookups counted per type name, shared by every object of that type.
struct LookupCounts {
    std::map<std::string, int> perType;
};

class FakeDispatch final : public IDispatch {
public:
    static ComPtr<FakeDispatch> Make(std::string typeName, std::shared_ptr<LookupCounts> counts = nullptr);

    // Tells its automation type, as objects of a typed interface do; without, it tells none,
    // as a script's object.
    FakeDispatch& TypeInfo(ComPtr<ITypeInfo> info);
    // A property read and written by name; writes are kept.
    FakeDispatch& Property(const std::string& name, VariantValue value);
    FakeDispatch& Function(const std::string& name, Method method);
    const VARIANT& Value(const std::string& name) const;
    // The names of the methods called so far, in order.
    const std::vector<std::string>& Calls() const { return calls_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override;

private:
    FakeDispatch(std::string typeName, std::shared_ptr<LookupCounts> counts);
    ~FakeDispatch() = default;
    DISPID IdOf(const std::string& name);

    std::atomic<ULONG> references_{1};
    std::string typeName_;
    std::shared_ptr<LookupCounts> counts_;
    ComPtr<ITypeInfo> typeInfo_;
    std::vector<std::string> names_;  // DISPID = position + 1
    std::map<std::string, VariantValue> properties_;
    std::map<std::string, Method> methods_;
    std::vector<std::string> calls_;
};

// A failure as a host raises one: DISP_E_EXCEPTION with the number, source and description.
HRESULT RaiseFromFake(EXCEPINFO& exception, HRESULT number, const std::string& source, const std::string& description);

}  // namespace torvik::win32::testing
