#pragma once
// Every small thrown particle: masks from the mask item, droplets that infected people sneeze,
// alcohol drops from the hand sanitizer and fire from the hazmat spray. Each is thrown with one
// impulse at start, acts on what it touches by its type and removes itself after its lifetime.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace booster {

class Body;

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

    // --- run time
    // The source faced left: written by a sneezing person right after instantiation, taken from
    // the player for every other type.
    bool isFlipped = false;
    Ref<Body> rigidBody;

    // Fire leaves these alone, judged by the first characters of the name only: "Spider" and
    // names of seven characters that begin with it, and every name that begins with "Pangolin".
    static bool isSparedFromFire(std::string_view name);

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onContactBegin(const Contact& contact) override;

  private:
    Routine DestroyAfterLifetime();
};

}  // namespace booster
