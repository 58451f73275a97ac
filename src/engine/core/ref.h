#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace engine {

// The base of whatever a Ref can point to.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    bool alive() const { return generations_[slot_] == generation_; }

protected:
    Tracked();
    ~Tracked() { Expire(); }
    // From here on every Ref to this tests false.
    void Expire();

private:
    template <class T>
    friend class Ref;
    [[noreturn]] static void ThrowDead();

    static std::uint32_t* generations_;  // by slot; slot 0 belongs to the empty Ref and never matches
    std::uint32_t slot_;
    std::uint32_t generation_;
};

// A checked handle. It tests false while empty or once its target is destroyed, and using it then is a DataError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target == nullptr) return;
        slot_ = static_cast<const Tracked*>(target)->slot_;
        generation_ = static_cast<const Tracked*>(target)->generation_;
    }
    Ref(T& target) : Ref(&target) {}
    template <class Derived>
    requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>) Ref(const Ref<Derived>& other)
        : Ref(other.get()) {}

    explicit operator bool() const { return Tracked::generations_[slot_] == generation_; }
    T* get() const { return *this ? target_ : nullptr; }
    T* operator->() const {
        if (!*this) Tracked::ThrowDead();
        return target_;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }

private:
    T* target_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
