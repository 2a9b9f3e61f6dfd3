/*
 * Finds an MSXML class to parse with and decides, before the parser gets a document, whether that
 * document is refused. A file goes through OpenForParsing first, and the prolog bytes it collects
 * are what RefusedBeforeParsing can then judge; a text in memory can be judged directly. Refusals
 * and failed reads become parse error records, while a missing parser is thrown as an Error.
 */
#include "platform/win32/Msxml.h"

#include <objbase.h>
#include <shlwapi.h>

#include "platform/Error.h"
#include "platform/XmlEncoding.h"
#include "platform/win32/XmlProlog.h"
#include "platform/win32/com/ComError.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

void CreateMsxmlObject(std::initializer_list<const wchar_t*> classNames, REFIID interfaceId, void** object,
                       const char* operation, const std::string& what) {
    // Each failed attempt overwrites this, so the error thrown tells why the last class in the
    // list failed; the starting value counts only for an empty list.
    HRESULT result = REGDB_E_CLASSNOTREG;
    for (const wchar_t* className : classNames) {
        CLSID classId{};
        result = CLSIDFromProgID(className, &classId);
        if (FAILED(result)) continue;
        result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, interfaceId, object);
        if (SUCCEEDED(result)) return;
    }
    throw Error(static_cast<std::uint32_t>(result), operation,
                "The XML parser " + what + " is not available: " + SystemMessage(result));
}

std::optional<std::string> RefusedBeforeParsing(std::string_view bytes, bool honourDeclaration) {
    if (std::optional<std::string> encoding = platform::RefusedXmlEncoding(bytes, honourDeclaration)) return encoding;
    // A prolog left open is no document type: the parser tells what is wrong with it.
    if (HasDocumentType(bytes).value_or(false)) return kDocumentTypeRefused;
    return std::nullopt;
}

platform::XmlParseError RefusedDocument(const std::string& reason) { return {kUnreadableDocument, 1, 1, 0, reason}; }

platform::XmlParseError UnreadableFile(const std::string& path, HRESULT failure) {
    return {static_cast<std::int32_t>(failure), 0, 0, 0,
            "Cannot read the file \"" + path + "\": " + SystemMessage(failure)};
}

namespace {

// A file's start is read in pieces of this size until its prolog tells whether it has a
// document type.
constexpr ULONG kPrologPiece = 4096;

}  // namespace

HRESULT OpenForParsing(const std::string& path, Microsoft::WRL::ComPtr<IStream>& file, std::string& prolog) {
    HRESULT result = SHCreateStreamOnFileEx(Widen(path).c_str(), STGM_READ | STGM_SHARE_DENY_NONE, FILE_ATTRIBUTE_NORMAL,
                                            FALSE, nullptr, file.ReleaseAndGetAddressOf());
    prolog.clear();
    // Stops on a failure, at a short read (the end of the file) or once the prolog is decided: a
    // 10,000-byte file whose prolog stays open is read as 4096, 4096 and 1808 bytes. Each round
    // judges the whole of `prolog` again, as a declaration may straddle two pieces.
    while (SUCCEEDED(result)) {
        const std::size_t size = prolog.size();
        prolog.resize(size + kPrologPiece);
        ULONG read = 0;
        result = file->Read(prolog.data() + size, kPrologPiece, &read);
        prolog.resize(size + read);
        if (FAILED(result) || read < kPrologPiece || HasDocumentType(prolog).has_value()) break;
    }
    // The parser reads from this same stream and would otherwise miss the bytes already taken.
    if (SUCCEEDED(result)) result = file->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return result;
}

}  // namespace torvik::win32
