/*
 * Converts keys and gamepad buttons to their text names and back, for binding paths and scripts
 * alike. The two tables are built from the macro lists in Keys.h and indexed by enumerator value;
 * looking up a name scans them first and then tries a few further spellings, ignoring case.
 */
#include "platform/input/Keys.h"

#include <array>
#include <string>

namespace booster {

namespace {

// Entry i must be the name of the Key with value i, because the functions below cast between the
// two. The order of BOOSTER_KEYS therefore has to match the enum.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
#define BOOSTER_KEY_NAME(e, n) n,
    BOOSTER_KEYS(BOOSTER_KEY_NAME)
#undef BOOSTER_KEY_NAME
};

constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> kPadNames = {
#define BOOSTER_PAD_NAME(e, n) n,
    BOOSTER_PAD_BUTTONS(BOOSTER_PAD_NAME)
#undef BOOSTER_PAD_NAME
};

// Removes the prefix if there is one, so "<Keyboard>/space" and "space" are looked up alike.
// Unlike the name itself, the prefix must match in case.
std::string_view stripDevice(std::string_view name, std::string_view device) {
    if (name.starts_with(device)) name.remove_prefix(device.size());
    return name;
}

// Key names are matched without regard to case ("upArrow", "UpArrow" and "uparrow" alike).
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, independent of the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    name = stripDevice(name, "<Keyboard>/");
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (sameName(kKeyNames[i], name)) return static_cast<Key>(i);
    // Further spellings, tried once the table has no match; keyName does not give them back.
    if (sameName(name, "return")) return Key::Enter;
    if (sameName(name, "esc")) return Key::Escape;
    return std::nullopt;
}

std::string_view keyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    // A value outside the table, such as Key::Count, gives "?" instead of reading past the end.
    return i < kKeyNames.size() ? kKeyNames[i] : std::string_view("?");
}

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
    name = stripDevice(name, "<Gamepad>/");
    for (std::size_t i = 0; i < kPadNames.size(); ++i)
        if (sameName(kPadNames[i], name)) return static_cast<GamepadButton>(i);
    struct Alias {
        std::string_view name;
        GamepadButton button;
    };
    static constexpr Alias kAliases[] = {
        {"south", GamepadButton::South},
        {"a", GamepadButton::South},
        {"cross", GamepadButton::South},
        {"east", GamepadButton::East},
        {"b", GamepadButton::East},
        {"circle", GamepadButton::East},
        {"west", GamepadButton::West},
        {"x", GamepadButton::West},
        {"square", GamepadButton::West},
        {"north", GamepadButton::North},
        {"y", GamepadButton::North},
        {"triangle", GamepadButton::North},
        {"back", GamepadButton::Select},
        {"dpadUp", GamepadButton::DpadUp},
        {"dpadDown", GamepadButton::DpadDown},
        {"dpadLeft", GamepadButton::DpadLeft},
        {"dpadRight", GamepadButton::DpadRight},
    };
    // Reached only when the table has no match, so a name in the table wins over an alias.
    for (auto& a : kAliases)
        if (sameName(a.name, name)) return a.button;
    return std::nullopt;
}

std::string_view gamepadButtonName(GamepadButton button) {
    auto i = static_cast<std::size_t>(button);
    return i < kPadNames.size() ? kPadNames[i] : std::string_view("?");
}

}  // namespace booster
