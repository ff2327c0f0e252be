// The engine's physics beside plain Box2D on one reference world, in the same process: N boxes
// 0.5 × 1 with fixed rotation in stacks of 10 on one 2000 × 2 ground box, each casting a ray 0.6 to
// the right and a 0.25 × 0.5 box 0.3 down per 0.02 s step, both against everything but itself (or
// no casts: the stacks fall asleep). The engine side is built from its public components and runs
// the real frame loop; the plain side is the loop of peers/box2d-bare.cpp. The two alternate, and
// the medians of five rounds give the ratio. The engine replaces Box2D's step timers with ones
// that read no clock (see Physics.cpp); the plain loop runs in this process, so it steps with the
// same ones.
//
//   bench_physics [rounds] [steps per round]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"

namespace {

using namespace booster;
using Clock = std::chrono::steady_clock;

int columns(int n) {
    return std::max(100, n / 10);  // stacks stay 10 high as n grows
}
Vec2 place(int i, int n) {
    const int cols = columns(n);
    return {float(i % cols) * 1.5f - float(cols) * 0.75f, 0.5f + float(i / cols) * 1.2f};
}

// --- the engine side

class Prober : public Component {
  public:
    Physics* physics = nullptr;
    Collider* self = nullptr;
    LayerMask all;
    long hits = 0;

  protected:
    void onPhysicsStep() override {
        const Vec2 p = object().position().xy();
        hits += physics->raycast(p, {1, 0}, 0.6f, all, self).has_value();
        hits += physics->boxcast(p, {0.25f, 0.5f}, 0, {0, -1}, 0.3f, all, self).has_value();
    }
};

struct EngineWorld {
    Engine engine{EngineConfig{BOOSTER_SOURCE_ASSETS, 1, true}};
    Physics& physics = engine.addSystem<Physics>(engine);
    std::vector<Prober*> probers;

    EngineWorld(int n, bool casts) {
        registerPhysicsTypes(engine.types());
        auto& g = engine.createObject("Ground");
        g.setPosition({0, -1, 0});
        g.add<BoxCollider>().setSize({2000, 2});
        const LayerMask all{0xFFFFFFFFu};
        for (int i = 0; i < n; ++i) {
            auto& o = engine.createObject("box");
            o.setPosition(Vec3(place(i, n), 0));
            auto& body = o.add<Body>();
            body.setFixedRotation(true);
            auto& box = o.add<BoxCollider>();
            box.setSize({0.5f, 1});
            body.setMass(0.5f);  // density 1, as the plain world's
            if (casts) {
                auto& p = o.add<Prober>();
                p.physics = &physics;
                p.self = &box;
                p.all = all;
                probers.push_back(&p);
            }
        }
    }
    void step() { engine.frame(0.02); }  // exactly one fixed step
    long hits() const {
        long h = 0;
        for (auto* p : probers) h += p->hits;
        return h;
    }
};

// --- the plain side, as peers/box2d-bare.cpp

struct Closest : b2RayCastCallback {
    b2Fixture* self = nullptr;
    float best = 1;
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fr) override {
        if (f == self) return -1;
        hit = true;
        best = fr;
        return fr;
    }
};
struct BoxCast : b2QueryCallback {
    b2Fixture* self;
    b2PolygonShape* shape;
    b2Transform xf;
    b2Vec2 motion;
    float best = 1;
    bool hit = false;
    bool ReportFixture(b2Fixture* f) override {
        if (f == self) return true;
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.transformA = f->GetBody()->GetTransform();
        in.proxyB.Set(shape, 0);
        in.transformB = xf;
        in.translationB = motion;
        if (b2TestOverlap(f->GetShape(), 0, shape, 0, in.transformA, xf)) {
            hit = true;
            best = 0;
            return true;
        }
        b2ShapeCastOutput out;
        if (b2ShapeCast(&out, &in) && out.lambda < best) {
            hit = true;
            best = out.lambda;
        }
        return true;
    }
};

struct PlainWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;
    std::vector<b2Fixture*> fixtures;
    b2PolygonShape probe;
    bool casts;
    long hits = 0;

    PlainWorld(int n, bool casts) : casts(casts) {
        b2BodyDef gd;
        gd.position.Set(0, -1);
        b2Body* ground = world.CreateBody(&gd);
        b2PolygonShape gs;
        gs.SetAsBox(1000, 1);
        ground->CreateFixture(&gs, 0);
        b2PolygonShape bs;
        bs.SetAsBox(0.25f, 0.5f);
        for (int i = 0; i < n; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.fixedRotation = true;
            const Vec2 p = place(i, n);
            bd.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&bd);
            fixtures.push_back(b->CreateFixture(&bs, 1));
            bodies.push_back(b);
        }
        probe.SetAsBox(0.125f, 0.25f);
    }
    void step() {
        world.Step(0.02f, 8, 3);
        if (!casts) return;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            b2Vec2 p = bodies[i]->GetPosition();
            Closest rc;
            rc.self = fixtures[i];
            world.RayCast(&rc, p, p + b2Vec2(0.6f, 0));
            hits += rc.hit;
            BoxCast bc;
            bc.self = fixtures[i];
            bc.shape = &probe;
            bc.xf.Set(p, 0);
            bc.motion.Set(0, -0.3f);
            b2AABB a;
            a.lowerBound = p + b2Vec2(-0.125f, -0.25f - 0.3f);
            a.upperBound = p + b2Vec2(0.125f, 0.25f);
            world.QueryAABB(&bc, a);
            hits += bc.hit;
        }
    }
};

double microsecondsPerStep(const std::function<void()>& step, int steps) {
    const auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) step();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / steps;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int stepsArg = argc > 2 ? std::atoi(argv[2]) : 0;
    log::setVerbosity(log::Verbosity::Quiet);
    std::printf("Both sides step with the engine's clock-free Box2D timers (one process).\n");
    std::printf("%-8s %-6s %12s %12s %7s %12s\n", "bodies", "casts", "engine us", "box2d us", "ratio",
                "hits/step");
    for (bool casts : {true, false})
        for (int n : {100, 1000, 10000}) {
            const int steps = stepsArg > 0 ? stepsArg : (n >= 10000 ? 40 : 200);
            EngineWorld e(n, casts);
            PlainWorld p(n, casts);
            for (int i = 0; i < 100; ++i) e.step(), p.step();  // settle, as the plain program does
            std::vector<double> te, tp;
            for (int r = 0; r < rounds; ++r) {
                te.push_back(microsecondsPerStep([&] { e.step(); }, steps));
                tp.push_back(microsecondsPerStep([&] { p.step(); }, steps));
            }
            const double me = median(te), mp = median(tp);
            const double engineSteps = 100.0 + double(rounds) * steps;
            std::printf("%-8d %-6s %12.1f %12.1f %6.2fx %6.0f/%-6.0f\n", n, casts ? "yes" : "no", me, mp,
                        me / mp, double(e.hits()) / engineSteps, double(p.hits) / engineSteps);
        }
}
