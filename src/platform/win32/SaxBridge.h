// Passes MSXML's SAX callbacks to the platform's content handler, in UTF-8. A handler's
// exception ends the parse and is kept, to be thrown again once MSXML has returned: it must
// not cross MSXML's frames. The parser's first error is kept as the parse error.
#pragma once

#include <windows.h>
#include <wrl/client.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Xml.h"
#include "platform/win32/MsxmlIds.h"
#include "platform/win32/ReturnReferences.h"
#include "platform/win32/com/ComObject.h"

namespace torvik::win32 {

class SaxBridge final : public ComObject<ISAXContentHandler, ISAXErrorHandler> {
public:
    // decodeReturns: the input went through ReturnReferences, whose marks the text loses.
    static Microsoft::WRL::ComPtr<SaxBridge> Create(platform::XmlContentHandler& handler, bool decodeReturns);

    // The handler's exception, if one ended the parse.
    const std::exception_ptr& HandlerFailure() const { return handlerFailure_; }
    const std::optional<platform::XmlParseError>& ParseError() const { return parseError_; }

    // ISAXContentHandler
    HRESULT STDMETHODCALLTYPE putDocumentLocator(ISAXLocator*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE startDocument() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE endDocument() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE endPrefixMapping(const wchar_t*, int) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t* qualifiedName,
                                           int qualifiedLength, ISAXAttributes* attributes) override;
    HRESULT STDMETHODCALLTYPE endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override;
    HRESULT STDMETHODCALLTYPE characters(const wchar_t* text, int length) override;
    HRESULT STDMETHODCALLTYPE ignorableWhitespace(const wchar_t* text, int length) override;
    HRESULT STDMETHODCALLTYPE processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE skippedEntity(const wchar_t*, int) override { return S_OK; }

    // ISAXErrorHandler: an error of either kind ends the parse.
    HRESULT STDMETHODCALLTYPE error(ISAXLocator* locator, const wchar_t* message, HRESULT code) override;
    HRESULT STDMETHODCALLTYPE fatalError(ISAXLocator* locator, const wchar_t* message, HRESULT code) override;
    HRESULT STDMETHODCALLTYPE ignorableWarning(ISAXLocator*, const wchar_t*, HRESULT) override { return S_OK; }

private:
    SaxBridge(platform::XmlContentHandler& handler, bool decodeReturns) : handler_(handler) {
        if (decodeReturns) returns_.emplace();
    }

    template <typename Call>
    HRESULT Guarded(Call&& call);
    // False, with nothing handed over, when an attribute value is longer than the parsers allow.
    bool HandOverStart(std::wstring_view qualifiedName, ISAXAttributes& attributes);

    platform::XmlContentHandler& handler_;
    std::vector<std::string> texts_;  // sized before any view of them is taken
    platform::XmlAttributes attributes_;
    std::string text_;  // an element's name or a piece of text, while the handler has it
    std::optional<ReturnDecoder> returns_;
    std::wstring wide_;  // a piece of text being decoded
    std::exception_ptr handlerFailure_;
    std::optional<platform::XmlParseError> parseError_;
};

}  // namespace torvik::win32
