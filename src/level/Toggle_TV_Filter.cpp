/*
 * Reads a stored number at start, switches the post-process layer by it, and on each toggle flips
 * it, applies it and writes it back.
 */
#include "level/Toggle_TV_Filter.h"

#include "level/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"

namespace booster {

void Toggle_TV_Filter::describe(TypeBuilder<Toggle_TV_Filter>& t) {
    t.field("ppLayer", &Toggle_TV_Filter::ppLayer)
        .operation("TogglePost", &Toggle_TV_Filter::TogglePost)
        .operation("UpdatePostState", &Toggle_TV_Filter::UpdatePostState);
}

void Toggle_TV_Filter::onStart() {
    if (!ppLayer) ppLayer = Ref<PostProcessLayer>(object().get<PostProcessLayer>());
    if (Store* store = engine().system<Store>()) isPostEnabled = store->getInt(StoredKeys::isPostEnabled);
    UpdatePostState();
}

void Toggle_TV_Filter::UpdatePostState() {
    if (PostProcessLayer* layer = ppLayer.get()) layer->setEnabled(isPostEnabled == 1);
}

void Toggle_TV_Filter::TogglePost() {
    // Any number other than 1 counts as off, so toggling from 0 or from 5 gives 1.
    isPostEnabled = isPostEnabled == 1 ? 0 : 1;
    UpdatePostState();
    if (Store* store = engine().system<Store>()) store->setInt(StoredKeys::isPostEnabled, isPostEnabled);
}

}  // namespace booster
