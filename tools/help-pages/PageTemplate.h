// Turns a help page's source into HTML: every {{...}} directive is replaced by text that comes
// from the program (catalogue texts, texts of the code, titles, links between topics,
// screenshots), so the help never carries a hand-copied message.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace torvik::helppages {

struct PageContext {
    // The page's title, already known from the topic list.
    std::string title;
    // Resolves the page of a topic by its name in the code ("Options"); throws for an unknown one.
    std::function<std::string(const std::string&)> pageOfTopic;
    // Called with each picture a page shows, so the caller can put it into the help file.
    std::function<void(const std::string&)> usePicture;
};

// Escapes a text for HTML; line breaks become <br>.
std::string HtmlText(const std::string& text);

// Expands the directives of a page source:
//   {{msg N}}        the catalogue text N, escaped, "%s" shown as an ellipsis in italics
//   {{code Name}}    the text of the code named Name (code-texts/CodeTexts.h), escaped
//   {{title}}        the page's title
//   {{link Name}}    a link to the topic Name, its title as the text
//   {{shot File}}    a screenshot (File names a PNG of docs/screenshots)
// Throws std::runtime_error for an unknown directive.
std::string ExpandPage(const std::string& source, const PageContext& context,
                       const std::function<std::string(const std::string&)>& titleOfTopic);

}  // namespace torvik::helppages
