/*
 * Puts each record test on the same footing. SetUp drops the BaseData singleton and cached texts,
 * sets the asset root, installs a new FakeServices and seeds the random source; TearDown clears
 * the singleton, services, rune type provider and texts again. A test reaches the hub through
 * data() and steers the gift code by writing fields of services, the very object registered with
 * GiftServices. Rows turns an inline table into the rows that records parse. A fixture that
 * overrides either hook must call the base version, or global state passes from one test to the
 * next.
 */
#pragma once
// Shared set-up of the record tests: rows from inline tables, a clean hub, a seeded random
// source and player services that a test can fill.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/gifts/GiftServices.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/RandomUtils.h"

namespace records_test {

inline std::vector<DataRow> Rows(std::string_view text, const std::string& name = "fixture") {
    return CSVReader::Read(text, name);
}

// Getters read their fields at call time, so a test can change a field after SetUp and the next
// query sees it. The defaults are a player with no map or hero unlocked, no stars and empty lists.
struct FakeServices : IGiftServices {
    std::map<int, bool> maps, heroes;
    int vip = 0, normalStars = 0, nightmareStars = 0, challengeStars = 0;
    std::vector<int> heroesLocked, heroesPicked;
    LocalData::GiftList towersLocked, winningPicks, greatWarRunes, zerovorHeroes;
    std::optional<LocalData::GiftItem> battleOrderRune;
    bool greatWarPicked = false;
    float vipFactor = 1.0f, otherExtra = 0;
    std::string storeText;

    float GetValueBonus(float base, int) const override { return base * vipFactor; }
    // Returns the extra alone, without the base, whereas GetValueBonus returns the scaled total:
    // base 20 with vipFactor 1.5 gives 30.
    float GetValueBonusOther(float, int) const override { return otherExtra; }
    std::string GetStorePriceText(const std::string&) const override { return storeText; }
    // The count check comes first because at throws on a missing key; an id that was never set
    // therefore reads as locked.
    bool CheckUnlockMap(int m) const override { return maps.count(m) && maps.at(m); }
    bool CheckUnlockHero(int h) const override { return heroes.count(h) && heroes.at(h); }
    int VipCurrent() const override { return vip; }
    int GetNormalStar() const override { return normalStars; }
    int GetNightmareStar() const override { return nightmareStars; }
    int GetChallengeStar() const override { return challengeStars; }
    std::vector<int> GetListHeroNotUnlock() const override { return heroesLocked; }
    LocalData::GiftList GetListTowerNotUnlock() const override { return towersLocked; }
    std::vector<int> HeroSelectedSpecial() const override { return heroesPicked; }
    LocalData::GiftList ListGiftsSelectedWinning() const override { return winningPicks; }
    std::optional<LocalData::GiftItem> RuneBattleOrderSelected() const override { return battleOrderRune; }
    bool GreatWarHadSelectedRuneShop() const override { return greatWarPicked; }
    LocalData::GiftList GreatWarRuneSelectedShop() const override { return greatWarRunes; }
    LocalData::GiftList ZerovorLaunchHeroesIdSelected() const override { return zerovorHeroes; }
};

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<BaseData>::Reset();
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        services = std::make_shared<FakeServices>();
        GiftServices::Set(services);
        RandomUtils::runeTypeProvider = nullptr;
        RandomUtils::Seed(12345);
        LocalizePackage::Reset();
        LocalizeUtils::ClearCachedLocalize();
    }
    void TearDown() override {
        GiftServices::Set(nullptr);
        RandomUtils::runeTypeProvider = nullptr;
        Singleton<BaseData>::Reset();
        LocalizePackage::Reset();
        LocalizeUtils::ClearCachedLocalize();
    }
    BaseData& data() { return BaseData::Instance(); }
    std::shared_ptr<FakeServices> services;
};

} // namespace records_test
