#include "platform/linux/LibxmlParse.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/XmlEncoding.h"
#include "platform/linux/LibxmlErrorRouting.h"
#include "platform/linux/LibxmlStrings.h"

namespace torvik::platform::libxml {
namespace {

// The first error ends the parse: what follows it is not read, by the DOM nor by the reader.
void Record(xmlParserCtxtPtr ctxt, std::int32_t code, std::int32_t line, std::int32_t linePos,
            const std::string& reason) {
    auto* state = static_cast<ParseState*>(ctxt->_private);
    if (state->seen) return;
    state->seen = true;
    // The input is never converted, so the consumed count is the offset in the source bytes.
    state->record = {code, line, linePos, static_cast<std::int32_t>(xmlByteConsumed(ctxt)), reason};
    xmlStopParser(ctxt);
}

// Receives every error of one parse, through the parser context and, for the few reports that
// bypass it, through the thread's handler; data is the parser context in both cases.
void RecordError(void* data, xmlErrorPtr error) {
    if (error->level < XML_ERR_ERROR) return;
    Record(static_cast<xmlParserCtxtPtr>(data), error->code, error->line, error->int2,
           TrimmedMessage(error->message));
}

// A document type declaration is refused as soon as it starts: its entities could expand
// exponentially or stand for outside content that is never read, which would silently turn
// into empty values. Nothing the add-in reads carries one.
void RefuseDocumentType(void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(data);
    const XmlParseError refused = DocumentTypeRefused(ctxt->input->line, ctxt->input->col);
    Record(ctxt, refused.errorCode, refused.line, refused.linePos, refused.reason);
    ctxt->wellFormed = 0;
}

bool IsXmlSpace(xmlChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsWhitespaceOnly(const xmlChar* text) {
    if (text == nullptr) return true;
    for (; *text != 0; ++text)
        if (!IsXmlSpace(*text)) return false;
    return true;
}

// Drops whitespace-only text nodes outside xml:space="preserve", walking without recursion.
// Entity references are not entered: their children belong to the entity declaration.
void DropWhitespaceText(xmlDocPtr doc) {
    xmlNodePtr top = reinterpret_cast<xmlNodePtr>(doc);
    xmlNodePtr node = doc->children;
    while (node != nullptr) {
        xmlNodePtr next;
        if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
            next = node->children;
        } else {
            next = node;
            while (next != top && next->next == nullptr) next = next->parent;
            next = next == top ? nullptr : next->next;
            if (node->type == XML_TEXT_NODE && IsWhitespaceOnly(node->content) &&
                xmlNodeGetSpacePreserve(node->parent) != 1) {
                xmlUnlinkNode(node);
                xmlFreeNode(node);
            }
        }
        node = next;
    }
}

struct ContextDeleter {
    void operator()(xmlParserCtxtPtr ctxt) const {
        if (ctxt != nullptr) xmlFreeDoc(ctxt->myDoc);
        xmlFreeParserCtxt(ctxt);
    }
};
using Context = std::unique_ptr<xmlParserCtxt, ContextDeleter>;

bool Parse(Context ctxt, XmlParseError& error, const ContextParse& parse) {
    if (!ctxt) {
        error = {XML_ERR_NO_MEMORY, 0, 0, 0, "out of memory"};
        return false;
    }
    return parse(ctxt.get(), error);
}

// The document that the parser's own callbacks build, its whitespace-only text dropped.
bool BuildDocument(xmlParserCtxtPtr ctxt, XmlParseError& error, xmlDocPtr& doc) {
    if (!RunParser(ctxt, nullptr, error)) return false;
    doc = ctxt->myDoc;
    ctxt->myDoc = nullptr;
    DropWhitespaceText(doc);
    return true;
}

// The document of a parse that `parseWith` runs with the tree builder; none when it fails,
// also when a file fails to read after it parsed.
xmlDocPtr ParseDocument(const std::function<bool(const ContextParse&)>& parseWith) {
    xmlDocPtr doc = nullptr;
    if (parseWith([&doc](xmlParserCtxtPtr ctxt, XmlParseError& error) { return BuildDocument(ctxt, error, doc); }))
        return doc;
    xmlFreeDoc(doc);
    return nullptr;
}

// A file read in pieces as the parser asks for them, so that memory follows the document the
// parser builds, not the file: a file with one huge value ends at the parser's limit.
struct FileSource {
    std::FILE* file;
    int readError = 0;

