/*
 * Serves the rune screens with record lookups, drawn runes, stat texts and the purchase of bag
 * space. The text methods turn one stat entry into a line, scaling ratios to percent and choosing
 * sign and wording by stat type; they share SignedValue and SetLine. The purchase has two steps:
 * ExpandRuneBag asks the player, and ApplyExpandRuneBag looks up the price again, raises the
 * limit, takes the payment and saves.
 */
#include "meta/heroroom/runes/RuneUtils.h"

#include "data/runes/RuneSummonData.h"
#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "meta/heroroom/runes/RunePayment.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Money.h"
#include "foundation/util/FormatUtils.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

namespace {
std::vector<Data::RuneItem> ToRunes(const LocalData::GiftList& gifts) {
    std::vector<Data::RuneItem> out;
    out.reserve(gifts.size());
    for (const auto& g : gifts) {
        // Each gift becomes exactly one rune: its own quantity and type are overwritten, so a list
        // of ten gifts gives ten runes. They are only returned here, not added to the bag.
        Data::RuneItem r(g);
        r.Quantity = 1;
        r.Type = Data::RuneItem::RUNE_ITEM_TYPE;
        out.push_back(r);
    }
    return out;
}

std::shared_ptr<RuneSummomItemData> SummonRow0() {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::RuneSummon)) return nullptr;
    return data.GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, 0);
}

constexpr int kAttack = static_cast<int>(StatValueType::ATTACK_DAMAGE);
constexpr int kCritRate = static_cast<int>(StatValueType::CRIT_RATE);
constexpr int kLifeSteal = static_cast<int>(StatValueType::LIFE_STEAL);
constexpr int kRespawn = static_cast<int>(StatValueType::RESPAWN_TIME);
constexpr int kCooldown = static_cast<int>(StatValueType::SKILL_COOLDOWN);
constexpr int kBonusArmor = static_cast<int>(StatValueType::BONUS_DAMAGE_FROM_ARMOR);
constexpr int kBonusResistance = static_cast<int>(StatValueType::BONUS_DAMAGE_FROM_RESISTANCE);
constexpr int kMoveSpeed = static_cast<int>(StatValueType::MOVE_SPEED);

bool IsBonusDamage(int type) { return type == kBonusArmor || type == kBonusResistance; }
// The stat's name; the bonus-damage kinds name the defence they are drawn from.
std::string StatName(int type) { return type >= kAttack && type <= kMoveSpeed ? LocalizeUtils::GetRuneValueName(type) : std::string(); }

// The signed number of a stat line after the name, plain or coloured.
std::string SignedValue(int type, float v, const std::string& unit, const std::string& colour) {
    // Respawn time and cooldown are bonuses that shorten something, so they are written with a
    // minus while the other stats get a plus. Respawn time also ends in "s", which stays outside
    // the colour tag in the coloured form.
    if (colour.empty()) {
        if (type == kRespawn) return FormatUtils::Format(" -{0:F}{1}s", {v, unit});
        if (type == kCooldown) return FormatUtils::Format(" -{0:F}{1}", {v, unit});
        return FormatUtils::Format(" +{0:F}{1}", {v, unit});
    }
    if (type == kRespawn) return FormatUtils::Format("<color={0}> -{1:F}{2}</color>s", {colour, v, unit});
    if (type == kCooldown) return FormatUtils::Format("<color={0}> -{1:F}{2}</color>", {colour, v, unit});
    return FormatUtils::Format("<color={0}> +{1:F}{2}</color>", {colour, v, unit});
}

// The set and general lines share everything but the base word and the last form.
std::string SetLine(const StatValueItem& data, const std::string& base, bool isStatLine) {
    const int type = static_cast<int>(data.type);
    const std::string name = StatName(type);
    // A ratio of 0.25 becomes 25. The branches for respawn time, cooldown and bonus damage must
    // come before the two general forms, which would print them with a plus and the ordinary
    // wording.
    const float v = data.isRatio ? data.value * 100.0f : data.value;
    if (type == kRespawn) return FormatUtils::Format("-{0}s {1} {2}", {v, std::string(), name});
    if (type == kCooldown) return FormatUtils::Format("-{0}% {1} {2}", {v, base, name});
    if (IsBonusDamage(type)) return "+" + FormatUtils::Format(LocalizeUtils::GetText("rune/bonus_damage_set"), {v, name});
    // A stat line shows the percent sign only for a ratio: 0.25 reads +25%, a flat 30 reads +30.
    // The set form below writes the sign whatever isRatio says.
    if (isStatLine) return FormatUtils::Format("+{0}{1} {2} {3}", {v, std::string(data.isRatio ? "%" : ""), base, name});
    return FormatUtils::Format("+{0}% {1} {2}", {v, base, name});
}
} // namespace

std::shared_ptr<RuneItemData> RuneUtils::GetRuneRecord(int kind) {
    auto& data = BaseData::Instance();
    // Kinds outside the table give null instead of a lookup, and the price methods of merging and
    // taking off turn that null into "no price".
    if (!data.HasLocalData(LocalDataType::RuneItem) || kind < 0 || kind >= data.GetNumberFromMap(LocalDataType::RuneItem))
        return nullptr;
    return data.GetLocalData<RuneItemData>(LocalDataType::RuneItem, kind);
}

int RuneUtils::RandomRuneStar(const std::vector<float>& rateChange) { return RuneDraw::RandomRuneStar(rateChange); }

std::vector<Data::RuneItem> RuneUtils::SummonRune(int numberRune) { return ToRunes(RuneDraw::SummonRune(numberRune)); }

