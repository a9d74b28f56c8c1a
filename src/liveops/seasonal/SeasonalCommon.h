#pragma once
// What the seasonal events share: the clock and day boundaries their records read, reading
// their static tables, the tolerant JSON members of their records, and the one commit that
// writes a claim, a spend or an exchange together with everything the grant touched.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "data/items/GiftItem.h"
#include "foundation/core/Log.h"
#include "liveops/events/framework/EventRecords.h"

class IChildrenData;

namespace Seasonal {

int64_t Now();
bool Synced();
// The length of a game day in seconds.
int64_t Day();
// The end of the current game day (scaled by the game-day length).
int64_t EndOfGameDay();
// 23:59:59 UTC of today's date on the synced clock (not scaled).
int64_t EndOfCalendarDay();

// The rows of a table; empty (logged by the hub) when it is missing.
template <class T>
std::vector<std::shared_ptr<T>> Rows(LocalDataType type) {
    BaseData& hub = BaseData::Instance();
    if (!hub.HasLocalData(type)) return {};
    auto all = hub.GetAllLocalData<T>(type);
    return all ? *all : std::vector<std::shared_ptr<T>>{};
}
template <class T>
std::shared_ptr<T> Row(LocalDataType type, int position) {
    auto rows = Rows<T>(type);
    if (position < 0 || size_t(position) >= rows.size()) return nullptr;
    return rows[size_t(position)];
}
// The row of a table with that Id; none when the table holds none.
template <class T>
std::shared_ptr<T> RowById(LocalDataType type, int id) {
    for (const auto& r : Rows<T>(type))
        if (r && r->Id() == id) return r;
    return nullptr;
}

// The live record of an event type as its class R; a fallback record (after the line
// "[Event] <name> record missing") when the records hold none of that class.
template <class R>
R& RecordOf(int eventType, const char* name) {
    if (auto* r = dynamic_cast<R*>(EventRecords::Get(eventType))) return *r;
    Log::Error(std::string("[Event] ") + name + " record missing");
    static R fallback;
    return fallback;
}

// Every gift of the list can still be granted (false for an empty list).
bool CanGrantAll(const LocalData::GiftList& gifts);

// Members of a record: a value of the wrong kind keeps the default (logged), never throws.
int64_t ReadInt(const nlohmann::json& in, const char* key, int64_t def = 0);
std::map<int, int> ReadIntMap(const nlohmann::json& in, const char* key);
std::vector<int> ReadIntList(const nlohmann::json& in, const char* key);
nlohmann::json WriteIntMap(const std::map<int, int>& m);

// The event roots and the records a grant or a spend changes, in one commit: a killed process
// keeps all of it or none.
void Commit();
// A grant the record has taken: the record is saved, the commit made, and the gifts handed back
// where granted asks for them.
void SaveGrant(IChildrenData& record, const LocalData::GiftList& gifts, LocalData::GiftList* granted);
// What a claim hands back once it has paid: the gifts it granted.
using Granted = std::function<void(const LocalData::GiftList&)>;
// Passes `gifts` through the reward flow and runs `pay` with the concrete gifts: at once, or after
// the player's pick when a gift is a choice. By then the claim has returned, so `pay` holds what it
// needs by value and reads the record and its row again. `pay` answers whether it paid; `then`
// hears the gifts when it did. False when the flow or `pay` refused at once; true when it paid or
// waits for the pick.
bool ClaimThrough(const LocalData::GiftList& gifts, std::function<bool(const LocalData::GiftList&)> pay,
                  Granted then);
// Removes and re-adds a listener on the app-wide dispatcher (the same listener object each
// time, so that it is never added twice).
void Listen(int eventId, const std::function<void(const std::any&)>& handler, const void* key);
// The app-wide post without payload, and with one.
void Post(int eventId);
void PostValue(int eventId, int value);
void ShowGifts(const LocalData::GiftList& gifts);
// The report of a store purchase that, once it went through, shows what it granted and posts the
// refresh of the event screens.
std::function<void(bool, const LocalData::GiftList&)> ShowWhenBought();
void Notice(const std::string& key);
std::string Text(const std::string& key);
// A header or rules text that is one key's translation, looked up each time it is shown.
std::function<std::string()> TextOf(std::string key);
// A count-down as hh:mm:ss; a time already past shows 00:00:00.
std::string Clock(int64_t seconds);

} // namespace Seasonal
