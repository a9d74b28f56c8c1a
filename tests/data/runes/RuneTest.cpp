// Rune kinds by star and level, the shared price and enhancement rows, summoning and kind rates.
#include "tests/data/RecordsTestUtil.h"

#include <cmath>

#include "data/runes/RuneItemData.h"
#include "data/runes/RuneSummonData.h"

using namespace records_test;
using LocalData::GiftItem;

namespace {

// Builds runes from single table rows and checks their bonus values, how they change a hero's
// stats, what they cost and how they are drawn. A star picks a value column and a level makes it
// grow. Equip and AddSetBonus read a base set of stats and write into a separate layer, so runes
// stack by being applied to the same layer in turn. Price and enhancement lists are shared objects
// that must be attached to a rune before its costs are asked for. The draw tests use fixed draws
// for exact bounds and many random ones for the overall shares.
class RuneTest : public RecordsTest {
protected:
    // The kind number decides which record class reads the row, so the header must carry the
    // columns of that kind. The result is null for a number that has no class.
    std::shared_ptr<RuneItemData> Kind(RuneType kind, const std::string& header, const std::string& row) {
        auto rows = Rows(header + "\n" + row + "\n");
        return RuneItemData::InitRuneData(static_cast<int>(kind), rows.at(0));
    }
    // Handed to Equip and AddSetBonus as it stands; no test here sets it up, and the expected
    // numbers come from the base stats and the rune.
    BaseHeroData hero;
};

TEST_F(RuneTest, ValueGrowsByTheUpgradeChancePerLevel) {
    auto power = Kind(RuneType::Power, "upgrade_chance,damage_0,damage_1,damage_2,damage_3,damage_4", "10,20,30,40,50,60");
    EXPECT_FLOAT_EQ(power->GetValueFromLevel(20, 0), 20);
    // Growth compounds by 10 percent per level: 20 * 1.1 * 1.1 * 1.1 = 26.62.
    EXPECT_NEAR(power->GetValueFromLevel(20, 3), 26.62f, 1e-3);
    // The star selects the starting column and the level then grows it: star 1 at level 2 is 30 *
    // 1.1 * 1.1 = 36.3.
    struct Case { int star, level; float v; } cases[] = {{0, 0, 20}, {2, 0, 40}, {4, 0, 60}, {1, 2, 30 * 1.21f}};
    for (const auto& c : cases) {
        auto lines = power->GetBonus(c.star, c.level);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].value, c.v, 1e-3) << "star " << c.star << " level " << c.level;
        EXPECT_EQ(lines[0].type, StatValueType::ATTACK_DAMAGE);
    }
}

TEST_F(RuneTest, EveryKindReadsItsOwnColumnsAndStat) {
    // The percent flag says whether the kind divides its column by 100: 16 stays 16 for armor and
    // becomes 0.16 for critical chance.
    struct Case { RuneType kind; const char* prefix; bool percent; StatValueType stat; } cases[] = {
        {RuneType::Power, "damage_", false, StatValueType::ATTACK_DAMAGE},
        {RuneType::Guard, "armor_", false, StatValueType::DEFENSE},
        {RuneType::Endure, "resistance_", false, StatValueType::RESISTANCE},
        {RuneType::Vitality, "health_", false, StatValueType::HP},
        {RuneType::Violent, "attack_speed_", true, StatValueType::ATTACK_SPEED},
        {RuneType::Fatal, "crit_chance_", true, StatValueType::CRIT_RATE},
        {RuneType::Rage, "crit_damage_", true, StatValueType::CRIT_DAMAGE},
        {RuneType::Life, "life_steal_", true, StatValueType::LIFE_STEAL},
        {RuneType::Cooldown, "cooldown_", true, StatValueType::SKILL_COOLDOWN},
        {RuneType::Argony, "value_", true, StatValueType::BONUS_DAMAGE_FROM_ARMOR},
        {RuneType::Misery, "value_", true, StatValueType::BONUS_DAMAGE_FROM_RESISTANCE},
    };
    for (const auto& c : cases) {
        std::string p = c.prefix;
        // Columns for stars 1 and 2 are left out on purpose: values are packed in the order found,
        // so a gap shifts later stars down.
        auto rune = Kind(c.kind, "bonus_chance,ratio," + p + "0," + p + "3", "25,40,8,16");
        ASSERT_TRUE(rune) << p;
        EXPECT_EQ(rune->Id(), static_cast<int>(c.kind));
        auto line = rune->GetBonus(1, 0).at(0);  // star 3's column fills index 1
        EXPECT_FLOAT_EQ(line.value, c.percent ? 0.16f : 16.0f) << p;
        EXPECT_EQ(line.type, c.stat);
        // The set bonus is a fraction for every kind in this table, even those with flat values:
        // 25 becomes 0.25. Only the two bonus damage kinds also carry the ratio column, as 0.4.
        auto set = rune->GetBonusSet().at(0);
        EXPECT_FLOAT_EQ(set.value, 0.25f) << p;
        bool bonusDamage = c.kind == RuneType::Argony || c.kind == RuneType::Misery;
        EXPECT_FLOAT_EQ(set.ratio, bonusDamage ? 0.4f : 0.0f) << p;
    }
    // Callers have to expect null for a kind outside the known range.
    EXPECT_EQ(RuneItemData::InitRuneData(12, Rows("id\n12\n")[0]), nullptr);
}

