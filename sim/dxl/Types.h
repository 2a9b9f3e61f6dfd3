// The types of the DXL subset: the base types, the dynamic types that scripts create and
// delete, the database's handles, and the intermediate values that only built-ins produce.
#pragma once

#include <string_view>

namespace torvik::sim::dxl {

enum class Type {
    Void,
    Bool,
    Int,
    Char,
    Real,
    String,
    Buffer,
    Skip,
    OleAutoObj,
    OleAutoArgs,
    Module,
    Object,
    AttrDef,
    ModName,      // ModName_: a module's name reference, not opened
    Item,         // a database item
    View,         // a view handle by name
    AttrRef,      // Attr__: an object's attribute, text when concatenated or assigned to a string
    Link,         // a link out of an object
    Database,     // the whole database, to loop over its open modules
    ViewList,     // views(m)
    EntireObjects,   // entire(m)
    DisplayObjects,  // all(m)
    OutLinks,        // o -> "link module": the object's out-links, through one link module or "*" all
    Null,         // the literal null, before it meets a handle type
};

// The name a script writes, e.g. "Module", "ModName_".
std::string_view TypeName(Type type);
// A type that a declaration may name; the text is the token after which a name follows.
bool DeclarableType(std::string_view name, Type& type);
// A handle or a dynamic type: comparable with null, and null when a script has not set it.
constexpr bool IsHandle(Type type) { return type >= Type::Buffer && type <= Type::Link; }

}  // namespace torvik::sim::dxl
