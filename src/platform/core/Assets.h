#pragma once
// The game's asset folder and the resources loaded from it by name. Each resource type T
// supplies `static std::shared_ptr<T> loadResource(Assets&, const std::string& name)`, which
// throws a LoadError naming the file when the resource is missing or broken; a resource is
// loaded once and shared.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace booster {

class Engine;

// Deeper nesting than any asset needs; the readers recurse, so a hostile file stops here.
inline constexpr std::size_t kMaxJsonDepth = 128;

// Parses JSON text; any error (syntax, a number out of range, nesting deeper than kMaxJsonDepth)
// is a LoadError "shown:line:column: ...".
nlohmann::json parseJson(std::string_view text, const std::string& shown);

// Whether a file is there; false, never a throw, for a name the system refuses (too long, say),
// since asset names come from documents.
bool fileExists(const std::filesystem::path& file) noexcept;

class Assets {
  public:
    Assets(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {}

    // The source tree's assets when run from a build, else the installed ones.
    static std::filesystem::path defaultRoot();

    Engine& engine() const { return engine_; }
    const std::filesystem::path& root() const { return root_; }
    // root/subdir/name+ext, whether or not it exists. A name that leads out of the asset folder
    // ("../../x", an absolute path, a symbolic link to elsewhere) is a LoadError.
    std::filesystem::path path(std::string_view subdir, std::string_view name,
                               std::string_view ext = "") const;
    // `file` itself when it lies inside the asset folder once resolved; a LoadError otherwise.
    std::filesystem::path confined(const std::filesystem::path& file) const;
    // The first of root/subdir/name+ext that exists, trying the extensions in order.
    std::optional<std::filesystem::path> find(std::string_view subdir, std::string_view name,
                                              std::initializer_list<std::string_view> exts) const;
    // Shown in messages: the path relative to the asset root's parent ("assets/scenes/x.json").
    std::string display(const std::filesystem::path& file) const;

    // Parses a JSON file; a missing file or a syntax error is a LoadError naming file, line and column.
    nlohmann::json readJson(const std::filesystem::path& file) const;

    template <class T>
    std::shared_ptr<T> get(const std::string& name) {
        return load<T>(name, true);
    }
    // The resource if it exists and loads; none otherwise (for resources a Part allows to be missing).
    template <class T>
    std::shared_ptr<T> tryGet(const std::string& name) {
        try {
            return load<T>(name, false);
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    void clearCache() { cache_.clear(); }

  private:
    template <class T>
    std::shared_ptr<T> load(const std::string& name, bool noteFailure) {
        auto& bucket = cache_[typeid(T)];
        if (auto it = bucket.find(name); it != bucket.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> r;
        try {
            r = T::loadResource(*this, name);
        } catch (const std::exception& e) {
            if (noteFailure) noteMissing(name, e);
            throw;
        }
        bucket.emplace(name, r);
        return r;
    }
    // Tells the engine's lookup log, when one is set.
    void noteMissing(const std::string& name, const std::exception& error) const;
    Engine& engine_;
    std::filesystem::path root_;
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<void>>> cache_;
};

}  // namespace booster
