/*
 * Keeps the player's records in one process-wide array indexed by RecordSlot, beside parallel
 * arrays for the factories and the stored keys. A record is built on first access and owned here;
 * callers get plain pointers, which stay valid until the slot is replaced or cleared.
 */
#include "state/framework/PlayerRecords.h"

namespace {
std::size_t Index(RecordSlot s) { return static_cast<std::size_t>(s); }

// Entries are matched to RecordSlot by position alone, so a slot inserted in the enum needs its
// row at the same place. Slot 7, Accessory, is the eighth row: "assetsory_data", cloud member "0".
const std::array<RecordSlotInfo, PlayerRecords::kCount> kSlotInfo = {{
    {"info", "i"},
    {"quest", "qe"},
    {"money", "mo"},
    {"user_info", "ui"},
    {"shop_data", "sh"},
    {"social_data", "so"},
    {"daily_data", "da"},
    {"assetsory_data", "0"},
    {"guide", "1"},
    {"crystal_mine", "cm"},
    {"game_event_data", "2"},
    {"game_event_offline_data", "03"},
    {"tournament_user_data", "04"},
    {"quest_daily", "05"},
    {"quest_weekly", "06"},
    {"ads_data", "07"},
    {"compensation", "08"},
    {"notification_config", "09"},
    {"setting", ""},
    {"analytics_data", ""},
    {"version_update_data", ""},
    {"tutorial_data", ""},
}};

std::array<PlayerRecords::Factory, PlayerRecords::kCount>& Factories() {
    static std::array<PlayerRecords::Factory, PlayerRecords::kCount> factories{};
    return factories;
}

std::array<std::unique_ptr<IData>, PlayerRecords::kCount>& Records() {
    static std::array<std::unique_ptr<IData>, PlayerRecords::kCount> records;
    return records;
}
} // namespace

// The slot must be a real one: COUNT is not checked here, unlike in the other functions that take
// a slot.
const RecordSlotInfo& PlayerRecords::SlotInfo(RecordSlot slot) { return kSlotInfo[Index(slot)]; }

void PlayerRecords::SetFactory(RecordSlot slot, Factory factory) {
    if (slot == RecordSlot::COUNT) return;
    Factories()[Index(slot)] = std::move(factory);
}

const PlayerRecords::Factory& PlayerRecords::FactoryOf(RecordSlot slot) {
    static const Factory none;
    return slot == RecordSlot::COUNT ? none : Factories()[Index(slot)];
}

IData* PlayerRecords::Record(RecordSlot slot) {
    if (slot == RecordSlot::COUNT) return nullptr;
    auto& r = Records()[Index(slot)];
    // A factory that returns null leaves the slot empty, and the next access calls it again.
    if (!r) {
        const Factory& f = Factories()[Index(slot)];
        if (f) r = f();
    }
    return r.get();
}

IData* PlayerRecords::Existing(RecordSlot slot) {
    return slot == RecordSlot::COUNT ? nullptr : Records()[Index(slot)].get();
}

IData* PlayerRecords::Replace(RecordSlot slot, std::unique_ptr<IData> record) {
    if (slot == RecordSlot::COUNT) return nullptr;
    auto& r = Records()[Index(slot)];
    // Destroys the record that was there, so pointers to it end here. A null record empties the
    // slot.
    r = std::move(record);
    return r.get();
}

void PlayerRecords::Clear() {
    auto& records = Records();
    // The test comes before the decrement takes effect in the body, so the unsigned index runs
    // from 21 down to 0 without wrapping. Factories stay registered, and a later access builds a
    // fresh record.
    for (std::size_t i = kCount; i-- > 0;) records[i].reset();
}
