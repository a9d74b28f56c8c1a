#pragma once
// Callbacks with identity. Two callbacks are the same callback when they call the same member
// function on the same object (or the same free function). Callbacks made from closures are
// each their own callback: copies of one closure callback compare equal, two separately made
// closures never do. A callback bound to an engine object reads as dead once that object is
// destroyed.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"

namespace gw {

namespace detail {
inline uint64_t NextClosureId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

template <class... Args>
class Callback {
public:
    using Fn = std::function<void(Args...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}

    // A closure: its own identity.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Callback> &&
                                                !std::is_pointer_v<std::decay_t<F>>>>
    Callback(F&& f) : fn_(std::forward<F>(f)), closureId_(detail::NextClosureId()) {}

    // A free function: the same function is the same callback.
    Callback(void (*f)(Args...)) {
        if (!f) return;
        fn_ = f;
        target_ = nullptr;
        SetMethodKey(f);
    }

    // A member function on an object. When the object is an engine object or component, the
    // callback dies with it.
    template <class T, class M>
    static Callback Bind(T* obj, M method) {
        Callback c;
        if (!obj) return c;
        c.fn_ = [obj, method](Args... a) { (obj->*method)(std::forward<Args>(a)...); };
        c.target_ = static_cast<const void*>(obj);
        c.SetMethodKey(method);
        if constexpr (std::is_base_of_v<engine::Tracked, T>) {
            c.life_ = obj->LifeToken();
            c.tracked_ = true;
        }
        return c;
    }

    // A closure that belongs to an engine object: it dies with the object.
    template <class F>
    static Callback Owned(const engine::Tracked* owner, F&& f) {
        Callback c(std::forward<F>(f));
        if (owner) {
            c.life_ = owner->LifeToken();
            c.tracked_ = true;
            c.target_ = owner;
        }
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    // False when empty or when its engine object has been destroyed.
    bool IsAlive() const { return fn_ && (!tracked_ || !life_.expired()); }
    const void* Target() const { return target_; }

    void operator()(Args... a) const { fn_(std::forward<Args>(a)...); }

    bool operator==(const Callback& o) const {
        if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
        if (closureId_ || o.closureId_) return closureId_ == o.closureId_;
        return target_ == o.target_ && keySize_ == o.keySize_ &&
               std::memcmp(key_, o.key_, keySize_) == 0;
    }
    bool operator!=(const Callback& o) const { return !(*this == o); }

private:
    template <class M>
    void SetMethodKey(M m) {
        static_assert(sizeof(M) <= sizeof(key_), "method pointer too large");
        std::memset(key_, 0, sizeof(key_));
        std::memcpy(key_, &m, sizeof(M));
        keySize_ = sizeof(M);
    }

    Fn fn_;
    const void* target_ = nullptr;
    unsigned char key_[32] = {};
    size_t keySize_ = 0;
    uint64_t closureId_ = 0;
    std::weak_ptr<char> life_;
    bool tracked_ = false;
};

} // namespace gw

// The no-argument callback of the scene framework (closed, loaded and animation-ended notices).
using NoParamCallback = gw::Callback<>;
