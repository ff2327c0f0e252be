#include "level/Set_Menu_First_Selected.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace booster {

void Set_Menu_First_Selected::onEnable() {
    if (auto* ui = engine().system<UiSystem>()) ui->setSelected(menuItem.get());
}

}  // namespace booster
