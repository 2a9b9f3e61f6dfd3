// A single-threaded apartment for the whole run of a portable program that the Windows build
// makes (MSXML lives in it), as the host gives its add-ins one.
#include <windows.h>
#include <ole2.h>

namespace {

struct Apartment {
    Apartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Apartment() { CoUninitialize(); }
} apartment;

}  // namespace
