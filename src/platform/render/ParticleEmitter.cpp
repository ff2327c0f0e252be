#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace booster {

namespace {
Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    t.field("emitting", &ParticleEmitter::emitting)
        .field("rate", &ParticleEmitter::rate)
        .field("burstOnEnable", &ParticleEmitter::burstOnEnable)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("area", &ParticleEmitter::area)
        .field("worldSpace", &ParticleEmitter::worldSpace)
        .field("prewarm", &ParticleEmitter::prewarm)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("direction", &ParticleEmitter::direction)
        .field("spread", &ParticleEmitter::spread)
        .field("size", &ParticleEmitter::size)
        .field("color", &ParticleEmitter::color)
        .field("colorRange", &ParticleEmitter::colorRange)
        .field("spin", &ParticleEmitter::spin)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("endSize", &ParticleEmitter::endSize)
        .field("endTint", &ParticleEmitter::endTint)
        .field("sprite", &ParticleEmitter::sprite)
        .field("additive", &ParticleEmitter::additive)
        .field("sortingOrder", &ParticleEmitter::sortingOrder)
        .field("seed", &ParticleEmitter::seed)
        .operation("Burst", &ParticleEmitter::Burst)
        .operation("Play", &ParticleEmitter::Play)
        .operation("Stop", &ParticleEmitter::Stop)
        .operation("Clear", &ParticleEmitter::Clear);
}

void ParticleEmitter::onCreate() {
    random_.reseed(seed != 0 ? static_cast<std::uint64_t>(seed) : serial() * 0x9E3779B97F4A7C15ull);
}

void ParticleEmitter::onEnable() {
    hasLastOrigin_ = false;
    prewarmDue_ = prewarm > 0;
    if (burstOnEnable > 0) Burst(burstOnEnable);
}

void ParticleEmitter::onFrame() {
    if (prewarmDue_) {
        // At the first frame rather than when enabled: by then the start hooks have placed the
        // emitter (the snow follows the player from its start).
        prewarmDue_ = false;
        constexpr float kStep = 0.05f;
        for (float t = 0; t < prewarm; t += kStep) simulate(kStep);
    }
    simulate(engine().time().deltaTime);
}

Vec2 ParticleEmitter::origin() const {
    return object().position().xy();
}

void ParticleEmitter::Burst(int count) {
    const Vec2 o = origin();
    emit(count, o, o, o);
}

