#include "platform/linux/LibxmlParse.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/linux/LibxmlErrorRouting.h"
#include "platform/linux/LibxmlStrings.h"

namespace torvik::platform::libxml {
namespace {

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_COMPACT;

// The first error of a parse, with the byte offset at which the parser met it.
struct FirstError {
    bool seen = false;
    XmlParseError record;
};

// Receives every error of one parse, through the parser context and, for the few reports that
// bypass it, through the thread's handler; data is the parser context in both cases.
void RecordError(void* data, xmlErrorPtr error) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(data);
    auto* first = static_cast<FirstError*>(ctxt->_private);
    if (first->seen || error->level < XML_ERR_ERROR) return;
    first->seen = true;
    first->record.errorCode = error->code;
    first->record.line = error->line;
    first->record.linePos = error->int2;
    first->record.filePos = static_cast<std::int32_t>(xmlByteConsumed(ctxt));
    first->record.reason = TrimmedMessage(error->message);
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

xmlDocPtr Parse(const std::string& bytes, bool ignoreDeclaredEncoding, XmlParseError& error) {
    error = XmlParseError{};
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = {XML_ERR_INTERNAL_ERROR, 0, 0, 0, "the document is larger than 2 GB"};
        return nullptr;
    }
    if (bytes.empty()) {
        error = {XML_ERR_DOCUMENT_EMPTY, 1, 1, 0, "Document is empty"};
        return nullptr;
    }
    xmlInitParser();
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (ctxt == nullptr) {
        error = {XML_ERR_NO_MEMORY, 0, 0, 0, "out of memory"};
        return nullptr;
    }
    FirstError first;
    ctxt->_private = &first;
    ctxt->sax->serror = RecordError;
    xmlCtxtUseOptions(ctxt, kParseOptions | (ignoreDeclaredEncoding ? XML_PARSE_IGNORE_ENC : 0));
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

bool ReadFile(const std::string& path, std::string& bytes, std::string& reason) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        reason = std::generic_category().message(errno);
        return false;
    }
    // One allocation for a whole module export instead of a chain of copies as the text grows.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size < bytes.max_size()) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    if (failed) reason = std::generic_category().message(errno);
    std::fclose(file);
    return !failed;
}

}  // namespace

xmlDocPtr ParseXmlFile(const std::string& path, XmlParseError& error) {
    std::string bytes;
    std::string reason;
    if (!ReadFile(path, bytes, reason)) {
        error = {XML_IO_LOAD_ERROR, 0, 0, 0, "Cannot read the file \"" + path + "\": " + reason};
        return nullptr;
    }
    return Parse(bytes, false, error);
}

xmlDocPtr ParseXmlText(const std::string& text, XmlParseError& error) {
    return Parse(text, true, error);
}

}  // namespace torvik::platform::libxml
