/*
 * Registers the four menu screen classes under their own names, so that the registry knows them
 * alongside the level types.
 */
#include "level/MenuTypes.h"

#include "level/Controls_Menu.h"
#include "level/Credits_Menu.h"
#include "level/Level_Select_Menu.h"
#include "level/Options_Menu.h"

namespace booster {

void registerMenuTypes(TypeRegistry& r) {
    r.add<Options_Menu>("Options_Menu");
    r.add<Controls_Menu>("Controls_Menu");
    r.add<Credits_Menu>("Credits_Menu");
    r.add<Level_Select_Menu>("Level_Select_Menu");
}

}  // namespace booster
