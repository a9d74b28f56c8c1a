#pragma once
// The quest kinds that count what the player does outside battles: power items and heroes
// received, gems and crystals spent, runes summoned, enhanced, composed, equipped and sold for
// crystals, star-tree and crystal-mine upgrades; and the two kinds of the online-time event,
// which count seconds played and check-ins.
#include <any>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "meta/quests/quest/BaseQuest.h"

namespace Data {
class RuneItem;
}

namespace QuestEvents {
// The rune a payload carries (a rune, or a pointer to one); none otherwise.
const Data::RuneItem* AsRune(const std::any& param);
// The number of runes a payload's list carries; false when it is no list of runes.
bool RuneListSize(const std::any& param, int& size);
} // namespace QuestEvents

#define GW_QUEST_KIND_DESTRUCTOR(Kind) \
    ~Kind() override { Kind::CleanEventQuest(); }

class BuyQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(BuyQuest)
    void SetData(Data::QuestItem* record) override;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnBuy(int id, int quantity);
};

class SpentQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(SpentQuest)
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnSpent(int amount);
};

class SummonQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(SummonQuest)
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnEvent(engine::Component* sender, const std::any& param);
    bool Listened(EventID& id) const;
};

class EnhanceQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(EnhanceQuest)
    int level = 0;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnEvent(engine::Component* sender, const std::any& param);
    bool Listened(EventID& id) const;
};

class EnhanceFailQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(EnhanceFailQuest)
    int level = 0;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnEvent(engine::Component* sender, const std::any& param);
};

class ComposeQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(ComposeQuest)
    int starCompose = -1;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnEvent(engine::Component* sender, const std::any& param);
};

class EquipRuneQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(EquipRuneQuest)
    int starRune = -1;
    void SetData(Data::QuestItem* record) override;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnEquipAnyStar(int heroId, int slot, Data::RuneItem* rune);
    void OnEquipStar(int heroId, int slot, Data::RuneItem* rune);
    void RaiseTo(int n);
};

class EarnQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(EarnQuest)
    void SetData(Data::QuestItem* record) override { BaseQuest::SetData(record); }
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnEvent(engine::Component* sender, const std::any& param);
};

class UpgradeQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(UpgradeQuest)
    void SetData(Data::QuestItem* record) override;
    void RefreshLocalize() override;
    void Init() override;
    void CleanEventQuest() override;

private:
    void OnEvent(engine::Component* sender, const std::any& param);
    bool Listened(EventID& id) const;
};

// Counts seconds of play; at its goal it posts one check-in and stops ticking. The online
// event's quest set runs Init only on the quest that is to tick next, and records its id.
class OnlineEventQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(OnlineEventQuest)
    void Init() override;
    void CleanEventQuest() override;
    void Reset() { currentCount(0); }

private:
    void OnSecond(engine::Component* sender, const std::any& param);
};

// Counts check-ins; complete only once the player has VIP 1 or more.
class OnlineCheckInCountQuest : public BaseQuest {
public:
    GW_QUEST_KIND_DESTRUCTOR(OnlineCheckInCountQuest)
    bool IsComplete() const override;
    void Init() override;
    void CleanEventQuest() override;
    void Reset() { currentCount(0); }

private:
    void OnCheckIn(engine::Component* sender, const std::any& param);
};
