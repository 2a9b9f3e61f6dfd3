// A simulated DOORS for a scenario test: installed on the headless desktop from an inline world,
// and dropped, with the add-in context's DOORS object, when the test ends.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "doors/AddinContext.h"
#include "sim/doors/World.h"
#include "sim/headless/Headless.h"

namespace torvik::testing_support {

class TestDoors {
public:
    TestDoors() = default;
    TestDoors(const TestDoors&) = delete;
    TestDoors& operator=(const TestDoors&) = delete;
    ~TestDoors() { world_.reset(); }

    // Replaces any world installed before.
    sim::doors::World& Install(headless::HeadlessDesktop& desktop, const std::string& json) {
        world_.reset();
        world_.emplace(sim::doors::World::FromText(json));
        world_->Install(desktop);
        return *world_;
    }
    bool Installed() const { return world_.has_value(); }
    sim::doors::World& World() {
        if (!world_) throw std::logic_error("no simulated DOORS is installed");
        return *world_;
    }
    void Drop(AddinContext& context) {
        context.DoorsApp.reset();
        world_.reset();
    }

private:
    std::optional<sim::doors::World> world_;
};

}  // namespace torvik::testing_support
