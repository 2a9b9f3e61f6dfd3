// The one-pass reader on libxml2's text reader: the parser's own checks, no document kept.
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/Xml.h"
#include "platform/linux/LibxmlErrorRouting.h"
#include "platform/linux/LibxmlParse.h"
#include "platform/linux/LibxmlStrings.h"

namespace torvik::platform {
namespace {

// The reader takes the DOM's options and checks, so that a document reads alike both ways.
constexpr int kReadOptions = libxml::kParseOptions;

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

void StartElement(xmlTextReaderPtr reader, XmlContentHandler& handler, XmlAttributes& attributes) {
    attributes.clear();
    const std::string_view name = View(xmlTextReaderConstName(reader));
    const bool empty = xmlTextReaderIsEmptyElement(reader) == 1;
    if (xmlTextReaderHasAttributes(reader) == 1) {
        for (int more = xmlTextReaderMoveToFirstAttribute(reader); more == 1;
             more = xmlTextReaderMoveToNextAttribute(reader))
            attributes.emplace_back(View(xmlTextReaderConstName(reader)), View(xmlTextReaderConstValue(reader)));
        xmlTextReaderMoveToElement(reader);
    }
    handler.StartElement(name, attributes);
    if (empty) handler.EndElement();
}

// Hands over the reader's nodes until the end or the first error.
bool Read(xmlTextReaderPtr reader, XmlContentHandler& handler, XmlParseError& error) {
    FirstError first;
    first.reader = reader;
    xmlTextReaderSetStructuredErrorHandler(reader, RecordError, &first);
    libxml::ScopedErrorRouting routing(RecordError, &first);
    XmlAttributes attributes;
    int status;
    while ((status = xmlTextReaderRead(reader)) == 1 && !first.seen) {
        switch (xmlTextReaderNodeType(reader)) {
            case XML_READER_TYPE_ELEMENT: StartElement(reader, handler, attributes); break;
            case XML_READER_TYPE_DOCUMENT_TYPE:
                error = libxml::DocumentTypeRefused(xmlTextReaderGetParserLineNumber(reader),
                                                    xmlTextReaderGetParserColumnNumber(reader));
                return false;
            case XML_READER_TYPE_END_ELEMENT: handler.EndElement(); break;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                handler.Characters(View(xmlTextReaderConstValue(reader)));
                break;
            default: break;
        }
    }
    if (status == 0 && !first.seen) return true;
    error = first.seen ? first.record : XmlParseError{XML_ERR_INTERNAL_ERROR, 0, 0, 0, "the document cannot be parsed"};
    return false;
}

}  // namespace

bool ReadXmlText(std::string_view text, XmlContentHandler& handler, XmlParseError& error) {
    error = XmlParseError{};
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        error = {XML_ERR_INTERNAL_ERROR, 0, 0, 0, "the document is larger than 2 GB"};
        return false;
    }
    if (!libxml::MayParse(text, false, error)) return false;
    // The text is read in place. Naming its encoding spares the parser a detour that takes
    // twice as long as the parse itself.
    Reader reader(xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kReadOptions));
    if (!reader) {
        error = {XML_ERR_NO_MEMORY, 0, 0, 0, "out of memory"};
        return false;
    }
    return Read(reader.get(), handler, error);
}

bool ReadXmlFile(const std::string& path, XmlContentHandler& handler, XmlParseError& error) {
    error = XmlParseError{};
    // The reader would report a missing file as a parse error; say why it cannot be read.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = {XML_IO_LOAD_ERROR, 0, 0, 0,
                 "Cannot read the file \"" + path + "\": " + std::generic_category().message(errno)};
        return false;
    }
    char start[4096];
    const std::size_t read = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    if (!libxml::MayParse(std::string_view(start, read), true, error)) return false;
    Reader reader(xmlReaderForFile(path.c_str(), nullptr, kReadOptions));
    if (!reader) {
        error = {XML_IO_LOAD_ERROR, 0, 0, 0, "Cannot read the file \"" + path + "\""};
        return false;
    }
    return Read(reader.get(), handler, error);
}

}  // namespace torvik::platform
