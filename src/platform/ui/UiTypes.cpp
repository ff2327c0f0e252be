/*
 * Puts the interface's seven component classes into the registry passed in, each under a string
 * equal to its class name; no state is kept here between calls.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WorldText.h"

namespace booster {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<UiRect>("UiRect");
    registry.add<Image>("Image");
    registry.add<RawImage>("RawImage");
    registry.add<Text>("Text");
    registry.add<WorldText>("WorldText");
    registry.add<Button>("Button");
}

}  // namespace booster
