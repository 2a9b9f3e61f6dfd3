#include "sim/doors/XmlText.h"

namespace torvik::sim::doors {

namespace {

const char* TextEntity(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '\r': return "&#13;";
        default: return nullptr;
    }
}

const char* AttributeEntity(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        case '\t': return "&#9;";
        case '\n': return "&#10;";
        case '\r': return "&#13;";
        default: return nullptr;
    }
}

// Appends the text with the characters that have an entity replaced by it; the runs between
// them are appended whole, which keeps large exports fast.
void AppendEscaped(std::string& out, std::string_view text, const char* (*entityOf)(char)) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = entityOf(text[i]);
        if (entity == nullptr) continue;
        out.append(text.data() + run, i - run);
        out += entity;
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) { AppendEscaped(out, text, TextEntity); }

void AppendXmlAttributeValue(std::string& out, std::string_view value) {
    AppendEscaped(out, value, AttributeEntity);
}

}  // namespace torvik::sim::doors
