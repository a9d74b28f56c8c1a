/*
 * Gives seasonal records and windows one route to the state clock, saved JSON, the event
 * dispatcher and the reward flow. The readers turn a parsed record into plain values and fall back
 * to a default or an empty container when a member is absent or of another kind. ClaimThrough
 * wraps a payment in the gift check, and SaveGrant stores the record and then commits it with the
 * user's other records. The one state kept between calls is the listener table inside Listen,
 * which lives for the whole run.
 */
#include "liveops/seasonal/SeasonalCommon.h"

#include <cstdio>

#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/IChildrenData.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/StateClock.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/records/EventData.h"
#include "state/runes/Accessory.h"
#include "state/shop/DataUtils.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace Seasonal {

int64_t Now() { return StateClock::Now(); }
bool Synced() { return StateClock::IsSynced(); }
int64_t Day() { return StateClock::DayLength(); }
int64_t EndOfGameDay() { return StateClock::GameDayEndSeconds(); }
int64_t EndOfCalendarDay() { return StateClock::EndOfDaySeconds(); }

bool CanGrantAll(const LocalData::GiftList& gifts) {
    // Without this test an empty list would fall through the loop and count as grantable.
    if (gifts.empty()) return false;
    for (const LocalData::GiftItem& g : gifts)
        if (!DataUtils::CheckCanBuyItem(Data::BaseItem(g.Id, g.Quantity, g.Type))) return false;
    return true;
}

int64_t ReadInt(const nlohmann::json& in, const char* key, int64_t def) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return def;
    // A number stored as 5.0 is a float to the JSON library, so it fails this test and ends at the
    // log line with def.
    if (it->is_number_integer() || it->is_number_unsigned()) return it->get<int64_t>();
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    Log::Error(std::string("[Event] Saved member \"") + key + "\" is not a whole number; it starts afresh");
    return def;
}

std::map<int, int> ReadIntMap(const nlohmann::json& in, const char* key) {
    std::map<int, int> out;
    auto it = in.find(key);
    if (it == in.end() || !it->is_object()) return out;
    for (const auto& [k, v] : it->items()) {
        try {
            // JSON object keys are strings, so each is parsed back to an int. std::stoi throws on
            // "abc" and on a value beyond int; the catch sits inside the loop, so one bad key
            // loses its own entry and the rest are still read.
            if (v.is_number_integer()) out[std::stoi(k)] = v.get<int>();
        } catch (const std::exception&) {
            Log::Error("[Event] Saved key \"" + k + "\" is not a number; dropped");
        }
    }
    return out;
}

std::vector<int> ReadIntList(const nlohmann::json& in, const char* key) {
    std::vector<int> out;
    auto it = in.find(key);
    if (it == in.end() || !it->is_array()) return out;
    // Skipped elements leave no gap: [4, "x", 9] reads as {4, 9}, so a position in the result need
    // not match the position in the saved array.
    for (const auto& v : *it)
        if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

nlohmann::json WriteIntMap(const std::map<int, int>& m) {
    // A default json value is null; starting from an object writes an empty map as {}.
    nlohmann::json o = nlohmann::json::object();
    for (const auto& [k, v] : m) o[std::to_string(k)] = v;
    return o;
}

void Commit() {
    BaseUser& user = BaseUser::Instance();
    // A further record that a grant changes has to join this list, or its change is not part of
    // the same commit.
    SaveRecordsAtOnce({&user.EventData(), &user.OfflineEventData(), &user.MoneyData(), &user.InfoData(),
                       &user.Accessories(), &user.ShopData(), &user.QuestData()});
}

void Listen(int eventId, const std::function<void(const std::any&)>& handler, const void* key) {
    EventDispatcher* d = EventDispatcher::Instance;
    if (!d) return;
    // One listener object per key and event, made once and kept for the run.
    static std::map<std::pair<const void*, int>, EventDispatcher::Listener> listeners;
    // The handler is stored on the first call for this key and event. A different handler passed
    // later with the same pair is ignored, and whatever the first one captured must stay valid,
    // since entries are not erased.
    auto it = listeners.find({key, eventId});
    if (it == listeners.end())
        it = listeners.emplace(std::make_pair(key, eventId),
                               EventDispatcher::Listener([handler](engine::Component*, const std::any& p) { handler(p); }))
                 .first;
    d->RemoveListener(static_cast<EventID>(eventId), it->second);
    d->RegisterListener(static_cast<EventID>(eventId), it->second);
}

void Post(int eventId) {
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), static_cast<EventID>(eventId));
}

void PostValue(int eventId, int value) {
    if (EventDispatcher* d = EventDispatcher::Instance)
        d->PostEvent(EventDispatcher::Sender(d), static_cast<EventID>(eventId), std::any(value));
}

void ShowGifts(const LocalData::GiftList& gifts) {
    if (gifts.empty()) return;
    PopUpUtils::ShowGiftPopup(gifts);
}

std::function<void(bool, const LocalData::GiftList&)> ShowWhenBought() {
    // Captures nothing, so the callback does not depend on the lifetime of whoever asked for it.
    return [](bool ok, const LocalData::GiftList& gifts) {
        if (!ok) return;
        ShowGifts(gifts);
        Post(3);
    };
}

void Notice(const std::string& key) { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key)); }
void SaveGrant(IChildrenData& record, const LocalData::GiftList& gifts, LocalData::GiftList* granted) {
    record.AddStackSaveData();
    Commit();
    if (granted) *granted = gifts;
}

bool ClaimThrough(const LocalData::GiftList& gifts, std::function<bool(const LocalData::GiftList&)> pay,
                  Granted then) {
    enum class State { WAITING, PAID, REFUSED };
    // Shared ownership, because the callback can run after this function has returned, when a
    // local variable would be gone.
    auto state = std::make_shared<State>(State::WAITING);
    RewardUtils::CheckGifts(gifts, [state, pay = std::move(pay), then = std::move(then)](bool ok, const LocalData::GiftList& list) {
        if (!ok) {
            Log::Warning("[Reward] Can not receive");
            *state = State::REFUSED;
            return;
        }
        // An unset pay counts as a refusal, so then is not called without a payment.
        if (!pay || !pay(list)) {
            *state = State::REFUSED;
            return;
        }
        *state = State::PAID;
        if (then) then(list);
    });
    // PAID and WAITING both give true here, so true alone does not prove a payment. A refusal
    // after the player's pick comes too late for this result and is not passed to then either.
    return *state != State::REFUSED;
}

std::string Text(const std::string& key) { return LocalizeUtils::GetText(key); }

std::function<std::string()> TextOf(std::string key) {
    return [key = std::move(key)] { return Text(key); };
}

std::string Clock(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    // Hours are not wrapped into days: 90061 seconds gives 25:01:01.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return buf;
}

} // namespace Seasonal
