#include "platform/win32/forms/WindowNames.h"

#include "platform/win32/forms/WindowNaming.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32::forms {

namespace {

std::string AtomText(HANDLE value) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(value));
    // A window without the property yields a null handle, hence atom 0 and the empty text.
    if (atom == 0) return {};
    wchar_t buffer[256];
    const UINT length = GlobalGetAtomNameW(atom, buffer, 256);
    return Narrow({buffer, length});
}

void SetAtomProperty(HWND window, const wchar_t* property, const std::string& text) {
    // Adding a text that already exists returns the same atom with its count raised, so windows of
    // equal name share one atom.
    const ATOM atom = GlobalAddAtomW(Widen(text).c_str());
    if (atom != 0) SetPropW(window, property, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(atom)));
}

void RemoveAtomProperty(HWND window, const wchar_t* property) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(RemovePropW(window, property)));
    if (atom != 0) GlobalDeleteAtom(atom);
}

struct FormSearch {
    std::string name;
    HWND found = nullptr;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<FormSearch*>(context);
    wchar_t className[64];
    const int length = GetClassNameW(window, className, 64);
    if (std::wstring_view(className, static_cast<std::size_t>(length)) == kFormClass &&
        IsWindowVisible(window) && WindowName(window) == search.name) {
        search.found = window;
        // Stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::string WindowName(HWND window) { return AtomText(GetPropW(window, kNameProperty)); }

std::string OpenPopupMenuName(HWND formWindow) {
    return AtomText(GetPropW(formWindow, kPopupMenuProperty));
}

std::string MenuItemName(HMENU menu, int position) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_DATA;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item)) return {};
    return AtomText(reinterpret_cast<HANDLE>(item.dwItemData));
}

HWND FindFormWindow(const std::string& formName) {
    FormSearch search{formName};
    EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&search));
    // The result comes from the search record, as EnumWindows also returns FALSE when the callback
    // stops it early.
    return search.found;
}

HWND FindControlWindow(HWND formWindow, const std::string& controlName) {
    // Walks the direct children only; windows nested inside a control, such as a combo box's edit
    // field, are not visited.
    for (HWND child = GetWindow(formWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (WindowName(child) == controlName) return child;
    return nullptr;
}

void NameWindow(HWND window, const std::string& name) { SetAtomProperty(window, kNameProperty, name); }
void UnnameWindow(HWND window) { RemoveAtomProperty(window, kNameProperty); }

PopupMenuMark::PopupMenuMark(HWND formWindow, const std::string& menuName) : formWindow_(formWindow) {
    SetAtomProperty(formWindow_, kPopupMenuProperty, menuName);
}
PopupMenuMark::~PopupMenuMark() { RemoveAtomProperty(formWindow_, kPopupMenuProperty); }

MenuItemNames::MenuItemNames(HMENU menu, const std::vector<std::string>& names) {
    for (std::size_t position = 0; position < names.size(); ++position) {
        const ATOM atom = GlobalAddAtomW(Widen(names[position]).c_str());
        atoms_.push_back(atom);
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_DATA;
        item.dwItemData = atom;
        SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
    }
}

MenuItemNames::~MenuItemNames() {
    for (const ATOM atom : atoms_)
        if (atom != 0) GlobalDeleteAtom(atom);
}

}  // namespace torvik::win32::forms
