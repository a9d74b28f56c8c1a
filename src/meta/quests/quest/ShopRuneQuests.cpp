/*
 * Turns game events into quest progress. Init subscribes a handler chosen by targetType, the
 * handler moves currentCount, and CleanEventQuest unsubscribes; the kinds' destructors run that
 * clean-up too, so targetType has to be set before Init. Kinds derived from HearingQuest get their
 * subscription from the template and supply just the counting here, while the others subscribe
 * themselves. Some SetData overrides also catch up with what the player already owns, since no
 * event will come for it. The two online kinds form a chain: the ticking quest posts the check-in
 * that the other one counts.
 */
#include "meta/quests/quest/ShopRuneQuests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/quests/quest/QuestEvents.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/records/MineData.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/runes/RuneItem.h"
#include "state/user/BaseUser.h"

namespace {
using namespace QuestHandlers;
using Listener = QuestEvents::Listener;
} // namespace

namespace QuestEvents {

// any_cast matches the exact stored type, so each payload form needs its own test. For a rune held
// by value the result points into param and is valid only as long as param is. A stored null
// pointer also comes back as null, so callers make one check for both cases.
const Data::RuneItem* AsRune(const std::any& param) {
    if (auto* p = std::any_cast<Data::RuneItem*>(&param)) return *p;
    if (auto* p = std::any_cast<const Data::RuneItem*>(&param)) return *p;
    if (auto* p = std::any_cast<Data::RuneItem>(&param)) return p;
    return nullptr;
}

std::string GoalText(const char* key, int target) { return LocalizeUtils::GetFormattedText(key, target); }

// The size is written only when the result is true. An empty list is still a list and gives true
// with 0, which is why SummonQuest tests n > 0 as well.
bool RuneListSize(const std::any& param, int& size) {
    if (auto* l = std::any_cast<std::vector<Data::RuneItem>>(&param)) {
        size = static_cast<int>(l->size());
        return true;
    }
    if (auto* l = std::any_cast<std::vector<Data::RuneItem*>>(&param)) {
        size = static_cast<int>(l->size());
        return true;
    }
    return false;
}

} // namespace QuestEvents

// ---- power items and heroes ----

void BuyQuest::Init() {
    BaseQuest::Init();
    if (targetType == TARGET_TYPE::ITEM) AddOnce(EventManager::BuyItem, Quest1::Bind(this, &BuyQuest::OnBuy));
    else if (targetType == TARGET_TYPE::HERO) AddOnce(EventManager::BuyHero, Quest1::Bind(this, &BuyQuest::OnBuy));
}

void BuyQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    // Both events are released without looking at targetType, so the clean-up does not depend on
    // which one Init chose.
    EventManager::BuyItem.Remove(Quest1::Bind(this, &BuyQuest::OnBuy));
    EventManager::BuyHero.Remove(Quest1::Bind(this, &BuyQuest::OnBuy));
}

// Each purchase event counts once, whatever its quantity: five items in one event add 1.
void BuyQuest::OnBuy(int, int) { currentCount(currentCount() + 1); }

void BuyQuest::SetData(Data::QuestItem* record) {
    BaseQuest::SetData(record);
    // Received records and goals already met keep their stored count. The level test comes before
    // Count(), so a quest without levels is not asked for its target.
    if (!record || record->IsReceived() || targetType != TARGET_TYPE::HERO || NumberOfLevels() == 0 ||
        currentCount() >= Count())
        return;
    std::vector<Data::HeroItem*> heroes = BaseUser::Instance().InfoData().GetListHero();
    int unlocked = 0;
    // Entry 0 is left out of the count and null entries are skipped. Unlock values of 1, 1, 0, 2
    // therefore give 2.
    for (size_t i = 1; i < heroes.size(); ++i)
        if (heroes[i] && heroes[i]->Unlock > 0) ++unlocked;
    currentCount(unlocked);
}

void BuyQuest::RefreshLocalize() {
    if (targetType == TARGET_TYPE::ITEM) description = LocalizeUtils::GetFormattedText("quest/buy_power_item", Count());
    else if (targetType == TARGET_TYPE::HERO) description = LocalizeUtils::GetFormattedText("quest/buy_hero", Count());
}

// ---- spending ----

void SpentQuest::Init() {
    BaseQuest::Init();
    if (targetType == TARGET_TYPE::GEM) AddOnce(EventManager::OnSpentGem, IntH::Bind(this, &SpentQuest::OnSpent));
    else if (targetType == TARGET_TYPE::CRYSTAL)
        AddOnce(EventManager::OnSpentCrystal, IntH::Bind(this, &SpentQuest::OnSpent));
}

void SpentQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::OnSpentGem.Remove(IntH::Bind(this, &SpentQuest::OnSpent));
    EventManager::OnSpentCrystal.Remove(IntH::Bind(this, &SpentQuest::OnSpent));
}

void SpentQuest::OnSpent(int amount) {
    if (amount <= 0) return;
    // The sum is made in 64 bits and capped, so a large total cannot wrap to a negative count:
    // 2147483000 + 1000 becomes 2147483647.
    currentCount(static_cast<int>(std::min<long long>(static_cast<long long>(currentCount()) + amount, INT32_MAX)));
}

