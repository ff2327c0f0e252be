/*
 * Turns JSON documents into checked component settings and runs component operations by name. A
 * registry of type descriptions tells which fields and operations exist, and the codecs parse each
 * value into a prepared form, reporting bad input through LoadContext with its file and JSON path.
 * References between objects are only noted while a document is read; resolveLinks() fills in
 * their node indexes afterwards, and apply() then turns those indexes into objects for each
 * Instance. The address given to link() must therefore stay valid from reading until resolution.
 * At run time EventList::invoke() passes the stored calls to invokeOperation().
 */
#include "platform/core/Reflection.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace booster {

// The first match wins. extends() appends copies of the base's entries without looking for equal
// names, so the order of registration decides which of two equal names is found. The pointer is
// into the vector and lasts only while that vector is not grown.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

// The name is checked before anything is stored, so a refused type leaves all three containers
// unchanged.
const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name))
        throw std::logic_error("two component types registered under one name: " + info->name);
    // The maps keep plain pointers to the heap object. They stay good when types_ grows, because
    // only the unique_ptr moves, not the TypeInfo it owns.
    const TypeInfo* p = info.get();
    byName_[p->name] = p;
    // Plain assignment: a class registered under a second name makes of() return the newer entry,
    // while find() still knows both names.
    byType_[p->type] = p;
    types_.push_back(std::move(info));
    return *p;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    // The map is keyed by std::string and has no lookup by string_view, hence the temporary
    // string.
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::of(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The order is that of registration, since it follows types_ and not the unordered maps.
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

bool invokeOperation(SceneObject& object, std::string_view name, const Arg& arg,
                     std::string_view componentType) {
    // Copy the list: an operation may add or remove components.
    std::vector<Component*> comps;
    for (auto& c : object.components()) comps.push_back(c.get());
    for (Component* c : comps) {
        // An earlier entry in the copied list may have been marked dead, and a component without a
        // registered type has no operation table to search.
        if (!c->alive() || !c->type()) continue;
        // The type name must match exactly; a component of a derived type registered under its own
        // name is passed over.
        if (!componentType.empty() && c->type()->name != componentType) continue;
        if (const OperationInfo* op = c->type()->operation(name)) {
            op->call(*c, arg);
            // Returns straight after the call, so at most one component acts and nothing from the
            // copied list is touched once the operation has changed the object.
            return true;
        }
    }
    return false;
}

void EventList::invoke() const {
    // Copy: a call may replace this very list (a panel switched off and on again).
    auto calls_ = calls;
    for (auto& call : calls_) {
        SceneObject* target = call.target.get();
        // A call with no target is skipped silently. A target that lacks the operation gives a
        // warning, and in both cases the later calls still run.
        if (!target) continue;
        if (!invokeOperation(*target, call.operation, call.arg, call.componentType))
            log::warn("no operation " + call.operation + " on " + target->name());
    }
}

// The words are made to follow "expected ..., got" in error messages. Floats get their own wording
// so that a refused 2.5 reads differently from a whole number.
const char* jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a number";
        default:
            return "something else";
    }
}

float finiteFloat(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail(std::string("expected a number, got ") + jsonTypeName(j));
    // The range is tested as a double, before narrowing: 1e39 is a finite double but exceeds the
    // largest float (about 3.4e38), so it is refused here. Tiny values such as 1e-60 pass and
    // become 0.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        ctx.fail("number out of range (not a finite float)");
    return static_cast<float>(d);
}

// Accepts 3 and 3.0 but not 3.5. A float must also be below 1e15 in size, which keeps the later
// cast to long long well defined; 3e9 counts as whole and is then refused by the 32-bit range
// test.
int wholeInt(const Json& j, LoadContext& ctx) {
    // 3.0 is a whole number too, however it was written.
    const bool whole =
        j.is_number_integer() || (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>() &&
                                  std::abs(j.get<double>()) < 1e15);
    if (!whole) ctx.fail(std::string("expected a whole number, got ") + jsonTypeName(j));
    // Must come before the conversion to long long: 18446744073709551615 would turn into -1 there
    // and pass the range test below.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(INT32_MAX))
        ctx.fail("number out of range for a 32-bit integer");
    const auto v = j.is_number_integer() ? j.get<long long>() : static_cast<long long>(j.get<double>());
    if (v < INT32_MIN || v > INT32_MAX) ctx.fail("number out of range for a 32-bit integer");
    return static_cast<int>(v);
}

