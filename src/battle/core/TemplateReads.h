#pragma once
// TemplateReads::Read(f, "key", member, "key2", member2, ...): reads a template's fields in the
// order given, each as its own kind's reader does (BulletUtils::Read for int, float and bool,
// Environments::Read for strings, lists, colours and points): a field missing or of another kind
// keeps the member's value.
#include <nlohmann/json_fwd.hpp>

#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/map/EnvironmentUtils.h"

namespace TemplateReads {

template <class T, class... Rest>
void Read(const nlohmann::json& f, const char* key, T& out, Rest&&... rest) {
    using BulletUtils::Read;
    using Environments::Read;
    Read(f, key, out);
    if constexpr (sizeof...(Rest) > 0) TemplateReads::Read(f, static_cast<Rest&&>(rest)...);
}

} // namespace TemplateReads
