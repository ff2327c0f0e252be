#pragma once
// A throw-away asset folder for scene and template tests: assets/settings/project.json with a
// few layers, assets/scenes/build.json with the scenes given, and whatever files a test adds.
#include <string>
#include <utility>
#include <vector>

#include "support/Support.h"

namespace booster::test {

class MiniProject {
  public:
    // scenes: (name, file text) in index order; each is written to assets/scenes/<name>.json.
    explicit MiniProject(const std::vector<std::pair<std::string, std::string>>& scenes = {}) {
        dir_.write("assets/settings/project.json", R"({"layers": ["Default", "Player", "Ground", "Enemy"]})");
        std::string build = R"({"scenes": [)";
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (i) build += ", ";
            build += R"({"index": )" + std::to_string(i) + R"(, "name": ")" + scenes[i].first +
                     R"(", "file": ")" + scenes[i].first + R"(.json"})";
            scene(scenes[i].first, scenes[i].second);
        }
        dir_.write("assets/scenes/build.json", build + "]}");
    }
    std::filesystem::path scene(const std::string& name, const std::string& text) const {
        return dir_.write("assets/scenes/" + name + ".json", text);
    }
    std::filesystem::path templ(const std::string& name, const std::string& text) const {
        return dir_.write("assets/templates/" + name + ".json", text);
    }
    std::filesystem::path assets() const { return dir_ / "assets"; }
    EngineConfig config(std::uint64_t seed = 1) const { return EngineConfig{assets(), seed, true}; }

  private:
    TempDir dir_;
};

}  // namespace booster::test
