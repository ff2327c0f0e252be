#pragma once
// The base of the menu screens built of rows (options, controls, level select): a panel that
// opens over another, lists one control per row, and goes back to the panel it came from on
// Escape, the gamepad's B or its own back row. Rows are made in code when the screen is first
// shown, under the object `rows` (its UiRect is the list's area), each a button with a label on
// the left and a value on the right; a click or submit on row i calls the screen's OnRow(i).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace booster {

class Input;

struct Menu_Row {
    Ref<SceneObject> object;
    Ref<Button> button;
    Ref<Text> label;
    Ref<Text> value;
};

class Menu_Screen : public Component {
  public:
    Ref<SceneObject> returnTo;  // shown again on Back; may be unset
    Ref<SceneObject> rows;      // the rows' parent; the screen's own object when unset
    float rowHeight = 11;
    float rowGap = 2;

    // Shows this screen (over whatever the caller hid); Back then goes to `returnTo`.
    void Open();
    // Hides `from` and shows this screen; Back then goes to `from` (a screen opened from another).
    void openOver(SceneObject& from);
    // Hides this screen and shows the one it came from, selecting the control that opened this one
    // (or, when that is gone, the panel's first control).
    void Back();
    const std::vector<Menu_Row>& menuRows() const { return rows_; }

  protected:
    template <class T>
    static void describeScreen(TypeBuilder<T>& t) {
        using Object = Ref<SceneObject> T::*;
        using Number = float T::*;
        using Call = void (T::*)();
        t.field("returnTo", static_cast<Object>(&T::returnTo))
            .field("rows", static_cast<Object>(&T::rows))
            .field("rowHeight", static_cast<Number>(&T::rowHeight))
            .field("rowGap", static_cast<Number>(&T::rowGap))
            .operation("Open", static_cast<Call>(&T::Open))
            .operation("Back", static_cast<Call>(&T::Back))
            .operation("OnRow", static_cast<void (T::*)(int)>(&T::OnRow));
    }
    // Builds the rows once, refreshes their values and selects the first row.
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    // Row i was clicked or submitted.
    virtual void OnRow(int index) = 0;
    virtual void build() = 0;
    virtual void refresh() = 0;
    // Left (-1) or right (+1) on the selected row; the screen may step a value.
    virtual void step(int /*row*/, int /*direction*/) {}
    // Keys the screen takes before the back keys (a rebinding waiting for its key); true when
    // it took this frame's input.
    virtual bool takeInput(Input& /*input*/) { return false; }

    Menu_Row& addRow(const std::string& label, const std::string& value = {});
    // A row that only shows something: no button, so navigation passes it by.
    Menu_Row& addInfoRow(const std::string& label, const std::string& value = {});
    void clearRows();
    // Moves row `row` to line `line` of the list, in the left (0) or right (1) half, or across
    // the whole width (-1, where addRow puts every row, one line each).
    void placeRow(int row, int line, int column);
    // The selected row's index, or -1.
    int selectedRow() const;
    void selectRow(int index);

  private:
    void rememberOpener();
    Menu_Row& makeRow(const std::string& label, const std::string& value, bool button);
    std::vector<Menu_Row> rows_;
    Ref<SceneObject> cameFrom_;
    Ref<SceneObject> openedFrom_;  // the control selected when this screen opened: Back returns to it
    bool suspended_ = false;
    // Buttons of other panels taken out of keyboard and gamepad navigation while this is open.
    std::vector<Ref<Button>> muted_;
    bool built_ = false;
    float stickX_ = 0;
};

// The look every menu shares: colours of the game's buttons and labels.
namespace Menu_Style {
inline constexpr Color kButton{0.18f, 0.42f, 0.78f, 1};
inline constexpr Color kHighlight{1.0f, 0.78f, 0.2f, 1};
inline constexpr Color kPressed{0.8f, 0.55f, 0.1f, 1};
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kValue{1, 1, 1, 1};
inline constexpr Color kConflict{1.0f, 0.35f, 0.35f, 1};
inline constexpr Color kInfo{0.16f, 0.19f, 0.36f, 1};
}  // namespace Menu_Style

// Escape, Backspace or the current gamepad's B went down this frame.
bool backPressed(const Input& input);

}  // namespace booster
