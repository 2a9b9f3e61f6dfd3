// The language of the stand-in world's user actions and the one-line form of what the add-in
// shows, read and printed alike by the headless desktop (sim/headless) and the Windows world.
//
// Scripts, one action per line (blank lines and lines whose first non-blank is '#' are skipped):
//   wait N                       N milliseconds pass on the virtual clock
//   answer yes|no|ok|cancel      the button pressed in the next message box
//   input <text>                 the text entered in the next input box: everything after the
//                                one blank that follows "input", spaces included
//   input-cancel                 the next input box is cancelled
//   <form> <control> <verb> [argument]   a user action on a control of an open form
//   <form> key <keys>            keys sent to the form: {F1}, {ENTER}, {ESC}
//   <form> close                 the form's close box
// Control verbs: click (mouse: MouseDown, then Click), keyclick (keyboard: Click only), press
// (button; the mouse button goes down and stays down: MouseDown only; a later keyclick lets it
// go, so "press", "wait 150", "keyclick" is a long click), dblclick (list box, list view),
// select <row> (list box, list view, combo box), type <text>
// (text box, combo box; no argument types the empty text), dropdown (combo box), choose <item>
// (an item of a pop-up menu that the form has open, by name or caption, with or without the
// access key's "&"). A row is its exact text or "#<index>", 0-based; a list view also takes several, "#1,#3". The argument is
// everything after the one blank that follows the verb. The control must exist, be enabled and
// be visible. The mouse verbs click, press and dblclick leave the mouse pointer in the middle of
// their control; a pop-up menu opened at the pointer opens there.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace torvik::headless {

// One thing the add-in showed or asked for. `Line()` is the stable one-line form that the
// command line prints: the kind, then one blank and name=value for each field in order. A value
// is written as it is when it is not empty and holds only letters, digits and "-_./:";
// otherwise it is quoted, with \r \n \t \" \\ escaped, other control characters (below 0x20,
// and 0x7F) as \xNN in upper-case hex, and all other bytes (UTF-8 included) kept as they are.
//   msgbox text="Delete it?" icon=question buttons=yesno title=Quenrow answer=yes
// Kinds and their fields:
//   msgbox      text icon(none|critical|question|exclamation|information)
//               buttons(ok|okcancel|yesno|yesnocancel) title [help] answer(ok|cancel|yes|no)
//   inputbox    prompt title default answer (the empty text when cancelled)
//   pointer     shape (default|hourglass|arrow-hourglass)
//   help        file topic          explorer   select
//   foreground  window              minimize   window
//   form-open   form caption        form-close form caption
//   popup       form menu x y
// A box that ends the run with a ScriptError is recorded without its answer.
struct Event {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> fields;
    // The value of the first field of that name; the empty text when there is none.
    std::string Field(const std::string& name) const;
    std::string Line() const;
};

// Appends the value in double quotes, escaped as an event's field is: the one quoting rule of
// every line the stand-in world prints.
void AppendQuoted(std::string& line, const std::string& value);

// Something the script could not do, or a form or question the script left unanswered.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a user-action script.
struct Action {
    enum class Kind {
        Control,      // form control verb [argument]; form verb [argument] for key and close
        Wait,         // wait N: milliseconds on the virtual clock
        Answer,       // answer for the next message box: yes, no, ok, cancel
        Input,        // text for the next input box
        InputCancel,  // cancel the next input box
    };
    Kind kind = Kind::Control;
    std::string form;
    std::string control;   // empty for the form verbs key and close
    std::string verb;      // click, keyclick, press, dblclick, select, type, dropdown, choose, key,
                           // close
    std::string argument;  // the rest of the line, exactly as written; the answer; the input
    std::uint32_t waitMs = 0;
    int lineNumber = 0;
    std::string source;  // the script's name in messages ("--do 2"); empty for a script file
    std::string text;    // the line as written, for error messages
};

// "line 4: answer yes" for an action of a script file, "--do 2: answer yes" for one of a script
// named "--do 2", the action's own words for one built in code.
std::string Describe(const Action& action);

// Parses a script; throws ScriptError naming the line that does not parse. Lines may end in
// CR LF. A script with a `source` name (a one-line script given on the command line) names its
// lines by it: "--do 2", or "--do 2, line 3" where it holds more than one line.
std::vector<Action> ParseScript(const std::string& text, const std::string& source = {});

// Why the form is still open when the idle limit ended while it waited for the next action, a
// control action of its own: the control stayed disabled, or the row it selects never appeared.
std::string WaitedInVainMessage(const Action& next, bool controlDisabled, std::uint32_t idleLimitMs);

// Whether a `choose` argument names a menu item: its name, its caption as written ("&Paste"),
// or its caption as a person reads it, without the access key's "&" ("Paste").
bool NamesMenuItem(const std::string& argument, const std::string& name, const std::string& caption);

// A button that the user presses when a form waits with nothing scripted for it and no timer
// running, as a message box with only OK answers itself.
struct SelfAnsweringButton {
    std::string form;
    std::string button;
};

}  // namespace torvik::headless
