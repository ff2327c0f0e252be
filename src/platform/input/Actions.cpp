/*
 * Reads action documents from JSON, resolves their control paths once into sources, and turns
 * device state into started, performed and canceled callbacks each frame. fromJson builds an asset
 * that owns maps, which own actions and bindings; resolve() then gives each action the sources it
 * reads. Enable() enters an action in the input's ActionHub, whose update() makes the action
 * evaluate its sources, pick the strongest and report changes. Actions reach the hub through a
 * weak pointer on their asset, so they may outlive the input. A rebinding changes a binding's
 * override and resolves its map again.
 */
#include "platform/input/Actions.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/input/ActionHub.h"
#include "platform/input/Input.h"

namespace booster {

using Json = nlohmann::json;

namespace {

// Button actions press at half actuation and let go a little below it, so that a trigger
// resting near the point does not chatter.
constexpr float kPressPoint = 0.5f;
// For example, a trigger pressed at 0.5 and easing back to 0.4 stays pressed, and lets go at 0.37.
// Value and pass-through actions do not use this gap: their pressed state turns at kPressPoint
// both ways.
constexpr float kReleasePoint = 0.375f;

// One control a binding reads.
struct Control {
    // PadStick and PadDpad read as a direction in x and y; the other kinds read as one number in
    // x, with y zero.
    enum class Kind { Key, PadButton, PadStick, PadStickDir, PadDpad, PadTrigger, MouseLeft };
    Kind kind = Kind::Key;
    Key key = Key::Space;
    GamepadButton button = GamepadButton::South;
    Stick side = Stick::Left;
    int dir = 0;  // 0 up, 1 down, 2 left, 3 right
    // Compared with the asset's device list, so it carries no angle brackets. It points at a
    // string literal, which is why controlDevice() can return it after the Control is gone.
    const char* device = "Keyboard";
};

// The numbers are shared by Control::dir, Source::Part::dir and the dirs array in
// InputAction::evaluate, so a change here has to reach all three.
int directionFromName(std::string_view n) {
    if (n == "up") return 0;
    if (n == "down") return 1;
    if (n == "left") return 2;
    if (n == "right") return 3;
    return -1;
}

// Gives nothing for an empty or unknown path, which the callers treat as "not bound" or "not a
// control". Keyboard paths go to keyFromName whole, while gamepad names are looked up without
// their "<Gamepad>/" prefix.
std::optional<Control> parseControl(std::string_view path) {
    Control c;
    if (path.starts_with("<Keyboard>/")) {
        auto k = keyFromName(path);
        if (!k) return std::nullopt;
        c.kind = Control::Kind::Key;
        c.key = *k;
        return c;
    }
    if (path.starts_with("<Mouse>/")) {
        if (path != "<Mouse>/leftButton") return std::nullopt;
        c.kind = Control::Kind::MouseLeft;
        c.device = "Mouse";
        return c;
    }
    if (!path.starts_with("<Gamepad>/")) return std::nullopt;
    c.device = "Gamepad";
    std::string_view rest = path.substr(std::string_view("<Gamepad>/").size());
    for (auto [name, side] : {std::pair{std::string_view("leftStick"), Stick::Left},
                              std::pair{std::string_view("rightStick"), Stick::Right}}) {
        if (rest == name) {
            c.kind = Control::Kind::PadStick;
            c.side = side;
            return c;
        }
        // "leftStick/up" gives the left stick with direction 0. The slash has to follow the
        // stick's name directly, so a name such as "leftStickPress" passes on to the button lookup
        // below.
        if (rest.starts_with(name) && rest.size() > name.size() && rest[name.size()] == '/') {
            int d = directionFromName(rest.substr(name.size() + 1));
            if (d < 0) return std::nullopt;
            c.kind = Control::Kind::PadStickDir;
            c.side = side;
            c.dir = d;
            return c;
        }
    }
    if (rest == "dpad") {
        c.kind = Control::Kind::PadDpad;
        return c;
    }
    // Triggers borrow the stick's side field to tell left from right.
    if (rest == "leftTrigger" || rest == "rightTrigger") {
        c.kind = Control::Kind::PadTrigger;
        c.side = rest == "leftTrigger" ? Stick::Left : Stick::Right;
        return c;
    }
    auto b = gamepadButtonFromName(rest);
    if (!b) return std::nullopt;
    c.kind = Control::Kind::PadButton;
    c.button = *b;
    return c;
}

// Held now, or went down since the last frame (a tap shorter than a frame).
bool down(const Gamepad& p, GamepadButton b) {
    return p.held(b) || p.pressed(b);
}

Vec2 readPad(const Control& c, const Gamepad& p) {
    switch (c.kind) {
        case Control::Kind::PadButton:
            return {down(p, c.button) ? 1.f : 0.f, 0};
        case Control::Kind::PadStick:
            return c.side == Stick::Left ? p.leftStick : p.rightStick;
        case Control::Kind::PadStickDir: {
            Vec2 s = c.side == Stick::Left ? p.leftStick : p.rightStick;
            // Turns the wanted direction into a positive number: a stick at x = -0.8 reads as 0.8
            // for left and -0.8 for right. The clamp below makes the latter 0, so pushing away
            // from a direction does not count as actuating it.
            float v = c.dir == 0 ? s.y : c.dir == 1 ? -s.y : c.dir == 2 ? -s.x : s.x;
            return {std::max(0.f, v), 0};
        }
        case Control::Kind::PadDpad: {
            auto h = [&](GamepadButton b) { return down(p, b) ? 1.f : 0.f; };
            // Opposite directions cancel out to 0. Right and up together give (1, 1), which is not
            // normalised here.
            return {h(GamepadButton::DpadRight) - h(GamepadButton::DpadLeft),
                    h(GamepadButton::DpadUp) - h(GamepadButton::DpadDown)};
        }
        case Control::Kind::PadTrigger:
            return {c.side == Stick::Left ? p.leftTrigger : p.rightTrigger, 0};
        // Keys and the mouse are answered by readControl before it comes to a gamepad.
        default:
            return {};
    }
}

// "<Gamepad>" means any gamepad: the one pushed furthest counts.
Vec2 readControl(const Control& c, const Input& input) {
    switch (c.kind) {
        case Control::Kind::Key:
            // A tap that went down and up between two frames still counts as held for this one.
            return {input.keyHeld(c.key) || input.keyPressed(c.key) ? 1.f : 0.f, 0};
        case Control::Kind::MouseLeft: {
            // There may be no mouse pointer; the control then reads as released.
            const Pointer* m = input.pointer(kMousePointer);
            return {m && (m->held || m->pressed) ? 1.f : 0.f, 0};
        }
        default: {
            Vec2 best{};
            for (auto& p : input.gamepads()) {
                Vec2 v = readPad(c, p);
                // Lengths are compared, so a stick pushed left competes equally with one pushed
                // right. With equal lengths the earlier gamepad wins, and with no gamepad the
                // result stays zero.
                if (v.length() > best.length()) best = v;
            }
            return best;
        }
    }
}

// "2DVector" or "Dpad", optionally with "(mode=N)": the composite's mode, none for anything else.
std::optional<int> compositeMode(std::string_view p) {
    if (p == "2DVector" || p == "Dpad") return 0;
    if (!p.starts_with("2DVector(") && !p.starts_with("Dpad(")) return std::nullopt;
    // The closing parenthesis stays in the text and is part of each comparison below:
    // "2DVector(mode=2)" leaves "mode=2)" and gives 2. Anything after the parenthesis, or a second
    // parameter, makes the whole path unknown.
    std::string_view params = p.substr(p.find('(') + 1);
    if (params == "mode=0)" || params == "mode=DigitalNormalized)") return 0;
    if (params == "mode=1)" || params == "mode=Digital)") return 1;
    if (params == "mode=2)" || params == "mode=Analog)") return 2;
    return std::nullopt;
}

// Compares whole entries of a semicolon-separated list: "Keyboard;Gamepad" has the group "Gamepad"
// but not "Game". An empty list has no group, so a binding without groups is dropped while a mask
// is set.
bool hasGroup(std::string_view groups, std::string_view group) {
    while (!groups.empty()) {
        auto semi = groups.find(';');
        if (groups.substr(0, semi) == group) return true;
        if (semi == std::string_view::npos) break;
        groups.remove_prefix(semi + 1);
    }
    return false;
}

// --- reading the document, with the JSON path of every complaint

class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Joins the open scopes into the place of the complaint, such as "/maps/0/actions/2/type", and
    // throws. The segment in question therefore has to be pushed before this is called.
    [[noreturn]] void fail(const std::string& message) const {
        std::string where;
        for (auto& p : path_) where += "/" + p;
        if (where.empty()) where = "/";
        throw LoadError(file_ + ": " + where + ": " + message);
    }
    // Adds one path segment for as long as it lives. Its destructor also runs when fail() throws,
    // so the path stays balanced; scopes have to end in the reverse order of their making.
    struct Scope {
        Reader& r;
        Scope(Reader& reader, std::string seg) : r(reader) { r.path_.push_back(std::move(seg)); }
        ~Scope() { r.path_.pop_back(); }
    };

