/*
 * Declares closed sets of keys and pad buttons, each generated from one list macro that pairs an
 * enumerator with its text name. Expanding the same list elsewhere gives values and names in
 * matching order, so a new control is added as one list entry. Text from scripts enters through
 * the FromName functions, which return an empty optional for a name they do not know, and the Name
 * functions lead from the enum back to text.
 */
#pragma once
// The keys and gamepad controls the game knows, under the names the action map and the input
// scripts use ("upArrow", "w", "space", "leftAlt"; "buttonSouth", "dpad/up").
#include <optional>
#include <string_view>

namespace booster {

// X(enumerator, name)
#define BOOSTER_KEYS(X)                                                                                     \
    X(A, "a")                                                                                               \
    X(B, "b")                                                                                               \
    X(C, "c")                                                                                               \
    X(D, "d") X(E, "e") X(F, "f") X(G, "g") X(H, "h") X(I, "i") X(J, "j") X(K, "k") X(L, "l") X(M, "m") X(  \
        N, "n") X(O, "o") X(P, "p") X(Q, "q") X(R, "r") X(S, "s") X(T, "t") X(U, "u") X(V, "v") X(W, "w")   \
        X(X_, "x") X(Y, "y") X(Z, "z") X(Digit0, "0") X(Digit1, "1") X(Digit2, "2") X(Digit3, "3") X(       \
            Digit4, "4") X(Digit5, "5") X(Digit6, "6") X(Digit7, "7") X(Digit8, "8") X(Digit9, "9")         \
            X(Space, "space") X(Enter, "enter") X(Escape, "escape") X(Tab, "tab") X(Backspace, "backspace") \
                X(UpArrow, "upArrow") X(DownArrow, "downArrow") X(LeftArrow, "leftArrow")                   \
                    X(RightArrow, "rightArrow") X(LeftAlt, "leftAlt") X(RightAlt, "rightAlt")               \
                        X(LeftShift, "leftShift") X(RightShift, "rightShift") X(LeftCtrl, "leftCtrl")       \
                            X(RightCtrl, "rightCtrl") X(F1, "f1") X(F2, "f2") X(F3, "f3") X(F4, "f4")       \
                                X(F5, "f5") X(F6, "f6") X(F7, "f7") X(F8, "f8") X(F9, "f9") X(F10, "f10")   \
                                    X(F11, "f11") X(F12, "f12") X(Home, "home") X(End, "end")               \
                                        X(PageUp, "pageUp") X(PageDown, "pageDown") X(Delete, "delete")     \
                                            X(Insert, "insert") X(Minus, "minus") X(Equals, "equals")       \
                                                X(Comma, "comma") X(Period, "period") X(Slash, "slash")     \
                                                    X(NumpadEnter,                                          \
                                                      "numpadEnter") /* Either side: held while one of      \
                                                                        the two is; "went down" only        \
                                                                        when neither was held before. */    \
        X(Alt, "alt") X(Shift, "shift") X(Ctrl, "ctrl")

enum class Key : unsigned char {
// Takes only the enumerator and drops the name. The letter x is listed as X_ because X is the list
// macro's own parameter: a plain X there would be replaced by this helper's name.
#define BOOSTER_KEY_ENUM(e, n) e,
    // Values follow list order from 0: A is 0, Z is 25, Digit0 is 26, Ctrl is 77, which makes
    // Count 78. Inserting an entry in the middle shifts every value after it, and the total has to
    // fit an unsigned char.
    BOOSTER_KEYS(BOOSTER_KEY_ENUM)
#undef BOOSTER_KEY_ENUM
        Count
};

// "<Keyboard>/" may stand before the name. Unknown names give none.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

// Enumerator and name are separate arguments because a name such as "dpad/up" could not be an
// identifier. Aliases stay out of this list, since a second entry for one button would add a
// second enumerator.
#define BOOSTER_PAD_BUTTONS(X)                                                                    \
    X(South, "buttonSouth")                                                                       \
    X(East, "buttonEast")                                                                         \
    X(West, "buttonWest")                                                                         \
    X(North, "buttonNorth") X(Start, "start") X(Select, "select") X(LeftShoulder, "leftShoulder") \
        X(RightShoulder, "rightShoulder") X(LeftStickPress, "leftStickPress")                     \
            X(RightStickPress, "rightStickPress") X(DpadUp, "dpad/up") X(DpadDown, "dpad/down")   \
                X(DpadLeft, "dpad/left") X(DpadRight, "dpad/right")

enum class GamepadButton : unsigned char {
#define BOOSTER_PAD_ENUM(e, n) e,
    // South is 0 and DpadRight 13, so Count is 14; it marks the end and is no button.
    BOOSTER_PAD_BUTTONS(BOOSTER_PAD_ENUM)
#undef BOOSTER_PAD_ENUM
        Count
};

// Also accepts the usual aliases: "a"/"cross" (south), "b"/"circle" (east), "x", "y",
// "dpadUp"... "<Gamepad>/" may stand before the name.
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
std::string_view gamepadButtonName(GamepadButton button);

// Kept apart from the buttons: pressing a stick down is a button of its own, LeftStickPress or
// RightStickPress.
enum class Stick : unsigned char { Left, Right };

}  // namespace booster
