/*
 * Collects a player's name for a high score from the keyboard or from a grid of on-screen keys.
 * Ask clears the name and shows the panel; typed keys and grid keys then both go through AddLetter
 * and DeleteLetter, which end in shown, where the text and Steam_Manager get the new name. The
 * grid is built the first time it opens and only hidden afterwards. Disabling the component closes
 * both panels and tells Steam_Manager that naming is over.
 */
#include "level/High_Score_Name_Entry.h"

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "services/Steam_Manager.h"

namespace booster {

void High_Score_Name_Entry::describe(TypeBuilder<High_Score_Name_Entry>& t) {
    t.field("namePanel", &High_Score_Name_Entry::namePanel)
        .field("nameText", &High_Score_Name_Entry::nameText)
        .field("keyPanel", &High_Score_Name_Entry::keyPanel)
        .field("keyParent", &High_Score_Name_Entry::keyParent)
        .field("keyTemplate", &High_Score_Name_Entry::keyTemplate)
        .field("keySize", &High_Score_Name_Entry::keySize)
        .field("keyGap", &High_Score_Name_Entry::keyGap)
        .field("gridCentre", &High_Score_Name_Entry::gridCentre)
        .field("continueButton", &High_Score_Name_Entry::continueButton)
        .field("maxLength", &High_Score_Name_Entry::maxLength)
        .operation("OpenKeys", &High_Score_Name_Entry::OpenKeys)
        .operation("CloseKeys", &High_Score_Name_Entry::CloseKeys)
        .operation("ToggleKeys", &High_Score_Name_Entry::ToggleKeys)
        .operation("AddLetter", &High_Score_Name_Entry::AddLetter)
        .operation("DeleteLetter", &High_Score_Name_Entry::DeleteLetter);
}

// The panel's active state is what marks a name as being asked for. Calling shown here also passes
// the empty name to Steam_Manager, replacing one given earlier.
void High_Score_Name_Entry::Ask() {
    name_.clear();
    if (SceneObject* p = namePanel.get()) p->setActive(true);
    shown();
}

bool High_Score_Name_Entry::asking() const {
    const SceneObject* p = namePanel.get();
    return p && p->activeInHierarchy();
}

bool High_Score_Name_Entry::keysOpen() const {
    const SceneObject* p = keyPanel.get();
    return p && p->activeInHierarchy();
}

void High_Score_Name_Entry::OpenKeys() {
    if (!asking()) return;
    // The keys must exist before the selection below, because makeKeys is what sets firstKey_.
    makeKeys();
    if (SceneObject* p = keyPanel.get()) p->setActive(true);
    // Beneath the grid, the screen's own control would catch the navigation leaving its last row.
    if (Button* b = continueButton.get()) b->setInteractable(false);
    if (auto* ui = engine().system<UiSystem>()) ui->setSelected(firstKey_.get());
}

// Besides hiding the grid this moves the selection to the continue button, so that it does not
// stay on a hidden key. onDisable uses hideKeys alone and leaves the selection as it is.
void High_Score_Name_Entry::CloseKeys() {
    hideKeys();
    if (Button* b = continueButton.get())
        if (auto* ui = engine().system<UiSystem>()) ui->setSelected(&b->object());
}

void High_Score_Name_Entry::hideKeys() {
    if (SceneObject* p = keyPanel.get()) p->setActive(false);
    // Undoes what OpenKeys did to the button, so each way of closing the grid has to pass through
    // here.
    if (Button* b = continueButton.get()) b->setInteractable(true);
}

void High_Score_Name_Entry::ToggleKeys() {
    if (keysOpen())
        CloseKeys();
    else
        OpenKeys();
}

void High_Score_Name_Entry::onFrame() {
    if (!asking()) return;
    const Input* in = engine().system<Input>();
    if (!in) return;
    bool typed = false;
    // The loop needs the Key enum to hold the letters and digits in one run from A to Digit9; a
    // key placed between them would be offered to AddLetter too.
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Digit9); ++k)
        if (in->keyPressed(static_cast<Key>(k))) {
            AddLetter(std::string(keyName(static_cast<Key>(k))));
            typed = true;
        }
    if (in->keyPressed(Key::Backspace) || in->keyPressed(Key::Delete)) DeleteLetter();
    // With the grid open, Enter after typing finishes the name rather than adding the selected key.
    if (typed && keysOpen())
        if (auto* ui = engine().system<UiSystem>()) ui->setSelected(doneKey_.get());
    // Escape or the East button closes just the grid; the name and its panel stay. The pad may be
    // null when no gamepad is in use.
    const Gamepad* pad = in->currentGamepad();
    if (keysOpen() && (in->keyPressed(Key::Escape) || (pad && pad->pressed(GamepadButton::East))))
        CloseKeys();
}

