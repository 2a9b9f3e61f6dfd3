/*
 * Posts left-button messages to a window's queue without waiting for them to be handled; the click
 * functions chain the press and release, which pack the point in client coordinates.
 */
#include "sim/win32/MouseInput.h"

namespace torvik::sim::win32 {
namespace {

LPARAM PointData(POINT point) { return MAKELPARAM(point.x, point.y); }

}  // namespace

POINT MiddleOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

void PostMouseDown(HWND window, POINT point) { PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointData(point)); }

void PostMouseUp(HWND window, POINT point) { PostMessageW(window, WM_LBUTTONUP, 0, PointData(point)); }

void PostClick(HWND window, POINT point) {
    PostMouseDown(window, point);
    PostMouseUp(window, point);
}

void PostDoubleClick(HWND window, POINT point) {
    PostClick(window, point);
    // This message replaces the second press: down, up, double-click, up.
    PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, PointData(point));
    PostMouseUp(window, point);
}

}  // namespace torvik::sim::win32
