/*
 * Turns the CSV tables of the live events and the shared random gifts into typed records and
 * registers them as lists in the BaseData singleton, under a LocalDataType key. LoadData runs the
 * per-event readers in turn: a reader loads a table, groups or parses its rows, in places filters,
 * tags or wraps the records, and then hands the list to the hub. Some readers also store quest
 * counts in the hub's configQuest, taken as the highest id plus one. Changes to a list are made
 * before SetLocalData, because the local list is usually moved away there. A lookup names both the
 * key and the record type, so the two belong together.
 */
#include "data/events/EventDataLoader.h"

#include <algorithm>

#include "data/gifts/GiftData.h"
#include "data/hub/BaseData.h"
#include "data/hub/LoaderReading.h"
#include "data/hub/TablePaths.h"
#include "data/quests/QuestItemData.h"
#include "data/quests/SmallQuestData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "foundation/core/Constants.h"

namespace {

BaseData& Hub() { return BaseData::Instance(); }

// Rows that share an "item_id" end up in one record of type T. The result can contain null entries
// and records without children, which is why the helpers below test each pointer before using it.
template <class T>
std::vector<std::shared_ptr<T>> Grouped(const std::string& path) {
    return CSVReader::ReadItemLocalData<T>(CSVReader::ReadAsset(path), "item_id", "item_type");
}

// For tables whose records go to the hub unchanged. A reader that has to tag, filter or count
// first calls Grouped itself and registers the list afterwards.
template <class T>
void RegisterGrouped(const std::string& path, LocalDataType key) {
    Hub().SetLocalData(Grouped<T>(path), key);
}

// An event's gift table, grouped by "item_id" in the sale-bundle way.
void RegisterGifts(const std::string& path, LocalDataType key) {
    Hub().SetLocalData(LoaderReading::ReadEventGiftData<GiftItemData>(CSVReader::ReadAsset(path)), key);
}

template <class T>
void SetItemType(std::vector<std::shared_ptr<T>>& list, ItemType type) {
    for (auto& r : list)
        if (r) r->SetItemType(type);
}

// Drops the records that hold no child items (the fillers of missing ids among them).
template <class T>
void DropEmpty(std::vector<std::shared_ptr<T>>& list, const std::function<bool(const T&)>& hasItems) {
    // The null test comes first, so hasItems gets a real record. The order of the remaining
    // records is kept but their positions close up: from [A, empty, B] the result is [A, B], and B
    // moves from index 2 to 1. After this call an index is a position, not an id.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return !r || !hasItems(*r); }), list.end());
}

// The grouped list as the outcomes of one random record (id 0, quantity 1, type None).
void RegisterWrapped(const std::vector<std::shared_ptr<RandomItemLocalData>>& list, LocalDataType key) {
    // The registered list has exactly one record whatever the size of the input: four groups
    // become one record with four outcomes, and an empty table still gives one record, with no
    // outcomes.
    Hub().SetLocalData(EventDataLoader::CreateListRandomItemData(0, list, 1, -1), key);
}

// Bundles grouped by "item_id"; rows with a "condition_type" also add a condition to their bundle.
std::vector<std::shared_ptr<SaleBundleItemData>> BundlesWithConditions(const std::string& path) {
    // The rows are kept because they are used twice: once to build the bundles and once more to
    // find the conditions, which the grouping does not attach.
    auto rows = CSVReader::ReadAsset(path);
    auto bundles = CSVReader::ReadItemLocalData<SaleBundleItemData>(rows, "item_id", "item_type");
    for (const auto& row : rows) {
        const std::string* type = row.Find("condition_type");
        // A blank cell counts the same as a missing column. The row adds no condition, but it has
        // already taken part in the grouping above.
        if (!type || type->empty()) continue;
        int itemId = 0;
        // Without this skip, a row whose id cannot be read could keep the initial 0 and put its
        // condition on bundle 0.
        if (!CSVReader::ParseIntField(row, "item_id", itemId)) continue;
        auto condition = std::make_shared<SaleBundleConditionData>();
        condition->ParseData(row);
        // The bundle is found by its id, not by its position in the list. Several rows with the
        // same id add their conditions in table order, and a row whose id matches no bundle adds
        // nothing.
        for (auto& bundle : bundles)
            if (bundle && bundle->Id() == itemId) {
                bundle->AddCondition(condition);
                break;
            }
    }
    return bundles;
}

} // namespace

