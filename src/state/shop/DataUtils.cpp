#include "state/shop/DataUtils.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>

#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "foundation/core/Log.h"
#include "state/progress/Info.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

bool DataUtils::CheckCanBuyItem(const Data::BaseItem& item) {
    BaseUser& user = BaseUser::Instance();
    if (item.Type == ITEM_UNLOCK_TOWER_PURPLE) return !user.ShopData().CheckUnlockTowerPurple(item.Id);
    if (item.Type == ITEM_HERO) return !user.InfoData().CheckUnlockHero(item.Id);
    if (Accessory::IsTypeHeroSkin(item.Type)) return !user.Accessories().CheckSkinOwnerOfType(item.Type, item.Id);
    if (item.Type == ITEM_SPECIAL) {
        if (item.Id != SPECIAL_SELECT_HERO_ID) return true;
        return !user.InfoData().GetListHeroNotUnlock({12}).empty();
    }
    if (item.Type == ITEM_HERO_SELECTED_SPECIAL) return !user.InfoData().GetListHeroNotUnlock({}).empty();
    return true;
}

bool DataUtils::CanBuyBundle(const ShopItemData& shopItem) {
    auto* bundle = dynamic_cast<const SaleBundleItemData*>(&shopItem);
    const LocalData::GiftList gifts = bundle ? bundle->GetRawGiftsItemsData(false) : shopItem.GetGifts();
    for (const LocalData::GiftItem& g : gifts)
        if (!CheckCanBuyItem(Data::BaseItem(g.Id, g.Quantity, g.Type))) return false;
    return true;
}

Data::BaseItem DataUtils::ParseSplitFromString(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == separator) {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    Data::BaseItem item;
    int32_t* fields[3] = {&item.Id, &item.Quantity, &item.Type};
    for (size_t i = 0; i < parts.size() && i < 3; ++i)
        if (!Data::ParseInt32(parts[i], *fields[i])) Log::Error("[DataUtils] Not a whole number: \"" + parts[i] + "\"");
    return item;
}

std::string DataUtils::ChangeNumberInPriceLocal(const ShopItemData& shopItem) {
    return ChangeNumberInPrice(shopItem.GetLocalPrice(), static_cast<double>(shopItem.GetMuriplier()));
}

std::string DataUtils::ChangeNumberInPrice(const std::string& priceText, double multiplier) {
    try {
        auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
        size_t first = 0;
        while (first < priceText.size() && !digit(priceText[first])) ++first;
        if (first == priceText.size()) return priceText;
        size_t last = priceText.size() - 1;
        while (!digit(priceText[last])) --last;
        const std::string number = priceText.substr(first, last - first + 1);

        // The decimal mark: the last separator when one or two digits follow it, or when the
        // number carries another kind of separator before it; otherwise every separator groups
        // thousands ("1,200", "1 234").
        size_t mark = std::string::npos;
        for (size_t i = number.size(); i-- > 0;)
            if (!digit(number[i])) {
                mark = i;
                break;
            }
        if (mark != std::string::npos) {
            const size_t after = number.size() - mark - 1;
            bool otherKindBefore = false;
            for (size_t i = 0; i < mark; ++i)
                if (!digit(number[i]) && number[i] != number[mark]) otherKindBefore = true;
            if (!(after >= 1 && after <= 2) && !otherKindBefore) mark = std::string::npos;
        }
        std::string whole, fraction;
        for (size_t i = 0; i < number.size(); ++i) {
            if (!digit(number[i])) continue;
            (mark != std::string::npos && i > mark ? fraction : whole).push_back(number[i]);
        }
        const int decimals = static_cast<int>(fraction.size());
        const double value = std::stod(whole.empty() ? "0" : whole) +
                             (decimals > 0 ? std::stod(fraction) / std::pow(10.0, decimals) : 0.0);
        const double scaled = value * multiplier;
        if (!std::isfinite(scaled)) return priceText;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled);
        std::string out = buf;
        if (mark != std::string::npos && number[mark] != '.')
            for (char& c : out)
                if (c == '.') c = number[mark];
        return priceText.substr(0, first) + out + priceText.substr(last + 1);
    } catch (const std::exception& e) {
        Log::Error(std::string("[DataUtils] Price text not changed: ") + e.what());
        return priceText;
    }
}

bool DataUtils::isNumeric(const std::string& text) {
    int32_t v = 0;
    return Data::ParseInt32(text, v);
}

int DataUtils::GetStateAnalytics(bool isVictory, bool isFinishGame) {
    if (!isFinishGame) return 2;
    return isVictory ? 0 : 1;
}

std::unique_ptr<Data::BaseItem> DataUtils::FindZerovorLaunchSelectedHero(const ShopItemData& saleBundle) {
    auto* bundle = dynamic_cast<const SaleBundleItemData*>(&saleBundle);
    if (!bundle || !bundle->itemList) return nullptr;
    for (const auto& row : *bundle->itemList)
        if (row && static_cast<int>(row->GetItemType()) == ITEM_SPECIAL && row->Id() == SPECIAL_SELECT_HERO_ID) {
            const LocalData::GiftItem g = row->GetGiftItem();
            return std::make_unique<Data::BaseItem>(g.Id, g.Quantity, g.Type);
        }
    return nullptr;
}