// The JSON spelling picks the variant member: 3 becomes an int, 3.0 a float. Null gives the empty
// argument. argValue() later converts between int and float to suit the operation's parameter.
Arg prepareArg(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    // Tested before is_number(), which is true for integers as well and would turn them all into
    // floats.
    if (j.is_number_integer()) return wholeInt(j, ctx);
    if (j.is_number()) return finiteFloat(j, ctx);
    if (j.is_string()) return j.get<std::string>();
    ctx.fail(std::string("an argument must be a flag, a number or a text, got ") + jsonTypeName(j));
}

// ------------------------------------------------------------------------------------------

LoadContext::LoadContext(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

Assets& LoadContext::assets() const {
    return engine_.assets();
}
const LayerTable& LoadContext::layers() const {
    return engine_.layers();
}
const TypeRegistry& LoadContext::types() const {
    return engine_.types();
}

// Builds text such as "door.json: /nodes/0 (included from level.json: /objects/3)". The stack is
// walked backwards so that the nearest including file is named first; an empty path is written as
// "/".
std::string LoadContext::where() const {
    std::string p;
    for (auto& s : path_) p += "/" + s;
    if (p.empty()) p = "/";
    std::string w = file_ + ": " + p;
    for (auto it = fileStack_.rbegin(); it != fileStack_.rend(); ++it) {
        std::string outer;
        for (auto& s : it->second) outer += "/" + s;
        w += " (included from " + it->first + ": " + (outer.empty() ? "/" : outer) + ")";
    }
    return w;
}

void LoadContext::fail(const std::string& message) const {
    throw LoadError(where() + ": " + message);
}

// Starts a new file with an empty JSON path and sets the includer's file and path aside. Scopes
// opened after this must close before popFile(), because each Scope removes the last segment of
// whatever path is current.
void LoadContext::pushFile(std::string file) {
    fileStack_.emplace_back(std::move(file_), std::move(path_));
    file_ = std::move(file);
    path_.clear();
}

// Needs a matching pushFile() before it: back() on an empty stack is undefined.
void LoadContext::popFile() {
    file_ = std::move(fileStack_.back().first);
    path_ = std::move(fileStack_.back().second);
    fileStack_.pop_back();
}

// Grows the table on demand, so node must not be negative. The returned reference can dangle after
// a later call with a higher index, which may move the inner vectors.
std::vector<const TypeInfo*>& LoadContext::nodeTypes(int node) {
    if (static_cast<std::size_t>(node) >= nodeTypes_.size())
        nodeTypes_.resize(static_cast<std::size_t>(node) + 1);
    return nodeTypes_[static_cast<std::size_t>(node)];
}

bool LoadContext::nodeHas(int node, const std::function<bool(const TypeInfo&)>& test) const {
    // A node beyond the table simply had no types recorded, so the answer is no rather than an
    // error.
    if (node < 0 || static_cast<std::size_t>(node) >= nodeTypes_.size()) return false;
    for (auto* t : nodeTypes_[static_cast<std::size_t>(node)])
        if (test(*t)) return true;
    return false;
}

void LoadContext::addId(int node, const std::string& id) {
    if (id.empty()) fail("an id cannot be empty");
    // The key pairs the id with the current base, so two includes of one template can both define
    // "door" without clashing. try_emplace leaves the first entry alone and reports the duplicate.
    if (!ids_.try_emplace({currentBase(), id}, node).second) fail("the id \"" + id + "\" is given twice");
}

// Records the file, JSON path and base as they are now, because resolution happens after the
// reader has moved on. The caller must keep outNode in place until resolveLinks() has run.
void LoadContext::link(std::string path, int* outNode, NodeCheck check) {
    pending_.push_back({std::move(path), outNode, std::move(check), file_, path_, currentBase()});
}

// Returns -1 when nothing matches. With base -1, "World/Ladder" first looks up (-1, "World"); if
// that is node 4, it then looks up (4, "Ladder"). An id is sought only in the link's own document
// part.
int LoadContext::resolve(const std::string& path, int base) const {
    if (!path.empty() && path[0] == '#') {
        auto it = ids_.find({base, path.substr(1)});
        return it == ids_.end() ? -1 : it->second;
    }
    // At the top of a document base is -1, so an empty path or "." finds no node there; inside a
    // template it means the template's root.
    if (path.empty() || path == ".") return base;
    int current = base;  // -1: the top of the document
    std::string_view rest = path;
    if (rest.substr(0, 2) == "./") rest.remove_prefix(2);
    for (;;) {
        std::size_t slash = rest.find('/');
        auto it = childByName_.find({current, rest.substr(0, slash)});
        if (it == childByName_.end()) return -1;
        current = it->second;
        if (slash == std::string_view::npos) return current;
        rest.remove_prefix(slash + 1);
    }
}

void LoadContext::resolveLinks() {
    // Names are final only now (an include may rename the template's root); the first of equal
    // names under one parent is the one a path means.
    childByName_.clear();
    // The keys are views into the names held by nodes_, so nodes must not be added or renamed
    // while the links are being resolved.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        childByName_.try_emplace({nodes_[i].parent, std::string_view(nodes_[i].name)}, static_cast<int>(i));
    auto savedFile = file_;
    auto savedPath = path_;
    for (auto& p : pending_) {
        // Puts back the place where the link was written, so a failure here or inside the check
        // points at the reference itself and not at the end of the document.
        file_ = p.file;
        path_ = p.jsonPath;
        int node = resolve(p.path, p.base);
        if (node < 0) fail("no object \"" + p.path + "\" in this document");
        *p.out = node;
        // Runs after the index is stored, and by now the component types of every node in the
        // document are recorded, including nodes that come after the reference.
        if (p.check) p.check(node, *this);
    }
    pending_.clear();
    file_ = savedFile;
    path_ = savedPath;
}

// ------------------------------------------------------------------------------------------
// Codecs

namespace {
// Tests the kind first so the message can say which element was wrong; finiteFloat() then deals
// with the range.
float number(const Json& j, LoadContext& ctx, const char* what) {
    if (!j.is_number()) ctx.fail(std::string("expected a number for ") + what + ", got " + jsonTypeName(j));
    return finiteFloat(j, ctx);
}

// The size limits apply to arrays only. In an object, keys may be left out and those slots keep
// what the caller put in out, so callers fill it with defaults first.
void readFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, const char* keys,
                LoadContext& ctx) {
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount)
            ctx.fail("expected " + std::to_string(minCount) +
                     (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " +
                     std::to_string(j.size()));
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto s = ctx.scope(i);
            out[i] = number(j[i], ctx, "this element");
        }
        return;
    }
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            const char* pos = k.size() == 1 ? std::strchr(keys, k[0]) : nullptr;
            // The offset test also catches a key made of one NUL character: strchr then returns
            // the end of keys, whose offset equals maxCount for the key strings passed here.
            if (!pos || static_cast<std::size_t>(pos - keys) >= maxCount)
                ctx.fail("unexpected key \"" + k + "\"");
            auto s = ctx.scope(k);
            out[pos - keys] = number(v, ctx, "this key");
        }
        return;
    }
    ctx.fail(std::string("expected an array of numbers, got ") + jsonTypeName(j));
}
}  // namespace

