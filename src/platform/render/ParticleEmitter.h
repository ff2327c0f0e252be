#pragma once
// A particle emitter: small quads (plain or a sprite) born at the object at a steady rate or in
// bursts, each with its own lifetime, speed, size, colour and spin drawn from the ranges below,
// then moved by gravity and drag while they grow or shrink and fade towards the end tint. All
// live particles of one emitter are drawn in one batch, at `sortingOrder` among the sprites.
//
// Particles are looks only: they have no bodies and touch nothing. They draw their randomness
// from a generator of their own, so adding smoke to a level never changes what the game's seeded
// random gives the components that play it.
//
// Ranges are [low, high]; a value is drawn between the two, both ends included. Angles are
// degrees counter-clockwise from +x, in the object's frame: the object's rotation turns the
// launch direction and a mirrored object (negative x scale) mirrors it.
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

namespace booster {

class ParticleEmitter : public WorldDrawable {
  public:
    struct Particle {
        Vec2 position;  // world, or from the object's position when !worldSpace
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 0.1f;  // world units, at birth
        float angle = 0, spin = 0;
        Color color;  // at birth
    };

    // --- emission
    bool emitting = true;    // steady emission on; bursts work either way
    float rate = 10;         // particles per second of scaled time
    int burstOnEnable = 0;   // emitted at once every time the emitter is enabled
    int maxParticles = 200;  // the live cap: particles past it are not born
    Vec2 area{0, 0};         // birth box, centred on the object, in world units
    // World space: a particle keeps moving where it was born, so a moving emitter leaves a
    // trail. Local space: particles move with the object.
    bool worldSpace = true;
    // Seconds run at once before the first frame, so snow is already falling when a level opens.
    float prewarm = 0;

    // --- each particle's start
    Vec2 lifetime{1, 1};  // seconds
    Vec2 speed{1, 1};     // units per second
    float direction = 90;
    float spread = 0;  // the whole cone around `direction`
    Vec2 size{0.1f, 0.1f};
    Color color = Color::white();  // the start colour lies between these two
    Color colorRange = Color::white();
    Vec2 spin{0, 0};  // degrees per second

    // --- over the life
    Vec2 gravity{0, 0};         // units per second squared
    float drag = 0;             // share of the speed lost per second
    float endSize = 1;          // size at the end of life, as a share of the start size
    Color endTint{1, 1, 1, 0};  // multiplies the start colour at the end of life (fade out)

    // --- look
    SpriteRef sprite;       // none: solid squares
    bool additive = false;  // light added to what is behind (fire, sparks), not painted over it
    int sortingOrder = 0;
    int seed = 0;  // 0: one of its own per emitter

    static void describe(TypeBuilder<ParticleEmitter>& t);

    // Emits `count` particles at once (within the cap).
    void Burst(int count);
    void Play() { emitting = true; }
    void Stop() { emitting = false; }  // live particles finish their lives
    void Clear() {
        particles_.clear();
        head_ = 0;
        spinning_ = false;
    }

    // Ages, moves and emits by `dt` seconds; the frame hook calls it with the scaled frame time.
    void simulate(float dt);

    // Oldest first, as they are drawn.
    std::span<const Particle> particles() const { return {particles_.data() + head_, liveCount()}; }
    std::size_t liveCount() const { return particles_.size() - head_; }
    // A particle's size and colour at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;
    // Where a particle is in the world.
    Vec2 worldPosition(const Particle& p) const;
    // The world box around every live particle, for culling; empty when none live.
    Rect worldBounds() const;

    int drawOrder() const override { return sortingOrder; }
    bool inView(const WorldView& view) const override;
    // Every live particle in one batch of triangles.
    void draw(Renderer& renderer, const WorldView& view) override;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

  private:
    // `here`: the emitter's origin now (the caller has it already).
    void emit(int count, Vec2 from, Vec2 to, Vec2 here);
    Vec2 origin() const;

    // The live ones are those from head_ on: the oldest die first, and closing their gap at the
    // front costs nothing.
    std::vector<Particle> particles_;
    std::size_t head_ = 0;
    Random random_;
    float carry_ = 0;  // the part of a particle owed by the steady rate
    Vec2 lastOrigin_{};
    bool hasLastOrigin_ = false;
    bool prewarmDue_ = false;
    bool spinning_ = false;  // some live particle turns (or was born turned)
    std::vector<WorldVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace booster
