/*
 * Keeps the player's currencies, VIP level and star budgets in step with the records and hooks
 * that depend on them. Currency setters change the amount in memory, mirror it into the analytics
 * record and announce the change. VIP level and points are two views of one standing, and
 * CalculatePointFromVip brings them into line. Star budgets are derived from the progress record,
 * so they are current only after UpdateStar has run. InsertData takes over loaded values, while
 * RefreshData recomputes the budgets, settles VIP with the server and cuts fractions.
 */
#include "state/progress/Money.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "foundation/core/Log.h"
#include "state/framework/PlayerRecords.h"
#include "state/framework/SavedMembers.h"
#include "state/progress/Info.h"
#include "state/progress/StarBudget.h"
#include "state/records/AnalyticsData.h"
#include "state/shop/ShopData.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"
#include "state/framework/StateTypes.h"

namespace {

using namespace SavedMembers;
// The strings are the JSON keys of saved records, so changing one cuts off the value stored under
// it. The star fields are absent because UpdateStar derives them.
const auto kMembers = List(Member("g", &Money::gem, Stored), // copied at least 0
                           Member("0", &Money::crystal, Stored),
                           Member("1", &Money::runeKeyNumber),
                           Member("2", &Money::isInitRuneKey),
                           Member("3", &Money::vip),
                           Member("4", &Money::vipPoint),
                           Member("5", &Money::ancientCoin));

StateHooks& Hooks() { return StateServices::Hooks(); }

// Whole numbers of saved floats, held within the int range (a saved value may be anything).
int ToInt(double v) {
    // NaN is the one value unequal to itself. It has to be caught first, since it would slip past
    // both range tests and reach a cast that is undefined for it.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}
int RoundToInt(float v) { return ToInt(std::round(static_cast<double>(v))); }

// Stars spent in one tree; a tree entry has at most MAX_TREE_LEVEL levels, whatever a saved text
// says.
int SpentIn(const std::vector<Data::Upgrade>& tree, int table) {
    return StarBudget::Spent(tree, table, Info::MAX_TREE_LEVEL);
}

Info& Progress() { return PlayerRecords::Get<Info>(RecordSlot::Info); }

// A new amount of a currency: mirrored into the analytics record by `mirror`, that record queued
// for saving, and the change announced.
void Mirror(void (AnalyticsData::*mirror)(float), float value) {
    AnalyticsData& a = PlayerRecords::Get<AnalyticsData>(RecordSlot::AnalyticsData);
    (a.*mirror)(value);
    a.AddStackSaveData();
    Hooks().postUpdateData();
}

} // namespace

void Money::SetGem(float value) {
    // Runs before the assignment because the spent amount needs the old balance: going from 100 to
    // 70 reports 30. A rise reports nothing.
    if (value < gem) Hooks().spentGem(RoundToInt(gem - value));
    gem = value;
    Mirror(&AnalyticsData::SetGem, value);
}

void Money::SetCrystal(float value) {
    if (value < crystal) Hooks().spentCrystal(RoundToInt(crystal - value));
    crystal = value;
    Mirror(&AnalyticsData::SetCrystal, value);
}

void Money::SetRuneKeyNumberValue(float value) {
    runeKeyNumber = value;
    Mirror(&AnalyticsData::SetKey, value);
}

void Money::SetRuneKeyNumber(float number) {
    SetRuneKeyNumberValue(number);
    // The flag is saved with the amount and stops InsertData from replacing it with the initial
    // number of keys on a later load.
    isInitRuneKey = true;
}

void Money::AddAncientCoin(float number) {
    ancientCoin += number;
    // Casting a float beyond the int64_t range is undefined, so the value is held within 9.0e18
    // either way, and NaN or infinity is sent as 0.
    PlayerRecords::Get<AnalyticsData>(RecordSlot::AnalyticsData).SetAncientCoin(
        std::isfinite(ancientCoin) ? static_cast<int64_t>(std::clamp(static_cast<double>(ancientCoin), -9.0e18, 9.0e18)) : 0);
    Hooks().postUpdateData();
}

int Money::AncientCoin() const { return RoundToInt(ancientCoin); }

// The effective level, from 0 up to the configured limit; the raw vip may lie outside. With a
// limit of 10, a stored 12 counts as 10. The order of the arguments also turns NaN into 0.
float Money::VipCurrent() const {
    const float limit = static_cast<float>(StateServices::Limits().LimitNumberVip);
    return std::max(0.0f, std::min(vip, limit));
}

bool Money::IsVip() const { return RoundToInt(VipCurrent()) > 0; }

void Money::SetVipPoint(float points) {
    // Taken before the recalculation, which may raise vip. Because effective levels are compared,
    // a rise beyond the limit does not call vipChanged.
    const float before = VipCurrent();
    vipPoint = points;
    CalculatePointFromVip();
    if (VipCurrent() != before) Hooks().vipChanged();
    Hooks().postUpdateData();
}

// Level and points pull each other up, not down. If vip is 3 and the points give 5, vip becomes 5;
// if vip is 5 and the points give 3, the points rise to at least those of level 5.
void Money::CalculatePointFromVip() {
    const int level = Hooks().vipFromPoints(vipPoint);
    if (static_cast<float>(level) >= vip) vip = static_cast<float>(level);
    // The stored level is above what the points give: the points become those of the level. They
    // are never lowered (without a VIP table every level has 0 points).
    else vipPoint = std::max(vipPoint, Hooks().pointsFromVip(ToInt(vip)));
}

void Money::SetVip(float level) {
    vip = level;
    SetVipPoint(0);
    CalculatePointFromVip();
}

void Money::SetVipFromServer(float level) {
    vip = level;
    CalculatePointFromVip();
    Hooks().postUpdateData();
}

void Money::SetVipEditor(float level) {
    vip = level;
    vipPoint = 0;
}

bool Money::GetBadgeVip() const {
    // InsertData sets WorldmapVipCurrent to the loaded level, so a level gained afterwards makes
    // this true.
    if (WorldmapVipCurrent != VipCurrent()) return true;
    if (StateServices::Limits().IsBuy && !Progress().hasViewVipNotice) return true;
    return false;
}

bool Money::CheckCanUpdateVipServer() const {
    return engine::PlayerPrefs::GetInt(PlayerPrefsConstants::CHECK_FORCE_UPDATE_VIP, 0) > 0;
}

void Money::StoreServerVipLevel(int level) {
    engine::ProtectedPrefs::SetInt(PlayerPrefsConstants::PLAYER_VIP_CURRENT_PROTECTED, level);
}

int Money::ReadServerVipLevel() {
    // Once: a level an older build left in the plain store moves to the protected one.
    if (!engine::ProtectedPrefs::GetBool(PlayerPrefsConstants::PLAYER_VIP_MIGRATED, false)) {
        if (engine::PlayerPrefs::HasKey(PlayerPrefsConstants::PLAYER_VIP_CURRENT)) {
            const int plain = engine::PlayerPrefs::GetInt(PlayerPrefsConstants::PLAYER_VIP_CURRENT, 0);
            // A protected value already present wins over the plain one. The plain key is deleted
            // after the copy and the migrated flag is set last, so a run cut short in between can
            // be repeated without losing the level.
            if (!engine::ProtectedPrefs::HasKey(PlayerPrefsConstants::PLAYER_VIP_CURRENT_PROTECTED))
                StoreServerVipLevel(plain);
            engine::PlayerPrefs::DeleteKey(PlayerPrefsConstants::PLAYER_VIP_CURRENT);
        }
        engine::ProtectedPrefs::SetBool(PlayerPrefsConstants::PLAYER_VIP_MIGRATED, true);
    }
    return engine::ProtectedPrefs::GetInt(PlayerPrefsConstants::PLAYER_VIP_CURRENT_PROTECTED, 0);
}

void Money::UpdateVipClientFromServer() {
    const int server = ReadServerVipLevel();
    // A stored 0 means that no server level is waiting. A server level of 4 against a current 2
    // raises vip to 4 and then writes 0 to the store, so the next refresh does not apply it again.
    if (server != 0 && VipCurrent() < static_cast<float>(server)) {
        const float points = vipPoint;
        SetVipFromServer(static_cast<float>(server));
        vipPoint = std::max(vipPoint, points);
        AddStackSaveData();
        StoreServerVipLevel(0);
    }
}

void Money::SetStar(int value) {
    star = value;
    Hooks().postUpdateData();
}

void Money::SetNightmareStar(int value) {
    nightmare_star = value;
    Hooks().postUpdateData();
}

void Money::SetHellStar(int value) {
    hell_star = value;
    Hooks().postUpdateData();
}

// Returns the stars already spent in the tower tree, while StarUpgrade() returns those left.
int Money::GetNormalStarUpgrade() const {
    return SpentIn(Progress().TowerUpgrades, StateContent::TowerUpgradeStar);
}

int Money::GetNightmareStarUpgrade() const {
    return SpentIn(Progress().PowerUpUpgrades, StateContent::PowerUpUpgradeStar);
}

int Money::GetHellStarUpgrade() const {
    return SpentIn(Progress().TowerUpgradesStarPurple, StateContent::TowerUpgradePurpleStar);
}

void Money::UpdateStar() {
    const Info& info = Progress();
    const int n = StateServices::Content().MaxNumberStarNormal;
    // With a map limit of 10, 8 maps in the record and 3 stars a map, MaxStar is 8 * 3 = 24.
    MaxStar = std::min(StateServices::Limits().LimitNumberMap, static_cast<int>(info.Maps.size())) * n;
    SetStar(info.GetNormalStar());
    SetNightmareStar(info.GetNightmareStar());
    SetHellStar(info.GetChallengeStar());
    // Subtracting in double cannot overflow as int could. The result may be negative: 10 stars
    // earned with 12 spent leave -2, which CheckResetUpgrade looks for.
    star_remain = ToInt(static_cast<double>(star) - GetNormalStarUpgrade());
    nightmare_star_remain = ToInt(static_cast<double>(nightmare_star) - GetNightmareStarUpgrade());
    hell_star_remain = ToInt(static_cast<double>(hell_star) - GetHellStarUpgrade());
}

bool Money::CheckResetUpgrade() const { return star_remain < 0 || nightmare_star_remain < 0 || hell_star_remain < 0; }

int Money::GetHellStarUnlockTowerPurple() const {
    int total = 0;
    const std::vector<int> prices = StateServices::Content().purpleTowerUnlockPrices();
    const ::ShopData& shop = PlayerRecords::Get<::ShopData>(RecordSlot::ShopData);
    for (size_t i = 0; i < prices.size(); ++i)
        if (shop.CheckUnlockTowerPurple(static_cast<int>(i))) total += prices[i];
    return total;
}

// Compares the balance and takes nothing from it. The result is false even when a popup is shown;
// the player's answer goes to the callback.
bool Money::CheckCanBuyItem(const Data::BaseItem* data, bool isShowNotifyPopup, GoToShopCallback callbackGoToShop,
                            const std::string& source) {
    if (!data) return false;
    // Both -50 and 50 ask for 50. Widening to 64 bits first keeps abs defined for the lowest
    // 32-bit value.
    const float q = static_cast<float>(std::abs(static_cast<int64_t>(data->Quantity)));
    enum class Popup { Require, Notice };
    Popup popup = Popup::Notice;
    std::string requireText;
    int tab = ShopTab::Gem;
    bool enough = false;
    bool known = true;
    namespace T = Data::ItemTypeId;
    switch (data->Type) {
    case T::Gem: enough = gem >= q; popup = Popup::Require; requireText = "popup/require_buy_gem"; break;
    case T::Crystal:
        enough = crystal >= q;
        popup = Popup::Require;
        requireText = "popup/require_buy_crystal";
        tab = ShopTab::Crystal;
        break;
    case T::RuneKeyOpen: enough = runeKeyNumber >= q; break;
    case T::StarHell: enough = static_cast<float>(hell_star) >= q; break;
    case T::ANCIENT_COIN: enough = static_cast<float>(AncientCoin()) >= q; break;
    case T::AutumnFestivalLantern: enough = static_cast<float>(Hooks().autumnLantern()) >= q; break;
    case T::AutumnFestivalMooncake: enough = static_cast<float>(Hooks().autumnMooncake()) >= q; break;
    case T::VALENTINES_HEART: enough = static_cast<float>(Hooks().valentinesHeart()) >= q; break;
    default:
        known = false;
        popup = Popup::Require;
        Log::Error("[Money] Check can buy not implement: " + std::to_string(data->Type));
        break;
    }
    if (enough) return true;
    // Comes before the popup check, so a silent query that names a source is logged too.
    if (!source.empty()) Hooks().logNotEnoughSource(source, data->Id);
    if (!isShowNotifyPopup) return false;
    if (popup == Popup::Notice) {
        std::string text = Hooks().getText("popup/not_enough_item");
        const std::string name = Hooks().getItemName(*data, true);
        auto pos = text.find("{0}");
        if (pos != std::string::npos) text.replace(pos, 3, name);
        Hooks().showNotifyPopup(text);
        return false;
    }
    if (!known) Log::Error("[Money] Not implement: " + std::to_string(data->Type));
    const std::string question = requireText.empty() ? std::string() : Hooks().getText(requireText);
    // Captures by value so that the answer may come after this method has returned.
    Hooks().showRequirePopup(question, [callbackGoToShop, tab](bool answer) {
        if (callbackGoToShop) callbackGoToShop(answer, tab);
        else if (answer) StateServices::Hooks().goToShop(tab);
    });
    return false;
}

void Money::InitData() {
    const StateLimits& l = StateServices::Limits();
    gem = static_cast<float>(l.InitialGem);
    crystal = static_cast<float>(l.InitialCrystal);
    runeKeyNumber = static_cast<float>(l.InitialRuneKey);
}

void Money::InsertData(const IChildrenData* data) {
    auto* loaded = dynamic_cast<const Money*>(data);
    if (!loaded) return;
    SavedMembers::Copy(*loaded, kMembers, *this);
    gem = std::max(loaded->gem, 0.0f);
    crystal = std::max(loaded->crystal, 0.0f);
    // Copy has just brought in the loaded flag. A record without it gets the initial keys once;
    // after that its own amount is kept.
    if (!isInitRuneKey) {
        isInitRuneKey = true;
        runeKeyNumber = static_cast<float>(StateServices::Limits().InitialRuneKey);
    }
    WorldmapVipCurrent = loaded->vip;
}

void Money::RefreshData() {
    UpdateStar();
    if (CheckResetUpgrade()) {
        Log::Error("[Upgrade] Remaining tower star upgrade: " + std::to_string(star_remain) +
                   "\nRemaining power up star upgrade: " + std::to_string(nightmare_star_remain) +
                   "\nTotal star normal: " + std::to_string(star) +
                   "\nTotal star nightmare: " + std::to_string(nightmare_star));
        Info& info = Progress();
        info.ResetUpgrade();
        // The first pass measured the budgets before the reset, so they are computed again. The
        // upgrade levels belong to the progress record, hence the save of that record.
        UpdateStar();
        info.AddStackSaveData();
    }
    // While the force flag is set, the local level goes to the server and the stored server level
    // is not applied; otherwise that level may raise the local one.
    if (CheckCanUpdateVipServer()) Hooks().sendVipToServer(ToInt(vip));
    else UpdateVipClientFromServer();
    // Cuts toward zero, so 12.7 becomes 12. It follows the VIP step so that values raised there
    // are cut too.
    gem = std::trunc(gem);
    crystal = std::trunc(crystal);
    runeKeyNumber = std::trunc(runeKeyNumber);
    vip = std::trunc(vip);
    vipPoint = std::trunc(vipPoint);
}

void Money::ToJson(nlohmann::json& out) const {
    SavedMembers::Write(*this, kMembers, out);
    // Both are written on top of the member list, and FromJson does not read them back: hell stars
    // are recomputed, and the coins load from their own member key.
    out["HellStar"] = hell_star;
    out["AncientCoin"] = AncientCoin();
}

void Money::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kMembers, *this); }
