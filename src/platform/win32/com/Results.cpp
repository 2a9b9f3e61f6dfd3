#include "platform/win32/com/Results.h"

#include "platform/win32/com/ComError.h"

namespace torvik::win32 {

namespace {

void Check(HRESULT result, std::string_view member) {
    if (FAILED(result)) throw ErrorFromHResult(result, member);
}

}  // namespace

std::string AsText(const VariantValue& value, std::string_view member) {
    std::string text;
    Check(ReadText(value.Get(), text), member);
    return text;
}

std::int32_t AsInt32(const VariantValue& value, std::string_view member) {
    std::int32_t number = 0;
    Check(ReadInt32(value.Get(), number), member);
    return number;
}

bool AsBoolean(const VariantValue& value, std::string_view member) {
    bool flag = false;
    Check(ReadBoolean(value.Get(), flag), member);
    return flag;
}

ComPtr<IDispatch> AsObject(const VariantValue& value, std::string_view member) {
    ComPtr<IDispatch> object;
    Check(ReadObject(value.Get(), *object.GetAddressOf()), member);
    return object;
}

}  // namespace torvik::win32
