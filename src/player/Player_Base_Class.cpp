#include "player/Player_Base_Class.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "camera/Camera_Shift.h"
#include "enemies/Enemy_Behaviour.h"
#include "level/Level_Timer.h"
#include "level/StoredKeys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "player/Button_Actions.h"
#include "player/Input_Master.h"
#include "world/Breaking_Platform.h"
#include "world/Crate_Behaviour.h"

namespace booster {

namespace {

const char* stateClassName(const IPlayer_State* s) {
    if (dynamic_cast<const Player_StaticState*>(s)) return "Player_StaticState";
    if (dynamic_cast<const Player_WalkState*>(s)) return "Player_WalkState";
    if (dynamic_cast<const Player_JumpState*>(s)) return "Player_JumpState";
    if (dynamic_cast<const Player_ClimbState*>(s)) return "Player_ClimbState";
    if (dynamic_cast<const Player_SwimState*>(s)) return "Player_SwimState";
    if (dynamic_cast<const Player_AttackState*>(s)) return "Player_AttackState";
    return "";
}

}  // namespace

Player_Base_Class::Player_Base_Class() = default;

Player_Base_Class::~Player_Base_Class() = default;

void Player_Base_Class::describe(TypeBuilder<Player_Base_Class>& t) {
    t.mayLookUp("Fixed_Joystick", "Joystick")
        .mayLookUp("World", "AudioSource")
        .looksUp("Health_Bar_Fill", "Image")
        .looksUp("Health_Bar", "Animator")
        .looksUp("CM_Camera", "Camera_Shift")
        .looksUp("CM_Camera", "FollowCamera")
        .loads<AnimatorController>("Hazmat_AnimationController");
    t.field("hasHazmatSuit", &Player_Base_Class::hasHazmatSuit)
        .field("walkSpeed", &Player_Base_Class::walkSpeed)
        .field("climbSpeed", &Player_Base_Class::climbSpeed)
        .field("swimSpeed", &Player_Base_Class::swimSpeed)
        .field("jumpForce", &Player_Base_Class::jumpForce)
        .field("waterJumpForce", &Player_Base_Class::waterJumpForce)
        .field("waterDragFactor", &Player_Base_Class::waterDragFactor)
        .field("waterGravity", &Player_Base_Class::waterGravity)
        .field("quicksandGravity", &Player_Base_Class::quicksandGravity)
        .field("bubblePrefab", &Player_Base_Class::bubblePrefab)
        .field("minTimeBetweenBubbles", &Player_Base_Class::minTimeBetweenBubbles)
        .field("maxTimeBetweenBubbles", &Player_Base_Class::maxTimeBetweenBubbles)
        .field("rayDownLength", &Player_Base_Class::rayDownLength)
        .field("drawDebugGizmos", &Player_Base_Class::drawDebugGizmos)
        .field("groundLayerMask", &Player_Base_Class::groundLayerMask)
        .field("enemyLayerMask", &Player_Base_Class::enemyLayerMask)
        .field("crateLayerMask", &Player_Base_Class::crateLayerMask)
        .field("jumpSound", &Player_Base_Class::jumpSound)
        .field("ladderSound", &Player_Base_Class::ladderSound)
        .field("swimSound", &Player_Base_Class::swimSound)
        .field("hurtSound", &Player_Base_Class::hurtSound)
        .field("deathSound", &Player_Base_Class::deathSound)
        .field("deathStingSound", &Player_Base_Class::deathStingSound)
        .field("weaponGameObject", &Player_Base_Class::weaponGameObject)
        .operation("AButtonDown", &Player_Base_Class::AButtonDown)
        .operation("AButtonUp", &Player_Base_Class::AButtonUp)
        .operation("BButtonDown", &Player_Base_Class::BButtonDown)
        .operation("BButtonUp", &Player_Base_Class::BButtonUp)
        .operation("PublicDamagePlayer", &Player_Base_Class::PublicDamagePlayer)
        .operation("PlayClimbSound", &Player_Base_Class::PlayClimbSound)
        .operation("Deactivate", &Player_Base_Class::Deactivate)
        .operation("AddToInventory", &Player_Base_Class::AddToInventory);
}

// ------------------------------------------------------------------------------------------
// Engine hooks

void Player_Base_Class::onEnable() {
    if (!keyboardInputEnabled) return;
    // Only the one action: the player's wrapper never reports a pause.
    controls = std::make_unique<Input_Master>(engine());
    movement = &controls->Player().Movement();
    movement->Enable();
    buttons = std::make_unique<Button_Actions>(engine());
    buttons->Jump().Enable();
    buttons->Use().Enable();
}

void Player_Base_Class::onDisable() {
    if (movement) movement->Disable();
    if (buttons) {
        buttons->Jump().Disable();
        buttons->Use().Disable();
    }
}

void Player_Base_Class::onStart() {
    health = 100;
    isInputEnabled = true;
    isDamageEnabled = true;
    currentState = &staticState;  // entered without its InitState
    currentMoveSpeed = walkSpeed;

    animator = Ref<Animator>(get<Animator>());
    renderer = Ref<SpriteRenderer>(get<SpriteRenderer>());
    rigidBody = Ref<Body>(get<Body>());
    collider = Ref<CapsuleCollider>(get<CapsuleCollider>());

    Engine& e = engine();
    joystick = e.findComponent<Joystick>("Fixed_Joystick");
    healthBarFill = e.findComponent<Image>("Health_Bar_Fill");
    healthBarAnimator = e.findComponent<Animator>("Health_Bar");
    cameraLookaheadScript = e.findComponent<Camera_Shift>("CM_Camera");
    cmVirtualCamera = e.findComponent<FollowCamera>("CM_Camera");
    input_ = e.system<Input>();

    if (Level_Timer* timer = Level_Timer::instance()) timer->playerClass = Ref<Player_Base_Class>(this);

    if (hasHazmatSuit) putOnHazmatSuit();
}

void Player_Base_Class::onFrame() {
    // Input off (paused, dying) or taken by a panel over the game: only a B release gets
    // through, as the on-screen button's does, so an item in use does not keep firing after it.
    if (!isInputEnabled || (input_ && input_->actionsSuspended())) {
        if (keyboardInputEnabled && bWentUp()) BButtonUp();
        return;
    }
    Body* body = rigidBody.get();

    const float h = joystickHorizontal();
    const Vec2 m = movementValue();
    const float vx = (h + m.x) * currentMoveSpeed;
    if (body) body->setVelocity({vx, body->velocity().y});

    if (keyboardInputEnabled) mapKeys();

    // At zero speed the player keeps facing the way it last moved.
    if (vx < 0) {
        if (renderer) renderer->flipX = true;
        isSpriteFlipped = true;
        if (Camera_Shift* shift = cameraLookaheadScript.get()) shift->playerFlipX = true;
    } else if (vx > 0) {
        if (renderer) renderer->flipX = false;
        isSpriteFlipped = false;
        if (Camera_Shift* shift = cameraLookaheadScript.get()) shift->playerFlipX = false;
    }

    // Rising as a lift below rises is standing on it: the probes decide that.
    carrier = {};
    if (!isInWater && body && (body->velocity().y <= 0.01f || parentVelocity != Vec2{})) groundWork();

    currentState->DoState(*this);
    currentStateName = stateClassName(currentState);
}

// "Pressed" and "released" are the edges of this frame. A press of A also puts the held item
// away, as a B release would.
void Player_Base_Class::mapKeys() {
    if (!buttons) return;
    if (buttons->Jump().wasPressedThisFrame()) {
        AButtonDown();
        BButtonUp();
    }
    if (buttons->Jump().wasReleasedThisFrame()) AButtonUp();
    if (buttons->Use().wasPressedThisFrame()) BButtonDown();
    if (bWentUp()) BButtonUp();
}

bool Player_Base_Class::bWentUp() const {
    return buttons && buttons->Use().wasReleasedThisFrame();
}

// Every bounce sets the body rising at once, so the probes after it find nothing: a stomp
// suppresses the crate and platform steps of the same frame.
//
// The four probes share sweeps where the answer is already known: a sweep over the enemy and
// crate layers together that finds nothing means neither finds anything, and while nothing has
// reacted the last ground probe sees what the first one saw.
void Player_Base_Class::groundWork() {
    std::optional<Bounds> feet = probeBounds();
    SceneObject* ground = probeDown(groundLayerMask, feet);
    if (ground)
        hangCounter = hangTime;
    else
        hangCounter -= frameDeltaTime();

    bool reacted = false;
    const LayerMask either{enemyLayerMask.bits | crateLayerMask.bits};
    if (!feet || !probing() || !castDown(either, *feet)) {
        drawProbe(feet);  // the enemy and the crate probes, answered by that one sweep
        drawProbe(feet);
    } else {
        if (SceneObject* o = probeDown(enemyLayerMask, feet);
            o && !o->compareTag("NPC") && !o->name().starts_with("Spider")) {
            ChangeState(jumpState);
            // Flying enemies fall off the screen; ground enemies lie squashed.
            if (auto* enemy = o->get<Enemy_Behaviour>()) enemy->DestroyEnemy(!enemy->isGroundEnemy);
            reacted = true;
            feet = probeBounds();
        }
        if (SceneObject* o = probeDown(crateLayerMask, feet)) {
            ChangeState(jumpState);
            if (auto* crate = o->get<Crate_Behaviour>()) crate->BreakCrate();
            reacted = true;
            feet = probeBounds();
        }
    }

    // The player rides a lift: its sideways speed on top of the player's own, and on the way down
    // the player sinks with it instead of dropping after it in hops (going up, it pushes).
    SceneObject* o = nullptr;
    if (reacted)
        o = probeDown(groundLayerMask, feet);
    else if (drawProbe(feet))
        o = ground;
    if (o) {
        if (o->compareTag("Breakable")) {
            if (auto* platform = o->get<Breaking_Platform>()) platform->StartBreak();
        } else if (o->compareTag("Platform")) {
            if (Body* body = rigidBody.get()) {
                const Vec2 v = body->velocity();
                body->setVelocity({v.x + parentVelocity.x, std::min(v.y, parentVelocity.y)});
                // Only a platform that has handed its velocity over (touched) carries; one just
                // below the falling player does not yet.
                appliedCarry = parentVelocity;
                if (parentVelocity != Vec2{}) carrier = Ref<SceneObject>(o);
            }
        }
    }
}

// ------------------------------------------------------------------------------------------
// Probes and buttons

SceneObject* Player_Base_Class::DownRayHit(LayerMask layerMask) {
    return probing() ? probeDown(layerMask, probeBounds()) : nullptr;
}

// Rising finds nothing, unless a lift is handing its velocity over: rising with the ground below
// is standing on it.
bool Player_Base_Class::probing() const {
    const Body* body = rigidBody.get();
    if (!body || !engine().system<Physics>()) return false;
    return body->velocity().y <= 0.01f || parentVelocity != Vec2{};
}

std::optional<Bounds> Player_Base_Class::probeBounds() const {
    const CapsuleCollider* col = collider.get();
    if (!col) return std::nullopt;
    return col->bounds();
}

bool Player_Base_Class::drawProbe(const std::optional<Bounds>& feet) {
    if (!feet || !probing()) return false;
    if (drawDebugGizmos) {
        // The outline shows the collider's full width, not the narrower box that is swept.
        const Vec2 c = feet->center, e = feet->extents;
        DebugDraw& d = engine().debug();
        const Color green{0, 1, 0, 1};
        d.line({c.x + e.x, c.y}, {c.x + e.x, c.y - (rayDownLength + e.y)}, green);
        d.line({c.x - e.x, c.y}, {c.x - e.x, c.y - (rayDownLength + e.y)}, green);
        d.line({c.x + e.x, c.y - e.y - rayDownLength}, {c.x - e.x, c.y - e.y - rayDownLength}, green);
    }
    return true;
}

SceneObject* Player_Base_Class::probeDown(LayerMask layerMask, const std::optional<Bounds>& feet) {
    if (!drawProbe(feet)) return nullptr;
    const std::optional<RayHit> hit = castDown(layerMask, *feet);
    if (!hit) return nullptr;
    const float vy = rigidBody.get()->velocity().y;
    if (vy > 0.01f) {
        const Body* ground = hit->collider ? hit->collider->attachedBody() : nullptr;
        if (!ground || vy - ground->velocity().y > 0.01f) return nullptr;
    }
    return hit->object;
}

std::optional<RayHit> Player_Base_Class::castDown(LayerMask layerMask, const Bounds& feet) {
    // Half the collider's width and height, from its centre: the box starts inside the player's
    // own collider, which is why no mask may hold the player's layer.
    const Vec2 c = feet.center, e = feet.extents;
    return engine().system<Physics>()->boxcast(c, {e.x, e.y}, 0, {0, -1}, rayDownLength, layerMask);
}

void Player_Base_Class::AButtonDown() {
    if (isInputEnabled && currentState) currentState->AButtonDown(*this);
}

void Player_Base_Class::AButtonUp() {
    if (isInputEnabled && currentState) currentState->AButtonUp(*this);
}

void Player_Base_Class::BButtonDown() {
    if (isInputEnabled && currentState) currentState->BButtonDown(*this);
}

// A release reaches the state even while input is off, so that nothing keeps firing through a
// pause.
void Player_Base_Class::BButtonUp() {
    if (isInputEnabled)
        if (SceneObject* item = currentWeaponObject.get()) item->setActive(false);
    if (currentState) currentState->BButtonUp(*this);
}

void Player_Base_Class::ChangeState(IPlayer_State& newstate) {
    engine().noteActivity(newstate.stateName(), "state", object());
    if (currentState) currentState->EndState(*this);
    newstate.InitState(*this);
    currentState = &newstate;
}

void Player_Base_Class::PlayClimbSound() {
    playSound(ladderSound);
}

void Player_Base_Class::followCarry(Vec2 carry) {
    if (carry == appliedCarry) return;
    if (Body* body = rigidBody.get()) {
        const Vec2 v = body->velocity();
        body->setVelocity({v.x + carry.x - appliedCarry.x, std::min(v.y, carry.y)});
    }
    appliedCarry = carry;
}

// Enemy contact: the enemy turns back, and hurts while the player is alive.
void Player_Base_Class::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.other;
    if (!other || !(other->compareTag("Enemy") || other->compareTag("Infected"))) return;
    Enemy_Behaviour* enemy = other->get<Enemy_Behaviour>();
    if (!enemy) return;
    enemy->direction.x = -enemy->direction.x;
    if (health > 0) startRoutine(DamagePlayer(enemy->attackValue));
}

