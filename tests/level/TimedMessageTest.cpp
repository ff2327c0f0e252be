// The self-clearing message line: how long a message stays, its fade, a new message over an old
// one, and the plate behind the line that shows only with a message.
#include <gtest/gtest.h>

#include "level/LevelTypes.h"
#include "level/Timed_Message.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Support.h"

namespace booster::test {
namespace {

// An engine holding one message line, with no scene loaded. The pointers refer to components the
// engine owns, so they are good only as long as this struct. With 1 s of showing and 0.5 s of
// fade, a message is gone 1.5 s after it is set.
struct MessageLine {
    Engine engine{EngineConfig{assetsDir(), 1, true}};
    Text* text = nullptr;
    Image* plate = nullptr;
    Timed_Message* message = nullptr;

    explicit MessageLine(bool withPlate) {
        registerLevelTypes(engine.types());
        if (withPlate) {
            plate = &engine.createObject("Plate").add<Image>();
            plate->setColor({0, 0, 0, 0.8f});
        }
        SceneObject& o = engine.createObject("Dialogue");
        text = &o.add<Text>();
        // Neither this alpha nor the plate's 0.8 is 1, so a fade that came back to full opacity
        // instead of the original colour would be noticed.
        text->setColor({1, 1, 0.6f, 0.9f});
        message = &o.add<Timed_Message>();
        message->showSeconds = 1;
        message->fadeSeconds = 0.5f;
        if (plate) message->plate = Ref<Graphic>(plate);
        // A frame without a message, in which the plate gets hidden before a test looks at it.
        runFrames(engine, 1);
    }
    float plateAlpha() const { return plate ? plate->color().a : -1; }
};

TEST(TimedMessage, AMessageStaysThenFadesAndClearsWithItsPlate) {
    for (bool withPlate : {false, true}) {
        SCOPED_TRACE(withPlate ? "with a plate" : "without a plate");
        MessageLine m(withPlate);
        if (withPlate) {
            EXPECT_FLOAT_EQ(m.plateAlpha(), 0) << "no message, no plate";
        }

        m.text->setText("HEALTH REFILLED");
        runFrames(m.engine, 1);
        EXPECT_FLOAT_EQ(m.text->color().a, 0.9f);
        if (withPlate) {
            EXPECT_FLOAT_EQ(m.plateAlpha(), 0.8f);
        }

        runSeconds(m.engine, 0.9);  // still in its showing time
        EXPECT_EQ(m.text->text(), "HEALTH REFILLED");
        EXPECT_FLOAT_EQ(m.text->color().a, 0.9f);

        // 0.9 + 0.35 = 1.25 s, so alpha is near 0.45; the wide bounds allow for frame rounding.
        runSeconds(m.engine, 0.35);  // half way through the fade
        EXPECT_GT(m.text->color().a, 0.2f);
        EXPECT_LT(m.text->color().a, 0.7f);
        if (withPlate) {
            // Each alpha is divided by its own full strength, so both must have faded by the same
            // share.
            EXPECT_NEAR(m.plateAlpha() / 0.8f, m.text->color().a / 0.9f, 1e-4f);
        }

        // Now about 1.65 s in, past the end at 1.5 s.
        runSeconds(m.engine, 0.4);
        EXPECT_EQ(m.text->text(), "");
        EXPECT_FLOAT_EQ(m.text->color().a, 0.9f) << "the next message shows at full strength";
        if (withPlate) {
            EXPECT_FLOAT_EQ(m.plateAlpha(), 0);
        }
    }
}

TEST(TimedMessage, ANewMessageRestartsTheClockAtFullStrength) {
    MessageLine m(true);
    m.text->setText("FIRST");
    runSeconds(m.engine, 1.3);  // fading
    ASSERT_LT(m.text->color().a, 0.9f);
    m.text->setText("SECOND");
    runFrames(m.engine, 1);
    EXPECT_FLOAT_EQ(m.text->color().a, 0.9f);
    EXPECT_FLOAT_EQ(m.plateAlpha(), 0.8f);
    // On the first message's clock this would be about 2.2 s, long cleared; SECOND survives only
    // if its own clock began at zero.
    runSeconds(m.engine, 0.9);
    EXPECT_EQ(m.text->text(), "SECOND");
    // Cleared by its writer: the plate goes with it.
    m.text->setText("");
    runFrames(m.engine, 1);
    EXPECT_FLOAT_EQ(m.plateAlpha(), 0);
}

}  // namespace
}  // namespace booster::test
