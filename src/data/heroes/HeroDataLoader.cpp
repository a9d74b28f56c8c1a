/*
 * Turns the hero, skill, skin, shop and minion tables into records and registers each resulting
 * list in BaseData under its own LocalDataType. The hero loader builds its asset paths once, in
 * the constructor, and ReadHeroLocalData later walks them in HeroType order, using GetSkillHero to
 * pick the record class for each skill table. The remaining loaders are independent of that path
 * list: each reads a table from its own path member and hands the parsed rows straight to the hub.
 */
#include "data/heroes/HeroDataLoader.h"

#include "data/heroes/UnlockHeroSkinItemData.h"
#include "data/shop/ShopItemData.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/skills/DodaSkillData.h"
#include "data/skills/DorovSkillData.h"
#include "data/skills/DuvozevSkillData.h"
#include "data/skills/ElowynSkillData.h"
#include "data/heroes/HeroSkinData.h"
#include "data/units/MinionData.h"
#include "data/skills/RorudiSkillData.h"
#include "data/skills/RuveSkillData.h"
#include "data/skills/ThraldinSkillData.h"
#include "data/skills/VuravodoSkillData.h"
#include "data/skills/ZedadSkillData.h"
#include "data/skills/ZelosSkillData.h"
#include "data/skills/ZerovorSkillData.h"
#include "data/skills/ZevireSkillData.h"
#include "engine/core/Console.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"

