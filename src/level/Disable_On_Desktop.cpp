/*
 * At start it settles once whether its object stays active, counting a game without a Services
 * system as the desktop.
 */
#include "level/Disable_On_Desktop.h"

#include "platform/core/Engine.h"
#include "platform/services/Services.h"

namespace booster {

void Disable_On_Desktop::onStart() {
    auto* s = engine().system<Services>();
    bool desktop = !s || s->isDesktop();
    bool hide = desktop ? !invertBehaviour : invertBehaviour;
    if (hide) object().setActive(false);
}

}  // namespace booster
