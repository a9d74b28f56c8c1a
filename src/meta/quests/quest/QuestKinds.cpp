/*
 * Maps each quest type of the tables to the class that counts it, so containers can create quests
 * without knowing the concrete kinds. The result is a bare object: the caller still has to give it
 * its row and call Init before it hears any event.
 */
#include "meta/quests/quest/QuestKinds.h"

#include "meta/quests/quest/BattleQuests.h"
#include "meta/quests/quest/ProgressQuests.h"
#include "meta/quests/quest/ShopRuneQuests.h"

namespace QuestKinds {

std::shared_ptr<BaseQuest> Make(QUEST_TYPE questType) {
    // There is no default branch, so a compiler can warn when a new type is not handled. NONE and
    // values outside the enum give null, which QuestContainer::ReadQuests logs and skips.
    switch (questType) {
    case QUEST_TYPE::NONE: return nullptr;
    case QUEST_TYPE::KILL: return std::make_shared<KillQuest>();
    case QUEST_TYPE::KILL_BY: return std::make_shared<KillByQuest>();
    case QUEST_TYPE::BUILD: return std::make_shared<BuildQuest>();
    case QUEST_TYPE::PLAY: return std::make_shared<PlayQuest>();
    case QUEST_TYPE::COMPLETE: return std::make_shared<CompleteQuest>();
    case QUEST_TYPE::USE: return std::make_shared<UseQuest>();
    case QUEST_TYPE::CAST: return std::make_shared<CastQuest>();
    case QUEST_TYPE::COUNT: return std::make_shared<CountQuest>();
    case QUEST_TYPE::SELL: return std::make_shared<SellQuest>();
    case QUEST_TYPE::SURVIVAL: return std::make_shared<SurvivalQuest>();
    case QUEST_TYPE::PLAY_VICTORY: return std::make_shared<PlayVictoryQuest>();
    case QUEST_TYPE::BUY: return std::make_shared<BuyQuest>();
    case QUEST_TYPE::EQUIP_RUNE: return std::make_shared<EquipRuneQuest>();
    case QUEST_TYPE::SPENT: return std::make_shared<SpentQuest>();
    case QUEST_TYPE::ONLINE: return std::make_shared<OnlineEventQuest>();
    case QUEST_TYPE::SUMMON: return std::make_shared<SummonQuest>();
    case QUEST_TYPE::ENHANCE: return std::make_shared<EnhanceQuest>();
    case QUEST_TYPE::COMPOSE: return std::make_shared<ComposeQuest>();
    case QUEST_TYPE::ONLINE_VIP: return std::make_shared<OnlineCheckInCountQuest>();
    case QUEST_TYPE::UPGRADE: return std::make_shared<UpgradeQuest>();
    case QUEST_TYPE::EARN: return std::make_shared<EarnQuest>();
    case QUEST_TYPE::ENHANCE_FAIL: return std::make_shared<EnhanceFailQuest>();
    }
    return nullptr;
}

// This kind has no QUEST_TYPE in the switch above, so it can only be made through this call.
std::shared_ptr<BaseQuest> MakeNewEnemyQuest() { return std::make_shared<NewEnemyQuest>(); }

void CheckCompleteAchievement(BaseQuest& quest) {
    // Other kinds are left untouched, and CheckComplteQuest itself ignores quests that are not
    // platform achievements.
    if (auto* complete = dynamic_cast<CompleteQuest*>(&quest)) complete->CheckComplteQuest();
}

} // namespace QuestKinds