    // A missing member is reported at the path of the object that lacks it, a wrong type at the
    // path of the member itself; hence the scope opens after the first check. An optional text
    // that is missing reads as empty.
    std::string text(const Json& obj, const char* key, bool required) {
        if (!obj.contains(key)) {
            if (required) fail(std::string("missing \"") + key + "\"");
            return {};
        }
        Scope s(*this, key);
        const Json& v = obj.at(key);
        if (!v.is_string()) fail(std::string("expected a text, got ") + v.type_name());
        return v.get<std::string>();
    }
    bool flag(const Json& obj, const char* key) {
        if (!obj.contains(key)) return false;
        Scope s(*this, key);
        const Json& v = obj.at(key);
        if (!v.is_boolean()) fail(std::string("expected true or false, got ") + v.type_name());
        return v.get<bool>();
    }
    // Returns a reference into the document, or to one shared empty list, so the document has to
    // outlive the result. The helper's own scope ends on return; callers open another one for the
    // elements.
    const Json& list(const Json& obj, const char* key, bool required) {
        static const Json kEmpty = Json::array();
        if (!obj.contains(key)) {
            if (required) fail(std::string("missing \"") + key + "\"");
            return kEmpty;
        }
        Scope s(*this, key);
        const Json& v = obj.at(key);
        if (!v.is_array()) fail(std::string("expected a list, got ") + v.type_name());
        return v;
    }
    void object(const Json& v) {
        if (!v.is_object()) fail(std::string("expected an object, got ") + v.type_name());
    }

