#include "common/AsciiCase.h"
#include "options/Options.h"

namespace torvik {

std::vector<std::string> Options::GetUnusedDOORSAttributes() const {
    std::vector<std::string> unused;
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index)
        if (At(index).Target.empty()) unused.push_back(At(index).Attr);
    return unused;
}

std::vector<std::string> Options::GetUnusedOVFields() const {
    std::vector<std::string> unused;
    for (host::ElementField field : host::kElementFields) unused.emplace_back(host::ElementFieldName(field));
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index) {
        const std::string& target = At(index).Target;
        // Collection keys match without regard to case.
        std::erase_if(unused, [&](const std::string& name) { return EqualsNoCase(name, target); });
    }
    return unused;
}

void Options::FillListBox(platform::ListView& lv) const {
    lv.rows.clear();
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index) {
        const MappingEntry& entry = At(index);
        platform::ListView::Row row;
        row.text = entry.ExtraAttr.empty() ? entry.Attr
                                           : entry.Attr + " [" + entry.Separator + " " + entry.ExtraAttr + "]";
        row.subItem = entry.Target;
        lv.rows.push_back(std::move(row));
    }
    lv.current = lv.rows.empty() ? -1 : 0;
    if (!lv.rows.empty()) lv.rows.front().selected = true;
}

}  // namespace torvik
