// The ids under which the build embeds the DXL scripts and the SQL texts of src/resources (see
// src/CMakeLists.txt); LoadDxl, RunDxl and LoadSql take them.
#pragma once

namespace torvik::dxl {

inline constexpr int kListModules = 101;   // list-modules.dxl: the formal modules open in DOORS
inline constexpr int kListViews = 102;     // list-views.dxl: the views of one module
inline constexpr int kExportModule = 103;  // export-module.dxl: a module, or its attribute list, into a file
inline constexpr int kLocateObject = 104;  // locate-object.dxl: shows one object of a module
inline constexpr int kListLinks = 110;     // list-links.dxl: the out-links of a module's objects

}  // namespace torvik::dxl

namespace torvik::sql {

inline constexpr int kSnapshot = 101;       // snapshot.sql: the elements of packages
inline constexpr int kChildElements = 102;  // child-elements.sql: the child elements of a list of elements
inline constexpr int kSnapshotTaggedValues = 103;  // snapshot-tagged-values.sql: the tagged values of a range of them
inline constexpr int kSnapshotElementRange = 104;  // snapshot-element-range.sql: how many elements, their lowest and highest id
inline constexpr int kTextLengthCheck = 105;  // text-length-check.sql: the elements that meet any of the terms
inline constexpr int kTextLengthTerm = 106;   // text-length-term.sql: elements whose text in a column has a length
inline constexpr int kSnapshotRelationships = 110;  // snapshot-relationships.sql: the relationships from elements of packages
inline constexpr int kSnapshotIdentifiers = 111;    // snapshot-identifiers.sql: the "Object Identifier" of elements of packages
inline constexpr int kSuspectTargets = 120;  // suspect-targets.sql: the relationships to elements of packages
inline constexpr int kSuspectMarked = 121;   // suspect-marked.sql: those of them marked suspect

}  // namespace torvik::sql
