// The screens' hints on the real screens, reached from the world map: the hero-room hint and the
// hero room's chain, the hero-selection hint shown once in the device's life, the tournament's
// introduction, and what a restarted game still remembers. (A program of their own: the title
// screen these tests register stays registered for the rest of the process.)
#include "tests/meta/MetaFixture.h"

#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/StandardPopups.h"
#include "data/shop/ShopItemData.h"
#include "data/hub/BaseData.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/quests/tutorial/ScreenTutorials.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "meta/quests/tutorial/TutorialWiring.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/user/TutorialData.h"

namespace metatest {
namespace {

using Tutorial::TutorialOverlay;

// Boots the game through its real data step with the player's records adjusted, then works the
// hints through their overlays. Settings are read in two ways, through the running game and from
// the file, because a hint that must not return has to be remembered by both.
class ScreenTutorialsTest : public MetaTest {
public:
    // A player past the first battle, arriving on the world map; `prepare` shapes the records.
    void Arrive(std::function<void()> prepare = {}) {
        // Set before Boot so that the boot uses it. The default step runs first and the changes go
        // on top of its records; map 0 gets its star before prepare, so prepare can still take it
        // away. Calling done comes last, when the records are complete.
        MainMenuScene::DataStep() = [prepare](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            auto& info = BaseUser::Instance().InfoData();
            info.Maps[0].Star = 1;
            if (prepare) prepare();
            done();
        };
        Boot();
        TutorialWiring::Install();
        ToWorldMap();
        // Cleared before the ASSERT below, so that even a failed arrival doesn't leave this step
        // behind for the next test.
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        Settle();
    }
    // Hero 0 at level 2 with its skill points unspent: what the hero-room hints wait for.
    static void HeroReady() {
        auto& info = BaseUser::Instance().InfoData();
        Data::HeroItem* h = info.GetHeroItem(0);
        // The order matters: level and passives are set first, and the recount of skill points
        // then works from a level 2 hero with nothing trained.
        h->Level = 2;
        for (auto& s : h->passives) s.level = 0;
        h->UpdatePointSkill();
    }
    // Gives null both when the scene has no root and when the root lacks the component, so callers
    // check the result before using it.
    template <class T>
    T* Hook(const std::string& scene) {
        engine::Object* root = mgr->GetRoot(scene);
        return root ? root->GetComponent<T>() : nullptr;
    }
    static bool On(const engine::Ref<TutorialOverlay>& o) { return o && o->IsOn(); }
    // Presses the overlay's own tap control, with no screen position involved. The ASSERT returns
    // from this helper only: after a hint that is off, the calling test still runs on.
    void Tap(const engine::Ref<TutorialOverlay>& o) {
        ASSERT_TRUE(On(o));
        o->tap->Press();
        Settle();
    }
    // A key that was never written reads as 0, the same as a hint not yet used up.
    int Pref(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0); }
    // What another connection reads from the file: what a killed game would find.
    int PrefOnDisk(std::string_view key) {
        // A second store on the same file sees only what was written out. A value the game merely
        // holds in memory would read as 0 here.
        engine::PrefsStore other;
        other.Open(dir_ / "prefs.sqlite");
        return other.GetInt(key, 0);
    }
    // Quits the game and starts it again on the same device.
    void Restart(std::function<void()> prepare = {}) {
        // The runtime goes first, while the store is still open; then the application state is
        // cleared and the store is closed and reopened on the same files. Scene pointers taken
        // before this call belong to the old run, so tests look their hooks up again.
        rt.reset();
        NxApplication::Clear();
        CloseStore();
        OpenStore();
        Arrive(std::move(prepare));
    }
};

// Follows the whole chain with the hero's map still unbeaten: world map hint, skill choice,
// training, hero choice, unlock. Each tap must do the real action and bring up the next hint, and
// the last one may only inform.
TEST_F(ScreenTutorialsTest, TheHeroRoomHintLeadsThroughTheRoomsChainAndEndsForGood) {
    Arrive(HeroReady);
    auto* world = Hook<Tutorial::WorldmapEvent>("WorldMap");
    ASSERT_TRUE(world) << "the world map carries its hints";
    ASSERT_TRUE(On(world->tutorialOverlay)) << "open the hero room";
    EXPECT_FALSE(On(world->tournamentOverlay));
    EXPECT_EQ(world->tutorialOverlay->guideText->text(), LocalizeUtils::GetText("tutorial/worldmap_select_heroroom"));
    Tap(world->tutorialOverlay);
    ASSERT_TRUE(RunUntil([&] { return Top("HeroScene"); }, 5)) << "the hint's tap opens the hero room";
    EXPECT_EQ(Pref(PlayerPrefsConstants::TUTORIAL_HERO_ROOM), 1);
    EXPECT_EQ(PrefOnDisk(PlayerPrefsConstants::TUTORIAL_HERO_ROOM), 1) << "written through";
    auto* room = Hook<Tutorial::HeroRoomEvent>("HeroScene");
    ASSERT_TRUE(room);
    // Holds pointers to the room's references, so each overlay is looked at when its turn comes.
    // The last hint is checked but not tapped in the loop, because its tap opens a popup that is
    // examined separately.
    struct Step {
        engine::Ref<TutorialOverlay>* overlay;
        const char* key;
    } chain[] = {{&room->selectSkill, "tutorial/hroom_select_skill"},
                 {&room->upgradeSkill, "tutorial/hroom_level_skill"},
                 {&room->selectHero, "tutorial/hroom_select_hero"},
                 {&room->unlockHero, "tutorial/hroom_unlock_hero"}};
    // Read before the chain, since the second hint's tap spends points on training.
    const int pointsBefore = BaseUser::Instance().InfoData().GetHeroItem(0)->GetPointSkill();
    for (const Step& s : chain) {
        SCOPED_TRACE(s.key);
        ASSERT_TRUE(On(*s.overlay));
        EXPECT_TRUE((*s.overlay)->gameObject()->activeInHierarchy()) << "drawn on the screen";
        EXPECT_EQ((*s.overlay)->guideText->text(), LocalizeUtils::GetText(s.key));
        if (s.overlay != &room->unlockHero) Tap(*s.overlay);
    }
    EXPECT_GT(BaseUser::Instance().InfoData().GetHeroItem(0)->GetSkill(1)->level, 0) << "the skill was trained under the hint";
    EXPECT_LT(BaseUser::Instance().InfoData().GetHeroItem(0)->GetPointSkill(), pointsBefore);
    EXPECT_EQ(Ctrl<HeroScene>("HeroScene")->heroId, 2) << "the hero the hint chose";
    // The hero's map is not beaten yet: the hint stands on the condition that covers the unlock
    // button, and its tap says which map to beat; nothing is spent, so the gems a new player has
    // still buy the level the room offers next.
    const float gems = BaseUser::Instance().MoneyData().Gem();
    ASSERT_TRUE(room->unlockHero->follow);
    EXPECT_EQ(room->unlockHero->follow->name(), "Condition");
    Tap(room->unlockHero);
    auto row = BaseData::Instance().GetLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, 2);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("NotifyPopupScene") && !mgr->IsBusy(); }, 5));
    auto* notice = Ctrl<NotifyPopupScene>("NotifyPopupScene");
    ASSERT_TRUE(notice && notice->lbText.Get());
    // Map ids count from 0 and the message from 1, so id 1 is named as map 2.
    EXPECT_EQ(notice->lbText->text(), LocalizeUtils::GetFormattedText("map/beat_map_to_unlock", row->MapUnlockId() + 1));
    EXPECT_FALSE(mgr->IsSceneActive("RequirePopupScene"));
    EXPECT_FALSE(BaseUser::Instance().InfoData().GetHeroItem(2)->IsUnlock());
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), gems) << "the hint spent nothing";
    EXPECT_FALSE(mgr->IsSceneActive("ShopScene"));
    mgr->CloseAllPopUp();
    Settle();
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/BtnClose"));
    ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }, 5));
    EXPECT_FALSE(On(world->tutorialOverlay)) << "the hint is over";
    // HeroReady makes the hero eligible again, so what keeps the hint off is the stored setting
    // and not a lack of skill points.
    Restart(HeroReady);
    EXPECT_FALSE(On(Hook<Tutorial::WorldmapEvent>("WorldMap")->tutorialOverlay)) << "and stays over after a restart";
}

