#pragma once
// A headless world for the infection tests: the enemy world plus viruses, people, particles and
// spiders, built in code or from small inline templates so that each test shows its own numbers.
#include <memory>
#include <string>

#include "enemies/EnemyWorld.h"
#include "enemies/InfectionTypes.h"
#include "enemies/NPC_Behaviour.h"
#include "enemies/Particle_Behaviour.h"
#include "enemies/Spider_Behaviour.h"
#include "enemies/Virus_Behaviour.h"
#include "platform/core/Template.h"

namespace booster::test {

struct VirusSetup {
    int attackValue = 25;
    float lifetime = 0;
    Vec2 initialForce{};
    float moveSpeed = 0.5f;
    float minSeconds = 1, maxSeconds = 1;
};

struct PersonSetup {
    bool hasCovid = true;
    float secondsBetweenSneeze = 4;
    float secondsOfRandomization = 1;
    float sneezeParticleCount = 2;
    float walkSpeed = 1;
    std::string particleJson;  // the sneeze template's Particle_Behaviour fields; empty: a default
};

struct InfectionWorld : EnemyWorld {
    InfectionWorld() { registerInfectionTypes(engine.types()); }

    // A weightless virus tagged "Virus", a circle of radius 0.3, with its pop as its first sound.
    Virus_Behaviour& addVirus(Vec2 at, const VirusSetup& s = {}, const std::string& name = "Virus") {
        SceneObject& o = engine.createObject(name);
        o.setTag("Virus");
        o.setPosition({at, 0});
        Body& body = o.add<Body>();
        body.setMass(1);
        body.setGravityScale(0);
        body.setFixedRotation(true);
        o.add<CircleCollider>().setRadius(0.3f);
        o.add<SpriteRenderer>().setSprite(engine.assets().get<Sprite>("props/virus_0"));
        o.add<AudioSource>().setClip(engine.assets().get<AudioClip>("Virus_Pop"));
        Virus_Behaviour& v = o.add<Virus_Behaviour>();
        v.attackValue = s.attackValue;
        v.lifetime = s.lifetime;
        v.initialForce = s.initialForce;
        v.moveSpeed = s.moveSpeed;
        v.minSecondsBetweenForce = s.minSeconds;
        v.maxSecondsBetweenForce = s.maxSeconds;
        return v;
    }

    // A template from inline JSON, as the game reads one from assets/templates.
    TemplateRef makeTemplate(const std::string& name, const nlohmann::json& doc) {
        return std::make_shared<Template>(name, Document::readTemplate(engine, doc, "<" + name + ">", name));
    }

    // A particle template of mass 1, weightless unless given a gravity scale; a trigger circle of
    // radius 0.1 unless `solid`.
    TemplateRef particleTemplate(const nlohmann::json& fields, bool solid = false, float gravityScale = 0) {
        nlohmann::json doc = {
            {"name", "Particle"},
            {"layer", "Particle"},
            {"components",
             {{{"type", "Body"},
               {"fields", {{"mass", 1}, {"gravityScale", gravityScale}, {"fixedRotation", true}}}},
              {{"type", "CircleCollider"}, {"fields", {{"radius", 0.1}, {"isTrigger", !solid}}}},
              {{"type", "Particle_Behaviour"}, {"fields", fields}}}}};
        return makeTemplate("Particle", doc);
    }

    // A particle thrown from `at`, as a held item or a person makes one.
    Particle_Behaviour& throwParticle(const TemplateRef& t, Vec2 at) {
        return *engine.instantiate(*t, Vec3{at, 0}).get<Particle_Behaviour>();
    }

    // An infected person tagged "Infected" (or a healthy "NPC"), walking by its Enemy_Behaviour,
    // animated by the game's own person controller (its sneeze ends with FinishSneeze).
    NPC_Behaviour& addPerson(Vec2 at, const PersonSetup& s = {}, const std::string& name = "Person") {
        Enemy_Behaviour& walk = addEnemy(at, {.moveSpeed = s.walkSpeed});
        SceneObject& o = walk.object();
        o.setName(name);
        o.setTag(s.hasCovid ? "Infected" : "NPC");
        o.get<Animator>()->controller = engine.assets().get<AnimatorController>("Infected_Person");
        auto sound = [&](const char* childName, const char* clip) {
            SceneObject& c = engine.createObject(childName, &o);
            auto& src = c.add<AudioSource>();
            src.setClip(engine.assets().get<AudioClip>(clip));
            return Ref<AudioSource>(&src);
        };
        NPC_Behaviour& n = o.add<NPC_Behaviour>();
        n.hasCovid = s.hasCovid;
        n.sneezeSound = sound("SneezeSound", "Sneeze");
        n.vaccinateSound = sound("VaccinateSound", "Vaccinate");
        n.maskSound = sound("MaskSound", "Mask");
        n.secondsBetweenSneeze = s.secondsBetweenSneeze;
        n.secondsOfRandomization = s.secondsOfRandomization;
        n.sneezeParticleCount = s.sneezeParticleCount;
        n.sneezeParticlePrefab =
            particleTemplate(s.particleJson.empty() ? nlohmann::json{{"particleType", "sneeze"},
                                                                     {"lifetimeInSeconds", 2},
                                                                     {"initialSpeed", {1, 0}}}
                                                    : nlohmann::json::parse(s.particleJson));
        return n;
    }

    std::vector<Particle_Behaviour*> particles() const { return engine.findAll<Particle_Behaviour>(); }
};

}  // namespace booster::test
