// The XML DOM over MSXML: version 6 when the system has it, else 3; XPath as the selection
// language; no DTD, no outside resources, no validation.
#include <windows.h>
#include <msxml2.h>
#include <shlwapi.h>

#include <optional>

#include "platform/win32/Msxml.h"
#include "platform/win32/MsxmlIds.h"
#include "platform/win32/MsxmlNode.h"
#include "platform/win32/com/Bstr.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/com/VariantValue.h"

namespace torvik::win32 {

namespace {

ComPtr<IXMLDOMDocument2> NewDocument() {
    ComPtr<IXMLDOMDocument2> document;
    CreateMsxmlObject({L"MSXML2.DOMDocument.6.0", L"MSXML2.DOMDocument.3.0"}, IID_PPV_ARGS(document.GetAddressOf()),
                      "CreateXmlDocument", "MSXML2.DOMDocument");
    return document;
}

void Configure(IXMLDOMDocument2& document) {
    CheckDom(document.put_async(VARIANT_FALSE), "CreateXmlDocument");
    CheckDom(document.put_validateOnParse(VARIANT_FALSE), "CreateXmlDocument");
    CheckDom(document.put_resolveExternals(VARIANT_FALSE), "CreateXmlDocument");
    CheckDom(document.put_preserveWhiteSpace(VARIANT_FALSE), "CreateXmlDocument");
    CheckDom(document.setProperty(Bstr("SelectionLanguage").Get(), VariantValue(std::string_view("XPath")).Get()),
             "CreateXmlDocument");
    // Version 6 knows these and has them so already; the prolog check below stands for a DOM
    // that ignores them.
    document.setProperty(Bstr("ProhibitDTD").Get(), VariantValue::Boolean(true).Get());
    document.setProperty(Bstr("AllowXsltScript").Get(), VariantValue::Boolean(false).Get());
    // The nesting the other platform's parser allows: deeper is no module, and no stack overflows.
    document.setProperty(Bstr("MaxElementDepth").Get(), VariantValue(std::int32_t{kMaxElementDepth}).Get());
}

class MsxmlDocument final : public platform::XmlDocument {
public:
    MsxmlDocument() : document_(NewDocument()) { Configure(*document_.Get()); }

    // The file is read in pieces as the parser goes, after its start has been checked.
    bool Load(const std::string& path) override {
        ComPtr<IStream> file;
        std::string prolog;
        if (const HRESULT failure = OpenForParsing(path, file, prolog); FAILED(failure)) {
            Clear();
            error_ = UnreadableFile(path, failure);
            return false;
        }
        if (Refuse(RefusedBeforeParsing(prolog, true))) return false;
        VariantValue source;
        source.Out()->vt = VT_UNKNOWN;
        source.Get().punkVal = file.Detach();
        VARIANT_BOOL loaded = VARIANT_FALSE;
        // Wine's DOM fails the call itself for some documents that are not well-formed (a control
        // character in a stream): that is a failed load like any other, with its parse error.
        if (FAILED(document_->load(source.Get(), &loaded))) loaded = VARIANT_FALSE;
        return Loaded(loaded);
    }

    bool LoadXml(const std::string& text) override {
        if (Refuse(RefusedBeforeParsing(text, false))) return false;
        VARIANT_BOOL loaded = VARIANT_FALSE;
        CheckDom(document_->loadXML(Bstr(text).Get(), &loaded), "XmlDocument.LoadXml");
        return Loaded(loaded);
    }

    platform::XmlParseError ParseError() override { return error_; }

    platform::XmlNodePtr DocumentElement() override {
        ComPtr<IXMLDOMElement> root;
        CheckDom(document_->get_documentElement(root.GetAddressOf()), "XmlDocument.DocumentElement");
        return root ? std::make_shared<MsxmlNode>(ComPtr<IXMLDOMNode>(root.Get())) : nullptr;
    }

    void SetDocumentElement(const platform::XmlNodePtr& root) override {
        ComPtr<IXMLDOMElement> element;
        CheckDom(NodeOf(root, "XmlDocument.SetDocumentElement")
                     .QueryInterface(IID_PPV_ARGS(element.GetAddressOf())),
                 "XmlDocument.SetDocumentElement");
        CheckDom(document_->putref_documentElement(element.Get()), "XmlDocument.SetDocumentElement");
    }