void Player_Base_Class::suspendInputForPause() {
    if (!inputBeforePause_) inputBeforePause_ = isInputEnabled;
    isInputEnabled = false;
}

void Player_Base_Class::restoreInputAfterPause() {
    if (!inputBeforePause_) return;
    isInputEnabled = *inputBeforePause_;
    inputBeforePause_.reset();
}

void Player_Base_Class::Deactivate() {
    isInputEnabled = false;
    if (renderer) renderer->hide();
    if (rigidBody) rigidBody->setVelocity({0, 0});
}

// ------------------------------------------------------------------------------------------
// Inventory

void Player_Base_Class::AddToInventory(const std::string& tag) {
    if (tag == "Axe" || tag == "Syringe" || tag == "Mask" || tag == "Spray" || tag == "Flamethrower") {
        SetActiveWeapon(tag);
    } else if (tag == "Drysuit") {
        setAnimatorFlag("hasDrysuit", true);
    } else if (tag == "Health") {
        health = 100;
        setHealthBarFill(1);
        if (Animator* a = healthBarAnimator.get()) a->setBool("isHealthLow", false);
    } else if (tag == "Vaccine") {
        ++vaccinesCollected;
    } else if (tag == "Hazmat") {
        putOnHazmatSuit();
    }
}

// The previous item is left as it is: a spray in use keeps firing, since B release and the jump
// key reach only the new held item.
void Player_Base_Class::SetActiveWeapon(const std::string& tag) {
    for (const Ref<SceneObject>& item : weaponGameObject)
        if (SceneObject* o = item.get(); o && o->compareTag(tag)) {
            currentWeaponObject = item;
            return;
        }
}

