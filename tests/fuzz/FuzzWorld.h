// The stand-in world of the fuzz targets that need a host: made once per process, a headless
// desktop and a model with one package "Requirements".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/Host.h"
#include "sim/host/HostModel.h"

namespace torvik::fuzz {

class FuzzWorld {
public:
    static FuzzWorld& Get();

    host::Repository& Repository() { return *model_->Repository(); }
    host::PackagePtr Package() { return model_->Repository()->PackageFromId(packageId_); }
    // Writes the input to a file of that name in the desktop's temporary folder; its path.
    static std::string WriteTemp(const std::string& name, const std::string& bytes);
    // Drops what the last input left recorded, so that memory stays flat over millions of runs.
    void ForgetEvents();

private:
    FuzzWorld();
    std::unique_ptr<sim::HostModel> model_;
    std::int32_t packageId_ = 0;
};

void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace torvik::fuzz
