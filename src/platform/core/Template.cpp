/*
 * Turns the JSON of scenes and templates into a flat list of node descriptions, then builds live
 * objects from that list. The Reader walks the JSON recursively and appends a node before its
 * children, so a parent's index is smaller than its children's; build depends on that order.
 * Included templates and the objects of a map are spliced into the same list. Links between
 * objects are resolved once the whole list is known, and build sets fields after all objects
 * exist. The LoadContext carries the place in the file for messages, the stack of open includes
 * and the per-node names and types.
 */
#include "platform/core/Template.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/MapScene.h"
#include "platform/core/TileMap.h"

namespace booster {

namespace {

// Reads one document into nodes_ and keeps the context's per-node lists in step with it. Code
// after a ctx_.fail call relies on that call not returning.
class Reader {
  public:
    // Both references must outlive the reader. One reader serves a whole document, so its template
    // cache and depth counter span all top-level objects.
    Reader(LoadContext& ctx, std::vector<Document::NodeDesc>& nodes) : ctx_(ctx), nodes_(nodes) {}

    // Reads one object entry (and its children); returns its node index.
    int readNode(const Json& j, int parent) {
        // Checked before anything is appended, so a wrong entry leaves no half-made node behind.
        if (!j.is_object()) ctx_.fail(std::string("expected an object, got ") + jsonTypeName(j));
        // The reader recurses; templates that include templates must not run it off the stack.
        struct Deeper {
            // Bound to depth_ by reference, so the count also drops when an error unwinds through
            // the recursion.
            int& depth;
            explicit Deeper(int& d) : depth(++d) {}
            ~Deeper() { --depth; }
            Deeper(const Deeper&) = delete;
            Deeper& operator=(const Deeper&) = delete;
        } deeper(depth_);
        // A top-level object has depth 1, so level 64 still loads and level 65 fails. An include
        // entry takes a level itself and the template's root takes the next one, because the guard
        // stays alive while readInclude runs.
        if (depth_ > Document::kMaxObjectDepth)
            ctx_.fail("objects nested more than " + std::to_string(Document::kMaxObjectDepth) +
                      " levels deep");
        // Must come before the key check below, since an include accepts other keys, such as
        // "override".
        if (j.contains("template")) return readInclude(j, parent);
        static const char* keys[] = {"id",       "name",     "tag",   "layer",      "active",
                                     "position", "rotation", "scale", "components", "children"};
        checkKeys(j, keys, std::size(keys));

        // Nodes are named by index, not by reference: reading children grows nodes_ and may move
        // its elements.
        int index = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
        nodes_.back().parent = parent;
        // The name list runs parallel to nodes_, one entry per node in the same order. The name
        // starts empty and readPlace fills it in.
        ctx_.nodeNames().push_back({"", parent});
        ctx_.nodeTypes(index);
        readPlace(j, index);
        if (j.contains("components")) {
            auto s = ctx_.scope("components");
            const Json& comps = j["components"];
            if (!comps.is_array()) ctx_.fail(std::string("expected an array, got ") + jsonTypeName(comps));
            for (std::size_t i = 0; i < comps.size(); ++i) {
                auto s2 = ctx_.scope(i);
                readComponent(comps[i], index);
            }
        }
        readChildren(j, index);
        return index;
    }

  private:
    // Compares every key of the object with the allowed ones, so a misspelt key stops the load
    // instead of being silently ignored.
    void checkKeys(const Json& j, const char* const* keys, std::size_t n) {
        for (auto& [k, v] : j.items())
            if (std::find_if(keys, keys + n, [&](const char* x) { return k == x; }) == keys + n)
                ctx_.fail("unexpected key \"" + k + "\"");
    }

    // A missing "children" is the same as an empty list. Children are appended in file order, each
    // followed by its own descendants.
    void readChildren(const Json& j, int index) {
        if (!j.contains("children")) return;
        auto s = ctx_.scope("children");
        const Json& ch = j["children"];
        if (!ch.is_array()) ctx_.fail(std::string("expected an array, got ") + jsonTypeName(ch));
        for (std::size_t i = 0; i < ch.size(); ++i) {
            auto s2 = ctx_.scope(i);
            readNode(ch[i], index);
        }
    }

