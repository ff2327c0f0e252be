/*
 * Registers the components for pausing, audio settings and the TV filter with the type registry,
 * each under a string equal to its class name.
 */
#include "level/PauseTypes.h"

#include "level/Audio_Settings.h"
#include "level/Pause_Button.h"
#include "level/Pause_Menu_Behaviour.h"
#include "level/Set_Audio_State.h"
#include "level/Toggle_TV_Filter.h"

namespace booster {

void registerPauseTypes(TypeRegistry& r) {
    r.add<Pause_Button>("Pause_Button");
    r.add<Pause_Menu_Behaviour>("Pause_Menu_Behaviour");
    r.add<Audio_Settings>("Audio_Settings");
    r.add<Set_Audio_State>("Set_Audio_State");
    r.add<Toggle_TV_Filter>("Toggle_TV_Filter");
}

}  // namespace booster
