/*
 * Pushes a quest's count through its levels and keeps the bound record in step. currentCount(int)
 * is the path for progress: it clamps the value, mirrors it into the record, raises OnIncrement
 * and then stops, finishes the level or hands over to Advance, which writes 0 through the same
 * setter. SetData replays the saved count along that path, so binding a record can raise both
 * events. SetLocalData has to run before SetData, because the saved level is checked against
 * counts.
 */
#include "meta/quests/quest/BaseQuest.h"

#include <algorithm>
#include <climits>

#include "foundation/core/Log.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/IData.h"

void BaseQuest::SetLocalData(const QuestItemData* row) {
    if (!row) return;
    id = row->Id();
    description = row->Description();
    questType = row->QuestType();
    targetType = row->TargetType();
    counts = row->Counts();
    victims = row->Victims();
    if (!rowGifts) rowGifts = row->GetRawRewards();
    order = row->Order();
    loop = row->IsLoop();
    itemId = row->ItemId();
    if (row->Limit() > 0) limitReceive = row->Limit();
    if (counts.empty()) Log::Error("[Quest] Quest without targets: " + std::to_string(id));
}

void BaseQuest::SetRewardData(std::vector<LocalData::GiftList> gifts, LocalData::GiftList baseGiftItem) {
    baseRewardItem = std::move(baseGiftItem);
    rowGifts = std::move(gifts);
}

int BaseQuest::Count() const {
    if (level < 0 || level >= NumberOfLevels()) {
        Log::Exception("[Quest] Level " + std::to_string(level) + " outside the targets of quest " + std::to_string(id));
        return 0;
    }
    return counts[size_t(level)];
}

bool BaseQuest::IsComplete() const {
    if (level < 0 || level >= NumberOfLevels()) {
        Log::Exception("[Quest] Level " + std::to_string(level) + " outside the targets of quest " + std::to_string(id));
        return false;
    }
    return _count >= counts[size_t(level)];
}

// Target 10, limitReceive 3 and NumberReceive 1 give a cap of 10 * 2 = 20. Once the limit is used
// up the product is 0 and the plain target applies.
int BaseQuest::CountCap() const {
    if (level < 0 || level >= NumberOfLevels()) return INT_MAX;
    const int target = counts[size_t(level)];
    if (limitReceive > 1 && data) {
        const long long cap = static_cast<long long>(target) * (limitReceive - data->NumberReceive);
        if (cap >= 1) return static_cast<int>(std::min<long long>(cap, INT_MAX));
    }
    return std::max(0, target);
}

void BaseQuest::currentCount(int value) {
    value = std::max(0, value);
    _count = std::min(value, CountCap());
    if (data) data->Count = _count;
    // Raised even when the count did not change, and before the record is marked complete. A
    // handler may move the level, so the range is tested after it.
    OnIncrement.Raise(this);
    if (level < 0 || level >= NumberOfLevels()) return;
    if (value < counts[size_t(level)]) return;
    if (data) {
        data->SetComplete(1);
        if (data->Receive > 0) {
            Advance();
            return;
        }
    }
    OnQuestFinish();
}

void BaseQuest::Advance() {
    if (level < NumberOfLevels() - 1) {
        if (data) {
            // Cleared before the 0 is written: a target of 0 is reached at once, and a Receive
            // still set would lead straight back into Advance.
            data->Receive = 0;
            data->SetComplete(0);
        }
        ++level;
        currentCount(0);
    } else if (loop) {
        if (data) {
            data->Receive = 0;
            data->SetComplete(0);
        }
        currentCount(0);
    } else {
        CompleteAllQuest();
    }
    if (data) {
        data->Level = level;
        data->Count = _count;
    }
}

void BaseQuest::SetData(Data::QuestItem* record) {
    data = record;
    if (!record) return;
    level = record->Level;
    if (NumberOfLevels() > 0 && (level < 0 || level >= NumberOfLevels())) {
        // A saved level beyond the levels of a changed table: the last level keeps the progress.
        Log::Error("[Quest] Saved level " + std::to_string(level) + " outside quest " + std::to_string(id) +
                   ", kept at its last level");
        level = std::clamp(level, 0, NumberOfLevels() - 1);
        record->Level = level;
    }
    const int saved = record->Count;
    currentCount(saved);
    if (data != record) return; // a handler re-bound the quest
    const int target = NumberOfLevels() > 0 ? Count() : 0;
    // A record marked complete but holding less than the target, say 7 of 10, is lifted to 10, so
    // the level counts as reached again.
    currentCount(record->Complete() > 0 && record->Count < target ? target : record->Count);
    if (limitReceive > 1 && record->NumberReceive == limitReceive) currentCount(target);
    if (auto eventItemId = record->EventItemId()) itemId = *eventItemId;
    RefreshLocalize();
}

void BaseQuest::OnQuestFinish() {
    if (data) {
        data->Level = level;
        data->Count = _count;
    }
    OnFinish.Raise(this);
}

// Drops all subscribers of both events, outside ones included. The base Init calls it, so handlers
// for OnFinish or OnIncrement have to be added after Init.
void BaseQuest::CleanEventQuest() {
    OnFinish.Clear();
    OnIncrement.Clear();
}

LocalData::GiftList BaseQuest::RawGifts() const {
    if (!rowGifts || level < 0 || level >= static_cast<int>(rowGifts->size())) return {};
    return (*rowGifts)[size_t(level)];
}

void BaseQuest::GetGifts(GiftsCallback callback) const { RewardUtils::CheckGifts(RawGifts(), std::move(callback)); }

bool BaseQuest::IsMapCampaignQuest() const {
    return questType == QUEST_TYPE::COMPLETE &&
           (targetType == TARGET_TYPE::MAP || targetType == TARGET_TYPE::MAP_NIGHTMARE ||
            targetType == TARGET_TYPE::MAP_CHALLENGE);
}

void BaseQuest::AddStackDataSave() {
    if (dataSave) dataSave->AddStackSaveData();
}
