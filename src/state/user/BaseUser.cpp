/*
 * Gives the game one entry point to the player's records, which PlayerRecords holds by slot and
 * which come from registered factories. LoadData has to run before RefreshData, since a refresh
 * acts on loaded values, as when the shop record grants a pending chest into the rune bag. Both
 * walk fixed slot lists and skip slots without a record. GetDataCloud joins the records into one
 * JSON object, and SetDataFromCloud checks such a text completely before it overwrites the store,
 * reloads and refreshes.
 */
#include "state/user/BaseUser.h"

#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "state/framework/AutoSaveData.h"
#include "state/user/DataVersion.h"
#include "state/user/Guide.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/Setting.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"
#include "state/user/TutorialData.h"
#include "state/user/UserInfo.h"
#include "state/daily/Daily.h"
#include "state/quests/Quest.h"
#include "state/records/AnalyticsData.h"
#include "state/records/EventData.h"
#include "state/records/MineData.h"
#include "state/records/Compensation.h"
#include "state/records/NotificationConfig.h"
#include "state/records/SocialData.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"

namespace {

constexpr size_t kSlots = PlayerRecords::kCount;

// Turns a record class into a plain function that returns it as IData, which is the shape a
// Factory needs.
template <class T>
std::unique_ptr<IData> Make() {
    return std::make_unique<T>();
}

// The record classes of the player state. One line per record.
BaseUser::Factory BuiltInFactory(RecordSlot slot) {
    // A new record needs a case here and a place in each order list below whose step it should
    // take part in. A slot that ends in the default has no record until RegisterRecord supplies a
    // factory.
    switch (slot) {
    case RecordSlot::Info: return Make<Info>;
    case RecordSlot::Money: return Make<Money>;
    case RecordSlot::UserInfo: return Make<UserInfo>;
    case RecordSlot::Guide: return Make<Guide>;
    case RecordSlot::Setting: return Make<Setting>;
    case RecordSlot::DataVersion: return Make<DataVersion>;
    case RecordSlot::TutorialData: return Make<TutorialData>;
    case RecordSlot::Quest: return Make<Quest>;
    case RecordSlot::ShopData: return Make<ShopData>;
    case RecordSlot::SocialData: return Make<SocialData>;
    case RecordSlot::Daily: return Make<Daily>;
    case RecordSlot::Accessory: return Make<Accessory>;
    case RecordSlot::CrystalMine: return Make<MineData>;
    case RecordSlot::EventData: return Make<EventData>;
    case RecordSlot::OfflineEventData: return Make<OfflineEventData>;
    case RecordSlot::DailyQuestUserData: return Make<DailyQuestUserData>;
    case RecordSlot::WeeklyQuestUserData: return Make<WeeklyQuestUserData>;
    case RecordSlot::Compensation: return Make<Compensation>;
    case RecordSlot::NotificationConfig: return Make<NotificationConfig>;
    case RecordSlot::AnalyticsData: return Make<AnalyticsData>;
    default: return {}; // the tournament and ads records come with their subsystems
    }
}

void RegisterBuiltInRecords() {
    for (size_t i = 0; i < kSlots; ++i) {
        const auto slot = static_cast<RecordSlot>(i);
        // Sets the factory directly in PlayerRecords. Going through FactoryOf here would enter the
        // initialisation of its static a second time while it is still running.
        if (BaseUser::Factory f = BuiltInFactory(slot)) PlayerRecords::SetFactory(slot, std::move(f));
    }
}

// The slots' factories, the built-in ones registered before any other use.
const BaseUser::Factory& FactoryOf(RecordSlot slot) {
    // The initialiser of a local static runs once, at the first call, so the built-in factories
    // are set before the first lookup and never again later.
    static const bool registered = (RegisterBuiltInRecords(), true);
    (void)registered;
    return PlayerRecords::FactoryOf(slot);
}

using S = RecordSlot;

// DataVersion is not in this list; LoadVersionData loads it separately. The tournament and ads
// slots are listed already and are skipped as long as no factory is registered for them.
const std::vector<RecordSlot> kLoadOrder = {
    S::AnalyticsData, S::SocialData,       S::Daily,          S::Info,
    S::Guide,         S::CrystalMine,      S::Quest,          S::Money,
    S::Setting,       S::UserInfo,         S::ShopData,       S::TutorialData,
    S::Accessory,     S::EventData,        S::OfflineEventData, S::TournamentUserData,
    S::DailyQuestUserData, S::WeeklyQuestUserData, S::AdsData, S::Compensation,
    S::NotificationConfig};

// ShopData comes before Accessory, so runes from a pending chest are in the bag by the time the
// bag's own refresh runs. NotificationConfig is refreshed at the very end of BaseUser::RefreshData
// instead.
const std::vector<RecordSlot> kRefreshOrder = {
    S::Money,     S::AnalyticsData, S::Info,        S::Daily,            S::Guide,
    S::ShopData,  S::UserInfo,      S::Accessory,   S::TutorialData,     S::EventData,
    S::OfflineEventData, S::TournamentUserData, S::DailyQuestUserData, S::WeeklyQuestUserData};

// Slots whose stored data a backup replaces. Adding one here means that a backup without its
// member resets that record. AnalyticsData, TutorialData and DataVersion keep the device's values,
// and Setting goes back to its initial ones.
const std::vector<RecordSlot> kRestoreOrder = {
    S::Info,        S::Quest,       S::Money,          S::UserInfo,           S::ShopData,
    S::SocialData,  S::Daily,       S::Accessory,      S::Guide,              S::CrystalMine,
    S::EventData,   S::OfflineEventData, S::TournamentUserData, S::DailyQuestUserData,
    S::WeeklyQuestUserData, S::AdsData, S::Compensation, S::NotificationConfig};

const std::vector<RecordSlot> kInitOrder = {
    S::Setting,  S::Info,      S::Guide,         S::Quest,      S::Money,     S::CrystalMine,
    S::UserInfo, S::ShopData,  S::Accessory,     S::AnalyticsData, S::SocialData, S::Daily,
    S::DataVersion, S::TutorialData, S::EventData, S::OfflineEventData, S::TournamentUserData,
    S::DailyQuestUserData, S::WeeklyQuestUserData, S::AdsData, S::Compensation, S::NotificationConfig};

// Device-only records whose queued changes a restore writes before it empties the queue.
const std::vector<RecordSlot> kKeptOnDevice = {S::AnalyticsData, S::TutorialData, S::DataVersion};

// A local static exists from its first use on, so the order in which static objects of other
// source files start does not matter.
std::unique_ptr<BaseUser>& Root() {
    static std::unique_ptr<BaseUser> root;
    return root;
}

} // namespace

