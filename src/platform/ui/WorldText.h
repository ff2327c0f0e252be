#pragma once
// A text label in the world at its object's position (floating pickup texts), drawn over the
// world sprites of the main camera and under the interface. The position is the point given by
// the alignment: with centre/middle the text is centred on the object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Font.h"
#include "platform/ui/Text.h"

namespace booster {

class WorldText : public Component {
  public:
    FontRef font;       // none: the game's pixel font
    float size = 0.5f;  // line height in world units (times the object's scale)
    HorizontalAlign horizontalAlignment = HorizontalAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    int sortingOrder = 0;  // among world texts

    static void describe(TypeBuilder<WorldText>& t);

    void setText(std::string t) { text_ = std::move(t); }
    const std::string& text() const { return text_; }
    void setColor(Color c) { color_ = c; }
    Color color() const { return color_; }
    const Font* resolvedFont() const;

  private:
    std::string text_;              // field "text"
    Color color_ = Color::white();  // field "color"
    mutable FontRef defaultFont_;
    mutable bool fontLookedUp_ = false;
};

}  // namespace booster
