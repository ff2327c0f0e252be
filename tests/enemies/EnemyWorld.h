#pragma once
// A headless world for the enemy tests: the player's world (real physics, silent audio, the
// project's layers) plus the enemy types and a builder for a small enemy made in code.
#include <string>

#include "enemies/EnemyTypes.h"
#include "enemies/Enemy_Behaviour.h"
#include "platform/render/Sprite.h"
#include "player/PlayerWorld.h"

namespace booster::test {

struct EnemySetup {
    float moveSpeed = 2;
    float maxXPatrol = 0;
    bool isGroundEnemy = true;
    float gravityScale = 0;  // most tests float the enemy, so that only its own logic moves it
    BodyType bodyType = BodyType::Dynamic;
    float lookAhead = 0.5f;
    float deathDuration = 1;
};

struct EnemyWorld : PlayerWorld {
    EnemyWorld() { registerEnemyTypes(engine.types()); }

    // An enemy tagged "Enemy" on the "Enemy" layer, a 0.8 × 0.8 box centred on its position,
    // turning at the "Ground" layer.
    Enemy_Behaviour& addEnemy(Vec2 at, const EnemySetup& s = {}) {
        SceneObject& o = engine.createObject("Germ");
        o.setTag("Enemy");
        o.setLayer(std::string_view("Enemy"));
        o.setPosition({at, 0});
        Body& body = o.add<Body>();
        body.setBodyType(s.bodyType);
        body.setMass(1);
        body.setFixedRotation(true);
        body.setGravityScale(s.gravityScale);
        auto& box = o.add<BoxCollider>();
        box.setSize({0.8f, 0.8f});
        box.setFriction(0);
        auto& sprite = o.add<SpriteRenderer>();
        sprite.setSprite(engine.assets().get<Sprite>("enemies/germ_walk_0"));
        o.add<Animator>().controller = engine.assets().get<AnimatorController>("Enemy_Germ");
        SceneObject& sound = engine.createObject("DieSound", &o);
        auto& src = sound.add<AudioSource>();
        src.setClip(engine.assets().get<AudioClip>("Virus_Pop"));

        Enemy_Behaviour& e = o.add<Enemy_Behaviour>();
        e.isGroundEnemy = s.isGroundEnemy;
        e.moveSpeed = s.moveSpeed;
        e.maxXPatrol = s.maxXPatrol;
        e.attackValue = 20;
        e.deathDuration = s.deathDuration;
        e.deathFrame = engine.assets().get<Sprite>("enemies/germ_dead");
        e.dieSound = &src;
        e.collidesWith = engine.layers().mask({"Ground"});
        e.collisionLookAhead = s.lookAhead;
        return e;
    }

    static Body& bodyOf(Enemy_Behaviour& e) { return *e.object().get<Body>(); }
    static float x(Enemy_Behaviour& e) { return e.object().position().x; }
};

}  // namespace booster::test