  private:
    std::string file_;
    std::vector<std::string> path_;
};

}  // namespace

// A single binding or a composite, with its controls resolved once at load.
struct InputAction::Source {
    // In a composite each part carries its own groups, so a mask can keep the keyboard parts and
    // drop others.
    struct Part {
        int dir = -1;  // -1: a single binding
        Control control;
        std::string groups;
    };
    bool composite = false;
    int mode = 0;  // composites: 0 digital normalised, 1 digital, 2 analogue
    std::vector<Part> parts;
    // Points into the map's bindings_. If that list grows or moves its elements, resolve() has to
    // run again before the sources are read.
    const InputBinding* binding = nullptr;
};

const char* phaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled:
            return "Disabled";
        case InputActionPhase::Waiting:
            return "Waiting";
        case InputActionPhase::Started:
            return "Started";
        case InputActionPhase::Performed:
            return "Performed";
        case InputActionPhase::Canceled:
            return "Canceled";
    }
    // Reached for a value outside the enumeration.
    return "?";
}

bool CallbackContext::readButton() const {
    // Takes the length, so a direction counts as well: (-0.6, 0) reads as pressed.
    return value.length() >= kPressPoint;
}

// ---------------------------------------------------------------------------------------------
// ActionEvent

ActionEvent::Id ActionEvent::add(Callback callback, const void* owner) {
    // Ids count upwards and are not handed out again after a removal, so an old id cannot remove a
    // newer callback. Adding the same callback twice makes two entries, and both are called.
    Id id = state_->next++;
    state_->entries.push_back({id, owner, std::move(callback)});
    return id;
}

bool ActionEvent::remove(Id id) {
    auto& e = state_->entries;
    auto it = std::find_if(e.begin(), e.end(), [&](const Entry& x) { return x.id == id; });
    if (it == e.end()) return false;
    e.erase(it);
    return true;
}

// Drops every entry added with this owner and returns how many there were. A null owner matches
// the entries that were added with a null owner.
int ActionEvent::removeOwner(const void* owner) {
    auto& e = state_->entries;
    auto before = e.size();
    std::erase_if(e, [&](const Entry& x) { return x.owner == owner; });
    return static_cast<int>(before - e.size());
}

bool ActionEvent::empty() const {
    return state_->entries.empty();
}
std::size_t ActionEvent::size() const {
    return state_->entries.size();
}

void ActionEvent::invoke(CallbackContext& context) {
    auto state = state_;  // keeps the list alive if a callback destroys the action
    // The ids are noted first, so a callback added during this call waits for the next report.
    std::vector<Id> ids;
    ids.reserve(state->entries.size());
    for (auto& e : state->entries) ids.push_back(e.id);
    for (Id id : ids) {
        // Looked up afresh for each id, since the callback before may have added or removed
        // entries and so moved the others.
        auto it = std::find_if(state->entries.begin(), state->entries.end(),
                               [&](const Entry& x) { return x.id == id; });
        if (it == state->entries.end()) continue;  // removed by an earlier callback
        // A copy, so that a callback may remove its own entry while it is running.
        Callback cb = it->callback;
        cb(context);
    }
}

// ---------------------------------------------------------------------------------------------
// ActionHub

