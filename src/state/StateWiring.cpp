// Connects the player state's services to the foundation, the static data and the build
// settings. Kept apart from the records so that they build and test on their own.
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/hub/BaseData.h"
#include "data/items/BaseItemData.h"
#include "data/units/BaseUnitData.h"
#include "data/shop/ShopItemData.h"
#include "data/hub/LocalDataType.h"
#include "data/hub/PlayerUpgradeLevels.h"
#include "data/upgrades/UpgradeItemData.h"
#include "foundation/core/Constants.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/events/EventManager.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/LockScene.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/LocalNotificationManager.h"
#include "foundation/localize/LanguageSettings.h"
#include "foundation/popups/SelectLanguageScene.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/util/GameUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "state/daily/Daily.h"
#include "state/progress/Money.h"
#include "state/records/MineData.h"
#include "state/records/NotificationConfig.h"
#include "state/shop/ShopData.h"
#include "state/user/Setting.h"
#include "state/user/UserInfo.h"
#include "foundation/time/TimeManager.h"
#include "state/framework/BaseItem.h"
#include "state/user/BaseUser.h"
#include "state/progress/Info.h"
#include "state/framework/StateServices.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/util/RandomUtils.h"
#include "data/heroes/HeroData.h"
#include "state/runes/Accessory.h"

