#pragma once
// TemplateReads::Read(f, "key", member, "key2", member2, ...): reads a template's fields in the
// order given, each as its own kind's reader does (BulletUtils::Read for int, float and bool,
// Environments::Read for strings, lists, colours and points, the kind's own Read(value) for a kind
// that reads itself): a field missing or of another kind keeps the member's value.
//
// WithTemplateFields<Kind, Base>: a kind whose template adds fields of its own to its base's
// names them once, key and member in turn, in
//     auto TemplateFields() { return std::forward_as_tuple("speed", speed, "myEffect", myEffect); }
// and reads them in that order after the base's fields.
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/map/EnvironmentUtils.h"

namespace TemplateReads {

namespace detail {
template <class Json>
const Json* Find(const Json& f, const char* key) {
    auto it = f.find(key);
    return it != f.end() ? &*it : nullptr;
}
} // namespace detail

template <class T, class... Rest>
void Read(const nlohmann::json& f, const char* key, T& out, Rest&&... rest) {
    if constexpr (requires(T& kind, const nlohmann::json& value) { kind.Read(value); }) {
        // A kind that reads itself (a clip set) is handed the key's value whatever it holds.
        if (const auto* value = detail::Find(f, key)) out.Read(*value);
    } else {
        using BulletUtils::Read;
        using Environments::Read;
        Read(f, key, out);
    }
    if constexpr (sizeof...(Rest) > 0) TemplateReads::Read(f, static_cast<Rest&&>(rest)...);
}

} // namespace TemplateReads

template <class Kind, class Base>
class WithTemplateFields : public Base {
public:
    using Base::Base;
    void ReadFields(const nlohmann::json& fields) override {
        Base::ReadFields(fields);
        std::apply([&fields](auto&&... keysAndMembers) { TemplateReads::Read(fields, keysAndMembers...); },
                   static_cast<Kind&>(*this).TemplateFields());
    }
};
