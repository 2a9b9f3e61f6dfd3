// Late-bound calls on another program's IDispatch object, by member name.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/Error.h"

#include "platform/win32/com/VariantValue.h"

namespace torvik::win32 {

using Microsoft::WRL::ComPtr;

// The DISPIDs of one type of object, looked up by name on first use and then reused for every
// object of that type: the objects of one type share their members' ids, as objects of one
// automation interface do.
class MemberIds {
public:
    explicit MemberIds(std::string typeName) : typeName_(std::move(typeName)) {}
    const std::string& TypeName() const { return typeName_; }
    // Throws torvik::Error when the object has no such member.
    DISPID Find(IDispatch& object, std::string_view member);

private:
    std::string typeName_;
    std::map<std::string, DISPID, std::less<>> ids_;
};

class DispatchObject {
public:
    // `object` must not be null; `ids` outlives the object.
    DispatchObject(ComPtr<IDispatch> object, MemberIds& ids);

    IDispatch* Get() const { return object_.Get(); }
    VariantValue Get(std::string_view property) { return Invoke(property, DISPATCH_PROPERTYGET, nullptr, 0); }
    void Put(std::string_view property, const VariantValue& value);
    // Calls a method with the arguments in their declared order.
    template <class... Arguments>
    VariantValue Call(std::string_view method, const Arguments&... arguments) {
        // Automation passes the arguments last to first.
        std::array<VARIANT, sizeof...(Arguments)> reversed{};
        std::size_t at = sizeof...(Arguments);
        ((reversed[--at] = arguments.Get()), ...);
        return Invoke(method, DISPATCH_METHOD, reversed.data(), static_cast<UINT>(reversed.size()));
    }

private:
    VariantValue Invoke(std::string_view member, WORD flags, VARIANT* reversedArguments, UINT count);

    ComPtr<IDispatch> object_;
    MemberIds& ids_;
};

}  // namespace torvik::win32
