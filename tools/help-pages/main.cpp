// Writes the help project of OVDOORS.chm: one HTML page per help topic from the page sources
// under docs/help/pages, the style sheet and the screenshots they use, the table of contents and
// the project file whose map gives each context number its page.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/HelpTopics.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "help-pages/PageTemplate.h"

namespace fs = std::filesystem;
using torvik::help::kTopics;
using torvik::help::Topic;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // This one check covers a failed open as well, because writing to a stream that did not open
    // leaves it in a failed state.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string TitleOf(const Topic& topic) {
    // A titleMessage of 0 marks a topic whose title is the fixed titleText instead of a catalogue
    // text.
    return topic.titleMessage != 0 ? torvik::ResString(topic.titleMessage) : topic.titleText;
}

// The context's name in the help project: the code's name with a prefix.
std::string ContextName(const Topic& topic) { return std::string("IDH_") + topic.name; }

// Links and page names in the sources are resolved here, so a misspelled topic in a {{link}} stops
// the whole run instead of producing a dead link.
const Topic& TopicNamed(const std::string& name) {
    for (const Topic& topic : kTopics)
        if (name == topic.name) return topic;
    throw std::runtime_error("no help topic named " + name);
}

// Adds the page's pictures to the caller's set, which collects them over all topics. The callback
// holds that set by reference and is used while ExpandPage runs.
std::string Page(const Topic& topic, const fs::path& sources, std::set<std::string>& pictures) {
    torvik::helppages::PageContext context{
        TitleOf(topic), [](const std::string& name) { return std::string(TopicNamed(name).page); },
        [&](const std::string& file) { pictures.insert(file); }};
    const std::string body = torvik::helppages::ExpandPage(
        ReadFile(sources / topic.page), context, [](const std::string& name) { return TitleOf(TopicNamed(name)); });
    // The context keeps the raw title because the {{title}} directive escapes it itself; this
    // escaped copy serves the head and the heading.
    const std::string title = torvik::helppages::HtmlText(context.title);
    return "<!DOCTYPE html>\n<html><head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
           "<title>" + title + "</title>\n<link rel=\"stylesheet\" href=\"help.css\">\n</head><body>\n<h1>" +
           title + "</h1>\n" + body + "</body></html>\n";
}

std::string Contents() {
    std::string hhc = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML><BODY>\n<UL>\n";
    for (const Topic& topic : kTopics)
        hhc += "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" +
               torvik::helppages::HtmlText(TitleOf(topic)) + "\"><param name=\"Local\" value=\"" + topic.page +
               "\"></OBJECT>\n";
    return hhc + "</UL>\n</BODY></HTML>\n";
}

std::string Project(const std::set<std::string>& files) {
    // The first topic's page becomes the default topic, so the order of kTopics matters here and
    // the table must not be empty.
    std::string hhp = "[OPTIONS]\nCompiled file=OVDOORS.chm\nContents file=OVDOORS.hhc\nDefault topic=" +
                      std::string(kTopics.front().page) + "\nTitle=" + torvik::ResString(torvik::msg::kProductName) +
                      "\nLanguage=0x409 English (United States)\n\n[FILES]\n";
    for (const std::string& file : files) hhp += file + "\n";
    // The two sections meet in the context name: [ALIAS] gives it a page and [MAP] gives it a
    // number. A topic named Options appears in both as IDH_Options, and both take the name from
    // ContextName so that they cannot drift apart.
    hhp += "\n[ALIAS]\n";
    for (const Topic& topic : kTopics) hhp += ContextName(topic) + "=" + topic.page + "\n";
    hhp += "\n[MAP]\n";
    for (const Topic& topic : kTopics)
        hhp += "#define " + ContextName(topic) + " " + std::to_string(topic.number) + "\n";
    return hhp;
}

}  // namespace

int main(int argc, char** argv) {
    // The count includes the program's own name, so three arguments make 4.
    if (argc != 4) {
        std::cerr << "usage: help-pages PAGE-SOURCES SCREENSHOTS OUTPUT-FOLDER\n";
        return 1;
    }
    try {
        const fs::path sources = argv[1], screenshots = argv[2], output = argv[3];
        fs::create_directories(output);
        // Both are sets, so a picture shown on several pages is copied once and listed once in the
        // project.
        std::set<std::string> files{"help.css"}, pictures;
        fs::copy_file(sources / "help.css", output / "help.css", fs::copy_options::overwrite_existing);
        for (const Topic& topic : kTopics) {
            WriteFile(output / topic.page, Page(topic, sources, pictures));
            files.insert(topic.page);
        }
        // This loop has to follow the one over the topics, since expanding the pages is what fills
        // the set of pictures. A picture missing from the screenshots folder makes copy_file throw
        // and ends the run with 1.
        for (const std::string& picture : pictures) {
            fs::copy_file(screenshots / picture, output / picture, fs::copy_options::overwrite_existing);
            files.insert(picture);
        }
        WriteFile(output / "OVDOORS.hhc", Contents());
        // The project comes last because its file list needs the pages and pictures gathered
        // above.
        WriteFile(output / "OVDOORS.hhp", Project(files));
    } catch (const std::exception& error) {
        std::cerr << "help-pages: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