void ParticleEmitter::emit(int count, Vec2 from, Vec2 to, Vec2 here) {
    const int room = std::max(0, maxParticles - static_cast<int>(liveCount()));
    count = std::min(count, room);
    if (count <= 0) return;
    if (head_ > 0 && head_ >= liveCount()) {
        // The space of the dead in front outgrew the living: move them down, once in a while.
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    const float turn = object().rotation();
    const bool mirrored = object().lossyScale().x < 0;
    // Without a spread every particle of the call leaves the same way: one cosine and sine.
    const bool oneWay = spread == 0;
    Vec2 way{};
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Spread the births of one frame along the way the emitter came, so a fast emitter
        // leaves a line rather than clumps.
        const float along = count > 1 ? float(i + 1) / float(count) : 1.0f;
        Vec2 at = from + (to - from) * along;
        at += {random_.range(-0.5f, 0.5f) * area.x, random_.range(-0.5f, 0.5f) * area.y};
        float angle = direction + random_.range(-0.5f, 0.5f) * spread;
        if (mirrored) angle = 180 - angle;
        angle += turn;
        const float v = random_.range(speed.x, speed.y);
        if (!oneWay || i == 0) way = {std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)};
        p.velocity = {way.x * v, way.y * v};
        p.position = worldSpace ? at : at - here;
        p.lifetime = std::max(1e-3f, random_.range(lifetime.x, lifetime.y));
        p.size = random_.range(size.x, size.y);
        p.spin = random_.range(spin.x, spin.y);
        p.angle = spin.x != spin.y || spin.x != 0 ? random_.range(0.0f, 360.0f) : 0.0f;
        p.color = lerp(color, colorRange, random_.value());
        if (p.spin != 0 || p.angle != 0) spinning_ = true;
        particles_.push_back(p);
    }
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0) return;
    // Age and move first, so a particle born this frame is drawn where it was born.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    const Vec2 pull = gravity * dt;
    // One pass from the newest back that also closes the gaps of the dead, keeping the drawing
    // order of the rest: as the oldest are the ones that die, little is moved.
    Particle* const all = particles_.data();
    std::size_t kept = particles_.size();
    for (std::size_t i = particles_.size(); i-- > head_;) {
        Particle& p = all[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * dt;
        // Unturned particles stay at angle 0 (0 + 0 * dt), so most emitters skip the sum.
        if (spinning_) p.angle += p.spin * dt;
        if (--kept != i) all[kept] = p;
    }
    head_ = kept;
    if (liveCount() == 0) {
        particles_.clear();
        head_ = 0;
        spinning_ = false;
    }

    const Vec2 now = origin();
    const Vec2 before = hasLastOrigin_ ? lastOrigin_ : now;
    lastOrigin_ = now;
    hasLastOrigin_ = true;
    if (!emitting || rate <= 0) {
        carry_ = 0;
        return;
    }
    carry_ += rate * dt;
    // A rounding hair short of a whole particle counts as whole: 7 a second for 50 frames of
    // 0.02 s adds up to 6.99999 in floats.
    const int due = static_cast<int>(carry_ + 1e-3f);
    carry_ -= float(due);
    // Owed births past the cap are forgotten, not saved up for a burst once room frees.
    emit(due, before, now, now);
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1 + (endSize - 1) * t);
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color end{p.color.r * endTint.r, p.color.g * endTint.g, p.color.b * endTint.b,
                    p.color.a * endTint.a};
    return lerp(p.color, end, t);
}

Vec2 ParticleEmitter::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : p.position + origin();
}

Rect ParticleEmitter::worldBounds() const {
    if (liveCount() == 0) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Particle& p : particles()) {
        const Vec2 at = worldPosition(p);
        // A turned square reaches out to its half diagonal.
        const float r = std::max(p.size, p.size * endSize) * 0.71f;
        x0 = std::min(x0, at.x - r), y0 = std::min(y0, at.y - r);
        x1 = std::max(x1, at.x + r), y1 = std::max(y1, at.y + r);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ParticleEmitter::inView(const WorldView& view) const {
    return liveCount() > 0 && view.overlaps(worldBounds());
}

void ParticleEmitter::draw(Renderer& renderer, const WorldView& view) {
    const Texture* texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    Rect uv{0, 0, 1, 1};
    if (texture && texture->width() > 0 && texture->height() > 0) {
        const float tw = float(texture->width()), th = float(texture->height());
        uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.w / tw, sprite->rect.h / th};
    }
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(liveCount() * 4);
    indices_.reserve(liveCount() * 6);
    const Vec2 corners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    for (const Particle& p : particles()) {
        const Color c = colorOf(p);
        if (c.a <= 0) continue;
        const Vec2 centre = view.toTarget(worldPosition(p));
        // Whole pixels, as the sprites: unturned particles stay crisp squares at any zoom.
        const float side = std::max(1.0f, std::round(sizeOf(p) * view.pixelsPerUnit));
        const int first = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 at;
            if (p.angle == 0) {
                const Vec2 topLeft{std::round(centre.x - side / 2), std::round(centre.y - side / 2)};
                at = topLeft + Vec2{(corners[k].x + 0.5f) * side, (0.5f - corners[k].y) * side};
            } else {
                // Screen y points down, so a counter-clockwise turn in the world is clockwise here.
                const Vec2 r = rotate(corners[k] * side, p.angle);
                at = {centre.x + r.x, centre.y - r.y};
            }
            vertices_.push_back({at, c, uvs[k]});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
    }
    renderer.drawWorldTriangles(texture, vertices_, indices_, additive);
}

}  // namespace booster
