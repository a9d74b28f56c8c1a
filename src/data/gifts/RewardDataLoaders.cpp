/*
 * Reads the small reward tables and registers the results in the BaseData hub under their
 * LocalDataType keys, where other code looks them up. Most loaders only pair a table path with a
 * record type. The gift-code and country loaders build plain containers themselves, and the two
 * reward-list loaders also keep a flat item list, which rewardItems fills on first use.
 */
#include "data/gifts/RewardDataLoaders.h"

#include <map>

#include "data/gifts/AdsLimitData.h"
#include "data/gifts/GiftData.h"
#include "data/gifts/RewardTableData.h"
#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "data/table/CSVReader.h"
#include "data/hub/LoaderReading.h"

void DailyGiftDataLoader::LoadData() {
    auto& hub = BaseData::Instance();
    hub.SetLocalData(CSVReader::ReadAndParseData<DailyGiftLocalData>(dailyGift), LocalDataType::DailyGift);
    hub.SetLocalData(RewardVideoData::ReadRewardVideoData(CSVReader::ReadAsset(rewardVideo)), LocalDataType::AdsRewardVideo);
}

void InvestBundleDataLoader::LoadData() {
    auto& hub = BaseData::Instance();
    hub.SetLocalData(InvestItemData::ReadInvestData(CSVReader::ReadAsset(invest)), LocalDataType::GiftInvest);
    hub.SetLocalData(LoaderReading::ConstructRows<ShopItemData>(CSVReader::ReadAsset(investBundle)), LocalDataType::ShopInvest);
}

void GiftCodeEventDataLoader::LoadData() {
    std::vector<std::string> lists[3];
    for (const auto& row : CSVReader::ReadAsset(tripleEventData)) {
        for (const auto& [column, cell] : row.CellsInOrder()) {
            for (int k = 0; k < 3; ++k) {
                // The match is on part of the name, so extra text around "event_1" is fine. The
                // break puts each cell in one list at most; columns matching none are ignored.
                // List k holds event k + 1, so "event_1" goes to TRIPLE_EVENT_GIFTCODE0.
                if (column.find("event_" + std::to_string(k + 1)) != std::string::npos) {
                    lists[k].push_back(cell);
                    break;
                }
            }
        }
    }
    auto& hub = BaseData::Instance();
    hub.SetLocalData(std::move(lists[0]), LocalDataType::TRIPLE_EVENT_GIFTCODE0);
    hub.SetLocalData(std::move(lists[1]), LocalDataType::TRIPLE_EVENT_GIFTCODE1);
    hub.SetLocalData(std::move(lists[2]), LocalDataType::TRIPLE_EVENT_GIFTCODE2);
}

LocalData::GiftList ReadRewardItems(const std::string& path) {
    LocalData::GiftList items;
    for (const auto& row : CSVReader::ReadAsset(path)) {
        BaseItemData item;
        item.ParseData(row);
        // A rune needs its star and level, which BaseItemData does not supply here, so they are
        // read from the row separately; other types need just the triple.
        if (item.GetItemType() == ItemType::Rune) {
            int star = 0, level = 0;
            if (!CSVReader::ParseIntField(row, "star", star)) CSVReader::ParseIntField(row, "value", star);
            CSVReader::ParseIntField(row, "level", level);
            items.push_back(LocalData::GiftItem::MakeRune(item.Id(), item.Quantity(), star, level));
        } else {
            items.emplace_back(item.Id(), item.Quantity(), item.Type());
        }
    }
    return items;
}

void FirstIAPDataLoader::LoadData() {
    auto rows = CSVReader::ReadAsset(_firstIAP);
    BaseData::Instance().SetLocalData(CSVReader::ReadItemLocalData<SaleBundleItemData>(rows, "item_id", "item_type"),
                                      LocalDataType::FIRST_IAP_BUNDLE);
    // The bundle above is grouped for the shop, while this list stays flat with one item per row,
    // so the table is read again by its path.
    rewardItems_ = ReadRewardItems(_firstIAP);
}

void RewardPremiumDataLoader::LoadData() { rewardItems_ = ReadRewardItems(rewardData); }

const LocalData::GiftList& RewardListLoader::rewardItems() {
    // LoadData is virtual, and each subclass must assign rewardItems_ in it, or the dereference
    // below would act on an empty optional. A table without rows still sets an empty list, so it
    // is not loaded again on every read.
    if (!rewardItems_) LoadData();
    return *rewardItems_;
}

void SocialDataLoader::LoadData() {
    ReadSocialLocalData();
    ReadCountryData();
}

void SocialDataLoader::ReadSocialLocalData() {
    BaseData::Instance().SetLocalData(CSVReader::ReadAndParseData<FBItemData>(facebook), LocalDataType::Facebook);
}

void SocialDataLoader::ReadCountryData() {
    std::map<std::string, std::string> countries;
    for (const auto& row : CSVReader::ReadAsset(country)) {
        std::string code, name;
        CSVReader::ParseStringField(row, "code", code);
        CSVReader::ParseStringField(row, "name", name);
        // emplace leaves an existing key untouched and returns false in second, which is what
        // triggers the log line.
        if (!countries.emplace(code, name).second) CSVReader::LogBadCell(row, "code", "country code repeated, first name kept");
    }
    BaseData::Instance().SetCountries(std::move(countries));
}

void ItemDropAdsDataLoader::LoadData() {
    Log::Info("Read Item Drop Ads Local Data");
    BaseData::Instance().SetLocalData(LoaderReading::ConstructRows<ItemDropAdsData>(CSVReader::ReadAsset(itemDropAdsDataText)),
                                      LocalDataType::ITEM_DROP_ADS);
}

void DailyAdsLimitDataLoader::LoadData() {
    BaseData::Instance().SetLocalData(CSVReader::ReadAndParseData<AdsLimitData>(csvData), LocalDataType::DAILY_ADS_LIMIT_DATA);
}
