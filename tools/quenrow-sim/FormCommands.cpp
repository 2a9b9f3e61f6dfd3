/*
 * Registers the subcommand that prints the dialog catalogue, as event lines or as a Markdown page,
 * without needing a session.
 */
#include "FormCommands.h"

#include <iostream>
#include <memory>

#include "FormView.h"

namespace torvik::cli {

void AddFormsCommand(CLI::App& app) {
    auto markdown = std::make_shared<bool>(false);
    CLI::App* forms = app.add_subcommand("forms", "List every dialog with its controls and the actions they take");
    forms->add_flag("--markdown", *markdown, "as the Markdown page docs/forms.md");
    // The flag is shared with the callback because it is filled during parsing, after this
    // function has returned.
    forms->callback([markdown] {
        if (*markdown) {
            std::cout << FormCatalogueMarkdown() << std::flush;
            return;
        }
        for (const headless::Event& event : FormCatalogue()) std::cout << event.Line() << '\n';
        std::cout << std::flush;
    });
}

}  // namespace torvik::cli
