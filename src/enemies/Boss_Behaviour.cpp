/*
 * Runs the boss as a state machine with timed changes. onFrame looks at currentState and starts a
 * ChangeStateAfterDelay routine, which waits, calls enterState for the new state's actions and
 * then writes currentState; isChangingState keeps onFrame from starting a second change meanwhile.
 * The usual circle is stopped, an attack picked by chooseNextState, then stopped again; intro and
 * slam end with a landing instead of a timer. Physics callbacks come in from the side: contacts
 * deal damage, and an explosive stops the routines and hands over to KillBoss.
 */
#include "enemies/Boss_Behaviour.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player_Base_Class.h"
#include "world/Add_Sine_Movement.h"
#include "world/Breaking_Platform.h"
#include "world/Make_Destructable.h"
#include "world/Make_Spawner.h"
#include "world/Slow_Motion.h"

namespace booster {

std::vector<std::string> enumNames(bossState) {
    // Listed in the order of the enum's values, so roll (2) stands at index 2; a new state needs
    // its name at the matching place.
    return {"intro", "stopped", "roll", "slam", "spawn", "die"};
}

void Boss_Behaviour::describe(TypeBuilder<Boss_Behaviour>& t) {
    // The same names onStart looks up; keep the two in step.
    t.looksUp("Player").looksUp("CM_Camera", "FollowCamera");
    t.field("drawDebugGizmos", &Boss_Behaviour::drawDebugGizmos)
        .field("groundLayerMask", &Boss_Behaviour::groundLayerMask)
        .field("rayDownLength", &Boss_Behaviour::rayDownLength)
        .field("cameraShakeAmount", &Boss_Behaviour::cameraShakeAmount)
        .field("cameraShakeDampen", &Boss_Behaviour::cameraShakeDampen)
        .field("currentState", &Boss_Behaviour::currentState)
        .field("fallingRockGameObject", &Boss_Behaviour::fallingRockGameObject)
        .field("introSound", &Boss_Behaviour::introSound)
        .field("hitGroundSound", &Boss_Behaviour::hitGroundSound)
        .field("chargeSound", &Boss_Behaviour::chargeSound)
        .field("rollSound", &Boss_Behaviour::rollSound)
        .field("spawnSound", &Boss_Behaviour::spawnSound)
        .field("explodeSound", &Boss_Behaviour::explodeSound)
        .field("rollRange", &Boss_Behaviour::rollRange)
        .field("rollSpeed", &Boss_Behaviour::rollSpeed)
        .field("rollSpeedRandom", &Boss_Behaviour::rollSpeedRandom)
        .field("jumpVelocity", &Boss_Behaviour::jumpVelocity)
        .field("spawnDuration", &Boss_Behaviour::spawnDuration)
        .field("defaultTimeBetweenSpawns", &Boss_Behaviour::defaultTimeBetweenSpawns)
        .field("attackTimeBetweenSpawns", &Boss_Behaviour::attackTimeBetweenSpawns)
        .field("delayBetweenStates", &Boss_Behaviour::delayBetweenStates)
        .field("animationRollSpeed", &Boss_Behaviour::animationRollSpeed)
        .field("secondChamberTrigger", &Boss_Behaviour::secondChamberTrigger)
        .field("thirdChamberTrigger", &Boss_Behaviour::thirdChamberTrigger)
        .field("sineMovementScript", &Boss_Behaviour::sineMovementScript)
        .field("slowdownScript", &Boss_Behaviour::slowdownScript)
        .field("enableObjectsOnDeath", &Boss_Behaviour::enableObjectsOnDeath)
        .field("disableObjectsOnDeath", &Boss_Behaviour::disableObjectsOnDeath)
        .field("isSheddingVirus", &Boss_Behaviour::isSheddingVirus);
}

void Boss_Behaviour::onStart() {
    Engine& e = engine();
    // Any of these may come back null on a boss set up without that part; the code below tests
    // each one before use and skips what depends on it.
    playerTransform = Ref<SceneObject>(e.find("Player"));
    renderer = Ref<SpriteRenderer>(get<SpriteRenderer>());
    animator = Ref<Animator>(get<Animator>());
    rigidBody = Ref<Body>(get<Body>());
    collider = Ref<Collider>(get<Collider>());
    audioSource = Ref<AudioSource>(get<AudioSource>());
    spawnerScript = Ref<Make_Spawner>(get<Make_Spawner>());
    destructableScript = Ref<Make_Destructable>(get<Make_Destructable>());
    followCamera = Ref<FollowCamera>(e.findComponent<FollowCamera>("CM_Camera"));

    // The box the level places the boss with; the boss fights with its first collider.
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (BoxCollider* box = o->get<BoxCollider>()) {
            // Only the nearest box goes, looking first on the boss's own object and then up
            // through its parents.
            box->setEnabled(false);
            break;
        }

    // Needs audioSource, so it comes after the lookups.
    playClip(introSound);
}

void Boss_Behaviour::onPhysicsStep() {
    if (const Body* body = rigidBody.get()) {
        // Kept for onContactBegin, which is told of a hit only after the step has changed the
        // velocity.
        stepStartVelocity_ = body->velocity();
        stepped_ = true;
    }
}

void Boss_Behaviour::onFrame() {
    switch (currentState) {
        case bossState::intro:
        case bossState::slam:
            // Both states are airborne and wait for the ground, with no time limit.
            if (!isChangingState && DownRayHit(groundLayerMask)) HitGround();
            break;
        case bossState::stopped:
            // The attack is picked when the wait begins, not when it ends: a player who walks off
            // in the meantime is still rolled at, though the direction is taken at the start of
            // the roll.
            if (!isChangingState) startRoutine(ChangeStateAfterDelay(chooseNextState(), delayBetweenStates));
            break;
        case bossState::roll:
            if (Animator* a = animator.get(); a && rigidBody.get())
                a->setSpeed(std::fabs(rigidBody->velocity().x) * animationRollSpeed);
            // Started on the first frame of the roll, so this delay is the roll's length.
            if (!isChangingState) startRoutine(ChangeStateAfterDelay(bossState::stopped, delayBetweenStates));
            break;
        case bossState::spawn:
            if (!isChangingState) startRoutine(ChangeStateAfterDelay(bossState::stopped, spawnDuration));
            break;
        case bossState::die:
            break;
    }
    // Overwritten every frame, so the boss owns the shake for as long as it exists.
    if (FollowCamera* cam = followCamera.get()) cam->setShakeAmplitude(currentCameraShake);
    // Fades per frame, not per second: from 1 with a dampen of 0.9 the camera gets 1, 0.9, 0.81
    // and so on. A landing sets the value earlier in this same call, so its first frame shows the
    // full shake.
    currentCameraShake *= cameraShakeDampen;
}

bossState Boss_Behaviour::chooseNextState() {
    const SceneObject* player = playerTransform.get();
    const Collider* c = collider.get();
    if (player && c) {
        const Vec3 p = player->position(), b = object().position();
        const float h = c->bounds().extents.y;
        // Level means the centres differ in height by less than half the collider's height. With a
        // range of 5 and a half-height of 1, a player 4 across and 0.5 up is rolled at; one
        // exactly 5 across is not.
        if (std::fabs(p.x - b.x) < rollRange && std::fabs(p.y - b.y) < h) return bossState::roll;
    }
    if (!isSheddingVirus) return bossState::slam;
    // 29 chances in 99.
    return engine().random().range(1, 100) >= 30 ? bossState::slam : bossState::spawn;
}

SceneObject* Boss_Behaviour::DownRayHit(LayerMask layerMask) {
    const Body* body = rigidBody.get();
    const Collider* c = collider.get();
    Physics* physics = engine().system<Physics>();
    // A rising boss never counts as landed. Without this a slam would end on its first frames,
    // while the ground is still within reach of the sweep.
    if (!body || body->velocity().y > 0.01f || !c || !physics) return nullptr;

    const Bounds b = c->bounds();
    const Vec2 centre = b.center, e = b.extents;
    // Outlines the lower half of the swept area: both sides from the centre down, and the bottom
    // edge at its furthest reach.
    if (drawDebugGizmos) {
        DebugDraw& d = engine().debug();
        d.line({centre.x + e.x, centre.y}, {centre.x + e.x, centre.y - (e.y + rayDownLength)});
        d.line({centre.x - e.x, centre.y}, {centre.x - e.x, centre.y - (e.y + rayDownLength)});
        d.line({centre.x + e.x, centre.y - e.y - rayDownLength},
               {centre.x - e.x, centre.y - e.y - rayDownLength});
    }
    // Half the collider's size, swept from its centre: the box starts inside the boss, so the
    // mask must not hold the boss's own layer.
    auto hit = physics->boxcast(centre, e, 0, {0, -1}, rayDownLength, layerMask);
    return hit ? hit->object : nullptr;
}

// While the change started here runs, isChangingState blocks a second landing, and afterwards the
// state is stopped, which has no ground check. isLanding stays up only for that 0.1 seconds, until
// enterState clears it.
void Boss_Behaviour::HitGround() {
    playClip(hitGroundSound);
    currentCameraShake = cameraShakeAmount;
    setLook("isLanding", true);
    startRoutine(MakeRocksFall(1));
    startRoutine(ChangeStateAfterDelay(bossState::stopped, 0.1f));
}

Routine Boss_Behaviour::MakeRocksFall(float duration) {
    if (SceneObject* rocks = fallingRockGameObject.get()) rocks->setActive(true);
    co_await waitSeconds(duration);
    // Looked up again after the wait, since the object may be gone by then.
    if (SceneObject* rocks = fallingRockGameObject.get()) rocks->setActive(false);
}

// The delay is split in half so that an attack announces itself: with 5 seconds the boss stands
// quiet for 2.5, then charges for 2.5, then attacks. A change to stopped waits just as long but
// without the charge.
Routine Boss_Behaviour::ChangeStateAfterDelay(bossState newState, float delay) {
    isChangingState = true;
    co_await waitSeconds(delay / 2);
    if (newState == bossState::roll || newState == bossState::slam || newState == bossState::spawn) {
        playClip(chargeSound);
        setTrembling(true);
        setLook("isCharging", true);
    }
    co_await waitSeconds(delay / 2);
    // Must come before enterState, which puts the faster attack interval in its place for spawn.
    // Any other change, such as the one that ends a spawn, thereby restores the default.
    if (Make_Spawner* s = spawnerScript.get()) s->secondsBetweenSpawns = defaultTimeBetweenSpawns;
    enterState(newState);
    // No wait lies between the entry actions and these two writes, so onFrame does not see the new
    // state half entered.
    isChangingState = false;
    currentState = newState;
}

// Clears the looks of the charge and the landing, then does the new state's one-time actions. The
// three attacks also end the tremble that their charge switched on.
void Boss_Behaviour::enterState(bossState newState) {
    Body* body = rigidBody.get();
    setLook("isCharging", false);
    setLook("isLanding", false);
    setLook("isRolling", newState == bossState::roll);
    switch (newState) {
        case bossState::stopped:
            // Takes away the vertical speed as well as the roll.
            if (body) body->setVelocity({0, 0});
            if (Animator* a = animator.get()) a->setSpeed(0);
            break;
        case bossState::roll: {
            playClip(rollSound);
            setTrembling(false);
            const SceneObject* player = playerTransform.get();
            const float d = player ? player->position().x - object().position().x : 0.f;
            if (SpriteRenderer* r = renderer.get()) r->flipX = d > 0;
            const float speed = rollSpeed + engine().random().range(0.f, rollSpeedRandom);
            // Only the side counts, not the distance: with the player at 3 and the boss at 5, d is
            // -2 and k is -1, so a rollSpeed of 1 plus a random 0.5 adds -1.5. Straight above or
            // below, or with no player, k is 0 and the boss gets no push.
            const float k = d > 0 ? 1.f : d < 0 ? -1.f : 0.f;
            if (body) body->setVelocity(body->velocity() + Vec2{k * speed, 0});
            break;
        }
        case bossState::slam:
            setTrembling(false);
            // The upward speed also holds off the landing check until the boss stops rising.
            if (body) body->setVelocity(body->velocity() + Vec2{0, jumpVelocity});
            break;
        case bossState::spawn:
            playClip(spawnSound);
            setTrembling(false);
            if (Make_Spawner* s = spawnerScript.get()) s->secondsBetweenSpawns = attackTimeBetweenSpawns;
            break;
        case bossState::intro:
        case bossState::die:
            break;
    }
}

void Boss_Behaviour::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (&o == secondChamberTrigger.get()) {
        // From here on chooseNextState may pick spawn; nothing in this class sets it back.
        isSheddingVirus = true;
    } else if (&o == thirdChamberTrigger.get()) {
        canBreakRocks = false;
    } else if (o.compareTag("Explosive")) {
        // A change under way is abandoned before its entry actions; isChangingState stays set.
        stopAllRoutines();
        // Has to follow the stop, which would end this routine too. A change left running would
        // overwrite the die state when its delay ran out.
        startRoutine(KillBoss());
    }
}

