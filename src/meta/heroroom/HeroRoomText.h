#pragma once
// The small helpers the hero room's screens share: numbers as their texts show them, and showing or
// hiding a part that may be missing.
#include <cstdio>
#include <string>

#include "engine/core/Object.h"

namespace HeroRoomText {

// Two decimals ("1.50").
inline std::string Fixed2(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}
// The shortest form ("1.5", "12").
inline std::string Shortest(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
inline void Show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace HeroRoomText