// The template body lives in this source file, so the record types used below are instantiated
// here. A call from another source file would need an explicit instantiation here, or it would
// fail to link.
template <class T>
int EventDataLoader::ReadEventQuestData(const std::string& path, LocalDataType key) {
    auto list = Grouped<T>(path);
    int count = 0;
    // The count follows the highest id, not the number of records, so it can size storage indexed
    // by id: ids 0, 1 and 4 give 5, not 3.
    for (const auto& q : list)
        if (q) count = std::max(count, q->Id() + 1);
    // The list is moved away here, so the count has to be worked out before this line.
    Hub().SetLocalData(std::move(list), key);
    return count;
}

// gifts_random is the one path field without a default in the class; it takes a shared path
// constant instead of a name passed through Table().
EventDataLoader::EventDataLoader() : gifts_random(TablePaths::GIFT_RANDOM) {}

std::shared_ptr<RandomItemLocalData> EventDataLoader::CreateRandomItemData(
    int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& itemsData, int quantity, int type) {
    auto record = std::make_shared<RandomItemLocalData>();
    record->SetId(id);
    record->SetQuantity(quantity);
    record->SetType(type);
    record->SetItemsData(itemsData);
    // Runs last because it takes no arguments and has to work from the outcomes the record already
    // holds.
    record->CalculateRatePercent();
    return record;
}

std::vector<std::shared_ptr<RandomItemLocalData>> EventDataLoader::CreateListRandomItemData(
    int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& itemsData, int quantity, int type) {
    // The hub stores lists, so even a single random record is registered as a list of one.
    return {CreateRandomItemData(id, itemsData, quantity, type)};
}

// None of these readers looks up a list that another one registered, so their order carries no
// dependency. A new event's reader has to be called from here to be part of the load.
void EventDataLoader::LoadData() {
    ReadGiftsRandom();
    ReadRefundQuestEvent();
    ReadChristmasEvent();
    ReadLunarNewYearEvent();
    ReadSevenDayOfflineEvent();
    ReadBattleOrderEvent();
    ReadAutumFestivalEvent();
    ReadGreatWarEvent();
    ReadHalloweenEvent();
    ReadBlackFridayEvent();
    ReadZerovorEvent();
    ReadValentinesEvent();
    ReadFlashSaleEvent();
    ReadEnhanceSupportEvent();
    ReadChallengeSevenAndActivityEvents();
    ReadTripleOnlineAndLimitedTimeEvents();
}

void EventDataLoader::ReadGiftsRandom() {
    // Here the groups stay separate random records, and rates are worked out within each of them.
    // The wrapped tables differ: there the groups are the competing outcomes of a single record.
    auto list = Grouped<RandomItemLocalData>(gifts_random);
    for (auto& r : list)
        if (r) r->CalculateRatePercent();
    Hub().SetLocalData(std::move(list), LocalDataType::GIFT_RANDOM);
}

void EventDataLoader::ReadRefundQuestEvent() {
    auto& q = Hub().configQuest;
    RegisterGifts(refundGiftData, LocalDataType::EVENT_REFUND_GIFT);
    q.MaxNumberRefundQuest = ReadEventQuestData<QuestItemData>(refundQuestData, LocalDataType::EVENT_REFUND_QUEST);
    RegisterGifts(countRefundGiftData, LocalDataType::EVENT_REFUND_COUNT_GIFT);
    q.MaxNumberRefundCountQuest =
        ReadEventQuestData<QuestItemData>(countRefundQuestData, LocalDataType::EVENT_REFUND_COUNT_QUEST);
}

