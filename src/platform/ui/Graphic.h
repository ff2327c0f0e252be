#pragma once
// Base of the interface elements that draw (Image, RawImage, Text). A graphic draws into its
// object's UiRect; with `raycastTarget` it also catches pointers, so that a panel's background
// keeps presses from reaching the controls behind it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/Texture.h"

namespace booster {

class Renderer;

// What a graphic needs to draw itself.
struct UiDrawContext {
    Renderer& renderer;
    float scale;  // view pixels per canvas unit
    int snap;     // view pixels per frame pixel: positions are rounded to multiples of it
    Color tint;   // multiplies the graphic's colour (a button's state)
    Vec2 snapped(Vec2 p) const;
    Rect snapped(const Rect& r) const;
};

class Graphic : public Component {
  public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }

    // `rect` in view pixels.
    virtual void draw(const UiDrawContext& ctx, const Rect& rect) const = 0;

  protected:
    // Registers the fields every graphic has ("color", "raycastTarget").
    template <class T>
    static void describeGraphic(TypeBuilder<T>& t) {
        t.field("color", static_cast<Color T::*>(&T::color_))
            .field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
    }
    Color color_ = Color::white();
};

Color multiply(Color a, Color b);

}  // namespace booster
