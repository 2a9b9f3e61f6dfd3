// What the DOM and the one-pass reader over MSXML share: the newest MSXML class the system
// has, and the records of documents refused before or outside the parser.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <wrl/client.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Xml.h"

namespace torvik::win32 {

// The code of a failure that the parser gave no parse error for.
constexpr std::int32_t kUnreadableDocument = static_cast<std::int32_t>(0x80004005u);
// Elements nested deeper end the parse, as libxml2's own limit does on the other platform.
constexpr std::int32_t kMaxElementDepth = 256;
// A longer attribute value ends the one-pass reader's parse, as libxml2's limit does there.
constexpr std::size_t kMaxAttributeValueBytes = 10'000'000;

// An object of the first of `classNames` (newest version first) that the system can create,
// as `interfaceId`; throws torvik::Error saying that `what` is not available when none can be.
void CreateMsxmlObject(std::initializer_list<const wchar_t*> classNames, REFIID interfaceId, void** object,
                       const char* operation, const std::string& what);

// Why a document whose bytes (the whole or their start) are these is refused before the parser
// sees it: not UTF-8 (a declared encoding counts only with `honourDeclaration`), or a document
// type declaration; nullopt when it may be parsed.
std::optional<std::string> RefusedBeforeParsing(std::string_view bytes, bool honourDeclaration);
// A document refused before the parser saw it: empty, with `reason`.
platform::XmlParseError RefusedDocument(const std::string& reason);
// A file that could not be opened or read.
platform::XmlParseError UnreadableFile(const std::string& path, HRESULT failure);

// Opens the file as a stream that a parser reads in pieces, standing at its start, with
// `prolog` holding its first bytes, up to where they tell whether it has a document type.
HRESULT OpenForParsing(const std::string& path, Microsoft::WRL::ComPtr<IStream>& file, std::string& prolog);

}  // namespace torvik::win32