void EventDataLoader::ReadChristmasEvent() {
    // Both Christmas quest tables are registered without storing a quest count, unlike the refund
    // quests above.
    RegisterGrouped<QuestItemData>(christmasQuestData, LocalDataType::EVENT_CHRISTMAS_QUEST);
    RegisterGrouped<QuestItemData>(countChristmasQuestData, LocalDataType::EVENT_CHRISTMAS_COUNT_QUEST);
    RegisterGrouped<EventChristmasExchangeData>(exchangeGiftData, LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS);
    RegisterGrouped<SaleBundleItemData>(christmasHohohoData, LocalDataType::EVENT_CHRISTMAS_HOHOHO_BUNDLE);
    Hub().SetLocalData(CSVReader::ReadAndParseData<BaseItemData>(christmasLimitCampaignBonusData),
                       LocalDataType::EVENT_CHRISTMAS_CAMPAIGN_BONUS);
}

void EventDataLoader::ReadLunarNewYearEvent() {
    Hub().SetLocalData(LoaderReading::ReadEventGiftData<ExchangePieceHeroGiftData>(CSVReader::ReadAsset(exchangePieceHeroData)),
                       LocalDataType::EVENT_NEW_YEAR_EXCHANGE_PIECE_HERO);
    // This table and the other wrapped ones in this method are stored as a list of one random
    // record. Code that reads them finds the outcomes inside that record, not in the list itself.
    RegisterWrapped(Grouped<RandomItemLocalData>(runePackRandom0), LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_RANDOM_RUNE_0);
    RegisterWrapped(Grouped<RandomItemLocalData>(runePackRandom1), LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_RANDOM_RUNE_1);
    RegisterWrapped(Grouped<RandomItemLocalData>(runePackRandom2), LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_RANDOM_RUNE_2);
    RegisterWrapped(Grouped<RandomItemLocalData>(wheelTicketRandom3), LocalDataType::EVENT_NEW_YEAR_EXCHANGE_REWARD_WHEEL_TICKET);
    // Not wrapped: the drop reads the grouped records themselves.
    Hub().SetLocalData(LoaderReading::ReadEventGiftData<RandomItemLocalData>(CSVReader::ReadAsset(rateDropPieceFromPlayStoryModeData)),
                       LocalDataType::EVENT_NEW_YEAR_RATE_DROP_PIECE_HERO_STORY);
    RegisterWrapped(Grouped<RandomItemLocalData>(rateDropPieceHeroStoryData), LocalDataType::EVENT_NEW_YEAR_RATE_PIECE_HERO_STORY);
    RegisterWrapped(Grouped<RandomItemLocalData>(rateSpinPieceHeroIAPData), LocalDataType::EVENT_NEW_YEAR_RATE_PIECE_HERO_IAP);
    RegisterWrapped(Grouped<RandomItemLocalData>(rateSpinRuneIAPData), LocalDataType::EVENT_NEW_YEAR_RATE_RUNE_IAP);
    RegisterGrouped<SaleBundleItemData>(shopIAPData, LocalDataType::EVENT_NEW_YEAR_IAP);
    RegisterGrouped<SaleBundleItemData>(newYearSalebundleData, LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE);
    RegisterGrouped<SaleBundleItemData>(newYearDailyReceiveData, LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE_DAILY_RECEIVE);
    // Stored unwrapped, so the wheel's entries are the list's own elements.
    RegisterGrouped<RandomItemLocalData>(wheelSpinData, LocalDataType::NEW_YEAR_WHEEL_SPIN);
    RegisterGrouped<SaleBundleItemData>(wheelGiftBonusData, LocalDataType::NEW_YEAR_WHEEL_GIFT_BONUS);
    RegisterGrouped<SaleBundleItemData>(wheelGiftSelectedData, LocalDataType::NEW_YEAR_WHEEL_GIFT_SELECTED);
}