TEST_F(RuneTest, EquipRulesByFlags) {
    BaseHeroCacheData base;
    base.armor = 50;
    base.critChance = 0.2f;
    base.attackSpeed = 1;
    // Guard: rule B, flat unless both flags.
    for (auto [ratio, apply, expected] : {std::tuple{1, 0, 10.0f}, {0, 0, 10.0f}, {1, 1, 500.0f}}) {
        auto guard = Kind(RuneType::Guard, "is_ratio,is_apply_base,armor_0",
                          std::to_string(ratio) + "," + std::to_string(apply) + ",10");
        // Equip adds to what the layer holds, so each case needs a fresh one.
        BaseHeroCacheData layer;
        guard->Equip(hero, base, layer, HeroRuneItem{1, 0, 0});
        EXPECT_FLOAT_EQ(layer.armor, expected) << ratio << apply;
    }
    // Fatal: rule C compounds on the layer.
    auto fatal = Kind(RuneType::Fatal, "is_ratio,is_apply_base,crit_chance_0", "1,1,10");
    BaseHeroCacheData layer;
    // The first rune gives 0.2 * 0.1 = 0.02. The second works on base plus layer, (0.2 + 0.02) *
    // 0.1 = 0.022, so the total is 0.042 and not 0.04.
    fatal->Equip(hero, base, layer, HeroRuneItem{5, 0, 0});
    EXPECT_NEAR(layer.critChance, 0.02f, 1e-6);
    fatal->Equip(hero, base, layer, HeroRuneItem{5, 0, 0});
    EXPECT_NEAR(layer.critChance, 0.042f, 1e-6);
    // Violent and Cooldown add the value whatever the flags.
    for (RuneType kind : {RuneType::Violent, RuneType::Cooldown}) {
        std::string col = kind == RuneType::Violent ? "attack_speed_0" : "cooldown_0";
        // Both flags are on, which would scale the value for the kinds above, yet the result is
        // the plain fraction 0.1.
        auto rune = Kind(kind, "is_ratio,is_apply_base," + col, "1,1,10");
        BaseHeroCacheData l;
        rune->Equip(hero, base, l, HeroRuneItem{static_cast<int>(kind), 0, 0});
        EXPECT_FLOAT_EQ(kind == RuneType::Violent ? l.attackSpeed : l.cooldownReductionPercent, 0.1f);
    }
}

