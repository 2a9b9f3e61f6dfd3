// The one-pass reader on libxml2's SAX2 callbacks: the DOM's parser, options and checks, no
// document built.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <exception>
#include <string>
#include <vector>

#include "platform/Xml.h"
#include "platform/linux/LibxmlParse.h"

namespace torvik::platform {
namespace {

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

std::string_view View(const xmlChar* begin, const xmlChar* end) {
    return std::string_view(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
}

// Without entity substitution the parser hands over each "&" of an attribute value, written
// as a character or entity reference, as "&#38;" for a tree builder to decode; nothing else
// of the value is left encoded, as no entities but the predefined ones exist.
void AppendAttributeValue(std::string& out, std::string_view value) {
    constexpr std::string_view kAmpersand = "&#38;";
    for (std::size_t at; (at = value.find(kAmpersand)) != std::string_view::npos;
         value.remove_prefix(at + kAmpersand.size()))
        out.append(value.substr(0, at)).push_back('&');
    out.append(value);
}

// Passes the parser's callbacks to the handler. An exception of the handler ends the parse and
// is thrown again once the parser has returned: it must not cross libxml2's frames.
class SaxBridge {
public:
    explicit SaxBridge(XmlContentHandler& handler) : handler_(handler) {}

    bool Parse(xmlParserCtxtPtr ctxt, XmlParseError& error) {
        xmlSAXHandler& sax = *ctxt->sax;
        sax = xmlSAXHandler{};
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = &SaxBridge::OnStartElement;
        sax.endElementNs = &SaxBridge::OnEndElement;
        sax.characters = &SaxBridge::OnCharacters;
        sax.ignorableWhitespace = &SaxBridge::OnCharacters;
        sax.cdataBlock = &SaxBridge::OnCharacters;
        const bool read = libxml::RunParser(ctxt, this, error);
        if (failure_) std::rethrow_exception(failure_);
        return read;
    }

private:
    static SaxBridge& Of(void* ctx) {
        return *static_cast<SaxBridge*>(libxml::UserState(static_cast<xmlParserCtxtPtr>(ctx)));
    }

    template <typename Call>
    static void Guarded(void* ctx, Call&& call) {
        SaxBridge& bridge = Of(ctx);
        try {
            call(bridge);
        } catch (...) {
            bridge.failure_ = std::current_exception();
            xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
        }
    }

    static void OnStartElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar*,
                               int namespaceCount, const xmlChar** namespaces, int attributeCount, int,
                               const xmlChar** attributes) {
        Guarded(ctx, [&](SaxBridge& bridge) {
            bridge.StartElement(localName, prefix, namespaceCount, namespaces, attributeCount, attributes);
        });
    }

    static void OnEndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        Guarded(ctx, [](SaxBridge& bridge) { bridge.handler_.EndElement(); });
    }

    static void OnCharacters(void* ctx, const xmlChar* text, int length) {
        Guarded(ctx, [&](SaxBridge& bridge) {
            bridge.handler_.Characters(View(text, text + length));
        });
    }

    // Namespace declarations come first among the attributes, as the DOM lists them.
    void StartElement(const xmlChar* localName, const xmlChar* prefix, int namespaceCount,
                      const xmlChar** namespaces, int attributeCount, const xmlChar** attributes) {
        attributes_.clear();
        // Most elements of the host's answers and of an export are a bare name: nothing to copy.
        if (prefix == nullptr && namespaceCount == 0 && attributeCount == 0) {
            handler_.StartElement(View(localName), attributes_);
            return;
        }
        const std::size_t count = static_cast<std::size_t>(namespaceCount + attributeCount);
        texts_.resize(2 * count + 1);
        std::size_t text = 0;
        const auto qualified = [&](std::string_view first, const xmlChar* second) -> std::string_view {
            std::string& name = texts_[text++];
            name.assign(first);
            if (second != nullptr) name.append(":").append(View(second));
            return name;
        };
        for (int n = 0; n < namespaceCount; ++n) {
            const std::string_view name = qualified("xmlns", namespaces[2 * n]);
            attributes_.emplace_back(name, View(namespaces[2 * n + 1]));
        }
        for (int a = 0; a < attributeCount; ++a) {
            const xmlChar** attribute = attributes + 5 * a;  // local name, prefix, URI, value, value end
            const std::string_view name =
                attribute[1] == nullptr ? View(attribute[0]) : qualified(View(attribute[1]), attribute[0]);
            std::string& value = texts_[text++];
            value.clear();
            AppendAttributeValue(value, View(attribute[3], attribute[4]));
            attributes_.emplace_back(name, value);
        }
        handler_.StartElement(prefix == nullptr ? View(localName) : qualified(View(prefix), localName), attributes_);
    }

    XmlContentHandler& handler_;
    std::vector<std::string> texts_;  // sized before any view of them is taken
    XmlAttributes attributes_;
    std::exception_ptr failure_;
};

}  // namespace

bool ReadXmlText(std::string_view text, XmlContentHandler& handler, XmlParseError& error) {
    SaxBridge bridge(handler);
    return libxml::ParseText(text, error, [&bridge](xmlParserCtxtPtr ctxt, XmlParseError& failure) {
        return bridge.Parse(ctxt, failure);
    });
}

bool ReadXmlFile(const std::string& path, XmlContentHandler& handler, XmlParseError& error) {
    SaxBridge bridge(handler);
    return libxml::ParseFile(path, error, [&bridge](xmlParserCtxtPtr ctxt, XmlParseError& failure) {
        return bridge.Parse(ctxt, failure);
    });
}

}  // namespace torvik::platform
