/*
 * Keeps layer names in one ordered list where position is index, and searches it linearly to turn
 * names into indices or 32-bit masks.
 */
#include "platform/core/Layers.h"

#include "platform/core/Errors.h"

namespace booster {

void LayerTable::set(std::vector<std::string> names) {
    if (names.empty() || names.front() != "Default") names.insert(names.begin(), "Default");
    // Counted after "Default" went in front, so a list without it may hold at most 31 names;
    // LayerMask has one bit per layer.
    if (names.size() > 32) throw LoadError("layer table: at most 32 layers");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) throw LoadError("layer table: layer " + std::to_string(i) + " has no name");
        for (std::size_t j = 0; j < i; ++j)
            if (names[i] == names[j]) throw LoadError("layer table: \"" + names[i] + "\" appears twice");
    }
    // Reached only when every check has passed, so a list that is refused leaves the old table as
    // it was.
    names_ = std::move(names);
}

int LayerTable::index(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& LayerTable::name(int index) const {
    static const std::string none;
    if (index < 0 || static_cast<std::size_t>(index) >= names_.size()) return none;
    return names_[static_cast<std::size_t>(index)];
}

LayerMask LayerTable::mask(const std::vector<std::string>& names, std::string* unknown) const {
    LayerMask m;
    for (auto& n : names) {
        int i = index(n);
        if (i < 0) {
            if (unknown && unknown->empty()) *unknown = n;
            continue;
        }
        m.bits |= 1u << i;
    }
    return m;
}

}  // namespace booster
