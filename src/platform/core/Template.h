#pragma once
// Scene and template documents: JSON descriptions of object trees, read and checked once and
// then built as often as needed. See docs/scene-format.md.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace booster {

class Engine;
class SceneObject;

class Document {
  public:
    // Deeper object trees (counting through template includes) are a load error.
    static constexpr int kMaxObjectDepth = 64;

    struct ComponentDesc {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<std::unique_ptr<PreparedField>> fields;
    };
    struct NodeDesc {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position{};
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        int parent = -1;
        std::vector<ComponentDesc> components;
    };

    // A scene: {"objects": [ ... ]}.
    static std::unique_ptr<Document> readScene(Engine& engine, const nlohmann::json& json,
                                               const std::string& file);
    // A template: one object at the top.
    static std::unique_ptr<Document> readTemplate(Engine& engine, const nlohmann::json& json,
                                                  const std::string& file, const std::string& name);

    // Builds the objects (under `parent` when given), sets their fields and runs their creation
    // and enable hooks. For a template, the root is placed at the given world place.
    SceneObject* build(Engine& engine, SceneObject* parent = nullptr, const Vec3* position = nullptr,
                       const float* rotation = nullptr) const;

    const std::string& file() const { return file_; }
    const std::vector<NodeDesc>& nodes() const { return nodes_; }
    // The map a scene names ("map"), or "".
    const std::string& map() const { return map_; }

  private:
    std::string file_;
    std::string map_;
    std::vector<NodeDesc> nodes_;
};

// An object template, loaded by name from assets/templates/<name>.json.
class Template {
  public:
    static std::shared_ptr<Template> loadResource(Assets& assets, const std::string& name);
    // A name is a path below assets/templates without its ".json"; it cannot climb out of there.
    static bool isValidName(std::string_view name);
    Template(std::string name, std::unique_ptr<Document> doc)
        : name_(std::move(name)), doc_(std::move(doc)) {}
    const std::string& name() const { return name_; }
    const Document& document() const { return *doc_; }

  private:
    std::string name_;
    std::unique_ptr<Document> doc_;
};
using TemplateRef = std::shared_ptr<Template>;

}  // namespace booster
