#pragma once
// The app-wide bus of the meta game: events by EventID, listeners taking the sending component
// and one parameter. Each listener call is guarded: a listener that throws is dropped from that
// post with a warning and the others still run. The dispatcher is a component of the first scene
// kept across scene loads.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/core/Callback.h"
#include "foundation/core/EnumList.h"

// Every event id once, with its number; the enum and EventIDName are both made from this list.
#define GW_EVENT_IDS(X)                         \
    X(OnChangeDifficulty, 0)                    \
    X(OnReloadBagRune, 1)                       \
    X(OnReloadLimitNumberRune, 2)               \
    X(OnReloadNotifyEvent, 3)                   \
    X(FINISH_CAMPAIGN, 4)                       \
    X(REWARD_VIDEO, 5)                          \
    X(RUNE_ENHANCE, 6)                          \
    X(HERO_LEVEL_UP, 7)                         \
    X(TOURNAMENT_RESULT, 8)                     \
    X(NEXT_ONLINE_SECOND, 9)                    \
    X(ONLINE_CHECK_IN, 10)                      \
    X(SUMMON_RUNE, 11)                          \
    X(COMPOSE_RUNE, 12)                         \
    X(ONWORLDMAP_ACTIVE, 13)                    \
    X(RELOAD_BADGE_WORLDMAP, 14)                \
    X(EVENT_REFUND_RECEIVE, 15)                 \
    X(EVENT_CHRISTMAS_RECEIVE, 16)              \
    X(EVENT_CHRISTMAS_COUNT_RECEIVE, 17)        \
    X(EVENT_CHRISTMAS_EXCHANGE, 18)             \
    X(ReloadEventSevenDayNewUser, 19)           \
    X(HERO_UNLOCK, 20)                          \
    X(UPGRADE_STAR_GOLD, 21)                    \
    X(UPGRADE_STAR_SILVER, 22)                  \
    X(UPGRADE_STAR_PURPLE, 23)                  \
    X(CRYSTAL_SELL_RUNE, 24)                    \
    X(ReloadBadgeEventSevenDayNewUser, 25)      \
    X(RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP, 26) \
    X(OPEN_GOLDEN_RUNE, 27)                     \
    X(UPGRADE_CRYSTAL_MINE, 28)                 \
    X(OnApplicationPause, 29)                   \
    X(OnReloadTournament, 30)                   \
    X(ON_RECEIVE_WEEKLY_QUEST, 31)              \
    X(ON_RECEIVE_DAILY_QUEST, 32)               \
    X(OnReloadQuestNormal, 33)                  \
    X(LOAD_COMPLETE_TOURNAMENT, 34)             \
    X(SELECT_TAB_EVENT, 35)                     \
    X(UPDATE_ROYAL_BADGE_BATTLE_ORDER, 36)      \
    X(COMPLETE_GAME_PLAY, 37)                   \
    X(SELECT_MAP_WORLDMAP, 38)                  \
    X(GREAT_WAR_SELECT_MAP_ITEM, 39)            \
    X(RELOAD_SHOP, 40)                          \
    X(WATCH_ADS_CHECKIN, 41)                    \
    X(RELOAD_VIP_UI, 42)                        \
    X(RELOAD_BADGE_EVENT_ENHANCE_SP, 43)        \
    X(RUNE_ENHANCE_FAIL, 44)                    \
    X(COMPLETE_ALL_ENHANCE_DAILY_QUEST, 45)     \
    X(FIVE_STAR_RUNE_ENHANCE, 46)               \
    X(OPEN_RUNE_CHEST, 47)

// The value's name ("NEXT_ONLINE_SECOND"); the number for a value outside the enum.
GW_ENUM_WITH_NAMES(EventID, int32_t, GW_EVENT_IDS, EventIDName)

class EventDispatcher : public engine::Component {
public:
    using Listener = gw::Callback<engine::Component*, const std::any&>;
    using Sender = engine::Ref<engine::Component>;

    // The dispatcher; a later one replaces an earlier one.
    static EventDispatcher* Instance;

    void Awake() override;
    void OnDestroy() override;

    void RegisterListener(EventID eventID, const Listener& callback);
    void RemoveListener(EventID eventID, const Listener& callback);
    void PostEvent(const Sender& sender, EventID eventID, const std::any& param = {});
    // Drops listeners that are empty or whose object has been destroyed, and empty lists.
    void RemoveRedundancies();
    void ClearAllListener();
    // The number of events that have at least one listener.
    size_t ListenerCount() const { return listenerDictionary_.size(); }

    // Registers a member function of a component (the usual form).
    template <class T>
    void RegisterListener(EventID id, T* obj, void (T::*method)(engine::Component*, const std::any&)) {
        RegisterListener(id, Listener::Bind(obj, method));
    }
    template <class T>
    void RemoveListener(EventID id, T* obj, void (T::*method)(engine::Component*, const std::any&)) {
        RemoveListener(id, Listener::Bind(obj, method));
    }

private:
    struct Entry {
        Listener listener;
        bool removed = false;
    };
    using ListenerMap = std::map<EventID, std::vector<std::shared_ptr<Entry>>>;
    // The listeners of the event; the end, with a warning from `noListener` ({0}: the event), when
    // it has none.
    ListenerMap::iterator Listeners(EventID eventID, const char* noListener);
    ListenerMap listenerDictionary_;
};

// Posting shortcuts for any component.
class EventDispatcherExtension {
public:
    static void PostEvent(const EventDispatcher::Sender& sender, EventID eventID, const std::any& param);
    static void PostEvent(const EventDispatcher::Sender& sender, EventID eventID);
};