TEST_F(ScreenTutorialsTest, OnceTheHerosMapIsBeatenTheUnlockHintNamesThePriceBeforeItSpends) {
    Arrive([] {
        HeroReady();
        auto& info = BaseUser::Instance().InfoData();
        // Wipes every star first, so that exactly maps 0 and 1 count as won whatever the default
        // records hold. Map 0 has to be set again because the wipe takes the star Arrive gave it.
        for (auto& m : info.Maps) m.Star = 0;
        info.Maps[0].Star = 1;
        info.Maps[1].Star = 1;
        BaseUser::Instance().MoneyData().SetGem(105);
    });
    auto row = BaseData::Instance().GetLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, 2);
    ASSERT_TRUE(row);
    // Ties the fixture to the shop data: if the row named a map other than 0 or 1, the test would
    // stop here with a clear reason instead of at a later popup.
    ASSERT_TRUE(BaseUser::Instance().InfoData().GetMap(row->MapUnlockId())->IsPassMap()) << "the fixture beats the hero's map";
    Tap(Hook<Tutorial::WorldmapEvent>("WorldMap")->tutorialOverlay);
    ASSERT_TRUE(RunUntil([&] { return Top("HeroScene"); }, 5));
    auto* room = Hook<Tutorial::HeroRoomEvent>("HeroScene");
    ASSERT_TRUE(room);
    // Each tap brings up the next hint, so the three must be tapped in this order.
    for (auto* o : {&room->selectSkill, &room->upgradeSkill, &room->selectHero}) Tap(*o);
    ASSERT_TRUE(On(room->unlockHero));
    EXPECT_EQ(room->unlockHero->follow->name(), "BtnUnlock");
    Tap(room->unlockHero);
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RequirePopupScene") && !mgr->IsBusy(); }, 5));
    auto* ask = Ctrl<RequirePopupScene>("RequirePopupScene");
    ASSERT_TRUE(ask && ask->lbContent.Get());
    const std::string q = ask->lbContent->text();
    // The question has to contain the row's price as digits and the localized word for gems; npos
    // would mean the text was not found.
    EXPECT_NE(q.find(std::to_string(row->ItemBuyQuantity())), std::string::npos) << "the price: " << q;
    EXPECT_NE(q.find(LocalizeUtils::GetText("gem")), std::string::npos) << "its currency: " << q;
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), 105.0f) << "nothing is spent before the answer";
    ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnNo"));
    EXPECT_FALSE(BaseUser::Instance().InfoData().GetHeroItem(2)->IsUnlock());
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), 105.0f) << "no keeps the gems";
}