    // name, id, tag, layer, active and placement; each only when present.
    void readPlace(const Json& j, int index) {
        // This reference is valid only while no node is added, which holds throughout readPlace.
        Document::NodeDesc& n = nodes_[static_cast<std::size_t>(index)];
        auto& names = ctx_.nodeNames()[static_cast<std::size_t>(index)];
        // Leaves out untouched when the key is absent. That lets readInclude call readPlace a
        // second time on a template's root and replace just the keys the include gives.
        auto text = [&](const char* key, std::string& out) {
            if (!j.contains(key)) return;
            auto s = ctx_.scope(key);
            FieldCodec<std::string>::prepare(j[key], out, ctx_);
        };
        text("name", n.name);
        // Copied even when no name was given, so the context's name agrees with the node after an
        // include has renamed the root.
        names.name = n.name;
        if (j.contains("id")) {
            std::string id;
            text("id", id);
            auto s = ctx_.scope("id");
            // For an include this runs after the template's base has been popped, so the id is
            // added under the including document's base, not the template's.
            ctx_.addId(index, id);
        }
        text("tag", n.tag);
        if (j.contains("layer")) {
            auto s = ctx_.scope("layer");
            // A layer is given by name or by number. A name must be known to the layer list; a
            // number must lie from 0 to one below the list's size.
            if (j["layer"].is_string()) {
                int l = ctx_.layers().index(j["layer"].get<std::string>());
                if (l < 0) ctx_.fail("unknown layer \"" + j["layer"].get<std::string>() + "\"");
                n.layer = l;
            } else {
                FieldCodec<int>::prepare(j["layer"], n.layer, ctx_);
                if (n.layer < 0 || n.layer >= static_cast<int>(ctx_.layers().size()))
                    ctx_.fail("no such layer");
            }
        }
        if (j.contains("active")) {
            auto s = ctx_.scope("active");
            FieldCodec<bool>::prepare(j["active"], n.active, ctx_);
        }
        if (j.contains("position")) {
            auto s = ctx_.scope("position");
            FieldCodec<Vec3>::prepare(j["position"], n.position, ctx_);
        }
        if (j.contains("rotation")) {
            auto s = ctx_.scope("rotation");
            FieldCodec<float>::prepare(j["rotation"], n.rotation, ctx_);
        }
        if (j.contains("scale")) {
            auto s = ctx_.scope("scale");
            FieldCodec<Vec3>::prepare(j["scale"], n.scale, ctx_);
            // Without a third entry z is set to 1, so a scale of [2, 3] ends with z 1 and does not
            // flatten the object in depth.
            if (!j["scale"].is_array() || j["scale"].size() < 3) n.scale.z = 1;
        }
    }

    // Adds a component to an existing node. readNode uses it for the object's own list, and
    // readInclude uses it to append more to a template's root.
    void readComponent(const Json& c, int node) {
        if (!c.is_object()) ctx_.fail(std::string("expected a component, got ") + jsonTypeName(c));
        static const char* keys[] = {"type", "enabled", "fields"};
        checkKeys(c, keys, std::size(keys));
        if (!c.contains("type") || !c["type"].is_string()) ctx_.fail("a component needs a \"type\" text");
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = ctx_.types().find(typeName);
        if (!type) {
            auto s = ctx_.scope("type");
            ctx_.fail("unknown component type \"" + typeName + "\"");
        }
        // A type can be registered without a create function. It is then known by name, yet a file
        // cannot ask for it.
        if (!type->create) {
            auto s = ctx_.scope("type");
            ctx_.fail("component type \"" + typeName + "\" cannot be made from a file");
        }
        Document::ComponentDesc desc;
        desc.type = type;
        if (c.contains("enabled")) {
            auto s = ctx_.scope("enabled");
            FieldCodec<bool>::prepare(c["enabled"], desc.enabled, ctx_);
        }
        // The type list gets its entry in the same step as the node's component list, so position
        // k means the same component in both. The fields are read afterwards, into the stored
        // description.
        ctx_.nodeTypes(node).push_back(type);
        nodes_[static_cast<std::size_t>(node)].components.push_back(std::move(desc));
        if (c.contains("fields")) {
            auto s = ctx_.scope("fields");
            readFields(c["fields"], *type, nodes_[static_cast<std::size_t>(node)].components.back());
        }
    }

