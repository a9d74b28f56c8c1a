#pragma once
// The quest kinds that count what the player does outside battles: power items and heroes
// received, gems and crystals spent, runes summoned, enhanced, composed, equipped and sold for
// crystals, star-tree and crystal-mine upgrades; and the two kinds of the online-time event,
// which count seconds played and check-ins.
#include <any>
#include <string>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/quests/quest/QuestEvents.h"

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

// One target type a kind hears: the dispatcher event that counts towards it and, where the
// description is the plain goal, the text that names it (formatted with the level's target).
struct QuestHearing {
    TARGET_TYPE target;
    EventID event;
    const char* text = nullptr;
};

namespace QuestEvents {
// The text of a plain goal: the key formatted with the target count.
std::string GoalText(const char* key, int target);
} // namespace QuestEvents

// A kind that hears one dispatcher event, chosen by its target type from `Kind::kHearings`, and
// counts it in `Kind::OnEvent`. `Kind::Prepare` reads the kind's own fields before it listens;
// a target type without a row hears nothing and keeps its description.
template <class Kind>
class HearingQuest : public BaseQuest {
public:
    void RefreshLocalize() override {
        const QuestHearing* hearing = Hearing();
        if (hearing && hearing->text) description = QuestEvents::GoalText(hearing->text, Count());
    }
    void Init() override {
        BaseQuest::Init();
        static_cast<Kind*>(this)->Prepare();
        if (const QuestHearing* hearing = Hearing()) QuestEvents::Listen(hearing->event, Heard());
    }
    void CleanEventQuest() override {
        BaseQuest::CleanEventQuest();
        if (const QuestHearing* hearing = Hearing()) QuestEvents::Unlisten(hearing->event, Heard());
    }

protected:
    void Prepare() {}

private:
    const QuestHearing* Hearing() const {
        for (const QuestHearing& hearing : Kind::kHearings)
            if (hearing.target == targetType) return &hearing;
        return nullptr;
    }
    QuestEvents::Listener Heard() { return QuestEvents::Listener::Bind(static_cast<Kind*>(this), &Kind::OnEvent); }
};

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

class SummonQuest : public HearingQuest<SummonQuest> {
public:
    GW_QUEST_KIND_DESTRUCTOR(SummonQuest)

private:
    friend class HearingQuest<SummonQuest>;
    static constexpr QuestHearing kHearings[] = {
        {TARGET_TYPE::ANY_RUNE, EventID::SUMMON_RUNE, "quest/summon_any_rune"},
        {TARGET_TYPE::GOLDEN_RUNE, EventID::OPEN_GOLDEN_RUNE, "quest/summon_golden_rune"},
        {TARGET_TYPE::OPEN_RUNE_CHEST, EventID::OPEN_RUNE_CHEST, "quest/open_rune_chest"},
    };
    void OnEvent(engine::Component* sender, const std::any& param);
};

class EnhanceQuest : public HearingQuest<EnhanceQuest> {
public:
    GW_QUEST_KIND_DESTRUCTOR(EnhanceQuest)
    int level = 0;
    void RefreshLocalize() override;

private:
    friend class HearingQuest<EnhanceQuest>;
    static constexpr QuestHearing kHearings[] = {
        {TARGET_TYPE::ANY_RUNE, EventID::RUNE_ENHANCE},
        {TARGET_TYPE::FIVE_STAR_RUNE, EventID::FIVE_STAR_RUNE_ENHANCE},
    };
    void Prepare() { level = FirstVictim(0); }
    void OnEvent(engine::Component* sender, const std::any& param);
};

class EnhanceFailQuest : public HearingQuest<EnhanceFailQuest> {
public:
    GW_QUEST_KIND_DESTRUCTOR(EnhanceFailQuest)
    int level = 0;

private:
    friend class HearingQuest<EnhanceFailQuest>;
    static constexpr QuestHearing kHearings[] = {
        {TARGET_TYPE::ANY_RUNE, EventID::RUNE_ENHANCE_FAIL, "quest/enhance_fail_any_rune_not_level"},
    };
    void Prepare() { level = FirstVictim(0); }
    void OnEvent(engine::Component* sender, const std::any& param);
};

class ComposeQuest : public HearingQuest<ComposeQuest> {
public:
    GW_QUEST_KIND_DESTRUCTOR(ComposeQuest)
    int starCompose = -1;
    void RefreshLocalize() override;

private:
    friend class HearingQuest<ComposeQuest>;
    static constexpr QuestHearing kHearings[] = {
        {TARGET_TYPE::ANY_RUNE, EventID::COMPOSE_RUNE},
    };
    void Prepare() { starCompose = FirstVictim(-1); }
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

class EarnQuest : public HearingQuest<EarnQuest> {
public:
    GW_QUEST_KIND_DESTRUCTOR(EarnQuest)

private:
    friend class HearingQuest<EarnQuest>;
    static constexpr QuestHearing kHearings[] = {
        {TARGET_TYPE::CRYSTAL_SELL_RUNE, EventID::CRYSTAL_SELL_RUNE, "quest/earn_crystal_sell_rune"},
    };
    void OnEvent(engine::Component* sender, const std::any& param);
};

class UpgradeQuest : public HearingQuest<UpgradeQuest> {
public:
    GW_QUEST_KIND_DESTRUCTOR(UpgradeQuest)
    void SetData(Data::QuestItem* record) override;

private:
    friend class HearingQuest<UpgradeQuest>;
    static constexpr QuestHearing kHearings[] = {
        {TARGET_TYPE::STAR_SILVER, EventID::UPGRADE_STAR_SILVER, "quest/upgrade_star_silver"},
        {TARGET_TYPE::STAR_GOLD, EventID::UPGRADE_STAR_GOLD, "quest/upgrade_star_gold"},
        {TARGET_TYPE::STAR_PURPLE, EventID::UPGRADE_STAR_PURPLE, "quest/upgrade_star_purple"},
        {TARGET_TYPE::CRYSTAL_MINE, EventID::UPGRADE_CRYSTAL_MINE, "quest/upgrade_crystal_mine"},
    };
    void OnEvent(engine::Component* sender, const std::any& param);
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
