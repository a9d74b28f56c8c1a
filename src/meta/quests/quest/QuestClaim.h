#pragma once
// Paying a quest's reward out. The claim expands the reward list of the quest's level, and only
// when that succeeds marks the record received and grants the gifts; the mark, the gifts and
// every record they touched then reach the store in one commit, so a process killed at any point
// leaves either the quest claimable with nothing granted or the quest received with its gifts,
// and a quest is never paid twice. A record that is no longer claimable when the expansion calls
// back (a second tap while a choice popup was open) is paid nothing.
#include <functional>

#include "data/items/GiftItem.h"
#include "meta/quests/quest/QuestManager.h"

class BaseQuest;

namespace QuestClaim {
using Done = std::function<void(bool ok, const LocalData::GiftList& gifts)>;
// The analytics source of a tab's claims: "quest_daily", "quest_weekly", "quest_achievement".
const char* Source(QuestType type);
// Claims `quest` of the tab `type`; `done` hears the outcome (false: nothing changed).
void Claim(QuestType type, const std::shared_ptr<BaseQuest>& quest, Done done);
} // namespace QuestClaim
