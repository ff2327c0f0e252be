#pragma once
// Named physics and drawing layers (up to 32). Index 0 is always "Default".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace booster {

struct LayerMask {
    std::uint32_t bits = 0;
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
};

class LayerTable {
  public:
    LayerTable() : names_{"Default"} {}
    // Replaces the table; names must be unique and non-empty, the first is "Default".
    void set(std::vector<std::string> names);
    // -1 for an unknown name.
    int index(std::string_view name) const;
    const std::string& name(int index) const;
    std::size_t size() const { return names_.size(); }
    // Unknown names are skipped; `unknown` receives the first one when given.
    LayerMask mask(const std::vector<std::string>& names, std::string* unknown = nullptr) const;

  private:
    std::vector<std::string> names_;
};

}  // namespace booster
