// The built-ins a script can call: overloads by name, the loops `for x in c do` over a kind of
// collection, and the named properties such as `ad.name`. The language's own built-ins come
// with every library (AddCoreBuiltins); the database and OLE ones are added by the simulated
// DOORS.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sim/dxl/Items.h"
#include "sim/dxl/Types.h"
#include "sim/dxl/Value.h"

namespace torvik::sim::dxl {

class Machine;

struct Param {
    Type type = Type::Void;
    bool byReference = false;  // an output: the argument must be a variable of exactly that type
    bool mayBeNull = false;    // otherwise a null handle is a run-time error before the call
};

// A built-in's arguments: each points at the variable passed, or at the value computed for it.
// Only an output parameter may be written; the others are read, never changed.
using Args = Value* const*;
using BuiltinFn = Value (*)(Machine& machine, Args args);
// A built-in that writes its result into the place it is given (a variable, an argument's
// slot), so that a text lands in memory the place already holds.
using BuiltinIntoFn = void (*)(Machine& machine, Args args, Value& result);
using IteratorFn = void (*)(Machine& machine, const Value& collection, Items& items);

struct Overload {
    std::string name;
    Type result = Type::Void;
    std::vector<Param> params;
    BuiltinFn fn = nullptr;  // null when `into` is set
    BuiltinIntoFn into = nullptr;
};

class Library {
public:
    // Names that start with "." are properties (`ad.name`); "@text" converts a type to the text
    // it becomes in a concatenation or a string assignment; "current=" is the assignable
    // `current`.
    void Add(const std::string& name, Type result, std::vector<Param> params, BuiltinFn fn);
    void AddInto(const std::string& name, Type result, std::vector<Param> params, BuiltinIntoFn into);
    void AddIterator(Type collection, Type variable, IteratorFn fn);

    // Null when there is no built-in of that name.
    const std::vector<Overload>* Find(const std::string& name) const;
    IteratorFn FindIterator(Type collection, Type variable) const;

private:
    std::map<std::string, std::vector<Overload>, std::less<>> overloads_;
    std::map<std::pair<Type, Type>, IteratorFn> iterators_;
};

// Shorthand for parameter lists: In(Type::String), Out(Type::OleAutoObj), Nullable(...).
inline Param In(Type type) { return Param{type, false, false}; }
inline Param Out(Type type) { return Param{type, true, true}; }
inline Param Nullable(Type type) { return Param{type, false, true}; }

// The language's built-ins: strings, Buffer, Skip, OleAutoArgs, noError/lastError, halt, ...
void AddCoreBuiltins(Library& library);

}  // namespace torvik::sim::dxl
