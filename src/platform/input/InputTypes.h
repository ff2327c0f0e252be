#pragma once
// Component types of the input folder. The input folder itself has no components: the on-screen
// joystick lives with the interface (registerJoystickTypes in platform/ui/Joystick.h) and the
// on-screen button with the game (registerButtonBehaviourType in player/Button_Behaviour.h).
// Call all three from the app's registry set-up.
#include "platform/core/Reflection.h"

namespace booster {

void registerInputTypes(TypeRegistry& types);

}  // namespace booster
