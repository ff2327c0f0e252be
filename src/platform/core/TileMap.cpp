/*
 * Reads Tiled maps saved as JSON into a TileMap and answers questions about the result, such as
 * which tileset owns a tile or which animation frame shows. A MapReader lives for one map and
 * reads it in a fixed order: sizes and origin, then tilesets, then layers. Tile layers check their
 * ids against the tilesets, and objects may change the map's bounds, so that order matters. Group
 * layers are dissolved into the layers they contain. Errors are thrown as LoadError, prefixed with
 * the places kept in where_.
 */
#include "platform/core/TileMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Template.h"

namespace booster {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Returns the first property of that name, or null. The pointer leads into props and is valid only
// as long as that list stays unchanged.
const MapProperty* findProperty(const MapProperties& props, std::string_view name) {
    for (const MapProperty& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

// Returns false and leaves out untouched when the text is malformed. The hex check up front means
// std::stoi below cannot throw.
bool parseTiledColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos)
        return false;
    // Turns two hex digits at position i into a value from 0 to 1. In "#80FF0000" position 1 gives
    // 128 / 255, about 0.5, as alpha, and position 3 gives 1 as red.
    auto byte = [&](std::size_t i) {
        return float(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)) / 255.f;
    };
    // The alpha comes first in Tiled's colours.
    if (s.size() == 9)
        out = {byte(3), byte(5), byte(7), byte(1)};
    else
        out = {byte(1), byte(3), byte(5), 1};
    return true;
}

// Reads one map and its tilesets. Messages name the file, then the layer and the object.
class MapReader {
  public:
    MapReader(Assets& assets, const fs::path& file) : assets_(assets), file_(file) {
        // The file name is the first place, so every message starts with it.
        where_.push_back(assets.display(file));
    }

    std::shared_ptr<TileMap> read(const Json& j) {
        auto map = std::make_shared<TileMap>();
        // Set before anything is parsed, because tiles, object and layer reach the unfinished map
        // through map_.
        map_ = map.get();
        map->file_ = assets_.display(file_);
        map->name_ = file_.stem().string();
        if (!j.is_object()) fail("a map file holds a JSON object");
        // A missing "type" passes as "map"; the same leniency applies to the orientation below. A
        // key that is present must have the right value.
        if (text(j, "type", "map") != "map") fail("not a Tiled map (its \"type\" is not \"map\")");
        if (text(j, "orientation", "orthogonal") != "orthogonal")
            fail("only orthogonal maps can be read (Map > Map Properties > Orientation)");
        if (flag(j, "infinite", false))
            fail("infinite maps cannot be read: switch off Map > Map Properties > Infinite");
        map->width_ = whole(j, "width", 1);
        map->height_ = whole(j, "height", 1);
        map->tileWidth_ = whole(j, "tilewidth", 1);
        map->tileHeight_ = whole(j, "tileheight", 1);
        if (j.contains("backgroundcolor")) map->background_ = color(j["backgroundcolor"], "backgroundcolor");
        map->parallaxOrigin_ = {number(j, "parallaxoriginx", 0), number(j, "parallaxoriginy", 0)};
        map->properties_ = properties(j);
        // Reads an optional custom property of the map. The origin is in world units, not pixels:
        // it is added below to sizes already divided by kPixelsPerUnit.
        auto origin = [&](const char* key, float& out) {
            if (const MapProperty* p = findProperty(map->properties_, key)) {
                if (!p->value.is_number()) fail(std::string("the property \"") + key + "\" is a number");
                out = p->value.get<float>();
            }
        };
        origin("originX", map->origin_.x);
        origin("originY", map->origin_.y);
        // The bounds start as the whole map area. An object of type "Bounds" may replace them
        // later, when the layers are read.
        map->boundsMin_ = map->origin_;
        map->boundsMax_ =
            map->origin_ + Vec2{float(map->width_ * map->tileWidth_) / TileMap::kPixelsPerUnit,
                                float(map->height_ * map->tileHeight_) / TileMap::kPixelsPerUnit};
        if (j.contains("tilesets")) {
            if (!j["tilesets"].is_array()) fail("\"tilesets\" is not a list");
            for (const Json& t : j["tilesets"]) map->tilesets_.push_back(tileset(t));
        }
        // tilesetOf searches from the highest firstGid down, so the list must be in order before
        // the first tile layer is checked.
        std::sort(map->tilesets_.begin(), map->tilesets_.end(),
                  [](const MapTileset& a, const MapTileset& b) { return a.firstGid < b.firstGid; });
        if (!j.contains("layers") || !j["layers"].is_array()) fail("a map needs a \"layers\" list");
        // The top group is neutral: no prefix, full opacity, white tint, no offset and parallax 1,
        // so top-level layers keep their own values.
        Group top;
        for (const Json& l : j["layers"]) layer(l, top);
        return map;
    }

