#pragma once
// Engine-internal: the cast behind GetComponent and its kin. A dynamic_cast that fails walks the
// class tree and compares type names, and the component searches fail on most components they
// look at; but whether a component of one dynamic type casts to T, and where its T part lies,
// is the same for every component of that type. So the answer is found by dynamic_cast once
// per dynamic type and kept (per thread, per T), and later casts read it.
#include <climits>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine::detail {

template <class T>
T* CastComponent(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        // Where the component part sits in its whole object: the same for every object of a
        // type unless the type holds more than one component part, which then casts the slow way.
        auto* self = reinterpret_cast<char*>(c);
        std::ptrdiff_t top = static_cast<char*>(dynamic_cast<void*>(c)) - self;
        struct Known {
            std::ptrdiff_t top;
            std::ptrdiff_t offset; // from the component part to the T part; kNone: no T part
        };
        static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
        thread_local std::unordered_map<const std::type_info*, Known> known;
        const std::type_info* type = &typeid(*c);
        auto it = known.find(type);
        if (it == known.end()) {
            T* t = dynamic_cast<T*>(c);
            Known k{top, t ? reinterpret_cast<char*>(t) - self : kNone};
            known.emplace(type, k);
            return t;
        }
        if (it->second.top != top) return dynamic_cast<T*>(c);
        if (it->second.offset == kNone) return nullptr;
        return reinterpret_cast<T*>(self + it->second.offset);
    }
}

} // namespace engine::detail
