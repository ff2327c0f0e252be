/*
 * Ties eight component classes to name strings in the registry it is given; a further class needs
 * its include and a line here.
 */
#include "world/MotionTypes.h"

#include "world/Add_Sine_Movement.h"
#include "world/Chopper_Behaviour.h"
#include "world/Destroy_After_Time.h"
#include "world/Make_Spawner.h"
#include "world/Parent_On_Collision.h"
#include "world/Slow_Motion.h"
#include "world/Snow_Emmiter.h"
#include "world/rotateCube.h"

namespace booster {

void registerMotionTypes(TypeRegistry& registry) {
    // Each string repeats its class name exactly, as "Snow_Emmiter" and "rotateCube" show, and has
    // to be kept in step by hand.
    registry.add<Make_Spawner>("Make_Spawner");
    registry.add<Destroy_After_Time>("Destroy_After_Time");
    registry.add<Add_Sine_Movement>("Add_Sine_Movement");
    registry.add<Snow_Emmiter>("Snow_Emmiter");
    registry.add<rotateCube>("rotateCube");
    registry.add<Slow_Motion>("Slow_Motion");
    registry.add<Chopper_Behaviour>("Chopper_Behaviour");
    registry.add<Parent_On_Collision>("Parent_On_Collision");
}

}  // namespace booster
