/*
 * Turns queued events, script events and device input into per-frame state for keys, gamepads and
 * pointers. Once a frame, frameBegin clears the previous edges, gathers the events, runs each
 * through apply, derives the combined modifier keys, writes the recording line and then updates
 * the action hub. Scripts are parsed up front into maps keyed by frame number, and
 * formatInputEvent writes the same notation, so a recording can be loaded as a script.
 * noteFrameTime and scriptFrameTime concern the coming frame and belong before frameBegin.
 * Rebinding calls change the overrides, reapply them to the hub's assets and save them.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/input/ActionHub.h"
#include "platform/input/Actions.h"
#include "platform/input/InputDevices.h"

namespace booster {

namespace {

// A stick or trigger pushed this far makes its gamepad the one in use; resting noise does not.
constexpr float kUseThreshold = 0.5f;

// to_chars ignores the locale, so the decimal separator is the dot that ScriptParser::real
// expects.
std::string number(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back exactly
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

}  // namespace

bool Pointer::isMouse() const {
    return id == kMousePointer;
}

std::filesystem::path InputConfig::defaultConfigDir() {
    auto base = files::xdgHome("XDG_CONFIG_HOME", ".config");
    return (base.empty() ? std::filesystem::path(".config") : base) / "booster";
}

// ---------------------------------------------------------------------------------------------
// Scripts

struct Input::Script {
    // Keyed by frame number, counted from 1. Within a frame the list keeps the order of the script
    // text, and apply sees the events in that order.
    std::map<std::uint64_t, std::vector<InputEvent>> events;
    std::map<std::uint64_t, double> frameTimes;
};

struct Input::Recorder {
    std::filesystem::path path;
    std::ofstream out;
    // Set by noteFrameTime and consumed by the next frameBegin, which writes it as the first event
    // of its line.
    std::optional<double> frameTime;
};

namespace {

// Reads one event of one script line. A failed check throws LoadError with the file and line, so
// the helpers return only values that passed. Token index 0 is the event name, and helpers that
// take an index check that the token exists before reading it.
class ScriptParser {
  public:
    ScriptParser(std::string file, int line) : file_(std::move(file)), line_(line) {}

    [[noreturn]] void fail(const std::string& message) const {
        throw LoadError(file_ + ":" + std::to_string(line_) + ": " + message);
    }

    std::uint64_t frameNumber(std::string_view t) const {
        std::uint64_t v = 0;
        // from_chars stops at the first character it cannot use, so p must have reached the end:
        // 12x would otherwise pass as 12. A minus sign or an empty text, such as the end of the
        // range "5-", is an error as well.
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || p != t.data() + t.size())
            fail("\"" + std::string(t) + "\" is not a frame number");
        if (v == 0) fail("frames are counted from 1");
        if (v > Input::kMaxScriptFrame)
            fail("frame " + std::string(t) + " lies beyond frame " + std::to_string(Input::kMaxScriptFrame));
        return v;
    }
    float real(const std::vector<std::string_view>& tok, std::size_t i, const char* what) const {
        if (i >= tok.size()) fail(std::string("missing ") + what);
        float v = 0;
        auto t = tok[i];
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // from_chars accepts inf and nan as numbers, so isfinite has to refuse them before they
        // reach positions or sticks.
        if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v))
            fail("\"" + std::string(t) + "\" is not a number (" + what + ")");
        return v;
    }
    int whole(const std::vector<std::string_view>& tok, std::size_t i, const char* what, int min) const {
        if (i >= tok.size()) fail(std::string("missing ") + what);
        int v = 0;
        auto t = tok[i];
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || p != t.data() + t.size() || v < min)
            fail("\"" + std::string(t) + "\" is not a valid " + what);
        return v;
    }
    // Refuses leftover words; n is how many tokens the complete event uses. Too few tokens are
    // caught earlier, by whatever reads each token.
    void end(const std::vector<std::string_view>& tok, std::size_t n) const {
        if (tok.size() > n) fail("unexpected \"" + std::string(tok[n]) + "\"");
    }
    Key key(const std::vector<std::string_view>& tok, std::size_t i) const {
        if (i >= tok.size()) fail("missing key name");
        auto k = keyFromName(tok[i]);
        if (!k) fail("unknown key \"" + std::string(tok[i]) + "\"");
        return *k;
    }
    GamepadButton button(const std::vector<std::string_view>& tok, std::size_t i) const {
        if (i >= tok.size()) fail("missing gamepad button");
        auto b = gamepadButtonFromName(tok[i]);
        if (!b) fail("unknown gamepad button \"" + std::string(tok[i]) + "\"");
        return *b;
    }
    Stick side(const std::vector<std::string_view>& tok, std::size_t i) const {
        if (i < tok.size() && tok[i] == "left") return Stick::Left;
        if (i < tok.size() && tok[i] == "right") return Stick::Right;
        fail("expected left or right");
    }

    // One event: what happens at the first listed frame (`start`) and, for a hold, just after
    // the last one (`after`). A frame time goes to `frameTime`.
    void event(std::vector<std::string_view> tok, std::vector<InputEvent>& start,
               std::vector<InputEvent>& after, std::optional<double>& frameTime) const {
        using K = InputEvent::Kind;
        bool hold = false;
        if (!tok.empty() && tok[0] == "hold") {
            hold = true;
            tok.erase(tok.begin());
        }
        if (tok.empty()) fail("missing event");
        InputEvent e;
        // An absent token reads as empty text, which matches no action name, so a short line fails
        // with a message instead of reading past the end.
        const auto verb = [&](std::size_t i) { return i < tok.size() ? tok[i] : std::string_view(); };
        auto unknownVerb = [&](std::size_t i) {
            fail(i < tok.size() ? "unknown action \"" + std::string(tok[i]) + "\" for " + std::string(tok[0])
                                : "missing action for " + std::string(tok[0]));
        };
        auto pointerPlace = [&](std::size_t i) {
            e.x = real(tok, i, "x");
            e.y = real(tok, i + 1, "y");
            end(tok, i + 2);
        };
        // The same event is stored twice with only the kind changed, so the release names the same
        // key, button or pointer and, for a pointer, the same place.
        auto holdPair = [&](K down, K up) {
            e.kind = down;
            start.push_back(e);
            e.kind = up;
            after.push_back(e);
        };

        if (tok[0] == "key") {
            if (hold) {
                e.key = key(tok, 1);
                end(tok, 2);
                return holdPair(K::KeyDown, K::KeyUp);
            }
            if (verb(1) != "down" && verb(1) != "up") unknownVerb(1);
            e.kind = verb(1) == "down" ? K::KeyDown : K::KeyUp;
            e.key = key(tok, 2);
            end(tok, 3);
        } else if (tok[0] == "pad") {
            e.pad = whole(tok, 1, "gamepad id (1 or more)", 1);
            if (hold) {
                if (verb(2) == "stick" || verb(2) == "trigger") {
                    const bool stick = verb(2) == "stick";
                    e.stick = side(tok, 3);
                    e.x = real(tok, 4, stick ? "x" : "value");
                    if (stick) e.y = real(tok, 5, "y");
                    end(tok, stick ? 6 : 5);
                    e.kind = stick ? K::PadStick : K::PadTrigger;
                    start.push_back(e);
                    // A stick or trigger has no up event; letting go is a second event of the same
                    // kind and side with value 0. With "10-20: hold pad 1 trigger left 1" the
                    // value becomes 1 at frame 10 and 0 at frame 21.
                    e.x = e.y = 0;
                    after.push_back(e);
                    return;
                }
                e.button = button(tok, 2);
                end(tok, 3);
                return holdPair(K::PadDown, K::PadUp);
            }
            auto v = verb(2);
            if (v == "connect" || v == "disconnect") {
                e.kind = v == "connect" ? K::PadConnect : K::PadDisconnect;
                end(tok, 3);
            } else if (v == "down" || v == "up") {
                e.kind = v == "down" ? K::PadDown : K::PadUp;
                e.button = button(tok, 3);
                end(tok, 4);
            } else if (v == "stick") {
                e.kind = K::PadStick;
                e.stick = side(tok, 3);
                e.x = real(tok, 4, "x");
                e.y = real(tok, 5, "y");
                end(tok, 6);
            } else if (v == "trigger") {
                e.kind = K::PadTrigger;
                e.stick = side(tok, 3);
                e.x = real(tok, 4, "value");
                end(tok, 5);
            } else {
                unknownVerb(2);
            }
        } else if (tok[0] == "mouse" || tok[0] == "touch") {
            std::size_t i = 1;
            // A mouse line carries no id, so its action comes one token earlier: "mouse down 3 4"
            // has it at index 1, "touch 2 down 3 4" at index 2. A mouse line keeps the default
            // pointer of InputEvent.
            if (tok[0] == "touch") e.pointer = whole(tok, i++, "finger id (1 or more)", 1);
            if (hold) {
                pointerPlace(i);
                return holdPair(K::PointerDown, K::PointerUp);
            }
            auto v = verb(i);
            if (v == "down")
                e.kind = K::PointerDown;
            else if (v == "move")
                e.kind = K::PointerMove;
            else if (v == "up")
                e.kind = K::PointerUp;
            else
                unknownVerb(i);
            pointerPlace(i + 1);
        } else if (tok[0] == "wheel" && !hold) {
            e.kind = K::Wheel;
            e.y = real(tok, 1, "scroll");
            end(tok, 2);
        } else if (tok[0] == "quit" && !hold) {
            e.kind = K::Quit;
            end(tok, 1);
        } else if (tok[0] == "focus" && !hold) {
            if (tok.size() < 2 || tok[1] != "lost") fail("expected \"focus lost\"");
            e.kind = K::FocusLost;
            end(tok, 2);
        } else if (tok[0] == "dt" && !hold) {
            // Read as a double: a replay must run exactly the frame times that were recorded.
            double dt = 0;
            if (tok.size() < 2) fail("missing frame time");
            auto t = tok[1];
            auto [q, ec] = std::from_chars(t.data(), t.data() + t.size(), dt);
            // Written as a negated range test so that nan, for which both comparisons are false,
            // is refused too.
            if (ec != std::errc() || q != t.data() + t.size() ||
                !(dt >= 0 && dt <= Input::kMaxScriptFrameTime))
                fail("\"" + std::string(t) + "\" is not a frame time from 0 to " +
                     std::to_string(int(Input::kMaxScriptFrameTime)) + " second");
            end(tok, 2);
            frameTime = dt;
            return;
        } else {
            fail("unknown event \"" + std::string(tok[0]) + "\"" + (hold ? " to hold" : ""));
        }
        start.push_back(e);
    }

  private:
    std::string file_;
    int line_;
};

// The views point into the text behind s and last only as long as it does. Carriage returns count
// as blanks, which lets files with Windows line endings parse.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

// Counterpart of ScriptParser::event: the token order here must match what event reads, or
// recordings stop loading. A left trigger at 0.5 on pad 1 becomes "pad 1 trigger left 0.5". Holds
// are never written; a held key is recorded as its separate down and up.
std::string formatInputEvent(const InputEvent& e) {
    using K = InputEvent::Kind;
    const std::string pad = "pad " + std::to_string(e.pad) + " ";
    const std::string side = e.stick == Stick::Left ? "left " : "right ";
    auto pointer = [&](const char* verb) {
        std::string who = e.pointer == kMousePointer ? "mouse " : "touch " + std::to_string(e.pointer) + " ";
        return who + verb + " " + number(e.x) + " " + number(e.y);
    };
    switch (e.kind) {
        case K::KeyDown:
            return "key down " + std::string(keyName(e.key));
        case K::KeyUp:
            return "key up " + std::string(keyName(e.key));
        case K::PadConnect:
            return pad + "connect";
        case K::PadDisconnect:
            return pad + "disconnect";
        case K::PadDown:
            return pad + "down " + std::string(gamepadButtonName(e.button));
        case K::PadUp:
            return pad + "up " + std::string(gamepadButtonName(e.button));
        case K::PadStick:
            return pad + "stick " + side + number(e.x) + " " + number(e.y);
        case K::PadTrigger:
            return pad + "trigger " + side + number(e.x);
        case K::PointerDown:
            return pointer("down");
        case K::PointerMove:
            return pointer("move");
        case K::PointerUp:
            return pointer("up");
        case K::Wheel:
            return "wheel " + number(e.y);
        case K::Quit:
            return "quit";
        case K::FocusLost:
            return "focus lost";
    }
    return "";
}

// ---------------------------------------------------------------------------------------------

Input::Input(Engine& engine, InputConfig config)
    : engine_(engine),
      config_(std::move(config)),
      devices_(std::make_unique<Devices>(config_)),
      hub_(std::make_shared<detail::ActionHub>()) {
    // An empty bindingsFile turns persistence off: nothing is read here, and applyOverrides skips
    // the save. load catches the LoadError of a broken file, so construction goes on with no
    // overrides.
    if (!config_.bindingsFile.empty()) overrides_.load(config_.bindingsFile);
}

// Brings the hub's assets in line with overrides_ and saves. Removing the old overrides first
// matters: applying alone would leave an id that was just removed on its replacement path. The
// result of save is not passed on, so a failed write shows only as a logged warning and the new
// bindings still hold for this run.
void Input::applyOverrides() {
    for (InputActionAsset* a : hub_->assets) {
        a->removeAllBindingOverrides();
        for (auto& [id, path] : overrides_.paths()) a->applyBindingOverride(id, path);
    }
    if (!config_.bindingsFile.empty()) overrides_.save(config_.bindingsFile);
}

bool Input::setBindingOverride(const std::string& bindingId, const std::string& path) {
    if (!overrides_.set(bindingId, path)) return false;
    applyOverrides();
    return true;
}

void Input::removeBindingOverride(const std::string& bindingId) {
    overrides_.remove(bindingId);
    applyOverrides();
}

void Input::resetBindings() {
    overrides_.clear();
    applyOverrides();
}

// Names the held controls in the path form that bindings use. Two gamepads holding the same button
// give the same path, so the list is sorted and duplicates are dropped at the end.
std::vector<std::string> Input::heldControls() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kKeys; ++i) {
        const Key k = static_cast<Key>(i);
        if (!keys_[i]) continue;
        // Either side of a modifier is bound as the one key, so the sides are not offered.
        if (k == Key::LeftAlt || k == Key::RightAlt || k == Key::LeftShift || k == Key::RightShift ||
            k == Key::LeftCtrl || k == Key::RightCtrl)
            continue;
        out.push_back("<Keyboard>/" + std::string(keyName(k)));
    }
    for (const Gamepad& p : pads_) {
        for (std::size_t b = 0; b < Gamepad::kButtons; ++b)
            if (p.held_[b])
                out.push_back("<Gamepad>/" + std::string(gamepadButtonName(static_cast<GamepadButton>(b))));
        for (auto [name, v] : {std::pair{"leftStick", p.leftStick}, std::pair{"rightStick", p.rightStick}}) {
            const std::string stick = std::string("<Gamepad>/") + name;
            // Each axis counts as held from half deflection, independently of the other, so a
            // stick at (0.6, -0.7) gives both right and down, while (0.4, 0.4) gives nothing.
            if (v.y >= 0.5f) out.push_back(stick + "/up");
            if (v.y <= -0.5f) out.push_back(stick + "/down");
            if (v.x <= -0.5f) out.push_back(stick + "/left");
            if (v.x >= 0.5f) out.push_back(stick + "/right");
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Defined here, where Script and Recorder are complete types: a unique_ptr cannot delete a type
// that is only declared.
Input::~Input() = default;

// Picks the gamepad with the highest use stamp, or null when none is connected. The result points
// into pads_, so look it up again each frame instead of keeping it: a disconnect erases the entry.
const Gamepad* Input::currentGamepad() const {
    const Gamepad* best = nullptr;
    for (auto& p : pads_)
        if (!best || p.lastUsed_ > best->lastUsed_) best = &p;
    return best;  // none used yet: the first connected, which comes first in the list
}

const Gamepad* Input::gamepad(int id) const {
    for (auto& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

const Pointer* Input::pointer(int id) const {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// An event for an unknown id adds that gamepad, so a script can press a button on pad 1 without a
// connect line. The reference points into pads_ and must not be kept past a later connect or
// disconnect.
Gamepad& Input::padFor(int id) {
    for (auto& p : pads_)
        if (p.id == id) return p;
    pads_.push_back(Gamepad{});
    pads_.back().id = id;
    return pads_.back();
}

void Input::touchPad(Gamepad& pad) {
    pad.lastUsed_ = ++useStamp_;
    touchInUse_ = false;
    lastDevice_ = InputDeviceKind::Gamepad;
}

// Edges are set only when the state changes, so a down repeated over a script range such as 5-8
// gives one press. A press and release within one frame set both edges and leave the key up, so a
// short tap is not lost.
void Input::setKey(Key k, bool down) {
    // One side stands for "either side" when a script or tool names the combined key.
    if (k == Key::Alt) k = Key::LeftAlt;
    if (k == Key::Shift) k = Key::LeftShift;
    if (k == Key::Ctrl) k = Key::LeftCtrl;
    auto i = idx(k);
    if (down && !keys_[i]) {
        keys_[i] = true;
        keysPressed_[i] = true;
        touchInUse_ = false;
    } else if (!down && keys_[i]) {
        keys_[i] = false;
        keysReleased_[i] = true;
    }
}

// Derives Alt, Shift and Ctrl from their two sides once the frame's events are applied. before is
// the state at the start of the frame: with left shift already held, pressing right shift gives no
// new press of Shift, and letting go of one side gives no release while the other is held.
void Input::updateCombinedKeys(const std::bitset<kKeys>& before) {
    const Key sets[][3] = {{Key::Alt, Key::LeftAlt, Key::RightAlt},
                           {Key::Shift, Key::LeftShift, Key::RightShift},
                           {Key::Ctrl, Key::LeftCtrl, Key::RightCtrl}};
    for (auto& s : sets) {
        auto c = idx(s[0]), l = idx(s[1]), r = idx(s[2]);
        const bool held = keys_[l] || keys_[r];
        keysPressed_[c] = !before[c] && (keysPressed_[l] || keysPressed_[r]);
        keysReleased_[c] = !held && (keysReleased_[l] || keysReleased_[r]);
        keys_[c] = held;
    }
}

void Input::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
        case K::KeyUp:
            setKey(e.key, e.kind == K::KeyDown);
            // Happens on every key down event, even for a key already held, whereas setKey clears
            // touchInUse_ only on a fresh press.
            if (e.kind == K::KeyDown) lastDevice_ = InputDeviceKind::Keyboard;
            break;
        case K::PadConnect:
            padFor(e.pad);
            break;
        case K::PadDisconnect:
            std::erase_if(pads_, [&](const Gamepad& p) { return p.id == e.pad; });
            break;
        case K::PadDown:
        case K::PadUp: {
            Gamepad& p = padFor(e.pad);
            auto i = Gamepad::index(e.button);
            if (e.kind == K::PadDown && !p.held_[i]) {
                p.held_[i] = p.pressed_[i] = true;
                touchPad(p);
            } else if (e.kind == K::PadUp && p.held_[i]) {
                p.held_[i] = false;
                p.released_[i] = true;
            }
            break;
        }
        case K::PadStick: {
            Gamepad& p = padFor(e.pad);
            Vec2 v{std::clamp(e.x, -1.f, 1.f), std::clamp(e.y, -1.f, 1.f)};
            (e.stick == Stick::Left ? p.leftStick : p.rightStick) = v;
            // A light push updates the stick but does not make its gamepad the current one. The
            // threshold is on the length of the vector, so (0.4, 0.4), about 0.57 long, counts as
            // use.
            if (v.length() >= kUseThreshold) touchPad(p);
            break;
        }
        case K::PadTrigger: {
            Gamepad& p = padFor(e.pad);
            float v = std::clamp(e.x, 0.f, 1.f);
            (e.stick == Stick::Left ? p.leftTrigger : p.rightTrigger) = v;
            if (v >= kUseThreshold) touchPad(p);
            break;
        }
        case K::PointerDown:
        case K::PointerMove:
        case K::PointerUp: {
            auto it = std::find_if(pointers_.begin(), pointers_.end(),
                                   [&](const Pointer& p) { return p.id == e.pointer; });
            if (it == pointers_.end()) {
                // Only the mouse may be added by an up event. A move from an unknown finger does
                // add an entry, but an unheld one, which the next frameBegin drops.
                if (e.kind == K::PointerUp && e.pointer != kMousePointer) break;  // never went down
                pointers_.push_back(Pointer{});
                it = pointers_.end() - 1;
                it->id = e.pointer;
            }
            it->position = {e.x, e.y};
            if (e.kind == K::PointerDown) lastDevice_ = InputDeviceKind::Pointer;
            if (e.kind == K::PointerDown && !it->held) {
                it->held = it->pressed = true;
                // Only a fresh finger contact turns this on. Mouse presses leave it alone; a key
                // press or gamepad use turns it off.
                if (e.pointer != kMousePointer) touchInUse_ = true;
            }
            if (e.kind == K::PointerUp && it->held) {
                it->held = false;
                it->released = true;
            }
            break;
        }
        case K::Wheel:
            wheel_ += e.y;
            break;
        case K::Quit:
            engine_.quit();
            break;
        case K::FocusLost:
            focusLost_ = true;
            break;
    }
}

void Input::frameBegin() {
    ++frame_;
    // Last frame's edges are over; fingers that lifted last frame are gone.
    keysPressed_.reset();
    keysReleased_.reset();
    for (auto& p : pads_) {
        p.pressed_.reset();
        p.released_.reset();
    }
    // A lifted finger is dropped one frame late, so its released flag stays readable for the whole
    // frame in which it lifted. The mouse is kept, since it has a position even with nothing held.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held && !p.isMouse(); });
    for (auto& p : pointers_) p.pressed = p.released = false;
    wheel_ = 0;
    focusLost_ = false;
    // Must be taken before the events are applied: updateCombinedKeys compares against the state
    // the last frame ended with.
    const auto before = keys_;

    applied_.clear();
    // Moved out so that an event queued while this frame is being handled waits for the next one;
    // the clear then puts the moved-from vector in a known empty state. Queued events come before
    // the script's.
    std::vector<InputEvent> events = std::move(queued_);
    queued_.clear();
    if (script_)
        if (auto it = script_->events.find(frame_); it != script_->events.end())
            events.insert(events.end(), it->second.begin(), it->second.end());
    devices_->poll(events);
    for (auto& e : events) {
        apply(e);
        applied_.push_back(e);
    }
    updateCombinedKeys(before);

    // Frames with neither events nor a frame time write no line. A line reads, for example, "12:
    // dt 0.016; wheel 1". Queued and script events are in applied_ too, so they are recorded as
    // well.
    if (recorder_ && (!applied_.empty() || recorder_->frameTime)) {
        std::string line = std::to_string(frame_) + ":";
        const char* sep = " ";
        if (recorder_->frameTime) {
            char buf[32];
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *recorder_->frameTime);
            line += std::string(sep) + "dt " + std::string(buf, ec == std::errc() ? p : buf);
            sep = "; ";
        }
        for (auto& e : applied_) {
            line += sep + formatInputEvent(e);
            sep = "; ";
        }
        recorder_->out << line << '\n';
        // Flushed line by line, so a run that ends abruptly still leaves its earlier frames in the
        // file.
        recorder_->out.flush();
        recorder_->frameTime.reset();
    }

    hub_->update(*this, frame_);
}

void Input::loadScript(const std::filesystem::path& path) {
    std::error_code ec;
    // Opening a folder as a file can succeed on Linux and would then read as an empty script, so
    // folders are refused first.
    if (std::filesystem::is_directory(path, ec))
        throw LoadError(path.string() + ": is a folder, not an input script");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path.string() + ": cannot read the input script");
    std::stringstream ss;
    ss << in.rdbuf();
    loadScriptText(ss.str(), path.string());
}

// Builds a complete Script and installs it only at the end, so an error on some line leaves the
// earlier script in place. Frame numbers are absolute: events listed for frames already past never
// fire.
void Input::loadScriptText(const std::string& text, const std::string& fileName) {
    auto script = std::make_unique<Script>();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    std::uint64_t expanded = 0;  // frames that plain events were copied onto
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = raw;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (words(line).empty()) continue;
        ScriptParser p(fileName, lineNo);
        auto colon = line.find(':');
        if (colon == std::string_view::npos) p.fail("expected \"FRAME: event\" or \"FIRST-LAST: event\"");
        auto head = words(line.substr(0, colon));
        if (head.size() != 1) p.fail("expected one frame number or range before ':'");
        std::uint64_t first = 0, last = 0;
        if (auto dash = head[0].find('-'); dash != std::string_view::npos) {
            first = p.frameNumber(head[0].substr(0, dash));
            last = p.frameNumber(head[0].substr(dash + 1));
            if (last < first) p.fail("a range must not end before it starts");
        } else {
            first = last = p.frameNumber(head[0]);
        }
        std::string_view rest = line.substr(colon + 1);
        if (words(rest).empty()) p.fail("no event after ':'");
        while (true) {
            auto semi = rest.find(';');
            // Without a semicolon, semi is npos and substr takes the whole rest. A trailing
            // semicolon leaves an empty last part, which event refuses as missing.
            auto tok = words(rest.substr(0, semi));
            std::vector<InputEvent> start, after;
            std::optional<double> dt;
            p.event(tok, start, after, dt);
            if (after.empty()) {
                // Plain events happen on every listed frame (a key already down stays down).
                expanded += last - first + 1;
                // Counted per event, not per line: "1-100:" with two plain events adds 200.
                // Checking before the copy loop stops a huge range before it takes up memory.
                if (expanded > Input::kMaxScriptFrameEvents)
                    p.fail("the script lists events on more than " +
                           std::to_string(Input::kMaxScriptFrameEvents) +
                           " frames; hold keys with \"hold\" instead of repeating them");
                for (auto f = first; f <= last; ++f) {
                    auto& list = script->events[f];
                    list.insert(list.end(), start.begin(), start.end());
                    if (dt) script->frameTimes[f] = *dt;
                }
            } else {
                // A hold costs two entries whatever its length: 10-20 puts the down at frame 10
                // and the up at frame 21, so the control stays held through frame 20.
                auto& a = script->events[first];
                a.insert(a.end(), start.begin(), start.end());
                auto& b = script->events[last + 1];
                b.insert(b.end(), after.begin(), after.end());
            }
            if (semi == std::string_view::npos) break;
            rest = rest.substr(semi + 1);
        }
    }
    script_ = std::move(script);
}

// The file is opened in a local Recorder first, so a failed open throws with recorder_ unchanged.
// The heading starts with #, which loadScriptText skips as a comment.
void Input::startRecording(const std::filesystem::path& path) {
    auto r = std::make_unique<Recorder>();
    r->path = path;
    r->out.open(path, std::ios::binary | std::ios::trunc);
    if (!r->out)
        throw LoadError(path.string() + ": cannot write the input recording (" + std::strerror(errno) + ")");
    r->out << "# booster input recording: replay with --input\n";
    r->out.flush();
    recorder_ = std::move(r);
}

void Input::stopRecording() {
    recorder_.reset();
}

bool Input::recording() const {
    return recorder_ != nullptr;
}

void Input::noteFrameTime(double dt) {
    // A stall longer than a script may say replays as the longest frame time it may (the game
    // caps a frame far below that anyway).
    if (recorder_) recorder_->frameTime = std::clamp(dt, 0.0, Input::kMaxScriptFrameTime);
}

// Looks one frame ahead, because frameBegin has not yet advanced frame_ when the coming frame's
// time is needed: with frame_ at 11 it returns the dt listed for frame 12. Without a script or a
// dt for that frame there is no value.
std::optional<double> Input::scriptFrameTime() const {
    if (!script_) return std::nullopt;
    auto it = script_->frameTimes.find(frame_ + 1);
    if (it == script_->frameTimes.end()) return std::nullopt;
    return it->second;
}

void Input::queue(const InputEvent& event) {
    queued_.push_back(event);
}

// Ids come from a counter that only goes up here, so the id of a removed observer is not handed
// out again and a late second removal does nothing.
int Input::addEventObserver(std::function<void(const SDL_Event&)> observer) {
    int id = devices_->nextObserver++;
    devices_->observers.emplace_back(id, std::move(observer));
    return id;
}

void Input::removeEventObserver(int id) {
    std::erase_if(devices_->observers, [&](auto& o) { return o.first == id; });
}

}  // namespace booster
