// The library's resources, read from its own module: the catalogue is the string table, the
// scripts and queries are custom resources of their type's name.
#include "platform/LibraryResources.h"

#include "platform/win32/LibraryModule.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::platform {

namespace {

// The string table keeps its texts in blocks of 16, each text as its length in UTF-16 units
// and the units themselves.
constexpr int kTextsPerBlock = 16;

std::optional<std::wstring_view> ResourceData(LPCWSTR type, LPCWSTR name, std::size_t& bytes) {
    const HMODULE module = win32::LibraryModule();
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    bytes = SizeofResource(module, found);
    return std::wstring_view(static_cast<const wchar_t*>(data), bytes / sizeof(wchar_t));
}

}  // namespace

std::optional<std::string> LibraryMessage(int id) {
    if (id < 0 || id > 0xFFFF) return std::nullopt;
    std::size_t bytes = 0;
    const std::optional<std::wstring_view> block =
        ResourceData(RT_STRING, MAKEINTRESOURCEW(id / kTextsPerBlock + 1), bytes);
    if (!block) return std::nullopt;
    std::wstring_view rest = *block;
    for (int index = 0; index < id % kTextsPerBlock; ++index) {
        if (rest.empty() || rest.front() >= rest.size()) return std::nullopt;
        rest.remove_prefix(1 + rest.front());
    }
    // The resource compiler gives a number without a text the length 0.
    if (rest.empty() || rest.front() == 0 || rest.front() >= rest.size()) return std::nullopt;
    return win32::Narrow(rest.substr(1, rest.front()));
}

std::optional<std::string_view> LibraryResource(std::string_view type, int id) {
    if (id < 0 || id > 0xFFFF) return std::nullopt;
    const std::wstring typeName = win32::Widen(type);
    std::size_t bytes = 0;
    const std::optional<std::wstring_view> data =
        ResourceData(typeName.c_str(), MAKEINTRESOURCEW(id), bytes);
    if (!data) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(data->data()), bytes);
}

}  // namespace torvik::platform
