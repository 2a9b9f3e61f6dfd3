#include "Session.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "sim/doors/Generator.h"

namespace torvik::cli {

std::string ReadRunFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw headless::ScriptError("cannot read the file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Session::Session(const GlobalOptions& options, std::ostream& out) : out_(out) {
    if (!options.doorsWorld.empty()) doors_.emplace(::torvik::sim::doors::World::FromFile(options.doorsWorld));
    if (options.generatedObjects > 0) {
        if (!doors_) doors_.emplace();
        const std::string module =
            doors_->AddModule(::torvik::sim::doors::GenerateModule({.objects = options.generatedObjects})).fullName;
        doors_->OpenModule(module, true);
    }
    desktop_ = OpenRunDesktop(options, *this);
    showClipboard_ = options.showClipboard;
    clipboardOut_ = options.clipboardOut;

    model_ = sim::OpenModel(options.model);
    model_->SetEventSink([this](const headless::Event& event) { Print(event); });
    model_->SetBuildNumber(options.build);
    if (!options.package.empty()) model_->SelectPackage(PackageId(options.package));
    if (options.item) model_->SelectElement(*options.item);
}

AddinClient& Session::Addin() {
    if (!addin_) addin_ = NewAddin(*this);
    return *addin_;
}

Session::~Session() = default;

std::int32_t Session::PackageId(const std::string& reference) {
    if (!reference.empty() && reference.front() == '#') {
        const std::int32_t id = std::stoi(reference.substr(1));
        model_->PackageGuid(id);  // refuses an unknown id
        return id;
    }
    return model_->FindPackage(reference);
}

void Session::Print(const headless::Event& event) { out_ << event.Line() << '\n' << std::flush; }

void Session::Print(const std::string& kind, std::vector<std::pair<std::string, std::string>> fields) {
    Print(headless::Event{kind, std::move(fields)});
}

::torvik::sim::doors::World& Session::Doors() {
    if (!doors_) throw headless::ScriptError("this command needs a simulated DOORS: give --doors FILE");
    return *doors_;
}

void Session::Finish() {
    desktop_->CheckFailure();
    if (const std::size_t left = desktop_->PendingActions(); left > 0)
        throw headless::ScriptError(std::to_string(left) + " scripted action(s) left unused");
    const std::string clipboard = desktop_->ClipboardText();
    if (showClipboard_) Print("clipboard", {{"text", clipboard}});
    if (!clipboardOut_.empty() && !(std::ofstream(clipboardOut_, std::ios::binary) << clipboard))
        throw headless::ScriptError("cannot write the file " + clipboardOut_);
}

}  // namespace torvik::cli
