// The options' fixture: the frame's stand-in model with the package "Requirements", its
// package object, and direct access to the stored options text.
#pragma once

#include <optional>
#include <string>

#include "addin_frame/HostFixture.h"
#include "options_model/OptionsRules.h"

namespace torvik::testing_model {

class OptionsTest : public testing_frame::HostTest {
protected:
    host::PackagePtr Package() { return Repo().PackageFromId(PackageId()); }
    host::TaggedValuePtr ConnectionValue() {
        return Package()->Element()->TaggedValues()->GetByName("DoorsConnection");
    }
    std::optional<std::string> StoredText() {
        host::TaggedValuePtr value = ConnectionValue();
        if (!value) return std::nullopt;
        return value->Notes();
    }
    // Stores the text as a user's hand edit in the host would.
    void StoreText(const std::string& notes) {
        auto values = Package()->Element()->TaggedValues();
        host::TaggedValuePtr value = values->GetByName("DoorsConnection");
        if (!value) value = values->Create("DoorsConnection", "<memo>");
        value->SetNotes(notes);
        value->Save();
    }
};

}  // namespace torvik::testing_model
