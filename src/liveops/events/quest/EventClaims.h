#pragma once
// The claims of the quest-driven events. Each one grants once: it tests the connection and
// that the reward is still open, marks it received, grants it, and writes the mark and
// everything the grant touched in one commit, so a killed process leaves both or neither. Then
// the badges are refreshed, a cloud backup is asked for and the gift popup shows the items.
// Each answers whether it granted.
#include <functional>
#include <string>

#include "data/items/GiftItem.h"

class BaseQuest;
namespace Data {
class QuestItem;
}

namespace EventClaims {

// The triple event's view k (`TripleEventType`).
bool ClaimTriple(int type);
// The seven-day challenge milestone of that quest.
bool ClaimChallengeSeven(const BaseQuest& quest);
// The online-time quest of that id.
bool ClaimOnline(const BaseQuest& quest);
// The activity-gift day.
bool ClaimActivityDay(int dayIndex);
// The limited-time quest of `quest` on that day.
bool ClaimLimitedTime(int dayIndex, const BaseQuest& quest);
// The refund daily quest on that day, and a refund milestone.
bool ClaimRefundDaily(int dayIndex, const BaseQuest& quest);
bool ClaimRefundMilestone(int dayIndex, const BaseQuest& milestone);

// q × p + q in single precision, to the nearest integer, halves to even.
int BonusQuantity(int quantity, float percent);
// The list with every gift raised by the VIP bonus for a VIP player, as it is otherwise.
LocalData::GiftList GetGiftsBonusFromVip(const LocalData::GiftList& gifts, float percent);
// The seven-day challenge's bonus: gems and crystals raised by the percentage of the gift row
// at the quest id's position, for every player.
LocalData::GiftList GetGiftFromBonusVip(const LocalData::GiftList& gifts, int questId);

// Writes both event roots and the records a grant changes in one commit.
void CommitClaim();

// The claim of a quest row: the gifts expanded (a choice may open its popup first); then, while
// `item` is still not received, it is marked, the expanded gifts are granted under `source` and
// `sourceId`, both are committed, the gift popup shows them and `done` gets them. A failed
// expansion logs "[Reward] Can not receive" and changes nothing.
void ReceiveQuestItem(Data::QuestItem& item, const LocalData::GiftList& gifts, const std::string& source,
                      const std::string& sourceId, std::function<void(const LocalData::GiftList&)> done);

} // namespace EventClaims
