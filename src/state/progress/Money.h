#pragma once
// The player's currencies (gems, crystals, rune keys, ancient coins), VIP level and points, and
// the three star budgets of the upgrade trees. The budgets are not saved: every refresh
// recomputes them from the maps' stars and the bought tree levels. Stored under "money".
#include <functional>
#include <string>

#include "state/framework/BaseItem.h"
#include "state/progress/StarBudget.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

class Money : public DataRecord<Money>, public IStarBudgets {
public:
    Money() : DataRecord(std::string(PlayerPrefsConstants::MONEY)) {}

    // Saved members (their keys are listed in Money.cpp).
    float gem = 0;
    float crystal = 0;
    float runeKeyNumber = 0;
    bool isInitRuneKey = false;
    float vip = 0;
    float vipPoint = 0;
    float ancientCoin = 0;
    // Not saved: recomputed by UpdateStar.
    int star = 0, star_remain = 0;
    int nightmare_star = 0, nightmare_star_remain = 0;
    int hell_star = 0, hell_star_remain = 0;
    int MaxStar = 0;
    float WorldmapVipCurrent = 0;

    // Currencies. The setters tell the analytics record; none queues this record's save.
    float Gem() const { return gem; }
    void SetGem(float value);
    float Crystal() const { return crystal; }
    void SetCrystal(float value);
    float RuneKeyNumber() const { return runeKeyNumber; }
    void SetRuneKeyNumberValue(float value);
    void SetRuneKeyNumber(float number);
    void AddAncientCoin(float number);
    int AncientCoin() const;
    float VipPoint() const { return vipPoint; }

    // VIP.
    float VipCurrent() const;
    bool IsVip() const;
    void SetVipPoint(float points);
    void CalculatePointFromVip();
    void SetVip(float level);
    void ResetVip() { SetVip(0); }
    void SetVipFromServer(float level);
    void SetVipEditor(float level);
    bool GetBadgeVip() const;
    bool CheckCanUpdateVipServer() const;
    // Raises the level to the one the server handed over (never lowers it or the points).
    void UpdateVipClientFromServer();
    // Where the tournament service's ranking reply leaves the server's VIP level (protected store).
    static void StoreServerVipLevel(int level);
    static int ReadServerVipLevel();

    // Stars.
    int Star() const { return star; }
    void SetStar(int value);
    int StarUpgrade() const override { return star_remain; }
    void SetStarUpgrade(int value) { star_remain = value; }
    int NightmareStar() const { return nightmare_star; }
    void SetNightmareStar(int value);
    int NightmareStarUpgrade() const override { return nightmare_star_remain; }
    void SetNightmareStarUpgrade(int value) { nightmare_star_remain = value; }
    int HellStar() const { return hell_star; }
    void SetHellStar(int value);
    int HellStarUpgrade() const override { return hell_star_remain; }
    void SetHellStarUpgrade(int value) { hell_star_remain = value; }
    void UpdateStar();
    int GetNormalStarUpgrade() const;
    int GetNightmareStarUpgrade() const;
    int GetHellStarUpgrade() const;
    bool CheckResetUpgrade() const;
    int GetHellStarUnlockTowerPurple() const;

    // Affordability of a price (a negative quantity) or an amount. `callbackGoToShop` gets the
    // player's answer and the shop tab; without it a yes opens the shop.
    using GoToShopCallback = std::function<void(bool answer, int shopTab)>;
    bool CheckCanBuyItem(const Data::BaseItem* data, bool isShowNotifyPopup = true,
                         GoToShopCallback callbackGoToShop = {}, const std::string& source = {});
    bool CheckCanBuyItem(const BaseItemData* data, bool isShowNotifyPopup = true, GoToShopCallback callbackGoToShop = {},
                         const std::string& source = {}) {
        if (!data) return false;
        const Data::BaseItem item(*data);
        return CheckCanBuyItem(&item, isShowNotifyPopup, std::move(callbackGoToShop), source);
    }

    GW_SAVE_STEPS_WITH_REFRESH;
};
