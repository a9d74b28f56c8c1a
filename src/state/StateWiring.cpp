// Connects the player state's services to the foundation, the static data and the build
// settings. Kept apart from the records so that they build and test on their own.
#include <memory>

#include "data/hub/BaseData.h"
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
#include "state/framework/BaseItem.h"
#include "state/user/BaseUser.h"
#include "state/progress/Info.h"
#include "state/framework/StateServices.h"

namespace {

// The bought tree levels as the static data reads them.
class PlayerUpgradeLevels : public IPlayerUpgradeLevels {
public:
    int GetTowerUpgradeLevel(UpgradeType type) const override {
        return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(static_cast<Data::UpgradeType>(type));
    }
    int GetTowerUpgradeStarPurpleLevel(UpgradeType type) const override {
        return BaseUser::Instance().InfoData().GetTowerUpgradeStarPurpleLevel(static_cast<Data::UpgradeType>(type));
    }
    int GetPowerUpUpgradeLevel(PowerType type) const override {
        const auto& tree = BaseUser::Instance().InfoData().PowerUpUpgrades;
        const int i = static_cast<int>(type);
        return i >= 0 && static_cast<size_t>(i) < tree.size() ? tree[static_cast<size_t>(i)].Level : 0;
    }
};

} // namespace

void StateServices::UseGameServices() {
    SetLimitsSource([](StateLimits& l) {
        const LockScene* s = LockScene::Instance;
        if (!s) return;
        l.timeOfDaySeconds = s->timeOfDaySeconds;
        l.LimitMaxLevelHero = s->LimitMaxLevelHero;
        l.LimitNumberMap = s->LimitNumberMap;
        l.LimitNumberVip = s->LimitNumberVip;
        l.InitialGem = s->InitialGem;
        l.InitialCrystal = s->InitialCrystal;
        l.InitialRuneKey = s->InitialRuneKey;
        l.DefaultLanguage = s->DefaultLanguage;
    });
    SetContentSource([](StateContent& c) {
        const BaseData& d = BaseData::Instance();
        c.MaxNumberHero = d.configHero.MaxNumberHero;
        c.MaxNumberMap = d.configMap.MaxNumberMap;
        c.MaxNumberItem = d.configItem.MaxNumberItem;
        c.MaxNumberStarNormal = d.configMap.MaxNumberStarNormal;
        c.MaxNumberStarNightmare = d.configMap.MaxNumberStarNightmare;
        c.MaxNumberStarChallenge = d.configMap.MaxNumberStarChallenge;
        c.MaxNumberEnemy = d.configGuide.MaxNumberEnemy;
        c.MaxNumberArcherTower = d.configGuide.MaxNumberArcherTower;
        c.MaxNumberBarrackTower = d.configGuide.MaxNumberBarrackTower;
        c.MaxNumberMageTower = d.configGuide.MaxNumberMageTower;
        c.MaxNumberGolemTower = d.configGuide.MaxNumberGolemTower;
    });

    StateContent& content = Content();
    content.upgradeStarCost = [](int table, int index, int level) -> std::optional<int> {
        const BaseData& d = BaseData::Instance();
        const auto type = static_cast<LocalDataType>(table);
        if (!d.HasLocalData(type) || index < 0 || index >= d.GetNumberFromMap(type)) return std::nullopt;
        auto row = d.GetLocalData<UpgradeItemData>(type, index);
        if (!row) return std::nullopt;
        return row->GetStarFromIndex(level);
    };
    content.enemiesInMap = [](int mapIndex) -> std::optional<std::vector<int>> {
        const auto& lists = ConfigStatics::ENEMY_IN_MAP;
        if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= lists.size()) return std::nullopt;
        return lists[static_cast<size_t>(mapIndex)];
    };

    StateHooks& h = Hooks();
    h.spentGem = [](int v) { EventManager::InvokeSpentGem(v); };
    h.spentCrystal = [](int v) { EventManager::InvokeSpentCrystal(v); };
    h.vipChanged = [] { EventManager::NewVipChange(); };
    h.languageChanged = [] { EventManager::LanguageChange(); };
    h.getText = [](const std::string& key) { return LocalizeUtils::GetText(key); };
    h.getItemName = [](const Data::BaseItem& item, bool withQuantity) {
        LocalizeItem li;
        li.type = item.Type;
        li.id = item.Id;
        li.quantity = item.Quantity;
        return LocalizeUtils::GetItemName(li, withQuantity);
    };
    h.showNotifyPopup = [](const std::string& text) { FoundationServices::Notice().ShowNotice(text); };
    h.showRequirePopup = [](const std::string& question, std::function<void(bool)> answer) {
        PopUpUtils::ShowRequirePopup(question, PopUpUtils::BoolCallback([answer](bool yes) {
            if (answer) answer(yes);
        }));
    };
    h.goToShop = [](int tab) { SceneUtils::GoToShop(tab); };
    h.postUpdateData = [] { SceneUtils::PostNotificationUpdateData(nullptr); };
    h.soundUpdateData = [] {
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
    h.languageReload = [] {
        LocalizeUtils::ClearCachedLocalize();
        LocalizeUtils::RefreshLocalize();
        DescriptionUtils::Init();
    };

    BaseData::Instance().SetPlayerUpgradeLevels(std::make_shared<PlayerUpgradeLevels>());
}
