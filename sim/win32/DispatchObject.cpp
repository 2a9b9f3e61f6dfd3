#include "sim/win32/DispatchObject.h"

namespace torvik::sim::win32 {

void FillException(EXCEPINFO* info, const torvik::Error& error) {
    if (info == nullptr) return;
    *info = EXCEPINFO{};
    info->bstrSource = NewBstr(error.Source());
    info->bstrDescription = NewBstr(error.Description());
    info->scode = static_cast<SCODE>(error.Number());
}

}  // namespace torvik::sim::win32
