#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

// Box2D times every phase of every step and island (a handful of clock reads an island) for a
// profile the engine never reads, and those clock reads were a good part of a level frame. Its
// library calls the timer through the dynamic linker, so these do-nothing versions take the place
// of its own. They live here because this file is linked into every program with physics.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0;
}

namespace booster {

namespace {

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Box2D pads polygons with a skin (b2_polygonRadius) for its solver. Queries measure the shapes
// as the level describes them, so the skin is left out here.
b2DistanceProxy proxyOf(const b2Shape* shape) {
    b2DistanceProxy p;
    p.Set(shape, 0);
    if (shape->GetType() == b2Shape::e_polygon) p.m_radius = 0;
    return p;
}

float separation(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB) {
    b2DistanceInput in;
    in.proxyA = proxyOf(a);
    in.proxyB = proxyOf(b);
    in.transformA = xfA;
    in.transformB = xfB;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

bool shapesOverlap(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB) {
    return separation(a, xfA, b, xfB) < 1e-5f;
}

// A fixture carries what the per-contact and per-candidate checks need in its filter data (the
// engine filters contacts by its own matrix, so Box2D's use of it is free): the collider's layer
// as category (one outside the mask's range matches no mask) and one-way platforms as group.
constexpr std::uint16_t kNoLayer = 0xFFFF;
constexpr std::int16_t kOneWay = 1;
std::uint16_t layerBits(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<std::uint16_t>(layer) : kNoLayer;
}
bool layerIn(LayerMask mask, std::uint16_t bits) {
    return bits < 32 && (mask.bits >> bits) & 1u;
}

constexpr Color kSolidColor{0.2f, 1.0f, 0.4f, 1};
constexpr Color kTriggerColor{1.0f, 0.9f, 0.2f, 1};
// Box2D cannot build polygons thinner than its welding tolerance.
constexpr float kMinHalfSize = 0.005f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Box2D callbacks: they only count; reports are made after the step.

class Physics::Listener : public b2ContactListener {
  public:
    explicit Listener(Physics& p) : p_(p) {}
    void BeginContact(b2Contact* contact) override {
        Touch start;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        b2WorldManifold wm;
        wm.normal.SetZero();
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        if (n > 0) {
            b2Vec2 pt = wm.points[0];
            if (n > 1) pt = 0.5f * (wm.points[0] + wm.points[1]);
            start.point = fromB2(pt);
            start.normal = fromB2(wm.normal);
        } else {
            // Triggers have no manifold: the middle between the two shapes' boxes will do.
            b2Vec2 ca = fa->GetAABB(contact->GetChildIndexA()).GetCenter();
            b2Vec2 cb = fb->GetAABB(contact->GetChildIndexB()).GetCenter();
            start.point = fromB2(0.5f * (ca + cb));
            start.normal = fromB2(cb - ca).normalized();
        }
        b2Vec2 pt = toB2(start.point);
        b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(pt);
        b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(pt);
        start.relativeVelocity = fromB2(vb - va);
        p_.touchBegan(fa, fb, start);
    }
    void EndContact(b2Contact* contact) override {
        p_.touchEnded(contact->GetFixtureA(), contact->GetFixtureB());
    }
    // One-way tiles hold only a body that is above their top; any other touch is let through for
    // this step (Box2D asks again every step, so a body that rises clear of the top lands on it).
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (passesThrough(fa, contact->GetChildIndexA(), fb, contact->GetChildIndexB()) ||
            passesThrough(fb, contact->GetChildIndexB(), fa, contact->GetChildIndexA()))
            contact->SetEnabled(false);
    }

  private:
    static bool passesThrough(b2Fixture* platform, int platformChild, b2Fixture* other, int otherChild) {
        if (platform->GetFilterData().groupIndex != kOneWay) return false;
        b2AABB top, body;
        platform->GetShape()->ComputeAABB(&top, platform->GetBody()->GetTransform(), platformChild);
        other->GetShape()->ComputeAABB(&body, other->GetBody()->GetTransform(), otherChild);
        // Resting bodies sink into the skin a little; continuous collision keeps falling ones
        // from sinking further in the step they arrive.
        constexpr float kRestingDepth = 0.1f;
        return body.lowerBound.y < top.upperBound.y - kRestingDepth;
    }

    Physics& p_;
};

// Layers are read from the fixtures' copies when Box2D pairs shapes; syncBeforeStep brings those
// up to date, so a layer change takes effect at the step after it.
class Physics::Filter : public b2ContactFilter {
  public:
    explicit Filter(Physics& p) : p_(p) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (!fa->GetUserData().pointer || !fb->GetUserData().pointer) return true;
        return p_.layersCollide(fa->GetFilterData().categoryBits, fb->GetFilterData().categoryBits);
    }