namespace {

// The bought tree levels as the static data reads them.
class PlayerUpgradeLevels : public IPlayerUpgradeLevels {
public:
    // The cast carries the number over unchanged, so UpgradeType and Data::UpgradeType must number
    // the upgrades alike.
    int GetTowerUpgradeLevel(UpgradeType type) const override {
        return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(static_cast<Data::UpgradeType>(type));
    }
    int GetTowerUpgradeStarPurpleLevel(UpgradeType type) const override {
        return BaseUser::Instance().InfoData().GetTowerUpgradeStarPurpleLevel(static_cast<Data::UpgradeType>(type));
    }
    int GetPowerUpUpgradeLevel(PowerType type) const override {
        const auto& tree = BaseUser::Instance().InfoData().PowerUpUpgrades;
        const int i = static_cast<int>(type);
        // An index outside the tree, negative or past its end, reads as level 0.
        return i >= 0 && static_cast<size_t>(i) < tree.size() ? tree[static_cast<size_t>(i)].Level : 0;
    }
};

// The player's side of the hero stat composition: levels, skills, skin and the runes worn on the
// current rune set page.
class HeroPlayerData : public IHeroPlayerData {
public:
    // Owning a hero means that its id is a valid position in Info::Heroes; the level plays no
    // part.
    bool HasHeroItem(int heroId) const override { return Hero(heroId) != nullptr; }
    int GetHeroLevel(int heroId) const override {
        const Data::HeroItem* h = Hero(heroId);
        return h ? h->Level : 0;
    }
    // A missing hero and a missing skill both read as level 0, so the caller cannot tell them
    // apart from this value.
    int GetSkillLevel(int heroId, int index) const override {
        Data::HeroItem* h = Hero(heroId);
        if (!h) return 0;
        const Data::Skill* s = h->GetSkill(index);
        return s ? s->level : 0;
    }
    int GetSkinIdCurrent(int heroId) const override { return BaseUser::Instance().Accessories().GetSkinIdCurrent(heroId); }
    // Nothing is returned when the hero has no current rune set, which a caller can tell from a
    // set whose list of runes is empty.
    std::optional<std::vector<HeroRuneItem>> GetHeroRunes(int heroId) const override {
        RuneData& bag = BaseUser::Instance().Accessories().RuneData();
        if (!bag.GetHeroRuneCurrentSet(heroId)) return std::nullopt;
        std::vector<HeroRuneItem> out;
        // Id, star and level are copied out, so the result does not depend on the bag's own items
        // staying in place.
        for (const Data::RuneItem* r : bag.GetHeroRunes(heroId)) out.push_back({r->Id, r->Star, r->Level});
        return out;
    }

private:
    // The hero id is used directly as the index: with 10 heroes, ids 0 to 9 are found and 10 gives
    // null. The pointer leads into the vector itself, so use it at once and do not keep it across
    // a change to the list.
    static Data::HeroItem* Hero(int heroId) {
        Info& info = BaseUser::Instance().InfoData();
        if (heroId < 0 || static_cast<size_t>(heroId) >= info.Heroes.size()) return nullptr;
        return &info.Heroes[static_cast<size_t>(heroId)];
    }
};

// Re-sets the display names of the loaded records in the current language; a table not loaded
// is skipped.
template <class T, class Name>
void Rename(LocalDataType key, Name name) {
    const BaseData& d = BaseData::Instance();
    if (!d.HasLocalData(key)) return;
    auto rows = d.GetAllLocalData<T>(key);
    if (!rows) return;
    // A null row is skipped but still uses up its index, so the rows after it keep their own
    // names.
    for (size_t i = 0; i < rows->size(); ++i)
        if (const auto& r = (*rows)[i]) r->MyName = name(static_cast<int>(i), *r);
}

void RefreshRecordNames() {
    // The order of this list matters, because the position of a table becomes part of the text key
    // below.
    const LocalDataType towers[] = {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage,
                                    LocalDataType::Golem, LocalDataType::ElfBarrack};
    // Barrack is at position 1, so its third record asks GetTowerName for prefix "1_" and index 2.
    // Moving a table in the list would give its towers another kind's names.
    for (int k = 0; k < 5; ++k)
        Rename<BaseUnitData>(towers[k], [k](int i, const BaseUnitData&) {
            return LocalizeUtils::GetTowerName(std::to_string(k) + "_", i);
        });
    const BaseData& d = BaseData::Instance();
    // One index names the same enemy in each of these tables, so the names are set only when the
    // normal and hard tables are both loaded and equally long. The challenge table takes no part
    // in this test; Rename skips it if it is not loaded.
    if (d.HasLocalData(LocalDataType::EnemyNormal) && d.HasLocalData(LocalDataType::EnemyHard) &&
        d.GetNumberFromMap(LocalDataType::EnemyNormal) == d.GetNumberFromMap(LocalDataType::EnemyHard)) {
        for (LocalDataType key : {LocalDataType::EnemyNormal, LocalDataType::EnemyHard, LocalDataType::EnemyChallenge})
            Rename<BaseUnitData>(key, [](int i, const BaseUnitData&) { return LocalizeUtils::GetEnemyName(i); });
    }
    Rename<BaseItemData>(LocalDataType::Item, [](int i, const BaseItemData&) { return LocalizeUtils::GetPowerUpName(i); });
    Rename<BaseItemData>(LocalDataType::RuneItem, [](int i, const BaseItemData&) { return LocalizeUtils::GetRuneName(i); });
    // Heroes are named by the Id in the record, while the items and runes above are named by their
    // row position.
    Rename<BaseUnitData>(LocalDataType::Hero, [](int, const BaseUnitData& h) { return LocalizeUtils::GetHeroName(h.Id); });
}

// What the foundation's services read of the player's records.
void UseRecordsInFoundation() {
    // The functions below capture nothing and fetch the records through BaseUser when they are
    // called. The services therefore see the values of that moment, not those at start-up.
    auto& notify = LocalNotificationManager::Services();
    notify.checkIn = []() -> std::optional<std::pair<int, bool>> {
        RollupData& r = BaseUser::Instance().Daily().Rollup();
        return std::pair<int, bool>{r.day_rollup, r.received};
    };
    notify.secondsToFullMine = []() -> std::optional<int64_t> {
        return BaseUser::Instance().CrystalMine().GetSecondsToFullMineStorage();
    };
    notify.timeFreeOpenRune = []() -> std::optional<int64_t> { return BaseUser::Instance().ShopData().TimeFreeOpenRune(); };
    notify.crystalMineSwitch = [] { return BaseUser::Instance().NotificationConfigData().EnableNotifiCrystalMine(); };
    notify.runeChestSwitch = [] { return BaseUser::Instance().NotificationConfigData().EnableNotifiRuneChest(); };
    notify.serverNowSeconds = [] { return TimeManager::Instance().NowInSeconds(); };

    // The server's figure goes into the daily record and not into the scene, so the record has to
    // be queued for saving as well.
    RootScene::Services().setFreeTournamentEntries = [](int entries) {
        ::Daily& daily = BaseUser::Instance().Daily();
        daily.SetNumberFreeTournament(entries);
        daily.AddStackSaveData();
    };
    SoundManager::musicSetting = [] { return static_cast<int>(BaseUser::Instance().SettingData().music); };
    SoundManager::soundSetting = [] { return static_cast<int>(BaseUser::Instance().SettingData().sound); };
    Language::SelectLanguageScene::playerCountry = [] { return BaseUser::Instance().UserInfoData().country; };
    // The language is kept as the number of its enum value, so renumbering LanguageType would
    // change what a stored setting means.
    LanguageSettings::GetHooks().storeInSettings = [](Language::LanguageType language) {
        Setting& setting = BaseUser::Instance().SettingData();
        setting.language = static_cast<int32_t>(language);
        setting.AddStackSaveData();
    };
    // A hero that GetHeroItem does not find gives no view. For the others the icon depends on the
    // id alone, while the level is the player's own.
    LoadingHeroItemUI::heroSource = [](int heroId) -> std::optional<LoadingHeroItemUI::HeroView> {
        const Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(heroId);
        if (!hero) return std::nullopt;
        return LoadingHeroItemUI::HeroView{PathUtils::HeroLargeIcon(heroId, 0), hero->Level};
    };
    LocalizeUtils::Hooks& texts = LocalizeUtils::GetHooks();
    // The limit is looked up at each call, so a limit that changes later also reaches the texts.
    texts.limitMaxStarRune = [] { return StateServices::Limits().LimitMaxStarRune; };
    texts.refreshRecordNames = RefreshRecordNames;
}

} // namespace