BaseUser::~BaseUser() = default;

BaseUser& BaseUser::Instance() {
    // After ResetInstance the next call builds a new object, so a reference kept from before the
    // reset must not be used any more.
    if (!Root()) Root() = std::make_unique<BaseUser>();
    return *Root();
}

void BaseUser::ResetInstance() {
    // The event quest sets point into the event records: they let go before the records go, or a
    // later count of claimable quests reads freed ones.
    if (const auto& replaced = StateServices::Hooks().eventRecordsReplaced) replaced();
    Root().reset();
    PlayerRecords::Clear();
}

void BaseUser::RegisterRecord(RecordSlot slot, Factory factory) {
    if (slot == RecordSlot::COUNT) return;
    // Called only for its side effect. If the built-in factories were registered after this one,
    // they would overwrite it.
    FactoryOf(slot);
    // Passing an empty factory puts the built-in one back, or leaves the slot without a factory if
    // it has no built-in one.
    PlayerRecords::SetFactory(slot, factory ? std::move(factory) : BuiltInFactory(slot));
}

bool BaseUser::IsRegistered(RecordSlot slot) {
    return slot != RecordSlot::COUNT && static_cast<bool>(FactoryOf(slot));
}

const RecordSlotInfo& BaseUser::SlotInfo(RecordSlot slot) { return PlayerRecords::SlotInfo(slot); }

