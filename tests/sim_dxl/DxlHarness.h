// Runs DXL with the language's own built-ins and one more, `answer(string)`, which appends its
// text to what the run answers.
#pragma once

#include <string>

#include "sim/dxl/Library.h"
#include "sim/dxl/Machine.h"
#include "sim/dxl/Program.h"

namespace torvik::sim::dxl::testing {

class Answers : public HostContext {
public:
    std::string text;
};

inline const Library& TestLibrary() {
    static const Library library = [] {
        Library built;
        AddCoreBuiltins(built);
        built.Add("answer", Type::Void, {In(Type::String)}, [](Machine& machine, Args args) {
            static_cast<Answers&>(machine.Host()).text += args[0]->text;
            return Value{};
        });
        return built;
    }();
    return library;
}

// What the script answered; CompileError and RuntimeError pass through.
inline std::string RunScript(const std::string& source, Answers& answers) {
    const Program program = Compile(source, TestLibrary());
    Run(program, answers);
    return answers.text;
}

inline std::string RunScript(const std::string& source) {
    Answers answers;
    return RunScript(source, answers);
}

}  // namespace torvik::sim::dxl::testing
