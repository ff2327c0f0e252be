#pragma once
// The first live T of one object, kept between frames: looked up again only once a component has
// been added (anywhere) or anything removed, the only ways an object's answer to get<T>() changes.
// For components that ask for a neighbour every frame.
#include <cstdint>

#include "platform/core/Engine.h"

namespace booster {

template <class T>
class FirstComponent {
  public:
    T* of(const SceneObject& object) {
        const std::uint64_t added = object.engine().componentsAdded(), removed = Tracked::removals();
        if (&object != object_ || added != added_ || removed != removed_) [[unlikely]] {
            found_ = object.get<T>();
            object_ = &object;
            added_ = added;
            removed_ = removed;
        }
        return found_;
    }

  private:
    const SceneObject* object_ = nullptr;
    T* found_ = nullptr;
    std::uint64_t added_ = 0, removed_ = 0;
};

}  // namespace booster