void FieldCodec<Vec2>::prepare(const Json& j, Vec2& out, LoadContext& ctx) {
    float v[2] = {0, 0};
    readFloats(j, v, 2, 2, "xy", ctx);
    out = {v[0], v[1]};
}

void FieldCodec<Vec3>::prepare(const Json& j, Vec3& out, LoadContext& ctx) {
    float v[3] = {0, 0, 0};
    // Two numbers are enough: [1, 2] gives (1, 2, 0).
    readFloats(j, v, 2, 3, "xyz", ctx);
    out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::prepare(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        // Checking every digit up front means std::stoi below always gets two hex digits and
        // cannot throw.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        auto byte = [&](std::size_t i) {
            return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.f;
        };
        // "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, with alpha 1 because the last
        // pair is absent.
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
        return;
    }
    // Filled with ones so that a colour given as three numbers is opaque. The numbers are used as
    // written, without clamping to 0..1.
    float v[4] = {1, 1, 1, 1};
    readFloats(j, v, 3, 4, "rgba", ctx);
    out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<LayerMask>::prepare(const Json& j, LayerMask& out, LoadContext& ctx) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
        if (j.get<long long>() < 0 || j.get<std::uint64_t>() > UINT32_MAX)
            ctx.fail("a layer mask has 32 bits");
        // A number is taken as the bits themselves: 5 is binary 101 and selects layers 0 and 2.
        out.bits = static_cast<std::uint32_t>(j.get<long long>());
        return;
    }
    if (!j.is_array()) ctx.fail(std::string("expected a list of layer names, got ") + jsonTypeName(j));
    out.bits = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto s = ctx.scope(i);
        if (!j[i].is_string()) ctx.fail(std::string("expected a layer name, got ") + jsonTypeName(j[i]));
        int layer = ctx.layers().index(j[i].get<std::string>());
        if (layer < 0) ctx.fail("unknown layer \"" + j[i].get<std::string>() + "\"");
        // Names are combined by OR, so order and repeats make no difference, and an empty list
        // leaves the mask at 0.
        out.bits |= 1u << layer;
    }
}

