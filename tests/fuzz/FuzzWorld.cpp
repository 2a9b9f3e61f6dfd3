/*
 * Builds one headless desktop and one simulated model on first use and keeps them for the whole
 * process, so what an input stores in the package is still there for the next; ForgetEvents clears
 * just the recorded events.
 */
#include "fuzz/FuzzWorld.h"

#include <fstream>

#include "sim/headless/Headless.h"

namespace torvik::fuzz {

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    headless::Desktop().Reset();
    model_ = sim::OpenModel(headless::Desktop().TempFolder() + "model.qdb");
    packageId_ = model_->CreatePackage(model_->FindPackage("Model"), "Requirements").id;
}

std::string FuzzWorld::WriteTemp(const std::string& name, const std::string& bytes) {
    const std::string path = headless::Desktop().TempFolder() + name;
    WriteFile(path, bytes);
    return path;
}

void FuzzWorld::ForgetEvents() {
    headless::Desktop().ClearEvents();
    model_->ClearEvents();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    // Flushing here brings a failed open or write to light before the target reads the file.
    if (!file.flush()) Fail("the input can be written to a file", path);
}

}  // namespace torvik::fuzz
