/*
 * Grants one refill of the player's health and tracks it with a flag that TryRefillHealth clears.
 * onStart finds the player and enables the refill action of its own Button_Actions; onFrame turns
 * a press of that action into HealthButtonPressed, which the on-screen button can run too. That
 * method applies the half-bar condition and then calls TryRefillHealth, which checks the flag
 * alone.
 */
#include "player/Health_Refill.h"

#include "level/Control_Bindings.h"
#include "level/StoredKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Button_Actions.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Health_Refill::describe(TypeBuilder<Health_Refill>& t) {
    t.looksUp("Player", "Player_Base_Class");
    t.field("healthAnimator", &Health_Refill::healthAnimator)
        .field("healthBarFillImage", &Health_Refill::healthBarFillImage)
        .field("dialogueTextObject", &Health_Refill::dialogueTextObject)
        .field("refillMessageText", &Health_Refill::refillMessageText)
        .field("keyLabel", &Health_Refill::keyLabel)
        .operation("HealthButtonPressed", &Health_Refill::HealthButtonPressed)
        .operation("TryRefillHealth", &Health_Refill::TryRefillHealth);
}

// Constructor and destructor are defined here because deleting through the unique_ptr member needs
// the complete Button_Actions type, which the header just declares.
Health_Refill::Health_Refill() = default;
Health_Refill::~Health_Refill() = default;

void Health_Refill::onStart() {
    // The low-health hint of the bar shows only on devices where a refill button has started.
    if (Store* store = engine().system<Store>()) store->setInt(StoredKeys::isHealthRefillAvailable, 1);
    playerBaseClass = engine().findComponent<Player_Base_Class>("Player");
    buttons_ = std::make_unique<Button_Actions>(engine());
    buttons_->Refill().Enable();
    if (Text* label = keyLabel.get()) {
        // "R / Y" with the shipped bindings: the refill's keyboard and gamepad controls.
        std::string text;
        for (const InputBinding* b : buttons_->Refill().bindings()) {
            // A binding with an empty path adds neither a name nor a separator.
            if (b->effectivePath().empty()) continue;
            if (!text.empty()) text += " / ";
            text += controlDisplayName(b->effectivePath());
        }
        label->setText(text);
    }
}

void Health_Refill::onFrame() {
    const Input* in = engine().system<Input>();
    if (!in || in->actionsSuspended()) return;
    // Only for a player who could press the button: not while paused or dying.
    const Player_Base_Class* player = playerBaseClass.get();
    if (!player || !player->isInputEnabled) return;
    if (buttons_ && buttons_->Refill().wasPressedThisFrame()) HealthButtonPressed();
}

void Health_Refill::HealthButtonPressed() {
    Image* fill = healthBarFillImage.get();
    // A fill of exactly 0.5 qualifies, 0.51 does not, and the negated comparison also turns away
    // NaN. Without a fill image the press does nothing.
    if (!fill || !(fill->fillAmount() <= 0.5f) || !isHealthRefillAvailable) return;
    TryRefillHealth();
    // Reached just when the refill was still available, as tested above, so a refused press leaves
    // the dialogue text alone.
    if (Text* text = dialogueTextObject.get()) text->setText(refillMessageText);
}

void Health_Refill::TryRefillHealth() {
    // Stops a second call from refilling again; the fill level is not looked at here.
    if (!isHealthRefillAvailable) return;
    if (Player_Base_Class* player = playerBaseClass.get()) player->health = 100;
    if (Image* fill = healthBarFillImage.get()) fill->setFillAmount(1);
    if (Animator* a = healthAnimator.get()) a->setBool("isHealthLow", false);
    // The refill is spent even if the player, image or animator is gone, as each of them is
    // skipped separately.
    isHealthRefillAvailable = false;
}

}  // namespace booster
