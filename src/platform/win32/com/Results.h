// The value a late-bound call answered, read as the kind the caller needs; a value of another
// kind throws torvik::Error naming the member.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32/com/Dispatch.h"

namespace torvik::win32 {

std::string AsText(const VariantValue& value, std::string_view member);
std::int32_t AsInt32(const VariantValue& value, std::string_view member);
bool AsBoolean(const VariantValue& value, std::string_view member);
// Nothing answers nullptr.
ComPtr<IDispatch> AsObject(const VariantValue& value, std::string_view member);

}  // namespace torvik::win32
