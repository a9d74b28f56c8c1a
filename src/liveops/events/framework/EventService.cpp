/*
 * Fetches the live-event schedule, applies it to the saved records and opens the screen that
 * belongs to an event type. A reply passes from GetAllEvent to ApplyReply, which parses it, and on
 * to UpdateAllEvent, which hands each scheduled record its entry, saves the root, refreshes the
 * quests and then runs the onScheduleApplied hook. IsUpdateEvent joins the two halves: it stops a
 * second fetch and lets the event scene open without a connection. Opening closes through the
 * scene manager first and picks the target in the close callback.
 */
#include "liveops/events/framework/EventService.h"

#include <map>

#include "engine/core/Console.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/GameUtils.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/quest/EventQuestSet.h"
#include "server/http/core/GameClient.h"
#include "server/http/services/DataService.h"
#include "server/http/services/PlayerService.h"
#include "state/framework/StateClock.h"
#include "state/records/EventData.h"

namespace {

const char* kConnect = "social/connect_internet";

void Notice(const std::string& key) { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key)); }

// One element of the reply; nothing (logged) for an element that is not an entry.
std::optional<EventDataParse> ReadEntry(const nlohmann::json& e) {
    // Thrown errors are the way to reject an element: ApplyReply catches them one by one, so a bad
    // entry is logged and the others still apply.
    if (!e.is_object()) throw std::runtime_error("an element of the schedule is not an object");
    EventDataParse d;
    d.id = e.at("0").get<std::string>();
    d.event_type = e.at("1").get<int>();
    // Name and data are optional and stay at their defaults when absent or not text. The id, type,
    // start and end are read with at(), which throws when the key is missing.
    if (auto it = e.find("2"); it != e.end() && it->is_string()) d.event_name = it->get<std::string>();
    if (auto it = e.find("3"); it != e.end() && it->is_string()) d.event_data = it->get<std::string>();
    d.event_start = e.at("4").get<int64_t>();
    d.event_end = e.at("5").get<int64_t>();
    return d;
}

} // namespace

// Without a connection, or with a code other than 200, the flag stays false and a later call tries
// again. `isShowLoading` also decides whether the player sees a notice about the failure; the
// callback gets false either way.
void EventService::GetAllEvent(std::function<void(bool)> callback, bool isShowLoading) {
    if (IsUpdateEvent) {
        if (callback) callback(true);
        return;
    }
    if (!GlobalFunction::IsConnect(false)) {
        if (isShowLoading) Notice(kConnect);
        if (callback) callback(false);
        return;
    }
    auto onReply = [this, callback, isShowLoading](const std::string& text, int code) {
        if (code != 200) {
            if (isShowLoading) PopUpUtils::ShowNotifyError<servermessage::ServerMessageModel>(code);
            if (callback) callback(false);
            return;
        }
        // Both flags are set before the reply is applied, so whatever runs inside ApplyReply, the
        // onScheduleApplied hook included, already sees them as true.
        IsUpdateEvent = true;
        IsNotifyOpenEventScene = true;
        const bool ok = ApplyReply(text);
        if (callback) callback(ok);
    };
    if (fetch) {
        fetch(onReply, isShowLoading);
        return;
    }
    GameClient* client = GameClient::Instance;
    if (!client) {
        if (callback) callback(false);
        return;
    }
    client->eventClient().GetAllEvent([onReply](const std::string& text, int code) { onReply(text, code); },
                                      isShowLoading);
}

bool EventService::ApplyReply(const std::string& text) {
    try {
        // An empty body is turned into JSON null here because parsing empty text would throw. Both
        // cases take the closing path below, whereas an empty array goes on as a list without
        // entries and gives every scheduled record a null entry.
        nlohmann::json j = text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
        if (j.is_null()) {
            UpdateAllEvent(nullptr);
            return true;
        }
        if (!j.is_array()) throw std::runtime_error("the schedule is not a JSON array");
        std::vector<EventDataParse> list;
        for (const auto& e : j) {
            try {
                if (auto d = ReadEntry(e)) list.push_back(std::move(*d));
            } catch (const std::exception& ex) {
                Log::Error(std::string("[Event] An entry of the schedule was skipped: ") + ex.what());
            }
        }
        UpdateAllEvent(&list);
        // True means the text was read as a whole, even if some elements were skipped. The outer
        // catch also covers standard exceptions thrown while the schedule is being applied, not
        // only parse errors.
        return true;
    } catch (const std::exception& ex) {
        Log::Warning(std::string("[Event] The schedule could not be read: ") + ex.what());
        return false;
    }
}

