#pragma once

#include <atomic>

// A lock-free value shared between the audio thread and the editor. No field's
// meaning depends on another's, so relaxed ordering is all that is needed.
template <typename T>
class RelaxedAtomic
{
public:
    static_assert (std::atomic<T>::is_always_lock_free, "shared fields must be lock-free");

    constexpr RelaxedAtomic (T initial) noexcept : value (initial) {}

    T get() const noexcept                     { return value.load (std::memory_order_relaxed); }
    void set (T newValue) noexcept             { value.store (newValue, std::memory_order_relaxed); }

    operator T() const noexcept                { return get(); }
    RelaxedAtomic& operator= (T newValue) noexcept { set (newValue); return *this; }

    RelaxedAtomic (const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator= (const RelaxedAtomic&) = delete;

private:
    std::atomic<T> value;
};
