// Parsing with libxml2 as a conformant, offline parser: no network, a document type declaration
// refused, UTF-8 only, errors recorded (never printed), whitespace-only text nodes dropped as
// the add-in's DOM does with preserve-whitespace off.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Xml.h"

namespace torvik::platform::libxml {

// Without XML_PARSE_HUGE libxml2 keeps its limits: an attribute value or a name of at most
// 10,000,000 bytes and elements nested at most 256 deep, far beyond anything the add-in reads,
// so that a hostile file ends in a parse error instead of exhausting memory or the stack.
// Text content stays unlimited: a module's values may be long. The encoding is
// never switched: RefusedXmlEncoding admits UTF-8 documents only.
inline constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_COMPACT | XML_PARSE_IGNORE_ENC;

// The checks made before the parser sees a document (not empty, UTF-8 only), on its first
// bytes; false with error filled in. The one-pass reader makes them too.
bool MayParse(std::string_view start, bool honourDeclaration, XmlParseError& error);
// The parse error of a document type declaration, which is refused as soon as it starts.
XmlParseError DocumentTypeRefused(std::int32_t line, std::int32_t column);

// What one parse does with a parser context over its document: it may set the context's SAX
// callbacks, then calls RunParser. The context is freed after it returns.
using ContextParse = std::function<bool(xmlParserCtxtPtr ctxt, XmlParseError& error)>;

// Each makes the checks above and a context over the document for `parse`, and answers what
// `parse` answers; error is cleared first. Both must be UTF-8; a file that declares another
// encoding is refused, while a text is read as UTF-8 whatever its declaration says.
bool ParseFile(const std::string& path, XmlParseError& error, const ContextParse& parse);
bool ParseText(std::string_view text, XmlParseError& error, const ContextParse& parse);

// Parses the context's document with the options above: the first error is recorded and ends
// the parse, a document type declaration is refused as soon as it starts. Whatever the
// context's callbacks reach through ctxt->_private they keep there, at `userState`. True when
// the document was read without error; else error is filled in.
bool RunParser(xmlParserCtxtPtr ctxt, void* userState, XmlParseError& error);
// What the callbacks of one parse reach through the context's _private: its first error, with
// the byte offset at which the parser met it, and the caller's own state.
struct ParseState {
    bool seen = false;
    XmlParseError record;
    void* user = nullptr;
};

// The `userState` that RunParser was given, for the context's own callbacks; inline, as a
// one-pass reader asks for it at every element and every piece of text.
inline void* UserState(xmlParserCtxtPtr ctxt) { return static_cast<ParseState*>(ctxt->_private)->user; }

// Each returns the document, or nullptr with error filled in; error is cleared on success.
xmlDocPtr ParseXmlFile(const std::string& path, XmlParseError& error);
xmlDocPtr ParseXmlText(const std::string& text, XmlParseError& error);

}  // namespace torvik::platform::libxml
