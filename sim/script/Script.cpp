#include <charconv>
#include <optional>
#include <string_view>

#include "sim/script/Script.h"

namespace torvik::headless {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Splits off the word at the start of `rest`; `rest` keeps what follows it, blanks included.
std::string_view TakeWord(std::string_view& rest) {
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

enum class ArgumentRule { None, Optional, Required };

std::optional<ArgumentRule> VerbArgument(std::string_view verb) {
    if (verb == "click" || verb == "keyclick" || verb == "press" || verb == "dblclick" ||
        verb == "dropdown" || verb == "close")
        return ArgumentRule::None;
    if (verb == "type") return ArgumentRule::Optional;
    if (verb == "select" || verb == "choose" || verb == "key") return ArgumentRule::Required;
    return std::nullopt;
}

// "line 3" of a script file; "--do 2" or "--do 2, line 3" of a named script.
std::string LinePlace(const std::string& source, int number) {
    if (source.empty()) return "line " + std::to_string(number);
    return number == 1 ? source : source + ", line " + std::to_string(number);
}

class LineParser {
public:
    LineParser(std::string_view line, int number, const std::string& source)
        : line_(line), number_(number), source_(source) {}

    Action Parse() {
        Action action;
        action.lineNumber = number_;
        action.source = source_;
        action.text = std::string(line_);
        std::string_view rest = SkipBlanks(line_);
        const std::string_view first = TakeWord(rest);
        if (first == "wait") {
            action.kind = Action::Kind::Wait;
            action.waitMs = ParseMilliseconds(TrimTrailingBlanks(SkipBlanks(rest)));
        } else if (first == "answer") {
            action.kind = Action::Kind::Answer;
            const std::string_view answer = TrimTrailingBlanks(SkipBlanks(rest));
            if (answer != "yes" && answer != "no" && answer != "ok" && answer != "cancel")
                Fail("an answer is one of yes, no, ok, cancel");
            action.argument = std::string(answer);
        } else if (first == "input") {
            action.kind = Action::Kind::Input;
            if (rest.empty() || !IsBlank(rest.front()))
                Fail("input needs a blank and the text (input-cancel cancels the box)");
            action.argument = std::string(rest.substr(1));
        } else if (first == "input-cancel") {
            action.kind = Action::Kind::InputCancel;
            ExpectNothingAfter(rest, "input-cancel");
        } else {
            ParseControlAction(action, first, rest);
        }
        return action;
    }

private:
    void ParseControlAction(Action& action, std::string_view form, std::string_view rest) {
        action.kind = Action::Kind::Control;
        action.form = std::string(form);
        rest = SkipBlanks(rest);
        std::string_view word = TakeWord(rest);
        if (word.empty()) Fail("expected <form> <control> <verb>");
        if (word != "key" && word != "close") {
            action.control = std::string(word);
            rest = SkipBlanks(rest);
            word = TakeWord(rest);
            if (word.empty()) Fail("expected a verb after the control");
        }
        const std::optional<ArgumentRule> rule = VerbArgument(word);
        if (!rule) Fail("unknown verb \"" + std::string(word) + "\"");
        if (!action.control.empty() && (word == "key" || word == "close"))
            Fail("\"" + std::string(word) + "\" goes to the form, with no control");
        action.verb = std::string(word);
        if (*rule == ArgumentRule::None) {
            ExpectNothingAfter(rest, action.verb);
            return;
        }
        if (!rest.empty()) {
            if (!IsBlank(rest.front())) Fail("expected a blank after the verb");
            action.argument = std::string(rest.substr(1));
        }
        if (*rule == ArgumentRule::Required && action.argument.empty())
            Fail("\"" + action.verb + "\" needs an argument");
    }

    std::uint32_t ParseMilliseconds(std::string_view digits) {
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            Fail("wait needs a number of milliseconds");
        return value;
    }

    void ExpectNothingAfter(std::string_view rest, const std::string& word) {
        if (!SkipBlanks(rest).empty()) Fail("nothing may follow \"" + word + "\"");
    }

    [[noreturn]] void Fail(const std::string& why) {
        throw ScriptError((source_.empty() ? "script " : "") + LinePlace(source_, number_) + ": " + why + ": " +
                          std::string(line_));
    }

    std::string_view line_;
    int number_;
    const std::string& source_;
};

bool IsSkipped(std::string_view line) {
    const std::string_view content = SkipBlanks(line);
    return content.empty() || content.front() == '#';
}

}  // namespace

std::vector<Action> ParseScript(const std::string& text, const std::string& source) {
    std::vector<Action> actions;
    std::string_view rest = text;
    int number = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!IsSkipped(line)) actions.push_back(LineParser(line, number, source).Parse());
    }
    return actions;
}

std::string WaitedInVainMessage(const Action& next, bool controlDisabled, std::uint32_t idleLimitMs) {
    const std::string what = controlDisabled ? next.control + " stayed disabled"
                                             : "no row \"" + next.argument + "\" appeared in " + next.control;
    return "form " + next.form + " is left open: " + what + " within the idle limit of " + std::to_string(idleLimitMs) +
           " ms (" + Describe(next) + ")";
}

bool NamesMenuItem(const std::string& argument, const std::string& name, const std::string& caption) {
    if (argument == name || argument == caption) return true;
    std::string read;  // "&" marks the next character as the access key and shows nothing; "&&" shows "&"
    for (std::size_t i = 0; i < caption.size(); ++i)
        if (caption[i] != '&' || ++i < caption.size()) read += caption[i];
    return argument == read;
}

std::string Describe(const Action& action) {
    if (action.lineNumber > 0) return LinePlace(action.source, action.lineNumber) + ": " + action.text;
    switch (action.kind) {
        case Action::Kind::Wait: return "wait " + std::to_string(action.waitMs);
        case Action::Kind::Answer: return "answer " + action.argument;
        case Action::Kind::Input: return "input " + action.argument;
        case Action::Kind::InputCancel: return "input-cancel";
        case Action::Kind::Control: break;
    }
    std::string words = action.form;
    for (const std::string* word : {&action.control, &action.verb, &action.argument})
        if (!word->empty()) words += " " + *word;
    return words;
}


}  // namespace torvik::headless