// The chain runs as usual up to the hero choice, but with 0 gems the unlock hint stays off, and
// neither the purchase question nor the shop may open.
TEST_F(ScreenTutorialsTest, NoUnlockHintForAPriceThePlayerCannotPay) {
    Arrive([] {
        HeroReady();
        BaseUser::Instance().InfoData().Maps[1].Star = 1;  // the hero's map: the unlock button is open
        BaseUser::Instance().MoneyData().SetGem(0);
    });
    Tap(Hook<Tutorial::WorldmapEvent>("WorldMap")->tutorialOverlay);
    ASSERT_TRUE(RunUntil([&] { return Top("HeroScene"); }, 5));
    auto* room = Hook<Tutorial::HeroRoomEvent>("HeroScene");
    ASSERT_TRUE(room);
    for (auto* o : {&room->selectSkill, &room->upgradeSkill, &room->selectHero}) Tap(*o);
    EXPECT_FALSE(On(room->unlockHero)) << "no hint that leads to the store";
    EXPECT_FALSE(mgr->IsSceneActive("RequirePopupScene"));
    EXPECT_FALSE(mgr->IsSceneActive("ShopScene"));
}

// Two rules in one visit: the room's chain does not start when hero 2 is already unlocked, and
// entering the room by its plain button still uses up the world map hint.
TEST_F(ScreenTutorialsTest, TheRoomsChainWaitsForALockedThirdHeroAndAnyVisitEndsTheWorldHint) {
    Arrive([] {
        HeroReady();
        BaseUser::Instance().InfoData().GetHeroItem(2)->Unlock = 1;
    });
    ASSERT_TRUE(On(Hook<Tutorial::WorldmapEvent>("WorldMap")->tutorialOverlay));
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));  // the button itself, not the hint
    ASSERT_TRUE(RunUntil([&] { return Top("HeroScene"); }, 5));
    auto* room = Hook<Tutorial::HeroRoomEvent>("HeroScene");
    ASSERT_TRUE(room);
    EXPECT_FALSE(On(room->selectSkill)) << "hero 2 is unlocked already: no chain";
    EXPECT_EQ(Pref(PlayerPrefsConstants::TUTORIAL_HERO_ROOM), 1);
    EXPECT_FALSE(BaseUser::Instance().TutorialData().CanShowHeroRoomTutorial());
}

