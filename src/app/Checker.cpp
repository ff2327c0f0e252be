#include "app/Checker.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Setup.h"
#include "level/Level_Complete_Menu_Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MapBounds.h"
#include "platform/render/TileMapRenderer.h"
#include "player/Player_Base_Class.h"
#include "world/Chopper_Behaviour.h"
#include "world/Reset_On_Collision.h"
#include "world/Win_On_Collision.h"

namespace booster::app {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string Finding::text() const {
    std::string out;
    if (!file.empty()) out += file + ": ";
    if (!place.empty()) out += place + ": ";
    return out + message;
}

namespace {

std::string metres(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// A data folder of its own, so that checking never touches the player's progress.
class ScratchDir {
  public:
    ScratchDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("booster-check-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Stops the lookup log when the checked scene gives way to another (an intro that moves on), so
// that the next scene's lookups are not blamed on it.
class SceneWatch : public Subsystem {
  public:
    explicit SceneWatch(Engine& engine) : engine_(engine) {}
    void sceneUnloading() override {
        if (++unloads_ > 1) {
            engine_.setLookupLog(nullptr);
            left = true;
        }
    }
    bool left = false;

  private:
    Engine& engine_;
    int unloads_ = 0;
};

// The engine of one check: the game's types and headless subsystems, nothing on screen or speaker.
struct CheckEngine {
    explicit CheckEngine(const fs::path& assetsDir) : engine(config(assetsDir)) {
        registerAllTypes(engine.types());
        Options o;
        o.headless = true;
        setUpSubsystems(engine, o, data.path());
    }
    static EngineConfig config(const fs::path& assetsDir) {
        EngineConfig c;
        c.assetsDir = assetsDir;
        return c;
    }
    ScratchDir data;
    Engine engine;
};

// The checks on one built scene.
class SceneCheck {
  public:
    SceneCheck(Engine& engine, std::string file, std::vector<Finding>& out)
        : engine_(engine), file_(std::move(file)), out_(out) {}

    // `inLevelRun`: the scene is one of the levels the game plays in order, which must end.
    void builtWorld(bool inLevelRun) {
        cameras();
        declaredLookups();
        const auto players = engine_.findAll<Player_Base_Class>(true);
        if (players.empty()) return;  // not a level
        if (inLevelRun) goals();
        killZones();
        for (auto* p : players)
            if (p->object().activeInHierarchy()) {
                playerStart(p->object());
                if (inLevelRun) ends(*p);
            }
    }

    void recordedLookups(const LookupLog& log) {
        for (auto& l : log.objects) {
            if (l.objectFound && (l.component.empty() || l.componentFound)) continue;
            if (optional(l.caller, l.object, l.component)) continue;
            lookupFinding(l.callerPath, l.caller, l.object, l.component);
        }
        for (auto& r : log.resources)
            if (!r.caller.empty()) resourceFinding(r.callerPath, r.caller, r.name, r.error);
    }

    void add(const std::string& place, const std::string& message) {
        if (seen_.insert(place + "\n" + message).second) out_.push_back({file_, place, message});
    }

  private:
    const std::vector<SceneObject*>& all() {
        if (all_.empty()) all_ = engine_.objects();
        return all_;
    }

    void cameras() {
        if (engine_.findAll<Camera>().empty())
            add("", "no camera: the scene shows black (add an object with a Camera)");
    }

    bool optional(const std::string& caller, const std::string& object, const std::string& component) const {
        const TypeInfo* t = engine_.types().find(caller);
        if (!t) return false;
        for (auto& l : t->lookups)
            if (!l.required && l.object == object && (component.empty() || l.component == component))
                return true;
        return false;
    }

    // Why `object` (with `component` there) cannot be found, or "" when it can.
    std::string problem(const std::string& object, const std::string& component) {
        const TypeInfo* want = component.empty() ? nullptr : engine_.types().find(component);
        bool named = false, active = false;
        for (SceneObject* o : all()) {
            if (o->name() != object) continue;
            named = true;
            if (!o->activeInHierarchy()) continue;
            active = true;
            if (!want) return "";
            for (auto& c : o->components())
                if (c->alive() && want->isInstance(*c)) return "";
        }
        if (!named) return "which the scene lacks";
        if (!active) return "which is switched off when the scene starts";
        return "but \"" + object + "\" has no " + component;
    }

    void lookupFinding(const std::string& place, const std::string& caller, const std::string& object,
                       const std::string& component) {
        std::string why = problem(object, component);
        if (why.empty()) return;  // found later than it was looked for: nothing to report
        std::string what = "\"" + object + "\"" + (component.empty() ? "" : " (its " + component + ")");
        std::string message =
            (caller.empty() ? std::string("the engine") : caller) + " looks up " + what + ", " + why;
        // Once per scene, at the first object that needs it.
        if (reported_.insert(message).second) add(place, message);
    }

    void resourceFinding(const std::string& place, const std::string& caller, const std::string& name,
                         const std::string& error) {
        std::string message = caller + " loads \"" + name + "\" by name, which fails: " + error;
        if (reported_.insert(message).second) add(place, message);
    }

    // What the components of the scene are declared to look up and load, whether or not they get
    // to it in the frames the checker runs (the level-complete screen's fanfare, say).
    void declaredLookups() {
        for (SceneObject* o : all())
            for (auto& c : o->components()) {
                const TypeInfo* t = c->type();
                if (!t || !c->alive()) continue;
                for (auto& l : t->lookups)
                    if (l.required) lookupFinding(LookupLog::pathOf(*o), t->name, l.object, l.component);
                for (auto& r : t->resources) {
                    try {
                        r.load(engine_.assets());
                    } catch (const std::exception& e) {
                        resourceFinding(LookupLog::pathOf(*o), t->name, r.name, e.what());
                    }
                }
            }
    }

    template <class Goal>
    void goal(Goal& g, std::string_view kind, bool& any) {
        any = true;
        std::string place = LookupLog::pathOf(g.object());
        SceneObject* t = g.levelCompleteTransitionObject.get();
        if (!t)
            add(place, std::string(kind) +
                           " has no levelCompleteTransitionObject: the player freezes at the goal (point it "
                           "at the level's \"Level_Complete\")");
        else if (t->template getAllInChildren<Level_Complete_Menu_Behaviour>(true).empty())
            add(place, std::string(kind) + "'s levelCompleteTransitionObject \"" + t->name() +
                           "\" has no Level_Complete_Menu_Behaviour: the level never ends");
    }

    void goals() {
        bool any = false;
        for (auto* g : engine_.findAll<Win_On_Collision>(true)) goal(*g, "the goal", any);
        for (auto* c : engine_.findAll<Chopper_Behaviour>(true)) goal(*c, "the helicopter", any);
        if (!any) add("", "a level without a goal (a Win_On_Collision zone or a Chopper_Behaviour)");
    }

    static bool solid(const Collider& c) {
        if (c.isTrigger() || !c.isActiveAndEnabled()) return false;
        const Body* b = c.attachedBody();
        return !b || b->bodyType() == BodyType::Static;
    }

    // Wherever the ground has a gap (a pit: no solid at any height over some stretch of x), a
    // player who falls in must land in a kill zone, or the level can never be restarted. A level
    // that is closed (a floor under every pit, walls at its ends) needs none.
    // The boxes of everything solid the player stands on or runs into, each box of a tile layer's
    // collider apart, so that the gaps and walls inside one layer show.
    std::vector<Bounds> ground(int playerLayer) {
        std::vector<Bounds> out;
        auto* physics = engine_.system<Physics>();
        if (!physics) return out;
        for (auto* c : engine_.findAll<Collider>()) {
            if (!solid(*c) || !physics->layersCollide(playerLayer, c->object().layer()) ||
                c->object().get<Player_Base_Class>())
                continue;
            const std::vector<ColliderShape> shapes = c->shapes();
            if (shapes.size() < 2) {
                out.push_back(c->bounds());
                continue;
            }
            for (const ColliderShape& shape : shapes) {
                const Vec2 r = shape.kind == ColliderShape::Kind::Box ? shape.halfSize
                                                                      : Vec2{shape.radius, shape.radius};
                Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
                for (const Vec2 corner :
                     {Vec2{-r.x, -r.y}, Vec2{r.x, -r.y}, Vec2{-r.x, r.y}, Vec2{r.x, r.y}}) {
                    const Vec2 p = c->object().transformPoint(Vec3(shape.center + corner)).xy();
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                out.push_back({(lo + hi) * 0.5f, (hi - lo) * 0.5f});
            }
        }
        return out;
    }

    void killZones() {
        auto players = engine_.findAll<Player_Base_Class>();
        if (players.empty()) return;
        std::vector<Bounds> ground = this->ground(players.front()->object().layer());
        if (ground.empty()) return;
        std::sort(ground.begin(), ground.end(), [](auto& a, auto& b) { return a.min().x < b.min().x; });

        const float slack = 0.5f;  // narrower than the player: nobody falls through
        float reach = ground.front().max().x;
        for (std::size_t i = 1; i < ground.size(); ++i) {
            const Bounds& next = ground[i];
            if (next.min().x > reach + slack) {
                const float from = reach, to = next.min().x;
                // The pit's rims: the grounds that end at its left side and start at its right.
                float rim = next.max().y;
                for (auto& g : ground)
                    if (std::abs(g.max().x - from) < 0.05f) rim = std::min(rim, g.max().y);
                for (auto& g : ground)
                    if (std::abs(g.min().x - to) < 0.05f) rim = std::min(rim, g.max().y);
                pit(from, to, rim);
            }
            reach = std::max(reach, next.max().x);
        }
    }

    void pit(float from, float to, float rim) {
        std::vector<std::pair<float, float>> spans;
        for (auto* k : engine_.findAll<Reset_On_Collision>())
            for (auto* c : k->object().getAll<Collider>()) {
                Bounds b = c->bounds();
                if (c->isTrigger() && c->isActiveAndEnabled() && b.min().y < rim && b.max().x > from &&
                    b.min().x < to)
                    spans.push_back({b.min().x, b.max().x});
            }
        std::sort(spans.begin(), spans.end());
        const float slack = 0.5f;
        float covered = from;
        for (auto& [a, b] : spans) {
            if (a > covered + slack) break;
            covered = std::max(covered, b);
        }
        if (covered + slack < to)
            add("", "no kill zone below the pit from x = " + metres(from) + " to " + metres(to) +
                        ": a player who falls in there falls for ever");
    }

    // How high the player's jump lifts its feet: the jump's impulse against gravity (damping
    // ignored, so this is the most it could be).
    float jumpHeight(const Player_Base_Class& p) {
        const Body* body = p.object().get<Body>();
        auto* physics = engine_.system<Physics>();
        const float g = physics ? -physics->gravity().y * (body ? body->gravityScale() : 1.0f) : 9.81f;
        const float v = p.jumpForce / (body ? body->mass() : 1.0f);
        return g > 0 ? v * v / (2 * g) : 1e9f;
    }

    // The solid stretches across x, bottom to top, touching ones joined.
    static std::vector<std::pair<float, float>> spansAt(const std::vector<Bounds>& ground, float x) {
        std::vector<std::pair<float, float>> spans;
        for (const Bounds& b : ground)
            if (b.min().x <= x && x <= b.max().x) spans.push_back({b.min().y, b.max().y});
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<float, float>> merged;
        for (const auto& s : spans)
            if (!merged.empty() && s.first <= merged.back().second + 0.05f)
                merged.back().second = std::max(merged.back().second, s.second);
            else
                merged.push_back(s);
        return merged;
    }

    // Whether the solids across x make a wall the player coming from `inward` (+1: from the right)
    // can neither jump over nor pass under: going inward from x, the first floor lower than the
    // solid's top lies more than a jump below it, with no room under the solid for the player.
    static bool wallAt(const std::vector<Bounds>& ground, float x, float inward, float start, float jump,
                       float height) {
        const float step = 0.25f, thickest = 8;
        for (const auto& [bottom, top] : spansAt(ground, x))
            for (float at = x + inward * step; (start - at) * inward > 0 && (at - x) * inward < thickest;
                 at += inward * step) {
                float floor = -1e9f;
                for (const auto& [b, t] : spansAt(ground, at))
                    if (t < top - 0.05f) floor = std::max(floor, t);
                if (floor < -1e8f) continue;  // still the solid itself, or a gap beside it
                if (top - floor > jump && bottom < floor + height) return true;
                break;
            }
        return false;
    }

    // A level is closed at both ends: between the player's start and each edge of the level
    // something solid stands that the player cannot jump over, or it walks off the map there.
    void ends(const Player_Base_Class& p) {
        const SceneObject& player = p.object();
        const std::vector<Bounds> ground = this->ground(player.layer());
        if (ground.empty()) return;
        float height = 1;
        for (auto* c : player.getAll<Collider>())
            if (!c->isTrigger()) height = std::max(height, c->bounds().size().y);
        const float jump = jumpHeight(p);
        const float start = player.position().x;
        std::string file = file_;
        const TileMapRenderer* tiles = nullptr;
        for (auto* t : engine_.findAll<TileMapRenderer>())
            if (t->map) tiles = t;
        if (tiles) file = engine_.assets().display(tiles->map->file());
        for (const float inward : {1.0f, -1.0f}) {
            bool closed = false;
            float edge = inward > 0 ? ground.front().min().x : ground.front().max().x;
            for (const Bounds& b : ground) {
                edge = inward > 0 ? std::min(edge, b.min().x) : std::max(edge, b.max().x);
                for (const float x : {b.min().x + 0.01f, b.center.x, b.max().x - 0.01f})
                    if ((x - start) * inward < 0 && wallAt(ground, x, inward, start, jump, height))
                        closed = true;
            }
            if (closed) continue;
            const MapBounds* map = mapBoundsOf(engine_);
            const std::string side = inward > 0 ? "left" : "right";
            std::string where = "x = " + metres(edge);
            if (map)
                where +=
                    ", the map's " + side + " edge at x = " + metres(inward > 0 ? map->min.x : map->max.x);
            out_.push_back({file, "the " + side + " end",
                            "open: nothing solid between the player's start and the " + side +
                                " end of the ground (" + where + ") rises higher than the player jumps (" +
                                metres(jump) + "): the player can walk off the level there (add a wall)"});
        }
    }

    void playerStart(SceneObject& player) {
        auto* physics = engine_.system<Physics>();
        if (!physics) return;
        const float margin = 0.05f;  // standing on the ground is not being inside it
        for (auto* mine : player.getAll<Collider>()) {
            if (mine->isTrigger() || !mine->isActiveAndEnabled()) continue;
            Bounds b = mine->bounds();
            Vec2 size{std::max(0.01f, b.size().x - 2 * margin), std::max(0.01f, b.size().y - 2 * margin)};
            for (Collider* other :
                 physics->overlapBoxAll(b.center, size, 0, physics->collisionMask(player.layer()))) {
                SceneObject& o = other->object();
                if (other->isTrigger() || &o == &player || o.isChildOf(player)) continue;
                add(LookupLog::pathOf(player), "the player starts inside a solid: \"" + LookupLog::pathOf(o) +
                                                   "\" (" + other->typeName() + ")");
            }
        }
    }

    Engine& engine_;
    std::string file_;
    std::vector<Finding>& out_;
    std::vector<SceneObject*> all_;
    std::set<std::string> seen_, reported_;
};

void checkScene(const CheckSettings& s, const SceneEntry& entry, std::vector<Finding>& out) {
    CheckEngine ce(s.assetsDir);
    Engine& engine = ce.engine;
    auto& watch = engine.addSystem<SceneWatch>(engine);
    LookupLog log;
    engine.setLookupLog(&log);
    const std::string file = engine.assets().display(engine.assets().root() / "scenes" / entry.file);
    try {
        engine.loadSceneNow(entry.index);
    } catch (const std::exception& e) {
        out.push_back({"", "", e.what()});
        return;
    }
    // The levels run from scene 2 to "Lab_Level_5"; scenes after them (a sandbox) may be open-ended.
    const SceneEntry* last = engine.scenes().byName("Lab_Level_5");
    SceneCheck sc(engine, file, out);
    sc.builtWorld(entry.index >= 2 && (!last || entry.index <= last->index));
    try {
        for (int i = 0; i < s.frames && !watch.left; ++i) {
            engine.frame(s.dt);
            if (engine.fatalError()) {
                sc.add("", "a scene it loads fails: " + *engine.fatalError());
                break;
            }
        }
    } catch (const std::exception& e) {
        sc.add("", std::string("fails while it runs: ") + e.what());
    }
    engine.setLookupLog(nullptr);
    sc.recordedLookups(log);
}

// The scene a map no scene names is checked in: the short scene of the worked example level
// (docs/level-design.md), with that map in place of its own, so that the map is judged as the
// level it would become, cameras, interface and level-complete screen and all.
Json levelShell(const fs::path& assetsDir) {
    std::ifstream in(assetsDir / "scenes" / "Example.json", std::ios::binary);
    Json shell = Json::parse(in, nullptr, false);
    if (!shell.is_object() || !shell.contains("objects")) shell = Json{{"objects", Json::array()}};
    return shell;
}

void checkMap(const CheckSettings& s, const std::string& map, std::vector<Finding>& out) {
    CheckEngine ce(s.assetsDir);
    Engine& engine = ce.engine;
    const std::string file = engine.assets().display(engine.assets().path("maps", map, ".tmj"));
    Json scene = levelShell(s.assetsDir);
    scene["map"] = map;
    const fs::path sceneFile = ce.data.path() / (map + ".json");
    std::ofstream(sceneFile, std::ios::binary) << scene.dump();
    LookupLog log;
    engine.setLookupLog(&log);
    try {
        engine.loadSceneFile(sceneFile, -1, map);
    } catch (const std::exception& e) {
        // The stand-in scene is no file of the project's: messages start at the map.
        std::string what = e.what();
        const std::string stand = engine.assets().display(sceneFile);
        for (const std::string& part : {stand + ": /map: ", " (included from " + stand + ": /map)"})
            if (auto at = what.find(part); at != std::string::npos) what.erase(at, part.size());
        out.push_back({"", "", what});
        return;
    }
    SceneCheck sc(engine, file, out);
    sc.builtWorld(true);
    try {
        for (int i = 0; i < s.frames; ++i) engine.frame(s.dt);
    } catch (const std::exception& e) {
        sc.add("", std::string("fails while it runs: ") + e.what());
    }
    engine.setLookupLog(nullptr);
    sc.recordedLookups(log);
}

// The maps that no scene of the scene order names.
std::vector<std::string> mapsNoSceneNames(const fs::path& assetsDir, const SceneList& scenes) {
    std::set<std::string> named;
    for (const SceneEntry& e : scenes.all()) {
        std::ifstream in(assetsDir / "scenes" / e.file, std::ios::binary);
        const Json j = Json::parse(in, nullptr, false);
        if (j.is_object() && j.contains("map") && j["map"].is_string())
            named.insert(j["map"].get<std::string>());
    }
    std::vector<std::string> out;
    const fs::path dir = assetsDir / "maps";
    if (!fs::is_directory(dir)) return out;
    for (auto& f : fs::recursive_directory_iterator(dir))
        if (f.is_regular_file() && f.path().extension() == ".tmj") {
            std::string name = fs::relative(f.path(), dir).replace_extension().generic_string();
            if (!named.count(name)) out.push_back(std::move(name));
        }
    std::sort(out.begin(), out.end());
    return out;
}

void checkTemplates(const fs::path& assetsDir, std::vector<Finding>& out) {
    const fs::path dir = assetsDir / "templates";
    if (!fs::is_directory(dir)) return;
    std::vector<std::string> names;
    for (auto& f : fs::recursive_directory_iterator(dir))
        if (f.is_regular_file() && f.path().extension() == ".json")
            names.push_back(fs::relative(f.path(), dir).replace_extension().generic_string());
    std::sort(names.begin(), names.end());
    CheckEngine ce(assetsDir);
    for (auto& name : names) {
        try {
            ce.engine.assets().get<Template>(name);
        } catch (const std::exception& e) {
            out.push_back({"", "", e.what()});
        }
    }
}

}  // namespace

std::vector<Finding> check(const CheckSettings& s) {
    std::vector<Finding> out;
    std::optional<CheckEngine> ce;
    try {
        ce.emplace(s.assetsDir);
    } catch (const LoadError& e) {  // the scene order or the project settings
        out.push_back({"", "", e.what()});
        return out;
    }
    const SceneList& scenes = ce->engine.scenes();
    std::vector<const SceneEntry*> chosen;
    if (s.scenes.empty()) {
        for (auto& e : scenes.all()) chosen.push_back(&e);
    } else {
        for (auto& name : s.scenes) {
            int index = -1;
            auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
            const SceneEntry* e = ec == std::errc() && p == name.data() + name.size() ? scenes.byIndex(index)
                                                                                      : scenes.byName(name);
            if (!e) {
                std::string names;
                for (const SceneEntry& n : scenes.all()) names += (names.empty() ? "" : ", ") + n.name;
                throw UnknownScene("no scene \"" + name +
                                   "\"; the scenes are: " + (names.empty() ? "(none)" : names));
            }
            chosen.push_back(e);
        }
    }
    for (const SceneEntry* e : chosen) checkScene(s, *e, out);
    if (s.scenes.empty()) {
        checkTemplates(s.assetsDir, out);
        for (const std::string& map : mapsNoSceneNames(s.assetsDir, scenes)) checkMap(s, map, out);
    }
    return out;
}

int runCheck(const Options& o) {
    CheckSettings s;
    s.assetsDir = o.assetsDir.value_or(Assets::defaultRoot());
    s.scenes = o.checkScenes;
    if (o.frames) s.frames = static_cast<int>(*o.frames);
    if (o.dt) s.dt = *o.dt;
    if (!fs::is_directory(s.assetsDir)) {
        log::error("the asset folder " + s.assetsDir.string() +
                   " does not exist (see --assets and BOOSTER_ASSETS)");
        return kExitRuntime;
    }
    std::vector<Finding> findings;
    try {
        findings = check(s);
    } catch (const UnknownScene& e) {
        log::error(e.what());
        return kExitUsage;
    } catch (const std::exception& e) {
        log::error(std::string("unexpected failure: ") + e.what());
        return kExitRuntime;
    }
    for (auto& f : findings) std::printf("%s\n", f.text().c_str());
    if (findings.empty()) {
        std::printf("booster check: nothing found\n");
        return kExitOk;
    }
    // Findings share the runtime failure's status: the game would break on them.
    std::printf("booster check: %zu finding%s\n", findings.size(), findings.size() == 1 ? "" : "s");
    return kExitRuntime;
}

}  // namespace booster::app