namespace detail {

void ActionHub::add(InputAction* a) {
    // An action already listed is left alone; listed twice, it would be updated twice a frame.
    if (std::find(actions.begin(), actions.end(), a) == actions.end()) actions.push_back(a);
}

void ActionHub::remove(InputAction* a) {
    auto it = std::find(actions.begin(), actions.end(), a);
    if (it == actions.end()) return;
    // Erasing during an update would move the later actions down one slot, and the running loop
    // would skip one.
    if (updating)
        *it = nullptr;
    else
        actions.erase(it);
}

void ActionHub::update(const Input& input, std::uint64_t frame) {
    updating = true;
    // Goes by index and reads the size each time, because a callback may append to the list. An
    // action enabled during the update is thus still reached in the same pass.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        InputAction* a = actions[i];
        if (!a) continue;
        // Lets the destructor recognise the action whose update is running and say so through
        // currentGone. The answer is kept in the hub because the action's own fields are gone by
        // then.
        current = a;
        currentGone = false;
        a->update(input, frame, *this);
    }
    current = nullptr;
    updating = false;
    std::erase(actions, nullptr);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// InputAction

InputAction::~InputAction() {
    // The hub is found through the map and the asset, so both still have to exist when an action
    // with a map is destroyed. If the input's hub has gone first, there is nothing to unregister
    // from.
    if (auto hub = map_ ? map_->asset_->hub_.lock() : nullptr) {
        if (hub->current == this) hub->currentGone = true;
        hub->remove(this);
    }
}

// Pointers into the map's list, in document order, each composite followed directly by its parts.
// Bindings match by the action's name or id.
std::vector<const InputBinding*> InputAction::bindings() const {
    std::vector<const InputBinding*> out;
    const auto& all = map_->bindings_;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].isPartOfComposite) continue;
        // An empty action name belongs to nobody; without this test it would match an action that
        // has no id.
        if (all[i].action.empty() || (all[i].action != name_ && all[i].action != id_)) continue;
        out.push_back(&all[i]);
        if (all[i].isComposite)
            for (std::size_t j = i + 1; j < all.size() && all[j].isPartOfComposite; ++j)
                out.push_back(&all[j]);
    }
    return out;
}

// The asset's input_ is a plain pointer. It is used while the hub can still be locked, which
// stands as the sign that the input is alive.
Input* InputAction::liveInput() const {
    auto hub = map_->asset_->hub_.lock();
    return hub ? map_->asset_->input_ : nullptr;
}

// The source with the greatest length decides the value; sources are not added up. The mask and
// the device list are tested on each call, so changing them needs no resolve().
Vec2 InputAction::evaluate(const Input& input) const {
    const InputActionAsset& asset = *map_->asset_;
    // Without a mask or a device list every binding counts: no group strings to look through.
    const bool filtered = (asset.bindingMask && !asset.bindingMask->empty()) || asset.devices;
    Vec2 best{};
    float bestLength = 0;
    for (const Source& s : sources_) {
        Vec2 v{};
        if (!s.composite) {
            // resolve() gives a source that is not a composite exactly one part, so front()
            // exists.
            const auto& p = s.parts.front();
            if (filtered && !asset.bindingAllowed(s.binding->groups, p.control.device)) continue;
            v = readControl(p.control, input);
        } else {
            float dirs[4] = {0, 0, 0, 0};
            for (const auto& p : s.parts) {
                if (filtered && !asset.bindingAllowed(p.groups, p.control.device)) continue;
                float a = readControl(p.control, input).length();
                // The digital modes turn each part into 0 or 1 at the press point, so a stick
                // direction at 0.4 adds nothing. Analogue keeps the 0.4.
                if (s.mode != 2) a = a >= kPressPoint ? 1.f : 0.f;
                // Two controls for one direction, such as W and the up arrow, give the stronger of
                // them and not their sum.
                dirs[p.dir] = std::max(dirs[p.dir], a);
            }
            // Up and right held together give (1, 1). Mode 0 scales that to about (0.71, 0.71),
            // mode 1 leaves it, and mode 2 shortens it because its length is over 1 but keeps
            // smaller values as they are.
            v = {dirs[3] - dirs[2], dirs[0] - dirs[1]};
            if (s.mode == 0) v = v.normalized();
            if (s.mode == 2 && v.length() > 1) v = v.normalized();
        }
        float l = v.length();
        // Strictly greater, so between equals the binding listed first wins.
        if (l > bestLength) {
            best = v;
            bestLength = l;
        }
    }
    // A button's strength goes into x whatever its direction, so a stick bound to a button presses
    // it when pushed down or left too. update() relies on this and reads x alone.
    if (type_ == InputActionType::Button) return {bestLength, 0};
    return best;
}

// The context holds a copy of value_, so later changes do not alter what callbacks see. The action
// may be gone when invoke returns; callers have to check before they touch it again.
void InputAction::report(InputActionPhase phase) {
    CallbackContext ctx{this, phase, value_};
    ActionEvent& e = phase == InputActionPhase::Started     ? started
                     : phase == InputActionPhase::Performed ? performed
                                                            : canceled;
    e.invoke(ctx);
}

