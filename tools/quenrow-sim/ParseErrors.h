// What a person most often gets wrong on the command line, said in the command line's terms
// rather than the parser's: a global option after the command, a misspelt command.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace torvik::cli {

// The explanation of a parse error of `app` that the parser's own message would leave unclear;
// the empty text for any other error.
std::string ExplainParseError(const CLI::App& app, const CLI::ParseError& error);

}  // namespace torvik::cli