void Player_Base_Class::putOnHazmatSuit() {
    hasHazmatSuit = true;
    // In the water the player swims on in the suit: standing there would sink it at gravity 1.
    if (!isInWater) ChangeState(staticState);
    if (Animator* a = animator.get()) {
        // A missing or broken suit controller is reported; the player keeps the one it has
        // rather than losing every animation.
        try {
            a->setController(engine().assets().get<AnimatorController>("Hazmat_AnimationController"));
        } catch (const std::exception& err) {
            log::error(err.what());
        }
    }
}

// ------------------------------------------------------------------------------------------
// Health, damage and death

void Player_Base_Class::PublicDamagePlayer(int damageAmount) {
    startRoutine(DamagePlayer(damageAmount));
}

Routine Player_Base_Class::DamagePlayer(int amount) {
    // The first steps run inside the starting call, so a second hit in the same frame already
    // finds damage off.
    if (!isDamageEnabled) co_return;
    isDamageEnabled = false;
    health -= static_cast<float>(amount);
    setHealthBarFill(health * 0.01f);
    if (rigidBody) rigidBody->addImpulse({0, jumpForce * 0.5f});
    Store* store = engine().system<Store>();
    if (health <= 50 && store && store->getInt(StoredKeys::isHealthRefillAvailable) == 1)
        if (healthBarAnimator) healthBarAnimator->setBool("isHealthLow", true);

    if (!(health > 0)) {
        // Damage stays off for good: nothing more reaches a dying player.
        startRoutine(KillPlayer());
        co_await waitFrame();
        co_return;
    }

    playSound(hurtSound);
    for (int n = 0; n < 30; ++n) {
        if (renderer) renderer->setColor({1, 1, 1, n % 2 == 0 ? 0.0f : 1.0f});
        co_await waitSeconds(0.1f);  // scaled: the blinking stands still while paused
    }
    isDamageEnabled = true;
}

