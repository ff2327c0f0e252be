/*
 * Translates a loaded tile map into scene-file object entries: the playing area first, then what
 * each map layer holds, in map order. One writer makes a single pass, its methods appending to a
 * shared output list; object ids are gathered beforehand, so that a property may refer to an
 * object that comes later. The map counts in pixels with y down and turns clockwise, so positions,
 * offsets and angles are converted on the way out. Errors go through the LoadContext, whose scopes
 * name the layer, object and property at hand, and the code counts on fail() not returning.
 */
#include "platform/core/MapScene.h"

#include <cmath>
#include <set>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"
#include "platform/core/Template.h"
#include "platform/core/TileMap.h"

namespace booster {

using Json = nlohmann::json;

// Entries take this as their id and object properties refer to it with a "#" in front, so both
// must be built here: object 12 is "map:12" and a reference to it "#map:12".
std::string mapObjectId(int objectId) {
    return "map:" + std::to_string(objectId);
}

namespace {

constexpr float kUnit = TileMap::kPixelsPerUnit;

// Good for one write() only, which moves the output list out. The map and the context are held by
// reference and must outlive the writer.
class EntryWriter {
  public:
    EntryWriter(const TileMap& map, std::string mapName, LoadContext& ctx)
        : map_(map), mapName_(std::move(mapName)), ctx_(ctx) {}

    std::vector<MapSceneEntry> write() {
        std::set<int> ids;
        for (const MapLayer& l : map_.layers())
            for (const MapObject& o : l.objects) ids.insert(o.id);
        ids_ = std::move(ids);

        // Added whatever the layers hold, so the result has at least this entry.
        const Vec2 lo = map_.boundsMin(), hi = map_.boundsMax();
        out_.push_back(
            {{"map"},
             {{"name", "Map"},
              {"components", Json::array({{{"type", "MapBounds"},
                                           {"fields", {{"min", {lo.x, lo.y}}, {"max", {hi.x, hi.y}}}}}})}}});
        // Tile and image layers share this one set of names, since both kinds of renderer entry
        // point to their layer by name alone. Object layers get no renderer here and may repeat a
        // name.
        std::set<std::string> drawn;
        for (const MapLayer& l : map_.layers()) {
            auto s = ctx_.scope("layer \"" + l.name + "\"");
            if (l.kind != MapLayer::Kind::Objects && !drawn.insert(l.name).second)
                ctx_.fail("two layers have this name: renderers find their layer by name");
            switch (l.kind) {
                case MapLayer::Kind::Tiles:
                    tileLayer(l);
                    break;
                case MapLayer::Kind::Image:
                    imageLayer(l);
                    break;
                case MapLayer::Kind::Objects:
                    for (const MapObject& o : l.objects) {
                        auto s2 = ctx_.scope("object " + std::to_string(o.id));
                        object(l, o);
                    }
                    break;
            }
        }
        return std::move(out_);
    }

  private:
    // Uses the same words as the scopes opened in write(), so a message about a finished entry
    // names its place as one raised here does.
    std::vector<std::string> place(const MapLayer& l, const MapObject* o = nullptr) const {
        std::vector<std::string> p{"layer \"" + l.name + "\""};
        if (o) p.push_back("object " + std::to_string(o->id));
        return p;
    }

    int sortingOrder(const MapLayer& l, int fallback) {
        const MapProperty* p = findProperty(l.properties, "sortingOrder");
        if (!p) return fallback;
        if (!p->value.is_number_integer()) ctx_.fail("the property \"sortingOrder\" is an int");
        return p->value.get<int>();
    }

    // The physics layer of a tile layer's collision, or -1 for a layer that only draws.
    int physicsLayer(const MapLayer& l) {
        // A "collision" of false settles the matter first, even when "physicsLayer" is set too;
        // any other value of it changes nothing.
        if (const MapProperty* p = findProperty(l.properties, "collision");
            p && p->value.is_boolean() && !p->value.get<bool>())
            return -1;
        // A layer named on purpose must exist: falling through to -1 would quietly drop the
        // collision over a misspelt name.
        if (const MapProperty* p = findProperty(l.properties, "physicsLayer")) {
            if (!p->value.is_string()) ctx_.fail("the property \"physicsLayer\" is a text");
            const int index = ctx_.layers().index(p->value.get<std::string>());
            if (index < 0) ctx_.fail("unknown physics layer \"" + p->value.get<std::string>() + "\"");
            return index;
        }
        // Last comes the layer's own name, past its last slash: "World/Ground" looks up "Ground".
        // An unknown name is no error here; index() gives -1 and the layer only draws.
        const std::size_t slash = l.name.rfind('/');
        return ctx_.layers().index(slash == std::string::npos ? l.name : l.name.substr(slash + 1));
    }

