/*
 * Expands a page source in one pass from left to right. ExpandPage copies the plain stretches
 * unchanged and hands whatever stands between a {{ and the next }} to Directive, which picks the
 * replacement by its first word. Replacements are not scanned again, so braces inside an inserted
 * text stay as they are. Inserted texts pass through HtmlText, whereas the page source itself
 * counts as HTML already.
 */
#include "help-pages/PageTemplate.h"

#include <stdexcept>

#include "code-texts/CodeTexts.h"
#include "common/Resources.h"

namespace torvik::helppages {

std::string HtmlText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&nbsp;&nbsp;&nbsp;&nbsp;"; break;
            // A \r\n pair counts as one line break: the index steps over the \n, which would
            // otherwise add a second break.
            case '\r':
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                out += "<br>";
                break;
            case '\n': out += "<br>"; break;
            default: out += c;
        }
    }
    return out;
}

namespace {

std::string CatalogueText(const std::string& number) {
    // Escaping has to come before the search for %s, or the italics added below would be escaped
    // too. HtmlText leaves %s itself intact. std::stoi throws for an argument that does not start
    // with a number.
    std::string html = HtmlText(ResString(std::stoi(number)));
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t hole = html.find("%s", at);
        out.append(html, at, hole == std::string::npos ? std::string::npos : hole - at);
        if (hole == std::string::npos) return out;
        out += "<i>&hellip;</i>";
        at = hole + 2;
    }
}

std::string Directive(const std::string& body, const PageContext& context,
                      const std::function<std::string(const std::string&)>& titleOfTopic) {
    // Splits at the first blank: "link Options" gives the verb "link" and the argument "Options",
    // while "title" has no blank and leaves the argument empty.
    const std::size_t blank = body.find(' ');
    const std::string verb = body.substr(0, blank);
    const std::string argument = blank == std::string::npos ? "" : body.substr(blank + 1);
    if (verb == "msg" && !argument.empty()) return "<q class=\"msg\">" + CatalogueText(argument) + "</q>";
    if (verb == "code" && !argument.empty())
        return "<q class=\"msg\">" + HtmlText(codetexts::CodeText(argument)) + "</q>";
    if (verb == "title" && argument.empty()) return HtmlText(context.title);
    if (verb == "link" && !argument.empty())
        return "<a href=\"" + context.pageOfTopic(argument) + "\">" + HtmlText(titleOfTopic(argument)) + "</a>";
    if (verb == "shot" && !argument.empty()) {
        context.usePicture(argument);
        return "<img class=\"shot\" src=\"" + argument + "\" alt=\"\">";
    }
    // A known verb also ends here when its argument is missing or unwanted, as in "msg" alone or
    // "title x".
    throw std::runtime_error("unknown directive {{" + body + "}}");
}

}  // namespace

std::string ExpandPage(const std::string& source, const PageContext& context,
                       const std::function<std::string(const std::string&)>& titleOfTopic) {
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t open = source.find("{{", at);
        out.append(source, at, open == std::string::npos ? std::string::npos : open - at);
        if (open == std::string::npos) return out;
        const std::size_t close = source.find("}}", open);
        if (close == std::string::npos) throw std::runtime_error("a {{ without }}");
        out += Directive(source.substr(open + 2, close - open - 2), context, titleOfTopic);
        at = close + 2;
    }
}

}  // namespace torvik::helppages
