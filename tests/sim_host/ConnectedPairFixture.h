// A model with a package "Requirements" holding two elements, "Source" and "Target", for the
// tests of relationships between them.
#pragma once

#include "ModelFixture.h"

namespace torvik::sim::testing {

class ConnectedPairFixture : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        package = Model().CreatePackage(Root(), "Requirements").id;
        source = Model().CreateElement(package, {.name = "Source"});
        target = Model().CreateElement(package, {.name = "Target"});
    }

    std::int32_t package = 0, source = 0, target = 0;
};

}  // namespace torvik::sim::testing