    static int Read(void* context, char* buffer, int length) {
        auto* source = static_cast<FileSource*>(context);
        const std::size_t count = std::fread(buffer, 1, static_cast<std::size_t>(length), source->file);
        if (std::ferror(source->file) == 0) return static_cast<int>(count);
        source->readError = errno;
        return -1;
    }
};

// A text read in pieces as the parser asks for them.
struct TextSource {
    std::string_view rest;  // what the parser has not taken yet

    static int Read(void* context, char* buffer, int length) {
        auto* source = static_cast<TextSource*>(context);
        const std::size_t count = std::min(source->rest.size(), static_cast<std::size_t>(length));
        source->rest.copy(buffer, count);
        source->rest.remove_prefix(count);
        return static_cast<int>(count);
    }
};

XmlParseError ReadError(const std::string& path, int error) {
    return {XML_IO_LOAD_ERROR, 0, 0, 0,
            "Cannot read the file \"" + path + "\": " + std::generic_category().message(error)};
}

}  // namespace

// The checks made before the parser sees a document, from its start; false with error filled in.
XmlParseError DocumentTypeRefused(std::int32_t line, std::int32_t column) {
    return {XML_ERR_USER_STOP, line, column, 0, "A document type declaration (DTD) is not allowed"};
}

bool MayParse(std::string_view start, bool honourDeclaration, XmlParseError& error) {
    if (start.empty()) {
        error = {XML_ERR_DOCUMENT_EMPTY, 1, 1, 0, "Document is empty"};
        return false;
    }
    if (std::optional<std::string> refused = RefusedXmlEncoding(start, honourDeclaration)) {
        error = {XML_ERR_UNSUPPORTED_ENCODING, 1, 1, 0, *refused};
        return false;
    }
    xmlInitParser();
    return true;
}

bool RunParser(xmlParserCtxtPtr ctxt, void* userState, XmlParseError& error) {
    ParseState state;
    state.user = userState;
    ctxt->_private = &state;
    ctxt->userData = ctxt;
    ctxt->sax->serror = RecordError;
    ctxt->sax->internalSubset = RefuseDocumentType;
    xmlCtxtUseOptions(ctxt, kParseOptions);
    {
        ScopedErrorRouting routing(RecordError, ctxt);
        xmlParseDocument(ctxt);
    }
    ctxt->_private = nullptr;
    // A namespace error (an undeclared prefix) makes the document unusable, as it does for
    // the Windows parser, although libxml2 calls the document well-formed.
    if (!state.seen && ctxt->wellFormed != 0 && ctxt->nsWellFormed != 0) return true;
    error = state.seen ? state.record
                       : XmlParseError{XML_ERR_INTERNAL_ERROR, 0, 0, 0, "the document cannot be parsed"};
    return false;
}

bool ParseFile(const std::string& path, XmlParseError& error, const ContextParse& parse) {
    error = XmlParseError{};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = ReadError(path, errno);
        return false;
    }
    // The declaration and the byte-order mark are at the start; the parser then reads the file
    // from its beginning again.
    char start[4096];
    const std::size_t count = std::fread(start, 1, sizeof start, file.get());
    if (std::ferror(file.get()) != 0) {
        error = ReadError(path, errno);
        return false;
    }
    if (!MayParse(std::string_view(start, count), true, error)) return false;
    std::rewind(file.get());
    FileSource source{file.get()};
    const bool read = Parse(Context(xmlCreateIOParserCtxt(nullptr, nullptr, FileSource::Read, nullptr, &source,
                                                          XML_CHAR_ENCODING_NONE)),
                            error, parse);
    if (source.readError == 0) return read;
    error = ReadError(path, source.readError);
    return false;
}

bool ParseText(std::string_view text, XmlParseError& error, const ContextParse& parse) {
    error = XmlParseError{};
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        error = {XML_ERR_INTERNAL_ERROR, 0, 0, 0, "the document is larger than 2 GB"};
        return false;
    }
    if (!MayParse(text, false, error)) return false;
    // Handed over in pieces as the parser asks for them: a text in place trips libxml2 2.9's
    // shrinking of its input once the document outgrows the parser's window.
    TextSource source{text};
    return Parse(Context(xmlCreateIOParserCtxt(nullptr, nullptr, TextSource::Read, nullptr, &source,
                                               XML_CHAR_ENCODING_NONE)),
                 error, parse);
}

xmlDocPtr ParseXmlFile(const std::string& path, XmlParseError& error) {
    return ParseDocument([&](const ContextParse& parse) { return ParseFile(path, error, parse); });
}

xmlDocPtr ParseXmlText(const std::string& text, XmlParseError& error) {
    return ParseDocument([&](const ContextParse& parse) { return ParseText(text, error, parse); });
}

}  // namespace torvik::platform::libxml
