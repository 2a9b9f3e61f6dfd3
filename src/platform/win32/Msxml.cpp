/*
 * Picks the parser class to create, and puts failures met before or outside parsing into the same
 * record that parse errors use.
 */
#include "platform/win32/Msxml.h"

#include <objbase.h>

#include "platform/Error.h"
#include "platform/XmlEncoding.h"
#include "platform/win32/XmlProlog.h"
#include "platform/win32/com/ComError.h"

namespace torvik::win32 {

void CreateMsxmlObject(std::initializer_list<const wchar_t*> classNames, REFIID interfaceId, void** object,
                       const char* operation, const std::string& what) {
    // Stands only if the list is empty; otherwise the error thrown is that of the last class
    // tried.
    HRESULT result = REGDB_E_CLASSNOTREG;
    for (const wchar_t* className : classNames) {
        CLSID classId{};
        result = CLSIDFromProgID(className, &classId);
        // A class that is not registered, or fails to be created below, gives way to the next
        // name.
        if (FAILED(result)) continue;
        result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, interfaceId, object);
        if (SUCCEEDED(result)) return;
    }
    throw Error(static_cast<std::uint32_t>(result), operation,
                "The XML parser " + what + " is not available: " + SystemMessage(result));
}

std::optional<std::string> RefusedBeforeParsing(std::string_view bytes, bool honourDeclaration) {
    // The encoding is tested first, so its reason wins when a document fails both tests.
    if (std::optional<std::string> encoding = platform::RefusedXmlEncoding(bytes, honourDeclaration)) return encoding;
    // A prolog left open is no document type: the parser tells what is wrong with it.
    if (HasDocumentType(bytes).value_or(false)) return kDocumentTypeRefused;
    return std::nullopt;
}

platform::XmlParseError RefusedDocument(const std::string& reason) { return {kUnreadableDocument, 1, 1, 0, reason}; }

// Keeps the system's own code; the zero positions say that no place in the text is meant.
platform::XmlParseError UnreadableFile(const std::string& path, HRESULT failure) {
    return {static_cast<std::int32_t>(failure), 0, 0, 0,
            "Cannot read the file \"" + path + "\": " + SystemMessage(failure)};
}

}  // namespace torvik::win32
