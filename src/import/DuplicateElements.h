// The refusal of a package in which more than one element carries one object's identifier.
#pragma once

#include <vector>

#include "common/CellTable.h"
#include "platform/Host.h"

namespace torvik {

class OVDoc;

// Two records (rows of the snapshot) whose identifiers are one, letter case aside; `first` is
// the row that has it first.
struct SharedIdentifier {
    int first = 0;
    int other = 0;
};

// Throws the error (kErrDuplicateKey) that names every element involved: for each identifier,
// each element's identifier as it holds it, its id, its name and the package that holds it
// (the linked package or its Trash Can), so that the user can keep one of each.
[[noreturn]] void RefuseSharedIdentifiers(host::Repository& repository, const CellTable& records, const OVDoc& ovDoc,
                                          const std::vector<SharedIdentifier>& shared);

}  // namespace torvik
