#include "foundation/events/EventDispatcher.h"

#include <exception>

#include "engine/core/Object.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/core/Log.h"

std::string EventIDName(EventID id) {
    switch (id) {
        case EventID::OnChangeDifficulty: return "OnChangeDifficulty";
        case EventID::OnReloadBagRune: return "OnReloadBagRune";
        case EventID::OnReloadLimitNumberRune: return "OnReloadLimitNumberRune";
        case EventID::OnReloadNotifyEvent: return "OnReloadNotifyEvent";
        case EventID::FINISH_CAMPAIGN: return "FINISH_CAMPAIGN";
        case EventID::REWARD_VIDEO: return "REWARD_VIDEO";
        case EventID::RUNE_ENHANCE: return "RUNE_ENHANCE";
        case EventID::HERO_LEVEL_UP: return "HERO_LEVEL_UP";
        case EventID::TOURNAMENT_RESULT: return "TOURNAMENT_RESULT";
        case EventID::NEXT_ONLINE_SECOND: return "NEXT_ONLINE_SECOND";
        case EventID::ONLINE_CHECK_IN: return "ONLINE_CHECK_IN";
        case EventID::SUMMON_RUNE: return "SUMMON_RUNE";
        case EventID::COMPOSE_RUNE: return "COMPOSE_RUNE";
        case EventID::ONWORLDMAP_ACTIVE: return "ONWORLDMAP_ACTIVE";
        case EventID::RELOAD_BADGE_WORLDMAP: return "RELOAD_BADGE_WORLDMAP";
        case EventID::EVENT_REFUND_RECEIVE: return "EVENT_REFUND_RECEIVE";
        case EventID::EVENT_CHRISTMAS_RECEIVE: return "EVENT_CHRISTMAS_RECEIVE";
        case EventID::EVENT_CHRISTMAS_COUNT_RECEIVE: return "EVENT_CHRISTMAS_COUNT_RECEIVE";
        case EventID::EVENT_CHRISTMAS_EXCHANGE: return "EVENT_CHRISTMAS_EXCHANGE";
        case EventID::ReloadEventSevenDayNewUser: return "ReloadEventSevenDayNewUser";
        case EventID::HERO_UNLOCK: return "HERO_UNLOCK";
        case EventID::UPGRADE_STAR_GOLD: return "UPGRADE_STAR_GOLD";
        case EventID::UPGRADE_STAR_SILVER: return "UPGRADE_STAR_SILVER";
        case EventID::UPGRADE_STAR_PURPLE: return "UPGRADE_STAR_PURPLE";
        case EventID::CRYSTAL_SELL_RUNE: return "CRYSTAL_SELL_RUNE";
        case EventID::ReloadBadgeEventSevenDayNewUser: return "ReloadBadgeEventSevenDayNewUser";
        case EventID::RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP: return "RELOAD_BADGE_EVENT_SEVEN_DAY_WORLMAP";
        case EventID::OPEN_GOLDEN_RUNE: return "OPEN_GOLDEN_RUNE";
        case EventID::UPGRADE_CRYSTAL_MINE: return "UPGRADE_CRYSTAL_MINE";
        case EventID::OnApplicationPause: return "OnApplicationPause";
        case EventID::OnReloadTournament: return "OnReloadTournament";
        case EventID::ON_RECEIVE_WEEKLY_QUEST: return "ON_RECEIVE_WEEKLY_QUEST";
        case EventID::ON_RECEIVE_DAILY_QUEST: return "ON_RECEIVE_DAILY_QUEST";
        case EventID::OnReloadQuestNormal: return "OnReloadQuestNormal";
        case EventID::LOAD_COMPLETE_TOURNAMENT: return "LOAD_COMPLETE_TOURNAMENT";
        case EventID::SELECT_TAB_EVENT: return "SELECT_TAB_EVENT";
        case EventID::UPDATE_ROYAL_BADGE_BATTLE_ORDER: return "UPDATE_ROYAL_BADGE_BATTLE_ORDER";
        case EventID::COMPLETE_GAME_PLAY: return "COMPLETE_GAME_PLAY";
        case EventID::SELECT_MAP_WORLDMAP: return "SELECT_MAP_WORLDMAP";
        case EventID::GREAT_WAR_SELECT_MAP_ITEM: return "GREAT_WAR_SELECT_MAP_ITEM";
        case EventID::RELOAD_SHOP: return "RELOAD_SHOP";
        case EventID::WATCH_ADS_CHECKIN: return "WATCH_ADS_CHECKIN";
        case EventID::RELOAD_VIP_UI: return "RELOAD_VIP_UI";
        case EventID::RELOAD_BADGE_EVENT_ENHANCE_SP: return "RELOAD_BADGE_EVENT_ENHANCE_SP";
        case EventID::RUNE_ENHANCE_FAIL: return "RUNE_ENHANCE_FAIL";
        case EventID::COMPLETE_ALL_ENHANCE_DAILY_QUEST: return "COMPLETE_ALL_ENHANCE_DAILY_QUEST";
        case EventID::FIVE_STAR_RUNE_ENHANCE: return "FIVE_STAR_RUNE_ENHANCE";
        case EventID::OPEN_RUNE_CHEST: return "OPEN_RUNE_CHEST";
    }
    return std::to_string(int32_t(id));
}