    platform::XmlNodePtr CreateElement(const std::string& name) override {
        ComPtr<IXMLDOMElement> element;
        CheckDom(document_->createElement(Bstr(name).Get(), element.GetAddressOf()), "XmlDocument.CreateElement");
        return std::make_shared<MsxmlNode>(ComPtr<IXMLDOMNode>(element.Get()));
    }

    void AppendProcessingInstruction(const std::string& target, const std::string& data) override {
        ComPtr<IXMLDOMProcessingInstruction> instruction;
        CheckDom(document_->createProcessingInstruction(Bstr(target).Get(), Bstr(data).Get(), instruction.GetAddressOf()),
                 "XmlDocument.AppendProcessingInstruction");
        // The XML declaration goes first; any other instruction before the root element.
        ComPtr<IXMLDOMNode> before;
        if (target == "xml") {
            CheckDom(document_->get_firstChild(before.GetAddressOf()), "XmlDocument.AppendProcessingInstruction");
        } else {
            ComPtr<IXMLDOMElement> root;
            CheckDom(document_->get_documentElement(root.GetAddressOf()), "XmlDocument.AppendProcessingInstruction");
            before = root;
        }
        // With nothing there to go before, the instruction goes last.
        VariantValue reference = before ? VariantValue(static_cast<IDispatch*>(before.Get())) : VariantValue();
        CheckDom(document_->insertBefore(instruction.Get(), reference.Get(), nullptr),
                 "XmlDocument.AppendProcessingInstruction");
    }

    platform::XmlNodePtr SelectSingleNode(const std::string& xpath) override { return SelectSingle(*document_.Get(), xpath); }
    std::vector<platform::XmlNodePtr> SelectNodes(const std::string& xpath) override {
        return SelectAll(*document_.Get(), xpath);
    }

    void Save(const std::string& path) override {
        CheckDom(document_->save(VariantValue(path).Get()), "XmlDocument.Save");
    }

private:
    // An empty document, as a failed load leaves behind.
    void Clear() {
        VARIANT_BOOL ignored = VARIANT_FALSE;
        document_->loadXML(Bstr("").Get(), &ignored);
    }

    // A document refused before the parser sees it: empty, with the reason as its parse error.
    bool Refuse(const std::optional<std::string>& reason) {
        if (!reason) return false;
        Clear();
        error_ = RefusedDocument(*reason);
        return true;
    }

    bool Loaded(VARIANT_BOOL loaded) {
        error_ = {};
        if (loaded != VARIANT_FALSE) return true;
        ComPtr<IXMLDOMParseError> parseError;
        if (SUCCEEDED(document_->get_parseError(parseError.GetAddressOf())) && parseError) {
            long code = 0, line = 0, linePos = 0, filePos = 0;
            Bstr reason;
            parseError->get_errorCode(&code);
            parseError->get_line(&line);
            parseError->get_linepos(&linePos);
            parseError->get_filepos(&filePos);
            parseError->get_reason(reason.Out());
            error_ = {static_cast<std::int32_t>(code), static_cast<std::int32_t>(line),
                      static_cast<std::int32_t>(linePos), static_cast<std::int32_t>(filePos), TextOf(reason.Get())};
            while (!error_.reason.empty() && (error_.reason.back() == '\n' || error_.reason.back() == '\r'))
                error_.reason.pop_back();
        }
        // Some DOMs fail a load without filling the record; the failure still counts as one.
        if (error_.errorCode == 0) error_ = {kUnreadableDocument, 0, 0, 0, "The document is not well-formed XML"};
        return false;
    }

    ComPtr<IXMLDOMDocument2> document_;
    platform::XmlParseError error_;
};

}  // namespace

}  // namespace torvik::win32

std::unique_ptr<torvik::platform::XmlDocument> torvik::platform::CreateXmlDocument() {
    return std::make_unique<win32::MsxmlDocument>();
}
