#pragma once
// Weak references between scene objects and components. A reference reads as empty from the
// moment its target is removed, before the memory goes at the end of the frame, so "if it still
// exists" is a test on the reference and never a dangling pointer.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace booster {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Tracked {
  public:
    Tracked() : life_(std::make_shared<LifeToken>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->alive = false; }

    // A copy of the token's flag beside the object: the frame loop asks this of every component.
    bool alive() const { return alive_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    // Counts removals of anything tracked, so lists of live things need pruning only after one.
    static std::uint64_t removals() { return removals_; }

  protected:
    void markDead() {
        ++removals_;
        alive_ = false;
        life_->alive = false;
    }

  private:
    static inline std::uint64_t removals_ = 0;
    std::shared_ptr<LifeToken> life_;
    bool alive_ = true;  // last: a derived class's small fields may share its padding
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            life_ = target->lifeToken();
            token_ = target->lifeToken().get();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.rawUnchecked()), life_(other.token()), token_(other.rawToken()) {}

    // Everything runs on one thread, so an unexpired token cannot go between the two reads: no
    // lock (two atomic counts) for the many reads every frame.
    T* get() const {
        if (!ptr_ || life_.expired()) return nullptr;
        return token_->alive ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
        token_ = nullptr;
    }
    // Points the reference at `target` unless it already is (a list rebuilt every frame with
    // mostly the same targets then takes no reference count).
    void retarget(T* target) {
        if (target == ptr_ && target && !life_.owner_before(target->lifeToken()) &&
            !target->lifeToken().owner_before(life_))
            return;
        *this = Ref(target);
    }

    // For conversions only; may dangle.
    T* rawUnchecked() const { return ptr_; }
    const std::weak_ptr<LifeToken>& token() const { return life_; }
    const LifeToken* rawToken() const { return token_; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> life_;
    const LifeToken* token_ = nullptr;  // what life_ watches, read only while it has not expired
};

}  // namespace booster