void Boss_Behaviour::onContactBegin(const Contact& contact) {
    SceneObject* other = contact.other;
    if (!other) return;
    if (other->compareTag("Player")) {
        int damage = 50;
        const Body* body = rigidBody.get();
        if (body && (currentState == bossState::roll || currentState == bossState::slam)) {
            // The speed it hit with: by the time of the report the step has already stopped a
            // boss that fell onto the player's head.
            const Vec2 v = stepped_ ? stepStartVelocity_ : body->velocity();
            // Falling, or moving sideways at more than half of rollSpeed, doubles the damage. With
            // a rollSpeed of 1, a roll at 1.4 costs 100, while a slam touched on its way straight
            // up costs 50.
            if (v.y < 0 || std::fabs(v.x) > rollSpeed * 0.5f) damage = 100;
        }
        if (Player_Base_Class* p = other->getInParent<Player_Base_Class>()) p->PublicDamagePlayer(damage);
    } else if (other->compareTag("Breakable")) {
        if (Breaking_Platform* platform = other->get<Breaking_Platform>()) platform->StartBreak();
    }
}

// Works in two parts: the disable list and the sinking come at once, the burst and the enable list
// five seconds later. The die state makes onFrame do nothing but pass on the fading shake in
// between.
Routine Boss_Behaviour::KillBoss() {
    for (auto& o : disableObjectsOnDeath)
        if (SceneObject* obj = o.get()) obj->setActive(false);
    currentState = bossState::die;
    if (Body* body = rigidBody.get()) {
        body->setVelocity({0, 0});
        body->setGravityScale(0.01f);  // sinks very slowly
    }
    setTrembling(true);
    setLook("isDying", true);

    co_await waitSeconds(5);

    // Set after the wait, because a shake set at the touch would have faded long before the burst.
    currentCameraShake = 2 * cameraShakeAmount;
    if (Slow_Motion* slow = slowdownScript.get()) slow->ActivateSlowDown();
    playClip(explodeSound);
    if (Make_Destructable* d = destructableScript.get()) d->PublicDamageObject(1000000);
    for (auto& o : enableObjectsOnDeath)
        if (SceneObject* obj = o.get()) obj->setActive(true);
}

// With no source or no clip it returns before touching anything, so a sound already playing goes
// on.
void Boss_Behaviour::playClip(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = audioSource.get();
    if (!source || !clip) return;
    source->setClip(clip);
    source->play();
}

// The tremble is simply the sine script's enabled flag, on during a charge and while dying.
void Boss_Behaviour::setTrembling(bool on) {
    if (Add_Sine_Movement* sine = sineMovementScript.get()) sine->setEnabled(on);
}

void Boss_Behaviour::setLook(const char* flag, bool value) {
    Animator* a = animator.get();
    // The flag is looked up first, so setBool is only called with a name the controller has.
    if (a && a->controller && a->controller->flagIndex(flag) >= 0) a->setBool(flag, value);
}

}  // namespace booster