  private:
    // What a group layer hands down to its layers.
    struct Group {
        // The names of the enclosing groups, ending in a slash. A layer "Trees" inside a group
        // "Back" is therefore called "Back/Trees".
        std::string prefix;
        bool visible = true;
        float opacity = 1;
        Color tint = Color::white();
        Vec2 offset{};
        Vec2 parallax{1, 1};
    };

    // Joins the places from the outside in, as in: map file, layer "Back/Trees", object 12,
    // message.
    [[noreturn]] void fail(const std::string& message) const {
        std::string w;
        for (const std::string& s : where_) w += s + ": ";
        throw LoadError(w + message);
    }
    // Adds a place to messages for as long as it lives. The destructor also runs when an error
    // passes through, by which time the message has been put together.
    struct Where {
        MapReader& r;
        Where(MapReader& reader, std::string place) : r(reader) { r.where_.push_back(std::move(place)); }
        ~Where() { r.where_.pop_back(); }
        Where(const Where&) = delete;
        Where& operator=(const Where&) = delete;
    };

    std::string text(const Json& j, const char* key, const char* fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_string()) fail(std::string("\"") + key + "\" is not a text");
        return j[key].get<std::string>();
    }
    float number(const Json& j, const char* key, float fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_number()) fail(std::string("\"") + key + "\" is not a number");
        const double v = j[key].get<double>();
        // Written as a negated comparison so that a NaN, which fails every comparison, is refused
        // as well.
        if (!(std::abs(v) <= 1e9)) fail(std::string("\"") + key + "\" is out of range");
        return float(v);
    }
    bool flag(const Json& j, const char* key, bool fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_boolean()) fail(std::string("\"") + key + "\" is not true or false");
        return j[key].get<bool>();
    }
    // An id Tiled writes: a whole number that fits.
    int id(const Json& j, const char* key) const {
        // A missing id counts as 0. The value is checked as a long long first, so a number too
        // large for int is reported and not cut short.
        if (!j.contains(key)) return 0;
        if (!j[key].is_number_integer()) fail(std::string("\"") + key + "\" is not a whole number");
        const long long v = j[key].get<long long>();
        if (v < 0 || v > std::numeric_limits<int>::max())
            fail(std::string("\"") + key + "\" is out of range");
        return int(v);
    }
    // Unlike the readers above, it has no fallback: the key must be there. The value must lie
    // between min and 1048576, both included.
    int whole(const Json& j, const char* key, int min) const {
        if (!j.contains(key) || !j[key].is_number_integer())
            fail(std::string("needs a whole number \"") + key + "\"");
        const long long v = j[key].get<long long>();
        if (v < min || v > (1 << 20)) fail(std::string("\"") + key + "\" is out of range");
        return int(v);
    }
    Color color(const Json& j, const char* key) const {
        Color c;
        if (!j.is_string() || !parseTiledColor(j.get<std::string>(), c))
            fail(std::string("\"") + key + "\" is not a colour \"#AARRGGBB\" or \"#RRGGBB\"");
        return c;
    }

    MapProperties properties(const Json& j) const {
        MapProperties out;
        if (!j.contains("properties")) return out;
        if (!j["properties"].is_array()) fail("\"properties\" is not a list");
        for (const Json& p : j["properties"]) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
                fail("a property needs a \"name\" and a \"value\"");
            // The value stays raw JSON and its type is not checked here; code that uses a
            // property, such as the origin or the tile flags, checks it there.
            out.push_back({p["name"].get<std::string>(), text(p, "type", "string"), p["value"]});
        }
        return out;
    }

    // A file named by the map or a tileset, relative to the file naming it; it must lie inside
    // the asset folder, whatever the map says.
    fs::path inside(const fs::path& from, const std::string& relative, const char* what) const {
        if (relative.empty()) fail(std::string("an empty ") + what + " path");
        // The path is taken from the folder of the naming file. In maps/World.tmj,
        // "../images/a.png" becomes images/a.png below the asset root, while "../../a.png" leaves
        // a path starting with ".." and is refused.
        const fs::path p = (from.parent_path() / relative).lexically_normal();
        const fs::path root = assets_.root().lexically_normal();
        const fs::path rel = p.lexically_relative(root);
        // An absolute path is refused even if it points into the asset folder. An empty rel means
        // no relative path exists; it is tested first because an empty path has no first element
        // to look at.
        if (fs::path(relative).is_absolute() || rel.empty() || *rel.begin() == "..")
            fail(std::string("the ") + what + " \"" + relative + "\" lies outside the asset folder");
        std::error_code ec;
        // The error_code form does not throw, so a file that cannot be examined is reported as
        // missing, with the usual places.
        if (!fs::is_regular_file(p, ec))
            fail(std::string("the ") + what + " \"" + relative + "\" does not exist");
        return p;
    }
    std::string assetName(const fs::path& p) const {
        return p.lexically_relative(assets_.root().lexically_normal()).generic_string();
    }

    // Reads a tileset held in the map itself or named by "source". The firstgid comes from the
    // map's entry in both cases, because the tileset's own data does not know where the map
    // numbers it.
    MapTileset tileset(const Json& ref) {
        if (!ref.is_object() || !ref.contains("firstgid") || !ref["firstgid"].is_number_integer())
            fail("a tileset entry needs a \"firstgid\"");
        MapTileset t;
        t.firstGid = ref["firstgid"].get<int>();
        if (t.firstGid < 1) fail("a tileset's \"firstgid\" starts at 1");
        if (!ref.contains("source")) {
            // Embedded in the map: images are found from the map.
            t.file = assets_.display(file_);
            Where w(*this, "tileset \"" + text(ref, "name", "") + "\"");
            readTileset(ref, file_, t);
            return t;
        }
        if (!ref["source"].is_string()) fail("a tileset's \"source\" is not a text");
        const std::string source = ref["source"].get<std::string>();
        const fs::path file = inside(file_, source, "tileset");
        if (file.extension() != ".tsj" && file.extension() != ".json")
            fail("the tileset \"" + source + "\" is not a JSON tileset (.tsj): export it as JSON");
        t.file = assets_.display(file);
        const Json j = assets_.readJson(file);
        // Messages about the tileset's own content name the tileset file.
        std::vector<std::string> saved;
        // The map's places are set aside so that the message begins with the tileset file. They
        // are put back on both ways out, normal and by exception.
        saved.swap(where_);
        where_.push_back(t.file);
        try {
            readTileset(j, file, t);
        } catch (...) {
            where_.swap(saved);
            throw;
        }
        where_.swap(saved);
        return t;
    }

    // The file argument is the one that holds the tileset data, the map or the tileset file, and
    // the image path is resolved from it.
    void readTileset(const Json& j, const fs::path& file, MapTileset& t) {
        if (!j.is_object()) fail("a tileset file holds a JSON object");
        if (j.contains("type") && j["type"] != "tileset")
            fail("not a Tiled tileset (its \"type\" is not \"tileset\")");
        t.name = text(j, "name", "");
        if (!j.contains("image"))
            fail("a tileset needs one image (tilesets of separate images cannot be drawn in chunks)");
        const fs::path image = inside(file, text(j, "image", ""), "image");
        t.image = assetName(image);
        t.imageWidth = whole(j, "imagewidth", 1);
        t.imageHeight = whole(j, "imageheight", 1);
        t.tileWidth = whole(j, "tilewidth", 1);
        t.tileHeight = whole(j, "tileheight", 1);
        t.columns = whole(j, "columns", 1);
        t.tileCount = whole(j, "tilecount", 0);
        // Margin and spacing are optional, but whole insists on its key, hence the test before the
        // call.
        t.margin = j.contains("margin") ? whole(j, "margin", 0) : 0;
        t.spacing = j.contains("spacing") ? whole(j, "spacing", 0) : 0;
        // One entry per tile, all clear. Tiles without an entry in "tiles" keep 0.
        t.flags.assign(std::size_t(t.tileCount), 0);
        if (!j.contains("tiles")) return;
        if (!j["tiles"].is_array()) fail("\"tiles\" is not a list");
        for (const Json& tile : j["tiles"]) {
            if (!tile.is_object() || !tile.contains("id") || !tile["id"].is_number_integer())
                fail("a tile entry needs an \"id\"");
            const int id = tile["id"].get<int>();
            Where w(*this, "tile " + std::to_string(id));
            if (id < 0 || id >= t.tileCount) fail("no such tile in the tileset");
            if (tile.contains("animation")) animation(tile["animation"], id, t);
            for (const MapProperty& p : properties(tile)) {
                // Each recognised property has its own bit, so a tile can be both solid and
                // one-way. Other property names are skipped, and a value of false leaves the bit
                // clear.
                const std::uint8_t bit = p.name == "solid"    ? MapTileset::kSolid
                                         : p.name == "oneway" ? MapTileset::kOneWay
                                                              : 0;
                if (!bit) continue;
                if (!p.value.is_boolean()) fail("the property \"" + p.name + "\" is a bool");
                if (p.value.get<bool>()) t.flags[std::size_t(id)] |= bit;
            }
        }
    }

    void animation(const Json& frames, int id, MapTileset& t) const {
        if (!frames.is_array()) fail("\"animation\" is not a list of frames");
        std::vector<MapTileset::Frame> out;
        for (const Json& f : frames) {
            if (!f.is_object() || !f.contains("tileid") || !f["tileid"].is_number_integer() ||
                !f.contains("duration") || !f["duration"].is_number_integer())
                fail("an animation frame needs a \"tileid\" and a \"duration\"");
            const int tile = f["tileid"].get<int>(), ms = f["duration"].get<int>();
            if (tile < 0 || tile >= t.tileCount)
                fail("an animation frame shows tile " + std::to_string(tile) + ", which the tileset lacks");
            // Durations must be positive: frameAt divides by their sum, and a sum of zero would be
            // a division by zero.
            if (ms <= 0) fail("an animation frame lasts no time");
            out.push_back({tile, ms});
        }
        // An empty frame list leaves the tile unanimated. The list of animations is sized at the
        // first real one, so a tileset without animations keeps it empty.
        if (out.empty()) return;
        if (t.animations.size() < std::size_t(t.tileCount)) t.animations.resize(std::size_t(t.tileCount));
        t.animations[std::size_t(id)] = std::move(out);
    }

    // Combines a layer's own values with its group's. Opacity, tint and parallax multiply, offsets
    // add, and a hidden group hides its content: opacity 0.5 inside a group of 0.5 gives 0.25.
    // Properties are the layer's own and are not inherited.
    void common(const Json& j, const Group& g, MapLayer& l) {
        l.visible = g.visible && flag(j, "visible", true);
        l.opacity = g.opacity * number(j, "opacity", 1);
        Color tint = Color::white();
        if (j.contains("tintcolor")) tint = color(j["tintcolor"], "tintcolor");
        l.tint = {g.tint.r * tint.r, g.tint.g * tint.g, g.tint.b * tint.b, g.tint.a * tint.a};
        l.offset = g.offset + Vec2{number(j, "offsetx", 0), number(j, "offsety", 0)};
        l.parallax = {g.parallax.x * number(j, "parallaxx", 1), g.parallax.y * number(j, "parallaxy", 1)};
        l.properties = properties(j);
    }

    // Adds one layer to the map, or calls itself for the members of a group. The map's list thus
    // holds layers in file order, with a group's members standing where the group stood.
    void layer(const Json& j, const Group& g) {
        if (!j.is_object()) fail("a layer is not a JSON object");
        const std::string name = g.prefix + text(j, "name", "");
        Where w(*this, "layer \"" + name + "\"");
        const std::string type = text(j, "type", "");
        MapLayer l;
        l.name = name;
        l.id = id(j, "id");
        if (type == "group") {
            // A temporary layer that lets a group go through the same merging as a real one; its
            // results become what the members inherit.
            MapLayer as;
            common(j, g, as);
            Group inner{name + "/", as.visible, as.opacity, as.tint, as.offset, as.parallax};
            if (!j.contains("layers") || !j["layers"].is_array())
                fail("a group layer needs a \"layers\" list");
            for (const Json& c : j["layers"]) layer(c, inner);
            return;
        }
        common(j, g, l);
        if (type == "tilelayer") {
            l.kind = MapLayer::Kind::Tiles;
            tiles(j, l);
        } else if (type == "objectgroup") {
            l.kind = MapLayer::Kind::Objects;
            if (!j.contains("objects") || !j["objects"].is_array())
                fail("an object layer needs an \"objects\" list");
            for (const Json& o : j["objects"]) l.objects.push_back(object(o));
        } else if (type == "imagelayer") {
            l.kind = MapLayer::Kind::Image;
            l.image = assetName(inside(file_, text(j, "image", ""), "image"));
            l.repeatX = flag(j, "repeatx", false);
            l.repeatY = flag(j, "repeaty", false);
        } else {
            fail("unknown layer type \"" + type + "\"");
        }
        // Added after its content has been read without error, so the map never holds a half-read
        // layer.
        map_->layers_.push_back(std::move(l));
    }

    void tiles(const Json& j, MapLayer& l) {
        l.width = whole(j, "width", 1);
        l.height = whole(j, "height", 1);
        // Both sizes must match the map's, so that a single width and height describe every tile
        // layer.
        if (l.width != map_->width_ || l.height != map_->height_)
            fail("the layer's size differs from the map's");
        if (!j.contains("data")) fail("a tile layer needs \"data\"");
        const std::size_t n = std::size_t(l.width) * std::size_t(l.height);
        const Json& data = j["data"];
        // An empty "compression" text means uncompressed and is let through.
        if (j.contains("compression") && j["compression"] != "")
            fail("compressed tile data cannot be read: set the map's Tile Layer Format to CSV");
        if (data.is_array()) {
            if (data.size() != n)
                fail("\"data\" holds " + std::to_string(data.size()) + " tiles, not width × height");
            l.tiles.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                // The second test lets through a non-negative number that the JSON value happens
                // to hold as signed.
                if (!data[i].is_number_unsigned() &&
                    !(data[i].is_number_integer() && data[i].get<long long>() >= 0))
                    fail("tile " + std::to_string(i) + " of \"data\" is not a tile id");
                l.tiles[i] = data[i].get<std::uint32_t>();
            }
        } else if (data.is_string() && text(j, "encoding", "csv") == "base64") {
            const std::vector<std::uint8_t> bytes = base64(data.get<std::string>());
            // Each tile takes four bytes, so a 10 by 5 layer needs exactly 200. This also catches
            // text that was cut off, which base64 itself does not report.
            if (bytes.size() != n * 4) fail("the Base64 \"data\" does not hold width × height tiles");
            l.tiles.resize(n);
            for (std::size_t i = 0; i < n; ++i)
                l.tiles[i] = std::uint32_t(bytes[i * 4]) | std::uint32_t(bytes[i * 4 + 1]) << 8 |
                             std::uint32_t(bytes[i * 4 + 2]) << 16 | std::uint32_t(bytes[i * 4 + 3]) << 24;
        } else {
            fail("\"data\" is neither a list of tile ids nor Base64 text");
        }
        // Checks every cell once at load. An id of 0 is an empty cell. The message turns the index
        // into column and row: at width 10, index 23 is reported as 3, 2.
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t id = gid::id(l.tiles[i]);
            if (id != 0 && !map_->tilesetOf(id))
                fail("tile " + std::to_string(i % std::size_t(l.width)) + ", " +
                     std::to_string(i / std::size_t(l.width)) + " has the id " + std::to_string(id) +
                     ", which no tileset holds");
        }
    }

    // Collects six bits per character and puts out a byte whenever eight are there. "AQID" has the
    // values 0, 16, 8 and 3 and gives the bytes 1, 2 and 3.
    std::vector<std::uint8_t> base64(const std::string& s) const {
        std::vector<std::uint8_t> out;
        out.reserve(s.size() * 3 / 4);
        std::uint32_t acc = 0;
        int bits = 0;
        for (char ch : s) {
            int v;
            if (ch >= 'A' && ch <= 'Z')
                v = ch - 'A';
            else if (ch >= 'a' && ch <= 'z')
                v = ch - 'a' + 26;
            else if (ch >= '0' && ch <= '9')
                v = ch - '0' + 52;
            else if (ch == '+')
                v = 62;
            else if (ch == '/')
                v = 63;
            else if (ch == '=' || ch == '\n' || ch == '\r' || ch == ' ')
                continue;
            else
                fail("\"data\" is not Base64 text");
            acc = (acc << 6) | std::uint32_t(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                // acc still holds bits of earlier bytes above the new one; the cast to eight bits
                // cuts them off.
                out.push_back(std::uint8_t(acc >> bits));
            }
        }
        return out;
    }

    MapObject object(const Json& j) {
        if (!j.is_object()) fail("an object is not a JSON object");
        MapObject o;
        o.id = id(j, "id");
        // Opened once the id is known, so an error in the id itself is reported under the layer
        // alone.
        Where w(*this, "object " + std::to_string(o.id));
        o.name = text(j, "name", "");
        // Tiled 1.8 calls it "type"; later versions write "class".
        o.type = text(j, "type", "");
        if (o.type.empty()) o.type = text(j, "class", "");
        o.x = number(j, "x", 0);
        o.y = number(j, "y", 0);
        o.width = number(j, "width", 0);
        o.height = number(j, "height", 0);
        o.rotation = number(j, "rotation", 0);
        o.visible = flag(j, "visible", true);
        o.properties = properties(j);
        if (j.contains("template")) fail("Tiled object templates (.tx) cannot be read: detach the object");
        // Both kinds of line share this reader. A list with fewer than two points is refused, for
        // polygons as well.
        auto points = [&](const char* key) {
            if (!j[key].is_array() || j[key].size() < 2)
                fail(std::string("\"") + key + "\" needs two points or more");
            for (const Json& p : j[key]) o.points.push_back({number(p, "x", 0), number(p, "y", 0)});
        };
        // The first matching key decides the shape, with "gid" ahead of the others. An object with
        // none of these keys keeps the default shape, which the "Bounds" check below expects to be
        // a rectangle.
        if (j.contains("gid")) {
            o.shape = MapObject::Shape::Tile;
            // Compared as a 64-bit number, so a value beyond 32 bits is refused before it is
            // narrowed.
            if (!j["gid"].is_number_unsigned() || j["gid"].get<std::uint64_t>() > 0xFFFFFFFFu)
                fail("\"gid\" is not a tile id");
            o.tile = j["gid"].get<std::uint32_t>();
        } else if (flag(j, "point", false)) {
            o.shape = MapObject::Shape::Point;
        } else if (flag(j, "ellipse", false)) {
            o.shape = MapObject::Shape::Ellipse;
        } else if (j.contains("polyline")) {
            o.shape = MapObject::Shape::Polyline;
            points("polyline");
        } else if (j.contains("polygon")) {
            o.shape = MapObject::Shape::Polygon;
            points("polygon");
        } else if (j.contains("text")) {
            o.shape = MapObject::Shape::Text;
        }
        if (o.type == "Bounds") {
            if (o.shape != MapObject::Shape::Rectangle || o.width <= 0 || o.height <= 0)
                fail("a \"Bounds\" object is a rectangle");
            // In Tiled y grows downwards, so the lower left corner is at y + height. An object at
            // 32, 16 sized 64 by 48 gives the minimum from pixel 32, 64 and the maximum from pixel
            // 96, 16. With several such objects the last one read wins.
            const Vec2 a = map_->toWorld({o.x, o.y + o.height}), b = map_->toWorld({o.x + o.width, o.y});
            map_->boundsMin_ = a;
            map_->boundsMax_ = b;
        }
        return o;
    }

    Assets& assets_;
    fs::path file_;
    // Points to the map that read is filling. It does not own the map and is null until read
    // starts.
    TileMap* map_ = nullptr;
    // Places from the outermost to the innermost, changed by Where and swapped out while a tileset
    // file is read.
    std::vector<std::string> where_;
};

