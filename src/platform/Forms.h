// Dialogs as plain state: each form holds its controls as members, registered by name, and
// wires their events to its handlers. The platform shows a form modally and turns the user's
// actions into those events.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace torvik::platform {

class Form;

enum class ControlKind { Label, Button, ListBox, ComboBox, TextBox, ListView, Timer, Menu, Picture };

class Control {
public:
    Control(Form& owner, std::string name, ControlKind kind);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }
    Form& Owner() const { return owner_; }
    // Places the control, in twips of the form's client area.
    void Move(std::int32_t newLeft, std::int32_t newTop, std::int32_t newWidth, std::int32_t newHeight) {
        left = newLeft;
        top = newTop;
        width = newWidth;
        height = newHeight;
    }
    // Repaints the control at once.
    void Refresh();
    void SetFocus();

    std::string caption;
    bool enabled = true;
    bool visible = true;
    std::string fontName;
    std::int32_t fontCharset = 0;
    // Geometry in twips, relative to the form's client area.
    std::int32_t left = 0, top = 0, width = 0, height = 0;

private:
    Form& owner_;
    std::string name_;
    ControlKind kind_;
};

class Label : public Control {
public:
    Label(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Label) {}
    bool centred = false;  // the text centred in the label's width, else from its left edge
};

class Picture : public Control {
public:
    Picture(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Picture) {}
    std::int32_t bitmapId = 0;  // the bitmap among the library's resources that it shows; 0: none
};

class Button : public Control {
public:
    Button(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Button) {}
    bool isDefault = false;  // Enter
    bool isCancel = false;   // Esc
    std::function<void()> Click;
    std::function<void()> MouseDown;
};

// A single-selection list of text rows; rows and listIndex are 0-based, -1 for no selection.
class ListBox : public Control {
public:
    ListBox(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::ListBox) {}
    std::vector<std::string> items;
    int listIndex = -1;
    // Selecting a row by any means (user or code through Select).
    std::function<void()> Click;
    std::function<void()> DblClick;
    void Select(int index) {
        listIndex = index;
        if (Click) Click();
    }
};

class ComboBox : public Control {
public:
    ComboBox(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::ComboBox) {}
    std::vector<std::string> items;
    int listIndex = -1;
    std::string text;
    // Each time the list drops down, before it shows.
    std::function<void()> DropDown;
    std::function<void()> Change;
    void Select(int index) {
        listIndex = index;
        text = index >= 0 && index < static_cast<int>(items.size()) ? items[index] : text;
    }
};

class TextBox : public Control {
public:
    TextBox(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::TextBox) {}
    std::string text;
    std::function<void()> Change;
};

// A report-style list view; rows are 0-based, several may be selected, `current` is the
// focused row (-1 for none).
class ListView : public Control {
public:
    ListView(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::ListView) {}
    struct Column {
        std::string header;
        std::int32_t width = 0;
    };
    struct Row {
        std::string text;
        std::string subItem;
        bool selected = false;
    };
    std::vector<Column> columns;
    std::vector<Row> rows;
    int current = -1;
    // Row that the user clicked, after the selection changed.
    std::function<void(int row)> ItemClick;
    std::function<void()> DblClick;
    void EnsureVisible(int row) { scrolledTo = row; }
    int scrolledTo = -1;
};

class Timer : public Control {
public:
    Timer(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Timer) {}
    std::int32_t interval = 0;  // milliseconds
    std::function<void()> Tick;
    // Timers are enabled or disabled through `enabled`; a disabled timer never fires.
};

// A menu; its items are Menu controls of their own, held in order.
class Menu : public Control {
public:
    Menu(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Menu) {}
    std::vector<Menu*> items;
    std::function<void()> Click;
};

class Form {
public:
    explicit Form(std::string name) : name_(std::move(name)) {}
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    const std::string& Name() const { return name_; }
    const std::vector<Control*>& Controls() const { return controls_; }
    // The control of that name, or nullptr.
    Control* FindControl(const std::string& name) const;
    // The first button with that role (isDefault, isCancel) when the user can press it: Enter
    // and Esc press nothing when that button is disabled or hidden.
    Button* PressableButton(bool Button::*role) const;

    // Sets the captions that do not depend on what the form shows; Form_Load begins with it, and
    // a listing of the forms calls it on its own.
    virtual void SetCaptions() {}
    // Runs when the form is shown, before the user can act.
    virtual void Form_Load() {}
    // The window's close box; closes the form unless the form decides otherwise.
    virtual void Form_CloseBox() { Unload(); }

    // Closes the form; the modal Show returns once the current event has run.
    void Unload() { open_ = false; }
    bool IsOpen() const { return open_; }

    // Sends keys to the form: "{F1}" opens the help topic, "{ENTER}" and "{ESC}" press the
    // default and cancel buttons.
    void SendKeys(const std::string& keys);
    // Shows a pop-up menu at (x, y) in twips of the form's client area and runs the chosen item.
    void PopupMenu(Menu& menu, std::int32_t x, std::int32_t y);
    // The same at the mouse pointer.
    void PopupMenu(Menu& menu);
    // Width in twips of a text in the form's font.
    std::int32_t TextWidth(const std::string& text) const;

    std::string caption;
    // F1 opens this topic of this help file.
    std::string helpFile;
    std::int32_t helpContextId = 0;
    std::string fontName;

private:
    friend class Control;
    friend void ShowModal(Form& form);
    std::string name_;
    std::vector<Control*> controls_;
    bool open_ = false;
};

// The platform's half of ShowModal: runs a form that ShowModal has marked open until it closes.
void RunModal(Form& form);

// Shows the form modally: loads it, lets the user act, returns when it has closed. A form
// already shown is refused; one whose run throws is closed again. (Inline, so that the platform
// library that defines RunModal may come after the seam's in the link.)
inline void ShowModal(Form& form) {
    if (form.open_) throw std::logic_error("form " + form.Name() + " is already shown");
    form.open_ = true;
    try {
        RunModal(form);
    } catch (...) {
        form.open_ = false;
        throw;
    }
}

}  // namespace torvik::platform
