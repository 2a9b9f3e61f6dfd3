// Checks of the command line's numeric arguments, so that a bad one names itself and what was
// expected rather than only that it could not be converted.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace torvik::cli {

// A whole number that fits 32 bits, signed; `what` says what it stands for ("an element id").
CLI::Validator WholeNumber(const std::string& what);
// The same, 0 or more.
CLI::Validator NonNegativeNumber(const std::string& what);
// A number from 0 to 1, such as 0.1.
CLI::Validator Fraction(const std::string& what);

}  // namespace torvik::cli