TEST_F(RuneTest, ImmortalityRespawnTakesTheLastRuneOnly) {
    auto rune = Kind(RuneType::Immortality,
                     "is_ratio,is_apply_base,hp_regent_0,hp_regent_1,time_respawn_0,time_respawn_1,hp_regent_bonus_chance,"
                     "respawn_time_bonus_change",
                     "1,1,0.1,0.2,-2,-3,50,2");
    BaseHeroCacheData base, layer;
    base.respawnTime = 20;
    base.hpRegen = 10;
    // The same layer takes both runes, first the star 0 columns and then the star 1 columns.
    rune->Equip(hero, base, layer, HeroRuneItem{8, 0, 0});
    rune->Equip(hero, base, layer, HeroRuneItem{8, 1, 0});
    // Respawn time is written as base plus the rune's own value, replacing the earlier result: 20
    // - 2 = 18, then 20 - 3 = 17. Summing would give 15.
    EXPECT_FLOAT_EQ(layer.respawnTime, 17);
    // Regeneration does add up: 10 * 0.1 and 10 * 0.2. These cells are already fractions and are
    // not divided by 100.
    EXPECT_FLOAT_EQ(layer.hpRegen, 1 + 2);
    auto lines = rune->GetBonus(1, 0);
    // This kind yields two lines per star, regeneration first, and the order matters to callers
    // that use positions.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, StatValueType::HP_REGEN);
    EXPECT_EQ(lines[1].type, StatValueType::RESPAWN_TIME);
    BaseHeroCacheData set;
    // The set bonus scales regeneration by the base, 50 percent of 10 = 5, but adds the respawn
    // number as it is.
    rune->AddSetBonus(hero, base, set);
    EXPECT_FLOAT_EQ(set.hpRegen, 5);
    EXPECT_FLOAT_EQ(set.respawnTime, 2);
}

TEST_F(RuneTest, BonusDamageKindsSetTheirRatio) {
    auto argony = Kind(RuneType::Argony, "is_ratio,is_apply_base,ratio,bonus_chance,value_0", "0,0,30,5,10");
    BaseHeroCacheData base, layer, set;
    argony->Equip(hero, base, layer, HeroRuneItem{10, 0, 0});
    // Equipping twice sums the percent, 0.1 + 0.1, while the ratio is assigned, so it stays 0.3
    // and does not become 0.6.
    argony->Equip(hero, base, layer, HeroRuneItem{10, 0, 0});
    EXPECT_FLOAT_EQ(layer.BonusDamageBaseOnArmor()->Percent, 0.2f);
    EXPECT_FLOAT_EQ(layer.BonusDamageBaseOnArmor()->Ratio, 0.3f);
    // The set bonus uses bonus_chance, so 5 gives 0.05, independent of the star values.
    argony->AddSetBonus(hero, base, set);
    EXPECT_FLOAT_EQ(set.BonusDamageBaseOnArmor()->Percent, 0.05f);
    auto power = Kind(RuneType::Power, "bonus_chance,damage_0", "10,5");
    base.minDamage = 40;
    base.maxDamage = 60;
    BaseHeroCacheData powerSet;
    // Both ends of the damage range are raised by 10 percent of their own base: 40 gives 4 and 60
    // gives 6.
    power->AddSetBonus(hero, base, powerSet);
    EXPECT_FLOAT_EQ(powerSet.minDamage, 4);
    EXPECT_FLOAT_EQ(powerSet.maxDamage, 6);
}

TEST_F(RuneTest, PriceAndEnhanceRowsByStarAndLevel) {
    // The row position is the star: the table has no star column, so rows must stay in star order.
    auto prices = CSVReader::ParseRows<RunePrice>(
        Rows("compose,unequip,sell\n0@100@9,0@10@9,0@1@9\n0@200@9,0@20@9,0@2@9\n0@300@9,0@30@9,0@3@9\n"));
    // Here the row is the level, and the parts of a price cell are indexed by star.
    auto enhance = CSVReader::ParseRows<RuneEnhanceItemData>(
        Rows("level,chance,gem_price,crystal_price\n0,100,0@0,0@0\n1,90,5@10@15,100@200@300\n"));
    auto rune = Kind(RuneType::Guard, "armor_0", "1");
    rune->SetRuneCompose(std::make_shared<RunePriceList>(prices));
    rune->SetRuneEnhance(std::make_shared<RuneEnhanceList>(enhance));

    // The sell price grows by one per level: star 2 sells for 3, and level 5 adds 5, giving 8.
    auto sell = rune->GetSellReward(2, 5);
    ASSERT_TRUE(sell);
    EXPECT_EQ(sell->Id(), 0);
    EXPECT_EQ(sell->Quantity(), 8);
    EXPECT_EQ(sell->Type(), 9);
    // Three price rows cover stars 0 to 2, so a star on either side of that range gives no reward.
    EXPECT_FALSE(rune->GetSellReward(3, 0));
    EXPECT_FALSE(rune->GetSellReward(-1, 0));
    // Compose and unequip costs come back negated, so they can be applied as a change to the
    // player's stock.
    EXPECT_EQ(rune->GetComposeSpentItem(1)->Quantity(), -200);
    EXPECT_EQ(*rune->GetUnEquipRequireItem(0), GiftItem(0, -10, 9));
    EXPECT_FLOAT_EQ(rune->GetChanceRate(1), 90);
    // A level without a row has chance 0, which means it cannot succeed.
    EXPECT_FLOAT_EQ(rune->GetChanceRate(2), 0);
    // Star 2 at level 1 takes the third part of each cell, 15 gems and 300 crystals. Unlike the
    // compose cost, these stay positive.
    auto spent = rune->GetEnhanceSpentItem(2, 1);
    ASSERT_TRUE(spent);
    EXPECT_EQ((*spent)[0].Quantity(), 15);
    EXPECT_EQ((*spent)[0].Type(), 0);
    EXPECT_EQ((*spent)[1].Quantity(), 300);
    EXPECT_EQ((*spent)[1].Type(), 9);
    // A star past the end of the price list costs 0, but a level without a row gives no cost at
    // all, so the two must be told apart.
    EXPECT_EQ(rune->GetEnhanceSpentItem(7, 1)->at(0).Quantity(), 0);
    EXPECT_FALSE(rune->GetEnhanceSpentItem(0, 5));
}

