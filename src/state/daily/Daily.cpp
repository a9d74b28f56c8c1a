/*
 * Keeps the player's daily counters and flags and resets them once the synced clock has passed
 * midnight. Daily holds a set of child records, each with its own steps for starting values,
 * copying and JSON, and gives each a pointer back to itself. RefreshData drives the day change: it
 * first fills in a missing time, then tests for a new day, resets, tells the listeners and queues
 * the save. The member lists at the top tie fields to their JSON names.
 */
#include "state/daily/Daily.h"
#include "state/framework/PlayerRecords.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "state/framework/RecordJson.h"
#include "state/framework/SavedMembers.h"
#include "state/framework/StateClock.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/records/EventData.h"

namespace {
StateHooks& Hooks() { return StateServices::Hooks(); }

using namespace SavedMembers;
// The short strings are the member names in players' saves; after a change of one, older saves no
// longer fill that field.
const auto kFacebook = List(Member("i", &DailyFacebook::invite), Member("s", &DailyFacebook::share),
                            Member("ir", &DailyFacebook::received_invite), Member("sr", &DailyFacebook::received_share));
// Taken over with their checks by hand.
const auto kRollup = List(Member("d", &RollupData::day_rollup, Stored), Member("r", &RollupData::received, Stored),
                          Member("0", &RollupData::runeRandomId, Stored));
const auto kBackup = List(Member("b", &DailyBackupAndRestore::number_backup, Stored),
                          Member("r", &DailyBackupAndRestore::number_restore, Stored));
// The progress map is not listed, because ToJson and FromJson handle it by hand under "1"; do not
// give that name to a new member.
const auto kAds = List(Member("0", &DailyAds::numberRewardVideo, Stored));
const auto kTrial = List(Member("0", &DailyTrialHero::day, Stored), Member("1", &DailyTrialHero::received, Stored));
const auto kDaily = List(Member("1", &Daily::canReceiveInvest), Member("2", &Daily::numberFreeTournament),
                         Member("4", &Daily::timeSeconds), Member("01", &Daily::TimeFirstOpenGame));
} // namespace

// ---- Facebook ----

void DailyFacebook::InitData() {
    invite = share = 0;
    received_invite = received_share = false;
}
void DailyFacebook::InsertData(const IChildrenData* data) { SavedMembers::CopyFrom(data, kFacebook, *this); }
GW_SAVED_MEMBERS_JSON(DailyFacebook, kFacebook)

// ---- login calendar ----

int RollupData::RuneRandomId() {
    // A negative id means that no rune has been drawn yet. The first read draws one and keeps it,
    // so later reads agree.
    if (runeRandomId < 0) runeRandomId = Hooks().randomRuneType();
    return runeRandomId;
}
void RollupData::ClearData() {
    received = false;
    day_rollup = 0;
}
void RollupData::RefreshNewDay() {
    received = false;
    // Only a full calendar starts over, with a new rune; on other days the count stays and just
    // the received flag is cleared.
    if (day_rollup >= DAYS) {
        day_rollup = 0;
        runeRandomId = Hooks().randomRuneType();
    }
}
void RollupData::InitData() {
    day_rollup = 0;
    received = false;
    runeRandomId = -1;
}
void RollupData::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const RollupData*>(data);
    if (!l) return;
    // DAYS itself is allowed, since RefreshNewDay needs the full count to begin the next round.
    day_rollup = std::clamp(l->day_rollup, 0, DAYS);
    received = l->received;
    runeRandomId = l->runeRandomId;
    if (runeRandomId < 0) runeRandomId = Hooks().randomRuneType();
}
GW_SAVED_MEMBERS_JSON(RollupData, kRollup)

// ---- backups and restores ----

namespace {
bool CheckCanCloud(int count, int limit) {
    StateHooks& h = Hooks();
    const char* text = nullptr;
    // The first test that fails picks the message: with 3 used of 3, the player reads about the
    // limit even when offline.
    if (count >= limit) text = "worldmap/max_number";
    else if (!h.isAuthenticated()) text = "social/not_autheticate";
    else if (!h.isConnect()) text = "social/connect_internet";
    if (!text) return true;
    h.showNotifyPopup(h.getText(text));
    return false;
}
} // namespace

