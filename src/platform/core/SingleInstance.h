#pragma once
// The one-per-run rule of the countdown, the advertising and the leaderboard components: the
// first one made becomes `instance` and survives scene loads; a later one, arriving with another
// scene, removes its own object at creation and does nothing else.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace booster {

template <class T>
class SingleInstance {
  public:
    static T* instance() { return instance_.get(); }

  protected:
    // Call first thing in onCreate; false means this one lost and its object is being removed.
    bool claimInstance(T& self) {
        if (T* live = instance_.get(); live && live != &self) {
            self.engine().remove(self.object());
            return false;
        }
        instance_ = Ref<T>(&self);
        self.object().keepAcrossLoads();
        return true;
    }

  private:
    static inline Ref<T> instance_;
};

}  // namespace booster