// Called by the hub once for each listed action in a pass. Buttons go by two thresholds and report
// presses; the other types report changes of value.
void InputAction::update(const Input& input, std::uint64_t frame, detail::ActionHub& hub) {
    frame_ = frame;
    const Vec2 held = evaluate(input);
    // Suspended input reads as released; what is really held is remembered for buttons below.
    const bool suspended = input.actionsSuspended();
    Vec2 v = suspended ? Vec2{} : held;
    // After each report the action may have been disabled or destroyed by a callback.
    auto stop = [&] { return hub.currentGone || !enabled_; };

    if (type_ == InputActionType::Button) {
        float a = v.x;
        value_ = v;
        if (waitForRelease_) {
            // Tests what is really held and not v: v is zero during a suspension and would look
            // like a release. pressed_ is false throughout this wait, so no cancel is owed.
            if (held.x < kReleasePoint) waitForRelease_ = false;
            return;
        }
        // Started and performed follow each other in one update. Between 0.375 and 0.5 neither
        // branch is taken and the button keeps its state.
        if (!pressed_ && a >= kPressPoint) {
            pressed_ = true;
            pressedFrame_ = frame;
            reported_ = v;
            phase_ = InputActionPhase::Started;
            report(InputActionPhase::Started);
            // stop() asks the hub before it reads enabled_, because a destroyed action has no
            // enabled_ to read. Returning here also keeps Performed from replacing the Disabled
            // phase.
            if (stop()) return;
            phase_ = InputActionPhase::Performed;
            // Needs no stop() after it: a press requires v above zero, so input is not suspended
            // and the code below leaves the action's fields alone.
            report(InputActionPhase::Performed);
        } else if (pressed_ && a < kReleasePoint) {
            // A suspension gets here as well: v drops to zero, the held button is canceled, and
            // the end of this block then waits for its release.
            pressed_ = false;
            releasedFrame_ = frame;
            reported_ = v;
            phase_ = InputActionPhase::Canceled;
            report(InputActionPhase::Canceled);
            if (stop()) return;
            phase_ = InputActionPhase::Waiting;
        }
        // A press made while suspended belongs to whoever suspended the actions: when they come
        // back, the button has to be let go first.
        if (suspended && held.x >= kReleasePoint) waitForRelease_ = true;
        return;
    }

    value_ = v;
    // This tracks the pressed and released frames for values and runs apart from the reports,
    // which follow any change, even one below the press point.
    bool nowPressed = v.length() >= kPressPoint;
    if (nowPressed && !pressed_) pressedFrame_ = frame;
    if (!nowPressed && pressed_) releasedFrame_ = frame;
    pressed_ = nowPressed;
    // Reports come from differences, so a stick held still is silent. reported_ stays zero after
    // Enable(), which is how a value already held then gets its first report.
    if (v == reported_) return;
    const bool was = reported_ != Vec2{}, now = v != Vec2{};
    reported_ = v;

    // When a stick returns to the centre the context says Performed with a zero value, while
    // phase_ goes to Waiting.
    if (type_ == InputActionType::PassThrough) {
        // Every change is a performed report, the change back to zero included.
        phase_ = now ? InputActionPhase::Performed : InputActionPhase::Waiting;
        CallbackContext ctx{this, InputActionPhase::Performed, v};
        performed.invoke(ctx);
        return;
    }
    // A stick going 0, 0.2, 0.6, 0 gives started and performed, then performed, then canceled.
    // After a suspension a value that is still held starts again at once, unlike a button.
    if (!was && now) {
        phase_ = InputActionPhase::Started;
        report(InputActionPhase::Started);
        if (stop()) return;
        phase_ = InputActionPhase::Performed;
        report(InputActionPhase::Performed);
    } else if (was && now) {
        phase_ = InputActionPhase::Performed;
        report(InputActionPhase::Performed);
    } else {
        // Here the value has just become zero: v differs from reported_, so the two cannot both be
        // zero.
        phase_ = InputActionPhase::Canceled;
        report(InputActionPhase::Canceled);
        if (stop()) return;
        phase_ = InputActionPhase::Waiting;
    }
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    value_ = reported_ = {};
    pressed_ = waitForRelease_ = false;
    // Without a hub the action counts as enabled, but no update reaches it and its value stays
    // zero.
    if (auto hub = map_->asset_->hub_.lock()) hub->add(this);
    Input* input = liveInput();
    if (!input) return;
    Vec2 v = evaluate(*input);
    if (type_ == InputActionType::Button) {
        // No press from a button that was already down: it has to be pressed anew.
        waitForRelease_ = v.x >= kReleasePoint;
    } else {
        // A value held when the action is switched on reads at once and is reported at the next
        // update, so a held direction keeps working across a respawn.
        value_ = v;
        // Set here so that the next update does not record a new pressed frame for something that
        // was already held.
        pressed_ = v.length() >= kPressPoint;
    }
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Worked out before phase_ is overwritten. Disabling from within a canceled callback finds the
    // phase Canceled and so sends no second cancel.
    const bool cancel = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    enabled_ = false;
    if (auto hub = map_->asset_->hub_.lock()) hub->remove(this);
    value_ = reported_ = {};
    pressed_ = waitForRelease_ = false;
    phase_ = InputActionPhase::Disabled;
    if (cancel) {
        // All state is reset and the hub entry removed before the callbacks run, so one of them
        // may enable the action again or destroy it.
        CallbackContext ctx{this, InputActionPhase::Canceled, {}};
        canceled.invoke(ctx);  // nothing of this action is touched after it
    }
}