void EventDataLoader::ReadSevenDayOfflineEvent() {
    // The type is spelled out as std::function because DropEmpty deduces T from this argument too,
    // and a bare lambda would make that deduction fail.
    const std::function<bool(const GiftItemLocalData&)> hasGifts = [](const GiftItemLocalData& g) { return !g.ItemsData.empty(); };
    auto signIn = Grouped<GiftItemLocalData>(sevenDaySignInQuestText);
    DropEmpty(signIn, hasGifts);
    Hub().SetLocalData(std::move(signIn), LocalDataType::EVENT_SEVEN_DAY_OFFLINE_SIGN_IN_GIFT);
    auto bonus = Grouped<GiftItemLocalData>(sevenDayBonusSignInQuestText);
    DropEmpty(bonus, hasGifts);
    Hub().SetLocalData(std::move(bonus), LocalDataType::EVENT_SEVEN_DAY_OFFLINE_SIGN_IN_BONUS_GIFT);
    RegisterWrapped(LoaderReading::ReadEventGiftData<RandomItemLocalData>(CSVReader::ReadAsset(sevenDayRateSpinRuneText)),
                    LocalDataType::EVENT_SEVEN_DAY_RATE_RUNE);
    // The returned count is not used; no configQuest field is set for the seven-day quests here.
    ReadEventQuestData<SevenDayQuestItemData>(sevenDayQuestText, LocalDataType::SEVEN_DAY_QUEST);

    auto mini = LoaderReading::ReadEventGiftData<SaleBundleItemData>(CSVReader::ReadAsset(eventDayMinigiftText));
    SetItemType(mini, ItemType::SaleBundle);
    Hub().SetLocalData(std::move(mini), LocalDataType::EVENT_SEVEN_DAY_MINI_GIFT);

    auto bundles = SaleBundleItemData::ReadSalebundleLocalData(LocalDataType::EVENT_SEVEN_DAY_BUNDLE,
                                                               CSVReader::ReadAsset(eventDayBundleText));
    // This has to run before the two indices below are applied, since they are positions in the
    // shortened list. It also removes null entries, so the loop can dereference an element after
    // checking the range alone. Naming T explicitly lets the lambda convert without deduction.
    DropEmpty<SaleBundleItemData>(bundles, [](const SaleBundleItemData& b) { return b.NumberItem() > 0; });
    // An index outside the list is skipped, so a table with fewer bundles tags just those that
    // exist. With two bundles left, index 1 is tagged and index 2 is ignored.
    for (int index : {EventConstants::SEVEN_DAY_EVENT_WINNING_BUNDLE_INDEX, EventConstants::SEVEN_DAY_EVENT_ENDIA_BUNDLE_INDEX})
        if (index >= 0 && static_cast<size_t>(index) < bundles.size()) bundles[static_cast<size_t>(index)]->SetItemType(ItemType::SaleBundle);
    Hub().SetLocalData(std::move(bundles), LocalDataType::EVENT_SEVEN_DAY_BUNDLE);
}

void EventDataLoader::ReadBattleOrderEvent() {
    auto& q = Hub().configQuest;
    auto elite = Grouped<SaleBundleBattleOrderItemData>(battleOrderEliteBundleText);
    SetItemType(elite, ItemType::BattleOrderBundle);
    Hub().SetLocalData(std::move(elite), LocalDataType::BATTLE_ORDER_ELITE_BUNDLE);
    // The daily and advance quests come from separate tables, and each count depends on the ids of
    // its own table, so the two id ranges may overlap.
    q.MaxNumberBattleOrderDailyQuest = ReadEventQuestData<QuestItemData>(battleOrderDailyQuestText, LocalDataType::BATTLE_ORDER_DAILY_QUEST);
    q.MaxNumberBattleOrderAdvanceQuest =
        ReadEventQuestData<QuestItemData>(battleOrderAdvanceQuestText, LocalDataType::BATTLE_ORDER_ADVANCE_QUEST);
    RegisterGrouped<SaleBundleItemData>(battleOrderNormalExchangeText, LocalDataType::BATTLE_ORDER_EXCHANGE_NORMAL);
    RegisterGrouped<SaleBundleItemData>(battleOrderEliteExchangeText, LocalDataType::BATTLE_ORDER_EXCHANGE_ELITE);
    auto skip = Grouped<SaleBundleItemData>(battleOrderSkipBundleText);
    SetItemType(skip, ItemType::BattleOrderSkip);
    Hub().SetLocalData(std::move(skip), LocalDataType::BATTLE_ORDER_SKIP_BUNDLE);
}

