// The compact document that scripts build on Linux against the platform's DOM: the same calls
// must answer the same and save the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "DoorsFixture.h"
#include "common/Utilities.h"
#include "platform/Error.h"
#include "sim/doors/CompactDocument.h"
#include "sim/doors/PlatformScriptDocument.h"

namespace torvik::sim::doors::testing {
namespace {

using Element = ScriptDocument::Element;

// Texts that make trouble somewhere: markup, quotes, line breaks, tab, control characters,
// letters beyond ASCII, the empty text, and a NUL inside.
const std::vector<std::string> kTexts = {
    "plain", "a < b & c > d", "\"quoted\" 'single'", "line\nbreak", "crlf\r\nbreak", "tab\there", "ctrl\x01" "char",
    "]]> and <![CDATA[", "Größe €", "日本語 😀", "", "  blanks  ", std::string("before\0after", 12)};

// Calls on one document, each one's outcome noted: its error's text, or what it answered.
class Calls {
public:
    // Keeps a reference only, so the document must outlive this object.
    explicit Calls(ScriptDocument& document) : document_(document) {}

    std::string Log() const { return log_; }
    ScriptDocument& Document() { return document_; }

    // An element of a valid name.
    Element New(const std::string& name) { return document_.CreateElement(name); }
    // Notes a torvik::Error as its description and lets the scenario go on, so refused calls can
    // be compared too. Other exceptions pass through and fail the test.
    void Try(const std::function<void()>& call) {
        try {
            call();
            log_ += "ok\n";
        } catch (const torvik::Error& error) {
            log_ += error.Description() + "\n";
        }
    }
    void Text(Element element) { log_ += "[" + document_.Text(element) + "]\n"; }
    // Notes whether there was a root before the call, and sets the element only if there was none.
    // A second call therefore never replaces a root; it just adds "has root" to the log.
    void Root(Element element) {
        log_ += document_.HasDocumentElement() ? "has root\n" : "no root\n";
        if (!document_.HasDocumentElement()) document_.SetDocumentElement(element);
    }

private:
    ScriptDocument& document_;
    std::string log_;
};

using Scenario = std::function<void(Calls&)>;

// The module export as script 103 builds it, with every trouble text as a name and a value.
void Export(Calls& calls) {
    ScriptDocument& dom = calls.Document();
    dom.AppendProcessingInstruction("xml", "version='1.0' encoding='UTF-8'");
    const Element root = calls.New("DoorsModule");
    calls.Root(root);
    const Element attributes = calls.New("Attributes");
    dom.AppendChild(root, attributes);
    const Element objects = calls.New("Objects");
    dom.AppendChild(root, objects);
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        const Element attribute = calls.New("Attribute");
        dom.SetAttribute(attribute, "Name", kTexts[i]);
        dom.SetAttribute(attribute, "ID", std::to_string(i));
        dom.AppendChild(attributes, attribute);
        const Element object = calls.New("Object");
        dom.AppendChild(objects, object);
        for (std::size_t j = 0; j < kTexts.size(); ++j) {
            const Element value = calls.New("a" + std::to_string(j));
            // The shift by i puts every text under every element name: with 13 texts, a0 holds
            // text 0 in the first object and text 1 in the second, and the index wraps around at
            // the end.
            dom.SetText(value, kTexts[(i + j) % kTexts.size()]);
            dom.AppendChild(object, value);
            calls.Text(value);
        }
        // Reads the text of an element that has only element children, so the values below it have
        // to be gathered in order.
        calls.Text(object);
    }
}

// Names the DOM refuses or takes, for elements, attributes and instructions.
void Names(Calls& calls) {
    ScriptDocument& dom = calls.Document();
    const Element root = calls.New("r");
    calls.Root(root);
    // The names that are accepted stay in the document, so the saved bytes check them a second
    // time. A refused element name throws before AppendChild is reached and leaves the tree as it
    // was.
    for (const std::string name : {"", "1a", "a b", " a", "a:b", "_x", "-x", "x-1.y", "Größe", "日本", "a\x01",
                                   "xml", "x?", "a>"}) {
        calls.Try([&] { dom.AppendChild(root, dom.CreateElement(name)); });
        calls.Try([&] { dom.SetAttribute(root, name, "v"); });
        calls.Try([&] { dom.AppendProcessingInstruction(name, "d"); });
    }
    // The explicit length keeps the NUL and what follows it in the string; built from the bare
    // literal, the name would end at "ok".
    calls.Try([&] { dom.AppendChild(root, dom.CreateElement(std::string("ok\0no", 5))); });
    calls.Try([&] { dom.CreateElement(std::string("\0no", 3)); });
}

// Moves, text set over children, texts got from below, and appends the DOM refuses.
void Moves(Calls& calls) {
    ScriptDocument& dom = calls.Document();
    const Element r = calls.New("r");
    const Element a = calls.New("a");
    const Element b = calls.New("b");
    const Element c = calls.New("c");
    // c goes under a while a itself is still outside the tree, so a detached subtree is built
    // first and attached later.
    dom.AppendChild(a, c);
    calls.Root(r);
    dom.AppendChild(r, a);
    dom.AppendChild(r, b);
    dom.SetText(c, "deep");
    // Moves c from a to b. Appending a again then puts it behind b, so r holds b with c, followed
    // by a.
    dom.AppendChild(b, c);
    dom.AppendChild(r, a);
    calls.Text(r);
    // Three appends that would close a loop: an element under itself, the root under its
    // descendant, and a parent under its own child.
    calls.Try([&] { dom.AppendChild(c, c); });
    calls.Try([&] { dom.AppendChild(c, r); });
    calls.Try([&] { dom.AppendChild(c, b); });
    dom.SetText(a, "a's");
    // Takes b, with c still inside it, out of r and places it behind the text of a.
    dom.AppendChild(a, b);
    dom.SetText(c, std::string("\0hidden", 7));
    calls.Text(r);
    // Setting an empty text clears out the children of r, yet a, b and c are used again below:
    // elements removed this way must remain valid handles.
    dom.SetText(r, "");
    calls.Text(r);
    // c, then b, then a return to r one at a time, each taken out of wherever it was, so the text
    // read at the end follows that order.
    dom.AppendChild(r, c);
    dom.SetText(b, "b's");
    dom.AppendChild(r, b);
    dom.AppendChild(r, a);
    calls.Text(r);
}

// The root moved under an element and another made root; instructions around it.
void Roots(Calls& calls) {
    ScriptDocument& dom = calls.Document();
    dom.AppendProcessingInstruction("first", "");
    const Element r = calls.New("r");
    const Element s = calls.New("s");
    calls.Root(r);
    // r is already the root, so this only notes "has root" and s stays outside the document.
    calls.Root(s);
    dom.AppendProcessingInstruction("before-root", "data with spaces");
    // Moving r under s leaves the document without a root, which is what allows the next Root call
    // to set s.
    dom.AppendChild(s, r);
    calls.Root(s);
    dom.AppendProcessingInstruction("xml", "version='1.0'");
    dom.AppendProcessingInstruction("xml", "second");
    dom.AppendProcessingInstruction("last", "?");
    calls.Try([&] { dom.AppendProcessingInstruction("x", "a?>b"); });
    // The "?>" comes after a NUL, so code that stops reading at the NUL would miss it. Both
    // documents have to decide alike.
    calls.Try([&] { dom.AppendProcessingInstruction("y", std::string("a\0?>", 4)); });
}

void Attributes(Calls& calls) {
    ScriptDocument& dom = calls.Document();
    const Element r = calls.New("r");
    calls.Root(r);
    // The name comes from the length of the value in bytes, so some names repeat: the quoted text
    // and the CDATA text both have 17 bytes, and the second replaces the first under a17.
    for (const std::string& value : kTexts) dom.SetAttribute(r, "a" + std::to_string(value.size()), value);
    // a0 and a5 exist already, from the empty text and from "plain", so these two calls replace
    // values instead of adding attributes.
    dom.SetAttribute(r, "a0", "set again, first");
    dom.SetAttribute(r, "a5", "");
    dom.SetAttribute(r, "xmlns", "urn:x");
    const Element child = calls.New("c");
    dom.AppendChild(r, child);
    // The same name on another element must not touch the a0 of the root.
    dom.SetAttribute(child, "a0", "other element");
}

// Leaves the document without a root, so that saving an empty document is compared as well.
void Nothing(Calls&) {}

struct Case {
    const char* name;
    Scenario scenario;
};

const Case kCases[] = {{"Export", Export},   {"Names", Names},           {"Moves", Moves},
                       {"Roots", Roots},     {"Attributes", Attributes}, {"Nothing", Nothing}};

// The outcomes of the scenario's calls on the document, then its saved bytes (or why not).
std::string Outcomes(ScriptDocument& document, const Scenario& scenario, const std::string& path) {
    // Both documents go through this with the same path, so the file is removed before the save
    // and after the read; otherwise a failed save could pick up the bytes of the other document.
    // The save runs inside Try, which puts its error in the log.
    Calls calls(document);
    scenario(calls);
    std::filesystem::remove(path);
    calls.Try([&] { document.Save(path); });
    const std::string saved = calls.Log() + "saved:\n" + ReadBytes(path);
    std::filesystem::remove(path);
    return saved;
}

class ScriptDocumentTest : public ::testing::TestWithParam<Case> {
protected:
    // The file is named after the scenario, so cases running at the same time do not overwrite
    // each other.
    static std::string PathOf(const char* name) {
        return (std::filesystem::path(torvik::TempFolder()) / (std::string(name) + ".xml")).string();
    }
};

TEST_P(ScriptDocumentTest, CompactAnswersAndSavesAsTheDom) {
    const Case& c = GetParam();
    const std::string path = PathOf(c.name);
    CompactDocument compact;
    PlatformScriptDocument dom;
    // The order of the two calls is left to the compiler, which is harmless because Outcomes
    // cleans up the shared path itself.
    EXPECT_EQ(Outcomes(compact, c.scenario, path), Outcomes(dom, c.scenario, path));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScriptDocumentTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ScriptDocumentSaveTest, AFileThatCannotBeWrittenFailsAlike) {
    const std::string folder = torvik::TempFolder();
    // Three ways to fail: the path is a folder, its parent folder is missing, or it is empty.
    for (const std::string& path : {folder, folder + "/missing/x.xml", std::string()}) {
        CompactDocument compact;
        PlatformScriptDocument dom;
        // The casts give both pointers one type, without which the braced list could not be
        // deduced.
        for (ScriptDocument* document : {static_cast<ScriptDocument*>(&compact), static_cast<ScriptDocument*>(&dom)})
            document->SetDocumentElement(document->CreateElement("r"));
        std::string compactError;
        std::string domError;
        try {
            compact.Save(path);
        } catch (const torvik::Error& error) {
            compactError = error.Source() + ": " + error.Description();
        }
        try {
            dom.Save(path);
        } catch (const torvik::Error& error) {
            domError = error.Source() + ": " + error.Description();
        }
        // Guards the comparison below: if both saves succeeded, two empty strings would be equal
        // and the test would pass without having seen a failure.
        EXPECT_FALSE(domError.empty()) << path;
        EXPECT_EQ(compactError, domError);
    }
}

// A document far larger than the flush buffer and a deep chain: written whole, in order.
TEST(ScriptDocumentSaveTest, LargeAndDeepDocumentsAreWrittenWhole) {
    CompactDocument compact;
    PlatformScriptDocument dom;
    for (ScriptDocument* document : {static_cast<ScriptDocument*>(&compact), static_cast<ScriptDocument*>(&dom)}) {
        const Element root = document->CreateElement("r");
        document->SetDocumentElement(root);
        Element parent = root;
        for (int depth = 0; depth < 2000; ++depth) {
            const Element child = document->CreateElement("d");
            document->AppendChild(parent, child);
            parent = child;
        }
        const std::string value(1000, 'v');
        // 3000 texts of more than 1000 bytes make over 3 million bytes, above the 2,097,152
        // checked below. The number shows a lost or swapped piece, and the "&" forces escaping
        // throughout the file.
        for (int i = 0; i < 3000; ++i) {
            const Element child = document->CreateElement("e");
            document->SetText(child, value + std::to_string(i) + "&");
            document->AppendChild(root, child);
        }
    }
    const std::string path = (std::filesystem::path(torvik::TempFolder()) / "large.xml").string();
    compact.Save(path);
    // The bytes are read before the second save, which writes to the same path.
    const std::string compactBytes = ReadBytes(path);
    dom.Save(path);
    const std::string domBytes = ReadBytes(path);
    std::filesystem::remove(path);
    EXPECT_GT(compactBytes.size(), 2u << 20);
    // Compares inside EXPECT_TRUE so that a failure prints the two sizes and not megabytes of XML.
    EXPECT_TRUE(compactBytes == domBytes) << "the files differ in size " << compactBytes.size() << " against "
                                          << domBytes.size();
}

}  // namespace
}  // namespace torvik::sim::doors::testing
