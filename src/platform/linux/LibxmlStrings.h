// Conversions between the add-in's UTF-8 std::string and libxml2's xmlChar texts.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlstring.h>

#include <string>

namespace torvik::platform::libxml {

inline const xmlChar* ToXml(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

inline std::string FromXml(const xmlChar* text) {
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// Copies a text that libxml2 allocated for the caller, then frees it.
inline std::string TakeXml(xmlChar* text) {
    std::string copy = FromXml(text);
    xmlFree(text);
    return copy;
}

// A libxml2 error message without the line break it ends with.
inline std::string TrimmedMessage(const char* message) {
    std::string text = message == nullptr ? std::string() : std::string(message);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The name of an element or attribute as written: prefix:local when it has a prefix.
inline std::string QualifiedName(xmlNodePtr node) {
    std::string name = FromXml(node->name);
    if (node->ns != nullptr && node->ns->prefix != nullptr)
        name = FromXml(node->ns->prefix) + ":" + name;
    return name;
}

}  // namespace torvik::platform::libxml
