#pragma once
// Field reflection. Every component type registers its class name, its editor fields (set by
// scene and template files) and the operations that buttons and animation events call by name:
//
//     void Door_Behaviour::describe(TypeBuilder<Door_Behaviour>& t) {
//         t.field("isCrusher", &Door_Behaviour::isCrusher)
//          .field("doorMoveSpeed", &Door_Behaviour::doorMoveSpeed)
//          .operation("Open", &Door_Behaviour::Open);
//     }
//
// A field's C++ type decides how its JSON value is read, through FieldCodec<T>. The codecs here
// cover numbers, text, vectors, colours, layer masks, references, arrays, enumerations, curves,
// event lists and named resources (any T with a static loadResource(Assets&, const std::string&)).
// Other subsystems add codecs for their own types by specialising FieldCodec.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace booster {

using Json = nlohmann::json;

class Assets;
class Engine;
class LoadContext;
class SceneObject;

// Objects built from one document, by node index; what references are resolved against.
class Instance {
  public:
    explicit Instance(std::vector<SceneObject*> nodes) : nodes_(std::move(nodes)) {}
    SceneObject* node(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < nodes_.size()
                   ? nodes_[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    const std::vector<SceneObject*>& nodes() const { return nodes_; }

  private:
    std::vector<SceneObject*> nodes_;
};

// A field value read and checked once, applied to every object built from the document.
struct PreparedField {
    virtual ~PreparedField() = default;
    virtual void apply(Component& target, const Instance& instance) const = 0;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<std::unique_ptr<PreparedField>(const Json&, LoadContext&)> prepare;
    // The field's value on a component of the type, as a scene file would write it (for the
    // component reference: a new component shows the defaults).
    std::function<Json(const Component&)> read;
    std::vector<std::string> choices;       // an enumeration's member names
    std::type_index target = typeid(void);  // the component type a component reference wants
};

// The argument of an operation called by name: none, a flag, a whole number, a number or a text.
using Arg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

// A scene object that a component finds by name while it runs ("Player", and there its
// Player_Base_Class). Declared with the type, so that the level checker and the component
// reference know what a scene must hold; a test compares them with the lookups the engine sees.
struct NamedLookup {
    std::string object;
    std::string component;  // the registered type it wants on that object; empty: the object itself
    bool required = true;   // false: the component does without it
};

// A resource a component loads by name while it runs ("Level_Finish_Audio"), declared so that
// the level checker can load it before a player gets there.
struct NamedResource {
    std::string name;
    std::function<void(Assets&)> load;  // throws when the name does not resolve
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;  // is the component of this type (or derived)?
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<NamedLookup> lookups;
    std::vector<NamedResource> resources;

    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
};

template <class C>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(std::string name, F C::*member);

    // Copies the fields and operations of an already registered base type.
    TypeBuilder& extends(const TypeInfo& base) {
        for (auto& f : base.fields) info_.fields.push_back(f);
        for (auto& o : base.operations) info_.operations.push_back(o);
        for (auto& l : base.lookups) info_.lookups.push_back(l);
        for (auto& r : base.resources) info_.resources.push_back(r);
        return *this;
    }

    // The component finds `object` by name (and there a `component`) and needs it to work.
    TypeBuilder& looksUp(std::string object, std::string component = {}) {
        info_.lookups.push_back({std::move(object), std::move(component), true});
        return *this;
    }
    // As looksUp, for an object the component does without.
    TypeBuilder& mayLookUp(std::string object, std::string component = {}) {
        info_.lookups.push_back({std::move(object), std::move(component), false});
        return *this;
    }
    // The component loads the resource `name` of type R (a sound, a controller) by name.
    template <class R>
    TypeBuilder& loads(std::string name) {
        info_.resources.push_back({name, [name](Assets& a) { a.get<R>(name); }});
        return *this;
    }

    template <class R>
    TypeBuilder& operation(std::string name, R (C::*fn)()) {
        info_.operations.push_back(
            {std::move(name), ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    template <class R, class A>
    TypeBuilder& operation(std::string name, R (C::*fn)(A));

  private:
    TypeInfo& info_;
};

// Every component type the engine can build by name.
class TypeRegistry {
  public:
    template <class C>
    // Registering the same class under the same name again is a no-op (set-ups that overlap, as
    // test fixtures do); another class under a taken name is a mistake and throws.
    const TypeInfo& add(std::string name) {
        if (const TypeInfo* known = find(name); known && known->type == std::type_index(typeid(C))) return *known;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(C);
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            info->create = [] { return std::make_unique<C>(); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        TypeBuilder<C> builder(*info);
        if constexpr (requires { C::describe(builder); }) C::describe(builder);
        return insert(std::move(info));
    }
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* of(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

  private:
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// Calls the operation `name` on the first component of `object` that has it (of type
// `componentType` when that is given). Returns false when none has it.
bool invokeOperation(SceneObject& object, std::string_view name, const Arg& arg = {},
                     std::string_view componentType = {});

// ---------------------------------------------------------------------------------------------
// Reading documents

// Where a document is being read: file, JSON path and the objects it defines. Errors name both.
class LoadContext {
  public:
    LoadContext(Engine& engine, std::string file);
    Engine& engine() const { return engine_; }
    Assets& assets() const;
    const LayerTable& layers() const;
    const TypeRegistry& types() const;

    // "file: /json/path: message", thrown as a LoadError.
    [[noreturn]] void fail(const std::string& message) const;
    std::string where() const;

    // Scoped JSON path segment.
    class Scope {
      public:
        Scope(LoadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.path_.push_back(std::move(segment)); }
        ~Scope() { ctx_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        LoadContext& ctx_;
    };
    Scope scope(std::string segment) { return Scope(*this, std::move(segment)); }
    Scope scope(std::size_t index) { return Scope(*this, std::to_string(index)); }

    // A reference to an object of this document, resolved once the whole document is read.
    // `check`, when given, may reject the object found (through fail()).
    using NodeCheck = std::function<void(int node, LoadContext& ctx)>;
    void link(std::string path, int* outNode, NodeCheck check = {});

    // Used by the document reader.
    struct NodeName {
        std::string name;
        int parent;
    };
    // Gives node `node` the id `id` in the current document part (the scene itself, or one
    // template include: a template's ids stay its own, however often it is included). A second
    // object with the same id there is an error.
    void addId(int node, const std::string& id);
    std::vector<NodeName>& nodeNames() { return nodes_; }
    std::vector<const TypeInfo*>& nodeTypes(int node);
    int currentBase() const { return baseStack_.empty() ? -1 : baseStack_.back(); }
    void pushBase(int node) { baseStack_.push_back(node); }
    void popBase() { baseStack_.pop_back(); }
    void pushFile(std::string file);
    void popFile();
    std::vector<std::string>& includeStack() { return includes_; }
    void resolveLinks();
    // Does node `node` carry a component for which `isInstance` holds?
    bool nodeHas(int node, const std::function<bool(const TypeInfo&)>& test) const;

  private:
    struct Pending {
        std::string path;
        int* out;
        NodeCheck check;
        std::string file;
        std::vector<std::string> jsonPath;
        int base;
    };
    int resolve(const std::string& path, int base) const;

    Engine& engine_;
    std::string file_;
    std::vector<std::string> path_;
    std::vector<std::pair<std::string, std::vector<std::string>>> fileStack_;
    std::vector<NodeName> nodes_;
    std::map<std::pair<int, std::string>, int> ids_;  // (document part, id) -> node
    std::map<std::pair<int, std::string_view>, int>
        childByName_;  // (parent, name) -> first node, for resolving
    std::vector<std::vector<const TypeInfo*>> nodeTypes_;
    std::vector<int> baseStack_;
    std::vector<std::string> includes_;
    std::vector<Pending> pending_;
};

// ---------------------------------------------------------------------------------------------
// Codecs

template <class T, class Enable = void>
struct FieldCodec;  // no codec: the field type cannot be set from files

template <class T>
struct ValueCodec {
    using Prepared = T;
    static void apply(const Prepared& p, T& out, const Instance&) { out = p; }
};

const char* jsonTypeName(const Json& j);

// A number that is finite as a float ("1e45" is not: it would reach the physics as infinity).
float finiteFloat(const Json& j, LoadContext& ctx);
// A whole number that fits an int.
int wholeInt(const Json& j, LoadContext& ctx);
// The argument of an operation called from a file: null, a flag, a number or a text.
Arg prepareArg(const Json& j, LoadContext& ctx);

template <>
struct FieldCodec<bool> : ValueCodec<bool> {
    static constexpr const char* name = "bool";
    static void prepare(const Json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.fail(std::string("expected true or false, got ") + jsonTypeName(j));
        out = j.get<bool>();
    }
};

template <>
struct FieldCodec<int> : ValueCodec<int> {
    static constexpr const char* name = "int";
    static void prepare(const Json& j, int& out, LoadContext& ctx) { out = wholeInt(j, ctx); }
};

template <>
struct FieldCodec<float> : ValueCodec<float> {
    static constexpr const char* name = "float";
    static void prepare(const Json& j, float& out, LoadContext& ctx) { out = finiteFloat(j, ctx); }
};

template <>
struct FieldCodec<std::string> : ValueCodec<std::string> {
    static constexpr const char* name = "string";
    static void prepare(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail(std::string("expected a text, got ") + jsonTypeName(j));
        out = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vec2> : ValueCodec<Vec2> {
    static constexpr const char* name = "vec2";
    static void prepare(const Json& j, Vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> : ValueCodec<Vec3> {
    static constexpr const char* name = "vec3";
    static void prepare(const Json& j, Vec3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> : ValueCodec<Color> {
    static constexpr const char* name = "color";
    static void prepare(const Json& j, Color& out, LoadContext& ctx);
};
template <>
struct FieldCodec<LayerMask> : ValueCodec<LayerMask> {
    static constexpr const char* name = "layer mask";
    static void prepare(const Json& j, LayerMask& out, LoadContext& ctx);
};
template <>
struct FieldCodec<AnimationCurve> : ValueCodec<AnimationCurve> {
    static constexpr const char* name = "curve";
    static void prepare(const Json& j, AnimationCurve& out, LoadContext& ctx);
};

// Enumerations are stored as whole numbers; a type may list member names through
// `std::vector<std::string> enumNames(E)` found by argument-dependent lookup.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : ValueCodec<E> {
    static constexpr const char* name = "enum";
    static void prepare(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<E>(wholeInt(j, ctx));
            return;
        }
        if constexpr (requires { enumNames(E{}); }) {
            if (j.is_string()) {
                auto names = enumNames(E{});
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (names[i] == j.get<std::string>()) {
                        out = static_cast<E>(i);
                        return;
                    }
                ctx.fail("unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        ctx.fail(std::string("expected an enumeration value, got ") + jsonTypeName(j));
    }
};

// Reference to an object of the same document: a path of names ("World/Ladder"; in a template,
// relative to its root, "." being the root itself) or "#id".
struct NodeLink {
    int node = -1;
};
void prepareLink(const Json& j, NodeLink& out, LoadContext& ctx, LoadContext::NodeCheck check = {});

template <>
struct FieldCodec<Ref<SceneObject>> {
    using Prepared = NodeLink;
    static constexpr const char* name = "object";
    static void prepare(const Json& j, Prepared& out, LoadContext& ctx) { prepareLink(j, out, ctx); }
    static void apply(const Prepared& p, Ref<SceneObject>& out, const Instance& inst) {
        out = Ref<SceneObject>(inst.node(p.node));
    }
};

// Reference to a component: the path of its object, and then the first component of the field's
// type there; or {"object": path, "component": "TypeName"} to name which one.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    struct Prepared {
        NodeLink link;
        std::string typeName;  // empty: the first component of the field's type
    };
    static constexpr const char* name = "component";
    static void prepare(const Json& j, Prepared& out, LoadContext& ctx) {
        const Json* path = &j;
        if (j.is_object()) {
            for (auto& [k, v] : j.items())
                if (k != "object" && k != "component") ctx.fail("unexpected key \"" + k + "\" in a component reference");
            if (!j.contains("object")) ctx.fail("a component reference needs an \"object\"");
            if (j.contains("component")) {
                auto s = ctx.scope("component");
                if (!j["component"].is_string()) ctx.fail("expected a component type name");
                out.typeName = j["component"].get<std::string>();
                const TypeInfo* t = ctx.types().find(out.typeName);
                if (!t) ctx.fail("unknown component type \"" + out.typeName + "\"");
                if (!t->create || !isOf(*t)) ctx.fail(out.typeName + " is not a component this field can hold");
            }
            path = &j["object"];
        }
        auto s = j.is_object() ? std::optional<LoadContext::Scope>(std::in_place, ctx, "object") : std::nullopt;
        std::string wanted = out.typeName;
        prepareLink(*path, out.link, ctx, [wanted](int node, LoadContext& c) {
            bool found = c.nodeHas(node, [&](const TypeInfo& t) {
                return wanted.empty() ? t.create && isOf(t) : t.name == wanted;
            });
            if (!found)
                c.fail(wanted.empty() ? "the object referred to has no component of the type this field needs"
                                      : "the object referred to has no " + wanted);
        });
    }
    static void apply(const Prepared& p, Ref<T>& out, const Instance& inst) {
        SceneObject* o = inst.node(p.link.node);
        if (!o) {
            out.reset();
            return;
        }
        if (p.typeName.empty()) {
            out = Ref<T>(o->template get<T>());
            return;
        }
        for (auto& c : o->components())
            if (c->alive() && c->type() && c->type()->name == p.typeName)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out = Ref<T>(t);
                    return;
                }
        out.reset();
    }

  private:
    static bool isOf(const TypeInfo& t) {
        auto probe = t.create();
        return dynamic_cast<T*>(probe.get()) != nullptr;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    using Inner = FieldCodec<T>;
    using Prepared = std::vector<typename Inner::Prepared>;
    static constexpr const char* name = "array";
    static void prepare(const Json& j, Prepared& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail(std::string("expected an array, got ") + jsonTypeName(j));
        out.resize(j.size());  // sized first: links point into the elements
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto s = ctx.scope(i);
            Inner::prepare(j[i], out[i], ctx);
        }
    }
    static void apply(const Prepared& p, std::vector<T>& out, const Instance& inst) {
        out.clear();
        out.resize(p.size());
        for (std::size_t i = 0; i < p.size(); ++i) Inner::apply(p[i], out[i], inst);
    }
};

// Named resources: the field holds the resource's name, null for none.
template <class T>
concept LoadableResource = requires(Assets& a, const std::string& n) {
    {T::loadResource(a, n)};
};

template <LoadableResource T>
struct FieldCodec<std::shared_ptr<T>, void> {
    using Prepared = std::shared_ptr<T>;
    static constexpr const char* name = "resource";
    static void prepare(const Json& j, Prepared& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) ctx.fail(std::string("expected a resource name, got ") + jsonTypeName(j));
        try {
            out = ctx.assets().template get<T>(j.get<std::string>());
        } catch (const std::exception& e) {
            ctx.fail(e.what());
        }
    }
    static void apply(const Prepared& p, std::shared_ptr<T>& out, const Instance&) { out = p; }
};

// A list of operations called by name, as buttons call them on press, release or click:
//   [{"object": "Player", "component": "Player_Base_Class", "operation": "AButtonDown"}]
struct BoundCall {
    Ref<SceneObject> target;
    std::string componentType;  // empty: the first component that has the operation
    std::string operation;
    Arg arg;
};
struct EventList {
    std::vector<BoundCall> calls;
    void invoke() const;
};
template <>
struct FieldCodec<EventList> {
    struct PreparedCall {
        NodeLink link;
        std::string componentType;
        std::string operation;
        Arg arg;
    };
    using Prepared = std::vector<PreparedCall>;
    static constexpr const char* name = "event list";
    static void prepare(const Json& j, Prepared& out, LoadContext& ctx);
    static void apply(const Prepared& p, EventList& out, const Instance& inst);
};

// ---------------------------------------------------------------------------------------------

namespace detail {
template <class F>
struct RefTarget {};
template <class T>
requires std::is_base_of_v<Component, T>
struct RefTarget<Ref<T>> {
    using type = T;
};

// A field's value written the way a scene file writes it. References and resources read as null:
// a component made from nothing has none.
template <class F>
Json toJson(const F& v) {
    if constexpr (std::is_same_v<F, bool> || std::is_arithmetic_v<F> || std::is_same_v<F, std::string>)
        return v;
    else if constexpr (std::is_enum_v<F>) {
        if constexpr (requires { enumNames(F{}); }) {
            auto names = enumNames(F{});
            auto i = static_cast<std::size_t>(v);
            if (i < names.size()) return names[i];
        }
        return static_cast<long long>(v);
    } else if constexpr (std::is_same_v<F, Vec2>)
        return Json::array({v.x, v.y});
    else if constexpr (std::is_same_v<F, Vec3>)
        return Json::array({v.x, v.y, v.z});
    else if constexpr (std::is_same_v<F, Color>)
        return Json::array({v.r, v.g, v.b, v.a});
    else if constexpr (std::is_same_v<F, LayerMask>)
        return v.bits == LayerMask::all().bits ? Json(-1) : Json(v.bits);
    else if constexpr (std::is_same_v<F, AnimationCurve>) {
        Json keys = Json::array();
        for (auto& k : v.keys) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
        return keys;
    } else if constexpr (requires {
                             v.begin();
                             v.size();
                         }) {
        Json items = Json::array();
        for (auto& e : v) items.push_back(toJson(e));
        return items;
    } else if constexpr (std::is_same_v<F, EventList>)
        return Json::array();
    else
        return nullptr;
}
}  // namespace detail

template <class C, class F>
struct PreparedFieldImpl final : PreparedField {
    F C::*member;
    typename FieldCodec<F>::Prepared value;
    explicit PreparedFieldImpl(F C::*m) : member(m) {}
    void apply(Component& target, const Instance& instance) const override {
        FieldCodec<F>::apply(value, static_cast<C&>(target).*member, instance);
    }
};

template <class C>
template <class F>
TypeBuilder<C>& TypeBuilder<C>::field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<F>::name;
    f.prepare = [member](const Json& j, LoadContext& ctx) -> std::unique_ptr<PreparedField> {
        auto p = std::make_unique<PreparedFieldImpl<C, F>>(member);
        FieldCodec<F>::prepare(j, p->value, ctx);
        return p;
    };
    f.read = [member](const Component& c) { return detail::toJson(static_cast<const C&>(c).*member); };
    if constexpr (std::is_enum_v<F>) {
        if constexpr (requires { enumNames(F{}); }) f.choices = enumNames(F{});
    }
    if constexpr (requires { typename detail::RefTarget<F>::type; })
        f.target = typeid(typename detail::RefTarget<F>::type);
    info_.fields.push_back(std::move(f));
    return *this;
}

namespace detail {
template <class A>
ArgKind argKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else
        return ArgKind::String;
}
template <class A>
std::decay_t<A> argValue(const Arg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return std::holds_alternative<bool>(a) && std::get<bool>(a);
    else if constexpr (std::is_integral_v<D>) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&a)) {
            // Out of range the conversion is undefined; the nearest end is what a designer means.
            constexpr auto lo = static_cast<double>(std::numeric_limits<D>::min());
            constexpr auto hi = static_cast<double>(std::numeric_limits<D>::max());
            const double v = *f;
            return v <= lo   ? std::numeric_limits<D>::min()
                   : v >= hi ? std::numeric_limits<D>::max()
                             : static_cast<D>(v);
        }
        return D{};
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        return D{};
    } else {
        if (auto* s = std::get_if<std::string>(&a)) return D(*s);
        return D{};
    }
}
}  // namespace detail

template <class C>
template <class R, class A>
TypeBuilder<C>& TypeBuilder<C>::operation(std::string name, R (C::*fn)(A)) {
    info_.operations.push_back({std::move(name), detail::argKindOf<A>(), [fn](Component& c, const Arg& a) {
                                    (static_cast<C&>(c).*fn)(detail::argValue<A>(a));
                                }});
    return *this;
}

}  // namespace booster
