// Late-bound calls on another program's IDispatch object, by member name.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/win32/com/VariantValue.h"

namespace torvik::win32 {

using Microsoft::WRL::ComPtr;

// The DISPIDs of members, looked up by name on first use and then reused.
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

// The ids that an object's members are looked up in: shared by every object of one automation
// type, which the object names through its type information, so that each member is looked up
// once per type; an object that names no type (a script's object numbers its members its own
// way) has ids of its own.
std::shared_ptr<MemberIds> MemberIdsOf(IDispatch& object, const std::string& typeName);

class DispatchObject {
public:
    // `object` must not be null; `typeName` names its kind in errors ("Repository").
    DispatchObject(ComPtr<IDispatch> object, const std::string& typeName);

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
    std::shared_ptr<MemberIds> ids_;
};

}  // namespace torvik::win32
