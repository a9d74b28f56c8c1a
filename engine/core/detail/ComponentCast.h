#pragma once
// Engine-internal: the cast behind GetComponent and its kin. A dynamic_cast that fails walks the
// class tree and compares type names, and the component searches fail on most components they
// look at; but whether a component of one dynamic type casts to T, and where its T part lies,
// is the same for every component of that type. So the answer is found by dynamic_cast once
// per dynamic type and kept (per thread, per T, in a small table by type), and later casts read it.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine::detail {

template <class T>
T* CastComponent(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        // Where the component part sits in its whole object: the same for every object of a
        // type unless the type holds more than one component part (then a part that differs asks again).
        auto* self = reinterpret_cast<char*>(c);
        std::ptrdiff_t top = static_cast<char*>(dynamic_cast<void*>(c)) - self;
        struct Known {
            const std::type_info* type;
            std::ptrdiff_t top;
            std::ptrdiff_t offset; // from the component part to the T part; kNone: no T part
        };
        static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
        static constexpr unsigned kSlots = 32; // direct-mapped by type: a clash only re-asks
        thread_local Known known[kSlots] = {};
        const std::type_info* type = &typeid(*c);
        Known& k = known[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 59];
        if (k.type != type || k.top != top) {
            T* t = dynamic_cast<T*>(c);
            k = Known{type, top, t ? reinterpret_cast<char*>(t) - self : kNone};
            return t;
        }
        if (k.offset == kNone) return nullptr;
        return reinterpret_cast<T*>(self + k.offset);
    }
}

} // namespace engine::detail
