// msi-package: writes the WiX source of the library's Windows Installer package.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "common/Messages.h"
#include "common/Resources.h"
#include "msi-package/InstallerSource.h"

int main(int argc, char** argv) {
    torvik::installer::PackageSettings settings;
    std::string output;
    CLI::App app{"msi-package: the WiX source of Quenrow's Windows Installer package"};
    app.add_option("--arch", settings.architecture, "x64 or x86")->required();
    app.add_option("--version", settings.version, "the product version")->required();
    app.add_option("--library", settings.library, "the built Torvik.dll")->required();
    app.add_option("--help-file", settings.helpFile, "the built OVDOORS.chm")->required();
    app.add_option("--host-addin-key", settings.hostAddinKey, "the host's add-in registration key")->required();
    // This is the one option that may be left out. The name then stays empty, which
    // PackageSettings defines as the key's default value.
    app.add_option("--host-addin-value", settings.hostAddinValue, "its value's name (empty: the key's default)");
    app.add_option("--output", output, "the .wxs file to write")->required();
    std::string fixups;
    app.add_option("--fixups", fixups, "the file of SQL queries that mend wixl's package, one a line")->required();
    // On a parse error, and for --help, this macro returns from main with CLI11's exit code, so
    // neither output file has been touched by then.
    CLI11_PARSE(app, argc, argv);
    try {
        // The address comes from the message catalogue rather than from an option, and is set
        // before InstallerSource reads the settings.
        settings.supportAddress = torvik::ResString(torvik::msg::kSupportAddress);
        std::ofstream out(output, std::ios::binary);
        out << torvik::installer::InstallerSource(settings);
        // Checked before the queries' file is opened, so a failure here leaves an existing fixups
        // file as it was.
        if (!out) throw std::runtime_error("cannot write " + output);
        std::ofstream queries(fixups, std::ios::binary);
        // The file holds one query a line, so a query must not contain a line break itself.
        for (const std::string& query : torvik::installer::InstallerFixups()) queries << query << '\n';
        if (!queries) throw std::runtime_error("cannot write " + fixups);
    } catch (const std::exception& error) {
        std::cerr << "msi-package: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
