#pragma once
// The player's rebindings: control paths that replace the paths of an action map's bindings,
// found by each binding's "id". They are kept apart from the documents, which stay as shipped,
// and live in one small file of the user's configuration folder:
//
//     { "format": "booster-bindings", "version": 1,
//       "bindings": [ { "id": "<binding id>", "path": "<Keyboard>/k" } ] }
//
// A file that cannot be used is reported once and ignored as a whole: the game keeps the
// shipped bindings, and the broken file is left where it is for the player to look at until the
// next rebinding replaces it.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace booster {

class BindingOverrides {
  public:
    // The file in a configuration folder.
    static std::filesystem::path fileIn(const std::filesystem::path& configDir);

    // binding id → control path
    const std::map<std::string, std::string, std::less<>>& paths() const { return paths_; }
    // None when the binding keeps its own path.
    const std::string* find(std::string_view bindingId) const;
    // False (nothing changes) for an empty id or a path that names no control.
    bool set(std::string bindingId, std::string path);
    void remove(std::string_view bindingId) { paths_.erase(std::string(bindingId)); }
    void clear() { paths_.clear(); }
    bool empty() const { return paths_.empty(); }

    // Throws LoadError naming `fileName` and the place in the text.
    static BindingOverrides parse(const std::string& text, const std::string& fileName);
    std::string toJson() const;

    // Reads `file`. A missing file is no overrides; a broken one logs one warning and also
    // leaves none. False only for the broken file.
    bool load(const std::filesystem::path& file);
    // Writes `file` whole (a temporary beside it, then a rename), making its folder. False with a
    // warning when it cannot be written; the file on disk is then untouched.
    bool save(const std::filesystem::path& file) const;

  private:
    std::map<std::string, std::string, std::less<>> paths_;
};

}  // namespace booster
