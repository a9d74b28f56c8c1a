#pragma once
// The quest kinds by QUEST_TYPE: what the registry's CreateQuest makes.
#include <memory>

#include "data/quests/QuestItemData.h"

class BaseQuest;

namespace QuestKinds {
// A new quest of the kind's class; none for NONE and values without a class.
std::shared_ptr<BaseQuest> Make(QUEST_TYPE questType);
// The encyclopedia tracker, made once per reading of the normal quests.
std::shared_ptr<BaseQuest> MakeNewEnemyQuest();
// A platform-achievement quest of the map-completion kind checks the maps already won.
void CheckCompleteAchievement(BaseQuest& quest);
} // namespace QuestKinds
