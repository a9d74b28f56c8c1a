#pragma once
// VIP points into levels and levels into numbers: the bonus of a kind at the player's current
// level applied to a price, a reward or a count. Keeps no state: every answer is read from the
// VIP tables and the money record at the moment of the call. A whole number made of a bonus is
// rounded with exact halves to the even neighbour (RoundHalfEven).
#include "data/shop/VipData.h"

class VipService {
public:
    static VipService& Instance();

    float GetVip(float vipPoint) const;
    float GetVipPoint(float vip) const;
    float GetValueBonus(float baseValue, VipBuffType vipBuffType) const;
    float GetValueBonusOther(float baseValue, VipBuffType vipBuffType) const;
    float GetRespawnTimeReduce() const;
    float GetPercentBonusCurrVip(VipBuffType vipBuffType) const;
    static bool CheckBuffTypeNotIncludeVip(VipBuffType buffType);
    // The current level: the money record's level rounded, halves to even.
    int CurrentLevel() const;

    static int RoundHalfEven(float v);

private:
    static float Apply(float baseValue, const VipBuffItemData& buff);
};