namespace {
// Covers HeroType values 0 (Ziri) to 12 (Zerovor); None, 13, lies just outside. A new hero needs
// this count, an entry in SKILL_TABLES and a case in GetSkillHero to change together.
constexpr int HERO_KIND_COUNT = 13;
// Indexed by the HeroType value, so the order matters: the 2 in second place belongs to Roroz (1).
constexpr int SKILL_TABLES[HERO_KIND_COUNT] = {4, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// Maps a skill slot to one of four record types. The records come back empty; the caller fills
// them through ParseData.
template <class T0, class T1, class T2, class T3>
std::shared_ptr<ISkillData> Make(int index) {
    switch (index) {
    case 0: return std::make_shared<T0>();
    case 1: return std::make_shared<T1>();
    case 2: return std::make_shared<T2>();
    case 3: return std::make_shared<T3>();
    default: return nullptr;
    }
}
} // namespace

HeroDataLoader::HeroDataLoader() {
    for (int h = 0; h < HERO_KIND_COUNT; ++h) {
        // The number in the path is the HeroType value. Hero 1, for example, gets
        // tables/heroes/hero_1_base, hero_1_level, hero_1_skill_0 and hero_1_skill_1.
        std::string prefix = "tables/heroes/hero_" + std::to_string(h);
        HeroAssetStorage asset{prefix + "_base", prefix + "_level", {}};
        for (int s = 0; s < SKILL_TABLES[h]; ++s) asset.heroSkills.push_back(prefix + "_skill_" + std::to_string(s));
        heroes.push_back(std::move(asset));
    }
}

std::shared_ptr<ISkillData> HeroDataLoader::GetSkillHero(int heroType, int index) {
    // Checked before the hero type, so a bad index gives null without logging, even for an unknown
    // hero.
    if (index < 0 || index > 3) return nullptr;
    switch (static_cast<HeroType>(heroType)) {
    // Ziri's skill records carry the hero's code name, Rorudi.
    case HeroType::Ziri: return Make<RorudiSkillData0, RorudiSkillData1, RorudiSkillData2, RorudiSkillData3>(index);
    // Has records for slots 0 and 1 only, matching its two skill tables. Slot 1 shares its record
    // class with Ziri's slot 1, so a change to that class affects both heroes.
    case HeroType::Roroz:
        if (index == 0) return std::make_shared<RorozSkillData0>();
        if (index == 1) return std::make_shared<RorudiSkillData1>();
        return nullptr;
    case HeroType::Zedad: return Make<ZedadSkillData0, ZedadSkillData1, ZedadSkillData2, ZedadSkillData3>(index);
    case HeroType::Zevire: return Make<ZevireSkillData0, ZevireSkillData1, ZevireSkillData2, ZevireSkillData3>(index);
    case HeroType::Zelos: return Make<ZelosSkillData0, ZelosSkillData1, ZelosSkillData2, ZelosSkillData3>(index);
    case HeroType::Dorov: return Make<DorovSkillData0, DorovSkillData1, DorovSkillData2, DorovSkillData3>(index);
    case HeroType::Thraldin:
        return Make<ThraldinSkillData0, ThraldinSkillData1, ThraldinSkillData2, ThraldinSkillData3>(index);
    case HeroType::Doda: return Make<DodaSkillData0, DodaSkillData1, DodaSkillData2, DodaSkillData3>(index);
    case HeroType::Vuravodo:
        return Make<VuravodoSkillData0, VuravodoSkillData1, VuravodoSkillData2, VuravodoSkillData3>(index);
    case HeroType::Ruve: return Make<RuveSkillData0, RuveSkillData1, RuveSkillData2, RuveSkillData3>(index);
    case HeroType::Elowyn: return Make<ElowynSkillData0, ElowynSkillData1, ElowynSkillData2, ElowynSkillData3>(index);
    case HeroType::Duvozev:
        return Make<DuvozevSkillData0, DuvozevSkillData1, DuvozevSkillData2, DuvozevSkillData3>(index);
    case HeroType::Zerovor:
        return Make<ZerovorSkillData0, ZerovorSkillData1, ZerovorSkillData2, ZerovorSkillData3>(index);
    default:
        engine::Console::Error("do not implement for this hero type: " + std::to_string(heroType));
        return nullptr;
    }
}

void HeroDataLoader::ReadHeroLocalData() {
    // The lock scene, when there is one, can cut the roster short: a limit of 5 loads heroes 0 to
    // 4. Without it the full roster is loaded, and the min below keeps a larger limit inside the
    // path list.
    int limit = LockScene::Instance ? LockScene::Instance->LimitNumberHero : HERO_KIND_COUNT;
    int count = std::min(static_cast<int>(heroes.size()), limit);
    std::vector<std::shared_ptr<BaseHeroData>> list;
    for (int h = 0; h < count; ++h) {
        const HeroAssetStorage& asset = heroes[h];
        auto hero = std::make_shared<BaseHeroData>();
        auto baseRows = CSVReader::ReadAsset(asset.heroBase);
        hero->ParseData(baseRows);
        if (baseRows.empty()) {
            Log::Error("[Data] Hero " + std::to_string(h) + ": base table " + asset.heroBase + " has no row");
            // With no row to supply an id, the table position stands in, so the record stays in
            // the list under its own number and the name lookup below uses that number.
            hero->Id = h;
        }
        // The per-level increments use the same class and parser as the base stats, but live in a
        // separate record attached to the hero below.
        auto growth = std::make_shared<BaseHeroData>();
        auto growthRows = CSVReader::ReadAsset(asset.heroUpgrade);
        if (growthRows.empty()) Log::Error("[Data] Hero " + std::to_string(h) + ": level-up table " + asset.heroUpgrade + " has no row");
        growth->ParseData(growthRows);

        std::vector<std::shared_ptr<ISkillData>> skills;
        for (int s = 0; s < 4 && s < static_cast<int>(asset.heroSkills.size()); ++s) {
            auto skill = GetSkillHero(h, s);
            // Skipping a null record would move later skills down one position in the list, so
            // every table counted in SKILL_TABLES needs a matching record type.
            if (!skill) continue;
            skill->ParseData(CSVReader::ReadAsset(asset.heroSkills[s]));
            skills.push_back(std::move(skill));
        }
        hero->SetUpgradeLevelData(growth);
        hero->SetSkillsData(std::move(skills));
        // Must follow ParseData and the fallback above, since both can set the Id used here.
        hero->MyName = LocalizeUtils::GetHeroName(hero->Id);
        list.push_back(std::move(hero));
    }
    BaseData::Instance().SetLocalData(std::move(list), LocalDataType::Hero);
}

void HeroDataLoader::ReadHeroRoomLocalData() {
    // Shared by both shop tables: make chooses the record type for the rows, then every item is
    // stamped with the given ItemType.
    auto read = [](const std::string& path, ItemType type, auto make) {
        auto list = make(CSVReader::ReadAsset(path));
        for (auto& item : list) item->SetItemType(type);
        return list;
    };
    auto& hub = BaseData::Instance();
    hub.SetLocalData(read(heroExp, ItemType::UpLevelHero, [](const auto& rows) { return CSVReader::ParseRows<ShopItemData>(rows); }),
                     LocalDataType::ShopExpHero);
    hub.SetLocalData(
        read(heroUnlock, ItemType::Hero, [](const auto& rows) { return CSVReader::ParseRows<ShopUnlockHeroItemData>(rows); }),
        LocalDataType::ShopUnlockHero);
}

void HeroSkinDataLoader::LoadHeroSkinUnlockData() {
    // Unlike the skin table below, these rows are parsed with the names of their id and type
    // columns passed along.
    BaseData::Instance().SetLocalData(
        CSVReader::ReadItemLocalData<UnlockHeroSkinItemData>(CSVReader::ReadAsset(_heroSkinUnlockCSV), "item_id", "item_type"),
        LocalDataType::UNLOCK_HERO_SKIN);
}

void HeroSkinDataLoader::LoadHeroSkinData() {
    BaseData::Instance().SetLocalData(CSVReader::ReadAndParseData<HeroSkinData>(_heroSkinDataCSV), LocalDataType::HERO_SKIN);
}

void UnitDataLoader::LoadData() {
    BaseData::Instance().SetLocalData(CSVReader::ReadAndParseData<MinionData>(golemMinionData), LocalDataType::GOLEM_MINION);
}