  private:
    Physics& p_;
};

std::size_t Physics::PairHash::operator()(const PairKey& k) const noexcept {
    auto x = reinterpret_cast<std::uintptr_t>(k.a), y = reinterpret_cast<std::uintptr_t>(k.b);
    return std::hash<std::uintptr_t>()(x * 0x9E3779B97F4A7C15ull ^ (y + (x << 6) + (x >> 2)));
}

// ---------------------------------------------------------------------------------------------

Physics::Physics(Engine& engine, PhysicsSettings settings)
    : engine_(engine),
      world_(std::make_unique<b2World>(toB2(settings.gravity))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      queriesHitTriggers_(settings.queriesHitTriggers),
      velocityIterations_(settings.velocityIterations),
      positionIterations_(settings.positionIterations) {
    matrix_.fill(0xFFFFFFFFu);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    if (!settings.readProjectSettings) return;
    auto file = engine_.assets().path("settings", "project", ".json");
    if (!std::filesystem::exists(file)) return;
    auto json = engine_.assets().readJson(file);
    if (json.contains("collisionMatrix"))
        loadCollisionMatrix(json.at("collisionMatrix"), engine_.assets().display(file));
}

Physics::~Physics() {
    // Components are gone before subsystems; whatever is left belongs to no one.
    world_->SetContactListener(nullptr);
}

Vec2 Physics::gravity() const {
    return fromB2(world_->GetGravity());
}
void Physics::setGravity(Vec2 g) {
    world_->SetGravity(toB2(g));
}

// ---------------------------------------------------------------------------------------------
// Layers

bool Physics::layersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Physics::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (collide) {
        matrix_[ua] |= 1u << b;
        matrix_[ub] |= 1u << a;
    } else {
        matrix_[ua] &= ~(1u << b);
        matrix_[ub] &= ~(1u << a);
    }
    // Existing contacts between those layers are filtered again at the next step.
    for (Collider* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

LayerMask Physics::collisionMask(int layer) const {
    if (layer < 0 || layer >= 32) return LayerMask::all();
    return {matrix_[static_cast<std::size_t>(layer)]};
}

void Physics::loadCollisionMatrix(const nlohmann::json& matrix, const std::string& file) {
    auto fail = [&](const std::string& path, const std::string& message) {
        throw LoadError(file + ": /collisionMatrix" + path + ": " + message);
    };
    if (!matrix.is_object()) fail("", "expected an object of layer names");
    // A name the engine does not know is a typo unless the project's own layer list has it (an
    // engine made without the project's layers, as some tests are).
    std::vector<std::string> fileLayers;
    auto projectFile = engine_.assets().path("settings", "project", ".json");
    if (std::filesystem::exists(projectFile)) {
        try {
            auto j = engine_.assets().readJson(projectFile);
            if (j.contains("layers") && j["layers"].is_array())
                for (auto& n : j["layers"])
                    if (n.is_string()) fileLayers.push_back(n.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    auto lookup = [&](const std::string& name, const std::string& path) -> int {
        int i = engine_.layers().index(name);
        if (i >= 0) return i;
        if (std::find(fileLayers.begin(), fileLayers.end(), name) == fileLayers.end())
            fail(path, "unknown layer \"" + name + "\"");
        return -1;
    };
    std::vector<std::pair<int, int>> pairs;
    for (auto it = matrix.begin(); it != matrix.end(); ++it) {
        std::string path = "/" + it.key();
        int a = lookup(it.key(), path);
        if (!it.value().is_array()) fail(path, "expected an array of layer names");
        for (std::size_t i = 0; i < it.value().size(); ++i) {
            const auto& n = it.value()[i];
            std::string ip = path + "/" + std::to_string(i);
            if (!n.is_string()) fail(ip, "expected a layer name");
            int b = lookup(n.get<std::string>(), ip);
            if (a >= 0 && b >= 0) pairs.emplace_back(a, b);
        }
    }
    // Applied only once the whole matrix has been read: a broken file changes nothing.
    for (auto [a, b] : pairs) setLayersCollide(a, b, false);
}

// ---------------------------------------------------------------------------------------------
// Bodies and colliders coming and going

b2Filter Physics::filterOf(const Collider& c) {
    b2Filter filter;
    filter.categoryBits = layerBits(c.builtLayer_);
    filter.groupIndex = c.oneWayPlatform() ? kOneWay : 0;
    return filter;
}

void Physics::refilter(Collider& c) {
    const b2Filter filter = filterOf(c);
    for (b2Fixture* f : c.fixtures_) f->SetFilterData(filter);  // filters its contacts again
}

void Physics::addBody(Body& b) {
    b.index_ = bodies_.size();
    bodies_.push_back(&b);
}

void Physics::noteWake(Body& b) {
    if (b.wakeIndex_ != Body::kNotWoken) return;
    b.wakeIndex_ = mayWake_.size();
    mayWake_.push_back(&b);
}

void Physics::removeBody(Body& b) {
    if (b.wakeIndex_ != Body::kNotWoken) {
        mayWake_[b.wakeIndex_] = mayWake_.back();
        mayWake_[b.wakeIndex_]->wakeIndex_ = b.wakeIndex_;
        mayWake_.pop_back();
        b.wakeIndex_ = Body::kNotWoken;
    }
    sleepers_.erase(std::remove(sleepers_.begin(), sleepers_.end(), b.body_), sleepers_.end());
    if (b.index_ >= bodies_.size() || bodies_[b.index_] != &b) return;
    bodies_[b.index_] = bodies_.back();
    bodies_[b.index_]->index_ = b.index_;
    bodies_.pop_back();
}

void Physics::addCollider(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    c.dirty_ = true;
    dirty_.push_back(&c);
}

void Physics::removeCollider(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    colliders_[c.index_] = colliders_.back();
    colliders_[c.index_]->index_ = c.index_;
    colliders_.pop_back();
    dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &c), dirty_.end());
    teardown(c, true);
}

void Physics::rebuild(Collider& c, bool reportEnds) {
    if (!c.registered_) return;
    teardown(c, reportEnds);
    if (!c.dirty_) {
        c.dirty_ = true;
        dirty_.push_back(&c);
    }
}

void Physics::markSubtreeDirty(SceneObject& root) {
    // A new body takes over the colliders below it, except those under a body of their own.
    for (Collider* c : root.getAllInChildren<Collider>(true)) {
        Body* nearest = c->object().getInParent<Body>();
        if (nearest && &nearest->object() != &root) continue;
        rebuild(*c, false);
    }
}

void Physics::flush() {
    if (dirty_.empty()) return;
    auto list = std::move(dirty_);
    dirty_.clear();
    for (Collider* c : list)
        if (c->registered_ && c->dirty_) build(*c);
}

void Physics::build(Collider& c) {
    c.dirty_ = false;
    if (!c.alive() || !c.isActiveAndEnabled()) return;
    teardown(c, false);

    SceneObject& o = c.object();
    Body* host = nullptr;
    for (SceneObject* p = &o; p && !host; p = p->parent())
        if (Body* b = p->get<Body>(); b && b->body_) host = b;

    const std::vector<ColliderShape> shapes = c.shapes();
    Vec2 hostPos{};
    float hostRot = 0;
    if (host) {
        c.host_ = host->body_;
        c.hostBody_ = host;
        hostPos = host->object().position().xy();
        hostRot = host->object().rotation();
    } else {
        c.syncedPosition_ = o.position().xy();
        c.syncedRotation_ = o.rotation();
        if (c.movedByCode_) {
            // It will move again: a body of its own follows it without rebuilding the fixtures.
            hostPos = c.syncedPosition_;
            hostRot = c.syncedRotation_;
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = toB2(hostPos);
            def.angle = hostRot * kDegToRad;
            c.ownStatic_ = world_->CreateBody(&def);
            c.host_ = c.ownStatic_;
        } else {
            c.shared_ = sharedStatic(shapes.size());
            c.host_ = shared_[static_cast<std::size_t>(c.shared_)].body;
        }
    }

    Vec2 scale = o.lossyScale();
    Vec2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
    float roundScale = std::max(absScale.x, absScale.y);
    float relAngle = o.rotation() - hostRot;
    c.builtScale_ = scale;
    c.builtAngle_ = relAngle;
    c.builtOffset_ = rotate(o.position().xy() - hostPos, -hostRot);
    c.builtLayer_ = o.layer();

    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.isSensor = c.isTrigger_;
    fd.filter = filterOf(c);
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    for (const ColliderShape& s : shapes) {
        Vec2 local = rotate(o.transformPoint(Vec3(s.center)).xy() - hostPos, -hostRot);
        if (s.kind == ColliderShape::Kind::Box) {
            b2PolygonShape poly;
            poly.SetAsBox(std::max(s.halfSize.x * absScale.x, kMinHalfSize),
                          std::max(s.halfSize.y * absScale.y, kMinHalfSize), toB2(local),
                          (s.angle + relAngle) * kDegToRad);
            fd.shape = &poly;
            c.fixtures_.push_back(c.host_->CreateFixture(&fd));
        } else {
            b2CircleShape circle;
            circle.m_p = toB2(local);
            circle.m_radius = std::max(s.radius * roundScale, kMinHalfSize);
            fd.shape = &circle;
            c.fixtures_.push_back(c.host_->CreateFixture(&fd));
        }
    }
    if (host) {
        host->colliders_.push_back(&c);
        host->applyMass();
    }
    wakeOverlapping(c);
}

int Physics::sharedStatic(std::size_t fixtures) {
    constexpr std::size_t kFixturesPerBody = 128;
    auto fits = [&](int i) {
        const SharedStatic& s = shared_[static_cast<std::size_t>(i)];
        return s.fixtures == 0 || s.fixtures + fixtures <= kFixturesPerBody;
    };
    if (openShared_ < 0 || !fits(openShared_)) {
        openShared_ = -1;
        for (int i = 0; i < static_cast<int>(shared_.size()) && openShared_ < 0; ++i)
            if (fits(i)) openShared_ = i;
        if (openShared_ < 0) {
            b2BodyDef def;
            def.type = b2_staticBody;
            shared_.push_back({world_->CreateBody(&def), 0});
            openShared_ = static_cast<int>(shared_.size()) - 1;
        }
    }
    shared_[static_cast<std::size_t>(openShared_)].fixtures += fixtures;
    return openShared_;
}

void Physics::wakeOverlapping(const Collider& c) {
    if (c.host_ && c.host_->GetType() != b2_staticBody) {
        c.host_->SetAwake(true);
        if (c.hostBody_) noteWake(*c.hostBody_);
        return;  // an awake body finds what it overlaps by itself
    }
    for (b2Fixture* f : c.fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            wakeBoxes_.push_back({box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y});
        }
}

void Physics::wakeSleepers() {
    if (wakeBoxes_.empty()) return;
    auto overlaps = [](const WakeBox& w, const b2AABB& a) {
        return w.x0 <= a.upperBound.x && a.lowerBound.x <= w.x1 && w.y0 <= a.upperBound.y &&
               a.lowerBound.y <= w.y1;
    };
    // Few sleepers (the usual level): test each against each box. Many of both: the tree.
    constexpr std::size_t kPairBudget = 4096;
    if (sleepersKnown_ && sleepers_.size() * wakeBoxes_.size() <= kPairBudget) {
        for (b2Body* body : sleepers_) {
            if (body->IsAwake() || !body->IsEnabled()) continue;
            bool hit = false;
            for (b2Fixture* f = body->GetFixtureList(); f && !hit; f = f->GetNext())
                for (int i = 0; i < f->GetShape()->GetChildCount() && !hit; ++i)
                    for (const WakeBox& w : wakeBoxes_)
                        if (overlaps(w, f->GetAABB(i))) {
                            hit = true;
                            break;
                        }
            if (hit) {
                body->SetAwake(true);
                if (auto* b = reinterpret_cast<Body*>(body->GetUserData().pointer)) noteWake(*b);
            }
        }
    } else {
        struct Waker : b2QueryCallback {
            Physics* physics;
            explicit Waker(Physics* p) : physics(p) {}
            bool ReportFixture(b2Fixture* f) override {
                b2Body* body = f->GetBody();
                if (body->GetType() == b2_staticBody) return true;
                body->SetAwake(true);
                if (auto* b = reinterpret_cast<Body*>(body->GetUserData().pointer)) physics->noteWake(*b);
                return true;
            }
        } waker(this);
        for (const WakeBox& w : wakeBoxes_) {
            b2AABB box;
            box.lowerBound.Set(w.x0, w.y0);
            box.upperBound.Set(w.x1, w.y1);
            world_->QueryAABB(&waker, box);
        }
    }
    wakeBoxes_.clear();
}

void Physics::teardown(Collider& c, bool reportNow) {
    if (!c.host_) return;
    // Destroying fixtures makes Box2D end their touching contacts (EndContact), which brings the
    // pair counts down; the reports follow below or after the next step.
    for (b2Fixture* f : c.fixtures_) c.host_->DestroyFixture(f);
    if (c.shared_ >= 0) shared_[static_cast<std::size_t>(c.shared_)].fixtures -= c.fixtures_.size();
    c.shared_ = -1;
    c.fixtures_.clear();
    if (c.hostBody_) {
        auto& list = c.hostBody_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        c.hostBody_->applyMass();
    }
    if (c.ownStatic_) world_->DestroyBody(c.ownStatic_);
    c.ownStatic_ = nullptr;
    c.host_ = nullptr;
    c.hostBody_ = nullptr;
    if (reportNow) {
        Collider* self = &c;
        settle([self](const PairKey& k) { return k.a == self || k.b == self; });
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void Physics::syncBeforeStep() {
    // Removed colliders and bodies leave the world now, not at the end of the frame.
    // Objects removed during this frame's earlier steps still hold their bodies until their
    // removal hooks run at the end of the frame; they leave the world now.
    if (Tracked::removals() != seenRemovals_) {
        seenRemovals_ = Tracked::removals();
        for (std::size_t i = 0; i < colliders_.size();) {
            Collider* c = colliders_[i];
            if (!c->alive()) {
                removeCollider(*c);
                continue;
            }
            ++i;
        }
        for (std::size_t i = 0; i < bodies_.size();) {
            Body* b = bodies_[i];
            if (!b->alive()) {
                b->destroyBody();
                continue;
            }
            ++i;
        }
    }
    flush();

    // Nothing moved by code since the last step (physics' own writes excepted): every body and
    // collider still stands where Box2D has it. Otherwise only what lies under a moved object is
    // compared, unless so much moved that one pass over everything is cheaper.
    if (SceneObject::placeChanges() == seenPlaces_) return;
    seenLayers_ = SceneObject::layerChanges();
    moved_.clear();
    SceneObject::takeChanged(engine_, moved_);
    if (moved_.size() * 2 > colliders_.size() + bodies_.size()) {
        for (Collider* c : colliders_) syncCollider(*c);
        for (Body* b : bodies_) syncBody(*b);
    } else {
        ++syncPass_;
        syncColliders_.clear();
        syncBodies_.clear();
        for (SceneObject* o : moved_)
            if (o->alive()) collectSubtree(*o);
        // In the order of the full pass: Box2D's pairs, and so its results, follow the order of
        // the changes made to it.
        auto byIndex = [](const auto* x, const auto* y) { return x->index_ < y->index_; };
        std::sort(syncColliders_.begin(), syncColliders_.end(), byIndex);
        std::sort(syncBodies_.begin(), syncBodies_.end(), byIndex);
        for (Collider* c : syncColliders_) syncCollider(*c);
        for (Body* b : syncBodies_) syncBody(*b);
    }
    moved_.clear();
}

void Physics::collectSubtree(SceneObject& o) {
    // A component under two moved objects is listed once. Most objects hold neither.
    if (o.get<Collider>())
        for (Collider* c : o.getAll<Collider>())
            if (c->registered_ && c->syncPass_ != syncPass_) {
                c->syncPass_ = syncPass_;
                syncColliders_.push_back(c);
            }
    if (o.get<Body>())
        for (Body* b : o.getAll<Body>())
            if (b->body_ && b->syncPass_ != syncPass_) {
                b->syncPass_ = syncPass_;
                syncBodies_.push_back(b);
            }
    for (SceneObject* child : o.children()) collectSubtree(*child);
}

void Physics::syncCollider(Collider& c) {
    if (!c.host_) return;
    SceneObject& o = c.object();
    if (o.layer() != c.builtLayer_) {
        c.builtLayer_ = o.layer();
        refilter(c);
    }
    bool rebuild = !(o.lossyScale() == c.builtScale_);
    if (!c.hostBody_) {
        Vec2 p = o.position().xy();
        float r = o.rotation();
        if (!(p == c.syncedPosition_) || r != c.syncedRotation_) {
            c.syncedPosition_ = p;
            c.syncedRotation_ = r;
            if (c.ownStatic_) {
                c.ownStatic_->SetTransform(toB2(p), r * kDegToRad);
                wakeOverlapping(c);
            } else {
                c.movedByCode_ = true;
                rebuild = true;
            }
        }
    } else if (&c.hostBody_->object() != &o) {
        // A child collider moved by code relative to its body.
        SceneObject& h = c.hostBody_->object();
        Vec2 rel = rotate(o.position().xy() - h.position().xy(), -h.rotation());
        float ang = o.rotation() - h.rotation();
        constexpr float eps = 1e-4f;
        if (std::fabs(rel.x - c.builtOffset_.x) > eps || std::fabs(rel.y - c.builtOffset_.y) > eps ||
            std::fabs(ang - c.builtAngle_) > 1e-3f)
            rebuild = true;
    }
    if (rebuild) build(c);
}

void Physics::syncBody(Body& b) {
    if (!b.body_->IsEnabled()) return;
    SceneObject& o = b.object();
    Vec2 p = o.position().xy();
    float r = o.rotation();
    if (!(p == b.syncedPosition_) || r != b.syncedRotation_) {
        b.body_->SetTransform(toB2(p), r * kDegToRad);
        b.body_->SetAwake(true);
        noteWake(b);
        b.syncedPosition_ = p;
        b.syncedRotation_ = r;
    }
}

void Physics::syncAfterStep() {
    constexpr std::size_t kSleepersListed = 256;
    awake_.clear();
    sleepers_.clear();
    bool nested = false;
    auto awake = [&](Body* b) {
        int depth = 0;
        for (SceneObject* p = b->object().parent(); p; p = p->parent()) ++depth;
        nested |= depth > 0;
        awake_.push_back({depth, b});
    };
    if (walkAll_ || bodies_.size() <= 2 * kSleepersListed) {
        // Box2D's own list, compact in its allocator and (static colliders sharing a few bodies)
        // nearly all bodies with a Body: a sleeping one costs a flag read.
        walkAll_ = false;
        sleepersKnown_ = true;
        for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
            if (!body->IsAwake()) {
                if (sleepers_.size() < kSleepersListed)
                    sleepers_.push_back(body);
                else
                    sleepersKnown_ = false;
                continue;
            }
            if (auto* b = reinterpret_cast<Body*>(body->GetUserData().pointer)) awake(b);
        }
    } else {
        // Too many bodies to read each one's flags every step. A body is awake now only if it was
        // before the step (or woken since), or Box2D woke it in the step from one of those,
        // through a contact between them; so the search starts there and follows contacts.
        sleepersKnown_ = false;
        ++syncPass_;
        search_.clear();
        for (Body* b : mayWake_)
            if (b->body_->GetType() != b2_staticBody && b->body_->IsEnabled()) {
                b->syncPass_ = syncPass_;
                search_.push_back({b, true});
            }
        while (!search_.empty()) {
            const Search s = search_.back();
            search_.pop_back();
            b2Body* body = s.body->body_;
            const bool on = body->IsAwake();
            if (on) awake(s.body);
            // One asleep now that was not awake before the step was asleep all through it (a
            // body woken in a step cannot fall asleep in the same step): it woke nothing.
            if (!on && !s.seed) continue;
            for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
                b2Body* other = e->other;
                if (other->GetType() == b2_staticBody || !other->IsEnabled()) continue;
                auto* b = reinterpret_cast<Body*>(other->GetUserData().pointer);
                if (!b || b->syncPass_ == syncPass_) continue;
                b->syncPass_ = syncPass_;
                search_.push_back({b, false});
            }
        }
    }
    // The next search starts from what is awake now.
    for (Body* b : mayWake_) b->wakeIndex_ = Body::kNotWoken;
    mayWake_.clear();
    for (const AwakeBody& a : awake_) noteWake(*a.body);
    // A body under another body is placed after it: placing the parent moves its children. (Not
    // a stable sort: that one takes a buffer each time, and the order within a depth is free.)
    if (nested)
        std::sort(awake_.begin(), awake_.end(),
                  [](const AwakeBody& x, const AwakeBody& y) { return x.depth < y.depth; });
    for (const AwakeBody& a : awake_) {
        Body* b = a.body;
        b2Body* body = b->body_;
        SceneObject& o = b->object();
        float z = o.position().z;
        o.setPosition(Vec3(fromB2(body->GetPosition()), z));
        if (!b->fixedRotation_) o.setRotation(body->GetAngle() / kDegToRad);
        // Read back what the object holds, so the next comparison is exact.
        b->syncedPosition_ = o.position().xy();
        b->syncedRotation_ = o.rotation();
    }
    // Physics' own writes are no change to mirror back.
    seenPlaces_ = SceneObject::placeChanges();
    moved_.clear();
    SceneObject::takeChanged(engine_, moved_);
    moved_.clear();
}

bool Physics::anyFast(float dt) const {
    // Box2D's continuous pass costs a time-of-impact search for every solid contact of a moving
    // body with a static one, resting or not. Only a body that moves far in one step can pass
    // through a thin floor or sink past a one-way platform's resting depth, so with none the
    // pass is left out.
    constexpr float kSlowStep = 0.05f;   // world units a step
    constexpr float kTurnRadius = 2.0f;  // how far from its centre a turning body's shapes reach
    if (walkAll_) return true;           // raw access given out: what moves is not known
    for (const Body* b : mayWake_) {
        const b2Body* body = b->body_;
        if (!body->IsAwake() || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        if (body->IsBullet()) return true;
        const float reach =
            (body->GetLinearVelocity().Length() + std::fabs(body->GetAngularVelocity()) * kTurnRadius) * dt;
        if (reach > kSlowStep) return true;
    }
    return false;
}

void Physics::fixedStep(float dt) {
    syncBeforeStep();
    wakeSleepers();
    world_->SetContinuousPhysics(anyFast(dt));
    stepping_ = true;
    world_->Step(dt, velocityIterations_, positionIterations_);
    stepping_ = false;
    syncAfterStep();
    // A report may remove a collider, whose ended touches are settled at once into a list of
    // their own; this one is only reused from step to step.
    reports_.clear();
    reconcile(reports_, true, nullptr);
    deliver(reports_);
}

// ---------------------------------------------------------------------------------------------
// Touches and reports

void Physics::touchBegan(b2Fixture* fa, b2Fixture* fb, const Touch& start) {
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b || a == b) return;
    Touch s = start;
    if (b < a) {
        std::swap(a, b);
        s.normal = -s.normal;
        s.relativeVelocity = -s.relativeVelocity;
    }
    Touch& t = touches_[PairKey{a, b}];
    if (++t.count == 1 && !t.reported) {
        t.point = s.point;
        t.normal = s.normal;
        t.relativeVelocity = s.relativeVelocity;
        t.trigger = a->isTrigger_ || b->isTrigger_;
    }
    if (!t.dirty) {
        t.dirty = true;
        changed_.push_back(PairKey{a, b});
    }
}

void Physics::touchEnded(b2Fixture* fa, b2Fixture* fb) {
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b) return;
    if (b < a) std::swap(a, b);
    auto it = touches_.find(PairKey{a, b});
    if (it == touches_.end()) return;
    Touch& t = it->second;
    if (t.count > 0) --t.count;
    if (!t.dirty) {
        t.dirty = true;
        changed_.push_back(PairKey{a, b});
    }
}

Physics::Report Physics::makeReport(Report::Kind kind, const PairKey& k, const Touch& t) const {
    Report r{kind, k.a, k.b, t.point, t.normal, t.relativeVelocity, {}, {}, {}, {}};
    r.objA = &k.a->object();
    r.objB = &k.b->object();
    if (k.a->hostBody_ && &k.a->hostBody_->object() != r.objA) r.bodyObjA = &k.a->hostBody_->object();
    if (k.b->hostBody_ && &k.b->hostBody_->object() != r.objB) r.bodyObjB = &k.b->hostBody_->object();
    return r;
}

void Physics::reconcile(std::vector<Report>& out, bool withStay,
                        const std::function<bool(const PairKey&)>* which) {
    if (withStay) {
        for (const PairKey& k : triggers_) {
            auto it = touches_.find(k);
            if (it != touches_.end() && (it->second.count > 0 || it->second.grace > 0) && it->second.reported)
                out.push_back(makeReport(Report::Kind::Stay, k, it->second));
        }
    }
    keep_.clear();
    for (const PairKey& k : changed_) {
        if (which && !(*which)(k)) {
            keep_.push_back(k);
            continue;
        }
        auto it = touches_.find(k);
        if (it == touches_.end()) continue;
        Touch& t = it->second;
        if (t.count == 0 && t.grace > 0 && withStay) {
            --t.grace;
            keep_.push_back(k);
            continue;
        }
        t.dirty = false;
        t.grace = 0;
        if (t.count > 0) {
            if (!t.reported) {
                t.reported = true;
                out.push_back(makeReport(t.trigger ? Report::Kind::Enter : Report::Kind::Begin, k, t));
                if (t.trigger) triggers_.push_back(k);
            }
            continue;
        }
        if (t.reported) {
            out.push_back(makeReport(t.trigger ? Report::Kind::Exit : Report::Kind::End, k, t));
            if (t.trigger) {
                auto pos = std::find(triggers_.begin(), triggers_.end(), k);
                if (pos != triggers_.end()) {
                    *pos = triggers_.back();
                    triggers_.pop_back();
                }
            }
        }
        touches_.erase(it);
    }
    changed_.swap(keep_);
}

void Physics::settle(const std::function<bool(const PairKey&)>& which) {
    std::vector<Report> reports;
    reconcile(reports, false, &which);
    deliver(reports);
}

void Physics::holdTouches(const Body& body) {
    for (const PairKey& k : changed_) {
        auto it = touches_.find(k);
        if (it == touches_.end() || it->second.count > 0 || !it->second.reported) continue;
        if (k.a->hostBody_ == &body || k.b->hostBody_ == &body) it->second.grace = 1;
    }
}

void Physics::deliver(const std::vector<Report>& reports) {
    for (const Report& r : reports) {
        deliverOne(r, true);
        deliverOne(r, false);
    }
}

void Physics::deliverOne(const Report& r, bool sideA) {
    Collider* self = sideA ? r.a : r.b;
    Collider* other = sideA ? r.b : r.a;
    SceneObject* obj = sideA ? r.objA : r.objB;
    SceneObject* bodyObj = sideA ? r.bodyObjA : r.bodyObjB;
    bool ending = r.kind == Report::Kind::Exit || r.kind == Report::Kind::End;
    // An earlier report may have removed or switched off either side; its touches have ended
    // then (with their own exit reports), so only endings still go out.
    if (!ending && (!self->registered_ || !other->registered_ || !self->isActiveAndEnabled() ||
                    !other->isActiveAndEnabled()))
        return;
    Contact contact;
    if (r.kind == Report::Kind::Begin || r.kind == Report::Kind::End) {
        contact.otherCollider = other;
        contact.other = sideA ? r.objB : r.objA;
        contact.point = r.point;
        contact.normal = sideA ? r.normal : -r.normal;
        contact.relativeVelocity = sideA ? r.relativeVelocity : -r.relativeVelocity;
    }
    for (SceneObject* to : {obj, bodyObj}) {
        if (!to || !to->alive()) continue;
        switch (r.kind) {
            case Report::Kind::Enter:
                engine_.reportTrigger(*to, Engine::Touch::Enter, *other);
                break;
            case Report::Kind::Stay:
                engine_.reportTrigger(*to, Engine::Touch::Stay, *other);
                break;
            case Report::Kind::Exit:
                engine_.reportTrigger(*to, Engine::Touch::Exit, *other);
                break;
            case Report::Kind::Begin:
                engine_.reportContact(*to, true, contact);
                break;
            case Report::Kind::End:
                engine_.reportContact(*to, false, contact);
                break;
        }
        if (!ending && (!self->isActiveAndEnabled() || !other->isActiveAndEnabled())) return;
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool Physics::fixturesCurrent() const {
    return Tracked::removals() == seenRemovals_ && SceneObject::layerChanges() == seenLayers_;
}

bool Physics::accepts(const b2Fixture* f, LayerMask mask, const Collider* ignore, bool current) const {
    const std::uintptr_t user = const_cast<b2Fixture*>(f)->GetUserData().pointer;
    if (!user || user == reinterpret_cast<std::uintptr_t>(ignore)) return false;
    if (!queriesHitTriggers_ && f->IsSensor()) return false;
    // The fixture's own copy of the layer decides while nothing was removed or retagged since the
    // last step; a candidate's collider and object are far apart in memory in a large world.
    if (current) return layerIn(mask, f->GetFilterData().categoryBits);
    const Collider* c = colliderOf(f);
    if (!c->alive() || !c->registered_) return false;
    return mask.contains(c->object().layer()) && c->object().activeInHierarchy();
}

namespace {

class CollectQuery : public b2QueryCallback {
  public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

}  // namespace

Collider* Physics::overlapPoint(Vec2 point, LayerMask mask, const Collider* ignore) {
    flush();
    b2AABB box;
    box.lowerBound = toB2(point) - b2Vec2(0.0001f, 0.0001f);
    box.upperBound = toB2(point) + b2Vec2(0.0001f, 0.0001f);
    CollectQuery q;
    world_->QueryAABB(&q, box);
    const bool current = fixturesCurrent();
    for (b2Fixture* f : q.found)
        if (accepts(f, mask, ignore, current) && f->TestPoint(toB2(point))) return colliderOf(f);
    return nullptr;
}

namespace {

// One walk of the broad phase for a ray. Box2D's own ray test passes over shapes that hold the
// ray's start; those are caught on the same walk (a start inside reports distance 0, and ends it),
// so a ray costs no separate overlap query.
template <class Accept>
class RayWalk {
  public:
    RayWalk(const b2BroadPhase& broadPhase, const Accept& accept, b2Vec2 from, b2Vec2 to)
        : broadPhase_(broadPhase), accept_(accept), from_(from), to_(to) {}
    b2Fixture* fixture = nullptr;
    b2Vec2 normal{0, 0};
    float fraction = 1;
    bool inside = false;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!accept_(f)) return input.maxFraction;
        const b2AABB& box = proxy->aabb;
        if (from_.x >= box.lowerBound.x && from_.x <= box.upperBound.x && from_.y >= box.lowerBound.y &&
            from_.y <= box.upperBound.y && f->TestPoint(from_)) {
            fixture = f;
            inside = true;
            return 0;
        }
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        fixture = f;
        fraction = out.fraction;
        normal = out.normal;
        return out.fraction;
    }
    b2Vec2 point() const { return (1 - fraction) * from_ + fraction * to_; }

  private:
    const b2BroadPhase& broadPhase_;
    const Accept& accept_;
    b2Vec2 from_, to_;
};

// A box swept along a line, tested against each candidate as the broad phase finds it: a shape it
// starts in ends the query at distance 0.
template <class Accept>
class BoxSweep : public b2QueryCallback {
  public:
    BoxSweep(const Accept& accept, const b2PolygonShape& box, const b2Transform& start,
             const b2AABB& startBox, b2Vec2 travel, Vec2 direction, float distance)
        : accept_(accept),
          box_(box),
          start_(start),
          startBox_(startBox),
          travel_(travel),
          direction_(direction),
          distance_(distance) {}
    b2Fixture* fixture = nullptr;
    bool inside = false;
    float best = 0;
    Vec2 point{}, normal{};

    bool ReportFixture(b2Fixture* f) override {
        if (!accept_(f)) return true;
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        // The shape cast reports nothing for shapes it starts in, so those are found first (the
        // broad phase's box around the shape, padded, tells most of them apart without a test).
        if ((shape->GetChildCount() != 1 || b2TestOverlap(startBox_, f->GetAABB(0))) &&
            shapesOverlap(&box_, start_, shape, xf)) {
            fixture = f;
            inside = true;
            return false;
        }
        if (distance_ <= 0) return true;
        b2ShapeCastInput in;
        in.proxyA = proxyOf(shape);
        in.proxyB = proxyOf(&box_);
        in.transformA = xf;
        in.transformB = start_;
        in.translationB = travel_;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in)) return true;
        // The cast stops where the shapes are Box2D's linear slop apart; add that back so the
        // distance is where they meet, and a target just out of reach is a miss.
        const Vec2 n = fromB2(out.normal);
        const float along = std::fabs(dot(n, direction_));
        const float dist = out.lambda * distance_ + (along > 0.1f ? b2_linearSlop / along : 0.0f);
        if (dist > distance_ || (fixture && dist >= best)) return true;
        fixture = f;
        best = dist;
        point = fromB2(out.point);
        normal = n;
        return true;
    }

  private:
    const Accept& accept_;
    const b2PolygonShape& box_;
    b2Transform start_;
    b2AABB startBox_;
    b2Vec2 travel_;
    Vec2 direction_;
    float distance_;
};

}  // namespace

std::optional<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                       const Collider* ignore) {
    const Vec2 d = direction.normalized();
    if (distance <= 0 || d == Vec2{}) {
        // No line to walk: only what holds the start.
        Collider* c = overlapPoint(origin, mask, ignore);
        if (!c) return std::nullopt;
        return RayHit{c, &c->object(), origin, -d, 0};
    }
    flush();
    auto accept = [this, mask, ignore, current = fixturesCurrent()](const b2Fixture* f) {
        return accepts(f, mask, ignore, current);
    };
    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(origin + d * distance);
    input.maxFraction = 1;
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    RayWalk<decltype(accept)> walk(broadPhase, accept, input.p1, input.p2);
    broadPhase.RayCast(&walk, input);
    if (!walk.fixture) return std::nullopt;
    Collider* c = colliderOf(walk.fixture);
    if (walk.inside) return RayHit{c, &c->object(), origin, -d, 0};
    return RayHit{c, &c->object(), fromB2(walk.point()), fromB2(walk.normal), walk.fraction * distance};
}

std::optional<RayHit> Physics::boxcast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction,
                                       float distance, LayerMask mask, const Collider* ignore) {
    flush();
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinHalfSize),
                 std::max(std::fabs(size.y) * 0.5f, kMinHalfSize));
    b2Transform start;
    start.p = toB2(center);
    if (angleDegrees == 0)
        start.q.SetIdentity();  // the usual probe: no sine and cosine to work out
    else
        start.q.Set(angleDegrees * kDegToRad);
    Vec2 d = direction.normalized();
    if (distance < 0 || d == Vec2{}) distance = 0;
    b2Vec2 travel = toB2(d * distance);

    b2AABB a0, a1;
    box.ComputeAABB(&a0, start, 0);
    a1.lowerBound = a0.lowerBound + travel;
    a1.upperBound = a0.upperBound + travel;
    b2AABB swept;
    swept.Combine(a0, a1);
    auto accept = [this, mask, ignore, current = fixturesCurrent()](const b2Fixture* f) {
        return accepts(f, mask, ignore, current);
    };
    BoxSweep<decltype(accept)> sweep(accept, box, start, a0, travel, d, distance);
    world_->QueryAABB(&sweep, swept);
    if (!sweep.fixture) return std::nullopt;
    Collider* c = colliderOf(sweep.fixture);
    if (sweep.inside) return RayHit{c, &c->object(), center, -d, 0};
    return RayHit{c, &c->object(), sweep.point, sweep.normal, sweep.best};
}