    void tileLayer(const MapLayer& l) {
        Json comps = Json::array();
        comps.push_back(
            {{"type", "TileMapRenderer"},
             {"enabled", l.visible},
             {"fields", {{"map", mapName_}, {"layer", l.name}, {"sortingOrder", sortingOrder(l, 0)}}}});
        Json node{{"name", l.name}};
        Json children = Json::array();
        if (const int physics = physicsLayer(l); physics >= 0) {
            node["layer"] = physics;
            // The two grids never share a cell: a tile flagged both solid and one-way is skipped
            // by the first and taken by the second.
            Json solid = rows(l, MapTileset::kSolid, MapTileset::kOneWay);
            Json oneWay = rows(l, MapTileset::kOneWay, 0);
            // With y down, the layer's bottom edge is its offset plus its full height: 20 rows of
            // 16 pixels at offset 0 give y = 320, which toWorld then converts.
            const Vec2 origin = map_.toWorld({l.offset.x, l.offset.y + float(l.height * map_.tileHeight())});
            auto collider = [&](Json r, bool oneWayCollider) {
                Json f{{"rows", std::move(r)},
                       {"cellSize", {float(map_.tileWidth()) / kUnit, float(map_.tileHeight()) / kUnit}},
                       {"origin", {origin.x, origin.y}}};
                if (oneWayCollider) f["oneWay"] = true;
                return Json{{"type", "TileCollider"}, {"fields", std::move(f)}};
            };
            if (!solid.is_null()) comps.push_back(collider(std::move(solid), false));
            // One-way cells go to a child object on the same physics layer, so the layer's own
            // object carries at most one TileCollider.
            if (!oneWay.is_null())
                children.push_back({{"name", l.name + "_OneWay"},
                                    {"layer", physics},
                                    {"components", Json::array({collider(std::move(oneWay), true)})}});
        }
        node["components"] = std::move(comps);
        if (!children.empty()) node["children"] = std::move(children);
        out_.push_back({place(l), std::move(node)});
    }

    // The TileCollider rows of the tiles that have `want` and not `skip`; null when none has.
    Json rows(const MapLayer& l, std::uint8_t want, std::uint8_t skip) const {
        // Builds one string per row, from row 0 at the top, with '#' for a cell that counts:
        // matches in columns 1 and 2 of 4 give ".##.".
        Json out = Json::array();
        bool any = false;
        for (int r = 0; r < l.height; ++r) {
            std::string row(std::size_t(l.width), '.');
            for (int c = 0; c < l.width; ++c) {
                const std::uint8_t f = map_.tileFlags(l.tileAt(c, r));
                if ((f & want) && !(f & skip)) row[std::size_t(c)] = '#', any = true;
            }
            out.push_back(std::move(row));
        }
        return any ? out : Json();
    }

    // Without a "sortingOrder" property an image layer gets -100, below the 0 that tile layers
    // default to.
    void imageLayer(const MapLayer& l) {
        Json renderer{
            {"type", "ImageLayerRenderer"},
            {"enabled", l.visible},
            {"fields", {{"map", mapName_}, {"layer", l.name}, {"sortingOrder", sortingOrder(l, -100)}}}};
        out_.push_back({place(l), {{"name", l.name}, {"components", Json::array({std::move(renderer)})}}});
    }

    // --- objects

