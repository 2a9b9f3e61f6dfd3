/*
 * Keeps built-ins in maps, appending overloads under their name and answering null for whatever
 * was not registered.
 */
#include "sim/dxl/Library.h"

namespace torvik::sim::dxl {

void Library::Add(const std::string& name, Type result, std::vector<Param> params, BuiltinFn fn) {
    overloads_[name].push_back(Overload{name, result, std::move(params), fn, nullptr});
}

void Library::AddInto(const std::string& name, Type result, std::vector<Param> params, BuiltinIntoFn into) {
    overloads_[name].push_back(Overload{name, result, std::move(params), nullptr, into});
}

// A second iterator for the same pair of types replaces the first.
void Library::AddIterator(Type collection, Type variable, IteratorFn fn) {
    iterators_[{collection, variable}] = fn;
}

// The pointer leads into the map itself; a later Add under that name changes the list it shows.
const std::vector<Overload>* Library::Find(const std::string& name) const {
    const auto found = overloads_.find(name);
    return found == overloads_.end() ? nullptr : &found->second;
}

IteratorFn Library::FindIterator(Type collection, Type variable) const {
    const auto found = iterators_.find({collection, variable});
    return found == iterators_.end() ? nullptr : found->second;
}

}  // namespace torvik::sim::dxl
