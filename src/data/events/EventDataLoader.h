#pragma once
// The live events' tables (refund, Christmas, lunar new year, seven-day, season pass, autumn
// festival, Great War, Halloween, Black Friday, hero launch, Valentines, flash sale, enhance
// support, the seven-day challenge and activity-gift events, and the shared random gifts) into
// their records, and the quest counts of the event quest tables into the hub's quest config.
// Each field is a table's resource path; a missing table registers an empty list.
#include <memory>
#include <string>
#include <vector>

#include "data/hub/DataLoader.h"
#include "data/hub/LocalDataType.h"

class RandomItemLocalData;

class EventDataLoader : public DataLoader {
public:
    static std::string Table(const char* name) { return std::string("tables/events/") + name; }

    std::string refundGiftData = Table("refund_gift"), refundQuestData = Table("refund_quest"),
                countRefundGiftData = Table("refund_count_gift"), countRefundQuestData = Table("refund_count_quest");
    std::string christmasQuestData = Table("christmas_quest"), countChristmasQuestData = Table("christmas_count_quest"),
                exchangeGiftData = Table("christmas_exchange"), christmasHohohoData = Table("christmas_hohoho_bundle"),
                christmasLimitCampaignBonusData = Table("christmas_campaign_bonus");
    std::string exchangePieceHeroData = Table("new_year_exchange_piece_hero"),
                runePackRandom0 = Table("new_year_rune_pack_random_0"), runePackRandom1 = Table("new_year_rune_pack_random_1"),
                runePackRandom2 = Table("new_year_rune_pack_random_2"), wheelTicketRandom3 = Table("new_year_wheel_ticket_random"),
                wheelSpinData = Table("new_year_wheel_spin"), wheelGiftBonusData = Table("new_year_wheel_gift_bonus"),
                wheelGiftSelectedData = Table("new_year_wheel_gift_selected"),
                rateDropPieceFromPlayStoryModeData = Table("new_year_rate_drop_piece_story"),
                rateDropPieceHeroStoryData = Table("new_year_rate_piece_hero_story"),
                rateSpinPieceHeroIAPData = Table("new_year_rate_piece_hero_iap"),
                rateSpinRuneIAPData = Table("new_year_rate_rune_iap"), shopIAPData = Table("new_year_shop_iap"),
                newYearSalebundleData = Table("new_year_sale_bundle"), newYearDailyReceiveData = Table("new_year_daily_receive");
    std::string sevenDaySignInQuestText = Table("seven_day_sign_in"), sevenDayBonusSignInQuestText = Table("seven_day_bonus_sign_in"),
                sevenDayRateSpinRuneText = Table("seven_day_rate_rune"), sevenDayQuestText = Table("seven_day_quest"),
                eventDayMinigiftText = Table("seven_day_mini_gift"), eventDayBundleText = Table("seven_day_bundle");
    std::string battleOrderEliteBundleText = Table("battle_order_elite_bundle"),
                battleOrderDailyQuestText = Table("battle_order_daily_quest"),
                battleOrderAdvanceQuestText = Table("battle_order_advance_quest"),
                battleOrderNormalExchangeText = Table("battle_order_exchange_normal"),
                battleOrderEliteExchangeText = Table("battle_order_exchange_elite"),
                battleOrderSkipBundleText = Table("battle_order_skip_bundle");
    std::string autumn_festival_rabbit_bundle = Table("autumn_festival_rabbit_bundle"),
                autumn_festival_moon_bundle = Table("autumn_festival_moon_bundle"),
                autumn_festival_exchange_data = Table("autumn_festival_exchange"),
                autumn_festival_bonus_data = Table("autumn_festival_bonus"),
                autumn_festival_shop_data = Table("autumn_festival_shop"),
                autumn_festival_gift_quest = Table("autumn_festival_gift_quest");
    std::string gifts_random;
    std::string great_war_campaign_normal = Table("great_war_campaign_normal"),
                great_war_campaign_nightmare = Table("great_war_campaign_nightmare"),
                great_war_campaign_challenge = Table("great_war_campaign_challenge"),
                great_war_campaign_bonus = Table("great_war_campaign_bonus"), great_war_shop = Table("great_war_shop");
    std::string halloween_shop = Table("halloween_shop"), halloween_sign_in = Table("halloween_sign_in");
    std::string black_friday_bundle = Table("black_friday_bundle");
    std::string zerovor_pre_launch = Table("zerovor_pre_launch"), zerovor_launch = Table("zerovor_launch");
    std::string _valentinesDarkLove = Table("valentines_dark_love_bundle"),
                _valentinesDemonAngel = Table("valentines_demon_angel_bundle"),
                _valentinesDailyLogin = Table("valentines_daily_login"), _valentinesShop = Table("valentines_shop");
    std::string flash_sale_bundle = Table("flash_sale_bundle");
    std::string enhance_shop_bundle = Table("enhance_shop_bundle"), enhance_sign_in = Table("enhance_sign_in"),
                enhance_daily_quest = Table("enhance_daily_quest"), enhance_advance_quest = Table("enhance_advance_quest");
    // The seven-day challenge event (gift row i rewards quest i) and the activity-gift event
    // (one gift and one quest set a day).
    std::string challengeSevenGiftData = Table("challenge_seven_gift"), challengeSevenQuestData = Table("challenge_seven_quest"),
                activityGiftData = Table("activity_gift"), activityQuestData = Table("activity_quest");
    // The triple event, the online-time event and the limited-time quests (gift row i rewards quest i).
    std::string tripleQuestData = Table("triple_quest"), tripleGiftData = Table("triple_gift"),
                onlineQuestData = Table("online_quest"), onlineGiftData = Table("online_gift"),
                limitedTimeQuestData = Table("limited_time_quest"), limitedTimeGiftData = Table("limited_time_gift");

    EventDataLoader();
    void LoadData() override;

    void ReadGiftsRandom();
    void ReadRefundQuestEvent();
    void ReadChristmasEvent();
    void ReadLunarNewYearEvent();
    void ReadSevenDayOfflineEvent();
    void ReadBattleOrderEvent();
    void ReadAutumFestivalEvent();
    void ReadGreatWarEvent();
    void ReadHalloweenEvent();
    void ReadBlackFridayEvent();
    void ReadZerovorEvent();
    void ReadValentinesEvent();
    void ReadFlashSaleEvent();
    void ReadEnhanceSupportEvent();
    void ReadChallengeSevenAndActivityEvents();
    void ReadTripleOnlineAndLimitedTimeEvents();

    // Reads a quest table grouped by "item_id"/"item_type", registers it and answers the highest
    // record id + 1 (0 for an empty table).
    template <class T>
    static int ReadEventQuestData(const std::string& path, LocalDataType key);

    static std::shared_ptr<RandomItemLocalData> CreateRandomItemData(
        int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& itemsData, int quantity, int type);
    static std::vector<std::shared_ptr<RandomItemLocalData>> CreateListRandomItemData(
        int id, const std::vector<std::shared_ptr<RandomItemLocalData>>& itemsData, int quantity, int type);
};
