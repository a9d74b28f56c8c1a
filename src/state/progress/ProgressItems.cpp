/*
 * Implements the entries of the progress record: saving and copying through member lists, hero
 * skill points, and the difficulty reached on a map. The saved entries add their own members to
 * those of BaseItem. A hero's free points are its level less the levels of its skills, cached in
 * pointCurrent. A map keeps one cumulative star count, from which its difficulty and passed states
 * are worked out.
 */
#include "state/progress/ProgressItems.h"
#include "state/framework/PlayerRecords.h"

#include "state/runes/Accessory.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "state/framework/SavedMembers.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"

namespace Data {

namespace {
using namespace SavedMembers;
const auto kSkill = List(Member("level", &Skill::level));
// A hero's level is copied as at least 1 and its skills entry by entry, by hand.
const auto kHero = List(Member("le", &HeroItem::Level, Stored), Member("ex", &HeroItem::Exp),
                        Member("un", &HeroItem::Unlock), Member("pa", &HeroItem::passives, Stored),
                        Member("ac", &HeroItem::actives, Stored));
const auto kMap = List(Member("s", &MapItem::Star), Member("r", &MapItem::RequireMapId, Stored));
const auto kUpgrade = List(Member("l", &Upgrade::Level));

int LimitN() { return StateServices::Content().MaxNumberStarNormal; }
int LimitM() { return StateServices::Content().MaxNumberStarNightmare; }
int LimitC() { return StateServices::Content().MaxNumberStarChallenge; }
} // namespace

// Skill

void Skill::InsertData(const BaseItem* data) { SavedMembers::CopyExtending(data, kSkill, *this); }

void Skill::ToJson(nlohmann::json& out) const { SavedMembers::WriteExtending<BaseItem>(*this, kSkill, out); }

void Skill::FromJson(const nlohmann::json& in) { SavedMembers::ReadExtending<BaseItem>(in, kSkill, *this); }

// HeroItem

HeroItem::HeroItem() : HeroItem(0) {}

HeroItem::HeroItem(int32_t heroId) : BaseItem(heroId, 0, ItemTypeId::Hero) {
    // Creates the skill slots: passives 0 to 2 at level 0 and one active at level 1. InsertData
    // fills existing slots, so copying from a hero with more skills adds none.
    for (int i = 0; i < 3; ++i) passives.emplace_back(i, 0);
    actives.emplace_back(0, 1);
}

// The pointer leads into a vector and is valid until that vector grows or is replaced. Index 2 is
// passives[1].
Skill* HeroItem::GetSkill(int index) {
    if (index == 0) return actives.empty() ? nullptr : &actives[0];
    if (index >= 1 && static_cast<size_t>(index - 1) < passives.size()) return &passives[static_cast<size_t>(index - 1)];
    return nullptr;
}

void HeroItem::UpdatePointSkill() {
    if (!IsUnlock()) {
        pointCurrent = 0;
        return;
    }
    // Summed in 64 bits so that extreme saved levels cannot overflow. Level 10 with skills at 1,
    // 3, 2 and 0 leaves 10 - 6 = 4, held between 0 and the hero level limit.
    int64_t sum = 0;
    for (const Skill& s : actives) sum += s.level;
    for (const Skill& s : passives) sum += s.level;
    const int64_t maxLevel = StateServices::Limits().LimitMaxLevelHero;
    pointCurrent = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(Level - sum, maxLevel)));
}

int32_t HeroItem::GetPointSkill() {
    // Computes only while the cache is negative. After SetLevel or AddLevel the cached number
    // stays until UpdatePointSkill runs.
    if (IsUnlock() && pointCurrent < 0) UpdatePointSkill();
    return pointCurrent;
}

void HeroItem::ResetAllLevelSkill() {
    // An active skill goes back to 1, not 0, so a reset hero of level 10 with one active has 9
    // points, if the limit allows.
    for (Skill& s : actives) s.level = 1;
    for (Skill& s : passives) s.level = 0;
    UpdatePointSkill();
}

void HeroItem::EnableAllSkill() {
    for (Skill& s : actives) s.level = 1;
    for (Skill& s : passives) s.level = 1;
}

