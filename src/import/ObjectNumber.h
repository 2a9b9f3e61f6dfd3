// DOORS's object number ("1.2", "1.2-1") follows the object's place in the module: a rule whose
// value holds it changes when an object is inserted or removed before it, without any change of
// meaning. What the marking of suspect relationships compares is the value without it.
#pragma once

#include <string>

#include "options/MappingEntry.h"

namespace torvik {

inline constexpr char kObjectNumberAttribute[] = "Object Number";

// Where a rule's value holds the object number: nowhere, all of it, or one side of the
// separator (which DoorsDoc follows with a blank) of two joined attributes.
struct NumberedValue {
    enum class Part { None, Whole, First, Second };
    Part part = Part::None;
    std::string separator;
};

NumberedValue NumberedValueOf(const MappingEntry& entry);

// The value without the object number and the separator that joins it.
std::string WithoutObjectNumber(const std::string& value, const NumberedValue& numbered);

}  // namespace torvik