EventDispatcher* EventDispatcher::Instance = nullptr;

void EventDispatcher::Awake() {
    Instance = this;
    gameObject()->DontDestroyOnLoad();
}

void EventDispatcher::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    ClearAllListener();
}

void EventDispatcher::RegisterListener(EventID eventID, const Listener& callback) {
    if (!callback) {
        Log::Error(FormatUtils::Format("AddListener, event {0}, callback = null !!", {EventIDName(eventID)}));
        return;
    }
    listenerDictionary_[eventID].push_back(std::make_shared<Entry>(Entry{callback, false}));
}

void EventDispatcher::RemoveListener(EventID eventID, const Listener& callback) {
    if (!callback) {
        Log::Error(FormatUtils::Format("RemoveListener, event {0}, callback = null !!", {EventIDName(eventID)}));
        return;
    }
    auto it = Listeners(eventID, "RemoveListener, event : {0}, no listener found");
    if (it == listenerDictionary_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->listener == callback) {
            list[i]->removed = true;
            list.erase(list.begin() + long(i));
            break;
        }
    if (list.empty()) listenerDictionary_.erase(it);
}

void EventDispatcher::PostEvent(const Sender& sender, EventID eventID, const std::any& param) {
    if (!sender) {
        Log::Error(FormatUtils::Format("PostEvent, event {0}, sender = null !!", {EventIDName(eventID)}));
        return;
    }
    auto it = Listeners(eventID, "PostEvent, event : {0}, no listener for this event");
    if (it == listenerDictionary_.end()) return;
    // A snapshot: listeners registered meanwhile wait for the next post, removed ones are passed
    // over, and no listener is skipped.
    auto snapshot = it->second;
    for (auto& e : snapshot) {
        if (e->removed || !e->listener.IsAlive()) continue;
        try {
            e->listener(sender.Get(), param);
        } catch (const std::exception& ex) {
            Log::Warning(FormatUtils::Format("Error when PostEvent : {0}, message : {1}", {EventIDName(eventID), ex.what()}));
            Log::Warning(ex.what());
        } catch (...) {
            Log::Warning(FormatUtils::Format("Error when PostEvent : {0}, message : {1}", {EventIDName(eventID), "unknown"}));
        }
    }
}

EventDispatcher::ListenerMap::iterator EventDispatcher::Listeners(EventID eventID, const char* noListener) {
    auto it = listenerDictionary_.find(eventID);
    if (it == listenerDictionary_.end()) Log::Warning(FormatUtils::Format(noListener, {EventIDName(eventID)}));
    return it;
}

void EventDispatcher::RemoveRedundancies() {
    for (auto it = listenerDictionary_.begin(); it != listenerDictionary_.end();) {
        auto& list = it->second;
        for (size_t i = list.size(); i-- > 0;)
            if (!list[i]->listener.IsAlive()) {
                list[i]->removed = true;
                list.erase(list.begin() + long(i));
            }
        if (list.empty()) it = listenerDictionary_.erase(it);
        else ++it;
    }
}

void EventDispatcher::ClearAllListener() {
    for (auto& [id, list] : listenerDictionary_)
        for (auto& e : list) e->removed = true;
    listenerDictionary_.clear();
}

void EventDispatcherExtension::PostEvent(const EventDispatcher::Sender& sender, EventID eventID, const std::any& param) {
    if (!EventDispatcher::Instance) {
        Log::Error("[Event] No event dispatcher: " + EventIDName(eventID) + " is not posted");
        return;
    }
    EventDispatcher::Instance->PostEvent(sender, eventID, param);
}

void EventDispatcherExtension::PostEvent(const EventDispatcher::Sender& sender, EventID eventID) {
    PostEvent(sender, eventID, std::any{});
}
