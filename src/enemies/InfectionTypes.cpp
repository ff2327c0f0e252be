/*
 * Adds four component types to the caller's registry, keeping no state of its own.
 */
#include "enemies/InfectionTypes.h"

#include "enemies/NPC_Behaviour.h"
#include "enemies/Particle_Behaviour.h"
#include "enemies/Spider_Behaviour.h"
#include "enemies/Virus_Behaviour.h"

namespace booster {

// Enemy_Behaviour, which NPC_Behaviour and Spider_Behaviour look up beside themselves, is not
// added here.
void registerInfectionTypes(TypeRegistry& registry) {
    registry.add<Virus_Behaviour>("Virus_Behaviour");
    registry.add<NPC_Behaviour>("NPC_Behaviour");
    registry.add<Particle_Behaviour>("Particle_Behaviour");
    registry.add<Spider_Behaviour>("Spider_Behaviour");
}

}  // namespace booster