    void object(const MapLayer& l, const MapObject& o) {
        if (o.type == "Bounds") return;  // read by the map itself
        if (o.type.empty())
            ctx_.fail(
                "the object has no type: set its Type to the template to build (Trigger_Zone, Kill_Zone, "
                "...)");
        if (!Template::isValidName(o.type)) ctx_.fail("\"" + o.type + "\" is not a template name");
        TemplateRef t;
        // Caught and raised again through the context, so that the message also tells which layer
        // and object asked for the template.
        try {
            t = ctx_.assets().get<Template>(o.type);
        } catch (const LoadError& e) {
            ctx_.fail(e.what());
        }
        // Only components on the template's root can be set from the map. `root` refers into the
        // template's document, so `t` has to stay alive until the end of the method.
        const auto& root = t->document().nodes().front();

        Json entry{{"template", o.type}, {"id", mapObjectId(o.id)}};
        if (!o.name.empty()) entry["name"] = o.name;
        if (!o.visible) entry["active"] = false;

        // Where the root goes: a point, a rectangle's or tile's centre, a polyline's first point.
        const Vec2 at{o.x + l.offset.x, o.y + l.offset.y};
        const float rad = o.rotation * 3.14159265f / 180.f;
        // Takes an offset from the object's own x and y, the point it turns about. At 90 degrees
        // (10, 0) becomes (0, 10): from right to down.
        auto turned = [&](Vec2 d) {  // Tiled turns clockwise on screen, with y down
            return Vec2{d.x * std::cos(rad) - d.y * std::sin(rad), d.x * std::sin(rad) + d.y * std::cos(rad)};
        };
        Vec2 centre = at;
        Json overrides = Json::object();
        switch (o.shape) {
            case MapObject::Shape::Point:
                break;
            case MapObject::Shape::Rectangle:
                // A rectangle's x and y are its top-left corner, so half its size, turned, leads
                // to the centre. One without area only places the root and leaves the template's
                // box size alone.
                centre = at + turned({o.width / 2, o.height / 2});
                if (o.width > 0 && o.height > 0 && hasComponent(root, "BoxCollider")) {
                    // The rectangle is the collider's box: the root goes where that box is centred.
                    overrides["BoxCollider"]["size"] = {o.width / kUnit, o.height / kUnit};
                    // The offset is in world units with y up, hence the scaling and the minus. At
                    // 16 pixels a unit, an offset of (0, 0.5) moves the root 8 pixels down the
                    // map, which puts the box's centre back on the rectangle's.
                    const Vec2 off = boxOffset(o.type);
                    centre = centre - turned({off.x * kUnit, -off.y * kUnit});
                }
                break;
            case MapObject::Shape::Tile:
                // A tile object's x and y are its bottom-left corner, so its centre lies upwards:
                // 32 by 16 at (100, 200), unturned, gives (116, 192).
                centre = at + turned({o.width / 2, -o.height / 2});
                break;
            case MapObject::Shape::Polyline: {
                if (o.points.size() != 2)
                    ctx_.fail("a path has two points, its start and its end (this one has " +
                              std::to_string(o.points.size()) + ")");
                const Document::ComponentDesc* c = componentWithField(root, "movementVector");
                if (!c)
                    ctx_.fail("the template \"" + o.type +
                              "\" has no path to follow (no movementVector field)");
                // The root starts at the first point and the vector runs from there to the second,
                // with y flipped. At 16 pixels a unit, points (0, 0) and (64, -32), unturned, give
                // (4, 2).
                centre = at + turned(o.points[0]);
                const Vec2 end = at + turned(o.points[1]);
                overrides[c->type->name]["movementVector"] = {(end.x - centre.x) / kUnit,
                                                              -(end.y - centre.y) / kUnit};
                break;
            }
            case MapObject::Shape::Ellipse:
            case MapObject::Shape::Polygon:
            case MapObject::Shape::Text:
                ctx_.fail("only rectangles, points, tiles and two-point polylines can be placed");
        }
        const Vec2 w = map_.toWorld(centre);
        entry["position"] = {w.x, w.y};
        // Clockwise on the map is negative in the scene: 30 becomes -30.
        if (o.rotation != 0) entry["rotation"] = -o.rotation;

        // Runs after the shape has filled in its overrides, so a property for the same field, such
        // as BoxCollider.size, replaces the value taken from the shape.
        for (const MapProperty& p : o.properties) {
            auto s = ctx_.scope("property \"" + p.name + "\"");
            std::string typeName, fieldName = p.name;
            const Document::ComponentDesc* comp = nullptr;
            // "Type.field" picks the component by type, split at the first dot; a bare field name
            // is looked up among all the root's components.
            if (const std::size_t dot = p.name.find('.'); dot != std::string::npos) {
                typeName = p.name.substr(0, dot);
                fieldName = p.name.substr(dot + 1);
                for (const auto& c : root.components)
                    if (c.type->name == typeName) comp = &c;
                if (!comp)
                    ctx_.fail("the template \"" + o.type + "\" has no component " + typeName +
                              " at its root");
                if (!comp->type->field(fieldName))
                    ctx_.fail(typeName + " has no field \"" + fieldName + "\"");
            } else {
                comp = componentWithField(root, fieldName);
                if (!comp)
                    ctx_.fail("no component at the root of the template \"" + o.type + "\" has a field \"" +
                              fieldName + "\"");
                // A bare name must fit one component only; otherwise the order of components in
                // the template would decide which one is set.
                for (const auto& c : root.components)
                    if (&c != comp && c.type->field(fieldName))
                        ctx_.fail("both " + comp->type->name + " and " + c.type->name + " have a field \"" +
                                  fieldName + "\": name it " + comp->type->name + "." + fieldName);
            }
            overrides[comp->type->name][fieldName] = value(p);
        }
        if (!overrides.empty()) entry["override"] = std::move(overrides);
        out_.push_back({place(l, &o), std::move(entry)});
    }

