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

namespace {
// The menu's tiles, on the design's 1280x720: the bottom row's, and the smaller ones at the
// sides (two rows fit the strip between the top bar and the map's buttons).
constexpr engine::Vec2 kBottomTile{100, 84}, kSideTile = WorldMapTiles::SIDE;
constexpr float kBottomStep = 108, kBottomRowY = -312;
constexpr float kRightColumnX = 590, kSideStep = 94, kTopRowY = 316;
constexpr float kSideRowY[2] = {WorldMapController::kMenuTop - 44, WorldMapController::kMenuTop - 44 - 88};

// The edge groups of the events' and the offers' tiles: the strip's columns (the events' from
// the left edge, the offers' from the fold-out's left), the top row right of the player card
// (the offers', from the settings' left) and the bottom row's corners beside the main tiles.
constexpr float kTileStep = WorldMapTiles::SIDE.x + WorldMapTiles::GAP;
constexpr float kEventsFirstX = -kRightColumnX, kOffersFirstX = kRightColumnX - 4 * kSideStep;
constexpr float kTopRowFirstX = kRightColumnX - kSideStep;
constexpr int kTopRowSlots = 4, kCornerSlots = 2;
} // namespace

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
        const char* icon = "";
        std::function<bool()> shown = {}; // always shown when empty
    };
    const Entry entries[] = {
        {"BtnHero", "worldmap/hero", "HeroScene", false, "Worldmap/icon_hero"},
        {"BtnUpgrade", "worldmap/upgrade", "UpgradeScene", false, "Worldmap/icon_upgrade"},
        {"BtnShop", "worldmap/shop", "ShopScene", false, "Worldmap/icon_shop"},
        {"BtnVip", "worldmap/vip", "VipScene", false, "Worldmap/icon_vip"},
        {"BtnQuest", "worldmap/quest", "QuestScene", false, "Worldmap/icon_quest"},
        {"BtnEncyclopedia", "worldmap/encyclopedia", "EncyclopediaScene", false, "Worldmap/icon_encyclopedia"},
        {"BtnEvent", "worldmap/event", "EventScene", false, "Worldmap/icon_event"},
        {"BtnTournament", "worldmap/tournament", "TournamentScene", false, "Worldmap/icon_tournament", [] {
             const auto& open = StateServices::Hooks().checkOpenTournament;
             return open && open();
         }},
    };
    auto opens = [self](engine::ui::Button* b, const Entry& e) {
        std::string scene = e.scene;
        bool popup = e.popup;
        b->onClick().AddListener([self, scene, popup] {
            if (auto* s = self.Get()) s->OnClickOpen(scene, popup);
        });
    };
    // The main features, a row of tiles along the bottom edge, centred.
    const float first = -kBottomStep * (static_cast<float>(std::size(entries)) - 1) / 2;
    float x = first;
    for (const Entry& e : entries) {
        auto* b = FeatureTile(bar, e.name, e.key, e.icon, kBottomTile, {x, kBottomRowY});
        opens(b, e);
        if (e.shown) shownWhen_.emplace_back(b->gameObject(), e.shown);
        bottomRow_.emplace_back(b->gameObject());
        x += kBottomStep;
    }
    // The small features, tiles at the right edge in the strip above the map's buttons: the daily
    // calendar over the reward-video ladder, and beside them the fold-out group ("Extra") whose
    // toggle opens the crystal mine and the hero trial in a column to its left, inside the strip.
    auto featureTile = [&](Object* parent, const Entry& e, engine::Vec2 at) {
        auto* b = FeatureTile(parent, e.name, e.key, e.icon, kSideTile, at);
        opens(b, e);
        return b;
    };
    featureTile(bar, {"BtnDailyGift", "worldmap/tile_daily_gift", "RollupScene", true, "Worldmap/icon_daily_gift"},
                {kRightColumnX, kSideRowY[0]});
    featureTile(bar, {"BtnRewardVideo", "worldmap/tile_reward_video", "RewardVideoScene", false, "Worldmap/icon_reward_video"},
                {kRightColumnX, kSideRowY[1]});
    {
        // The group's area covers its toggle and the two columns that fold out beside it.
        const float toggleX = kRightColumnX - kSideStep, gridX = toggleX - kSideStep, farX = gridX - kSideStep;
        const float top = kSideRowY[0] + kSideTile.y / 2, bottom = kSideRowY[1] - kSideTile.y / 2;
        const engine::Vec2 centre{(farX + toggleX) / 2, (top + bottom) / 2};
        const engine::Vec2 size{3 * kSideStep, top - bottom};
        Object* group = ScreenWidgets::Stretch(bar, "Extra");
        engine::ui::RectTransform::Of(group)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
        auto* toggle = FeatureTile(group, "BtnExtra", "worldmap/more", "", kSideTile,
                                   {toggleX - centre.x, kSideRowY[0] - centre.y});
        auto* icon = ScreenWidgets::Label(toggle->gameObject(), "Icon", "+", {44, 44}, {0, 12}, 40);
        icon->SetRaycastTarget(false);
        ScreenWidgets::OnClick(toggle, this, &WorldMapController::OnClickExtraBtn);
        Object* grid = ScreenWidgets::Panel(group, "Grid", {kSideStep + kSideTile.x + 8, size.y},
                                            {(gridX + farX) / 2 - centre.x, 0});
        const float half = (kSideRowY[0] - kSideRowY[1]) / 2, column = kSideStep / 2;
        featureTile(grid, {"BtnCrystalMine", "worldmap/crystal_mine", "CrystalMinePopUp", false, "Worldmap/icon_crystal_mine"},
                    {column, half});
        featureTile(grid, {"BtnTrialHero", "worldmap/trial_hero", "TrialHeroScene", false, "Worldmap/icon_trial_hero"},
                    {column, -half});
        featureTile(grid, {"BtnFacebook", "worldmap/facebook", "FacebookScene", true, "Worldmap/icon_facebook"},
                    {-column, half});
        grid->SetActive(false);
        groupItemExtra = group;
        gridItemExtra = grid;
        iconExtra = icon->gameObject();
    }
    // The offerwall: crystals for the network's offers, stacked with the offers when shown.
    auto* offerwall = WorldMapTiles::EventTile(bar, "BtnOfferwall", "worldmap/offerwall");
    offerwall->onClick().AddListener([] { OfferwallManager::Instance().ShowOfferwall(OfferWallPlacementType::WORLD_MAP); });
    // Each feature button carries the badge of its kind.
    const std::pair<const char*, BadgeType> badges[] = {
        {"BtnHero", BadgeType::HeroRoom},          {"BtnUpgrade", BadgeType::Upgrade},
        {"BtnShop", BadgeType::Shop},              {"BtnVip", BadgeType::Vip},
        {"BtnQuest", BadgeType::Quest},            {"BtnTournament", BadgeType::TournamentReward},
        {"BtnDailyGift", BadgeType::DailyGift},    {"Extra/Grid/BtnCrystalMine", BadgeType::CrystalMine},
        {"Extra/Grid/BtnTrialHero", BadgeType::TrialHero},    {"BtnRewardVideo", BadgeType::AdsRewardVideo},
        {"Extra/Grid/BtnFacebook", BadgeType::Facebook},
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
        for (const char* child : {"Extra/Grid/BtnCrystalMine", "Extra/Grid/BtnTrialHero", "Extra/Grid/BtnFacebook"})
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
    auto* settings = FeatureTile(bar, "BtnSetting", "worldmap/setting", "Worldmap/icon_setting", kSideTile,
                                 {kRightColumnX, kTopRowY});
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
        auto* down = FeatureTile(themes, "BtnThemes", "worldmap/tile_themes", "Worldmap/icon_themes", kSideTile,
                                 {-kRightColumnX, kTopRowY});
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

void WorldMapController::StackBottomRow() {
    std::vector<Object*> shown;
    for (const auto& ref : bottomRow_)
        if (Object* b = ref.Get(); b && b->activeSelf()) shown.push_back(b);
    float x = -kBottomStep * (static_cast<float>(shown.size()) - 1) / 2;
    for (Object* b : shown) {
        b->SetLocalPosition({x, kBottomRowY, b->localPosition().z});
        x += kBottomStep;
    }
}

void WorldMapController::StackLeftButtons() { StackEdgeTiles(); }

void WorldMapController::StackEdgeTiles() {
    // The shown tiles of the running events (left group) and of the open offers (right group).
    std::vector<Object*> events, offers;
    for (const auto& ref : WorldMapEvents::leftButtons)
        if (Object* b = ref.Get(); b && b->activeSelf()) events.push_back(b);
    for (const auto& ref : offerButtons_)
        if (Object* b = ref.Get(); b && b->activeSelf()) offers.push_back(b);
    if (Object* o = btnOfferwall.Get(); o && o->activeSelf()) offers.push_back(o);
    const std::vector<EdgeSlot> slots = EdgeSlots(int(events.size()), int(offers.size()));
    size_t at = 0;
    auto place = [](Object* b, engine::Vec2 slot) {
        // Every tile is a child of the menu or of a stretched group over it: the same space.
        const engine::Vec3 p{slot.x, slot.y, b->localPosition().z};
        if (auto* swing = b->GetComponent<SwingController>()) swing->Anchor(p);
        else b->SetLocalPosition(p);
    };
    for (Object* b : events) place(b, slots[at++].at);
    for (Object* b : offers) place(b, slots[at++].at);
}

std::vector<WorldMapController::EdgeSlot> WorldMapController::EdgeSlots(int events, int offers) {
    // The offers take the top row first; then the strip's two rows fill by columns, the events'
    // from the left edge and the offers' from the fold-out, until the groups would meet; the
    // rest go to the bottom row's corners (the events' left, the offers' right). Past all of
    // that a group goes on in the strip, past the other's columns.
    const float rowY[2] = {kSideRowY[0], kSideRowY[1]};
    const int topOffers = std::min(offers, kTopRowSlots);
    int stripEvents = events, stripOffers = offers - topOffers;
    int cornerEvents = 0, cornerOffers = 0;
    auto columns = [](int n) { return (n + 1) / 2; };
    const int stripColumns = int((kOffersFirstX - kEventsFirstX) / kTileStep) + 1;
    while (columns(stripEvents) + columns(stripOffers) > stripColumns) {
        const bool eventsMove = cornerEvents < kCornerSlots && (stripEvents >= stripOffers || cornerOffers >= kCornerSlots);
        if (eventsMove) {
            --stripEvents;
            ++cornerEvents;
        } else if (cornerOffers < kCornerSlots) {
            --stripOffers;
            ++cornerOffers;
        } else {
            break;
        }
    }
    std::vector<EdgeSlot> out;
    const float cornerY = kBottomRowY;
    for (int i = 0; i < stripEvents; ++i) out.push_back({{kEventsFirstX + kTileStep * float(i / 2), rowY[i % 2]}, EdgeSlot::EVENTS});
    for (int i = 0; i < cornerEvents; ++i) out.push_back({{-kRightColumnX + kTileStep * float(i), cornerY}, EdgeSlot::EVENTS});
    for (int i = 0; i < topOffers; ++i) out.push_back({{kTopRowFirstX - kTileStep * float(i), kTopRowY}, EdgeSlot::OFFERS});
    for (int i = 0; i < stripOffers; ++i) out.push_back({{kOffersFirstX - kTileStep * float(i / 2), rowY[i % 2]}, EdgeSlot::OFFERS});
    for (int i = 0; i < cornerOffers; ++i) out.push_back({{kRightColumnX - kTileStep * float(i), cornerY}, EdgeSlot::OFFERS});
    return out;
}

// ---- Offer buttons ----

void WorldMapController::BuildOffers(Object* bar) {
    // The shop's offers, a column left of the feature buttons; only the open ones are shown,
    // stacked from the top.
    Object* column = ScreenWidgets::Stretch(bar, "Offers");
    engine::Ref<WorldMapController> self(this);
    auto make = [&](const char* name, const char* key) { return SalebundleButtonUI::Create(column, name, key); };
    _firstIAPBundleUI = make("BtnFirstPurchase", "worldmap/first_purchase");
    _firstIAPBundleUI->callback = [self] {
        if (auto* s = self.Get()) s->OnFirstIAPBunddleButtonClick();
    };
    _firstIAPBundleUI->SetTimeRemain(false, 0);
    investItem = WorldmapInvestItemUI::Create(column, "BtnInvest", "worldmap/invest_name");
    investItem->BaseButtonUI::SetData(NoParamCallback::Owned(investItem.Get(), [self] {
        if (auto* s = self.Get()) s->OnClickBtnInvest();
    }));
    WorldMapBadge::Attach(investItem->gameObject(), BadgeType::Invest, WorldMapTiles::BadgeCorner(true));
    beginnerPack = make("BtnBeginnerPack", "worldmap/beginner_pack");
    expertPack = make("BtnExpertPack", "worldmap/expert_pack");
    expertPack->SetTimeRemain(false, 0);
    expertPack->callback = [self] {
        if (auto* s = self.Get()) s->OnClickBtnSalebundle(BUNDLE_EXPERT);
    };
    championBundle = WorldMapChampionPackageButtonUI::Create(column, "BtnChampionBundle", "worldmap/champion_bundle");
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

void WorldMapController::StackOfferButtons() { StackEdgeTiles(); }
