// The one-pass reader on libxml2's text reader: the parser's own checks, no document kept.
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <climits>
#include <memory>

#include "platform/Xml.h"
#include "platform/linux/LibxmlErrorRouting.h"
#include "platform/linux/LibxmlStrings.h"

namespace torvik::platform {
namespace {

constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_COMPACT | XML_PARSE_IGNORE_ENC;

struct ReaderDeleter {
    void operator()(xmlTextReaderPtr reader) const { xmlFreeTextReader(reader); }
};
using Reader = std::unique_ptr<xmlTextReader, ReaderDeleter>;

struct FirstError {
    xmlTextReaderPtr reader = nullptr;
    bool seen = false;
    XmlParseError record;
};

void RecordError(void* data, xmlErrorPtr error) {
    auto* first = static_cast<FirstError*>(data);
    if (first->seen || error->level < XML_ERR_ERROR) return;
    first->seen = true;
    first->record.errorCode = error->code;
    first->record.line = error->line;
    first->record.linePos = error->int2;
    first->record.filePos = first->reader ? static_cast<std::int32_t>(xmlTextReaderByteConsumed(first->reader)) : 0;
    first->record.reason = libxml::TrimmedMessage(error->message);
}

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

// Hands the current node to the handler.
void Deliver(xmlTextReaderPtr reader, XmlContentHandler& handler) {
    switch (xmlTextReaderNodeType(reader)) {
        case XML_READER_TYPE_ELEMENT:
            handler.StartElement(View(xmlTextReaderConstName(reader)));
            if (xmlTextReaderIsEmptyElement(reader) == 1) handler.EndElement();
            return;
        case XML_READER_TYPE_END_ELEMENT: handler.EndElement(); return;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: handler.Characters(View(xmlTextReaderConstValue(reader))); return;
        default: return;
    }
}

}  // namespace

bool ReadXmlText(std::string_view text, XmlContentHandler& handler, XmlParseError& error) {
    error = XmlParseError{};
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        error = {XML_ERR_INTERNAL_ERROR, 0, 0, 0, "the document is larger than 2 GB"};
        return false;
    }
    if (text.empty()) {
        error = {XML_ERR_DOCUMENT_EMPTY, 1, 1, 0, "Document is empty"};
        return false;
    }
    xmlInitParser();
    // The reader reads the caller's text in place.
    Reader reader(xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kReadOptions));
    if (!reader) {
        error = {XML_ERR_NO_MEMORY, 0, 0, 0, "out of memory"};
        return false;
    }
    FirstError first;
    first.reader = reader.get();
    xmlTextReaderSetStructuredErrorHandler(reader.get(), RecordError, &first);
    libxml::ScopedErrorRouting routing(RecordError, &first);
    int status;
    while ((status = xmlTextReaderRead(reader.get())) == 1 && !first.seen) Deliver(reader.get(), handler);
    if (status == 0 && !first.seen) return true;
    error = first.seen ? first.record : XmlParseError{XML_ERR_INTERNAL_ERROR, 0, 0, 0, "the document cannot be parsed"};
    return false;
}

}  // namespace torvik::platform