bool DailyBackupAndRestore::CheckCanBackup() const {
    return CheckCanCloud(number_backup, StateServices::Limits().LimitBackUp);
}
bool DailyBackupAndRestore::CheckCanRestore() const {
    return CheckCanCloud(number_restore, StateServices::Limits().LimitRestore);
}
void DailyBackupAndRestore::IncreaseRestoreNumber(int currentNumberRestore) {
    // The count is only ever raised: with 4 stored, an argument of 2 leaves 4 and an argument of 4
    // gives 5.
    if (number_restore < currentNumberRestore + 1) number_restore = currentNumberRestore + 1;
    isJustRestore = true;
}
void DailyBackupAndRestore::RefreshNewDay() {
    // After a restore both counts stay as they are, so a day change does not wipe the count just
    // raised.
    if (isJustRestore) return;
    number_backup = number_restore = 0;
}
void DailyBackupAndRestore::InitData() { number_backup = number_restore = 0; }
void DailyBackupAndRestore::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const DailyBackupAndRestore*>(data);
    if (!l) return;
    number_backup = std::max(0, l->number_backup);
    number_restore = std::max(0, l->number_restore);
}
GW_SAVED_MEMBERS_JSON(DailyBackupAndRestore, kBackup)

// ---- rewarded videos ----

void DailyAds::SetItemVideoRewardToList(int id, int numbShowAds) { listRewardVideoProgress[id] += numbShowAds; }
// The number is taken off the views left, not stored: 5 left and 2 used gives 3, and 1 left and 2
// used gives 0.
void DailyAds::SetNumberRewardVideo(int number) {
    numberRewardVideo = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(numberRewardVideo) - number));
}
void DailyAds::ResetNumberRewardVideo() {
    numberRewardVideo = REWARD_VIDEO_MAX_VIEW;
    listRewardVideoProgress.clear();
}
void DailyAds::RefreshNewDay() {
    numberRewardVideo = REWARD_VIDEO_MAX_VIEW;
    // The ids stay in the map with a count of 0, whereas ResetNumberRewardVideo removes them.
    for (auto& [index, count] : listRewardVideoProgress) count = 0;
}
void DailyAds::InitData() {
    listRewardVideoProgress.clear();
    RefreshNewDay();
}
void DailyAds::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const DailyAds*>(data);
    if (!l) return;
    numberRewardVideo = std::max(0, l->numberRewardVideo);
    listRewardVideoProgress = l->listRewardVideoProgress;
}
void DailyAds::ToJson(nlohmann::json& out) const {
    SavedMembers::Write(*this, kAds, out);
    out["1"] = RecordJson::WriteIntNumberMap(listRewardVideoProgress);
}
void DailyAds::FromJson(const nlohmann::json& in) {
    SavedMembers::Read(in, kAds, *this);
    RecordJson::ReadIntNumberMap(in, "1", listRewardVideoProgress);
}

// ---- hero trial ----

void DailyTrialHero::SetIncrementDay() {
    // The day runs from 0 to MAX_DAY - 1 and then returns to 0.
    day = (day + 1) % MAX_DAY;
    ++received;
    AddStackSaveData();
}
void DailyTrialHero::SetIncrementDayFakeData() {
    day = (day + 1) % MAX_DAY;
    received = 0;
}
void DailyTrialHero::InitData() { day = received = 0; }
void DailyTrialHero::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const DailyTrialHero*>(data);
    // Unlike the other children, this one falls back to its starting values when given null or
    // another kind of record.
    if (!l) {
        InitData();
        return;
    }
    day = l->day >= 0 && l->day < MAX_DAY ? l->day : 0;
    received = std::max(0, l->received);
}
GW_SAVED_MEMBERS_JSON(DailyTrialHero, kTrial)

// ---- the daily record ----

Daily::Daily() : DataRecord(std::string(PlayerPrefsConstants::DAILY_DATA)) { Own(); }

// Written by hand because the copied children would otherwise still point at the other Daily; Own
// points them at this one. A new field must be added to this list too.
Daily::Daily(const Daily& other)
    : DataRecord(other), IFacebookDailyCounts(other), date(other.date), canReceiveInvest(other.canReceiveInvest),
      numberFreeTournament(other.numberFreeTournament), timeSeconds(other.timeSeconds),
      TimeFirstOpenGame(other.TimeFirstOpenGame), _facebook(other._facebook), _rollup(other._rollup),
      _backup_restore(other._backup_restore), ads(other.ads), trialHero(other.trialHero) {
    Own();
}