TEST_F(RuneTest, BadListElementsAreLoggedAndSkipped) {
    engine::ConsoleCapture capture;
    // One row serves both record types, since each reads only its own columns. The "sell" cell has
    // two parts where an item needs three.
    auto rows = Rows("level,chance,gem_price,sell\n1,90,5@x@15,0@2\n", "rune_enhance");
    RuneEnhanceItemData row(rows[0]);
    // Dropping the bad part closes the gap, so 15 moves from the third position to the second.
    EXPECT_EQ(row.gemsPrice, (std::vector<int>{5, 15}));
    EXPECT_FLOAT_EQ(row.chance, 90);
    EXPECT_TRUE(capture.Contains("Table rune_enhance, row 2, column \"gem_price\""));
    RunePrice price(rows[0]);
    EXPECT_FALSE(price.sell);
    EXPECT_TRUE(capture.Contains("column \"sell\""));
}

TEST_F(RuneTest, BagEnlargementCost) {
    // The cells give a first price of 100, 5 slots per enlargement and 20 more for each earlier
    // enlargement. The second row has no price.
    auto rows = Rows("id,expand,expand_number,expand_increment\n0,0@100@0,0@5@0,20\n1,,0@5@0,20\n");
    RuneSummomItemData row(rows[0]), missing(rows[1]);
    struct Case { int bag; int cost; } cases[] = {{50, -100}, {54, -100}, {55, -120}, {72, -180}, {40, -100}};
    // Enlargements are counted from a bag of 50 in whole steps of 5: 54 counts none, 55 counts one
    // (100 + 20), and 72 counts 22 / 5 = 4, so 100 + 80 = 180. A bag below 50 pays the first
    // price, not less.
    for (const auto& c : cases) EXPECT_EQ(row.GetExpandSpentItem(c.bag)->Quantity(), c.cost) << c.bag;
    EXPECT_FALSE(missing.GetExpandSpentItem(50));
    EXPECT_EQ(row.ExpandReward().Quantity(), 5);
}

TEST_F(RuneTest, SummonRowPricesAndPages) {
    auto rows = Rows("id,quantity,price,spent_type,rate,item_chance,item_unlock_set_3\n0,1,150.7,0,70@25@5,0@1@17,0@500@0\n");
    RuneSummomItemData row(rows[0]);
    // The price is cut to a whole number, so 150.7 becomes 150 and is not rounded up.
    EXPECT_EQ(row.SummonSpent().Quantity(), 150);
    EXPECT_EQ(row.ItemChange()->Type(), 17);
    EXPECT_EQ(row.ItemUnlockSet3()->Quantity(), 500);
    // The column for this set is absent, which leaves the item unset.
    EXPECT_FALSE(row.ItemUnlockSet4());
    // Summon rates stay in percent, unlike the kind rates further down, which are fractions.
    EXPECT_EQ(row.Rates(), (std::vector<float>{70, 25, 5}));
}

