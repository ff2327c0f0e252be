// The cost of one physics step with N dynamic bodies resting on a tile ground, each casting one
// ray and one box per step: through the engine (components, Physics, the frame loop) and the same
// world and casts written directly against Box2D. Compare Engine/N with RawBox2D/N of one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/TileCollider.h"

namespace {

using namespace booster;

constexpr float kSpacing = 1.5f;
constexpr float kProbe = 0.6f;

// What every body does each step: the player's kind of probes.
class Prober : public Component {
  public:
    Physics* physics = nullptr;
    Collider* collider = nullptr;
    LayerMask ground;
    int hits = 0;

  protected:
    void onPhysicsStep() override {
        Bounds b = collider->bounds();
        if (physics->raycast(b.center, {0, -1}, b.extents.y + kProbe, ground)) ++hits;
        if (physics->boxcast(b.center, b.extents, 0, {0, -1}, kProbe, ground)) ++hits;
    }
};

struct EngineWorld {
    Engine engine{EngineConfig{BOOSTER_SOURCE_ASSETS, 1, true}};
    Physics& physics = engine.addSystem<Physics>(engine);
    std::vector<Prober*> probers;

    explicit EngineWorld(int n) {
        registerPhysicsTypes(engine.types());
        auto& g = engine.createObject("Ground");
        g.setLayer("Ground");
        auto& tiles = g.add<TileCollider>();
        int cells = static_cast<int>(static_cast<float>(n) * kSpacing) + 4;
        tiles.setRows({std::string(static_cast<std::size_t>(cells), '#'),
                       std::string(static_cast<std::size_t>(cells), '#')});
        tiles.setOrigin({-2, -2});  // top at y = 0
        LayerMask ground = engine.layers().mask({"Ground"});
        for (int i = 0; i < n; ++i) {
            auto& o = engine.createObject("crate");
            o.setPosition({static_cast<float>(i) * kSpacing, 0.5f, 0});
            o.add<Body>();
            auto& box = o.add<BoxCollider>();
            auto& p = o.add<Prober>();
            p.physics = &physics;
            p.collider = &box;
            p.ground = ground;
            probers.push_back(&p);
        }
        for (int i = 0; i < 100; ++i) engine.frame(0.02);  // settle
        for (auto* p : probers) p->hits = 0;
    }
};

// The same world by hand.
struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;
    int hits = 0;

    explicit RawWorld(int n) {
        b2BodyDef gd;
        b2Body* ground = world.CreateBody(&gd);
        b2PolygonShape gs;
        float width = static_cast<float>(static_cast<int>(static_cast<float>(n) * kSpacing) + 4);
        gs.SetAsBox(width / 2, 1, b2Vec2(-2 + width / 2, -1), 0);
        ground->CreateFixture(&gs, 0);
        for (int i = 0; i < n; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(static_cast<float>(i) * kSpacing, 0.5f);
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape s;
            s.SetAsBox(0.5f, 0.5f);
            b->CreateFixture(&s, 1);
            bodies.push_back(b);
        }
        for (int i = 0; i < 100; ++i) world.Step(0.02f, 8, 3);
        hits = 0;
    }

    struct Closest : b2RayCastCallback {
        const b2Body* self;
        bool hit = false;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
            if (f->GetBody() == self) return -1;
            hit = true;
            return fraction;
        }
    };
    struct Collect : b2QueryCallback {
        const b2Body* self;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self) found.push_back(f);
            return true;
        }
    };

    void probe(b2Body* b) {
        b2AABB box = b->GetFixtureList()->GetAABB(0);
        b2Vec2 c = box.GetCenter(), e = box.GetExtents();
        // Ray, with the test for a start inside.
        Collect inside;
        inside.self = b;
        b2AABB pt{c - b2Vec2(1e-4f, 1e-4f), c + b2Vec2(1e-4f, 1e-4f)};
        world.QueryAABB(&inside, pt);
        bool in = false;
        for (b2Fixture* f : inside.found) in = in || f->TestPoint(c);
        if (in) {
            ++hits;
        } else {
            Closest ray;
            ray.self = b;
            world.RayCast(&ray, c, c - b2Vec2(0, e.y + kProbe));
            hits += ray.hit;
        }
        // Box: overlap first, then the shape cast against the swept box's candidates.
        b2PolygonShape probeBox;
        probeBox.SetAsBox(e.x / 2, e.y / 2);
        b2Transform start(c, b2Rot(0));
        b2Vec2 travel(0, -kProbe);
        b2AABB a0;
        probeBox.ComputeAABB(&a0, start, 0);
        b2AABB swept = a0;
        swept.lowerBound += travel;
        Collect q;
        q.self = b;
        world.QueryAABB(&q, swept);
        for (b2Fixture* f : q.found) {
            if (b2TestOverlap(&probeBox, 0, f->GetShape(), 0, start, f->GetBody()->GetTransform())) {
                ++hits;
                break;
            }
            b2ShapeCastInput sc;
            sc.proxyA.Set(f->GetShape(), 0);
            sc.proxyB.Set(&probeBox, 0);
            sc.transformA = f->GetBody()->GetTransform();
            sc.transformB = start;
            sc.translationB = travel;
            b2ShapeCastOutput out;
            if (b2ShapeCast(&out, &sc)) ++hits;
        }
    }

    void step() {
        for (b2Body* b : bodies) probe(b);
        world.Step(0.02f, 8, 3);
    }
};

void Engine(benchmark::State& state) {
    EngineWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.engine.frame(0.02);  // exactly one fixed step
    int hits = 0;
    for (auto* p : w.probers) hits += p->hits;
    benchmark::DoNotOptimize(hits);
    state.counters["hitsPerStep"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}

void RawBox2D(benchmark::State& state) {
    RawWorld w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.step();
    benchmark::DoNotOptimize(w.hits);
    state.counters["hitsPerStep"] =
        benchmark::Counter(static_cast<double>(w.hits) / static_cast<double>(state.iterations()));
}

BENCHMARK(Engine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBox2D)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
