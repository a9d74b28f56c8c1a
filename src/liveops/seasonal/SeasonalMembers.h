#pragma once
// The saved members of a seasonal record, declared once on EventRecordWith<> (see
// EventRecordMembers.h) but read with the seasonal records' tolerant rules: a whole number that
// is missing or null reads as 0, one of the wrong kind reads as 0 and is logged (a true or false
// reads as 1 or 0); a list or a map keeps only its whole numbers. Nested records are read as every
// record reads them. Members are written as every listed record writes them.
//
//     const EventMembers::List& HalloweenEventData::Members() const {
//         using R = HalloweenEventData;
//         static const EventMembers::List list{Seasonal::Member("10", &R::numberSignIn), ...};
//         return list;
//     }
#include <cstdint>
#include <map>
#include <type_traits>
#include <vector>

#include "liveops/events/framework/EventRecordMembers.h"
#include "liveops/seasonal/SeasonalCommon.h"

namespace Seasonal {

struct TolerantRead {
    template <class T>
    void operator()(const nlohmann::json& in, const char* key, T& field) const {
        if constexpr (std::is_same_v<T, int32_t>) field = int32_t(ReadInt(in, key));
        else if constexpr (std::is_same_v<T, int64_t>) field = ReadInt(in, key);
        else if constexpr (std::is_same_v<T, std::vector<int>>) field = ReadIntList(in, key);
        else if constexpr (std::is_same_v<T, std::map<int, int>>) field = ReadIntMap(in, key);
        else {
            static_assert(EventMembers::detail::Nested<T>, "a seasonal member is a whole number, a list or map of them, or a record");
            EventMembers::StrictRead{}(in, key, field);
        }
    }
};

// A member of a seasonal record, read with the rules above.
template <class R, class T>
EventMembers::Field Member(const char* key, T R::*field, EventMembers::Reset reset = EventMembers::Always) {
    return EventMembers::Field(key, field, reset, TolerantRead{});
}

} // namespace Seasonal