Routine Player_Base_Class::KillPlayer() {
    // The routine may belong to the countdown or a kill zone, which outlive this player: take
    // what the end needs now and do not touch the player after the wait.
    Engine& eng = engine();

    playSound(deathSound);
    isInputEnabled = false;
    if (collider) collider->setEnabled(false);  // the body falls through the level
    if (cmVirtualCamera) cmVirtualCamera->stopFollowing();
    setAnimatorFlag("isDead", true);
    showDeath();
    if (Level_Timer* timer = Level_Timer::instance()) {
        timer->PlayerDied();
        timer->shouldFadeIn = false;  // the restarted level skips its fade-in
    }

    co_await waitSeconds(3.0f);
    eng.loadScene(eng.activeSceneIndex());
}

// What makes a death read as one: the level music gives way to the sting, and the body pops up
// in front of the camera that stays put before it drops through the level (its collider is off).
void Player_Base_Class::showDeath() {
    if (deathStingSound) {
        // Every music source, not only the level's on "World": a boss's chambers play their own.
        for (AudioSource* music : engine().findAll<AudioSource>())
            if (music->music()) music->stop();
        playSound(deathStingSound);
    }
    if (Body* body = rigidBody.get()) {
        body->setVelocity({0, 0});
        body->addImpulse({0, jumpForce * 0.5f});
    }
}