    // The root BoxCollider's offset as the template file writes it (none for a root that is
    // itself an include).
    Vec2 boxOffset(const std::string& templateName) const {
        // Reads the template's JSON afresh. An offset that is missing, or does not start with two
        // numbers, counts as zero, which leaves the root at the rectangle's centre.
        const Json j = ctx_.assets().readJson(ctx_.assets().path("templates", templateName, ".json"));
        if (!j.contains("components") || !j["components"].is_array()) return {};
        for (const Json& c : j["components"])
            if (c.value("type", "") == "BoxCollider" && c.contains("fields") &&
                c["fields"].contains("offset")) {
                const Json& v = c["fields"]["offset"];
                if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
                    return {v[0].get<float>(), v[1].get<float>()};
            }
        return {};
    }

    static bool hasComponent(const Document::NodeDesc& n, std::string_view type) {
        for (const auto& c : n.components)
            if (c.type->name == type) return true;
        return false;
    }
    // The first match in component order. The pointer leads into the node, so it lasts only as
    // long as the template does.
    static const Document::ComponentDesc* componentWithField(const Document::NodeDesc& n,
                                                             std::string_view field) {
        for (const auto& c : n.components)
            if (c.type->field(field)) return &c;
        return nullptr;
    }

    // A property's value as a scene file writes it.
    Json value(const MapProperty& p) {
        if (p.type == "object") {
            // Tiled's object references are ids of this map; 0 is none.
            if (!p.value.is_number_integer()) ctx_.fail("an object property holds an object id");
            const int id = p.value.get<int>();
            // Becomes a JSON null.
            if (id == 0) return nullptr;
            if (!ids_.count(id))
                ctx_.fail("refers to object " + std::to_string(id) + ", which the map does not have");
            return "#" + mapObjectId(id);
        }
        if (p.type == "color") {
            Color c;
            if (!p.value.is_string() || !parseTiledColor(p.value.get<std::string>(), c))
                ctx_.fail("not a colour \"#AARRGGBB\"");
            // Tiled writes alpha first; the list made here has it last.
            return {c.r, c.g, c.b, c.a};
        }
        if (p.value.is_string()) {
            // Tiled has no lists or vectors: a text that reads as a JSON list or object is one.
            const std::string& s = p.value.get_ref<const std::string&>();
            // The first character alone decides: "[1, 2]" becomes a list, while the same text
            // after a space stays a text.
            if (!s.empty() && (s.front() == '[' || s.front() == '{')) {
                // With exceptions turned off, bad JSON comes back as a discarded value, so the
                // failure can be reported through the context.
                Json j = Json::parse(s, nullptr, false);
                if (j.is_discarded()) ctx_.fail("a text starting with " + s.substr(0, 1) + " must be JSON");
                return j;
            }
        }
        return p.value;
    }

    const TileMap& map_;
    std::string mapName_;
    LoadContext& ctx_;
    std::set<int> ids_;
    std::vector<MapSceneEntry> out_;
};

}  // namespace

// The entries own copies of all they hold, so the map need not outlive this call.
std::vector<MapSceneEntry> mapSceneEntries(const TileMap& map, const std::string& mapName, LoadContext& ctx) {
    return EntryWriter(map, mapName, ctx).write();
}

}  // namespace booster
