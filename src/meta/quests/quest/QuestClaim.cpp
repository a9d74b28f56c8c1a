/*
 * Checks a claim twice, once on the tap and again when GetGifts calls back, because the quest may
 * be rebuilt or claimed in between. Each way out reports through done, if one was given.
 */
#include "meta/quests/quest/QuestClaim.h"

#include <string>

#include "foundation/core/Log.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/AutoSaveData.h"
#include "state/quests/Quest.h"
#include "state/user/BaseUser.h"

namespace QuestClaim {

const char* Source(QuestType type) {
    switch (type) {
    case QuestType::Daily: return "quest_daily";
    case QuestType::Weekly: return "quest_weekly";
    case QuestType::Achievement: return "quest_achievement";
    }
    return "quest";
}

namespace {
IData& RecordOf(QuestType type) {
    auto& user = BaseUser::Instance();
    switch (type) {
    case QuestType::Daily: return user.DailyQuestUserData();
    case QuestType::Weekly: return user.WeeklyQuestUserData();
    case QuestType::Achievement: break;
    }
    // Achievements, and a type outside the enum, use the general quest record.
    return user.QuestData();
}
} // namespace

void Claim(QuestType type, const std::shared_ptr<BaseQuest>& quest, Done done) {
    Data::QuestItem* record = quest ? quest->GetData() : nullptr;
    if (!record || !record->CanReceive() || !quest->CanReceive()) {
        if (done) done(false, {});
        return;
    }
    // Held weakly so that an open choice popup does not keep alive a quest its container has
    // dropped.
    std::weak_ptr<BaseQuest> weak = quest;
    quest->GetGifts([type, weak, record, done](bool ok, const LocalData::GiftList& gifts) {
        std::shared_ptr<BaseQuest> q = weak.lock();
        // The order matters: record is read only after the live quest is known to hold that same
        // pointer still.
        if (!ok || !q || q->GetData() != record || !record->CanReceive()) {
            if (ok) Log::Error("[Quest] Claim of quest " + std::to_string(q ? q->id : -1) + " no longer open");
            if (done) done(false, {});
            return;
        }
        record->SetReceived(true);
        RecordOf(type).AddStackSaveData();
        RewardUtils::AddData(gifts, true, Source(type), std::to_string(q->id), false);
        // The mark and everything the gifts touched: one commit.
        AutoSaveData::CheckAndSaveData();
        // An achievement moves on at once: its next level, a restart, or finished for good.
        if (type == QuestType::Achievement) q->SetData(record);
        // Called last, so the listener sees an achievement already moved to its next state.
        if (done) done(true, gifts);
    });
}

} // namespace QuestClaim
