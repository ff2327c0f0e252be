#pragma once
// Asks the player's name once, when a run first enters the high-score table (the level-complete
// screen calls Ask()). A strip above the score screen shows the name as it grows; letters come
// from the keyboard at any time, or from a grid of letter keys that the strip's name field opens,
// for the gamepad (arrows or d-pad, then A) and for a finger or the mouse. The name goes to the
// run's row as it is typed, so leaving the screen at any moment keeps what was typed, and the
// screen's own CONTINUE works as before: the first Enter still moves on.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Template.h"

namespace booster {

class Button;
class Text;

class High_Score_Name_Entry : public Component {
  public:
    static constexpr const char* kKeyRows[] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ0123", "456789"};

    Ref<SceneObject> namePanel;  // the strip: shown while the name may be given
    Ref<Text> nameText;          // the name so far, with a cursor while there is room
    Ref<SceneObject> keyPanel;   // the letter grid
    Ref<SceneObject> keyParent;  // where the keys are made; the key panel when unset
    TemplateRef keyTemplate;     // one key: a Button with a "Label" Text child
    Vec2 keySize{20, 14};        // interface units, the space one letter takes in the grid
    Vec2 keyGap{2, 4};
    Vec2 gridCentre{0, 0};       // where the grid's middle lies in its parent
    Ref<Button> continueButton;  // the screen's own control: out of the grid's way while it is open
    int maxLength = 10;

    static void describe(TypeBuilder<High_Score_Name_Entry>& t);

    // Shows the strip, with an empty name.
    void Ask();
    bool asking() const;
    void OpenKeys();
    void CloseKeys();
    void ToggleKeys();
    bool keysOpen() const;
    // Adds the letters and digits of `letters` (upper-cased; anything else is dropped).
    void AddLetter(const std::string& letters);
    void DeleteLetter();
    const std::string& name() const { return name_; }

  protected:
    void onFrame() override;
    void onDisable() override;

  private:
    void hideKeys();
    void makeKeys();
    SceneObject* makeKey(const std::string& name, const std::string& label, int column, int row, int width);
    void shown();
    std::string name_;
    std::vector<Ref<SceneObject>> keys_;
    Ref<SceneObject> firstKey_, doneKey_;
};

}  // namespace booster
