#pragma once
// The VIP levels and the buffs a level grants (tables vip_buff, vip_price and vip_stats): a buff
// is one row of the buff table; a level collects the ids of its buffs from its rows of the stats
// table and takes its row of the price table (the VIP points that reach it).
#include <memory>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/shop/ShopItemData.h"

enum class VipBuffType : int {
    ReduceUpgradeHero = 0,
    BonusTournamentEnergyNewDay = 1,
    BonusCampaignGem = 2,
    BonusDailyGiftGem = 3,
    BonusDailyGiftCrystal = 4,
    ReduceTimeReviveHero = 5,
    RedurePriceBuyPowerItem = 6,
    BonusCrystalBuyShop = 8,
    ReducePricebuyRuneShop = 9,
    BonusFirstByShop = 10,
    SpecialOffer = 11,
    None = 12,
};

class VipBuffItemData : public BaseItemData {
public:
    int isRatio = 0;
    int isReduce = 0;
    int buffType = 0;
    float value = 0;

    // The base columns, then "is_ratio", "buff_type", "value" and "is_redure" where present.
    void ParseData(const DataRow& row) override;
    bool IsRatio() const { return isRatio > 0; }
    bool IsReduce() const { return isReduce > 0; }
    VipBuffType BuffType() const { return static_cast<VipBuffType>(buffType); }
    float ValuePercent() const { return value; }
    // A ratio buff's value as a share (15 -> 0.15); an amount as written.
    float Value() const { return isRatio > 0 ? value / 100.0f : value; }
};

class VipItemData : public BaseItemData {
public:
    std::shared_ptr<ShopItemData> priceItem;

    // The base columns, no buffs yet, then this row's buff id.
    void ParseData(const DataRow& row) override;
    // Appends the row's "item_buff_id" when it has one.
    void AddData(const DataRow& row) override;
    using BaseItemData::AddData;

    std::vector<int>& BuffsId() { return buffsId; }
    const std::vector<int>& BuffsId() const { return buffsId; }
    // The VIP points that reach this level (0 without a price row).
    float VipPoint() const { return priceItem ? priceItem->price() : 0; }
    void SetPriceItem(std::shared_ptr<ShopItemData> item) { priceItem = std::move(item); }
    // The buffs of this level, in the order of their ids; negative ids name none.
    std::vector<std::shared_ptr<VipBuffItemData>> GetBuffsItem() const;
    // Every registered buff.
    static std::vector<std::shared_ptr<VipBuffItemData>> GetAllBuffsItem();
    // The buff of a kind at this level, or none.
    std::shared_ptr<VipBuffItemData> GetBuff(VipBuffType type) const;

private:
    std::vector<int> buffsId;
};
