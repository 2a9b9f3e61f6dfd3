// The one error type of the add-in: a number, a source and a description, as the host's
// automation errors carry them. Host, DOORS and add-in failures all arrive as this type.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace torvik {

// Base of the add-in's own error numbers.
inline constexpr std::uint32_t kAddinErrorBase = 0x80040000u;
// An object that is not there, as the automation runtime numbers it: what a host call raises
// when the host answers no object.
inline constexpr std::uint32_t kErrObjectNotSet = 91;

class Error : public std::exception {
public:
    Error(std::uint32_t number, std::string source, std::string description)
        : number_(number), source_(std::move(source)), description_(std::move(description)) {}

    std::uint32_t Number() const noexcept { return number_; }
    const std::string& Source() const noexcept { return source_; }
    const std::string& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    std::uint32_t number_;
    std::string source_;
    std::string description_;
};

}  // namespace torvik
