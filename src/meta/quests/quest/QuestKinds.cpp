#include "meta/quests/quest/QuestKinds.h"

#include "meta/quests/quest/BattleQuests.h"
#include "meta/quests/quest/ProgressQuests.h"

namespace QuestKinds {

std::shared_ptr<BaseQuest> Make(QUEST_TYPE questType) {
    switch (questType) {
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
    default: return nullptr;
    }
}

std::shared_ptr<BaseQuest> MakeNewEnemyQuest() { return std::make_shared<NewEnemyQuest>(); }

void CheckCompleteAchievement(BaseQuest& quest) {
    if (auto* complete = dynamic_cast<CompleteQuest*>(&quest)) complete->CheckComplteQuest();
}

} // namespace QuestKinds
