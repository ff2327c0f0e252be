#pragma once
// The physics world: Box2D 2.4 in world units (1 unit = 1 m). It steps once per fixed step, after
// every component's onPhysicsStep, and then delivers trigger and contact reports.
//
// Layers: each collider is on its object's layer (read every step, so retagging an object's layer
// takes effect at the next step). Which layers collide comes from "collisionMatrix" in
// assets/settings/project.json: for each layer name, the layer names it does NOT collide with.
// The relation is symmetric; unlisted pairs collide.
//
// Reports, delivered after the step to every component of both objects (and of the body's object
// when a collider sits on a child of it):
//   - trigger (either side a trigger): enter in the step the overlap begins, stay in every later
//     step while it lasts, exit in the step it ends;
//   - contact (both solid): begin and end.
// Switching a collider or its object off, or removing it, ends its touches at once. A report that
// removes or switches off objects does not disturb the others: every delivery checks that both
// sides are still there (an exit still reaches the side that remains).
//
// Queries see the colliders as of the last step (plus colliders made since); a query that starts
// inside a collider reports it at distance 0, with the normal facing back along the direction.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2Filter;
struct b2Transform;

namespace booster {

class Body;
class Collider;
class Engine;
class SceneObject;

struct RayHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
};

struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    // Do ray casts, box casts and overlap tests see trigger colliders?
    bool queriesHitTriggers = true;
    // Read "collisionMatrix" from assets/settings/project.json.
    bool readProjectSettings = true;
    int velocityIterations = 8;
    int positionIterations = 3;
};

class Physics : public Subsystem {
  public:
    explicit Physics(Engine& engine, PhysicsSettings settings = {});
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Engine& engine() const { return engine_; }
    // For what this API does not cover. Code given the world may wake any body, so the next step
    // looks at every body again.
    b2World& world() {
        walkAll_ = true;
        return *world_;
    }

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // --- layers
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    // The layers that `layer` collides with.
    LayerMask collisionMask(int layer) const;
    // Reads a matrix in the project-file form ({"Player": ["Particle"], ...}); names are checked
    // against the engine's layer table. Throws LoadError naming `file` and the JSON path.
    void loadCollisionMatrix(const nlohmann::json& matrix, const std::string& file);

