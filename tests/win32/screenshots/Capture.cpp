/*
 * Copies a rectangle of the screen into a bitmap and writes it as an uncompressed BMP. The
 * rectangle starts as the form's window and is widened by an enumeration of the top-level windows,
 * so open menus and lists fit in. Since the source is the screen, whatever covers the form there
 * is in the picture too.
 */
#include "Capture.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/win32/com/UniqueHandle.h"

namespace torvik::screenshots {

namespace {

// The visible top-level windows that open above a form on its behalf: pop-up menus and the
// drop-down list of a combo box.
BOOL CALLBACK AddPopup(HWND window, LPARAM area) {
    wchar_t name[32];
    const int length = GetClassNameW(window, name, 32);
    const std::wstring className(name, static_cast<std::size_t>(length));
    if (IsWindowVisible(window) && (className == L"#32768" || className == L"ComboLBox")) {
        RECT place{};
        GetWindowRect(window, &place);
        // The area is both input and output, so it grows with each match.
        UnionRect(reinterpret_cast<RECT*>(area), reinterpret_cast<RECT*>(area), &place);
    }
    // TRUE keeps the enumeration going, as several pop-ups may be open.
    return TRUE;
}

}  // namespace

void CaptureForm(HWND formWindow, const std::wstring& path) {
    RECT area{};
    GetWindowRect(formWindow, &area);
    EnumWindows(AddPopup, reinterpret_cast<LPARAM>(&area));
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const torvik::win32::UniqueScreenDc screen(GetDC(nullptr));
    const torvik::win32::UniqueMemoryDc memory(CreateCompatibleDC(screen.Get()));
    const torvik::win32::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    HGDIOBJ previous = SelectObject(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
    // first.
    SelectObject(memory.Get(), previous);

    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height means rows stored from the bottom up.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // BMP rows are padded to 4 bytes: a width of 101 needs 303 bytes and takes 304.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    info.biSizeImage = stride * static_cast<DWORD>(height);
    std::vector<char> pixels(info.biSizeImage);
    GetDIBits(memory.Get(), bitmap.Get(), 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    // Stream errors stick, so one test covers the opening and the three writes.
    if (!out) throw std::runtime_error("cannot write the screenshot file");
}

}  // namespace torvik::screenshots