void EventDataLoader::ReadAutumFestivalEvent() {
    RegisterGrouped<SaleBundleItemData>(autumn_festival_rabbit_bundle, LocalDataType::AUTUMN_FESTIVAL_RABBIT_BUNDLE);
    RegisterGrouped<SaleBundleItemData>(autumn_festival_moon_bundle, LocalDataType::AUTUMN_FESTIVAL_MOON_BUNDLE);
    RegisterGrouped<SaleBundleItemData>(autumn_festival_exchange_data, LocalDataType::AUTUMN_FESTIVAL_EXCHANGE_DATA);
    RegisterGrouped<SaleBundleItemData>(autumn_festival_bonus_data, LocalDataType::AUTUMN_FESTIVAL_BONUS_DATA);
    RegisterGrouped<SaleBundleItemData>(autumn_festival_shop_data, LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA);
    // Registered as BaseItemData, unlike the sale bundles above, so a lookup under this key has to
    // name that type.
    RegisterGrouped<BaseItemData>(autumn_festival_gift_quest, LocalDataType::AUTUMN_FESTIVAL_GIFT_QUEST);
}

void EventDataLoader::ReadGreatWarEvent() {
    // The three campaign tables are parsed without grouping columns, while the bonus and shop
    // tables below are grouped into bundles that can carry conditions.
    Hub().SetLocalData(CSVReader::ReadAndParseData<ShopItemData>(great_war_campaign_normal), LocalDataType::GREAT_WAR_CAMPAIGN_NORMAL);
    Hub().SetLocalData(CSVReader::ReadAndParseData<ShopItemData>(great_war_campaign_nightmare),
                       LocalDataType::GREAT_WAR_CAMPAIGN_NIGHTMARE);
    Hub().SetLocalData(CSVReader::ReadAndParseData<ShopItemData>(great_war_campaign_challenge),
                       LocalDataType::GREAT_WAR_CAMPAIGN_CHALLENGE);
    Hub().SetLocalData(BundlesWithConditions(great_war_campaign_bonus), LocalDataType::GREAT_WAR_CAMPAIGN_BONUS);
    Hub().SetLocalData(BundlesWithConditions(great_war_shop), LocalDataType::GREAT_WAR_SHOP);
}

void EventDataLoader::ReadHalloweenEvent() {
    RegisterGrouped<SaleBundleItemData>(halloween_shop, LocalDataType::HALLOWEEN_SHOP);
    // No DropEmpty here, unlike the seven-day sign-in, so records without gifts stay in the list
    // and positions do not shift.
    RegisterGrouped<GiftItemLocalData>(halloween_sign_in, LocalDataType::HALLOWEEN_SIGN_IN);
}

void EventDataLoader::ReadBlackFridayEvent() {
    RegisterGrouped<SaleBundleItemData>(black_friday_bundle, LocalDataType::BLACK_FRIDAY_BUNDLE);
}

void EventDataLoader::ReadZerovorEvent() {
    RegisterGrouped<SaleBundleItemData>(zerovor_pre_launch, LocalDataType::ZEROVOR_PRE_LAUNCH);
    RegisterGrouped<SaleBundleItemData>(zerovor_launch, LocalDataType::ZEROVOR_LAUNCH);
}

