// The engine's lists of components by type against the plain answer (every live object in
// creation order, each one's components in order, converted by dynamic_cast), through the changes
// that move things in and out of them: adding to old and new objects, removal, switching objects
// off and on, moving them, scene loads, and changes made while a list is being walked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MiniProject.h"
#include "platform/core/Engine.h"
#include "support/Support.h"

namespace booster {
namespace {

// A family with a second, non-component base, so that a conversion moves the pointer.
struct Shout {
    virtual ~Shout() = default;
    int volume = 7;
};
class Base : public Component {
  public:
    std::string label;
};
class Mid : public Base {};
class Leaf : public Mid, public Shout {};
class Other : public Component {};

template <class T>
std::vector<T*> plainAnswer(const Engine& engine, bool includeInactive) {
    std::vector<T*> out;
    for (SceneObject* o : engine.objects())
        if (includeInactive || o->activeInHierarchy())
            for (auto& c : o->components())
                if (c->alive())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Every list, active only and all, as the plain answer has it. A walk nested in another walk
// over the same list sees what the outer one sees, so it is left out there.
void expectLists(const Engine& engine, const std::string& when, bool walkToo = true) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(when + (all ? " (inactive too)" : ""));
        EXPECT_EQ(engine.findAll<Base>(all), plainAnswer<Base>(engine, all));
        EXPECT_EQ(engine.findAll<Mid>(all), plainAnswer<Mid>(engine, all));
        EXPECT_EQ(engine.findAll<Leaf>(all), plainAnswer<Leaf>(engine, all));
        EXPECT_EQ(engine.findAll<Shout>(all), plainAnswer<Shout>(engine, all));
        EXPECT_EQ(engine.findAll<Other>(all), plainAnswer<Other>(engine, all));
        EXPECT_EQ(engine.findAll<Component>(all), plainAnswer<Component>(engine, all));
        if (!walkToo) continue;
        std::vector<Base*> walked;
        engine.each<Base>([&](Base& b) { walked.push_back(&b); }, all);
        EXPECT_EQ(walked, plainAnswer<Base>(engine, all));
    }
}

struct Scene {
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
        return engine.createObject(name, parent);
    }
    SceneObject& object(const std::string& name) {
        for (SceneObject* o : engine.objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no " + name);
    }
};

// A, B (under A), C; each with a mix of types.
void standardScene(Scene& s) {
    auto& a = s.make("A");
    a.add<Leaf>();
    a.add<Other>();
    auto& b = s.make("B", &a);
    b.add<Mid>();
    b.add<Base>();
    auto& c = s.make("C");
    c.add<Other>();
    c.add<Leaf>();
}

struct Change {
    const char* name;
    std::function<void(Scene&)> act;
};

const Change kChanges[] = {
    {"AddToAnOlderObjectGoesAmongItsComponents", [](Scene& s) { s.object("A").add<Mid>(); }},
    {"AddToANewObjectGoesLast", [](Scene& s) { s.make("D").add<Leaf>(); }},
    {"RemovedObjectLeavesAtOnceAndAfterTheFrame",
     [](Scene& s) {
         s.engine.remove(s.object("A"));
         expectLists(s.engine, "before the frame ends");
         s.engine.frame(0.02);
     }},
    {"RemovedComponentLeaves",
     [](Scene& s) {
         s.engine.remove(*s.object("C").get<Leaf>());
         expectLists(s.engine, "before the frame ends");
         s.engine.frame(0.02);
     }},
    {"ParentSwitchedOffTakesItsChildrenOut", [](Scene& s) { s.object("A").setActive(false); }},
    {"ParentSwitchedBackOnBringsThemBackInOrder",
     [](Scene& s) {
         s.object("A").setActive(false);
         s.engine.frame(0.02);
         s.object("A").setActive(true);
     }},
    {"MovedUnderAnInactiveParent",
     [](Scene& s) {
         s.object("A").setActive(false);
         s.object("C").setParent(&s.object("A"));
     }},
    {"DisabledComponentsStayListed", [](Scene& s) { s.object("B").get<Mid>()->setEnabled(false); }},
    {"AddedToAnObjectAlreadyRemovedNeverShows",
     [](Scene& s) {
         SceneObject& a = s.object("A");
         s.engine.remove(a);
         a.add<Leaf>();
         s.engine.createObject("Late", &a).add<Base>();
     }},
    {"ManyRemovalsAndAdditionsOverFrames",
     [](Scene& s) {
         for (int i = 0; i < 30; ++i) {
             auto& o = s.make("N" + std::to_string(i), i % 3 ? nullptr : &s.object("C"));
             if (i % 2) o.add<Leaf>();
             o.add<Base>();
             if (i % 5 == 0) s.object("A").add<Leaf>();
             if (i % 4 == 0) s.engine.remove(o);
             if (i % 7 == 0) s.engine.frame(0.02);
         }
     }},
};

class ComponentLists : public ::testing::TestWithParam<Change> {};

TEST_P(ComponentLists, MatchThePlainAnswer) {
    // Lists asked for before the change are kept through it; lists first asked for afterwards
    // are built from what is there: both must agree with the plain answer.
    for (bool askedBefore : {true, false}) {
        SCOPED_TRACE(askedBefore ? "lists kept through the change" : "lists made after the change");
        Scene s;
        standardScene(s);
        s.engine.frame(0.02);
        if (askedBefore) expectLists(s.engine, "before");
        GetParam().act(s);
        expectLists(s.engine, "after");
        s.engine.frame(0.02);
        expectLists(s.engine, "a frame later");
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ComponentLists, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentLists, ConversionsReachTheRightPartOfTheObject) {
    Scene s;
    auto& o = s.make("O");
    o.add<Other>();
    Leaf& leaf = o.add<Leaf>();
    leaf.label = "leaf";
    leaf.volume = 11;
    for (int i = 0; i < 2; ++i) {  // the second time from what was learnt the first
        ASSERT_EQ(o.get<Shout>(), static_cast<Shout*>(&leaf));
        EXPECT_EQ(o.get<Shout>()->volume, 11);
        EXPECT_EQ(o.get<Base>()->label, "leaf");
        EXPECT_EQ(o.get<Mid>(), static_cast<Mid*>(&leaf));
        EXPECT_EQ(s.engine.findAll<Shout>().at(0)->volume, 11);
        EXPECT_EQ(o.getAll<Component>().size(), 2u);
        EXPECT_EQ(o.get<const Leaf>(), &leaf);
    }
}

// A walk sees the list as it was when it began: added components wait for the next walk (even
// those added to an object the walk has not reached), removed or switched-off ones are skipped
// from then on. A lookup made during the walk sees everything.
TEST(ComponentLists, WalkIsSafeAgainstChangesMadeDuringIt) {
    Scene s;
    standardScene(s);
    s.make("D").add<Base>();
    std::vector<std::string> visited;
    Base* dBase = s.object("D").get<Base>();
    s.engine.each<Base>([&](Base& b) {
        visited.push_back(b.object().name());
        if (b.object().name() == "A") {
            s.object("C").add<Base>();  // an object not yet reached
            s.make("E").add<Leaf>();
            s.engine.remove(*dBase);
            expectLists(s.engine, "during the walk", false);
        }
        if (b.object().name() == "B") s.object("C").setActive(false);
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "B"}));
    expectLists(s.engine, "after the walk");
    // Removals completed during a walk (their memory goes) leave no trace in it.
    s.object("C").setActive(true);
    visited.clear();
    s.engine.each<Base>([&](Base& b) {
        visited.push_back(b.object().name());
        if (b.object().name() == "A") {
            s.engine.remove(s.object("C"));
            s.engine.frame(0.02);
        }
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "B", "E"}));
    expectLists(s.engine, "after removals during a walk");
}

// Objects kept across a load keep their place in front of the new scene's.
TEST(ComponentLists, SceneLoadKeepsSurvivorsFirst) {
    test::MiniProject project;
    Engine engine{project.config()};
    engine.types().add<Base>("Base");
    engine.types().add<Leaf>("Leaf");
    engine.loadSceneFile(project.scene("one", R"({"objects": [
        {"name": "Old", "components": [{"type": "Base"}]},
        {"name": "Keep", "components": [{"type": "Leaf"}, {"type": "Base"}]}]})"));
    expectLists(engine, "first scene");
    for (SceneObject* o : engine.objects())
        if (o->name() == "Keep") o->keepAcrossLoads();
    engine.loadSceneFile(project.scene("two", R"({"objects": [
        {"name": "New", "components": [{"type": "Leaf"}],
         "children": [{"name": "Child", "active": false, "components": [{"type": "Base"}]}]}]})"));
    std::vector<std::string> names;
    for (Base* b : engine.findAll<Base>(true)) names.push_back(b->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Keep", "Keep", "New", "Child"}));
    expectLists(engine, "second scene");
}

}  // namespace
}  // namespace booster