void Daily::Own() {
    for (const auto& entry : Children(*this)) entry.second->SetDataSave(this);
}

void Daily::StartDayNow() {
    const int64_t now = StateClock::Now();
    date = StateClock::Stamp(now);
    timeSeconds = now;
}

// Adds to the entries left, while RefreshNewDay replaces them.
void Daily::RefreshFreeTournamentVip() { numberFreeTournament += Hooks().vipTournamentEnergyNewDay(); }

bool Daily::CheckNewDay() const {
    // Without a synced clock no day ever counts as new, so the device's own time cannot trigger a
    // reset.
    if (!StateClock::IsSynced()) return false;
    if (timeSeconds == 0) return true;
    // If midnight is at 86400, a record from 86399 is a day old and one from 86400 is not.
    return timeSeconds < StateClock::MidnightSeconds();
}

void Daily::CheckConvertOldTime() {
    if (timeSeconds > 0) return;
    std::optional<int64_t> t = StateClock::ParseStamp(date);
    if (!t) {
        // An empty date is passed over silently and a malformed one is logged; both then count
        // from the present moment.
        if (!date.empty()) Log::Exception("[Time] FormatException: '" + date + "' is not a time stamp yyyyMMddHHmmss");
        t = StateClock::Now();
    }
    timeSeconds = *t;
}

void Daily::RefreshNewDay() {
    StartDayNow();
    _facebook.RefreshNewDay();
    _rollup.RefreshNewDay();
    _backup_restore.RefreshNewDay();
    ads.RefreshNewDay();
    // Only the trial's count is cleared; its day goes on from where it was.
    trialHero.received = 0;
    canReceiveInvest = true;
    numberFreeTournament = Hooks().vipTournamentEnergyNewDay();
    Hooks().eventsNewDay();
    PlayerRecords::Get<::EventData>(RecordSlot::EventData).AddStackSaveData();
}

void Daily::InitData() {
    StartDayNow();
    for (const auto& entry : Children(*this)) entry.second->InitData();
    canReceiveInvest = false;
    numberFreeTournament = 0;
    TimeFirstOpenGame = 0;
}

void Daily::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const Daily*>(data);
    if (!l) return;
    date = l->date;
    SavedMembers::Copy(*l, kDaily, *this);
    const auto loaded = Children(*l);
    const auto mine = Children(*this);
    // Both lists come from Children, so the same index means the same child in each.
    for (size_t i = 0; i < mine.size(); ++i) mine[i].second->InsertData(loaded[i].second);
}

void Daily::RefreshData() {
    // This must come before the test below, which takes a time of 0 as a new day and would reset a
    // record that has only the date text.
    CheckConvertOldTime();
    if (CheckNewDay()) {
        Log::Info("[Data] Reset Daily Data");
        RefreshNewDay();
        Hooks().newDay();
        AddStackSaveData();
    }
    if (TimeFirstOpenGame <= 0) {
        const int64_t now = StateClock::Now();
        // A player who already has map 9 is not new, so the first opening is set three days back.
        TimeFirstOpenGame = PlayerRecords::Get<Info>(RecordSlot::Info).CheckUnlockMap(9) ? now - 3 * StateClock::DayLength() : now;
    }
}

void Daily::ToJson(nlohmann::json& out) const {
    out["d"] = date;
    for (auto [name, child] : Children(*this)) out[name] = RecordJson::WriteObject(*child);
    SavedMembers::Write(*this, kDaily, out);
}

void Daily::FromJson(const nlohmann::json& in) {
    if (auto it = in.find("d"); it != in.end() && !it->is_null()) {
        if (it->is_string()) date = it->get<std::string>();
        else if (it->is_number_integer() || it->is_number_unsigned()) date = std::to_string(StateJson::Number<int64_t>(*it, "d"));
        else throw StateJson::BadRecord("member \"d\" is not a text");
    }
    for (auto [name, child] : Children(*this)) RecordJson::ReadObject(in, name, *child);
    SavedMembers::Read(in, kDaily, *this);
}