    // Looks up and prepares the values now, so mistakes show at load time; build merely applies
    // them. Entries are appended, so a second call for the same component adds its fields after
    // the earlier ones.
    void readFields(const Json& fields, const TypeInfo& type, Document::ComponentDesc& desc) {
        if (!fields.is_object())
            ctx_.fail(std::string("expected an object of fields, got ") + jsonTypeName(fields));
        for (auto& [k, v] : fields.items()) {
            auto s = ctx_.scope(k);
            const FieldInfo* f = type.field(k);
            if (!f) ctx_.fail(type.name + " has no field \"" + k + "\"");
            desc.fields.push_back(f->prepare(v, ctx_));
        }
    }

    // {"template": "Name", ...overrides}: the template's objects become part of this document.
    int readInclude(const Json& j, int parent) {
        static const char* keys[] = {"template", "id",       "name",  "tag",        "layer",    "active",
                                     "position", "rotation", "scale", "components", "children", "override"};
        checkKeys(j, keys, std::size(keys));
        std::string name;
        {
            auto s = ctx_.scope("template");
            FieldCodec<std::string>::prepare(j["template"], name, ctx_);
            auto& stack = ctx_.includeStack();
            // The stack holds the templates being read at this moment. If A includes B and B
            // includes A, the stack is A, B and the message reads "A -> B -> A". Including one
            // template twice side by side is no cycle, because the first use has been popped by
            // then.
            if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
                std::string chain;
                for (auto& t : stack) chain += t + " -> ";
                ctx_.fail("template cycle: " + chain + name);
            }
            // Must precede the building of the path, so that a name with ".." never becomes a file
            // path.
            if (!Template::isValidName(name)) ctx_.fail("\"" + name + "\" is not a template name");
            auto file = ctx_.assets().path("templates", name, ".json");
            if (!fileExists(file)) ctx_.fail("unknown template \"" + name + "\"");
            const Json& tj = templateJson(name, file);
            // The template's root is the next node to be appended, so the present size is its
            // index.
            int rootIndex = static_cast<int>(nodes_.size());
            // Undone on the way out, also when an error in the template unwinds through here, so
            // that the outer scopes pop their own path segments.
            struct Entered {
                LoadContext& ctx;
                Entered(LoadContext& c, std::string name, std::string file, int base) : ctx(c) {
                    // The name is pushed for the cycle check, the file for messages and the base
                    // for the template's first node. The destructor takes them off in reverse
                    // order.
                    ctx.includeStack().push_back(std::move(name));
                    ctx.pushFile(std::move(file));
                    ctx.pushBase(base);
                }
                ~Entered() {
                    ctx.popBase();
                    ctx.popFile();
                    ctx.includeStack().pop_back();
                }
                Entered(const Entered&) = delete;
                Entered& operator=(const Entered&) = delete;
            } entered(ctx_, name, ctx_.assets().display(file), rootIndex);
            readNode(tj, parent);
            // Set after readNode returns, because includes nested in the template write index_
            // too; the outer root's index has to be the last one written.
            index_ = rootIndex;
        }
        int index = index_;
        // Applies the include's own keys over the template's. A given position replaces the root's
        // position and is not added to it.
        readPlace(j, index);
        if (j.contains("override")) {
            auto s = ctx_.scope("override");
            const Json& ov = j["override"];
            if (!ov.is_object()) ctx_.fail("expected an object of component types");
            for (auto& [typeName, fields] : ov.items()) {
                auto s2 = ctx_.scope(typeName);
                auto& comps = nodes_[static_cast<std::size_t>(index)].components;
                // The first component of that type takes the override when the root has several.
                // Its new fields come after the template's, so build applies them later.
                auto it = std::find_if(comps.begin(), comps.end(),
                                       [&](auto& c) { return c.type->name == typeName; });
                if (it == comps.end()) ctx_.fail("the template's root has no component \"" + typeName + "\"");
                readFields(fields, *it->type, *it);
            }
        }
        if (j.contains("components")) {
            auto s = ctx_.scope("components");
            const Json& comps = j["components"];
            if (!comps.is_array()) ctx_.fail(std::string("expected an array, got ") + jsonTypeName(comps));
            for (std::size_t i = 0; i < comps.size(); ++i) {
                auto s2 = ctx_.scope(i);
                readComponent(comps[i], index);
            }
        }
        // These children go to the end of nodes_, after all of the template's nodes, with the root
        // as their parent. The parent still comes first in the list.
        readChildren(j, index);
        return index;
    }

