// Gift lists that hold items standing for other items (special items, random gifts, rows of the
// random tables) turned into concrete items before they are granted or shown.
#include <map>

#include "data/gifts/GiftData.h"
#include "data/gifts/SpecialItem.h"
#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Log.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/widgets/GameData.h"
#include "meta/heroroom/runes/screens/SelectedRuneScene.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/rewards/SelectRuneItemData.h"
#include "state/framework/StateServices.h"

namespace {

// State shared by one CheckGifts call and the selection callbacks it hands out. It is held by
// shared_ptr because a callback may run after CheckGifts has returned.
struct ClaimState {
    LocalData::GiftList collected;
    std::function<void(bool, const LocalData::GiftList&)> callback;
};

bool IsRuneChoice(SpecialItemType t) {
    return t == SpecialItemType::SelectedRune5Star || t == SpecialItemType::SelectedRune4Star ||
           t == SpecialItemType::SelectedRune5StarLevel5 || t == SpecialItemType::SelectedRune5StarLevel10 ||
           t == SpecialItemType::SelectedRune5StarLevel15;
}

// The rune level offered by a choice; the plain four-star and five-star choices fall to the
// default and offer level 0.
int ChoiceLevel(SpecialItemType t) {
    switch (t) {
    case SpecialItemType::SelectedRune5StarLevel5: return 5;
    case SpecialItemType::SelectedRune5StarLevel10: return 10;
    case SpecialItemType::SelectedRune5StarLevel15: return 15;
    default: return 0;
    }
}

} // namespace

// Walks the list once, adding concrete items to the shared state and opening a selection for each
// item the player must choose. With no selection opened, the callback runs before this returns;
// otherwise it is left to the selection's own callback. The flag passed to it is true when the
// number of picks matches what was asked, or when there was nothing to pick.
void RewardUtils::CheckGifts(const LocalData::GiftList& gifts,
                             std::function<void(bool, const LocalData::GiftList&)> callback) {
    auto state = std::make_shared<ClaimState>();
    state->callback = std::move(callback);
    bool opened = false;
    for (const LocalData::GiftItem& item : gifts) {
        const ItemType kind = item.GetItemType();
        if (kind == ItemType::SpecialItem) {
            const auto special = static_cast<SpecialItemType>(item.Id);
            if (IsRuneChoice(special)) {
                SelectRuneItemData request;
                request.NumberLimit = item.Quantity;
                // The offer holds every rune id once, at the star and level the special item
                // stands for; NumberLimit says how many may be taken.
                for (const Data::RuneItem& r : GetRunes(SpecialItem::GetStarRune(special), ChoiceLevel(special)))
                    request.DataSelect.push_back(r);
                const int needed = item.Quantity;
                request.OnSelected = [state, needed](const std::vector<Data::RuneItem>& picked) {
                    for (const Data::RuneItem& r : picked)
                        state->collected.push_back(LocalData::GiftItem::MakeRune(r.Id, r.Quantity, r.Star, r.Level));
                    // The test counts picked entries, not their quantities: for an item of
                    // quantity 2, two entries give true and one gives false. The collected list is
                    // passed in both cases, so the receiver has to look at the flag.
                    if (state->callback) state->callback(int(picked.size()) == needed, state->collected);
                };
                // A choice of more runes than the slot popup has slots for could never be claimed
                // there: the simple choice, which grows a cell per offered rune, takes it.
                if (request.NumberLimit > SelectedRuneScene::SLOT_CELLS) {
                    if (NxSceneManager* m = NxSceneManager::Instance()) m->PopUp(SceneNameConstants::SELECT_RUNE_SCENE, std::any(request));
                } else {
                    PopUpUtils::ShowSelectRunePopup(request);
                }
                opened = true;
                continue;
            }
            if (special == SpecialItemType::EventNewYearWheelSelected) {
                // The offer is every gift of every row in the wheel table, wrapped in std::any
                // because the selection scene takes untyped entries. Null rows are skipped.
                std::vector<std::any> offer;
                if (auto rows = BaseData::Instance().GetAllLocalData<SaleBundleItemData>(LocalDataType::NEW_YEAR_WHEEL_GIFT_SELECTED))
                    for (const auto& row : *rows)
                        if (row)
                            for (const LocalData::GiftItem& g : row->GetGifts()) offer.emplace_back(g);
                const int needed = item.Quantity;
                SelectItemData request(item.Quantity, std::move(offer), [state, needed](const std::vector<std::any>& picked) {
                    for (const std::any& a : picked)
                        if (const auto* g = std::any_cast<LocalData::GiftItem>(&a)) state->collected.push_back(*g);
                    if (state->callback) state->callback(int(picked.size()) == needed, state->collected);
                });
                if (NxSceneManager* m = NxSceneManager::Instance()) m->PopUp(SceneNameConstants::SELECTED_ITEM_SCENE, std::any(request));
                opened = true;
                continue;
            }
            // Special items that need no choice are expanded at once, with the quantity handed on
            // to SpecialItem.
            LocalData::Append(state->collected, SpecialItem::GetGifts(item.Id, item.Quantity, nullptr));
            continue;
        }
        if (kind == ItemType::GiftRandom) {
            std::shared_ptr<RandomItemLocalData> row;
            if (auto all = BaseData::Instance().GetAllLocalData<RandomItemLocalData>(LocalDataType::GIFT_RANDOM))
                for (const auto& r : *all)
                    if (r && r->Id() == item.Id) row = r;
            if (!row) {
                Log::Error("[Reward] No random gift " + std::to_string(item.Id) + "; left out");
                // An unknown random gift is logged and dropped, while the remaining items are
                // still processed.
                continue;
            }
            LocalData::Append(state->collected, row->GetRandomGift());
            continue;
        }
        state->collected.push_back(item);
    }
    // An empty list also ends here: the callback gets true and an empty list.
    if (!opened && state->callback) state->callback(true, state->collected);
}