// Wires the two directions in turn: first what the player state reads from the static data and
// calls in the foundation, then what the static data and the foundation read back from the player.
// Nearly all of it is installed as functions that do their work when called, so a new entry should
// also fetch its singletons inside the function and not capture them here.
void StateServices::UseGameServices() {
    SetLimitsSource([](StateLimits& l) {
        const LockScene* s = LockScene::Instance;
        // Without a LockScene the limits keep the values they came in with.
        if (!s) return;
// GW_STATE_LIMITS applies this macro to its entries, and only the name is used here: an entry
// called LimitBackUp becomes l.LimitBackUp = s->LimitBackUp. A limit added to the list therefore
// needs a member of the same name in LockScene, or this does not compile.
#define GW_COPY_LIMIT(type, name, value) l.name = s->name;
        GW_STATE_LIMITS(GW_COPY_LIMIT)
#undef GW_COPY_LIMIT
    });
    // The counts are copied when the source runs, so a later change in the configurations shows
    // only after it runs again.
    SetContentSource([](StateContent& c) {
        const BaseData& d = BaseData::Instance();
        c.MaxNumberHero = d.configHero.MaxNumberHero;
        c.MaxNumberMap = d.configMap.MaxNumberMap;
        c.MaxNumberItem = d.configItem.MaxNumberItem;
        c.MaxNumberStarNormal = d.configMap.MaxNumberStarNormal;
        c.MaxNumberStarNightmare = d.configMap.MaxNumberStarNightmare;
        c.MaxNumberStarChallenge = d.configMap.MaxNumberStarChallenge;
        // Enemy and tower counts come from the guide configuration, unlike the map and star counts
        // above.
        c.MaxNumberEnemy = d.configGuide.MaxNumberEnemy;
        c.MaxNumberArcherTower = d.configGuide.MaxNumberArcherTower;
        c.MaxNumberBarrackTower = d.configGuide.MaxNumberBarrackTower;
        c.MaxNumberMageTower = d.configGuide.MaxNumberMageTower;
        c.MaxNumberGolemTower = d.configGuide.MaxNumberGolemTower;
        c.MaxNumberQuest = d.configQuest.MaxNumberQuest;
        c.MaxNumberDailyQuest = d.configQuest.MaxNumberDailyQuest;
        c.MaxNumberWeeklyQuest = d.configQuest.MaxNumberWeeklyQuest;
    });

    // This is a reference to the shared content; a copy would leave the functions assigned below
    // unseen by the state.
    StateContent& content = Content();
    // The table arrives as a plain number and is turned back into a LocalDataType here, so the
    // caller needs no knowledge of that enum.
    content.upgradeStarCost = [](int table, int index, int level) -> std::optional<int> {
        const BaseData& d = BaseData::Instance();
        const auto type = static_cast<LocalDataType>(table);
        // A table that is not loaded, an index outside it or a null row gives nothing instead of a
        // cost of 0, which would read as a free upgrade. In a table of 12 rows, index 11 is the
        // last that passes.
        if (!d.HasLocalData(type) || index < 0 || index >= d.GetNumberFromMap(type)) return std::nullopt;
        auto row = d.GetLocalData<UpgradeItemData>(type, index);
        if (!row) return std::nullopt;
        return row->GetStarFromIndex(level);
    };
    content.purpleTowerUnlockPrices = [] {
        std::vector<int> prices;
        const BaseData& d = BaseData::Instance();
        // A table that is not loaded gives an empty list.
        if (!d.HasLocalData(LocalDataType::ShopUnlockPurpleTower)) return prices;
        if (auto rows = d.GetAllLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockPurpleTower))
            for (const auto& row : *rows) prices.push_back(row ? static_cast<int>(row->price()) : 0);
        return prices;
    };
    content.enemiesInMap = [](int mapIndex) -> std::optional<std::vector<int>> {
        const auto& lists = ConfigStatics::ENEMY_IN_MAP;
        // An index outside the list gives nothing, so a map without enemies can be told from a map
        // that does not exist.
        if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= lists.size()) return std::nullopt;
        return lists[static_cast<size_t>(mapIndex)];
    };

    // These are the calls the state makes outward, kept as functions so that the records need not
    // include the foundation. The hooks isAuthenticated, vipTournamentEnergyNewDay and
    // eventsNewDay, which the daily record also uses, are not set by this function.
    StateHooks& h = Hooks();
    h.nowInSeconds = [] { return TimeManager::Instance().NowInSeconds(); };
    h.isSyncedTimeWithServer = [] { return TimeManager::Instance().IsSyncedTimeWithServer(); };
    h.spentGem = [](int v) { EventManager::InvokeSpentGem(v); };
    h.spentCrystal = [](int v) { EventManager::InvokeSpentCrystal(v); };
    h.vipChanged = [] { EventManager::NewVipChange(); };
    // Daily::RefreshData calls this after its reset, so listeners already find the new day's
    // values in the record.
    h.newDay = [] { EventManager::NewDay(); };
    h.realtimeSinceStartup = [] { return TimeManager::Instance().GetRealtimeSinceStartup(); };
    h.randomRuneType = [] { return RandomUtils::GetRandomRuneType(); };
    h.postUpgradeCrystalMine = [](int level) {
        // Without a dispatcher the event is dropped and not kept for later.
        if (EventDispatcher::Instance) EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::UPGRADE_CRYSTAL_MINE, level);
    };
    h.languageChanged = [] { EventManager::LanguageChange(); };
    h.getText = [](const std::string& key) { return LocalizeUtils::GetText(key); };
    // Only type, id and quantity cross over into the localisation's own item, so a name cannot
    // depend on any other member of the state's item.
    h.getItemName = [](const Data::BaseItem& item, bool withQuantity) {
        LocalizeItem li;
        li.type = item.Type;
        li.id = item.Id;
        li.quantity = item.Quantity;
        return LocalizeUtils::GetItemName(li, withQuantity);
    };
    h.showNotifyPopup = [](const std::string& text) { FoundationServices::Notice().ShowNotice(text); };
    h.showRequirePopup = [](const std::string& question, std::function<void(bool)> answer) {
        // The answer is copied into the callback because the popup may reply long after this call
        // has returned. It may be empty, which is tested only when the reply comes.
        PopUpUtils::ShowRequirePopup(question, PopUpUtils::BoolCallback([answer](bool yes) {
            if (answer) answer(yes);
        }));
    };
    h.goToShop = [](int tab) { SceneUtils::GoToShop(tab); };
    h.postUpdateData = [] { SceneUtils::PostNotificationUpdateData(nullptr); };
    h.soundUpdateData = [] {
        // Without a sound manager the call does nothing; the same holds for the music switch
        // below.
        if (SoundManager* s = SoundManager::Instance()) s->UpdateData();
    };
    h.setCanPlayMusic = [](bool on) {
        if (SoundManager* s = SoundManager::Instance()) s->SetCanPlayMusic(on);
    };
    h.setUpBatterySave = [](bool on) { DeviceUtils::SetUpBatterySave(on); };
    h.setUpQualityLevel = [](int quality) { DeviceUtils::SetUpQualityLevel(quality); };
    h.isLowEndDevice = [] { return DeviceUtils::IsLowEndDevice(); };
    h.currentLanguageCode = [] { return LocalizePackage::CurrentLanguageCode(); };
    h.setCurrentLanguageCode = [](const std::string& code) { LocalizePackage::SetCurrentLanguageCode(code); };
    h.isConnect = [] { return GlobalFunction::IsConnect(false); };
    h.updateCacheHero = [](int heroId) { BaseData::Instance().UpdateCacheHero(heroId); };
    // The order counts: the cached texts are dropped before the refresh so that none of the old
    // language is left, and the descriptions are set up last, when the new texts are in place.
    h.languageReload = [] {
        LocalizeUtils::ClearCachedLocalize();
        LocalizeUtils::RefreshLocalize();
        DescriptionUtils::Init();
    };

    // Both adapters hold no data of their own and go through BaseUser at each call, so they need
    // no renewal when the player's records change.
    BaseData::Instance().SetPlayerUpgradeLevels(std::make_shared<PlayerUpgradeLevels>());
    HeroStatCache::SetPlayerData(std::make_shared<HeroPlayerData>());
    UseRecordsInFoundation();
}