// A null list closes the records and saves, then returns without touching the quests or calling
// the hook. With a list, each scheduled type gets its entry or null.
void EventService::UpdateAllEvent(const std::vector<EventDataParse>* list) {
    engine::Console::Info("UpdateAllEvent");
    ::EventData& root = EventRecords::Root();
    if (!list) {
        EventRecords::CloseAllEvent();
        root.AddStackSaveData();
        return;
    }
    std::map<int, const EventDataParse*> byType;
    // Seeding every scheduled type with null does two jobs: a type found missing from the map is
    // one the schedule does not set, and a type without an entry still reaches SetData, with null.
    for (int t : EventRecords::GetEventsType()) byType[t] = nullptr;
    for (const EventDataParse& e : *list) {
        if (e.event_type == -1) continue;
        auto it = byType.find(e.event_type);
        if (it == byType.end()) continue;
        // The first entry of a type wins. With two entries of type 16 the second is logged and
        // dropped.
        if (it->second) {
            Log::Error("[Event] Exists many event type: " + EventTypeName(e.event_type));
            continue;
        }
        // The map points into the caller's list, so it is valid only while that list lives, which
        // covers this call.
        it->second = &e;
    }
    // The loop follows GetEventsType rather than the map, since the map would order the types by
    // number. Records come before the quest calls below, so the quests are read against the new
    // schedule.
    for (int t : EventRecords::GetEventsType())
        if (BaseEventItemData* record = EventRecords::Get(t)) record->SetData(byType[t]);
    root.AddStackSaveData();
    QuestManager::Instance().ReadQuestEventData();
    QuestManager::Instance().UpdateEventQuestData();
    if (onScheduleApplied) onScheduleApplied();
}

void EventService::OpentEvent(EventType type) { Route(type, {}, false); }

void EventService::OpentEvent(EventType type, NxCallBackDelegate callbackCloseScene) {
    Route(type, std::move(callbackCloseScene), true);
}

// When the clock is required but not synced, only the notice appears: no screen is added and the
// close callback is not handed on.
void EventService::OpenScreen(const std::string& name, NxCallBackDelegate callbackCloseScene, bool needsSyncedClock) {
    if (needsSyncedClock && !TimeManager::Instance().IsSyncedTimeWithServer()) {
        Notice(kConnect);
        return;
    }
    if (NxSceneManager* m = NxSceneManager::Instance()) m->AddScreen(name, {}, {}, std::move(callbackCloseScene));
}

// The type and callback are captured by value because the choice is made inside the callback given
// to Close, which may outlive this call. Types without a branch, such as 0 to 5 and 51 to 53, end
// in the shared event scene.
void EventService::Route(EventType type, NxCallBackDelegate cb, bool withCallback) {
    NxSceneManager* m = NxSceneManager::Instance();
    if (!m) return;
    const int t = static_cast<int>(type);
    m->Close(false, NoParamCallback([this, t, cb, withCallback] {
        // An empty delegate stands in when the caller gave none. The popups, type 50 and the
        // shared event scene are opened without the caller's callback.
        NxCallBackDelegate give = withCallback ? cb : NxCallBackDelegate{};
        auto popup = [](const char* name) {
            if (NxSceneManager* s = NxSceneManager::Instance()) s->PopUp(name, {}, {}, {}, false, 1);
        };
        if (t >= 11 && t <= 15) OpenScreen("SevenDayEventScene", give, true);
        else if (t == 16) OpenScreen("BlackMarketScene", give, true);
        else if (t >= 17 && t <= 20) OpenScreen("BattleOrderEventScene", give, true);
        else if (t >= 21 && t <= 24) OpenScreen("AutumnFestivalScene", give, true);
        else if (t >= 25 && t <= 28) OpenScreen("GreatWarEventScene", give, false);
        else if (t == 29 || t == 30) OpenScreen("HalloweenEventScene", give, false);
        else if (t == 31 || t == 32) OpenScreen("BlackFridayEventScene", give, false);
        else if (t == 33) OpenScreen("ZerovorPreLaunchEventScene", give, false);
        else if (t == 34) OpenScreen("ZerovorLaunchEventScene", give, false);
        else if (t >= 35 && t <= 37) OpenScreen("MerryChristmasEventScene", give, false);
        else if (t >= 38 && t <= 42) OpenScreen("NewYearEventScene", give, false);
        else if (t >= 43 && t <= 46) OpenScreen("Valentines", give, false);
        else if (t == 47 || t == 48) OpenScreen("FlashSaleScene", give, false);
        else if (t == 49) popup("SpecialOffer");
        else if (t == 50) OpenScreen("EnhanceSupportEventScene", {}, false);
        else if (t == 54) popup("CrystalSaleScene");
        else ShowEventScene();
    }));
}

// Being offline is accepted once a schedule reply has arrived in this run. After that three gates
// follow in order, synced time, version check and sign-in, and the scene is added only when the
// last one passes. The scene manager is looked up at that point, as it may be gone by then.
void EventService::ShowEventScene(NxCallBackDelegate callbackCloseScene) {
    if (!IsUpdateEvent && !GlobalFunction::IsConnect(false)) {
        Notice(kConnect);
        return;
    }
    TimeManager::Instance().ExecuteIfSyncedTime([callbackCloseScene] {
        DataService::Instance().CheckVerifyVersion([callbackCloseScene](bool ok) {
            if (!ok) return;
            PlayerService::Instance().CheckShowPopupLogin([callbackCloseScene](bool signedIn) {
                if (!signedIn) return;
                if (NxSceneManager* m = NxSceneManager::Instance()) m->AddScreen("EventScene", {}, {}, callbackCloseScene);
            }, true);
        });
    });
}