    // Each included template file is read once per document, however often it is included.
    const Json& templateJson(const std::string& name, const std::filesystem::path& file) {
        // The caller keeps the returned reference while nested includes add more entries. That
        // works because an unordered_map does not move its elements when it grows.
        if (auto it = included_.find(name); it != included_.end()) return it->second;
        try {
            return included_.emplace(name, ctx_.assets().readJson(file)).first->second;
        } catch (const LoadError& e) {
            // Reports the failed read through the context, so the message gains the place of the
            // include.
            ctx_.fail(e.what());
        }
    }

    LoadContext& ctx_;
    std::vector<Document::NodeDesc>& nodes_;
    // Parsed template files by template name, kept as long as the reader lives.
    std::unordered_map<std::string, Json> included_;
    // Hands the root's index from the inner block of readInclude to the code after it.
    int index_ = -1;
    int depth_ = 0;
};

// {"map": "Name"}: the map's layers and objects come first, read as if the scene listed them;
// messages about them name the map file and the place in the map.
void readMap(LoadContext& ctx, Reader& reader, const Json& name, std::string& out) {
    auto s = ctx.scope("map");
    if (!name.is_string()) ctx.fail(std::string("expected a map name, got ") + jsonTypeName(name));
    out = name.get<std::string>();
    TileMapRef map;
    try {
        // A failed map load is caught and reported through the context, so the message also tells
        // where the scene named the map.
        map = ctx.assets().get<TileMap>(out);
    } catch (const LoadError& e) {
        ctx.fail(e.what());
    }
    struct InMap {
        LoadContext& ctx;
        InMap(LoadContext& c, std::string file) : ctx(c) { ctx.pushFile(std::move(file)); }
        ~InMap() { ctx.popFile(); }
        InMap(const InMap&) = delete;
        InMap& operator=(const InMap&) = delete;
    } in(ctx, map->file());
    // The entries become top-level objects without a parent. A place made of "a" and "b" is
    // reported as "a/b".
    for (MapSceneEntry& e : mapSceneEntries(*map, out, ctx)) {
        std::string place;
        for (const std::string& p : e.place) place += (place.empty() ? "" : "/") + p;
        auto s2 = ctx.scope(place);
        reader.readNode(e.object, -1);
    }
}

}  // namespace

// Reads a whole scene or throws; no partly read document is returned. "objects" is required even
// when a map supplies all the content, though it may be an empty list.
std::unique_ptr<Document> Document::readScene(Engine& engine, const Json& json, const std::string& file) {
    auto doc = std::make_unique<Document>();
    doc->file_ = file;
    LoadContext ctx(engine, file);
    Reader reader(ctx, doc->nodes_);
    if (!json.is_object()) ctx.fail("a scene file holds an object with an \"objects\" array");
    for (auto& [k, v] : json.items())
        if (k != "objects" && k != "name" && k != "map") ctx.fail("unexpected key \"" + k + "\"");
    if (!json.contains("objects") || !json["objects"].is_array())
        ctx.fail("a scene file needs an \"objects\" array");
    // Runs before the "objects" scope opens, so messages about the map do not carry that segment.
    // It also puts the map's nodes ahead of the scene's own.
    if (json.contains("map")) readMap(ctx, reader, json["map"], doc->map_);
    auto s = ctx.scope("objects");
    for (std::size_t i = 0; i < json["objects"].size(); ++i) {
        auto s2 = ctx.scope(i);
        reader.readNode(json["objects"][i], -1);
    }
    // Has to wait until all nodes are read, since a link may point to an object further down the
    // file.
    ctx.resolveLinks();
    return doc;
}

