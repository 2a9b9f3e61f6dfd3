#include "platform/linux/LibxmlParse.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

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

// The first error of a parse, with the byte offset at which the parser met it.
struct FirstError {
    bool seen = false;
    XmlParseError record;
};

void Record(xmlParserCtxtPtr ctxt, std::int32_t code, std::int32_t line, std::int32_t linePos,
            const std::string& reason) {
    auto* first = static_cast<FirstError*>(ctxt->_private);
    if (first->seen) return;
    first->seen = true;
    // The input is never converted, so the consumed count is the offset in the source bytes.
    first->record = {code, line, linePos, static_cast<std::int32_t>(xmlByteConsumed(ctxt)), reason};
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
    xmlStopParser(ctxt);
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

// Parses with a fresh context, which it frees; nullptr when ctxt is nullptr (out of memory).
xmlDocPtr Parse(xmlParserCtxtPtr ctxt, XmlParseError& error) {
    if (ctxt == nullptr) {
        error = {XML_ERR_NO_MEMORY, 0, 0, 0, "out of memory"};
        return nullptr;
    }
    FirstError first;
    ctxt->_private = &first;
    ctxt->sax->serror = RecordError;
    ctxt->sax->internalSubset = RefuseDocumentType;
    xmlCtxtUseOptions(ctxt, kParseOptions);
    {
        ScopedErrorRouting routing(RecordError, ctxt);
        xmlParseDocument(ctxt);
    }
    xmlDocPtr doc = ctxt->myDoc;
    // A namespace error (an undeclared prefix) makes the document unusable, as it does for
    // the Windows parser, although libxml2 calls the document well-formed.
    const bool ok = doc != nullptr && ctxt->wellFormed != 0 && ctxt->nsWellFormed != 0;
    xmlFreeParserCtxt(ctxt);
    if (ok) {
        DropWhitespaceText(doc);
        return doc;
    }
    xmlFreeDoc(doc);
    error = first.seen ? first.record
                       : XmlParseError{XML_ERR_INTERNAL_ERROR, 0, 0, 0, "the document cannot be parsed"};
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

xmlDocPtr ParseXmlFile(const std::string& path, XmlParseError& error) {
    error = XmlParseError{};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = ReadError(path, errno);
        return nullptr;
    }
    // The declaration and the byte-order mark are at the start; the parser then reads the file
    // from its beginning again.
    char start[4096];
    const std::size_t count = std::fread(start, 1, sizeof start, file.get());
    if (std::ferror(file.get()) != 0) {
        error = ReadError(path, errno);
        return nullptr;
    }
    if (!MayParse(std::string_view(start, count), true, error)) return nullptr;
    std::rewind(file.get());
    FileSource source{file.get()};
    xmlDocPtr doc = Parse(xmlCreateIOParserCtxt(nullptr, nullptr, FileSource::Read, nullptr, &source,
                                                XML_CHAR_ENCODING_NONE),
                          error);
    if (source.readError != 0) {
        xmlFreeDoc(doc);
        error = ReadError(path, source.readError);
        return nullptr;
    }
    return doc;
}

xmlDocPtr ParseXmlText(const std::string& text, XmlParseError& error) {
    error = XmlParseError{};
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        error = {XML_ERR_INTERNAL_ERROR, 0, 0, 0, "the document is larger than 2 GB"};
        return nullptr;
    }
    if (!MayParse(text, false, error)) return nullptr;
    return Parse(xmlCreateMemoryParserCtxt(text.data(), static_cast<int>(text.size())), error);
}

}  // namespace torvik::platform::libxml
