/*
 * Picks a shown control when the panel is enabled and makes it the user interface's selection.
 */
#include "level/Set_Menu_First_Selected.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace booster {

void Set_Menu_First_Selected::onEnable() {
    auto* ui = engine().system<UiSystem>();
    if (!ui) return;
    SceneObject* item = menuItem.get();
    if (!item || !item->activeInHierarchy()) {
        // Only direct children count, in order; a button nested deeper is not found.
        for (SceneObject* c : object().children())
            if (c->activeInHierarchy() && c->get<Button>()) {
                item = c;
                break;
            }
    }
    ui->setSelected(item);
}

}  // namespace booster