// Uses a fresh reader for each map, so no places or pointers carry over from an earlier one.
std::shared_ptr<TileMap> TileMap::read(Assets& assets, const Json& json, const fs::path& file) {
    return MapReader(assets, file).read(json);
}

std::shared_ptr<TileMap> TileMap::loadResource(Assets& assets, const std::string& name) {
    // Map names follow the template names' rules: a path below the folder, never out of it.
    if (!Template::isValidName(name)) throw LoadError("\"" + name + "\" is not a map name");
    const fs::path file = assets.path("maps", name, ".tmj");
    // Tested before reading so that a wrong name gives a message with the map's name and the
    // expected file.
    if (!fileExists(file)) throw LoadError("unknown map \"" + name + "\" (" + assets.display(file) + ")");
    return read(assets, assets.readJson(file), file);
}

// Returns the local id to draw at a given time; a tile without animation shows itself. With frames
// of 100 and 200 ms the loop is 300 ms, so at 0.75 s the remainder is 150: past the first frame,
// 50 into the second.
int MapTileset::frameAt(int localId, double seconds) const {
    if (!animated(localId)) return localId;
    const auto& frames = animations[std::size_t(localId)];
    long long loop = 0;
    for (const Frame& f : frames) loop += f.milliseconds;
    // The sum is above zero because the reader refuses frames without a duration. A negative time
    // gives a remainder of zero or less and so shows the first frame.
    long long at = static_cast<long long>(seconds * 1000.0) % loop;
    for (const Frame& f : frames) {
        if (at < f.milliseconds) return f.tile;
        at -= f.milliseconds;
    }
    // The remainder is smaller than the sum of all durations, so the loop above has already
    // returned; this line just completes the function.
    return frames.back().tile;
}

// Expects the full name with its groups, such as "Back/Trees". If names repeat, the first layer in
// file order is returned; an unknown name gives null.
const MapLayer* TileMap::layer(std::string_view name) const {
    for (const MapLayer& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

// Accepts a raw cell value, as gid::id is applied first. Returns null for an empty cell or an id
// that no tileset holds.
const MapTileset* TileMap::tilesetOf(std::uint32_t globalId) const {
    const std::uint32_t id = gid::id(globalId);
    if (id == 0) return nullptr;
    // Tilesets are few; the last one starting at or below the id owns it.
    for (auto it = tilesets_.rbegin(); it != tilesets_.rend(); ++it)
        if (std::uint32_t(it->firstGid) <= id) return it->owns(id) ? &*it : nullptr;
    return nullptr;
}

std::uint8_t TileMap::tileFlags(std::uint32_t globalId) const {
    const MapTileset* t = tilesetOf(globalId);
    // The index counts from the tileset's first id: id 105 in a tileset starting at 101 reads
    // entry 4. Cells without a tileset have no flags, so callers need not test for empty ones.
    return t ? t->flags[gid::id(globalId) - std::uint32_t(t->firstGid)] : 0;
}

}  // namespace booster
