#pragma once
// Enhance support: one scheduled entry (type 50) opens a sign-in calendar, daily and repeatable
// advance quests counted by rune enhancing, rune enhancing boosted by the event's silver and gold
// dust, and a shop of dust bundles. The two quest records (52, 53) never get a schedule of their
// own: the type-50 record gates them.
//
// Every claim and attempt marks, grants and spends in one commit, so a killed process keeps all
// of it or none.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/items/GiftItem.h"
#include "liveops/events/framework/BaseEventItemData.h"
#include "liveops/events/framework/EventRecordMembers.h"
#include "liveops/events/framework/QuestEventRecords.h"
#include "liveops/events/quest/EventQuestSet.h"
#include "state/runes/RuneItem.h"

class GiftItemLocalData;
class SaleBundleItemData;

// Type 50, member "128".
class EnhanceSupportEventData : public EventRecordWith<> {
public:
    int32_t numberSignIn = 0;          // "10"
    int64_t nextTimeSignInSeconds = 0; // "11"
    std::vector<int32_t> claimedIdsSignIn; // "12"
    int32_t numbSilverDust = 0;        // "13"
    int32_t numbGoldDust = 0;          // "14"

    int SilverDust() const { return numbSilverDust; }
    int GoldDust() const { return numbGoldDust; }
    int NumberSignIn() const { return numberSignIn; }
    void UpdateTimeSignIn();
    void RefreshNewDay();
    void FakeRefreshNewDay();
    bool CanClaimSignIn(const GiftItemLocalData& row) const;
    bool IsClaimedSignIn(const GiftItemLocalData& row) const;
    void SetClaimedSignIn(const GiftItemLocalData& row);
    int64_t GetTimeSignInRemain() const;
    bool CheckHaveGiftSignIn() const;
    void SetFirstOpened(bool v) { FirstOpened = v; }

    void ResetEvent(const EventDataParse* entry) override;

protected:
    const EventMembers::List& Members() const override;
};

// Type 52, member "129".
class EnhanceSupportDailyQuestData : public DailyQuestEventData {
public:
    int GetNumberCanReceive() const;
    bool CheckCompleteAllQuest() const;
    void FakeRefreshNewDay();

protected:
    int QuestCount() const override;
    void QuestsRefilled() override;
};

// Type 53, member "130".
class EnhanceSupportAdvanceQuestData : public AdvanceQuestEventData {
public:
    int GetNumberCanReceive() const;

protected:
    int QuestCount() const override;
    void QuestsRefilled() override;
};

class EnhanceSupportQuestSet : public EventQuestSet {
public:
    std::optional<QuestList> GetQuests(int index) const override;

protected:
    bool Open() const override;
};
class EnhanceSupportDailyQuest : public EnhanceSupportQuestSet {
public:
    void ReadQuests() override;
    int GetCountCanReceive() const override;
};
class EnhanceSupportAdvanceQuest : public EnhanceSupportQuestSet {
public:
    void ReadQuests() override;
    // Counted by the saved items' flags.
    int GetCountCanReceive() const override;
};

// One boosted enhancement: the chance of the next level, the bonus of the rune and the dust.
struct EnhanceBoost {
    float chance = 0;             // base chance of the next level, percent
    float enhanceRatioBonus = 0;  // the rune's failure bonus plus the dust bonus, percent
};

namespace EnhanceSupport {

inline constexpr float RATIO_BONUS_SILVER_DUST = 0.05f;
inline constexpr float RATIO_BONUS_GOLDEN_DUST = 0.1f;

void Install();

EnhanceSupportEventData& Event();
EnhanceSupportDailyQuestData& Daily();
EnhanceSupportAdvanceQuestData& Advance();

std::vector<const GiftItemLocalData*> SignInRows();
std::vector<const SaleBundleItemData*> ShopRows();

// The calendar in display order: claimable, then not yet reached, then claimed.
std::vector<const GiftItemLocalData*> SignInDisplayOrder();
bool ClaimSignIn(int rowId);
bool ClaimDailyQuest(int questId);
bool ClaimAdvanceQuest(int questId);
// The same with the gifts already expanded (the repeatable row expands them itself).
bool ClaimAdvanceQuestWith(int questId, const LocalData::GiftList& gifts);
void BuyBundle(const SaleBundleItemData* row, std::function<void(bool)> done);

EnhanceBoost Boost(const Data::RuneItem& rune, int silverUsed, int goldUsed);
enum class AttemptResult { Refused, Success, Failure };
// One attempt on a rune of the bag with the dust added (at most what is held); the costs and the
// dust are spent whatever the result.
AttemptResult Enhance(Data::RuneItem* rune, int silverUsed, int goldUsed);

// The event tab's badge: claimable daily and advance quests and 1 for a sign-in gift.
int GetNumberCanReceiveEnhanceSupport();
bool IsOpen();
// At every world-map refresh: the sign-in day and the two quest refills.
void UpdateAtWorldMap();
// A forced new day: one more sign-in day and the daily quests at once.
void ForcedNewDay();

} // namespace EnhanceSupport