// ---------------------------------------------------------------------------------------------
// InputActionMap

InputAction* InputActionMap::FindAction(std::string_view name) const {
    // An empty name is no action's, even of one without an id.
    if (name.empty()) return nullptr;
    // Names and ids are searched together in document order, and the first match is returned.
    for (auto& a : actions_)
        if (a->name() == name || a->id() == name) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& a : actions_) a->Enable();
}

// Disabling an action can run its canceled callbacks right here, in the middle of the loop.
void InputActionMap::Disable() {
    for (auto& a : actions_) a->Disable();
}

// True as soon as one action is enabled; a map without actions is not enabled.
bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](auto& a) { return a->enabled(); });
}

// Rebuilds every action's sources from the bindings' effective paths. The document was checked
// when it was read and overrides are checked when they are set, so nothing here can fail.
void InputActionMap::resolve() {
    for (auto& a : actions_) a->sources_.clear();
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        // Parts are collected by the composite they follow, in the inner loop below.
        if (b.isPartOfComposite) continue;
        InputAction* target = FindAction(b.action);
        if (!target) continue;
        InputAction::Source src;
        src.binding = &b;
        if (b.isComposite) {
            src.composite = true;
            src.mode = compositeMode(b.path).value_or(0);
            for (std::size_t j = i + 1; j < bindings_.size() && bindings_[j].isPartOfComposite; ++j) {
                const InputBinding& part = bindings_[j];
                // A part without a control is left out and the others still work. Its direction is
                // in 0..3 because fromJson refuses other part names, and evaluate() uses it as an
                // array index.
                if (auto c = parseControl(part.effectivePath()))
                    src.parts.push_back({directionFromName(part.name), *c, part.groups});
            }
        } else {
            auto c = parseControl(b.effectivePath());
            if (!c) continue;  // an unbound slot
            src.parts.push_back({-1, *c, b.groups});
        }
        // Sources keep the order of the bindings, which settles ties in evaluate().
        target->sources_.push_back(std::move(src));
    }
}

bool isControlPath(std::string_view path) {
    return parseControl(path).has_value();
}

// Gives "Keyboard", "Mouse" or "Gamepad", or an empty view for something that is not a control.
std::string_view controlDevice(std::string_view path) {
    auto c = parseControl(path);
    return c ? std::string_view(c->device) : std::string_view();
}

// ---------------------------------------------------------------------------------------------
// InputActionAsset

InputActionAsset::~InputActionAsset() {
    // Takes the document off the list that fromJson put it on. The actions leave the hub in their
    // own destructors.
    if (auto hub = hub_.lock()) std::erase(hub->assets, this);
}

// An empty id finds nothing, since bindings may lack an id. mapOut is written on success alone,
// and the result points into that map's list.
InputBinding* InputActionAsset::findBinding(std::string_view id, InputActionMap** mapOut) const {
    if (id.empty()) return nullptr;
    for (auto& m : maps_)
        for (auto& b : m->bindings_)
            if (b.id == id) {
                if (mapOut) *mapOut = m.get();
                return &b;
            }
    return nullptr;
}

// An empty path takes the override away. Composites are refused because their path names a mode
// and not a control. On false nothing has changed.
bool InputActionAsset::applyBindingOverride(std::string_view bindingId, const std::string& path) {
    InputActionMap* map = nullptr;
    InputBinding* b = findBinding(bindingId, &map);
    if (!b || b->isComposite || (!path.empty() && !isControlPath(path))) return false;
    // An override equal to the document's own path is stored as none, so the binding does not
    // count as changed.
    b->overridePath = path == b->path ? std::string() : path;
    // The sources hold parsed controls, so the new path has no effect until they are rebuilt.
    // Actions that are enabled use it from their next evaluation.
    map->resolve();
    return true;
}

void InputActionAsset::removeAllBindingOverrides() {
    for (auto& m : maps_) {
        for (auto& b : m->bindings_) b.overridePath.clear();
        m->resolve();
    }
}

