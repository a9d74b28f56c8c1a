#pragma once
// Everything that starts over with each game day: the login calendar's claim, the rewarded
// videos left and the video ladder, today's Facebook invites and shares, today's cloud backups
// and restores, the hero-trial day, the invest payout and the free tournament entries; plus the
// moment the day began and the first opening of the game. Stored under "daily_data".
//
// A day runs from its start stamp to the next midnight (UTC) of the synced clock; the first
// refresh after that midnight, with the clock synced, starts the next day once. No day rolls
// over on the device's own clock, and a clock moved backwards never starts a second day.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/user/BaseUser.h"

class DailyFacebook : public IChildrenData {
public:
    int32_t invite = 0;           // "i"
    int32_t share = 0;            // "s"
    bool received_invite = false; // "ir"
    bool received_share = false;  // "sr"

    int CheckCanReceiveInvite(int maxInvite) const { return invite >= 1 && invite <= maxInvite && !received_invite; }
    int CheckCanReceiveShare(int maxShare) const { return share >= 1 && share <= maxShare && !received_share; }
    void ClearData() { InitData(); }
    void RefreshNewDay() { InitData(); }
    GW_SAVE_STEPS;
};

// The login calendar of 28 days.
class RollupData : public IChildrenData {
public:
    static constexpr int DAYS = 28;
    int32_t day_rollup = 0;    // "d": days claimed in this cycle, the index of the next
    bool received = false;     // "r": today's day was claimed
    int32_t runeRandomId = -1; // "0": the rune kind of this cycle, -1 not drawn yet
    bool firstOpened = false;  // not saved

    int RuneRandomId();
    bool FirstOpened() const { return firstOpened; }
    void SetFirstOpened(bool v) { firstOpened = v; }
    int CheckCanReceiveRollup() const { return received ? 0 : 1; }
    bool CheckCanReceive(int index) const { return !received && index == day_rollup; }
    bool CheckReceived(int id) const { return id < day_rollup; }
    void ClearData();
    void RefreshNewDay();
    GW_SAVE_STEPS;
};

class DailyBackupAndRestore : public IChildrenData {
public:
    int32_t number_backup = 0;  // "b"
    int32_t number_restore = 0; // "r"
    // A restore was done in this process; from then on day roll-overs leave both counts alone.
    static inline bool isJustRestore = false;

    bool CheckCanBackup() const;
    bool CheckCanRestore() const;
    void IncreaseBackUpNumber() { ++number_backup; }
    // Raises the count to one more than the count read before the restore replaced the state.
    void IncreaseRestoreNumber(int currentNumberRestore);
    void SetNumberBackUp(int v) { number_backup = v; }
    void SetNumberRestore(int v) { number_restore = v; }
    void RefreshNewDay();
    GW_SAVE_STEPS;
};

class DailyAds : public IChildrenData {
public:
    static constexpr int REWARD_VIDEO_MAX_VIEW = 4;
    int32_t numberRewardVideo = 0;                  // "0": videos still to watch today
    std::map<int, int32_t> listRewardVideoProgress; // "1": ladder index -> videos counted

    bool IsCanReward() const { return numberRewardVideo > 0; }
    int NumberRewardVideo() const { return numberRewardVideo; }
    std::map<int, int32_t>& ListRewardVideoProgress() { return listRewardVideoProgress; }
    void SetItemVideoRewardToList(int id, int numbShowAds);
    // Takes `number` videos (a negative number gives videos back); never below 0.
    void SetNumberRewardVideo(int number);
    void ResetNumberRewardVideo();
    void RefreshNewDay();
    GW_SAVE_STEPS;
};

class DailyTrialHero : public IChildrenData {
public:
    static constexpr int MAX_DAY = 14;
    int32_t day = 0;      // "0": 0..13
    int32_t received = 0; // "1": rewards taken today

    int DayIndex() const { return day; }
    bool IsReceived() const { return received > 0; }
    bool CheckCanReceive() const { return received == 0; }
    bool CheckDayCurrent(int dayIndex) const { return dayIndex == day; }
    void SetIncrementDay();
    void SetIncrementDayFakeData();
    GW_SAVE_STEPS;
};

class Daily : public DataRecord<Daily>, public IFacebookDailyCounts {
public:
    Daily();
    Daily(const Daily& other);

    std::string date;               // "d": start of the day, "yyyyMMddHHmmss"
    bool canReceiveInvest = false;  // "1"
    int32_t numberFreeTournament = 0; // "2"
    int64_t timeSeconds = 0;        // "4": start of the day in seconds, 0 = never started
    int64_t TimeFirstOpenGame = 0;  // "01"

    DailyFacebook& Facebook() { return _facebook; }
    RollupData& Rollup() { return _rollup; }
    DailyBackupAndRestore& BackupRestore() { return _backup_restore; }
    DailyAds& Ads() { return ads; }
    DailyTrialHero& TrialHero() { return trialHero; }

    int64_t TimeSeconds() const { return timeSeconds; }
    void SetTimeSeconds(int64_t v) { timeSeconds = v; }
    bool IsCanReceiveInvest() const { return canReceiveInvest; }
    void SetCanReceiveInvest(bool v) { canReceiveInvest = v; }
    int NumberFreeTournament() const { return numberFreeTournament; }
    void SetNumberFreeTournament(int v) { numberFreeTournament = v; }
    void SetTimeFirstOpenGame(int64_t v) { TimeFirstOpenGame = v; }
    void RefreshFreeTournamentVip();

    bool CheckNewDay() const;
    void CheckConvertOldTime();
    // Starts a new day: every daily counter reset, the event records' daily parts too. Queues
    // no save of its own (its callers do).
    void RefreshNewDay();

    GW_SAVE_STEPS_WITH_REFRESH;

    // The Facebook badge.
    int ShareCount() const override { return _facebook.share; }
    bool ShareRewardReceived() const override { return _facebook.received_share; }
    int InviteCount() const override { return _facebook.invite; }
    bool InviteRewardReceived() const override { return _facebook.received_invite; }

private:
    void Own();
    // The child records with their member names, in their save order.
    template <class D>
    static auto Children(D& daily) {
        using Child = std::conditional_t<std::is_const_v<D>, const IChildrenData*, IChildrenData*>;
        return std::array<std::pair<const char*, Child>, 5>{{{"f", &daily._facebook}, {"r", &daily._rollup},
            {"b", &daily._backup_restore}, {"0", &daily.ads}, {"3", &daily.trialHero}}};
    }
    // The day's start stamp and seconds set to now.
    void StartDayNow();

    DailyFacebook _facebook;               // "f"
    RollupData _rollup;                    // "r"
    DailyBackupAndRestore _backup_restore; // "b"
    DailyAds ads;                          // "0"
    DailyTrialHero trialHero;              // "3"
};
