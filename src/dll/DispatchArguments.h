// The arguments of one IDispatch::Invoke, read by their declared position (automation passes
// them last to first), each as the kind its parameter takes.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Host.h"

namespace torvik::win32 {

// An argument of a kind its parameter cannot take; `index` counts as automation's puArgErr
// does, from the last argument.
struct ArgumentMismatch {
    UINT index;
};

class DispatchArguments {
public:
    explicit DispatchArguments(DISPPARAMS& parameters) : parameters_(parameters) {}

    // Each throws ArgumentMismatch for an argument of another kind. Arguments may come by value
    // or by reference, a by-reference variant standing for what it holds.
    std::shared_ptr<host::Repository> Repository(UINT position);
    std::string Text(UINT position);
    std::int32_t Int32(UINT position);
    // For a parameter passed by reference: the caller's variable, when it passed one, gets the
    // value the operation gave back; an argument passed by value is left alone, and so is one
    // whose value the operation did not change (it keeps its kind and every character that its
    // reading as text could not carry).
    void WriteBack(UINT position, const std::string& text);
    void WriteBack(UINT position, std::int32_t number);

private:
    VARIANT& At(UINT position);
    UINT Index(UINT position) const { return parameters_.cArgs - 1 - position; }

    DISPPARAMS& parameters_;
};

}  // namespace torvik::win32
