#pragma once
// Hides objects that do not belong on this platform. On phones an object with invertBehaviour
// is hidden; on the desktop the rule is mirrored: objects without it (phone-only controls such
// as the store's rating button) are hidden, those with it stay.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Disable_On_Desktop : public Component {
  public:
    bool invertBehaviour = false;
    static void describe(TypeBuilder<Disable_On_Desktop>& t) {
        t.field("invertBehaviour", &Disable_On_Desktop::invertBehaviour);
    }

  protected:
    void onStart() override;
};

}  // namespace booster
