/*
 * Builds, enhances, compares and saves a single rune. The constructors store star and level as
 * given; Reset later clamps both, and a successful Enhance clamps the level. The limits are read
 * again at each clamp, so a changed limit applies from the next call. Saving and loading share one
 * member table, which keeps their keys in step.
 */
#include "state/runes/RuneItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "state/framework/SavedMembers.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"

namespace Data {

namespace {
using namespace SavedMembers;
const auto kMembers = List(Member("0", &RuneItem::Star), Member("1", &RuneItem::Level),
                           Member("4", &RuneItem::EnhanceRatioBonus), Member("5", &RuneItem::uId),
                           Member("6", &RuneItem::showNewRune));
// The floor of 0 keeps the bounds in order: std::clamp is undefined when its upper bound lies
// below its lower one.
int32_t MaxStar() { return std::max(0, StateServices::Limits().LimitMaxStarRune); }
int32_t MaxLevel() { return std::max(0, StateServices::Limits().LimitMaxEnhanceRune); }
} // namespace

RuneItem::RuneItem(const LocalData::GiftItem& gift)
    : BaseItem(gift.Id, gift.Quantity, gift.Type), Star(gift.star), Level(gift.level) {}

RuneItem::RuneItem(int32_t id, int32_t quantity, int32_t star, int32_t level)
    : BaseItem(id, quantity, RUNE_ITEM_TYPE), Star(star), Level(level) {}

RuneItem RuneItem::CopyOf(const RuneItem& other) {
    RuneItem r(other.Id, other.Quantity, other.Star, other.Level);
    // The constructor sets RUNE_ITEM_TYPE, so the source's own type is put back here.
    r.Type = other.Type;
    return r;
}

// Failures add up: three in a row give a bonus of 1.5, which the next success sets to 0, even when
// the level is already at its limit.
void RuneItem::Enhance(bool isSuccess) {
    if (isSuccess) {
        Level = std::clamp(Level + 1, 0, MaxLevel());
        EnhanceRatioBonus = 0;
    } else {
        EnhanceRatioBonus += RATIO_BONUS_FAIL;
    }
}

void RuneItem::EnhanceNotAddRatioBonus(bool isSuccess) {
    if (isSuccess) Enhance(true);
}

void RuneItem::Reset() {
    Star = std::clamp(Star, 0, MaxStar());
    Level = std::clamp(Level, 0, MaxLevel());
    EnhanceRatioBonus = 0;
}

std::vector<RuneItem> RuneItem::CloneListRune(const std::vector<RuneItem>& runes) {
    std::vector<RuneItem> out;
    out.reserve(runes.size());
    for (const RuneItem& r : runes) out.push_back(CopyOf(r));
    return out;
}

void RuneItem::ParseData(const TableRow& data) {
    BaseItem::ParseData(data);
    for (auto [column, field] : {std::pair<const char*, int32_t*>{"star", &Star}, {"level", &Level}}) {
        auto it = data.find(column);
        // A column missing from the row leaves its field unchanged.
        if (it != data.end()) ParseInt32(it->second, *field);
    }
}

// Unlike CopyOf, this keeps the unique id, the bonus and the worn flag; only the new mark is
// dropped.
std::unique_ptr<BaseItem> RuneItem::Clone() const {
    auto r = std::make_unique<RuneItem>(*this);
    r->showNewRune = 0;
    return r;
}

// Level is not compared: runes of equal kind, type and star match at levels 1 and 5. An item that
// is no RuneItem never matches.
bool RuneItem::CheckSame(const BaseItem& item) const {
    auto* r = dynamic_cast<const RuneItem*>(&item);
    return r && r->Id == Id && r->Type == Type && r->Star == Star;
}

std::string RuneItem::GetKeyCheckSame() const {
    return BaseItem::GetKeyCheckSame() + "_" + std::to_string(Star) + "_" + std::to_string(Level);
}

void RuneItem::ToJson(nlohmann::json& out) const { SavedMembers::WriteExtending<BaseItem>(*this, kMembers, out); }

void RuneItem::FromJson(const nlohmann::json& in) { SavedMembers::ReadExtending<BaseItem>(in, kMembers, *this); }

} // namespace Data
