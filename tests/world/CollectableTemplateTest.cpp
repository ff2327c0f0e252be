// The pickup templates: one per tag, each collected by the player after its delay, with the
// floating word and the pickup sound.
#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/ui/WorldText.h"
#include "player/PlayerWorld.h"
#include "world/CollectableTypes.h"
#include "world/Make_Collectable.h"
#include "world/Make_Text_World_Space.h"

namespace booster::test {
namespace {

TEST(CollectableTemplate, EveryPickupIsCollectedAndShowsItsTag) {
    for (const char* tag :
         {"Vaccine", "Health", "Axe", "Syringe", "Mask", "Spray", "Flamethrower", "Hazmat", "Drysuit"}) {
        SCOPED_TRACE(tag);
        PlayerWorld w;
        registerCollectableTypes(w.engine.types());
        w.standardLevel();
        auto pickupTemplate = w.engine.assets().get<Template>(std::string("Pickup_") + tag);
        SceneObject& o = w.engine.instantiate(*pickupTemplate, Vec3{2, 0.6f, 0});
        EXPECT_EQ(o.tag(), tag);
        auto* pickup = o.get<Make_Collectable>();
        ASSERT_NE(pickup, nullptr);
        EXPECT_FALSE(o.get<BoxCollider>()->enabled());  // armed only after the delay
        ASSERT_NE(pickup->pickupSound.get(), nullptr);
        Ref<SceneObject> ref(&o);
        w.seconds(0.6);
        w.keyDown(Key::D);
        for (int n = 0; n < 60 && !pickup->isCollected; ++n) w.frames(1);
        w.keyUp(Key::D);
        ASSERT_TRUE(pickup->isCollected);
        auto texts = w.engine.findAll<Make_Text_World_Space>();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->textLabel->text(), tag);
        // Its shadow says the same, drawn behind it.
        const auto labels = texts[0]->object().getAllInChildren<WorldText>();
        EXPECT_EQ(labels.size(), 2u);
        for (WorldText* t : labels) {
            EXPECT_EQ(t->text(), tag);
            if (t != texts[0]->textLabel.get()) {
                EXPECT_LT(t->sortingOrder, texts[0]->textLabel->sortingOrder);
            }
        }
        EXPECT_TRUE(ref);  // still playing its sound
        w.seconds(0.5);
        EXPECT_FALSE(ref);
    }
}

}  // namespace
}  // namespace booster::test
