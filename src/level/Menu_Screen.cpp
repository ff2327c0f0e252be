/*
 * Runs a modal menu screen made of rows built in code. Open or openOver remembers the selected
 * control and switches the object on; onEnable then mutes the other buttons, suspends game
 * actions, fills the rows and selects the first usable one. While it is shown, onFrame turns keys
 * and pad into Back or a sideways step, and a click on a row calls OnRow with its index. Back
 * switches the object off, and onDisable undoes the muting and suspension.
 */
#include "level/Menu_Screen.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace booster {

bool backPressed(const Input& input) {
    const Gamepad* pad = input.currentGamepad();
    return input.keyPressed(Key::Escape) || input.keyPressed(Key::Backspace) ||
           (pad && pad->pressed(GamepadButton::East));
}

// Clearing cameFrom_ makes Back return to the returnTo panel, not to a panel left from an earlier
// openOver.
void Menu_Screen::Open() {
    cameFrom_ = {};
    rememberOpener();
    object().setActive(true);
}

// The opener is read before `from` is switched off, while the selection still stands on the
// control that was used.
void Menu_Screen::openOver(SceneObject& from) {
    rememberOpener();
    from.setActive(false);
    cameFrom_ = Ref<SceneObject>(&from);
    object().setActive(true);
}

void Menu_Screen::rememberOpener() {
    UiSystem* ui = engine().system<UiSystem>();
    openedFrom_ = Ref<SceneObject>(ui ? ui->selected() : nullptr);
}

// The screen goes off before the target panel comes on, so its muted buttons can be navigable
// again when the selection is chosen. A panel passed to openOver takes precedence over returnTo;
// with neither, the screen just closes. Both remembered references are dropped, so they serve one
// return only.
void Menu_Screen::Back() {
    object().setActive(false);
    SceneObject* to = cameFrom_.get() ? cameFrom_.get() : returnTo.get();
    cameFrom_ = {};
    SceneObject* opener = openedFrom_.get();
    openedFrom_ = {};
    if (to) {
        to->setActive(true);
        if (auto* ui = engine().system<UiSystem>()) {
            // Back on the control that opened this screen, as a player backing out expects;
            // else the panel's own first-selection (run when it was switched on), else its first button.
            if (opener && opener->activeInHierarchy() && opener->isChildOf(*to))
                ui->setSelected(opener);
            else if (!ui->selected() || !ui->selected()->activeInHierarchy())
                if (Button* b = to->getInChildren<Button>()) ui->setSelected(&b->object());
        }
    }
}

// Only buttons this screen muted are restored; those that were already not navigable stay so.
// suspended_ keeps each resume paired with one suspend.
void Menu_Screen::onDisable() {
    for (auto& b : muted_)
        if (Button* button = b.get()) button->navigable = true;
    muted_.clear();
    if (!suspended_) return;
    suspended_ = false;
    if (Input* in = engine().system<Input>()) in->resumeActions();
}

void Menu_Screen::onEnable() {
    // The screen is modal: arrows must not wander off to a panel still shown behind it.
    for (Button* b : engine().findAll<Button>()) {
        // Walks up the parents to see whether the button lies under this screen; its own buttons
        // must stay reachable.
        bool mine = false;
        for (const SceneObject* o = &b->object(); o && !mine; o = o->parent()) mine = o == &object();
        if (!mine && b->navigable) {
            b->navigable = false;
            muted_.emplace_back(b);
        }
    }
    if (Input* in = engine().system<Input>(); in && !suspended_) {
        in->suspendActions();
        suspended_ = true;
    }
    // build runs on the first opening only, refresh on every one. Both come after the muting
    // above, so rows they add are not caught by it.
    if (!built_) {
        built_ = true;
        build();
    }
    refresh();
    // Information rows have no button and are passed over, so the selection lands on a row that
    // can be pressed.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].button) {
            selectRow(int(i));
            break;
        }
}

void Menu_Screen::onFrame() {
    Input* input = engine().system<Input>();
    if (!input) return;
    // The screen gets the input first: when takeInput claims the frame, Backspace or Escape does
    // not also close it.
    if (takeInput(*input)) return;
    if (backPressed(*input)) {
        Back();
        return;
    }
    // The stick counts only as it crosses half way, so one push is one step: going from 0 to -0.7
    // steps left, and holding -0.7 does nothing more until it has come back past -0.5.
    const Gamepad* pad = input->currentGamepad();
    const float x = pad ? pad->leftStick.x : 0;
    int dir = 0;
    if (input->keyPressed(Key::LeftArrow) || input->keyPressed(Key::A) ||
        (pad && pad->pressed(GamepadButton::DpadLeft)) || (x <= -0.5f && stickX_ > -0.5f))
        dir = -1;
    if (input->keyPressed(Key::RightArrow) || input->keyPressed(Key::D) ||
        (pad && pad->pressed(GamepadButton::DpadRight)) || (x >= 0.5f && stickX_ < 0.5f))
        dir = 1;
    stickX_ = x;
    if (dir != 0 && selectedRow() >= 0) step(selectedRow(), dir);
}

