// One owner for each Win32 handle, closed by its own function however the scope ends: a throw
// between getting a handle and giving it back no longer leaks it. A kind of handle is a traits
// type that names the handle, its empty value and how it is closed.
#pragma once

#include <windows.h>

#include <utility>

namespace torvik::win32 {

template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    Handle Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Traits::Empty(); }
    // For a call that writes a handle: the one held is closed first.
    Handle* Out() noexcept {
        Reset();
        return &handle_;
    }
    // Gives the handle up to another owner (the clipboard, a caller).
    Handle Release() noexcept { return std::exchange(handle_, Traits::Empty()); }
    void Reset(Handle handle = Traits::Empty()) noexcept {
        if (handle_ != Traits::Empty()) Traits::Close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = Traits::Empty();
};

namespace handle_traits {

template <class H, auto CloseFunction>
struct NullEmpty {
    using Handle = H;
    static Handle Empty() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { CloseFunction(handle); }
};

// CreateFile's handles are INVALID_HANDLE_VALUE when there is none.
struct File {
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) noexcept { CloseHandle(handle); }
};

// The system's functions are imported, so their addresses are no constants: each is called
// from a function of ours.
inline void FreeGlobal(HGLOBAL memory) noexcept { GlobalFree(memory); }
inline void CloseKernelHandle(HANDLE handle) noexcept { CloseHandle(handle); }
inline void DestroyMenuHandle(HMENU menu) noexcept { DestroyMenu(menu); }
inline void ReleaseScreenDc(HDC dc) noexcept { ReleaseDC(nullptr, dc); }
inline void DeleteMemoryDc(HDC dc) noexcept { DeleteDC(dc); }
inline void DeleteGdiObject(HGDIOBJ object) noexcept { DeleteObject(object); }
inline void Unhook(HHOOK hook) noexcept { UnhookWindowsHookEx(hook); }
inline void CloseKey(HKEY key) noexcept { RegCloseKey(key); }

}  // namespace handle_traits

using UniqueGlobal = UniqueHandle<handle_traits::NullEmpty<HGLOBAL, handle_traits::FreeGlobal>>;
using UniqueKernelHandle = UniqueHandle<handle_traits::NullEmpty<HANDLE, handle_traits::CloseKernelHandle>>;
using UniqueFile = UniqueHandle<handle_traits::File>;
using UniqueMenu = UniqueHandle<handle_traits::NullEmpty<HMENU, handle_traits::DestroyMenuHandle>>;
// The screen's device context, from GetDC(nullptr).
using UniqueScreenDc = UniqueHandle<handle_traits::NullEmpty<HDC, handle_traits::ReleaseScreenDc>>;
// A device context of its own, from CreateCompatibleDC.
using UniqueMemoryDc = UniqueHandle<handle_traits::NullEmpty<HDC, handle_traits::DeleteMemoryDc>>;
using UniqueBitmap = UniqueHandle<handle_traits::NullEmpty<HBITMAP, handle_traits::DeleteGdiObject>>;
using UniqueFont = UniqueHandle<handle_traits::NullEmpty<HFONT, handle_traits::DeleteGdiObject>>;
using UniqueHook = UniqueHandle<handle_traits::NullEmpty<HHOOK, handle_traits::Unhook>>;
using UniqueKey = UniqueHandle<handle_traits::NullEmpty<HKEY, handle_traits::CloseKey>>;

// The memory of a global handle, locked while this lives; Data() is null when it cannot be
// locked, which the caller checks.
template <class T>
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) noexcept : memory_(memory), data_(static_cast<T*>(GlobalLock(memory))) {}
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    ~GlobalLockScope() {
        if (data_) GlobalUnlock(memory_);
    }
    T* Data() const noexcept { return data_; }

private:
    HGLOBAL memory_;
    T* data_;
};

}  // namespace torvik::win32
