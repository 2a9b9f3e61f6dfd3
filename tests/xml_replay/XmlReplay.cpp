// Replays outside XML through the add-in's readers and prints what each file gave: the content
// read, or the number of the error that refused it. Built for both platforms, so that the
// outcomes of libxml2 and MSXML can be compared file by file.
//   xml-replay export|snapshot|linkfile FILE...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/Utilities.h"
#include "import/DoorsDoc.h"
#include "import/OVDoc.h"
#include "import/RegisterMappings.h"
#include "options/Options.h"
#include "platform/Error.h"
#include "sim/host/HostModel.h"
#include "support/SnapshotAnswer.h"

namespace {

using namespace torvik;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A text on one line: line breaks, tabs, backslashes and other control characters escaped.
std::string Shown(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') shown += "\\\\";
        else if (c == '\r') shown += "\\r";
        else if (c == '\n') shown += "\\n";
        else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string Table(const CellTable& table) {
    std::string text = "rows=" + std::to_string(table.Rows());
    for (int row = 0; row < table.Rows(); ++row) {
        text += "\n  " + std::to_string(row) + ":";
        for (int column = 0; column < table.Columns(); ++column) text += " [" + Shown(table.At(row, column).Text()) + "]";
    }
    return text;
}

std::string Refused(const Error& error) {
    char number[16];
    std::snprintf(number, sizeof number, "%08X", error.Number());
    return std::string("refused ") + number;
}

class Replay {
public:
    Replay() : model_(OpenFreshModel()) {
        packageId_ = model_->CreatePackage(model_->FindPackage("Model"), "Requirements").id;
    }

    std::string Export(const std::string& path) {
        // The reader deletes nothing, but a repair writes its copy: the file is read from a copy.
        const std::string copy = TempFolder() + "replay-export.xml";
        std::ofstream(copy, std::ios::binary) << ReadBytes(path);
        Options options;
        options.LoadDefault(Package());
        OVDoc ovDoc;
        DoorsDoc doorsDoc;
        RegisterMappings(options, ovDoc, doorsDoc);
        try {
            doorsDoc.Load(copy, options, *model_->Repository());
            return "accepted " + Table(doorsDoc.GetData());
        } catch (const Error& error) {
            return Refused(error);
        }
    }

    std::string Snapshot(const std::string& path) {
        OVDoc doc;
        try {
            testing_support::LoadSnapshotFromAnswer(doc, *model_->Repository(), Package(), ReadBytes(path));
            return "accepted " + Table(doc.GetData());
        } catch (const Error& error) {
            return Refused(error);
        }
    }

    static std::string LinkFile(const std::string& path) {
        const std::string guid = "{F0000000-0000-0000-0000-000000000000}";
        try {
            std::ofstream(LinkFilePath(guid), std::ios::binary) << ReadBytes(path);
            return "accepted [" + Shown(ReadLinkModulePath(guid)) + "]";
        } catch (const Error& error) {
            return Refused(error);
        }
    }

private:
    static std::unique_ptr<sim::HostModel> OpenFreshModel() {
        const std::string path = TempFolder() + "replay-model.qdb";
        std::filesystem::remove(path);
        return sim::OpenModel(path);
    }
    host::PackagePtr Package() { return model_->Repository()->PackageFromId(packageId_); }

    std::unique_ptr<sim::HostModel> model_;
    std::int32_t packageId_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: xml-replay export|snapshot|linkfile FILE...\n";
        return 2;
    }
    const std::string kind = argv[1];
    Replay replay;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        const std::string name = std::filesystem::path(path).filename().string();
        std::string outcome;
        if (kind == "export") outcome = replay.Export(path);
        else if (kind == "snapshot") outcome = replay.Snapshot(path);
        else if (kind == "linkfile") outcome = Replay::LinkFile(path);
        else {
            std::cerr << "xml-replay: unknown kind " << kind << "\n";
            return 2;
        }
        std::cout << kind << " " << name << ": " << outcome << "\n";
    }
    return 0;
}
