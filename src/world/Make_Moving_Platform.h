#pragma once
// A platform that travels along `movementVector` from where it starts and back, driven through
// its body's velocity. It never carries the player itself: it hands its velocity over in
// `parentVelocity`, and the player's controller adds that while it stands on a "Platform".
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace booster {

class AudioSource;
class Body;
class Player_Base_Class;
class SpriteRenderer;

class Make_Moving_Platform : public Component {
  public:
    static void describe(TypeBuilder<Make_Moving_Platform>& t);

    // --- editor fields
    Ref<AudioSource> sound;
    // Still until the player first lands.
    bool playerActivated = false;
    // Turns home when the player steps off and parks at its low end.
    bool playerDeactivated = false;
    // Hands the velocity to the player on landing.
    bool updatePlayerTransform = false;
    float speed = 0;
    // Each component's sign says on which side of the start that axis' range lies.
    Vec2 movementVector{};
    // False: removed the first time it passes an end.
    bool movesBackAndForth = false;
    bool allowSpriteFlipX = false;

    // --- run time
    Ref<Player_Base_Class> playerClass;
    Ref<Body> rigidBody;
    Vec2 initialPosition{};
    // Each component is +|m|, -|m| or 0 of its axis; normalised only when the velocity is made.
    Vec2 currentDirection{};
    Ref<SpriteRenderer> renderer;
    bool isActive = false;
    // An end has been passed at least once; never cleared.
    bool edgeHit = false;

    // The ends of an axis' range, from the start coordinate and the vector's component.
    static float highEnd(float start, float m) { return m >= 0 ? start + m : start; }
    static float lowEnd(float start, float m) { return m >= 0 ? start : start + m; }

  protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onContactBegin(const Contact& contact) override;
    void onContactEnd(const Contact& contact) override;

  private:
    // Turns one axis at its ends; true when it just turned at the low end.
    bool turnAxis(float p, float start, float m, float& direction);
};

}  // namespace booster
