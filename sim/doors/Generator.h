// Modules for benchmarks and large tests: a module of any size with a realistic hierarchy, and
// deterministic changes to a fraction of its objects. The same seed gives the same result on
// every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/doors/Model.h"

namespace torvik::sim::doors {

struct GeneratorOptions {
    std::string fullName = "/Benchmark/Requirements/Generated Requirements";
    std::string prefix = "GEN";
    std::size_t objects = 1000;
    std::size_t userAttributes = 5;  // object attributes beyond the fixed ones
    int maxDepth = 6;
    std::uint32_t seed = 1;
    // Out-links through `linkModule` to other objects of the same module: 0 to 3 per object,
    // 1.5 on average. They are drawn apart from the objects, which stay the same either way.
    bool links = false;
    std::string linkModule = "/Benchmark/Requirements/Satisfies";
};

// A closed formal module: headings over levels 1 to maxDepth with requirement texts below them,
// in module order, absolute numbers 1 to `objects`, and user attributes with values drawn from
// small sets (some left empty).
Module GenerateModule(const GeneratorOptions& options);
// The link module that the generated module's links go through (closed, without objects).
Module GenerateLinkModule(const GeneratorOptions& options);

// Fractions of the module's objects (0 to 1) to change, to add and to remove.
struct ChangeOptions {
    double changed = 0;
    double added = 0;
    double removed = 0;
    std::uint32_t seed = 1;
};

struct ChangeCounts {
    std::size_t changed = 0;
    std::size_t added = 0;
    std::size_t removed = 0;
};

// Rewrites the text (or heading) and one attribute value of the changed objects, removes
// objects without children, and adds new objects after others at the same level with the next
// free absolute numbers. Linear in the module's size.
ChangeCounts ChangeModule(Module& module, const ChangeOptions& options);

}  // namespace torvik::sim::doors
