/*
 * Answers VIP questions from the level table and the player's money record. Points and levels are
 * matched by row position, while bonuses are found through the record's Id, so a row's position
 * must equal its Id for both to mean the same level.
 */
#include "meta/shop/vip/VipService.h"

#include <cmath>

#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

namespace {
std::vector<std::shared_ptr<VipItemData>> Levels() {
    auto all = BaseData::Instance().GetAllLocalData<VipItemData>(LocalDataType::VipItem);
    return all ? *all : std::vector<std::shared_ptr<VipItemData>>{};
}
// Compares Ids instead of indexing, so gaps and null rows simply give no record.
std::shared_ptr<VipItemData> LevelRecord(int level) {
    for (const auto& r : Levels())
        if (r && r->Id() == level) return r;
    return nullptr;
}
std::shared_ptr<VipBuffItemData> FirstBuff(int level, VipBuffType type) {
    auto record = LevelRecord(level);
    if (!record) return nullptr;
    for (const auto& b : record->GetBuffsItem())
        if (b && b->BuffType() == type) return b;
    return nullptr;
}
} // namespace

VipService& VipService::Instance() {
    static VipService s;
    return s;
}

// Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
int VipService::RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

int VipService::CurrentLevel() const { return RoundHalfEven(BaseUser::Instance().MoneyData().VipCurrent()); }

float VipService::GetVip(float vipPoint) const {
    const auto levels = Levels();
    // Searches from the top for the first threshold reached: with 0, 100 and 300, 250 points give
    // level 1. Thresholds must rise with the row.
    for (int i = int(levels.size()) - 1; i >= 0; --i)
        if (levels[size_t(i)] && levels[size_t(i)]->VipPoint() <= vipPoint) return float(i);
    return 0;
}

float VipService::GetVipPoint(float vip) const {
    const auto levels = Levels();
    if (vip < 0 || levels.empty()) return 0;
    // Fractions fall to the row below, 2.7 to row 2, and levels past the end use the last row.
    for (int i = int(levels.size()) - 1; i >= 0; --i)
        if (float(i) <= vip) return levels[size_t(i)] ? levels[size_t(i)]->VipPoint() : 0;
    return 0;
}

float VipService::Apply(float baseValue, const VipBuffItemData& buff) {
    // On a base of 200, a reducing ratio of 0.1 gives 180 and a flat increase of 30 gives 230.
    const float delta = buff.IsRatio() ? buff.Value() * baseValue : buff.Value();
    return buff.IsReduce() ? baseValue - delta : baseValue + delta;
}

float VipService::GetValueBonus(float baseValue, VipBuffType vipBuffType) const {
    auto buff = FirstBuff(CurrentLevel(), vipBuffType);
    return buff ? Apply(baseValue, *buff) : baseValue;
}

// Returns the bonus alone, not base plus bonus, and the first buff of the kind decides. With a
// ratio of 1.5 on 100, SpecialOffer yields 50 and BonusFirstByShop 150.
float VipService::GetValueBonusOther(float baseValue, VipBuffType vipBuffType) const {
    for (const auto& b : VipItemData::GetAllBuffsItem()) {
        if (!b || b->BuffType() != vipBuffType) continue;
        if (!b->IsRatio()) return b->Value();
        if (vipBuffType == VipBuffType::SpecialOffer) return (b->Value() - 1) * baseValue;
        if (vipBuffType == VipBuffType::BonusFirstByShop) return b->Value() * baseValue;
        return 0;
    }
    return 0;
}

float VipService::GetRespawnTimeReduce() const {
    auto buff = FirstBuff(CurrentLevel(), VipBuffType::ReduceTimeReviveHero);
    return buff ? buff->Value() : 0;
}

float VipService::GetPercentBonusCurrVip(VipBuffType vipBuffType) const {
    auto buff = FirstBuff(CurrentLevel(), vipBuffType);
    return buff ? buff->ValuePercent() : 0;
}

bool VipService::CheckBuffTypeNotIncludeVip(VipBuffType buffType) {
    return buffType == VipBuffType::BonusFirstByShop || buffType == VipBuffType::SpecialOffer;
}
