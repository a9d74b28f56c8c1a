#pragma once
// The Christmas event: its saved record (snowflakes, the exchange counts, the daily and count
// quest progress, the bundle counts), its quest set, and the service that pays the per-battle
// snowflake bonus from the victory quests.
#include <cstdint>
#include <map>

#include "liveops/events/framework/EventRecordMembers.h"
#include "liveops/events/quest/EventQuestSet.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "state/framework/BaseItem.h"

class EventChristmasExchangeData;
class ShopItemData;

class ChristmasEventData : public EventRecordWith<> {
public:
    QuestsItemData countQuest;            // "12"
    int32_t snowflakes = 0;               // "14"
    std::map<int, int> limitExchange;     // "15"
    QuestsItemData dailyQuest;            // "16"
    int64_t nextTimeResetSeconds = 0;     // "17"
    int32_t slowflakeCampaignBonusInDay = 0; // "18"
    PurchaseEventData bundleData;         // "19"

    int Snowflakes() const { return snowflakes; }
    QuestsItemData& CountQuest() { return countQuest; }
    QuestsItemData& DailyQuest() { return dailyQuest; }
    PurchaseEventData& BundleData() { return bundleData; }

    int64_t TimeOpenQuestSeconds() const;
    bool IsOpenDailyQuest() const;
    bool CheckLastDayEvent() const;
    int64_t GetTimeRemainEndDay() const { return nextTimeResetSeconds - Now(); }
    bool CheckRefreshDay() const;
    // The Christmas day roll-over (the world map runs it on each refresh of the event data).
    void CheckResetQuest();
    void InitDailyQuest();
    void InitCountQuest();
    QuestsItemData& GetQuest() { return dailyQuest; }

    void AddSnowFlake(int value) { snowflakes += value; }
    void AddSnowFlakeCampaignAnalytics(int value) { slowflakeCampaignBonusInDay += value; }
    bool IsLimitCampaignBonusInDay() const;
    // The daily cap of service-granted snowflakes (the LimitQuantity row of its table; 0 when the
    // table has none, which pays no bonus).
    static int CampaignBonusCap();
    bool CheckCanExchangeRewards(const EventChristmasExchangeData* data) const;
    bool CheckCanExchangeRewards() const;
    void AddLimitValueExchange(int id, int value) { limitExchange[id] += value; }
    int GetLimiteValueExchange(int id) const;

    bool CanPurchaseBundle(const ShopItemData& bundle) const;
    bool IsPurchasedBundle(const ShopItemData& bundle) const;
    void AddPurchasedBundle(const ShopItemData& bundle);

    int GetNumberCanReceive();

protected:
    const EventMembers::List& Members() const override;

private:
    static int64_t Now();
};

// The daily quests (open until the last game day) and the count quests (the whole event).
class ChristmasEventQuest : public MilestoneQuestSet {
public:
    void ReadQuests() override;
    void UpdateDataQuests(QuestMapType* progress) override;
    int GetCountCanReceive() const override;
    bool CheckCanReceive(int) const override;
    bool CheckComplete(int) const override { return false; }
    bool CheckReceived(int) const override { return false; }
    // An empty list while the daily quests are closed or on the last day; nothing for a day of
    // 0 or more; the daily quests for a negative day.
    std::optional<QuestList> GetQuests(int dayIndex) const override;
    void RefreshLocalize() override;
    void UpdateDataCountQuest(QuestMapType* progress);
    // Builds both groups and binds them to the record's progress (while the event is open).
    void ReadAndBind();

protected:
    bool Open() const override;
};

// Pays the per-battle snowflake bonus.
class ChristmasEventService {
public:
    static ChristmasEventService& Instance();
    int snowflakeCampaign = 0;
    int snowFlakePrevious = 0;

    // While the event is open: the battle-end and reward-video listeners (once a run).
    void Init();
    void HandleEndGamePlay();
    void CheckAddSnowflake();
    std::optional<Data::BaseItem> GetSnowflakeCampaignBonus() const;
    void AddSnowflake(const Data::BaseItem& snowflake);
    void AddSnowflake(int snowflake);
    void CacheSnowflake() {
        snowFlakePrevious = snowflakeCampaign;
        snowflakeCampaign = 0;
    }
    void ResetSnowFlake() { snowflakeCampaign = snowFlakePrevious = 0; }
    void HandleRewardVideo(int rewardVideoType);
    // The reward popup's grant of the pending bonus (not saved): after the battle it is kept
    // for the popup's video, after the video it is gone.
    std::optional<Data::BaseItem> GrantBattleBonus(bool fromVideo);
};

namespace Christmas {
ChristmasEventData& Record();
// The exchange of one row: the price, the count and the gifts in one commit, then `then` hears the
// gifts (after the pick when a gift is a choice). False (nothing changed) when the row cannot be
// exchanged or its gifts cannot be resolved.
bool Exchange(const EventChristmasExchangeData& row, Seasonal::Granted then = nullptr);
// The claim of a daily (or count) quest entry: marked received, granted, one commit.
bool ClaimQuest(BaseQuest& quest, bool isCount, Seasonal::Granted then = nullptr);
void Register();
} // namespace Christmas