Menu_Row& Menu_Screen::addRow(const std::string& label, const std::string& value) {
    return makeRow(label, value, true);
}

Menu_Row& Menu_Screen::addInfoRow(const std::string& label, const std::string& value) {
    return makeRow(label, value, false);
}

// The index is the number of rows so far; it sets the object's name, the height and the argument
// OnRow receives. With rowHeight 14 and rowGap 2, row 3 sits 48 units below the top.
Menu_Row& Menu_Screen::makeRow(const std::string& label, const std::string& value, bool withButton) {
    Engine& e = engine();
    SceneObject* parent = rows.get() ? rows.get() : &object();
    const int index = int(rows_.size());
    SceneObject& row = e.createObject("Row_" + std::to_string(index), parent);
    auto& rect = row.add<UiRect>();
    rect.setAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.setAnchoredPosition({0, -float(index) * (rowHeight + rowGap)});
    rect.setSizeDelta({0, rowHeight});
    auto& image = row.add<Image>();
    image.sprite = e.assets().get<Sprite>("ui/white");
    Button* button = nullptr;
    if (withButton) {
        button = &row.add<Button>();
        button->normalColor = Menu_Style::kButton;
        button->highlightedColor = Menu_Style::kHighlight;
        button->pressedColor = Menu_Style::kPressed;
        button->onClick.calls.push_back(
            BoundCall{Ref<SceneObject>(&object()), typeName(), "OnRow", Arg(index)});
    } else {
        // Not a raycast target, so the pointer ignores an information row's background.
        image.setColor(Menu_Style::kInfo);
        image.raycastTarget = false;
    }

    // Label and value both span the row, less 10 units, and are kept apart only by their
    // alignment; long texts can meet in the middle.
    auto text = [&](const char* name, HorizontalAlign align, Color colour) -> Text& {
        SceneObject& o = e.createObject(name, &row);
        auto& r = o.add<UiRect>();
        r.setAnchors({0, 0}, {1, 1});
        r.setSizeDelta({-10, 0});
        auto& t = o.add<Text>();
        t.fontSize = 8;
        t.horizontalAlignment = align;
        t.verticalAlignment = VerticalAlign::Middle;
        t.setColor(colour);
        return t;
    };
    Text& l = text("Label", HorizontalAlign::Left, Menu_Style::kText);
    l.setText(label);
    Text& v = text("Value", HorizontalAlign::Right, Menu_Style::kValue);
    v.setText(value);
    rows_.push_back({Ref<SceneObject>(&row), Ref<Button>(button), Ref<Text>(&l), Ref<Text>(&v)});
    return rows_.back();
}

// Moves a row without changing its index, so OnRow still gets the number from its creation. A
// negative column means full width, 0 the left half and any other the right half.
void Menu_Screen::placeRow(int row, int line, int column) {
    if (row < 0 || row >= int(rows_.size())) return;
    SceneObject* o = rows_[std::size_t(row)].object.get();
    UiRect* rect = o ? o->get<UiRect>() : nullptr;
    if (!rect) return;
    const float y = -float(line) * (rowHeight + rowGap);
    if (column < 0) {
        rect->setAnchors({0, 1}, {1, 1});
        rect->setAnchoredPosition({0, y});
        rect->setSizeDelta({0, rowHeight});
    } else {
        // Each half shrinks by two gaps and shifts outward by one, keeping the outer edges flush:
        // in a 200-unit parent with rowGap 2 they span 0 to 96 and 104 to 200.
        const float left = column == 0 ? 0.0f : 0.5f;
        rect->setAnchors({left, 1}, {left + 0.5f, 1});
        rect->setAnchoredPosition({column == 0 ? -rowGap : rowGap, y});
        rect->setSizeDelta({-rowGap * 2, rowHeight});
    }
}

// Emptying rows_ restarts the numbering at 0 for the next list.
void Menu_Screen::clearRows() {
    for (auto& r : rows_)
        if (SceneObject* o = r.object.get()) engine().remove(*o);
    rows_.clear();
}

// Gives -1 when the selection is elsewhere. The test of s matters: a row whose object is gone
// would otherwise match an empty selection.
int Menu_Screen::selectedRow() const {
    const auto* ui = engine().system<UiSystem>();
    const SceneObject* s = ui ? ui->selected() : nullptr;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (s && rows_[i].object.get() == s) return int(i);
    return -1;
}

void Menu_Screen::selectRow(int index) {
    auto* ui = engine().system<UiSystem>();
    if (!ui || index < 0 || index >= int(rows_.size())) return;
    ui->setSelected(rows_[std::size_t(index)].object.get());
}

}  // namespace booster
