#pragma once
// A sprite (or, without one, a plain rectangle of its colour) stretched over its rectangle.
// fillAmount shows only the left part of it: 0 nothing, 0.5 the left half, 1 all; values below
// 0 count as 0 and above 1 as 1 (a health bar's fill).
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace booster {

class Image : public Graphic {
  public:
    SpriteRef sprite;

    static void describe(TypeBuilder<Image>& t);

    void setSprite(SpriteRef s) { sprite = std::move(s); }
    void setFillAmount(float amount) { fillAmount_ = amount; }
    // The amount as set; drawing clamps it to 0..1.
    float fillAmount() const { return fillAmount_; }

    void draw(const UiDrawContext& ctx, const Rect& rect) const override;

  private:
    float fillAmount_ = 1;  // field "fillAmount"
};

}  // namespace booster
