// A single-threaded apartment for the thread that lives as long as it, as the host's user-interface
// thread and DOORS's main thread have one.
#pragma once

#include <windows.h>
#include <ole2.h>

#include "platform/Error.h"

namespace torvik::cli::win32 {

class Apartment {
public:
    Apartment() {
        const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(result)) throw torvik::Error(static_cast<std::uint32_t>(result), "quenrow-sim", "COM is not available");
    }
    ~Apartment() { CoUninitialize(); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};

}  // namespace torvik::cli::win32