TEST_F(ScreenTutorialsTest, TheHeroSelectionHintIsShownOnceInTheDevicesLife) {
    Arrive();
    auto* hub = Ctrl<WorldMapController>("WorldMap");
    hub->SelectMap(1, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive("SelectHeroScene"));
    auto* selection = Ctrl<SelectHeroScene>("SelectHeroScene");
    auto* hook = Hook<Tutorial::SelectHeroEvent>("SelectHeroScene");
    ASSERT_TRUE(hook);
    // The screen may open with a hero already chosen, depending on the records. In that case the
    // hint must be off and its setting unspent; the choice is then emptied and the screen opened
    // again to get the hint.
    if (selection->CheckSelectedHero()) {
        EXPECT_FALSE(On(hook->selectHeroTutorial)) << "not while a hero is chosen";
        EXPECT_EQ(Pref(PlayerPrefsConstants::TUTORIAL_HERO_SELECT), 0);
        selection->listIdHero.clear();
        ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnClose"));
        hub->SelectMap(1, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
        Settle();
    }
    ASSERT_TRUE(On(hook->selectHeroTutorial)) << "choose your heroes";
    EXPECT_EQ(hook->selectHeroTutorial->guideText->text(), LocalizeUtils::GetText("tutorial/hselect_select"));
    // This hint is used up by being shown, before any tap, and must already be in the file at that
    // moment.
    EXPECT_EQ(PrefOnDisk(PlayerPrefsConstants::TUTORIAL_HERO_SELECT), 1) << "marked as it is shown";
    Tap(hook->selectHeroTutorial);
    EXPECT_EQ(selection->slotHero[0], 0) << "the hint's tap chose hero 0";
    ASSERT_TRUE(Press("SelectHeroScene", "Canvas/Panel/BtnClose"));
    Restart();
    Ctrl<WorldMapController>("WorldMap")->SelectMap(1, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    Settle();
    auto* again = Ctrl<SelectHeroScene>("SelectHeroScene");
    again->listIdHero.clear();
    auto* hook2 = Hook<Tutorial::SelectHeroEvent>("SelectHeroScene");
    // A missing hook passes as well as a hint that is off.
    EXPECT_FALSE(hook2 && On(hook2->selectHeroTutorial)) << "never again";
}

// Winning map 2 makes the introduction due. It comes in two parts, a dialog and, once that is
// closed, a hint on the world map; showing the hint does not yet complete it.
TEST_F(ScreenTutorialsTest, TheTournamentIntroductionEndsWhenItsHintIsTapped) {
    Arrive([] { BaseUser::Instance().InfoData().Maps[2].Star = 1; });
    auto* world = Hook<Tutorial::WorldmapEvent>("WorldMap");
    ASSERT_TRUE(world);
    ASSERT_TRUE(BaseUser::Instance().TutorialData().CanShowTournamentTutorial());
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("DialogPopupScene") && !mgr->IsBusy(); }, 5))
        << "the tournament's dialog";
    mgr->Close();
    ASSERT_TRUE(RunUntil([&] { return On(world->tournamentOverlay); }, 5));
    EXPECT_FALSE(BaseUser::Instance().TutorialData().IsCompleteTournament()) << "not when it is shown";
    // Turns the hint off directly, without its tap control. TurnOff runs the callback given when
    // the hint was turned on, and no frame passes before the next check, so completion must be
    // recorded within this call.
    world->tournamentOverlay->TurnOff();
    EXPECT_TRUE(BaseUser::Instance().TutorialData().IsCompleteTournament()) << "when it is tapped";
}

} // namespace
} // namespace metatest