Routine Player_Base_Class::CreateBubbles() {
    // Owned by the water; the player is read through a reference that reads as absent once the
    // player is gone.
    Ref<Player_Base_Class> self(this);
    Engine& eng = engine();
    while (self && self->isInWater) {
        if (self->object().position().y < self->swimState.waterSurfaceHeight - 0.5f) {
            co_await waitSeconds(
                eng.random().range(self->minTimeBetweenBubbles, self->maxTimeBetweenBubbles));
            if (!self) co_return;
            // Made even if the player has left the water meanwhile.
            if (self->bubblePrefab) eng.instantiate(*self->bubblePrefab, self->object().position(), 0);
        }
        co_await waitFrame();
    }
    co_await waitFrame();
}

// ------------------------------------------------------------------------------------------
// Helpers for the states

float Player_Base_Class::joystickHorizontal() const {
    const Joystick* j = joystick.get();
    return j ? j->Horizontal() : 0.0f;
}

float Player_Base_Class::joystickVertical() const {
    const Joystick* j = joystick.get();
    return j ? j->Vertical() : 0.0f;
}

Vec2 Player_Base_Class::movementValue() const {
    return movement ? movement->readVector2() : Vec2{};
}

bool Player_Base_Class::jumpKeyWentDown() const {
    return buttons && buttons->Jump().wasPressedThisFrame();
}

float Player_Base_Class::feetHeight() const {
    if (const CapsuleCollider* c = collider.get()) {
        const Bounds b = c->bounds();
        return b.center.y - b.extents.y;
    }
    return object().position().y;
}

float Player_Base_Class::frameDeltaTime() const {
    return engine().time().deltaTime;
}

void Player_Base_Class::playSound(const Ref<AudioSource>& sound) const {
    if (AudioSource* s = sound.get()) s->play();
}

void Player_Base_Class::setHealthBarFill(float amount) {
    if (Image* fill = healthBarFill.get()) fill->setFillAmount(amount);
}

void Player_Base_Class::setAnimatorFlag(const char* name, bool value) {
    if (Animator* a = animator.get()) a->setBool(name, value);
}

}  // namespace booster
