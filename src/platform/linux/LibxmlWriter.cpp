/*
 * Appends a libxml2 document to one string, node by node in document order, without changing the
 * tree. SerializeXml passes the top-level nodes one at a time to AppendNode, which follows the
 * children, next and parent links and writes the tags of elements that have children. AppendLeaf
 * writes the nodes that the walk does not enter. The order of the calls is the order of the
 * output.
 */
#include "platform/linux/LibxmlWriter.h"

#include "platform/linux/LibxmlStrings.h"

namespace torvik::platform::libxml {
namespace {

enum class Escape { Text, Attribute };

// Markup is escaped; an attribute also escapes its quote and the white space that a parser
// would otherwise normalise; a carriage return is escaped everywhere so that it survives.
void AppendEscaped(std::string& out, const xmlChar* text, Escape escape) {
    // A null text adds nothing, so a declaration with a null href comes out as xmlns="".
    if (text == nullptr) return;
    const bool attribute = escape == Escape::Attribute;
    for (; *text != 0; ++text) {
        switch (*text) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            // This also keeps "]]>" out of text, where XML forbids it: it is written as "]]&gt;".
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;
            case '"': out += attribute ? "&quot;" : "\""; break;
            case '\t': out += attribute ? "&#9;" : "\t"; break;
            case '\n': out += attribute ? "&#10;" : "\n"; break;
            // The bytes of a multi-byte UTF-8 character are 0x80 or higher, so they match no case
            // above and pass through unchanged.
            default: out += static_cast<char>(*text);
        }
    }
}

void AppendRaw(std::string& out, const xmlChar* text) {
    if (text != nullptr) out += reinterpret_cast<const char*>(text);
}

void AppendStartTag(std::string& out, xmlNodePtr element) {
    out += '<';
    out += QualifiedName(element);
    // libxml2 keeps namespace declarations apart from the attributes; without this loop a reload
    // would find the prefixes undeclared.
    for (xmlNsPtr ns = element->nsDef; ns != nullptr; ns = ns->next) {
        out += " xmlns";
        if (ns->prefix != nullptr) {
            out += ':';
            AppendRaw(out, ns->prefix);
        }
        out += "=\"";
        AppendEscaped(out, ns->href, Escape::Attribute);
        out += '"';
    }
    for (xmlAttrPtr attr = element->properties; attr != nullptr; attr = attr->next) {
        out += ' ';
        out += QualifiedName(reinterpret_cast<xmlNodePtr>(attr));
        out += "=\"";
        // A value is a list of nodes. An entity reference goes back by name, since escaping it
        // would turn its & into &amp;. An attribute without children is written as "".
        for (xmlNodePtr part = attr->children; part != nullptr; part = part->next) {
            if (part->type == XML_ENTITY_REF_NODE) {
                out += '&';
                AppendRaw(out, part->name);
                out += ';';
            } else {
                AppendEscaped(out, part->content, Escape::Attribute);
            }
        }
        out += '"';
    }
}

void AppendCData(std::string& out, const xmlChar* text) {
    // "]]>" cannot stand inside a section: it is split across two.
    std::string content = FromXml(text);
    // "a]]>b" gives a section holding "a]]" and a second one holding ">b". Each round removes at
    // least two characters, so the loop ends.
    for (std::size_t at; (at = content.find("]]>")) != std::string::npos;) {
        out += "<![CDATA[" + content.substr(0, at + 2) + "]]>";
        content.erase(0, at + 2);
    }
    out += "<![CDATA[" + content + "]]>";
}

// Everything but an element with children, which the walk below opens and closes.
void AppendLeaf(std::string& out, xmlNodePtr node) {
    switch (node->type) {
        case XML_ELEMENT_NODE:
            AppendStartTag(out, node);
            out += "/>";
            break;
        case XML_TEXT_NODE: AppendEscaped(out, node->content, Escape::Text); break;
        case XML_CDATA_SECTION_NODE: AppendCData(out, node->content); break;
        case XML_COMMENT_NODE:
            out += "<!--";
            AppendRaw(out, node->content);
            out += "-->";
            break;
        case XML_PI_NODE:
            out += "<?";
            AppendRaw(out, node->name);
            if (node->content != nullptr && *node->content != 0) {
                out += ' ';
                AppendRaw(out, node->content);
            }
            out += "?>";
            break;
        case XML_ENTITY_REF_NODE:
            out += '&';
            AppendRaw(out, node->name);
            out += ';';
            break;
        case XML_DTD_NODE: {
            // libxml2 writes the DTD itself, unindented. The content belongs to the buffer, so it
            // is copied before the buffer is freed.
            xmlBufferPtr buffer = xmlBufferCreate();
            if (buffer == nullptr) throw std::bad_alloc();
            xmlNodeDump(buffer, node->doc, node, 0, 0);
            AppendRaw(out, xmlBufferContent(buffer));
            xmlBufferFree(buffer);
            break;
        }
        default: break;
    }
}

// Walks the subtree without recursion, so any depth is written.
void AppendNode(std::string& out, xmlNodePtr top) {
    xmlNodePtr node = top;
    for (;;) {
        // Only elements are entered; a DTD or an entity reference is written whole by AppendLeaf,
        // even if it has children.
        if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
            AppendStartTag(out, node);
            out += '>';
            node = node->children;
            continue;
        }
        AppendLeaf(out, node);
        // Climbs until a node has a next sibling, closing each parent on the way. For top
        // <a><b/>x</a>, the text x has none, so </a> is written and the walk ends at top. Testing
        // top first keeps the walk from running on into top's own siblings.
        while (node != top && node->next == nullptr) {
            node = node->parent;
            out += "</" + QualifiedName(node) + '>';
        }
        if (node == top) return;
        node = node->next;
    }
}

}  // namespace

std::string SerializeXml(xmlDocPtr doc) {
    std::string out;
    for (xmlNodePtr node = doc->children; node != nullptr; node = node->next) {
        // The break goes before every node but the first, so the output gets no trailing line
        // break from here.
        if (node != doc->children) out += "\r\n";
        AppendNode(out, node);
    }
    return out;
}

}  // namespace torvik::platform::libxml
