#include "battle/interface/scenes/TrialHeroConditionService.h"

#include "battle/core/ListenOnce.h"
#include "data/gifts/SpecialItem.h"
#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "data/items/ItemType.h"
#include "data/quests/SmallQuestData.h"
#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "state/daily/Daily.h"
#include "state/user/BaseUser.h"

TrialHeroConditionService& TrialHeroConditionService::Instance() {
    static TrialHeroConditionService s;
    return s;
}

void TrialHeroConditionService::Init() {
    ListenOnce(EventManager::StartGame, this, &TrialHeroConditionService::EventManager_StartGame);
}

void TrialHeroConditionService::EventManager_StartGame() {
    ListenOnce(EventManager::FinishGame, this, &TrialHeroConditionService::EventManager_FinishGame);
    isVictory = false;
    timePlayGame = float(engine::Time::time());
}

void TrialHeroConditionService::EventManager_FinishGame(bool victory) {
    isVictory = victory;
    timePlayGame = float(engine::Time::time()) - timePlayGame;
}

bool TrialHeroConditionService::CheckCanReceiveGift() const {
    return BaseUser::Instance().Daily().TrialHero().CheckCanReceive() && isVictory;
}

std::vector<Data::BaseItem> TrialHeroConditionService::GetGifts() {
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(LocalDataType::TrialHero)) return {};
    const int day = BaseUser::Instance().Daily().TrialHero().DayIndex();
    std::shared_ptr<TrialHeroData> record;
    if (auto all = hub.GetAllLocalData<TrialHeroData>(LocalDataType::TrialHero))
        for (const auto& r : *all)
            if (r && r->itemId == day) record = r;
    if (!record || !CheckCanReceiveGift()) return {};
    std::vector<Data::BaseItem> gifts;
    for (const auto& reward : record->ListRewards()) {
        if (!reward) continue;
        if (reward->Type() == int(ItemType::SpecialItem)) {
            for (const LocalData::GiftItem& g : SpecialItem::GetGifts(reward->Id(), reward->Quantity(), nullptr))
                gifts.emplace_back(g.Id, g.Quantity, g.Type);
        } else {
            gifts.emplace_back(reward->Id(), reward->Quantity(), reward->Type());
        }
    }
    giftsReceived = gifts;
    return gifts;
}