// Resolves one table row to gifts without asking the player. Bundles return their own list; random
// rows are turned into an item by kind; null or any other row type gives an empty list.
LocalData::GiftList RewardUtils::GetGifts(const BaseItemData* item) {
    if (!item) return {};
    if (const auto* bundle = dynamic_cast<const SaleBundleItemData*>(item)) return bundle->GetGifts();
    const auto* row = dynamic_cast<const RandomItemLocalData*>(item);
    if (!row) return {};
    const int min = row->minimum, max = row->maximum;
    // When the bounds are equal or reversed the draw is simply the minimum, so 5 and 5 give 5
    // without calling Range.
    const int draw = min >= max ? min : RandomUtils::Range(min, max);
    switch (row->GetItemType()) {
    case ItemType::Rune: return {LocalData::GiftItem::MakeRune(row->Id(), draw, row->value, 0)};
    // Special items use the row's own quantity; the draw plays no part here.
    case ItemType::SpecialItem: return SpecialItem::GetGifts(row->Id(), row->Quantity(), nullptr);
    case ItemType::RandomKey:
    case ItemType::RandomGem:
    case ItemType::RandomCrystal: {
        // The random currencies need a real range: bounds of 5 and 5 give nothing here, whereas a
        // rune row with the same bounds gives 5 runes.
        if (min >= max) return {};
        const ItemType to = row->GetItemType() == ItemType::RandomKey   ? ItemType::RuneKeyOpen
                            : row->GetItemType() == ItemType::RandomGem ? ItemType::Gem
                                                                        : ItemType::Crystal;
        return {LocalData::GiftItem(0, draw, to)};
    }
    default: return {LocalData::GiftItem(row->Id(), draw, row->Type())};
    }
}

// Builds the identity used for merging: id 3 of type 7 gives "3_7", and a rune adds star and
// level, as in "3_7_5_10". The separators keep id 1, type 23 apart from id 12, type 3.
std::string RewardUtils::GetKeyCheckSame(const LocalData::GiftItem& item) {
    std::string key = std::to_string(item.Id) + "_" + std::to_string(item.Type);
    if (item.IsRune()) key += "_" + std::to_string(item.star) + "_" + std::to_string(item.level);
    return key;
}

// Merges equal items and keeps the order of first appearance: A x2, B x1, A x3 becomes A x5, B x1.
LocalData::GiftList RewardUtils::CompactGift(const LocalData::GiftList& gifts) {
    LocalData::GiftList out;
    std::map<std::string, size_t> at;
    for (const LocalData::GiftItem& g : gifts) {
        const std::string key = GetKeyCheckSame(g);
        auto it = at.find(key);
        if (it == at.end()) {
            // The map stores an index into the output, not a pointer, because push_back may move
            // the elements.
            at.emplace(key, out.size());
            out.push_back(g);
        } else {
            out[it->second].Quantity += g.Quantity;
        }
    }
    return out;
}

// Lists ids 0 to MaxNumberRune - 1, one of each; a limit of zero or less gives an empty list.
std::vector<Data::RuneItem> RewardUtils::GetRunes(int star, int level) {
    std::vector<Data::RuneItem> out;
    for (int i = 0; i < BaseData::Instance().configData.MaxNumberRune; ++i) out.emplace_back(i, 1, star, level);
    return out;
}

LocalData::GiftList RewardUtils::RemoveVipItem(const LocalData::GiftList& gifts) {
    LocalData::GiftList out;
    for (const LocalData::GiftItem& g : gifts)
        if (g.GetItemType() != ItemType::VipPoint) out.push_back(g);
    return out;
}

// Returns the first match, or null. Rune level is ignored here, unlike in GetKeyCheckSame, so a
// level 0 rune can match a level 10 one of the same star. The pointer refers into the given list
// and is valid only while that list lives unchanged.
const LocalData::GiftItem* RewardUtils::GetRewardItemFromList(const LocalData::GiftList& gifts,
                                                             const LocalData::GiftItem& item) {
    for (const LocalData::GiftItem& g : gifts)
        if (g.Id == item.Id && g.Type == item.Type && (!g.IsRune() || g.star == item.star)) return &g;
    return nullptr;
}