IData* BaseUser::GetRecord(RecordSlot slot) {
    if (slot == RecordSlot::COUNT) return nullptr;
    // Makes sure that the factories are set before PlayerRecords is asked for the record.
    FactoryOf(slot);
    return PlayerRecords::Record(slot);
}

// Lets the getters below return a reference instead of a pointer. The cast is checked, because
// RegisterRecord accepts a factory of any record class for any slot.
template <class T>
T& BaseUser::Typed(RecordSlot slot) {
    T* t = dynamic_cast<T*>(GetRecord(slot));
    if (!t) {
        // A factory of another class was registered over a record of this subsystem.
        Log::Error("[Data] Record slot holds another class: " + std::string(SlotInfo(slot).key));
        // Puts a new record of the expected class into the slot, so the caller still gets a usable
        // reference. It starts from the class's initial values, not from the store. A slot without
        // a record takes this path too. The static cast is sound because the object was created as
        // a T on this same line.
        t = static_cast<T*>(PlayerRecords::Replace(slot, std::make_unique<T>()));
    }
    return *t;
}

::Info& BaseUser::InfoData() { return Typed<::Info>(RecordSlot::Info); }
::Money& BaseUser::MoneyData() { return Typed<::Money>(RecordSlot::Money); }
::UserInfo& BaseUser::UserInfoData() { return Typed<::UserInfo>(RecordSlot::UserInfo); }
::Setting& BaseUser::SettingData() { return Typed<::Setting>(RecordSlot::Setting); }
::Guide& BaseUser::GuideData() { return Typed<::Guide>(RecordSlot::Guide); }
::TutorialData& BaseUser::TutorialData() { return Typed<::TutorialData>(RecordSlot::TutorialData); }
::DataVersion& BaseUser::DataVersion() { return Typed<::DataVersion>(RecordSlot::DataVersion); }
::Quest& BaseUser::QuestData() { return Typed<::Quest>(RecordSlot::Quest); }
::ShopData& BaseUser::ShopData() { return Typed<::ShopData>(RecordSlot::ShopData); }
::SocialData& BaseUser::SocialData() { return Typed<::SocialData>(RecordSlot::SocialData); }
::Daily& BaseUser::Daily() { return Typed<::Daily>(RecordSlot::Daily); }
::Accessory& BaseUser::Accessories() { return Typed<::Accessory>(RecordSlot::Accessory); }
::MineData& BaseUser::CrystalMine() { return Typed<::MineData>(RecordSlot::CrystalMine); }
::EventData& BaseUser::EventData() { return Typed<::EventData>(RecordSlot::EventData); }
::OfflineEventData& BaseUser::OfflineEventData() { return Typed<::OfflineEventData>(RecordSlot::OfflineEventData); }
::DailyQuestUserData& BaseUser::DailyQuestUserData() {
    return Typed<::DailyQuestUserData>(RecordSlot::DailyQuestUserData);
}
::WeeklyQuestUserData& BaseUser::WeeklyQuestUserData() {
    return Typed<::WeeklyQuestUserData>(RecordSlot::WeeklyQuestUserData);
}
::Compensation& BaseUser::CompensationData() { return Typed<::Compensation>(RecordSlot::Compensation); }
::NotificationConfig& BaseUser::NotificationConfigData() {
    return Typed<::NotificationConfig>(RecordSlot::NotificationConfig);
}
::AnalyticsData& BaseUser::AnalyticData() { return Typed<::AnalyticsData>(RecordSlot::AnalyticsData); }

std::string BaseUser::LoadData() {
    // Has to be a named object: it then covers every load until the function returns, also when
    // one of them throws. A temporary would end on its own line.
    SystemChangeScope scope;
    for (RecordSlot s : kLoadOrder)
        if (IData* r = GetRecord(s)) r->LoadAndInsertData();
    // The result is always empty.
    return {};
}

void BaseUser::LoadUserInfoData() {
    SystemChangeScope scope;
    UserInfoData().LoadAndInsertData();
}

