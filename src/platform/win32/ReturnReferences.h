// Carriage returns through Wine's SAX reader. It hands over a carriage return that the file
// writes as a character reference (&#13;, as every DOM saves a value's CR) as a line feed,
// where the DOM keeps it: a value's CR LF would arrive as LF LF. So the one-pass file reader
// puts its bytes through this filter first, which writes each such reference in the character
// data as U+FDD0, a noncharacter no value holds, and a U+FDD0 or U+FDD1 that the file itself
// holds (as bytes or a reference) after the escape U+FDD1; ReturnDecoder gives back the text.
// Markup, CDATA sections and comments pass unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torvik::win32 {

inline constexpr wchar_t kReturnMark = 0xFDD0;
inline constexpr wchar_t kEscapeMark = 0xFDD1;

class ReturnReferences {
public:
    // Appends to `out` what `piece`, the document's next bytes, becomes.
    void Filter(std::string_view piece, std::string& out);
    // Appends what the document's end completes.
    void Finish(std::string& out);

private:
    enum class Place { Content, Reference, Marked, MarkupStart, Tag, Cdata, Comment };
    void Step(char c, std::string& out);
    void StepContent(char c, std::string& out);
    void EndReference(char c, std::string& out);
    void StepMarked(char c, std::string& out);
    void StartMarkup(char c, std::string& out);
    void StepTag(char c, std::string& out);

    Place place_ = Place::Content;
    std::string held_;         // a reference being read, or the first bytes of a mark's UTF-8
    std::size_t closing_ = 0;  // how much of "]]>" or "-->" the last bytes were
    char quote_ = 0;           // the quote of the attribute value a tag is in
};

// Gives back the text of character data that went through ReturnReferences; the data may
// arrive in any number of pieces.
class ReturnDecoder {
public:
    // Decodes `text` in place.
    void Decode(std::wstring& text);

private:
    bool escaped_ = false;  // the last piece ended with the escape
};

}  // namespace torvik::win32