int HeroItem::GetSkinSelectedId() const { return PlayerRecords::Get<Accessory>(RecordSlot::Accessory).GetSkinIdCurrent(Id); }
void HeroItem::SetSkinSelect(int skinId) { PlayerRecords::Get<Accessory>(RecordSlot::Accessory).SetSkinIdCurrent(Id, skinId); }
void HeroItem::UpdateBuySkin(int skinId) { PlayerRecords::Get<Accessory>(RecordSlot::Accessory).AddHeroSkin(Id, skinId); }
bool HeroItem::CheckSkinOwner(int skinId) const { return PlayerRecords::Get<Accessory>(RecordSlot::Accessory).CheckSkinOwner(Id, skinId); }

void HeroItem::InsertData(const BaseItem* data) {
    BaseItem::InsertData(data);
    auto* h = dynamic_cast<const HeroItem*>(data);
    if (!h) return;
    SavedMembers::Copy(*h, kHero, *this);
    // A level of 0 or below becomes 1.
    Level = h->Level < 2 ? 1 : h->Level;
    for (size_t i = 0; i < passives.size() && i < h->passives.size(); ++i) passives[i].InsertData(&h->passives[i]);
    for (size_t i = 0; i < actives.size() && i < h->actives.size(); ++i) actives[i].InsertData(&h->actives[i]);
}

void HeroItem::ToJson(nlohmann::json& out) const { SavedMembers::WriteExtending<BaseItem>(*this, kHero, out); }

void HeroItem::FromJson(const nlohmann::json& in) { SavedMembers::ReadExtending<BaseItem>(in, kHero, *this); }

// MapItem

bool MapItem::IsPassMapNightmare() const { return Star > LimitN(); }
bool MapItem::IsPassMapChallenge() const { return Star > LimitM(); }
bool MapItem::IsCompleteMapNormalFullStar() const { return Star >= LimitN(); }
bool MapItem::IsCompleteMapNightmareFullStar() const { return Star >= LimitM(); }
bool MapItem::IsCompleteMapChallengeFullStar() const { return Star >= LimitC(); }

int32_t MapItem::CalculateStar() const {
    // With limits of 3 and 6, a Star of 2 gives 2, 3 gives 0, 5 gives 2 and 7 gives 1. Filling
    // normal or nightmare thus starts the next difficulty at 0.
    if (Star < LimitN()) return Star;
    if (Star < LimitM()) return Star - LimitN();
    return Star - LimitM();
}

MapPlayData MapItem::CalculateNextDifficulty() const {
    if (Star < LimitN()) return {Id, DifficultyType::NORMAL, GameMode::CAMPAIGN};
    if (Star < LimitM()) return {Id, DifficultyType::NIGHTMARE, GameMode::CAMPAIGN};
    return {Id, DifficultyType::HELL, GameMode::CHALLENGE};
}

bool MapItem::CheckUnlockDifficulty(DifficultyType difficultyType) const {
    // Relies on the enum values rising with difficulty, so a map that has reached one difficulty
    // also opens the easier ones.
    return static_cast<int>(CalculateNextDifficulty().difficultyType) >= static_cast<int>(difficultyType);
}

void MapItem::InsertData(const BaseItem* data) { SavedMembers::CopyExtending(data, kMap, *this); }

void MapItem::ToJson(nlohmann::json& out) const { SavedMembers::WriteExtending<BaseItem>(*this, kMap, out); }

void MapItem::FromJson(const nlohmann::json& in) { SavedMembers::ReadExtending<BaseItem>(in, kMap, *this); }

// Upgrade

void Upgrade::InsertData(const BaseItem* data) { SavedMembers::CopyExtending(data, kUpgrade, *this); }

void Upgrade::ToJson(nlohmann::json& out) const { SavedMembers::WriteExtending<BaseItem>(*this, kUpgrade, out); }

void Upgrade::FromJson(const nlohmann::json& in) { SavedMembers::ReadExtending<BaseItem>(in, kUpgrade, *this); }

// UpgradeItem

void UpgradeItem::ParseData(const TableRow& data) {
    BaseItem::ParseData(data);
    for (int i = 0; i < 5; ++i) {
        auto it = data.find("level_" + std::to_string(i));
        // A missing column leaves no gap: without level_1, the level_2 entry sits at index 1.
        // Parsing into the same item twice appends the entries again.
        if (it == data.end()) continue;
        UpgradeData d;
        int32_t star = 0;
        ParseInt32(it->second, star);
        d.star = star;
        list.push_back(std::move(d));
    }
}

} // namespace Data