void SpentQuest::RefreshLocalize() {
    if (targetType == TARGET_TYPE::GEM) description = LocalizeUtils::GetFormattedText("quest/spent_gem", Count());
    else if (targetType == TARGET_TYPE::CRYSTAL) description = LocalizeUtils::GetFormattedText("quest/spent_crystal", Count());
}

// ---- summoning ----

void SummonQuest::OnEvent(engine::Component*, const std::any& param) {
    int n = 0;
    switch (targetType) {
    case TARGET_TYPE::ANY_RUNE:
        // A summon of ten runes arrives as one list and adds 10.
        if (QuestEvents::RuneListSize(param, n) && n > 0) currentCount(currentCount() + n);
        break;
    // The payload is not read here: each event is worth one.
    case TARGET_TYPE::GOLDEN_RUNE: currentCount(currentCount() + 1); break;
    case TARGET_TYPE::OPEN_RUNE_CHEST:
        // The payload is the number to add; anything that is not a positive integer leaves the
        // count alone.
        if (QuestEvents::AsInt(param, n) && n > 0) currentCount(currentCount() + n);
        break;
    default: break;
    }
}

// ---- enhancing and composing ----

void EnhanceQuest::OnEvent(engine::Component*, const std::any& param) {
    const Data::RuneItem* rune = QuestEvents::AsRune(param);
    if (!rune) return;
    if (targetType == TARGET_TYPE::ANY_RUNE) {
        // A level below 1 accepts every enhancement. Otherwise the level must match exactly: with
        // level 6, a rune at 7 does not count.
        if (level < 1 || rune->Level == level) currentCount(currentCount() + 1);
    } else if (targetType == TARGET_TYPE::FIVE_STAR_RUNE) {
        if (level > 0 && rune->Level == level) currentCount(currentCount() + 1);
    }
}

void EnhanceQuest::RefreshLocalize() {
    // These hearings carry no text in their table, so the template's plain goal text is replaced
    // here. The wording names the required level, and the target count appears only when no level
    // is set.
    if (targetType == TARGET_TYPE::FIVE_STAR_RUNE)
        description = LocalizeUtils::GetFormattedText("quest/enhance_five_star_rune", level);
    else if (targetType == TARGET_TYPE::ANY_RUNE)
        description = level < 1 ? LocalizeUtils::GetFormattedText("quest/enhance_any_rune_not_level", Count())
                                : LocalizeUtils::GetFormattedText("quest/enhance_any_rune", level);
}

void EnhanceFailQuest::OnEvent(engine::Component*, const std::any&) { currentCount(currentCount() + 1); }

void ComposeQuest::OnEvent(engine::Component*, const std::any& param) {
    const Data::RuneItem* rune = QuestEvents::AsRune(param);
    if (!rune) return;
    // Prepare leaves starCompose at -1 when the quest names no star, and then every composed rune
    // counts.
    if (starCompose < 1 || starCompose == rune->Star) currentCount(currentCount() + 1);
}

void ComposeQuest::RefreshLocalize() {
    if (targetType != TARGET_TYPE::ANY_RUNE) return;
    // The text shows stars one higher than the stored value: starCompose 4 reads as 5.
    description = starCompose < 0 ? LocalizeUtils::GetFormattedText("quest/compose_any_rune", Count())
                                  : LocalizeUtils::GetFormattedText("quest/compose_any_rune_star", starCompose + 1, Count());
}

// ---- equipping ----

void EquipRuneQuest::Init() {
    BaseQuest::Init();
    if (targetType == TARGET_TYPE::ANY_STARS) {
        AddOnce(EventManager::OnRuneEquip, Equip::Bind(this, &EquipRuneQuest::OnEquipAnyStar));
    } else if (targetType == TARGET_TYPE::STARS) {
        // Read before subscribing, because OnEquipStar compares each rune with it; -1 means the
        // quest names no star.
        starRune = FirstVictim(-1);
        AddOnce(EventManager::OnRuneEquip, Equip::Bind(this, &EquipRuneQuest::OnEquipStar));
    }
}

void EquipRuneQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    EventManager::OnRuneEquip.Remove(Equip::Bind(this, &EquipRuneQuest::OnEquipAnyStar));
    EventManager::OnRuneEquip.Remove(Equip::Bind(this, &EquipRuneQuest::OnEquipStar));
}

// Keeps the best result so far. With a count of 4, a hero wearing 3 changes nothing and one
// wearing 5 raises it to 5.
void EquipRuneQuest::RaiseTo(int n) {
    if (currentCount() < n) currentCount(n);
}

void EquipRuneQuest::OnEquipAnyStar(int heroId, int, Data::RuneItem* rune) {
    if (!rune) return;
    // The hero's runes are counted afresh instead of adding one, so taking a rune off and putting
    // it back does not inflate progress. The -1 stands for no star filter.
    RaiseTo(BaseUser::Instance().Accessories().RuneData().GetMaxNumberRuneSetCurrent(-1, heroId));
}