// Runs however the screen goes away, so the continue button is usable again and no panel is left
// open for the next time.
void High_Score_Name_Entry::onDisable() {
    hideKeys();
    if (SceneObject* p = namePanel.get()) p->setActive(false);
    if (Steam_Manager* steam = Steam_Manager::instance()) steam->FinishNaming();
}

void High_Score_Name_Entry::AddLetter(const std::string& letters) {
    // Letters and digits only: the name is drawn in the pixel font and written to a file.
    for (char c : letters) {
        // isalnum and toupper are undefined for negative values, hence the unsigned byte. Bytes
        // from 0x80 up are dropped, so one byte is one character and maxLength counts both. With
        // maxLength 5 and "AB" entered, "c-d" gives "ABCD".
        const auto u = static_cast<unsigned char>(c);
        if (static_cast<int>(name_.size()) >= maxLength) break;
        if (u < 0x80 && std::isalnum(u)) name_ += static_cast<char>(std::toupper(u));
    }
    shown();
}

void High_Score_Name_Entry::DeleteLetter() {
    if (!name_.empty()) name_.pop_back();
    shown();
}

void High_Score_Name_Entry::shown() {
    // The underscore marks room for another letter and is never part of name_: with maxLength 3
    // the text reads "AB_", then "ABC".
    if (Text* t = nameText.get()) t->setText(name_ + (static_cast<int>(name_.size()) < maxLength ? "_" : ""));
    if (Steam_Manager* steam = Steam_Manager::instance()) steam->NameRun(name_);
}

void High_Score_Name_Entry::makeKeys() {
    // Keys from an earlier opening are kept and used again; building twice would lay a second set
    // over the first.
    if (!keys_.empty() || !keyTemplate) return;
    int row = 0;
    for (const char* letters : kKeyRows) {
        int column = 0;
        for (const char* c = letters; *c; ++c, ++column) {
            SceneObject* key = makeKey(std::string("Key_") + *c, std::string(1, *c), column, row, 1);
            if (key && !firstKey_) firstKey_ = Ref<SceneObject>(key);
        }
        ++row;
    }
    // The last row ends in the two wide keys.
    const int last = static_cast<int>(std::size(kKeyRows)) - 1;
    // The wide keys start in the column after the last letter and take two columns each: after six
    // letters, DEL covers columns 6 and 7 and OK 8 and 9.
    const int used = static_cast<int>(std::string_view(kKeyRows[last]).size());
    makeKey("Key_Delete", "DEL", used, last, 2);
    doneKey_ = Ref<SceneObject>(makeKey("Key_Done", "OK", used + 2, last, 2));
}

SceneObject* High_Score_Name_Entry::makeKey(const std::string& name, const std::string& label, int column,
                                            int row, int width) {
    SceneObject* parent = keyParent.get() ? keyParent.get() : keyPanel.get();
    SceneObject& key = engine().instantiate(*keyTemplate, parent);
    key.setName(name);
    keys_.emplace_back(&key);
    const int columns = static_cast<int>(std::string_view(kKeyRows[0]).size());
    const int rows = static_cast<int>(std::size(kKeyRows));
    const Vec2 pitch = keySize + keyGap;
    if (auto* rect = key.get<UiRect>()) {
        // A wide key also covers the gaps between the columns it spans, so width 2 is two keys
        // plus one gap.
        rect->setSizeDelta({pitch.x * float(width) - keyGap.x, keySize.y});
        // Centres the key on its columns, measured from the middle of the grid. If the first row
        // had ten letters, column 0 would sit 4.5 pitches to the left and column 9 as far to the
        // right.
        const float x = (float(column) + float(width) / 2 - float(columns) / 2) * pitch.x;
        // Row 0 is the top one, as y falls with the row number: with four rows the centres lie at
        // 1.5, 0.5, -0.5 and -1.5 pitches.
        const float y = (float(rows) / 2 - float(row) - 0.5f) * pitch.y;
        rect->setAnchoredPosition(gridCentre + Vec2{x, y});
    }
    if (SceneObject* l = key.child("Label"))
        if (auto* text = l->get<Text>()) text->setText(label);
    if (auto* button = key.get<Button>()) {
        // A press calls back into this component by type and operation name, so these strings must
        // match those registered in describe.
        BoundCall call;
        call.target = Ref<SceneObject>(&object());
        call.componentType = "High_Score_Name_Entry";
        if (name == "Key_Delete") {
            call.operation = "DeleteLetter";
        } else if (name == "Key_Done") {
            call.operation = "CloseKeys";
        } else {
            call.operation = "AddLetter";
            call.arg = label;
        }
        // Assigning the whole list replaces any calls the key took over from the template.
        button->onClick.calls = {call};
    }
    return &key;
}

}  // namespace booster
