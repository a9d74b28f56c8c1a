/*
 * Reads the VIP tables and registers three sets with the BaseData hub: buffs, levels and
 * crystal-mine percents. The price rows are not registered by themselves here; they travel inside
 * the levels. Levels refer to buffs by id only, so nothing links the two while loading.
 */
#include "data/shop/VipDataLoader.h"

#include "data/hub/BaseData.h"
#include "data/hub/LoaderReading.h"
#include "data/shop/VipData.h"

void VipDataLoader::LoadData() {
    auto& hub = BaseData::Instance();
    hub.SetLocalData(CSVReader::ReadAndParseData<VipBuffItemData>(vipBuff), LocalDataType::VipBuffItem);
    auto prices = CSVReader::ReadAndParseData<ShopItemData>(vipPrice);
    // One level per "id"; a row without it is no level's (logged, skipped).
    auto levels = LoaderReading::GroupByIndex<VipItemData>(CSVReader::ReadAsset(vipStats), "id", -1);
    // Pairing is by position, not by id: price i goes to level i. With 9 prices for 10 levels, one
    // absent row could shift the rest, so none is paired and VipPoint() gives 0 for each level.
    if (prices.size() == levels.size()) {
        for (size_t i = 0; i < levels.size(); ++i) levels[i]->SetPriceItem(prices[i]);
    } else {
        Log::Error("[Data] VIP price rows (" + std::to_string(prices.size()) + ") do not match the VIP levels (" +
                   std::to_string(levels.size()) + "); no level has a price");
    }
    hub.SetLocalData(std::move(levels), LocalDataType::VipItem);
    std::vector<float> percents;
    for (const auto& row : CSVReader::ReadAsset(vipCrystalMine)) {
        float p = 0;
        // A cell that cannot be read still adds an entry, so entry i keeps matching row i of the
        // table.
        if (!CSVReader::ParseFloatField(row, "percent", p)) CSVReader::LogBadCell(row, "percent", "missing, read as 0");
        percents.push_back(p);
    }
    hub.SetLocalData(std::move(percents), LocalDataType::VipCrystalMine);
}
