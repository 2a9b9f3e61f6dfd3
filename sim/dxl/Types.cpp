/*
 * Translates between types and the names scripts write, both ways through one table searched from
 * the front.
 */
#include "sim/dxl/Types.h"

#include <array>
#include <utility>

namespace torvik::sim::dxl {

namespace {

// Too many entries for the count fail to compile; too few leave trailing pairs of Void and an
// empty name, making the empty name declarable.
constexpr std::array<std::pair<Type, std::string_view>, 24> kNames = {{
    {Type::Void, "void"},          {Type::Bool, "bool"},
    {Type::Int, "int"},            {Type::Char, "char"},
    {Type::Real, "real"},          {Type::String, "string"},
    {Type::Buffer, "Buffer"},      {Type::Skip, "Skip"},
    {Type::OleAutoObj, "OleAutoObj"}, {Type::OleAutoArgs, "OleAutoArgs"},
    {Type::Module, "Module"},      {Type::Object, "Object"},
    {Type::AttrDef, "AttrDef"},    {Type::ModName, "ModName_"},
    {Type::Item, "Item"},          {Type::View, "View"},
    {Type::AttrRef, "Attr__"},     {Type::Link, "Link"},
    {Type::Database, "database"},  {Type::ViewList, "views"},
    {Type::EntireObjects, "entire"}, {Type::DisplayObjects, "all"},
    {Type::OutLinks, "->"},        {Type::Null, "null"},
}};

}  // namespace

std::string_view TypeName(Type type) {
    for (const auto& [candidate, name] : kNames)
        if (candidate == type) return name;
    return "?";
}

bool DeclarableType(std::string_view name, Type& type) {
    for (const auto& [candidate, typeName] : kNames) {
        if (typeName != name) continue;
        // Depends on the enum's order: "Link" sits just before Database and passes, while "views"
        // is found but refused, leaving `type` untouched.
        if (candidate >= Type::Database) return false;
        type = candidate;
        return true;
    }
    return false;
}

}  // namespace torvik::sim::dxl