void BaseUser::LoadSettingData() {
    SystemChangeScope scope;
    SettingData().LoadAndInsertData();
}

void BaseUser::LoadVersionData() {
    SystemChangeScope scope;
    DataVersion().LoadAndInsertData();
}

void BaseUser::RefreshData() {
    SystemChangeScope scope;
    Log::Info("[Data] BaseUser Refresh Data****************");
    // Runs before the hooks below, so they start from refreshed records. Refreshing can change and
    // save data, as the shop's chest claim does.
    for (RecordSlot s : kRefreshOrder)
        if (IData* r = GetRecord(s)) r->RefreshData();
    StateHooks& h = StateServices::Hooks();
    h.soundUpdateData();
    h.updateCacheHero(-1);
    if (h.isAuthenticated()) h.achievementsInit();
    h.facebookCheckLogAnalytics();
    h.postUpdateData();
    // Comes after all other records and hooks, so this record refreshes against their final state.
    if (IData* r = GetRecord(RecordSlot::NotificationConfig)) r->RefreshData();
}

void BaseUser::InitData() {
    // Resets the records in memory. No store write is made here.
    for (RecordSlot s : kInitOrder)
        if (IData* r = GetRecord(s)) r->InitData();
}

std::string BaseUser::GetDataCloud() {
    // Built from the live records, so changes that are not saved yet are part of the backup.
    nlohmann::json body = nlohmann::json::object();
    for (size_t i = 0; i < kSlots; ++i) {
        const RecordSlotInfo& info = SlotInfo(static_cast<RecordSlot>(i));
        // An empty cloud member marks a record that stays on the device.
        if (info.cloudMember.empty()) continue;
        const std::string member(info.cloudMember);
        if (IData* r = GetRecord(static_cast<RecordSlot>(i))) {
            nlohmann::json o = nlohmann::json::object();
            r->ToJson(o);
            body[member] = std::move(o);
            continue;
        }
        // A record this build does not hold: carry its stored text as it is.
        const std::string key(info.key);
        if (!engine::ProtectedPrefs::HasKey(key)) continue;
        try {
            nlohmann::json stored = nlohmann::json::parse(engine::ProtectedPrefs::GetString(key));
            // Stored text that does not parse or is not an object is left out of the backup, and
            // the other members still go in. The same object rule is applied on the way back,
            // where such a member would make the whole restore fail.
            if (stored.is_object()) body[member] = std::move(stored);
        } catch (const std::exception&) {
        }
    }
    return StateJson::Dump(body);
}