std::vector<Data::RuneItem> RuneUtils::SummonRune(int numberRune, int star) {
    return ToRunes(RuneDraw::SummonRune(numberRune, star));
}

bool RuneUtils::CheckInventoryLimit(int requireNumber) {
    return !BaseUser::Instance().Accessories().RuneData().CheckLimitNumber(requireNumber);
}

std::string RuneUtils::GetDetails(const StatValueItem& data, const std::string& valueColor) {
    const int type = static_cast<int>(data.type);
    float v = data.value, r = data.ratio;
    std::string unit;
    if (data.isRatio) {
        v *= 100.0f;
        r *= 100.0f;
        unit = "%";
    }
    // Bonus damage needs two numbers, the ratio first and the value second, so it has a text of
    // its own. This form ignores valueColor.
    if (IsBonusDamage(type)) return FormatUtils::Format(LocalizeUtils::GetText("rune/bonus_damage"), {r, v, StatName(type)});
    return StatName(type) + SignedValue(type, v, unit, valueColor);
}

std::string RuneUtils::GetEnhanceDetails(const StatValueItem& data, const std::string& valueColor) {
    const int type = static_cast<int>(data.type);
    if (!IsBonusDamage(type)) return GetDetails(data, valueColor);
    const float v = data.isRatio ? data.value * 100.0f : data.value;
    const std::string name = LocalizeUtils::GetText("rune/enhance_details_bonus_damage");
    // The colour stays in place 0 although this form does not print it, so the value is {1} in
    // both formats.
    if (valueColor.empty()) return name + FormatUtils::Format(" +{1:F}%", {valueColor, v});
    return name + FormatUtils::Format("<color={0}> +{1:F}%</color>", {valueColor, v});
}

std::string RuneUtils::GetDetailsSet(const StatValueItem& data) {
    const int type = static_cast<int>(data.type);
    // These stats are worded without the base word; the others get it, as their set bonus is
    // stated against the base value. Respawn time drops the word inside SetLine.
    const bool noBase = type == kCritRate || type == kLifeSteal || type == kCooldown || IsBonusDamage(type);
    return SetLine(data, noBase ? std::string() : LocalizeUtils::GetText("rune/base_name"), false);
}

// Here the entry itself decides through IsApplyBase whether the base word appears, not the stat
// type as in the set text.
std::string RuneUtils::GetStatDetails(const StatValueItem& data) {
    return SetLine(data, data.IsApplyBase ? LocalizeUtils::GetText("rune/base_name") : std::string(), true);
}

void RuneUtils::ExpandRuneBag(std::function<void(bool)> callback, bool isRequire, int /*requireNumber*/) {
    RuneData& bag = BaseUser::Instance().Accessories().RuneData();
    if (bag.CheckMaxNumber() || bag.CheckMaxLimit()) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("shop/notify_bag_max"));
        if (callback) callback(false);
        return;
    }
    auto row = SummonRow0();
    if (!row) return;
    // The price depends on the current limit, so it changes with each enlargement.
    auto price = row->GetExpandSpentItem(bag.LimitNumber());
    if (!price) {
        Log::Error("[Rune] The bag enlargement has no price; nothing is offered");
        return;
    }
    // The sign of the row's quantity is turned for display: -200 is asked as 200.
    const std::string question = FormatUtils::Format(
        LocalizeUtils::GetText(isRequire ? "rune/require_expand_bag_full" : "rune/require_expand_bag"),
        {-price->Quantity(), LocalizeUtils::GetText("worldmap/crystal_name"), row->ExpandReward().Quantity()});
    // The answer may come after this method has returned, so the callback is captured by copy. A
    // "no" ends here without calling it; a "yes" reports whether the enlargement went through.
    PopUpUtils::ShowRequireBuyItemPopup(question, PopupRewardItem{price->Id(), -price->Quantity(), price->Type()},
                                        PopUpUtils::BoolCallback([callback](bool yes) {
                                            if (!yes) return;
                                            const bool ok = ApplyExpandRuneBag();
                                            if (callback) callback(ok);
                                        }));
}

bool RuneUtils::ApplyExpandRuneBag() {
    Accessory& accessory = BaseUser::Instance().Accessories();
    RuneData& bag = accessory.RuneData();
    auto row = SummonRow0();
    // Looked up anew instead of being passed in, because the limit may have changed between the
    // question and the answer. It must also precede SetLimitNumber, or the price of the next
    // enlargement would be charged.
    auto price = row ? row->GetExpandSpentItem(bag.LimitNumber()) : std::nullopt;
    if (!price) return false;
    Money& money = BaseUser::Instance().MoneyData();
    const Data::BaseItem need(price->Id(), price->Quantity(), price->Type());
    if (!money.CheckCanBuyItem(&need, true, {}, "rune_expand")) return false;
    // Adds the row's reward to the limit: 100 with a reward of 10 becomes 110. The purse has been
    // checked just before, so no refusal can follow this change.
    bag.SetLimitNumber(bag.LimitNumber() + row->ExpandReward().Quantity());
    // Spend skips quantities that are not positive, so the sign is turned: a row of -200 is spent
    // as 200.
    RunePayment::Spend(money, {RewardItemData(price->Id(), -price->Quantity(), price->Type())}, "rune");
    SaveRecordsAtOnce({&accessory, &money});
    // Posted after the save and without a value, so listeners read the new limit from the bag.
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::OnReloadLimitNumberRune);
    return true;
}