// The mask and the device list both have to agree. An empty mask lets everything through, while a
// device list that is set but empty lets nothing through.
bool InputActionAsset::bindingAllowed(std::string_view groups, std::string_view device) const {
    if (bindingMask && !bindingMask->empty() && !hasGroup(groups, *bindingMask)) return false;
    if (devices) {
        bool found = false;
        for (auto& d : *devices) {
            std::string_view n = d;
            // "<Gamepad>" and "Gamepad" are both accepted; the brackets are stripped to match
            // Control::device.
            if (n.starts_with('<') && n.ends_with('>')) n = n.substr(1, n.size() - 2);
            if (n == device) found = true;
        }
        if (!found) return false;
    }
    return true;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (auto& m : maps_)
        if (m->name() == name || m->id() == name) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
    // "Player/Jump" looks for Jump in the map Player and nowhere else. Without a slash the maps
    // are searched in order and the first match wins.
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        auto* m = FindActionMap(name.substr(0, slash));
        return m ? m->FindAction(name.substr(slash + 1)) : nullptr;
    }
    for (auto& m : maps_)
        if (auto* a = m->FindAction(name)) return a;
    return nullptr;
}

bool InputActionAsset::Contains(const InputAction& action) const {
    return &action.actionMap().asset() == this;
}

std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> out;
    for (auto& m : maps_)
        for (auto& a : m->actions_) out.push_back(a.get());
    return out;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

std::unique_ptr<InputActionAsset> InputActionAsset::fromFile(const std::filesystem::path& path,
                                                             Input* input) {
    // Binary, so the text reaches the parser byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path.string() + ": cannot read the action map");
    std::stringstream ss;
    ss << in.rdbuf();
    return fromJson(ss.str(), input, path.string());
}

