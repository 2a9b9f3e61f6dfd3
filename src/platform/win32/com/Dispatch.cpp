#include "platform/win32/com/Dispatch.h"

#include <stdexcept>

#include "platform/win32/com/ComError.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

DISPID MemberIds::Find(IDispatch& object, std::string_view member) {
    if (const auto known = ids_.find(member); known != ids_.end()) return known->second;
    std::wstring name = Widen(member);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT result = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(result))
        throw Error(static_cast<std::uint32_t>(result), typeName_,
                    "The " + typeName_ + " object has no member " + std::string(member));
    ids_.emplace(std::string(member), id);
    return id;
}

DispatchObject::DispatchObject(ComPtr<IDispatch> object, MemberIds& ids) : object_(std::move(object)), ids_(ids) {
    if (!object_) throw std::invalid_argument("DispatchObject of a null object");
}

void DispatchObject::Put(std::string_view property, const VariantValue& value) {
    VARIANT argument = value.Get();
    Invoke(property, DISPATCH_PROPERTYPUT, &argument, 1);
}

VariantValue DispatchObject::Invoke(std::string_view member, WORD flags, VARIANT* reversedArguments, UINT count) {
    const DISPID id = ids_.Find(*object_.Get(), member);
    DISPID namedPut = DISPID_PROPERTYPUT;
    const bool put = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters{reversedArguments, put ? &namedPut : nullptr, count, put ? 1u : 0u};
    VariantValue result;
    EXCEPINFO info{};
    UINT badArgument = 0;
    const HRESULT outcome = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                            put ? nullptr : result.Out(), &info, &badArgument);
    if (FAILED(outcome)) throw ErrorFromInvoke(outcome, info, ids_.TypeName() + "." + std::string(member));
    return result;
}

}  // namespace torvik::win32
