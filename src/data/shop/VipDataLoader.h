#pragma once
// The VIP tables: the buffs (VipBuffItem 34), the levels with their buff ids and price rows
// (VipItem 35) and the crystal-mine bonus share of each level (VipCrystalMine 36, plain numbers).
#include <memory>
#include <string>
#include <vector>

#include "data/hub/DataLoader.h"

class VipDataLoader : public DataLoader {
public:
    std::string vipBuff = "tables/vip_buff";
    std::string vipPrice = "tables/vip_price";
    std::string vipStats = "tables/vip_stats";
    std::string vipCrystalMine = "tables/vip_crystal_mine";
    void LoadData() override;
};
