// Saving a compact document as the platform's DOM saves one: the document's nodes one after
// another, separated by CR LF, each element written whole (an empty one as "<name/>"), markup
// escaped as XmlText escapes it. The text goes to the file through a buffer as it is made, so
// a large export needs no copy of itself in memory.
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/linux/LibxmlError.h"
#include "sim/doors/CompactDocument.h"
#include "sim/doors/XmlText.h"

namespace torvik::sim::doors {

namespace {

using torvik::platform::libxml::ThrowSaveError;

// A file written through a buffer of about 1 MB; it fails, with the system's reason, as the
// platform's DOM fails to save.
class BufferedFile {
public:
    explicit BufferedFile(std::string path) : path_(std::move(path)), file_(std::fopen(path_.c_str(), "wb")) {
        if (file_ == nullptr) ThrowSaveError(path_, errno);
    }
    ~BufferedFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    std::string& Text() { return text_; }
    void MaybeFlush() {
        if (text_.size() >= kFlushBytes) Flush();
    }
    void Close() {
        Flush();
        if (std::fclose(std::exchange(file_, nullptr)) != 0) ThrowSaveError(path_, errno);
    }

private:
    static constexpr std::size_t kFlushBytes = 1 << 20;
    void Flush() {
        if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) ThrowSaveError(path_, errno);
        text_.clear();
    }
    std::string path_;
    std::FILE* file_;
    std::string text_;
};

}  // namespace

class CompactDocumentWriter {
public:
    CompactDocumentWriter(const CompactDocument& document, BufferedFile& file)
        : document_(document), file_(file), out_(file.Text()) {}

    void Write() {
        const std::uint32_t first = At(CompactDocument::kDocument).first;
        for (std::uint32_t node = first; node != kNone; node = At(node).next) {
            if (node != first) out_ += "\r\n";
            WriteTree(node);
        }
    }

private:
    static constexpr std::uint32_t kNone = CompactDocument::kNone;

    const CompactDocument::Node& At(std::uint32_t index) const { return document_.nodes_[index]; }

    // Walks the tree without recursion, so any depth is written.
    void WriteTree(std::uint32_t top) {
        std::uint32_t node = top;
        for (;;) {
            const CompactDocument::Node& current = At(node);
            if (current.instruction) {
                WriteInstruction(current);
            } else {
                WriteStartTag(current);
                if (current.text == kNone && current.first == kNone) {
                    out_ += "/>";
                } else {
                    out_ += '>';
                    if (current.text != kNone) AppendXmlText(out_, document_.texts_[current.text]);
                    if (current.first != kNone) {
                        node = current.first;
                        continue;
                    }
                    WriteEndTag(current);
                }
            }
            file_.MaybeFlush();
            while (node != top && At(node).next == kNone) {
                node = At(node).parent;
                WriteEndTag(At(node));
            }
            if (node == top) return;
            node = At(node).next;
        }
    }

    void WriteStartTag(const CompactDocument::Node& element) {
        out_ += '<';
        out_ += document_.names_[element.name];
        for (std::uint32_t at = element.attributes; at != kNone; at = document_.attributes_[at].next) {
            const CompactDocument::Attribute& attribute = document_.attributes_[at];
            out_ += ' ';
            out_ += document_.names_[attribute.name];
            out_ += "=\"";
            AppendXmlAttributeValue(out_, document_.texts_[attribute.value]);
            out_ += '"';
        }
    }

    void WriteEndTag(const CompactDocument::Node& element) {
        out_ += "</";
        out_ += document_.names_[element.name];
        out_ += '>';
    }

    void WriteInstruction(const CompactDocument::Node& instruction) {
        out_ += "<?";
        out_ += document_.names_[instruction.name];
        const std::string_view data = document_.texts_[instruction.text];
        if (!data.empty()) {
            out_ += ' ';
            out_ += data;
        }
        out_ += "?>";
    }

    const CompactDocument& document_;
    BufferedFile& file_;
    std::string& out_;
};

void CompactDocument::Save(const std::string& path) {
    BufferedFile file(path);
    CompactDocumentWriter(*this, file).Write();
    file.Close();
}

}  // namespace torvik::sim::doors