std::unique_ptr<Document> Document::readTemplate(Engine& engine, const Json& json, const std::string& file,
                                                 const std::string& name) {
    auto doc = std::make_unique<Document>();
    doc->file_ = file;
    LoadContext ctx(engine, file);
    // The template's own name goes on the stack first, so a template that includes itself is
    // caught as a cycle.
    ctx.includeStack().push_back(name);
    Reader reader(ctx, doc->nodes_);
    ctx.pushBase(0);
    reader.readNode(json, -1);
    ctx.popBase();
    ctx.resolveLinks();
    return doc;
}

// Works in three passes: make all objects and components, apply all fields, then bring the roots
// to life. It changes nothing in the document, so one document can be built repeatedly.
SceneObject* Document::build(Engine& engine, SceneObject* parent, const Vec3* position,
                             const float* rotation) const {
    std::vector<SceneObject*> made(nodes_.size(), nullptr);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const NodeDesc& n = nodes_[i];
        // The parent has already been made, as its index is smaller. Nodes without a parent in the
        // document go under the caller's parent, which may be null.
        SceneObject* p = n.parent >= 0 ? made[static_cast<std::size_t>(n.parent)] : parent;
        SceneObject& o = engine.createDetached(n.name, p);
        o.setTag(n.tag);
        o.setLayer(n.layer);
        o.setActive(n.active);
        o.setLocalPosition(n.position);
        o.setLocalRotation(n.rotation);
        o.setLocalScale(n.scale);
        // Set after the local values, so the caller's world place wins. Just the first node is
        // affected, which is a template's root.
        if (i == 0 && position) o.setPosition(*position);
        if (i == 0 && rotation) o.setRotation(*rotation);
        for (auto& c : n.components) {
            Component& comp = engine.attachDetached(o, *c.type);
            comp.setEnabled(c.enabled);
        }
        made[i] = &o;
    }
    // Fields are applied against the full list of made objects, so a field can refer to an object
    // that comes later in the document.
    Instance inst(made);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        auto& comps = made[i]->components();
        // Component k of the object must be component k of the description. The match rests on the
        // first pass attaching them in list order.
        for (std::size_t k = 0; k < nodes_[i].components.size(); ++k)
            for (auto& f : nodes_[i].components[k].fields) f->apply(*comps[k], inst);
    }
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].parent < 0) roots.push_back(made[i]);
    // Comes last, so the creation hooks see objects whose fields are already set.
    engine.bringToLife(roots);
    // An empty scene gives null. A scene with several roots returns the first one.
    return made.empty() ? nullptr : made[0];
}

// Throws LoadError for a bad name, a missing file or wrong content; it does not return null.
std::shared_ptr<Template> Template::loadResource(Assets& assets, const std::string& name) {
    if (!isValidName(name)) throw LoadError("\"" + name + "\" is not a template name");
    auto file = assets.path("templates", name, ".json");
    if (!fileExists(file))
        throw LoadError("unknown template \"" + name + "\" (" + assets.display(file) + ")");
    auto json = assets.readJson(file);
    return std::make_shared<Template>(
        name, Document::readTemplate(assets.engine(), json, assets.display(file), name));
}

}  // namespace booster

namespace booster {

// Checks the name piece by piece between slashes. "Enemies/Spider" gives "Enemies", then "Spider"
// from position 8, and passes; "a//b" fails on its empty middle piece and "a/../b" on the "..".
bool Template::isValidName(std::string_view name) {
    // Names are paths below assets/templates ("Enemies/Spider"); nothing may climb out of it.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // A backslash is refused anywhere, because Windows treats it as a separator and the loop above
    // splits at '/' alone.
    return name.find('\\') == std::string_view::npos;
}

}  // namespace booster
