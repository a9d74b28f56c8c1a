#include "meta/heroroom/runes/RuneUtils.h"

#include "data/runes/RuneSummonData.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

namespace {
std::vector<Data::RuneItem> ToRunes(const LocalData::GiftList& gifts) {
    std::vector<Data::RuneItem> out;
    out.reserve(gifts.size());
    for (const auto& g : gifts) {
        Data::RuneItem r(g);
        r.Quantity = 1;
        r.Type = Data::RuneItem::RUNE_ITEM_TYPE;
        out.push_back(r);
    }
    return out;
}
} // namespace

int RuneUtils::RandomRuneStar(const std::vector<float>& rateChange) { return RuneDraw::RandomRuneStar(rateChange); }

std::vector<Data::RuneItem> RuneUtils::SummonRune(int numberRune) { return ToRunes(RuneDraw::SummonRune(numberRune)); }

std::vector<Data::RuneItem> RuneUtils::SummonRune(int numberRune, int star) {
    return ToRunes(RuneDraw::SummonRune(numberRune, star));
}

bool RuneUtils::CheckInventoryLimit(int requireNumber) {
    return !BaseUser::Instance().Accessories().RuneData().CheckLimitNumber(requireNumber);
}
