#pragma once
// The game from its first scene to the world map with the shop installed as the app installs it,
// and small helpers to open the shop on a tab and read what a tab shows; a store that pays.
#include <string>

#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/TimeManager.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/Store.h"
#include "meta/shop/store/ShopScene.h"
#include "state/framework/SaveAtOnce.h"
#include "state/shop/ShopData.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {

// A store that delivers every product at once, as a phone store does after the player pays.
class PayingStore : public Shop::IStore {
public:
    std::string Name() const override { return "paying"; }
    void Purchase(const std::string& productId, Shop::PurchaseCallback done) override {
        done(true, Shop::IAPManager::Instance().SaveIAPData(productId));
    }
};

class ShopTest : public MetaTest {
public:
    // Boot, with the shop's wiring between the scenes and the first scene, as the app does it.
    void BootShop() {
        NxApplication::Clear();
        // Each boot starts with the clock unsynced, as a new process does (the calendar's arrival
        // popup waits for the sync, and the last test's boot left it synced).
        TimeManager::Reset();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        UpgradeManager::ResetInstance();
        GamePlayStandIn::opened = 0;
        engine::RuntimeOptions o;
        o.headless = true;
        o.assetsDir = GW_ASSETS_DIR;
        rt = std::make_unique<engine::Runtime>(o);
        StateServices::UseGameServices();
        RootSceneBuilder::ExtraObjects().clear();
        RootSceneBuilder::ExtraObjects().push_back(
            [](engine::Object* root) { engine::Object::Create("AutoSaveData", root)->AddComponent<AutoSaveData>(); });
        ShopWiring::Install();
        MetaScenes::Register();
        NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            done();
        };
        rt->RegisterScene(RootSceneBuilder::SCENE_NAME, RootSceneBuilder::Build);
        ASSERT_TRUE(rt->LoadScene(RootSceneBuilder::SCENE_NAME));
        rt->Step();
        mgr = NxSceneManager::Instance();
        ASSERT_NE(mgr, nullptr);
        ToWorldMap();
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        // The clock as the server's region reply leaves it (summons and payouts wait for it).
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
    }
    void TearDown() override {
        SceneUtils::selectShopTab = nullptr;
        MetaTest::TearDown();
    }
    // The shop from the world map's button, then the tab.
    void OpenShopTab(int tab) {
        if (!mgr->IsSceneActive(ShopScene::SCENE_NAME)) {
            ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnShop"));
            ASSERT_TRUE(RunUntil([&] { return Top(ShopScene::SCENE_NAME); }));
        }
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab" + std::to_string(tab)));
        rt->RunFrames(3);
    }
    ShopScene* Shop() { return Ctrl<ShopScene>(ShopScene::SCENE_NAME); }
    ContentShopTab* Content(int tab) {
        ShopScene* s = Shop();
        return s && tab < int(s->listContent.size()) ? s->listContent[size_t(tab)].Get() : nullptr;
    }
    std::string Cell(int tab) { return "Canvas/Panel/Contents/Content" + std::to_string(tab) + "/ContentGo/"; }
    // The number of shown cells of a tab.
    int ShownCells(int tab) {
        std::string path = Cell(tab);
        path.pop_back();
        engine::Object* go = Widget(ShopScene::SCENE_NAME, path);
        int n = 0;
        if (go)
            for (engine::Object* c : go->children())
                if (c->activeSelf() && !c->destroyPending()) ++n;
        return n;
    }
    bool GiftPopupShown() { return mgr->IsSceneActive("RewardGiftPopupScene"); }
    void CloseTopPopup() {
        if (!mgr->PopUpStack().empty()) mgr->Close(true);
        Settle();
    }
};

} // namespace metatest