Collider* Physics::overlapShape(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                                std::vector<Collider*>* all) {
    flush();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    CollectQuery q;
    world_->QueryAABB(&q, box);
    const bool current = fixturesCurrent();
    for (b2Fixture* f : q.found) {
        if (!accepts(f, mask, nullptr, current) ||
            !shapesOverlap(&shape, xf, f->GetShape(), f->GetBody()->GetTransform()))
            continue;
        Collider* c = colliderOf(f);
        if (!all) return c;
        if (std::find(all->begin(), all->end(), c) == all->end()) all->push_back(c);
    }
    return all && !all->empty() ? all->front() : nullptr;
}

Collider* Physics::overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinHalfSize),
                 std::max(std::fabs(size.y) * 0.5f, kMinHalfSize));
    return overlapShape(box, b2Transform(toB2(center), b2Rot(angleDegrees * kDegToRad)), mask, nullptr);
}

Collider* Physics::overlapCircle(Vec2 center, float radius, LayerMask mask) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, kMinHalfSize);
    return overlapShape(circle, b2Transform(toB2(center), b2Rot(0)), mask, nullptr);
}

std::vector<Collider*> Physics::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinHalfSize),
                 std::max(std::fabs(size.y) * 0.5f, kMinHalfSize));
    std::vector<Collider*> all;
    overlapShape(box, b2Transform(toB2(center), b2Rot(angleDegrees * kDegToRad)), mask, &all);
    return all;
}

std::vector<Collider*> Physics::overlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, kMinHalfSize);
    std::vector<Collider*> all;
    overlapShape(circle, b2Transform(toB2(center), b2Rot(0)), mask, &all);
    return all;
}

// ---------------------------------------------------------------------------------------------

void Physics::afterFrame() {
    if (!debugDraw_) return;
    for (Collider* c : colliders_)
        if (c->alive()) c->drawOutline(engine_.debug(), c->isTrigger_ ? kTriggerColor : kSolidColor);
}

}  // namespace booster
