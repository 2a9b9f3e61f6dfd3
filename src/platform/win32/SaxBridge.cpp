/*
 * Turns the SAX parser's UTF-16 callbacks into UTF-8 calls on the content handler. Element and
 * text callbacks run through Guarded, which keeps a handler's exception, while a parser error or
 * an overlong attribute value sets the parse error. Once either is set, later callbacks return
 * E_FAIL without reaching the handler. Names and texts stand in buffers that the next callback
 * reuses, so a handler that needs them longer must copy them.
 */
#include "platform/win32/SaxBridge.h"

#include <string_view>
#include <utility>

#include "platform/win32/Msxml.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {
namespace {

// A length of zero or less gives an empty view; cast to size_t, a negative one would become a huge
// length.
std::wstring_view View(const wchar_t* text, int length) {
    return text == nullptr || length <= 0 ? std::wstring_view() : std::wstring_view(text, static_cast<std::size_t>(length));
}

// The colon matters: "xmlns:a" declares a prefix, while "xmlnsa" is an ordinary attribute.
bool IsNamespaceDeclaration(std::string_view name) { return name == "xmlns" || name.starts_with("xmlns:"); }

}  // namespace

Microsoft::WRL::ComPtr<SaxBridge> SaxBridge::Create(platform::XmlContentHandler& handler, bool decodeReturns) {
    Microsoft::WRL::ComPtr<SaxBridge> bridge;
    // Attach takes over the reference the object is born with; assigning the pointer would add a
    // second that nobody releases.
    bridge.Attach(new SaxBridge(handler, decodeReturns));
    return bridge;
}

template <typename Call>
HRESULT SaxBridge::Guarded(Call&& call) {
    if (handlerFailure_ || parseError_) return E_FAIL;
    try {
        call();
        return S_OK;
    } catch (...) {
        handlerFailure_ = std::current_exception();
        return E_FAIL;
    }
}

HRESULT SaxBridge::startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t* qualifiedName,
                                int qualifiedLength, ISAXAttributes* attributes) {
    // An overlong value is no exception, so Guarded reports S_OK for it and this flag carries the
    // refusal out. It stays true when the handler throws or the call is not run.
    bool withinLimits = true;
    const HRESULT result = Guarded([&] { withinLimits = HandOverStart(View(qualifiedName, qualifiedLength), *attributes); });
    if (withinLimits || parseError_) return result;
    parseError_ = platform::XmlParseError{kUnreadableDocument, 0, 0, 0,
                                          "An attribute value is longer than " +
                                              std::to_string(kMaxAttributeValueBytes) + " bytes"};
    return E_FAIL;
}

HRESULT SaxBridge::endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) {
    return Guarded([&] { handler_.EndElement(); });
}

HRESULT SaxBridge::characters(const wchar_t* text, int length) {
    return Guarded([&] {
        if (returns_) {
            // Decoding works in place, so the parser's read-only text is copied first.
            wide_.assign(View(text, length));
            returns_->Decode(wide_);
            NarrowInto(wide_, text_);
        } else {
            NarrowInto(View(text, length), text_);
        }
        handler_.Characters(text_);
    });
}

HRESULT SaxBridge::ignorableWhitespace(const wchar_t* text, int length) { return characters(text, length); }

// The attributes in the order the reader lists them, namespace declarations first, as the
// other platform hands them over (readers differ in where they list them).
bool SaxBridge::HandOverStart(std::wstring_view qualifiedName, ISAXAttributes& attributes) {
    int count = 0;
    if (FAILED(attributes.getLength(&count))) count = 0;
    // Names and values alternate: two attributes fill name 0, value 0, name 1, value 1.
    texts_.resize(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const wchar_t* name = nullptr;
        const wchar_t* value = nullptr;
        int nameLength = 0;
        int valueLength = 0;
        attributes.getQName(i, &name, &nameLength);
        attributes.getValue(i, &value, &valueLength);
        NarrowInto(View(name, nameLength), texts_[2 * static_cast<std::size_t>(i)]);
        NarrowInto(View(value, valueLength), texts_[2 * static_cast<std::size_t>(i) + 1]);
        // The limit counts UTF-8 bytes, not UTF-16 units: a euro sign counts as three.
        if (texts_[2 * static_cast<std::size_t>(i) + 1].size() > kMaxAttributeValueBytes) return false;
    }
    attributes_.clear();
    // Two passes keep the reader's order within each group: a, xmlns:b, c becomes xmlns:b, a, c.
    for (const bool declarations : {true, false}) {
        for (std::size_t at = 0; at < texts_.size(); at += 2)
            if (IsNamespaceDeclaration(texts_[at]) == declarations) attributes_.emplace_back(texts_[at], texts_[at + 1]);
    }
    NarrowInto(qualifiedName, text_);
    handler_.StartElement(text_, attributes_);
    return true;
}

HRESULT SaxBridge::error(ISAXLocator* locator, const wchar_t* message, HRESULT code) {
    return fatalError(locator, message, code);
}

// Keeps the first error only: what the parser reports after it follows from it.
HRESULT SaxBridge::fatalError(ISAXLocator* locator, const wchar_t* message, HRESULT code) {
    // After a handler's exception a parser report is dropped too, so only one of the two failures
    // is ever kept.
    if (parseError_ || handlerFailure_) return E_FAIL;
    std::string reason = message == nullptr ? std::string() : Narrow(message);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    int line = 0;
    int column = 0;
    if (locator != nullptr) {
        locator->getLineNumber(&line);
        locator->getColumnNumber(&column);
    }
    parseError_ = platform::XmlParseError{FAILED(code) ? static_cast<std::int32_t>(code) : kUnreadableDocument, line,
                                          column, 0, reason.empty() ? "The document is not well-formed XML" : reason};
    return E_FAIL;
}

}  // namespace torvik::win32
