// The frame's scenario fixture: a fresh headless desktop and a stand-in model in the desktop's
// own temporary folder, with one package "Requirements" below the root.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addin/OVDoors.h"
#include "addin_frame/FrameFixture.h"
#include "common/Utilities.h"
#include "sim/host/HostModel.h"

namespace torvik::testing_frame {

class HostTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        model_ = sim::OpenModel(Desk().TempFolder() + "model.qdb");
        requirements_ = model_->CreatePackage(model_->FindPackage("Model"), "Requirements");
    }
    void TearDown() override {
        model_.reset();
        FrameTest::TearDown();
    }

    sim::HostModel& Model() { return *model_; }
    host::Repository& Repo() { return *model_->Repository(); }
    std::int32_t PackageId() const { return requirements_.id; }
    const std::string& PackageGuid() const { return requirements_.guid; }
    void Link() { WriteLinkFile(PackageGuid(), "/Project/Requirements"); }

    // The host's events of one kind, in order.
    std::vector<headless::Event> HostEventsOf(const std::string& kind) {
        std::vector<headless::Event> found;
        for (const headless::Event& event : model_->Events())
            if (event.kind == kind) found.push_back(event);
        return found;
    }

private:
    std::unique_ptr<sim::HostModel> model_;
    sim::CreatedPackage requirements_;
};

}  // namespace torvik::testing_frame
