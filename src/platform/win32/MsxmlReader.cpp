// The one-pass reader on Windows: MSXML's SAX reader, fed the UTF-8 bytes where they lie (a
// text in memory, a file as a stream), with the DOM's checks: UTF-8 only, no document type,
// nothing read from outside. No document is built.
#include <windows.h>
#include <msxml2.h>
#include <shlwapi.h>
#include <wrl/client.h>

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/Xml.h"
#include "platform/XmlEncoding.h"
#include "platform/win32/ByteStream.h"
#include "platform/win32/Msxml.h"
#include "platform/win32/MsxmlIds.h"
#include "platform/win32/MsxmlNode.h"
#include "platform/win32/SaxBridge.h"
#include "platform/win32/XmlProlog.h"
#include "platform/win32/com/ComError.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/com/VariantValue.h"

namespace torvik::win32 {
namespace {

using Microsoft::WRL::ComPtr;

VariantValue ObjectVariant(IUnknown* object) {
    VariantValue value;
    value.Out()->vt = VT_UNKNOWN;
    value.Get().punkVal = object;
    object->AddRef();
    return value;
}

ComPtr<ISAXXMLReader> NewReader(SaxBridge& bridge) {
    ComPtr<ISAXXMLReader> reader;
    CreateMsxmlObject({L"MSXML2.SAXXMLReader.6.0", L"MSXML2.SAXXMLReader.3.0"}, IID_PPV_ARGS(reader.GetAddressOf()),
                      "ReadXml", "MSXML2.SAXXMLReader");
    // Namespace declarations are listed among the attributes, as the DOM lists them.
    CheckDom(reader->putFeature(L"http://xml.org/sax/features/namespace-prefixes", VARIANT_TRUE), "ReadXml");
    // Not every reader knows these (Wine's ignores them, and reports no document type to a
    // lexical handler either): the prolog check before parsing is what refuses a document type,
    // and without one nothing outside can be referred to.
    reader->putFeature(L"prohibit-dtd", VARIANT_TRUE);
    reader->putFeature(L"http://xml.org/sax/features/external-general-entities", VARIANT_FALSE);
    reader->putFeature(L"http://xml.org/sax/features/external-parameter-entities", VARIANT_FALSE);
    reader->putProperty(L"max-element-depth", VariantValue(std::int32_t{kMaxElementDepth}).Get());
    CheckDom(reader->putContentHandler(&bridge), "ReadXml");
    CheckDom(reader->putErrorHandler(&bridge), "ReadXml");
    return reader;
}

bool Parse(IUnknown& input, bool decodeReturns, platform::XmlContentHandler& handler, platform::XmlParseError& error) {
    const ComPtr<SaxBridge> bridge = SaxBridge::Create(handler, decodeReturns);
    HRESULT result = S_OK;
    {
        const ComPtr<ISAXXMLReader> reader = NewReader(*bridge.Get());
        result = reader->parse(ObjectVariant(&input).Get());
    }
    if (bridge->HandlerFailure()) std::rethrow_exception(bridge->HandlerFailure());
    if (bridge->ParseError()) {
        error = *bridge->ParseError();
        return false;
    }
    if (FAILED(result)) {
        error = {static_cast<std::int32_t>(result), 0, 0, 0, "The document cannot be read: " + SystemMessage(result)};
        return false;
    }
    return true;
}

// A text in memory is UTF-8 whatever its declaration says; the parser, reading bytes, would
// go by the declaration. So it reads the declaration with UTF-8 named in it, padded with
// spaces so that the columns after it stay where they were.
std::pair<std::string, std::string_view> AsDeclaredUtf8(std::string_view text) {
    const std::optional<std::string_view> declared = platform::DeclaredXmlEncoding(text);
    if (!declared) return {std::string(), text};
    constexpr std::string_view kUtf8 = "UTF-8";
    const std::size_t valueAt = static_cast<std::size_t>(declared->data() - text.data());
    const std::size_t quoteAt = valueAt + declared->size();
    std::string head(text.substr(0, valueAt));
    head.append(kUtf8).push_back(text[quoteAt]);
    if (declared->size() > kUtf8.size()) head.append(declared->size() - kUtf8.size(), ' ');
    return {std::move(head), text.substr(quoteAt + 1)};
}

}  // namespace
}  // namespace torvik::win32

bool torvik::platform::ReadXmlText(std::string_view text, XmlContentHandler& handler, XmlParseError& error) {
    error = {};
    if (const std::optional<std::string> refused = win32::RefusedBeforeParsing(text, false)) {
        error = win32::RefusedDocument(*refused);
        return false;
    }
    auto [head, body] = win32::AsDeclaredUtf8(text);
    const auto stream = win32::StreamOverBytes(std::move(head), body);
    return win32::Parse(*stream.Get(), false, handler, error);
}

bool torvik::platform::ReadXmlFile(const std::string& path, XmlContentHandler& handler, XmlParseError& error) {
    error = {};
    Microsoft::WRL::ComPtr<IStream> file;
    std::string prolog;
    if (const HRESULT result = win32::OpenForParsing(path, file, prolog); FAILED(result)) {
        error = win32::UnreadableFile(path, result);
        return false;
    }
    if (const std::optional<std::string> refused = win32::RefusedBeforeParsing(prolog, true)) {
        error = win32::RefusedDocument(*refused);
        return false;
    }
    return win32::Parse(*win32::StreamKeepingCarriageReturns(*file.Get()).Get(), true, handler, error);
}