TEST_F(RuneTest, SummonedStarsFollowTheRates) {
    const std::vector<float> rates{70, 25, 5};
    // The top star here is 4 (no settings scene): the last rate belongs to it.
    struct Case {
        std::vector<float> rates;
        float draw;
        int star;
    } cases[] = {
        {rates, 0.0f, 4},
        {rates, 4.9f, 4},
        {rates, 5.0f, 4},    // the bound belongs to the star
        {rates, 5.01f, 3},
        {rates, 30.0f, 3},
        {rates, 50.0f, 2},
        {rates, 100.0f, 2},
        {rates, 100.5f, 0},  // past every rate
        {{}, 10.0f, 0},
        {{60, 0}, 0.0f, 3},  // a star of chance 0 never comes out
        // Six rates for five stars: the first stands for star -1, which gives star 0.
        {{10, 10, 10, 10, 10, 10}, 55.0f, 0},
        {{10, 10, 10, 10, 10, 10}, 45.0f, 0},
        {{10, 10, 10, 10, 10, 10}, 35.0f, 1},
    };
    // Rates are summed from the last one back, starting at the top star: 5 for star 4, then 30 for
    // star 3, then 100 for star 2. A draw picks the first sum that reaches it. With six rates of
    // 10 the sums are 10 to 60, so 35 falls to star 1, 45 to star 0 and 55 to the extra rate.
    for (const Case& c : cases)
        EXPECT_EQ(RuneDraw::RandomRuneStar(c.rates, c.draw), c.star) << "draw " << c.draw << " of " << c.rates.size();
    std::map<int, int> stars;
    // The tolerances are over four standard deviations wide at 10000 draws, so a chance failure is
    // rare; fewer draws would need wider ones.
    for (int i = 0; i < 10000; ++i) ++stars[RuneDraw::RandomRuneStar(rates)];
    EXPECT_NEAR(stars[2] / 10000.0, 0.70, 0.02);
    EXPECT_NEAR(stars[3] / 10000.0, 0.25, 0.02);
    EXPECT_NEAR(stars[4] / 10000.0, 0.05, 0.01);
}

TEST_F(RuneTest, KindRatesAreCumulativeAndDrawTheKinds) {
    auto rows = Rows("rune_type_0,rune_type_1,rune_type_2\n50,50,0\n40,40,0\n");
    // The 3 matches the number of rune_type columns. Cells become running sums of fractions, 0.5,
    // then 1.0, and the zero chance repeats 1.0.
    RuneRateTypeItemData half(rows[0], 3), short80(rows[1], 3);
    EXPECT_EQ(half.Rate(), (std::vector<float>{0.5f, 1.0f, 1.0f}));
    // A draw equal to a bound belongs to the kind that ends there, so 0.5 is still kind 0.
    EXPECT_EQ(half.GetRuneTypeForDraw(0.5f), 0);
    EXPECT_EQ(half.GetRuneTypeForDraw(0.7f), 1);
    EXPECT_EQ(short80.GetRuneTypeForDraw(0.9f), -1);  // past the chances: a uniform kind
    for (int i = 0; i < 50; ++i) {
        // The chances add up to only 0.8, so some draws find no kind. Those are replaced by a
        // uniform pick among all 12 kinds, and -1 does not reach the caller.
        int k = short80.GetRandomRuneType();
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 12);
    }
    // The table has to be stored before the draws below, and installing the provider makes the
    // general RandomUtils call use these rates.
    data().SetLocalData(std::vector{std::make_shared<RuneRateTypeItemData>(half)}, LocalDataType::RUNE_RATE_TYPE_DATA);
    RuneRateTypeItemData::InstallRandomRuneTypeProvider();
    std::map<int, int> kinds;
    for (int i = 0; i < 4000; ++i) ++kinds[RandomUtils::GetRandomRuneType()];
    // The third kind has no chance and the sums reach 1.0, so neither it nor the uniform fallback
    // adds further kinds.
    EXPECT_EQ(kinds.size(), 2u);
    EXPECT_NEAR(kinds[0] / 4000.0, 0.5, 0.03);
}

} // namespace