void FieldCodec<AnimationCurve>::prepare(const Json& j, AnimationCurve& out, LoadContext& ctx) {
    // [[time, value], ...] or [{"time":…, "value":…, "inTangent":…, "outTangent":…}, ...]
    if (!j.is_array()) ctx.fail(std::string("expected a list of curve keys, got ") + jsonTypeName(j));
    out.keys.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto s = ctx.scope(i);
        CurveKey k;
        if (j[i].is_array()) {
            float v[4] = {0, 0, 0, 0};
            // Tangents may be left out: [0.5, 1] is time 0.5, value 1 and both tangents 0. The
            // order matches what detail::toJson() writes.
            readFloats(j[i], v, 2, 4, "tvio", ctx);
            k = {v[0], v[1], v[2], v[3]};
        } else if (j[i].is_object()) {
            for (auto& [key, val] : j[i].items()) {
                auto s2 = ctx.scope(key);
                // The value is read before the key is recognised, so an unknown key with a text
                // value is reported as a wrong number, not as an unexpected key.
                float f = number(val, ctx, "this key");
                if (key == "time")
                    k.time = f;
                else if (key == "value")
                    k.value = f;
                else if (key == "inTangent")
                    k.inTangent = f;
                else if (key == "outTangent")
                    k.outTangent = f;
                else
                    ctx.fail("unexpected key \"" + key + "\"");
            }
        } else {
            ctx.fail(std::string("expected a curve key, got ") + jsonTypeName(j[i]));
        }
        // Equal times are accepted, which allows two keys at one moment; only a step back in time
        // is refused.
        if (!out.keys.empty() && k.time < out.keys.back().time) ctx.fail("curve keys must be in time order");
        out.keys.push_back(k);
    }
}

// Null means no reference: the node stays -1, the check is never run, and Instance::node(-1) later
// yields a null object. For text, out must not move, since its address is kept for resolveLinks().
void prepareLink(const Json& j, NodeLink& out, LoadContext& ctx, LoadContext::NodeCheck check) {
    out.node = -1;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail(std::string("expected the path of an object, got ") + jsonTypeName(j));
    ctx.link(j.get<std::string>(), &out.node, std::move(check));
}

void FieldCodec<EventList>::prepare(const Json& j, Prepared& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail(std::string("expected a list of calls, got ") + jsonTypeName(j));
    // Sized once before the loop because prepareLink() keeps a pointer into each element; growing
    // the vector later would leave those pointers dangling.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto s = ctx.scope(i);
        const Json& c = j[i];
        if (!c.is_object()) ctx.fail(std::string("expected a call, got ") + jsonTypeName(c));
        PreparedCall& call = out[i];
        for (auto& [k, v] : c.items()) {
            if (k != "object" && k != "component" && k != "operation" && k != "arg")
                ctx.fail("unexpected key \"" + k + "\" in a call");
        }
        // contains() has to come first: operator[] on a const Json with a missing key is
        // undefined.
        if (!c.contains("operation") || !c["operation"].is_string())
            ctx.fail("a call needs an \"operation\" text");
        call.operation = c["operation"].get<std::string>();
        // With a component type named, the operation can be checked at once. Without one, it must
        // wait for the link check, when the target's components are known.
        if (c.contains("component")) {
            auto s2 = ctx.scope("component");
            if (!c["component"].is_string()) ctx.fail("expected a component type name");
            call.componentType = c["component"].get<std::string>();
            const TypeInfo* t = ctx.types().find(call.componentType);
            if (!t) ctx.fail("unknown component type \"" + call.componentType + "\"");
            if (!t->operation(call.operation))
                ctx.fail(call.componentType + " has no operation \"" + call.operation + "\"");
        }
        if (c.contains("arg")) {
            auto s2 = ctx.scope("arg");
            call.arg = prepareArg(c["arg"], ctx);
        }
        // Stays open through prepareLink(), so the recorded path ends in "/object" and late errors
        // point there.
        auto s2 = ctx.scope("object");
        if (!c.contains("object")) ctx.fail("a call needs an \"object\"");
        std::string op = call.operation, type = call.componentType;
        // The check runs after this function has returned, so it holds copies of both names. The
        // inner lambda may capture by reference because nodeHas() uses it on the spot.
        prepareLink(c["object"], call.link, ctx, [op, type](int node, LoadContext& lc) {
            bool ok = lc.nodeHas(node, [&](const TypeInfo& t) {
                return (type.empty() || t.name == type) && t.operation(op) != nullptr;
            });
            if (!ok) lc.fail("the object referred to has no component with the operation \"" + op + "\"");
        });
    }
}

void FieldCodec<EventList>::apply(const Prepared& p, EventList& out, const Instance& inst) {
    // Clearing first makes a repeated apply replace the calls instead of adding to them. Each
    // Instance supplies its own objects, so one prepared list can serve many copies of a template.
    out.calls.clear();
    for (auto& c : p)
        out.calls.push_back({Ref<SceneObject>(inst.node(c.link.node)), c.componentType, c.operation, c.arg});
}

}  // namespace booster
