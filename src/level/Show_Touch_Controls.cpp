/*
 * Works out each frame whether touch controls are wanted and shows or hides them to match.
 */
#include "level/Show_Touch_Controls.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"

namespace booster {

void Show_Touch_Controls::onFrame() {
    const auto* services = engine().system<Services>();
    const Input* input = engine().system<Input>();
    const bool phone = services && !services->isDesktop();
    const bool shown = phone || (input && input->touchInUse());
    // setActive() is called only on a change, not every frame.
    for (const Ref<SceneObject>& c : controls)
        if (SceneObject* o = c.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

}  // namespace booster
