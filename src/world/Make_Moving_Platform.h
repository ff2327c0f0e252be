#pragma once
// A platform that travels along `movementVector` from where it starts and back, driven through
// its body's velocity. It never carries the player itself: while the player stands on it, it
// hands over in `parentVelocity` the velocity it will move by next, every physics step (so the
// rider turns and stops with it), and the player's controller rides along on that.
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
    // Hands the velocity to the player on landing and while it stands on the platform.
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
    // Solid touches with the player going on now.
    int playerTouches = 0;

    // The velocity of the coming physics step: the turn of a step shows only in the next one.
    Vec2 nextVelocity() const;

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
    // The player's probe finds something else tagged "Platform" below: it rides that one.
    bool playerRidesAnother() const;
    // Hands nextVelocity() over, unless the player rides another platform.
    void handOver();
};

}  // namespace booster
