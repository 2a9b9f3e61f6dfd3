// One DXL value. Its type is known when the script is compiled, so the value does not carry it:
// int, bool and char live in `number`, real in `real`, string in `text`. A handle names a thing
// of the database through `entity` (with `number` as its index inside it, e.g. an object of a
// module) or a thing the run owns (a buffer, a skip list, an OLE object) through `number`,
// its slot plus one. A handle is null when both are unset.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace torvik::sim::dxl {

struct Value {
    std::int64_t number = 0;
    double real = 0;
    void* entity = nullptr;
    std::string text;

    // Back to the fresh value. The text keeps its memory, unless it is large enough to matter.
    void Reset() {
        constexpr std::size_t kKeptCapacity = 4096;
        number = 0;
        real = 0;
        entity = nullptr;
        if (text.capacity() > kKeptCapacity)
            std::string().swap(text);
        else
            text.clear();
    }
    // Moves `other` in. Most results carry no text: those keep this value's text memory and
    // skip the string's move.
    void Take(Value&& other) noexcept {
        number = other.number;
        real = other.real;
        entity = other.entity;
        if (other.text.empty())
            text.clear();
        else
            text = std::move(other.text);
    }
    void Swap(Value& other) noexcept {
        std::swap(number, other.number);
        std::swap(real, other.real);
        std::swap(entity, other.entity);
        text.swap(other.text);
    }
    bool IsNull() const { return entity == nullptr && number == 0; }
    static Value Int(std::int64_t n) {
        Value v;
        v.number = n;
        return v;
    }
    static Value Bool(bool b) { return Int(b ? 1 : 0); }
    static Value Text(std::string s) {
        Value v;
        v.text = std::move(s);
        return v;
    }
    static Value Entity(void* p, std::int64_t index = 0) {
        Value v;
        v.entity = p;
        v.number = index;
        return v;
    }
};

}  // namespace torvik::sim::dxl
