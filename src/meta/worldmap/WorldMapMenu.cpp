#include "meta/worldmap/WorldMapController.h"
#include "foundation/events/AddOnce.h"
#include "meta/worldmap/WorldMapEvents.h"

#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "battle/core/StartGameData.h"
#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/LoadingBar.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/CurrencyBar.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"
#include "meta/shop/ads/AdsServices.h"
#include "meta/shop/rewards/CompensationScenes.h"
#include "meta/shop/store/ShopService.h"
#include "meta/worldmap/ButtonMapUI.h"
#include "meta/worldmap/WorldMapLayout.h"
#include "meta/title/WorldMapSettingScene.h"
#include "meta/worldmap/WorldMapArrival.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "state/daily/Daily.h"
#include "state/quests/Quest.h"
#include "state/shop/ShopData.h"
#include "server/analytics/DeepLinkManager.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/records/AnalyticsData.h"
#include "state/records/Compensation.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "state/framework/StateServices.h"

using engine::Object;
using Gameplay::StartGameData;

// The world map's menu: the side and bottom buttons, the fold-out, the screens they open,
// the event buttons' strip and the offer buttons.

void WorldMapController::BuildMenu(Object* canvas) {
    engine::Ref<WorldMapController> self(this);
    Object* bar = ScreenWidgets::Stretch(canvas, "Menu");
    // The menu is laid out on the design's 1280x720, hanging from the top of the screen: a
    // taller window shows more of the map under the bottom bar.
    engine::ui::RectTransform::Of(bar)->Set({0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -360}, {0, 720});
    struct Entry {
        const char* name;
        const char* key;
        const char* scene;
        bool popup;
        std::function<bool()> shown = {}; // always shown when empty
    };
    const Entry entries[] = {
        {"BtnHero", "worldmap/hero", "HeroScene", false},
        {"BtnUpgrade", "worldmap/upgrade", "UpgradeScene", false},
        {"BtnShop", "worldmap/shop", "ShopScene", false},
        {"BtnVip", "worldmap/vip", "VipScene", false},
        {"BtnQuest", "worldmap/quest", "QuestScene", false},
        {"BtnEncyclopedia", "worldmap/encyclopedia", "EncyclopediaScene", false},
        {"BtnEvent", "worldmap/event", "EventScene", false},
        {"BtnTournament", "worldmap/tournament", "TournamentScene", false, [] {
             const auto& open = StateServices::Hooks().checkOpenTournament;
             return open && open();
         }},
    };
    // One row along the bottom edge, centred, as many buttons as there are entries.
    constexpr float kStep = 158, kWidth = 150;
    const float first = -kStep * (static_cast<float>(std::size(entries)) - 1) / 2;
    float x = first;
    float upgradeX = first;
    for (const Entry& e : entries) {
        if (std::string(e.name) == "BtnUpgrade") upgradeX = x;
        auto* b = ScreenWidgets::Button(bar, e.name, LocalizeUtils::GetText(e.key), {kWidth, 70}, {x, -310});
        // Eight to a row: a smaller face keeps the longer names inside their button.
        if (auto* label = ScreenWidgets::LabelOf(b->gameObject())) label->SetFontSize(21);
        std::string scene = e.scene;
        bool popup = e.popup;
        b->onClick().AddListener([self, scene, popup] {
            if (auto* s = self.Get()) s->OnClickOpen(scene, popup);
        });
        if (e.shown) shownWhen_.emplace_back(b->gameObject(), e.shown);
        x += kStep;
    }
    // The small features, a column on the right: the daily calendar and the reward-video ladder,
    // then the fold-out group ("Extra") whose toggle opens the crystal mine and the hero trial
    // beside it.
    auto featureButton = [&](Object* parent, const Entry& e, engine::Vec2 at) {
        auto* b = ScreenWidgets::Button(parent, e.name, LocalizeUtils::GetText(e.key), {220, 56}, at);
        std::string scene = e.scene;
        bool popup = e.popup;
        b->onClick().AddListener([self, scene, popup] {
            if (auto* s = self.Get()) s->OnClickOpen(scene, popup);
        });
        return b;
    };
    // The column stands in the strip above the map's buttons (kMenuTop to kMenuFloor),
    // as the event block on the left does.
    float y = kMenuTop - 28;
    for (const Entry& e : {Entry{"BtnDailyGift", "worldmap/daily_gift", "RollupScene", true},
                           Entry{"BtnRewardVideo", "worldmap/reward_video", "RewardVideoScene", false}}) {
        featureButton(bar, e, {515, y});
        y -= 64;
    }
    {
        // The group's area covers its toggle and the grid that folds out under it.
        Object* group = ScreenWidgets::Stretch(bar, "Extra");
        engine::ui::RectTransform::Of(group)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {515, y - 80}, {236, 232});
        auto* toggle = ScreenWidgets::Button(group, "BtnExtra", "", {220, 56}, {0, 80});
        auto* icon = ScreenWidgets::Label(toggle->gameObject(), "Icon", "+", {60, 60}, {0, 0}, 44);
        icon->SetRaycastTarget(false);
        ScreenWidgets::OnClick(toggle, this, &WorldMapController::OnClickExtraBtn);
        Object* grid = ScreenWidgets::Panel(group, "Grid", {236, 168}, {0, -80});
        featureButton(grid, {"BtnCrystalMine", "worldmap/crystal_mine", "CrystalMinePopUp", false}, {0, 40});
        featureButton(grid, {"BtnTrialHero", "worldmap/trial_hero", "TrialHeroScene", false}, {0, -40});
        grid->SetActive(false);
        groupItemExtra = group;
        gridItemExtra = grid;
        iconExtra = icon->gameObject();
        y -= 240;
    }
    // The offerwall: crystals for the network's offers, stacked with the offers when shown.
    auto* offerwall = ScreenWidgets::Button(bar, "BtnOfferwall", LocalizeUtils::GetText("worldmap/offerwall"), {166, 56}, {318, y});
    offerwall->onClick().AddListener([] { OfferwallManager::Instance().ShowOfferwall(OfferWallPlacementType::WORLD_MAP); });
    (void)upgradeX;
    // Each feature button carries the badge of its kind.
    const std::pair<const char*, BadgeType> badges[] = {
        {"BtnHero", BadgeType::HeroRoom},          {"BtnUpgrade", BadgeType::Upgrade},
        {"BtnShop", BadgeType::Shop},              {"BtnVip", BadgeType::Vip},
        {"BtnQuest", BadgeType::Quest},            {"BtnTournament", BadgeType::TournamentReward},
        {"BtnDailyGift", BadgeType::DailyGift},    {"Extra/Grid/BtnCrystalMine", BadgeType::CrystalMine},
        {"Extra/Grid/BtnTrialHero", BadgeType::TrialHero},    {"BtnRewardVideo", BadgeType::AdsRewardVideo},
    };
    for (const auto& [name, type] : badges)
        if (Object* b = bar->FindChild(name)) {
            const engine::Vec2 size = engine::ui::RectTransform::Of(b)->sizeDelta();
            WorldMapBadge::Attach(b, type, {size.x / 2 - 10, size.y / 2 - 10});
        }
    // The fold-out toggle marks the badges folded under it: the last post of either kind decides.
    if (Object* extra = bar->FindChild("Extra/BtnExtra")) {
        auto* group = extra->AddComponent<ManagerBadgeInChildren>();
        const engine::Vec2 size = engine::ui::RectTransform::Of(extra)->sizeDelta();
        group->go = MakeBadgeDot(extra, {size.x / 2 - 10, size.y / 2 - 10});
        for (const char* child : {"Extra/Grid/BtnCrystalMine", "Extra/Grid/BtnTrialHero"})
            if (Object* c = bar->FindChild(child))
                if (auto* badge = c->GetComponent<WorldMapBadge>()) group->listBadgeOfChildren.emplace_back(badge);
    }
    if (Object* ads = bar->FindChild("BtnRewardVideo")) adsItem = ads->AddComponent<AdsButtonUI>();
    btnOfferwall = offerwall->gameObject();
    if (Object* t = bar->FindChild("BtnTournament")) {
        auto* item = t->AddComponent<WorldmapTournamentItemUI>();
        item->IsSound = false;
        item->IsAnimation = false;
    }
    BuildOffers(bar);
    auto* settings = ScreenWidgets::Button(bar, "BtnSetting", LocalizeUtils::GetText("worldmap/setting"), {160, 60},
                                           {560, 310});
    settings->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickOpen(WorldMapSettingScene::SCENE_NAME, true);
    });
    WorldMapEvents::leftButtons.clear();
    if (WorldMapEvents::buildButtons) WorldMapEvents::buildButtons(bar);
    StackLeftButtons();
    // The balloons the events float over the map keep clear of its buttons.
    for (SwingController* b : bar->GetComponentsInChildren<SwingController>(true)) {
        b->keepClearOf = [self, space = engine::Ref<Object>(b->gameObject()->parent())] {
            auto* s = self.Get();
            Object* at = space.Get();
            return s && at ? s->FloatingKeepClear(at) : std::vector<engine::LocalRect>{};
        };
        balloons.emplace_back(b);
    }
    // The page bar: a drop-down of the two pages of the map, over the event buttons.
    {
        Object* themes = ScreenWidgets::Stretch(bar, "Themes");
        auto* down = ScreenWidgets::Button(themes, "BtnThemes", LocalizeUtils::GetText("worldmap/themes"), {150, 60},
                                           {-560, 310});
        Object* panel = ScreenWidgets::Panel(themes, "Panel", {184, 276}, {-560, 134});
        auto* other = themes->AddComponent<WorldmapOtherItemUI>();
        other->otherGo = panel;
        other->btnDownGo = down->gameObject();
        otherItem = other;
        engine::Ref<WorldmapOtherItemUI> otherRef(other);
        down->onClick().AddListener([otherRef] {
            if (auto* o = otherRef.Get()) o->OnClickShowOther();
        });
        // The two pages of the map, then the regions beyond them, not open yet.
        const WorldMapLayout& layout = WorldMapLayout::Get();
        for (int t = 0; t < 3; ++t) {
            const std::string picture = t < int(layout.pages.size()) ? layout.pages[size_t(t)].background : "Worldmap/side_map";
            auto* b = WorldmapSelectThemeUI::Create(panel, "Theme" + std::to_string(t),
                                                    LocalizeUtils::GetText("worldmap/theme_" + std::to_string(t)), picture,
                                                    {160, 72}, {0, 88.0f - 88 * t},
                                                    t < 2 ? static_cast<WorldmapType>(t) : WorldmapType::None);
            if (t < int(pages_.size())) b->worldmapGo.emplace_back(pages_[size_t(t)]);
            if (auto* button = b->btn.Get())
                button->onClick().AddListener([otherRef] {
                    if (auto* o = otherRef.Get()) o->OnClickHideOther();
                });
            worldmapThemeController.btns.emplace_back(b);
            worldmapThemeController.sprites.push_back(picture);
            worldmapThemeController.badges.emplace_back(MakeBadgeDot(b->gameObject(), {72, 28}));
        }
        panel->SetActive(false);
        if (auto* sr = scroll.Get())
            sr->onValueChanged().AddListener([otherRef, self](engine::Vec2 p) {
                if (auto* o = otherRef.Get()) o->OnScrollValueChanged(p);
                if (auto* s = self.Get()) s->KeepBalloonsClear();
            });
    }
    userInfo = UserInfoUI::Create(bar, "UserInfo", {40, 312});
}