    // --- queries (first hit along the way, or the first collider found for overlaps)
    // A query that starts inside a collider reports it at distance 0. `ignore` is passed over (a
    // body probing from inside its own collider).
    std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                  LayerMask mask = LayerMask::all(), const Collider* ignore = nullptr);
    // Sweeps a box of `size` (full width and height), turned by `angleDegrees`, from `center`.
    std::optional<RayHit> boxcast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                  LayerMask mask = LayerMask::all(), const Collider* ignore = nullptr);
    Collider* overlapPoint(Vec2 point, LayerMask mask = LayerMask::all(), const Collider* ignore = nullptr);
    Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask = LayerMask::all());
    Collider* overlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::all());
    std::vector<Collider*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                         LayerMask mask = LayerMask::all());
    std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, LayerMask mask = LayerMask::all());

    // --- debug
    // Outlines of every collider each frame (solid green, triggers yellow) in engine.debug().
    void setDebugDraw(bool on) { debugDraw_ = on; }
    bool debugDraw() const { return debugDraw_; }

    // --- subsystem hooks
    void fixedStep(float dt) override;
    void afterFrame() override;

    // Builds the fixtures of colliders made or changed since the last step (queries do this too).
    void flush();

  private:
    friend class Body;
    friend class Collider;
    class Listener;
    class Filter;

    // A pair of colliders that touch through one or more fixture pairs.
    struct PairKey {
        Collider* a;
        Collider* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const noexcept;
    };
    struct Touch {
        int count = 0;          // touching fixture pairs
        bool reported = false;  // enter / begin delivered
        bool trigger = false;
        bool dirty = false;                          // in changed_
        int grace = 0;                               // steps an ended touch waits for Box2D to find it again
        Vec2 point{}, normal{}, relativeVelocity{};  // at the start, normal from a to b
    };
    struct Report {
        enum class Kind { Enter, Stay, Exit, Begin, End } kind;
        Collider* a;
        Collider* b;
        Vec2 point, normal, relativeVelocity;
        // Who hears it: each collider's object, and its body's object when that is another one.
        SceneObject* objA;
        SceneObject* objB;
        SceneObject* bodyObjA;
        SceneObject* bodyObjB;
    };
    using PairFilter = std::function<bool(const PairKey&)>;

    void addBody(Body& b);
    // Something may have woken the body (large worlds look for awake bodies from these).
    void noteWake(Body& b);
    void removeBody(Body& b);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void build(Collider& c);
    static b2Filter filterOf(const Collider& c);
    // After the collider's layer or one-way setting changed.
    void refilter(Collider& c);
    void teardown(Collider& c, bool reportNow);
    // A shared static body with room for `fixtures` more fixtures; returns its index.
    int sharedStatic(std::size_t fixtures);
    // Box2D updates no contact between a resting body and a static shape, so a collider that
    // appears or moves over one must wake it for the touch to begin on the next step. Static
    // colliders leave their boxes here; wakeSleepers handles them all before the step.
    void wakeOverlapping(const Collider& c);
    void wakeSleepers();
    // The list of sleeping bodies from the last step misses one (a body enabled asleep).
    void forgetSleepers() { sleepersKnown_ = false; }
    // Takes the collider out of the world and builds it again at the next flush; with
    // `reportEnds` its touches end at once, otherwise they carry on if the new shape still touches.
    void rebuild(Collider& c, bool reportEnds);
    void markSubtreeDirty(SceneObject& root);
    void syncBeforeStep();
    // Does any awake body move far enough in the step to need Box2D's continuous collision?
    bool anyFast(float dt) const;
    // Brings Box2D up to date with what code did to the objects: layers, scale, places.
    void collectSubtree(SceneObject& o);
    void syncCollider(Collider& c);
    void syncBody(Body& b);
    void syncAfterStep();

    void touchBegan(b2Fixture* fa, b2Fixture* fb, const Touch& start);
    void touchEnded(b2Fixture* fa, b2Fixture* fb);
    Report makeReport(Report::Kind kind, const PairKey& k, const Touch& t) const;
    // Turns changed pairs (all, or those `which` picks) into reports; stay reports too when asked.
    void reconcile(std::vector<Report>& out, bool withStay, const PairFilter* which);
    // Reports the ended touches that `which` picks at once, outside the step.
    void settle(const PairFilter& which);
    // After a body type change: Box2D drops the body's contacts and finds them again only after
    // the next step, so its ended touches wait one step before they count as ended.
    void holdTouches(const Body& body);
    void deliver(const std::vector<Report>& reports);
    void deliverOne(const Report& r, bool sideA);

    // Do the fixtures' copies of layer and presence still hold (nothing removed or retagged since
    // the last step)? Queries then decide from the fixture alone.
    bool fixturesCurrent() const;
    bool accepts(const b2Fixture* f, LayerMask mask, const Collider* ignore, bool current) const;
    Collider* overlapShape(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                           std::vector<Collider*>* all);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::array<std::uint32_t, 32> matrix_{};
    bool queriesHitTriggers_ = true;
    // What the last step saw of the engine-wide counters of removals and place changes.
    std::uint64_t seenRemovals_ = ~0ull, seenPlaces_ = ~0ull, seenLayers_ = ~0ull;
    struct AwakeBody {
        int depth;
        Body* body;
    };
    std::vector<AwakeBody> awake_;
    // Bodies awake after the last step or woken since; with raw access given out, every body.
    std::vector<Body*> mayWake_;
    bool walkAll_ = true;
    struct Search {
        Body* body;
        bool seed;
    };
    std::vector<Search> search_;
    std::vector<SceneObject*> moved_;
    std::vector<Collider*> syncColliders_;
    std::vector<Body*> syncBodies_;
    std::uint64_t syncPass_ = 0;
    // Static colliders without a Body share a few static bodies (one each would make every Box2D
    // step walk them all); a bucket stays small because removing a fixture walks its body's lists.
    struct SharedStatic {
        b2Body* body;
        std::size_t fixtures;
    };
    std::vector<SharedStatic> shared_;
    int openShared_ = -1;
    struct WakeBox {
        float x0, y0, x1, y1;
    };
    std::vector<WakeBox> wakeBoxes_;
    // The sleeping bodies as of the last step, when few enough to test one by one.
    std::vector<b2Body*> sleepers_;
    bool sleepersKnown_ = false;
    std::vector<Report> reports_;
    std::vector<PairKey> keep_;
    bool debugDraw_ = false;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool stepping_ = false;

    std::vector<Body*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> dirty_;
    std::unordered_map<PairKey, Touch, PairHash> touches_;
    std::vector<PairKey> changed_;
    std::vector<PairKey> triggers_;  // reported trigger pairs, for stay reports
};

}  // namespace booster
