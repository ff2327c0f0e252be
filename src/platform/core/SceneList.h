#pragma once
// The scene order (assets/scenes/build.json): index, name and file of every scene.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace booster {

class Assets;

struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;  // relative to assets/scenes
};

class SceneList {
  public:
    static SceneList load(const Assets& assets);
    void add(SceneEntry e) { scenes_.push_back(std::move(e)); }
    const SceneEntry* byIndex(int index) const;
    const SceneEntry* byName(std::string_view name) const;
    const std::vector<SceneEntry>& all() const { return scenes_; }
    std::size_t size() const { return scenes_.size(); }

  private:
    std::vector<SceneEntry> scenes_;
};

}  // namespace booster