void WorldMapController::OnClickExtraBtn() {
    Object* grid = gridItemExtra.Get();
    if (!grid) return;
    if (grid->activeSelf()) {
        if (auto* icon = iconExtra.Get()) icon->SetLocalRotation(0);
        grid->SetActive(false);
        return;
    }
    if (auto* icon = iconExtra.Get()) icon->SetLocalRotation(-45);
    grid->SetActive(true);
    UpdateBadgeCrystalMine();
    // The hero trial's marker sits in the group too and listens only while it is shown.
    if (const int trial = BadgeCount(BadgeType::TrialHero); trial >= 0) PostBadge(BadgeType::TrialHero, trial);
}

std::vector<engine::LocalRect> WorldMapController::FloatingKeepClear(Object* space) const {
    std::vector<engine::LocalRect> out;
    if (!space) return out;
    // A rectangle of canvas space in `space`'s units (nothing here is turned).
    auto local = [space](const engine::LocalRect& r) {
        const engine::Vec2 a = space->InverseTransformPoint({r.x, r.y});
        const engine::Vec2 b = space->InverseTransformPoint({r.x + r.w, r.y + r.h});
        return engine::LocalRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    // A shown object with everything drawn under it (a map button's stars hang below it).
    auto drawnBounds = [](Object* o) {
        engine::LocalRect all = engine::ui::RectTransform::Of(o)->WorldBounds();
        for (auto* g : o->GetComponentsInChildren<engine::ui::Graphic>(false))
            all = RectsUnion(all, engine::ui::RectTransform::Of(g->gameObject())->WorldBounds());
        return all;
    };
    for (const auto& ref : listBtnMap) {
        ButtonMapUI* b = ref.Get();
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        out.push_back(local(drawnBounds(b->gameObject())));
        if (Object* lock = b->lockGo.Get(); lock && lock->activeInHierarchy()) out.push_back(local(drawnBounds(lock)));
    }
    for (const auto& ref : sideMapBtn)
        if (SideMapBtnUI* b = ref.Get(); b && b->gameObject()->activeInHierarchy())
            out.push_back(local(engine::ui::RectTransform::Of(b->gameObject())->WorldBounds()));
    if (Object* canvas = space->root())
        if (Object* bar = canvas->FindDescendant("Menu"))
            for (auto* button : bar->GetComponentsInChildren<engine::ui::Button>(false)) {
                bool floating = false;
                for (Object* o = button->gameObject(); o && o != bar && !floating; o = o->parent())
                    floating = o->GetComponent<SwingController>() != nullptr;
                if (!floating) out.push_back(local(engine::ui::RectTransform::Of(button->gameObject())->WorldBounds()));
            }
    return out;
}

void WorldMapController::KeepBalloonsClear() {
    for (const auto& ref : balloons)
        if (SwingController* b = ref.Get(); b && b->gameObject()->activeInHierarchy()) b->KeepClear();
}

void WorldMapController::OnClickOpen(const std::string& sceneName, bool asPopup) {
    auto* m = NxSceneManager::Instance();
    if (!m) return;
    // The player leaves the map for a screen of their own choice: coming back is a new visit.
    if (!asPopup) arrivalOfferedThisVisit = false;
    if (sceneName == "EventScene") LogEventButton();
    if (sceneName == "TournamentScene") {
        OnClickBtnTournament();
        return;
    }
    if (sceneName == WorldMapSettingScene::SCENE_NAME) {
        WorldMapSettingData d;
        engine::Ref<WorldMapController> self(this);
        d.Callback = [self](PopupCallbackType type) {
            if (auto* s = self.Get()) s->HandleReloadWorldmap(type);
        };
        m->PopUp(sceneName, d);
        return;
    }
    if (asPopup) {
        m->PopUp(sceneName);
        return;
    }
    // The player's time in the hero, upgrade, quest and encyclopedia screens counts from the
    // moment each becomes active.
    static const std::set<std::string> kTimed = {"HeroScene", "UpgradeScene", "QuestScene", "EncyclopediaScene"};
    if (kTimed.count(sceneName)) {
        m->AddScreen(sceneName, {}, NxCallBackDelegate([](NxController*) { TimeManager::Instance().SetTimeCountCurrent(); }));
        return;
    }
    m->AddScreen(sceneName);
}

void WorldMapController::StackLeftButtons() {
    // The shown event buttons, top down under the theme buttons in the strip above the map's
    // buttons; a new column to the right when the next one would reach down into the map. Each
    // column is centred on its own line, the lines 210 apart (the widest button is 200).
    constexpr float kFirstColumn = -532, kColumn = 210, kGap = 10;
    float x = kFirstColumn, y = kMenuTop;
    for (const auto& ref : WorldMapEvents::leftButtons) {
        engine::Object* b = ref.Get();
        if (!b || !b->activeSelf()) continue;
        const engine::Vec2 size = engine::ui::RectTransform::Of(b)->sizeDelta();
        if (y - size.y < kMenuFloor && y < kMenuTop) {
            x += kColumn;
            y = kMenuTop;
        }
        b->SetLocalPosition({x, y - size.y / 2, b->localPosition().z});
        y -= size.y + kGap;
    }
}

// ---- Offer buttons ----

void WorldMapController::BuildOffers(Object* bar) {
    // The shop's offers, a column left of the feature buttons; only the open ones are shown,
    // stacked from the top.
    Object* column = ScreenWidgets::Stretch(bar, "Offers");
    engine::Ref<WorldMapController> self(this);
    const engine::Color offer{0.75f, 0.45f, 0.15f, 1};
    auto make = [&](const char* name, const char* key) {
        return SalebundleButtonUI::Create(column, name, LocalizeUtils::GetText(key), {166, 56}, {0, 0}, offer);
    };
    _firstIAPBundleUI = make("BtnFirstPurchase", "worldmap/first_purchase");
    _firstIAPBundleUI->callback = [self] {
        if (auto* s = self.Get()) s->OnFirstIAPBunddleButtonClick();
    };
    _firstIAPBundleUI->SetTimeRemain(false, 0);
    investItem = WorldmapInvestItemUI::Create(column, "BtnInvest", LocalizeUtils::GetText("worldmap/invest_name"), {166, 56},
                                              {0, 0}, offer);
    investItem->BaseButtonUI::SetData(NoParamCallback::Owned(investItem.Get(), [self] {
        if (auto* s = self.Get()) s->OnClickBtnInvest();
    }));
    WorldMapBadge::Attach(investItem->gameObject(), BadgeType::Invest, {65, 18});
    beginnerPack = make("BtnBeginnerPack", "worldmap/beginner_pack");
    expertPack = make("BtnExpertPack", "worldmap/expert_pack");
    expertPack->SetTimeRemain(false, 0);
    expertPack->callback = [self] {
        if (auto* s = self.Get()) s->OnClickBtnSalebundle(BUNDLE_EXPERT);
    };
    championBundle = WorldMapChampionPackageButtonUI::Create(column, "BtnChampionBundle",
                                                             LocalizeUtils::GetText("worldmap/champion_bundle"), {166, 56},
                                                             {0, 0}, offer);
    championBundle->callback = [self] {
        if (auto* s = self.Get()) s->OnClickBtnSalebundle(int(SalebundleType::GemLimited));
    };
    specialBundleUI = make("BtnSpecialBundle", "worldmap/special_bundle");
    fourTowerPurpleUI = make("BtnFourTowerPurple", "worldmap/four_tower_purple");
    for (Object* o : {_firstIAPBundleUI->gameObject(), investItem->gameObject(), beginnerPack->gameObject(),
                      expertPack->gameObject(), championBundle->gameObject(), specialBundleUI->gameObject(),
                      fourTowerPurpleUI->gameObject()})
        offerButtons_.emplace_back(o);
}

void WorldMapController::StackOfferButtons() {
    // Top down beside the feature column, in the strip above the map's buttons; a new column to
    // the left when the next one would reach down into the map. The offerwall comes last.
    constexpr float kX = 318, kColumnStep = 172, kStep = 64;
    std::vector<Object*> shown;
    for (const auto& ref : offerButtons_)
        if (Object* b = ref.Get(); b && b->activeSelf()) shown.push_back(b);
    if (Object* o = btnOfferwall.Get(); o && o->activeSelf()) shown.push_back(o);
    float x = kX, y = kMenuTop - 28;
    for (Object* b : shown) {
        if (y - 28 < kMenuFloor && y < kMenuTop - 28) {
            x -= kColumnStep;
            y = kMenuTop - 28;
        }
        b->SetLocalPosition({x, y, b->localPosition().z});
        y -= kStep;
    }
}