void EventDataLoader::ReadValentinesEvent() {
    RegisterGrouped<SaleBundleItemData>(_valentinesDarkLove, LocalDataType::VALENTINES_DARK_LOVE_BUNDLE);
    RegisterGrouped<SaleBundleItemData>(_valentinesDemonAngel, LocalDataType::VALENTINES_DEMON_ANGEL_BUNDLE);
    RegisterGrouped<SaleBundleItemData>(_valentinesDailyLogin, LocalDataType::VALENTINES_DAILY_LOGIN);
    RegisterGrouped<SaleBundleItemData>(_valentinesShop, LocalDataType::VALENTINES_SHOP);
}

void EventDataLoader::ReadFlashSaleEvent() { RegisterGrouped<SaleBundleItemData>(flash_sale_bundle, LocalDataType::FLASH_SALE_BUNDLE); }

void EventDataLoader::ReadEnhanceSupportEvent() {
    auto& q = Hub().configQuest;
    q.MaxNumberEnhanceSupportDailyQuest =
        ReadEventQuestData<QuestItemData>(enhance_daily_quest, LocalDataType::EVENT_ENHANCE_SUPPORT_DAILY_QUEST);
    q.MaxNumberEnhanceSupportAdvanceQuest =
        ReadEventQuestData<QuestItemData>(enhance_advance_quest, LocalDataType::EVENT_ENHANCE_SUPPORT_ADVANCE_QUEST);
    RegisterGrouped<SaleBundleItemData>(enhance_shop_bundle, LocalDataType::EVENT_ENHANCE_SUPPORT_BUNDLE);
    RegisterGrouped<GiftItemLocalData>(enhance_sign_in, LocalDataType::EVENT_ENHANCE_SUPPORT_SIGN_IN);
}

void EventDataLoader::ReadChallengeSevenAndActivityEvents() {
    auto& q = Hub().configQuest;
    RegisterGifts(challengeSevenGiftData, LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT);
    q.MaxNumberChallengeSevenQuest = ReadEventQuestData<QuestItemData>(challengeSevenQuestData, LocalDataType::CHALLENGE_SEVEN_QUEST);
    RegisterGifts(activityGiftData, LocalDataType::ACTIVITY_EVENT_GIFT);
    // The returned value is ignored because the records of this table are days, so it would be the
    // highest day id plus one. The quest count is taken from the children below.
    ReadEventQuestData<ActivityGiftQuestItemData>(activityQuestData, LocalDataType::ACTIVITY_EVENT_QUEST);
    // The saved set holds one slot per quest (ids unique across the days), not one per day.
    int quests = 0;
    // The list was moved into the hub by the call above, so it is read back from there. With
    // quests 0 to 2 on one day and 3 to 5 on the next, the result is 6; if the lookup gives null,
    // the count stays 0.
    if (auto days = Hub().GetAllLocalData<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST))
        for (const auto& day : *days)
            if (day)
                for (const auto& quest : day->Quests())
                    if (quest) quests = std::max(quests, quest->Id() + 1);
    q.MaxNumberActivityGiftQuest = quests;
}

void EventDataLoader::ReadTripleOnlineAndLimitedTimeEvents() {
    auto& q = Hub().configQuest;
    RegisterGifts(tripleGiftData, LocalDataType::TRIPLE_EVENT_GIFT);
    q.MaxNumberTripleEventQuest = ReadEventQuestData<QuestItemData>(tripleQuestData, LocalDataType::TRIPLE_EVENT_QUEST);
    RegisterGifts(onlineGiftData, LocalDataType::ONLINE_EVENT_GIFT);
    // As with the other counts, an empty quest table stores 0 here, replacing whatever the config
    // held before.
    q.maxNumberOnlineQuest = ReadEventQuestData<QuestItemData>(onlineQuestData, LocalDataType::ONLINE_EVENT_QUEST);
    RegisterGifts(limitedTimeGiftData, LocalDataType::LIMITED_TIME_QUEST_GIFT_EVENT);
    q.MaxNumberLimitedTimeQuest =
        ReadEventQuestData<QuestItemData>(limitedTimeQuestData, LocalDataType::LIMITED_TIME_QUEST_QUEST_EVENT);
}