// Returns a whole asset or throws; what was built so far is then freed by its unique_ptr. With a
// null input the document can be inspected, but its actions have no hub to update them.
std::unique_ptr<InputActionAsset> InputActionAsset::fromJson(const std::string& text, Input* input,
                                                             const std::string& fileName) {
    Json doc = parseJson(text, fileName);
    Reader r(fileName);
    r.object(doc);

    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->name_ = r.text(doc, "name", false);
    asset->input_ = input;
    if (input) asset->hub_ = input->actionHub();

    const Json& maps = r.list(doc, "maps", true);
    // Opened after list(), which adds "maps" to the path itself while it checks; the other way
    // round the segment would appear twice.
    Reader::Scope sMaps(r, "maps");
    for (std::size_t mi = 0; mi < maps.size(); ++mi) {
        Reader::Scope sMap(r, std::to_string(mi));
        const Json& jm = maps[mi];
        r.object(jm);
        std::unique_ptr<InputActionMap> map(new InputActionMap());
        // A plain pointer back to the owner. It stays valid when the unique_ptr is handed on,
        // because the asset itself does not move.
        map->asset_ = asset.get();
        map->name_ = r.text(jm, "name", true);
        map->id_ = r.text(jm, "id", false);
        if (map->name_.empty()) {
            Reader::Scope s(r, "name");
            r.fail("a map needs a name");
        }
        // Ids are searched too, so a name that equals an earlier map's id is refused as well.
        if (asset->FindActionMap(map->name_)) {
            Reader::Scope s(r, "name");
            r.fail("a second map named \"" + map->name_ + "\"");
        }

        const Json& actions = r.list(jm, "actions", true);
        {
            // The surrounding block ends this scope before the bindings are read, so that their
            // messages do not carry "actions" in the path.
            Reader::Scope sActs(r, "actions");
            for (std::size_t ai = 0; ai < actions.size(); ++ai) {
                Reader::Scope sAct(r, std::to_string(ai));
                const Json& ja = actions[ai];
                r.object(ja);
                std::unique_ptr<InputAction> a(new InputAction());
                a->map_ = map.get();
                a->name_ = r.text(ja, "name", true);
                a->id_ = r.text(ja, "id", false);
                a->expectedControlType_ = r.text(ja, "expectedControlType", false);
                a->processors_ = r.text(ja, "processors", false);
                a->interactions_ = r.text(ja, "interactions", false);
                std::string type = r.text(ja, "type", true);
                if (type == "Value")
                    a->type_ = InputActionType::Value;
                else if (type == "Button")
                    a->type_ = InputActionType::Button;
                else if (type == "PassThrough")
                    a->type_ = InputActionType::PassThrough;
                else {
                    Reader::Scope s(r, "type");
                    r.fail("unknown action type \"" + type + "\" (expected Value, Button or PassThrough)");
                }
                if (a->name_.empty() || map->FindAction(a->name_)) {
                    Reader::Scope s(r, "name");
                    r.fail(a->name_.empty()
                               ? "an action needs a name"
                               : "a second action named \"" + a->name_ + "\" in map \"" + map->name_ + "\"");
                }
                map->actions_.push_back(std::move(a));
            }
        }

        const Json& bindings = r.list(jm, "bindings", false);
        Reader::Scope sBinds(r, "bindings");
        for (std::size_t bi = 0; bi < bindings.size(); ++bi) {
            Reader::Scope sB(r, std::to_string(bi));
            const Json& jb = bindings[bi];
            r.object(jb);
            InputBinding b;
            b.id = r.text(jb, "id", false);
            b.name = r.text(jb, "name", false);
            b.path = r.text(jb, "path", true);
            b.interactions = r.text(jb, "interactions", false);
            b.processors = r.text(jb, "processors", false);
            b.groups = r.text(jb, "groups", false);
            b.action = r.text(jb, "action", true);
            b.isComposite = r.flag(jb, "isComposite");
            b.isPartOfComposite = r.flag(jb, "isPartOfComposite");
            if (b.isComposite && b.isPartOfComposite)
                r.fail("a binding cannot be a composite and a part of one");
            map->bindings_.push_back(b);
            // An empty action is accepted and resolve() passes over it. Otherwise the action may
            // be given by name or id, and has to be in this same map.
            if (!b.action.empty() && !map->FindAction(b.action)) {
                Reader::Scope s(r, "action");
                r.fail("no action \"" + b.action + "\" in map \"" + map->name_ + "\"");
            }

            if (b.isComposite) {
                Reader::Scope s(r, "path");
                if (!compositeMode(b.path)) {
                    const bool hasParams = b.path.starts_with("2DVector(") || b.path.starts_with("Dpad(");
                    r.fail(hasParams ? "unknown composite parameters in \"" + b.path +
                                           "\" (expected mode=0, 1 or 2)"
                                     : "unknown composite \"" + b.path + "\" (expected 2DVector)");
                }
                // A composite's path names no control, so the control check at the end of the loop
                // would refuse it.
                continue;
            }

            if (b.isPartOfComposite) {
                const InputBinding* owner = nullptr;
                // Walks back from the binding before the one just added. With a composite, "up"
                // and the new "down" in the list, k is 1 (a part, go on) and then 0 (the
                // composite, found). A plain binding in between ends the search, because parts
                // have to follow their composite directly.
                for (std::size_t k = map->bindings_.size() - 1; k-- > 0;) {
                    if (map->bindings_[k].isComposite) {
                        owner = &map->bindings_[k];
                        break;
                    }
                    if (!map->bindings_[k].isPartOfComposite) break;
                }
                if (!owner) {
                    Reader::Scope s(r, "isPartOfComposite");
                    r.fail("a composite part with no composite before it");
                }
                // evaluate() uses the direction as an index without testing it, so an unknown name
                // has to stop the load here.
                if (directionFromName(b.name) < 0) {
                    Reader::Scope s(r, "name");
                    r.fail("unknown part \"" + b.name +
                           "\" of a 2D composite (expected up, down, left or right)");
                }
                // Compared as written: a part that gives the action's id while its composite gives
                // the name is refused.
                if (b.action != owner->action) {
                    Reader::Scope s(r, "action");
                    r.fail("a part's action \"" + b.action + "\" differs from its composite's \"" +
                           owner->action + "\"");
                }
            }
            // An empty path is a slot without a control, which an override can fill later.
            if (!b.path.empty() && !parseControl(b.path)) {
                Reader::Scope s(r, "path");
                r.fail("unknown control \"" + b.path + "\"");
            }
        }
        // Runs once all of this map's bindings are in, since the sources keep pointers into the
        // list and adding to it could move the elements.
        map->resolve();
        asset->maps_.push_back(std::move(map));
    }

    const Json& schemes = r.list(doc, "controlSchemes", false);
    Reader::Scope sSchemes(r, "controlSchemes");
    for (std::size_t si = 0; si < schemes.size(); ++si) {
        Reader::Scope sS(r, std::to_string(si));
        const Json& js = schemes[si];
        r.object(js);
        // Schemes are stored as written; their groups and device paths are not compared with the
        // bindings.
        ControlScheme cs;
        cs.name = r.text(js, "name", true);
        cs.bindingGroup = r.text(js, "bindingGroup", false);
        const Json& devs = r.list(js, "devices", false);
        Reader::Scope sD(r, "devices");
        for (std::size_t di = 0; di < devs.size(); ++di) {
            Reader::Scope sDev(r, std::to_string(di));
            r.object(devs[di]);
            ControlScheme::Device d;
            d.devicePath = r.text(devs[di], "devicePath", true);
            d.isOptional = r.flag(devs[di], "isOptional");
            d.isOR = r.flag(devs[di], "isOR");
            cs.devices.push_back(std::move(d));
        }
        asset->schemes_.push_back(std::move(cs));
    }
    // The player's own bindings go on top of every document read for live input.
    if (input) {
        // Entered last, when nothing more of the document can be refused, so the hub does not hold
        // a half-read asset.
        input->actionHub()->assets.push_back(asset.get());
        // The result is ignored on purpose: an override whose id is not in this document, or whose
        // path is refused, leaves the bindings as they are and does not stop the load.
        for (auto& [id, path] : input->bindingOverrides().paths()) asset->applyBindingOverride(id, path);
    }
    return asset;
}

}  // namespace booster
