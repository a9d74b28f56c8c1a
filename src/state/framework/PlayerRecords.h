#pragma once
// The records of the player's state, one per RecordSlot, each made on first access by its slot's
// factory. The root record (BaseUser) registers the factories and runs loading, refreshing, the
// cloud body and restores over these slots; a record reaches a sibling record here, by slot and
// class, without depending on the root:
//
//     const Info& progress = PlayerRecords::Get<Info>(RecordSlot::Info);
//
// The records live until Clear() (the root's ResetInstance).
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/Log.h"
#include "state/framework/IData.h"

// In the field order of the root record.
enum class RecordSlot : int {
    Info,
    Quest,
    Money,
    UserInfo,
    ShopData,
    SocialData,
    Daily,
    Accessory,
    Guide,
    CrystalMine,
    EventData,
    OfflineEventData,
    TournamentUserData,
    DailyQuestUserData,
    WeeklyQuestUserData,
    AdsData,
    Compensation,
    NotificationConfig,
    Setting,
    AnalyticsData,
    DataVersion,
    TutorialData,
    COUNT
};

struct RecordSlotInfo {
    std::string_view key;         // stored key
    std::string_view cloudMember; // member of the cloud body; empty: stays on the device
};

class PlayerRecords {
public:
    using Factory = std::function<std::unique_ptr<IData>()>;
    static constexpr std::size_t kCount = static_cast<std::size_t>(RecordSlot::COUNT);

    static const RecordSlotInfo& SlotInfo(RecordSlot slot);
    static void SetFactory(RecordSlot slot, Factory factory);
    // The slot's factory; an empty one when none is registered.
    static const Factory& FactoryOf(RecordSlot slot);

    // The record of a slot, made by its factory on first access; null without a factory.
    static IData* Record(RecordSlot slot);
    // The record already made for a slot, or null (nothing is made).
    static IData* Existing(RecordSlot slot);
    // Puts `record` into the slot in place of the one there; returns it.
    static IData* Replace(RecordSlot slot, std::unique_ptr<IData> record);
    // The slot's record as a T: an empty slot without a factory gets a new T; a slot that holds
    // another class gets a new T, with an error line.
    template <class T>
    static T& Get(RecordSlot slot) {
        if (!Existing(slot) && !FactoryOf(slot)) return static_cast<T&>(*Replace(slot, std::make_unique<T>()));
        if (T* t = dynamic_cast<T*>(Record(slot))) return *t;
        Log::Error("[Data] Record slot holds another class: " + std::string(SlotInfo(slot).key));
        return static_cast<T&>(*Replace(slot, std::make_unique<T>()));
    }
    // Drops every record, the last slot first.
    static void Clear();
};
