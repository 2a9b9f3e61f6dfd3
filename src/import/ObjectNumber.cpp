/*
 * Turns a mapping rule into where its value holds the object number, then uses that to cut the
 * number out of a value.
 */
#include "import/ObjectNumber.h"

namespace torvik {

NumberedValue NumberedValueOf(const MappingEntry& entry) {
    const std::string joint = entry.Separator + " ";
    if (entry.Attr == kObjectNumberAttribute)
        return {entry.ExtraAttr.empty() ? NumberedValue::Part::Whole : NumberedValue::Part::First, joint};
    if (entry.ExtraAttr == kObjectNumberAttribute) return {NumberedValue::Part::Second, joint};
    return {};
}

// A joined value carries the separator only when its second attribute has a value.
std::string WithoutObjectNumber(const std::string& value, const NumberedValue& numbered) {
    switch (numbered.part) {
        case NumberedValue::Part::None: return value;
        case NumberedValue::Part::Whole: return {};
        case NumberedValue::Part::First: {
            // The first joint ends the number, so later ones stay in the text: with "- ", "1.2-1-
            // A- B" gives "A- B".
            const std::size_t joint = value.find(numbered.separator);
            return joint == std::string::npos ? std::string() : value.substr(joint + numbered.separator.size());
        }
        case NumberedValue::Part::Second: {
            // Searched from the end, since the first attribute's text may contain the joint too:
            // "A- B- 1.2" gives "A- B".
            const std::size_t joint = value.rfind(numbered.separator);
            return joint == std::string::npos ? value : value.substr(0, joint);
        }
    }
    return value;
}

}  // namespace torvik