bool BaseUser::SetDataFromCloud(const std::string& text) {
    if (text.empty()) {
        Log::Warning("[CLOUD] Data could is empty");
        return false;
    }
    // Used only before the swap below, so each refusal leaves the store, the queue and the records
    // unchanged.
    auto refuse = [](const std::string& why) {
        Log::Error("[CLOUD] Restore refused, the state is left as it was: " + why);
        return false;
    };
    nlohmann::json body;
    try {
        body = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        return refuse(std::string("the backup text does not parse (") + e.what() + ")");
    }
    if (!body.is_object()) return refuse("the backup text is not a JSON object");

    // Check every member before anything changes.
    struct Incoming {
        RecordSlot slot;
        std::string text; // empty: delete the stored key
    };
    // Collects the finished text of every slot first. Writing inside the checking loop could leave
    // half of a backup in the store when a later member turns out to be bad.
    std::vector<Incoming> incoming;
    for (RecordSlot s : kRestoreOrder) {
        const RecordSlotInfo& info = SlotInfo(s);
        auto it = body.find(std::string(info.cloudMember));
        // A null member is treated like an absent one, while a number, text or list refuses the
        // whole backup.
        const bool present = it != body.end() && !it->is_null();
        if (present && !it->is_object())
            return refuse("member \"" + std::string(info.cloudMember) + "\" is not an object");
        const Factory& f = FactoryOf(s);
        if (f) {
            // The member is tried on a new object, not on the live record, so an error halfway
            // through reading does no harm. A new object also has no old values that could remain
            // where the backup lacks a field.
            std::unique_ptr<IData> copy = f();
            if (present) {
                try {
                    copy->FromJson(*it);
                } catch (const std::exception& e) {
                    return refuse("member \"" + std::string(info.cloudMember) + "\" does not fit its record (" +
                                  e.what() + ")");
                }
            }
            // Stores what the record made of the member, not the member itself. If the backup has
            // no shop member, for example, this is the text of a new ShopData, and the device's
            // old purchases are replaced by empty ones.
            incoming.push_back({s, copy->ToJsonText()});
        } else {
            // Without a factory nothing can check the content, so the object is stored as it came.
            // If it is absent, the empty text tells the loop below to delete the key.
            incoming.push_back({s, present ? StateJson::Dump(*it) : std::string()});
        }
    }

    // Swap in: the device's own records keep their queued changes, the rest of the queue is
    // stale now.
    for (RecordSlot s : kKeptOnDevice) AutoSaveData::WriteQueued(SlotInfo(s).key);
    // Must come before the new texts are stored. A change still queued from the old state could
    // otherwise be written over the restored one later.
    AutoSaveData::ClearStack();
    for (const Incoming& in : incoming) {
        const std::string key(SlotInfo(in.slot).key);
        if (in.text.empty()) engine::ProtectedPrefs::DeleteKey(key);
        else engine::ProtectedPrefs::SetString(key, in.text);
        // Asks only for records that already exist, so none is created here. Any text a record
        // still held as unreadable has just been replaced in the store.
        if (IData* r = PlayerRecords::Existing(in.slot)) r->ReleaseUnreadableText();
    }
    ::Setting& setting = SettingData();
    // Settings are not taken from the backup, so they are put back to their initial values and
    // written before the reload below reads them.
    setting.InitData();
    setting.WriteToStore(true);
    // Flushes the store once all keys are in place and before the reload, whose refresh may
    // already grant items and save again.
    engine::PlayerPrefs::Save();

    LoadData();
    RefreshData();
    // Called last, when the event records hold the restored data, so that whatever points into
    // them can be set up again.
    StateServices::Hooks().eventRecordsReplaced();
    return true;
}

void BaseUser::SaveDataAfterRestore() {
    // Writes the records as they are in memory, unlike SetDataFromCloud, which writes texts to the
    // store and loads them afterwards. Call it only once the restored values are in the records,
    // since it overwrites their stored text.
    for (RecordSlot s : kRestoreOrder)
        if (IData* r = GetRecord(s)) r->WriteToStore(true);
    ::Setting& setting = SettingData();
    setting.InitData();
    setting.WriteToStore(true);
    engine::PlayerPrefs::Save();
}

IChildrenData* BaseUser::GetEventData(int eventType) { return StateServices::Hooks().eventRecord(eventType); }

int BaseUser::GetCountNotifyFacebook(int maxShare, int maxInvite, int maxLike, int maxJoin) {
    // The casts go to small interfaces, so this method does not depend on the concrete record
    // classes. A cast from null gives null, so a missing record ends in 0 below as well.
    auto* daily = dynamic_cast<const IFacebookDailyCounts*>(GetRecord(RecordSlot::Daily));
    auto* social = dynamic_cast<const IFacebookSocialCounts*>(GetRecord(RecordSlot::SocialData));
    if (!daily || !social) return 0;
    int count = 0;
    const int share = daily->ShareCount();
    // Counts when the number of shares lies between 1 and maxShare and the reward is still open.
    // With maxShare 5, a count of 3 adds 1, while 0 or 6 adds nothing. Invites follow the same
    // rule, and with the like and join checks the result lies between 0 and 4.
    if (share >= 1 && share <= maxShare && !daily->ShareRewardReceived()) ++count;
    const int invite = daily->InviteCount();
    if (invite >= 1 && invite <= maxInvite && !daily->InviteRewardReceived()) ++count;
    if (social->CanClaimLike(maxLike)) ++count;
    if (social->CanClaimJoin(maxJoin)) ++count;
    return count;
}
