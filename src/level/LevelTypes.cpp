/*
 * Ties component classes of the level flow, the world and the outside services to text names in a
 * type registry. The caller passes the registry in, and each call adds one class under one name,
 * so nothing here keeps state of its own. The option, control, credit and level-select screens are
 * registered separately by registerMenuTypes.
 */
#include "level/LevelTypes.h"

#include "level/Control_Prompt_Text.h"
#include "level/Disable_On_Desktop.h"
#include "level/Fade_In.h"
#include "level/Game_Intro.h"
#include "level/High_Score_Name_Entry.h"
#include "level/Level_Complete_Menu_Behaviour.h"
#include "level/Level_HUD.h"
#include "level/Main_Menu_Manager.h"
#include "level/Menu_Panel.h"
#include "level/Set_Menu_First_Selected.h"
#include "level/Show_Touch_Controls.h"
#include "level/Timed_Message.h"
#include "services/Ads_Manager.h"
#include "services/Interstitial_Ad.h"
#include "services/Leaderboard_Services.h"
#include "services/Steam_Leaderboard_Button.h"
#include "services/Steam_Manager.h"
#include "world/Delete_Instantiated_Prefabs.h"
#include "world/Door_Behaviour.h"
#include "world/Reset_On_Collision.h"
#include "world/Sign_Behaviour.h"
#include "world/Trigger_Zone_Enable.h"
#include "world/Win_On_Collision.h"

namespace booster {

// The string and the template argument are independent, so the compiler does not notice when they
// differ. Every name here is spelled exactly as its class, as the look-ups by name elsewhere also
// do ("Player_Base_Class" in describe). Renaming a class therefore means changing its string and
// whatever refers to it.
void registerLevelTypes(TypeRegistry& r) {
    r.add<Main_Menu_Manager>("Main_Menu_Manager");
    r.add<Menu_Panel>("Menu_Panel");
    r.add<Game_Intro>("Game_Intro");
    r.add<Fade_In>("Fade_In");
    r.add<Level_HUD>("Level_HUD");
    r.add<High_Score_Name_Entry>("High_Score_Name_Entry");
    r.add<Set_Menu_First_Selected>("Set_Menu_First_Selected");
    r.add<Disable_On_Desktop>("Disable_On_Desktop");
    r.add<Show_Touch_Controls>("Show_Touch_Controls");
    r.add<Timed_Message>("Timed_Message");
    r.add<Control_Prompt_Text>("Control_Prompt_Text");
    r.add<Level_Complete_Menu_Behaviour>("Level_Complete_Menu_Behaviour");
    r.add<Door_Behaviour>("Door_Behaviour");
    r.add<Sign_Behaviour>("Sign_Behaviour");
    r.add<Trigger_Zone_Enable>("Trigger_Zone_Enable");
    r.add<Reset_On_Collision>("Reset_On_Collision");
    r.add<Win_On_Collision>("Win_On_Collision");
    r.add<Delete_Instantiated_Prefabs>("Delete_Instantiated_Prefabs");
    r.add<Ads_Manager>("Ads_Manager");
    r.add<Leaderboard_Services>("Leaderboard_Services");
    r.add<Steam_Manager>("Steam_Manager");
    r.add<Steam_Leaderboard_Button>("Steam_Leaderboard_Button");
    r.add<Interstitial_Ad>("Interstitial_Ad");
}

}  // namespace booster
