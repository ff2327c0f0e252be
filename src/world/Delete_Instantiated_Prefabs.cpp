#include "world/Delete_Instantiated_Prefabs.h"

#include "platform/core/Engine.h"

namespace booster {

void Delete_Instantiated_Prefabs::onStart() {
    SceneObject* o = engine().find("Steam_Manager");
    steamManager = Ref<Steam_Manager>(o ? o->get<Steam_Manager>() : nullptr);
}

}  // namespace booster
