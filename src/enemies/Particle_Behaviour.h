#pragma once
// Every small thrown particle: masks from the mask item, droplets that infected people sneeze,
// alcohol drops from the hand sanitizer and fire from the hazmat spray. Each is thrown with one
// impulse at start, acts on what it touches by its type and removes itself after its lifetime.
// A particle that meets the ground lands on its surface, spent, and fades there with a splash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace booster {

class Body;
class ParticleEmitter;
struct RayHit;

enum class _particleType : std::int32_t { mask = 0, sneeze = 1, alcohol = 2, fire = 3 };
std::vector<std::string> enumNames(_particleType);

class Particle_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Particle_Behaviour>& t);

    // --- editor fields
    // Thrown to the left when the source faces left.
    bool followPlayerFlip = true;
    _particleType particleType = _particleType::mask;
    float lifetimeInSeconds = 1;
    // The base throw; replaced at start by the impulse actually given.
    Vec2 initialSpeed{};
    // Bounds of the random additions: [0, x] across, [-y, y] up.
    Vec2 maxAddedRandomSpeed{};
    // Solid colliders on these layers stop the particle at their surface; one-way tiles only
    // when it comes down onto their top. Landed, it touches nothing more. A particle that lands
    // at all also settles on quicksand it falls into (a trigger zone, but sand to the eye).
    LayerMask landsOn;
    // A landed particle fades out over this long and is then removed.
    float landingFadeSeconds = 0.3f;
    // Switched on at the landing point (its burst is the splash); may be unset.
    Ref<ParticleEmitter> splash;

    // --- run time
    // The source faced left: written by a sneezing person right after instantiation, taken from
    // the player for every other type.
    bool isFlipped = false;
    Ref<Body> rigidBody;
    bool hasLanded() const { return landed_; }

    // Fire leaves these alone, judged by the first characters of the name only: "Spider" and
    // names of seven characters that begin with it, and every name that begins with "Pangolin".
    static bool isSparedFromFire(std::string_view name);

  protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onContactBegin(const Contact& contact) override;

  private:
    Routine DestroyAfterLifetime();
    Routine FadeAfterLanding();
    // Would this hit stop a particle moving along `direction`?
    static bool stopsParticle(const RayHit& hit, Vec2 direction);
    Vec2 ownExtents() const;
    void settleLanding();
    void landOnSand(const Collider& sand);

    struct Landing {
        Vec2 centre;  // where the particle rests
        Vec2 point;   // on the surface
    };
    std::optional<Landing> landing_;  // met in the step under way
    bool landed_ = false;
};

}  // namespace booster
