// The operations of the add-in's automation interface, in the interface's order: an
// operation's DISPID is its position, from 1.
#pragma once

#include <windows.h>

#include <span>

#include "addin/OVDoors.h"
#include "dll/DispatchArguments.h"
#include "platform/win32/com/VariantValue.h"

namespace torvik::win32 {

struct Operation {
    const char* name;
    UINT parameters;
    // Reads every argument before it acts, so that a mismatched argument changes nothing.
    VariantValue (*run)(OVDoors& addin, DispatchArguments& arguments);
};

std::span<const Operation> OVDoorsOperations();

}  // namespace torvik::win32