void EquipRuneQuest::OnEquipStar(int heroId, int, Data::RuneItem* rune) {
    if (!rune) return;
    if (starRune == rune->Star)
        RaiseTo(BaseUser::Instance().Accessories().RuneData().GetMaxNumberRuneSetCurrent(rune->Star, heroId));
    else if (starRune < 0)
        currentCount(currentCount() + 1);
}

void EquipRuneQuest::SetData(Data::QuestItem* record) {
    BaseQuest::SetData(record);
    if (!record || record->IsReceived() || NumberOfLevels() == 0 || currentCount() >= Count()) return;
    const RuneData& runes = BaseUser::Instance().Accessories().RuneData();
    if (targetType == TARGET_TYPE::ANY_STARS) RaiseTo(runes.GetMaxNumberRunesAllSetAnyHero(-1));
    else if (targetType == TARGET_TYPE::STARS) RaiseTo(runes.GetMaxNumberRunesAllSetAnyHero(starRune));
}

void EquipRuneQuest::RefreshLocalize() {
    if (targetType == TARGET_TYPE::STARS && !victims.empty())
        description = LocalizeUtils::GetFormattedText("quest/equip_rune_star_any_hero", Count(), starRune + 1);
    else if (targetType == TARGET_TYPE::ANY_STARS || targetType == TARGET_TYPE::STARS)
        description = LocalizeUtils::GetFormattedText("quest/equip_any_rune_for_hero", Count());
}

// ---- selling runes ----

void EarnQuest::OnEvent(engine::Component*, const std::any& param) {
    int crystals = 0;
    // A payload of another type is logged and leaves the progress as it was.
    if (!QuestEvents::AsInt(param, crystals)) {
        Log::Error("[Quest] Crystals of a rune sale are not a number");
        return;
    }
    if (crystals > 0) currentCount(currentCount() + crystals);
}

// ---- upgrades ----

void UpgradeQuest::OnEvent(engine::Component*, const std::any& param) {
    // Star upgrades add one per event. The mine's payload is its level, which replaces the count:
    // reaching level 7 sets 7, not one more than before.
    if (targetType != TARGET_TYPE::CRYSTAL_MINE) {
        currentCount(currentCount() + 1);
        return;
    }
    int level = 0;
    if (QuestEvents::AsInt(param, level)) currentCount(level);
    else Log::Error("[Quest] Crystal mine level is not a number");
}

void UpgradeQuest::SetData(Data::QuestItem* record) {
    BaseQuest::SetData(record);
    // Takes the higher of the stored count and the mine's present level, so upgrades made before
    // this record was loaded count too: stored 3 and mine level 5 give 5.
    if (record && targetType == TARGET_TYPE::CRYSTAL_MINE)
        currentCount(std::max(currentCount(), static_cast<int>(BaseUser::Instance().CrystalMine().level)));
}

// ---- online time ----

void OnlineEventQuest::Init() {
    BaseQuest::Init();
    QuestEvents::Listen(EventID::NEXT_ONLINE_SECOND, Listener::Bind(this, &OnlineEventQuest::OnSecond));
}

void OnlineEventQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    QuestEvents::Unlisten(EventID::NEXT_ONLINE_SECOND, Listener::Bind(this, &OnlineEventQuest::OnSecond));
}

void OnlineEventQuest::OnSecond(engine::Component*, const std::any&) {
    currentCount(currentCount() + 1);
    // A quest without levels has no goal to test and goes on counting.
    if (NumberOfLevels() == 0 || currentCount() < Count()) return;
    // Stops listening before posting, so the quest is already off the tick event when the check-in
    // handlers run. With a target of 60, the sixtieth tick posts the check-in.
    QuestEvents::Unlisten(EventID::NEXT_ONLINE_SECOND, Listener::Bind(this, &OnlineEventQuest::OnSecond));
    QuestEvents::Post(EventID::ONLINE_CHECK_IN);
}

bool OnlineCheckInCountQuest::IsComplete() const {
    if (!BaseQuest::IsComplete()) return false;
    return BaseUser::Instance().MoneyData().VipCurrent() >= 1.0f;
}

void OnlineCheckInCountQuest::Init() {
    BaseQuest::Init();
    QuestEvents::Listen(EventID::ONLINE_CHECK_IN, Listener::Bind(this, &OnlineCheckInCountQuest::OnCheckIn));
}

void OnlineCheckInCountQuest::CleanEventQuest() {
    BaseQuest::CleanEventQuest();
    QuestEvents::Unlisten(EventID::ONLINE_CHECK_IN, Listener::Bind(this, &OnlineCheckInCountQuest::OnCheckIn));
}

void OnlineCheckInCountQuest::OnCheckIn(engine::Component*, const std::any&) {
    currentCount(currentCount() + 1);
    // IsComplete includes the VIP condition, so a player below VIP 1 who reaches the target stays
    // subscribed. The count is raised first so that this check-in is part of the test.
    if (IsComplete())
        QuestEvents::Unlisten(EventID::ONLINE_CHECK_IN, Listener::Bind(this, &OnlineCheckInCountQuest::OnCheckIn));
}
