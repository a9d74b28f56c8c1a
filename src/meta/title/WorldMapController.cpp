/*
 * Builds the world map screen in code and runs it: two scrollable map pages, the menu with its
 * badges and offers, and the start of a battle. Awake creates the objects, OnSet takes a battle
 * result or a map request, OnShow consumes it, and Start scrolls to the player's progress and asks
 * for the event schedule. Map choices meet in SelectMap, which opens the hero selection, whose
 * answer leads to PlayGame. The arrival chain, run from OnShow and from the schedule's answer,
 * opens at most one popup per visit. Saved records are read through BaseUser, while StartGameData
 * carries the chosen map, mode and difficulty into the battle.
 */
#include "meta/title/WorldMapController.h"
#include "foundation/events/AddOnce.h"
#include "meta/title/WorldMapEvents.h"

#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "battle/core/StartGameData.h"
#include "data/hub/BaseData.h"
#include "data/heroes/HeroData.h"
#include "server/analytics/ZQAnalytics.h"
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
#include "meta/title/ButtonMapUI.h"
#include "meta/title/WorldMapLayout.h"
#include "meta/title/WorldMapSettingScene.h"
#include "meta/title/WorldMapArrival.h"
#include "meta/title/WorldMapWidgets.h"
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

namespace {
// Fetched through BaseUser at each use and not cached, so code here sees the record as it stands
// after a refresh.
Info& InfoRec() { return BaseUser::Instance().InfoData(); }
int NumberOfMaps() { return int(InfoRec().Maps.size()); }
} // namespace

// ---- Theme bar ----

void WorldmapThemeController::RefreshData() {
    // Buttons and pictures are paired by index. A button without a picture gets an empty name, and
    // those from index OPEN_THEMES on are set up as closed. The click handler holds a plain
    // `this`, so this controller has to outlive its buttons.
    for (size_t i = 0; i < btns.size(); ++i)
        if (auto* b = btns[i].Get())
            b->SetData(i < sprites.size() ? sprites[i] : std::string(),
                       [this](WorldmapType type) { HandleOnClick(type); }, int(i) < OPEN_THEMES);
}

void WorldmapThemeController::SetData() {
    RefreshData();
    // Only a stored 1 opens the second page; a missing value or any other number falls back to the
    // first.
    const int stored = engine::PlayerPrefs::GetInt(PREF_KEY, 0);
    OpenWorldmap(stored == 1 ? WorldmapType::Worldmap1 : WorldmapType::Worldmap0);
}

// Makes one page current: the matching button is selected, the others are deselected, and the
// choice is stored for the next SetData. Calling it again with the same page is harmless.
void WorldmapThemeController::OpenWorldmap(WorldmapType type) {
    current = type;
    for (auto& ref : btns)
        if (auto* b = ref.Get()) {
            if (b->worldmapType == type) b->Select();
            else b->Deselect();
        }
    TutorialData& tutorial = BaseUser::Instance().TutorialData();
    // Opening the second page counts as the tutorial step only once map 19 is unlocked.
    // UpdateAutoSelectWorldmap tests the same two conditions before it opens that page by itself.
    if (type == WorldmapType::Worldmap1 && InfoRec().CheckUnlockMap(19) && !tutorial.IsCompleteSelectWorldmap2())
        tutorial.SetCompleteWorldmap1();
    engine::PlayerPrefs::SetInt(PREF_KEY, int(type));
    UpdateBadge();
}

void WorldmapThemeController::UpdateBadge() {
    // The two open themes carry no news of their own.
    for (size_t i = 0; i < badges.size() && i < size_t(OPEN_THEMES); ++i)
        if (auto* b = badges[i].Get()) b->SetActive(false);
}

// Called at each OnEnable; it brings the player to the second page as long as map 19 is unlocked
// and the tutorial step is still open. After that the player's own choice of page stands.
void WorldmapThemeController::UpdateAutoSelectWorldmap() {
    if (InfoRec().CheckUnlockMap(19) && !BaseUser::Instance().TutorialData().IsCompleteSelectWorldmap2())
        OpenWorldmap(WorldmapType::Worldmap1);
}

// ---- Building ----

void WorldMapController::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    // A window of another shape than the design shows more of the map around the same layout:
    // the canvas grows to fill it (no bars, nothing of the menu cut off).
    if (auto* c = canvas->GetComponent<engine::ui::Canvas>()) c->SetScreenMatchMode(engine::ui::ScreenMatchMode::Expand);
    Object* viewport = ScreenWidgets::Stretch(canvas, "Scroll");
    viewport->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.15f, 0.1f, 1});
    viewport->AddComponent<engine::ui::RectMask2D>();
    auto* sr = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll = sr;
    Object* content = Object::Create("Content", viewport);
    const WorldMapLayout& layout = WorldMapLayout::Get();
    // The content takes the size of the first page, and both pages are stretched over it, so they
    // share one scroll range.
    const engine::Vec2 size = layout.Page(0).size;
    engine::ui::RectTransform::Of(content)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    sr->SetContent(engine::ui::RectTransform::Of(content));
    sr->SetViewport(engine::ui::RectTransform::Of(viewport));
    contentUI = content;
    BuildPages(content);
    // The map opens at the start of the road, where map 0 lies.
    sr->SetNormalizedPosition({0, 0});
    // A transparent sheet much larger than the screen. It stays inactive except while
    // IEScrollSideMap moves the map, and OnShow switches it off again in case that routine didn't
    // reach its end.
    shieldImg = ScreenWidgets::Image(canvas, "Shield", {4000, 4000}, {0, 0}, {0, 0, 0, 0});
    shieldImg->gameObject()->SetActive(false);
    // The menu is made after the pages because it links the theme buttons to `pages_` and listens
    // to the scroll view.
    BuildMenu(canvas);
    // The player's currencies over the map, beside the page buttons.
    CurrencyBar::Create(canvas, "CurrencyBar",
                        {{"Gem", UiSkin::CurrencyIcon("gem"), [] { return double(BaseUser::Instance().MoneyData().Gem()); }},
                         {"Crystal", UiSkin::CurrencyIcon("crystal"),
                          [] { return double(BaseUser::Instance().MoneyData().Crystal()); }}},
                        {176, 22});
}

// Creates the pages, then the map buttons, then the side-map button. At most two pages are built,
// and the layout must hold at least one, since the first is used unconditionally. With a single
// page the buttons of the second land on the first.
void WorldMapController::BuildPages(Object* content) {
    const WorldMapLayout& layout = WorldMapLayout::Get();
    engine::Ref<WorldMapController> self(this);
    std::vector<Object*> pages;
    for (size_t p = 0; p < layout.pages.size() && p < 2; ++p) {
        Object* page = ScreenWidgets::Stretch(content, "Page" + std::to_string(p));
        auto* bg = ScreenWidgets::Image(page, "Background", layout.pages[p].size, {0, 0}, {1, 1, 1, 1});
        bg->SetSprite(layout.pages[p].background);
        for (size_t d = 0; d < layout.decorations.size(); ++d) {
            const WorldMapDecoration& deco = layout.decorations[d];
            if (deco.page != int(p)) continue;
            auto* im = ScreenWidgets::Image(page, "Decoration" + std::to_string(d), deco.size, deco.position, {1, 1, 1, 1});
            im->SetSprite(deco.sprite);
            // Decorations are pictures only; as raycast targets they could catch taps meant for
            // what lies beneath.
            im->SetRaycastTarget(false);
        }
        Object* buttons = ScreenWidgets::Stretch(page, "Maps");
        pages.push_back(buttons);
        pages_.emplace_back(page);
    }
    btnMapContents0 = pages[0];
    btnMapContents1 = pages.size() > 1 ? pages[1] : pages[0];
    // The larger of the saved maps and the content's maps, so there is a button for both. With 20
    // records and 40 maps in the content, buttons 20 to 39 are created too and SetMapUI hides them
    // until a record exists.
    const int count = std::max(NumberOfMaps(), StateServices::Content().MaxNumberMap);
    for (int i = 0; i < count; ++i) {
        WorldMapButtonPlace place = layout.Place(i);
        Object* parent = place.page == 0 ? btnMapContents0.Get() : btnMapContents1.Get();
        ButtonMapUI* b = ButtonMapUI::Create(parent, "Map" + std::to_string(i), place.position);
        b->id = i;
        // The base class is named because ButtonMapUI has its own SetData for the map record,
        // which hides this one.
        b->BaseButtonUI::SetData(NoParamCallback::Owned(b, [self, bref = engine::Ref<ButtonMapUI>(b)] {
            if (auto* s = self.Get()) s->OnClickBtnMap(bref.Get());
        }));
        listBtnMap.emplace_back(b);
    }
    if (!listBtnMap.empty())
        if (auto* first = listBtnMap[0].Get()) {
            // A child of the first map button, so it moves with it. OnSet shows it only while map
            // 0 has no star.
            auto* marker = ScreenWidgets::Label(first->gameObject(), "StartHere", LocalizeUtils::GetText("worldmap/start_here"),
                                                {220, 40}, {0, 90}, 24);
            startHereGo = marker->gameObject();
        }
    // The regions beyond the last map: one side-map button on the second page.
    Object* sidePage = btnMapContents1.Get();
    const engine::Vec2 psize = layout.Page(1).size;
    // Measured from the page's middle, this puts the button 260 units left of the right edge and
    // 200 above the bottom. On a page 2000 wide x is 1000 - 260 = 740.
    sideMapBtn.emplace_back(SideMapBtnUI::Create(sidePage, "SideMap0", {psize.x / 2 - 260, -psize.y / 2 + 200}));
}

void WorldMapController::BuildMenu(Object* canvas) {
    engine::Ref<WorldMapController> self(this);
    Object* bar = ScreenWidgets::Stretch(canvas, "Menu");
    // The menu is laid out on the design's 1280x720, hanging from the top of the screen: a
    // taller window shows more of the map under the bottom bar.
    engine::ui::RectTransform::Of(bar)->Set({0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -360}, {0, 720});
    // `popup` chooses between a popup over the map and a screen of its own in OnClickOpen. `key`
    // is the text's localisation key, and `name` is also used further down to find the button
    // again.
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
             // An empty hook counts as closed.
             const auto& open = StateServices::Hooks().checkOpenTournament;
             return open && open();
         }},
    };
    // One row along the bottom edge, centred, as many buttons as there are entries.
    constexpr float kStep = 158, kWidth = 150;
    // Centres the row: eight entries start at -158 * 7 / 2 = -553 and end at 553. With half a
    // button added the row reaches 628 on either side, inside the 640 of a 1280-wide design.
    const float first = -kStep * (static_cast<float>(std::size(entries)) - 1) / 2;
    float x = first;
    float upgradeX = first;
    for (const Entry& e : entries) {
        if (std::string(e.name) == "BtnUpgrade") upgradeX = x;
        auto* b = ScreenWidgets::Button(bar, e.name, LocalizeUtils::GetText(e.key), {kWidth, 70}, {x, -310});
        // Eight to a row: a smaller face keeps the longer names inside their button.
        if (auto* label = ScreenWidgets::LabelOf(b->gameObject())) label->SetFontSize(21);
        // Copied into strings of its own, because the entry table is gone by the time the button
        // is tapped.
        std::string scene = e.scene;
        bool popup = e.popup;
        b->onClick().AddListener([self, scene, popup] {
            if (auto* s = self.Get()) s->OnClickOpen(scene, popup);
        });
        // A button with a condition is kept together with it; entries without one are not listed
        // and stay shown.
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
    // The buttons are 56 high, so the first centre at kMenuTop - 28 puts the top edge on kMenuTop.
    // The step of 64 leaves 8 units between two buttons.
    for (const Entry& e : {Entry{"BtnDailyGift", "worldmap/daily_gift", "RollupScene", true},
                           Entry{"BtnRewardVideo", "worldmap/reward_video", "RewardVideoScene", false}}) {
        featureButton(bar, e, {515, y});
        y -= 64;
    }
    {
        // The group's area covers its toggle and the grid that folds out under it.
        Object* group = ScreenWidgets::Stretch(bar, "Extra");
        // The toggle stands 80 above the group's middle, which is the next place in the column.
        // Taking y as 0, the group spans 36 to -196 and the grid -76 to -244, so neither rectangle
        // covers the other and Update has to test both.
        engine::ui::RectTransform::Of(group)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {515, y - 80}, {236, 232});
        auto* toggle = ScreenWidgets::Button(group, "BtnExtra", "", {220, 56}, {0, 80});
        auto* icon = ScreenWidgets::Label(toggle->gameObject(), "Icon", "+", {60, 60}, {0, 0}, 44);
        // The icon lies over the toggle and would otherwise take the press itself.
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
    // Buttons are found by the names given above, with a path for those inside the group, so a
    // renamed button silently loses its badge. The badge sits 10 units inside the upper right
    // corner: {65, 25} on a button of 150 by 70.
    for (const auto& [name, type] : badges)
        if (Object* b = bar->FindChild(name)) {
            const engine::Vec2 size = engine::ui::RectTransform::Of(b)->sizeDelta();
            WorldMapBadge::Attach(b, type, {size.x / 2 - 10, size.y / 2 - 10});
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
    // The list is shared and outlives this screen, so it is emptied before the hook builds the
    // buttons; otherwise those of an earlier map would be stacked as well.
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
        // Rows stand at 88, 0 and -88. The first two carry a page's type, the third carries None
        // and the side-map picture when the layout has no third page.
        for (int t = 0; t < 3; ++t) {
            const std::string picture = t < int(layout.pages.size()) ? layout.pages[size_t(t)].background : "Worldmap/side_map";
            auto* b = WorldmapSelectThemeUI::Create(panel, "Theme" + std::to_string(t),
                                                    LocalizeUtils::GetText("worldmap/theme_" + std::to_string(t)), picture,
                                                    {160, 72}, {0, 88.0f - 88 * t},
                                                    t < 2 ? static_cast<WorldmapType>(t) : WorldmapType::None);
            if (t < int(pages_.size())) b->worldmapGo.emplace_back(pages_[size_t(t)]);
            // A second listener on the same button folds the drop-down away after a choice.
            if (auto* button = b->btn.Get())
                button->onClick().AddListener([otherRef] {
                    if (auto* o = otherRef.Get()) o->OnClickHideOther();
                });
            // The three lists are read by the same index later, so an entry has to be added to all
            // of them in the same order.
            worldmapThemeController.btns.emplace_back(b);
            worldmapThemeController.sprites.push_back(picture);
            worldmapThemeController.badges.emplace_back(MakeBadgeDot(b->gameObject(), {72, 28}));
        }
        panel->SetActive(false);
        // While the map scrolls, its buttons move beneath balloons that hang in the fixed menu, so
        // the balloons are placed anew at each change.
        if (auto* sr = scroll.Get())
            sr->onValueChanged().AddListener([otherRef, self](engine::Vec2 p) {
                if (auto* o = otherRef.Get()) o->OnScrollValueChanged(p);
                if (auto* s = self.Get()) s->KeepBalloonsClear();
            });
    }
    userInfo = UserInfoUI::Create(bar, "UserInfo", {40, 312});
}

// Opens or folds the extra group, depending on whether the grid is active. Turning the plus sign
// by 45 degrees makes it a cross while the group is open. A negative count for the hero trial
// posts nothing.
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
    // Posted after the grid has been activated, so that the badge inside it is there to receive
    // the value.
    UpdateBadgeCrystalMine();
    // The hero trial's marker sits in the group too and listens only while it is shown.
    if (const int trial = BadgeCount(BadgeType::TrialHero); trial >= 0) PostBadge(BadgeType::TrialHero, trial);
}

// Lists the areas a balloon must not cover, in the units of `space`: active map buttons with their
// locks, active side-map buttons and the menu's buttons. It is worked out anew at each call
// because scrolling changes the result.
std::vector<engine::LocalRect> WorldMapController::FloatingKeepClear(Object* space) const {
    std::vector<engine::LocalRect> out;
    if (!space) return out;
    // A rectangle of canvas space in `space`'s units (nothing here is turned).
    auto local = [space](const engine::LocalRect& r) {
        // Two opposite corners are enough without rotation. Taking the minimum and the absolute
        // difference keeps width and height positive even if the space is mirrored.
        const engine::Vec2 a = space->InverseTransformPoint({r.x, r.y});
        const engine::Vec2 b = space->InverseTransformPoint({r.x + r.w, r.y + r.h});
        return engine::LocalRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    // A shown object with everything drawn under it (a map button's stars hang below it).
    auto drawnBounds = [](Object* o) {
        // Starts from the object's own rectangle, so a button with no active graphic still takes
        // up its place.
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
                // Walks up from the button to the bar. A button that belongs to a balloon is
                // skipped, or the balloon would try to keep clear of itself.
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

void WorldMapController::Update() {
    // An open group closes when the player holds the pointer anywhere outside it.
    Object* group = groupItemExtra.Get();
    Object* grid = gridItemExtra.Get();
    if (!group || !grid || !grid->activeSelf() || !engine::Input::GetMouseButton(0)) return;
    auto* canvas = engine::ui::Canvas::Of(group);
    if (!canvas) return;
    // The pointer comes in screen coordinates and the rectangles are in canvas space, so it is
    // converted before the two tests.
    const engine::Vec2 at = canvas->FromScreen(engine::Input::mousePosition());
    if (engine::ui::RectTransform::Of(grid)->ContainsWorldPoint(at) ||
        engine::ui::RectTransform::Of(group)->ContainsWorldPoint(at))
        return;
    // The grid is known to be active here, so the toggle can only fold it.
    OnClickExtraBtn();
}

// The one entry for the menu's screens and popups. The event screen is logged and then opened like
// the others, the tournament goes through its own handler, and the settings get a callback with
// which they can ask for a reload or the title screen.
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
        // The callback holds a weak reference, so an answer that comes after the map has been
        // destroyed does nothing.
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
    // The time mark is set in the callback and not here, so the loading of the screen isn't
    // counted as time spent in it.
    if (kTimed.count(sceneName)) {
        m->AddScreen(sceneName, {}, NxCallBackDelegate([](NxController*) { TimeManager::Instance().SetTimeCountCurrent(); }));
        return;
    }
    m->AddScreen(sceneName);
}

// ---- Life cycle ----

void WorldMapController::OnEnable() {
    // Brings the map up to date whenever it becomes active, also when a screen over it closes. The
    // play time, quests, badges and theme bar are refreshed here; the buttons remembered by
    // OnDisable follow at the end of the frame.
    CheckRequestAds();
    if (WorldMapEvents::updateEventData) WorldMapEvents::updateEventData();
    // The daily and weekly quests are counted again before their badge is.
    BaseUser::Instance().DailyQuestUserData().CalculateQuest();
    BaseUser::Instance().WeeklyQuestUserData().CalculateQuest();
    UpdateBadge();
    RegisterBadgeReloadWorldmap();
    AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
    // Converts seconds to hours and adds only the part since the last visit. At 7200 seconds with
    // timeGame at 1.5, hours is 2.0 and 0.5 is added; timeGame then becomes 2.0.
    const float hours = float(engine::Time::realtimeSinceStartup() / 3600.0);
    analytics.AddTimeOnlineGame(hours - timeGame);
    timeGame = hours;
    analytics.AddStackSaveData();
    StartRoutine(IReloadMapUI());
    UpdateSideMap();
    worldmapThemeController.UpdateBadge();
    worldmapThemeController.UpdateAutoSelectWorldmap();
    worldmapThemeController.RefreshData();
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), EventID::ONWORLDMAP_ACTIVE);
    analytics.CheckAndSetDailyDay();
}

void WorldMapController::OnDisable() {
    RemoveReloadBadgeWorldmap();
    // PlayGame clears this flag, so leaving for a battle remembers no buttons and just restores
    // the flag. Any other way of leaving falls through to the lines below.
    if (!canReloadMapUI) {
        canReloadMapUI = true;
        return;
    }
    const int n = int(listBtnMap.size());
    // Remembers the current map's button and the one after it for ReloadMapUI. With idMapCurrent
    // at 4 these are buttons 4 and 5; at -1, when no map has a star, neither is set, and the last
    // map has no follower.
    if (idMapCurrent >= 0 && idMapCurrent + 1 < n) newMap = listBtnMap[size_t(idMapCurrent + 1)];
    if (idMapCurrent >= 0 && idMapCurrent < n) currentMap = listBtnMap[size_t(idMapCurrent)];
}

void WorldMapController::OnSet(const std::any& d) {
    if (auto* marker = startHereGo.Get(); marker && NumberOfMaps() > 0) marker->SetActive(InfoRec().Maps[0].Star <= 0);
    // The payload is either a battle result or a request to open a map; another type changes
    // neither field. The result is kept until SetMapUI has used it, the request until the arrival
    // chain takes it.
    if (const auto* result = std::any_cast<RewardGamePlayData>(&d)) data = *result;
    else if (const auto* select = std::any_cast<WorldmapSelectMapData>(&d)) dataSelectMap = *select;
    // Back from a battle: a new visit.
    if (d.has_value()) arrivalOfferedThisVisit = false;
    if (SoundManager* s = SoundManager::Instance()) s->SetStateMusicEnvironment(true);
}

void WorldMapController::OnShow() {
    AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
    // Moves the progress mark forward only: winning map 3 again when the mark stands at 10 changes
    // nothing.
    if (data && data->isVictory && analytics.numberMapCurrent < StartGameData::selectedMapId) {
        analytics.numberMapCurrent = StartGameData::selectedMapId;
        analytics.AddStackSaveData();
    }
    if (auto* m = NxSceneManager::Instance()) m->HideLoading(false);
    if (auto* s = shieldImg.Get()) s->gameObject()->SetActive(false);
    // Until the first tutorial is complete, the map leads straight into a battle with heroes 0 and
    // 2 and skips the hero selection.
    if (!BaseUser::Instance().TutorialData().IsCompletFirstTutorial()) {
        StartGameData::Reset();
        // Static because its address is passed on: the list still exists after this method has
        // returned. The heroes are assigned again on each pass.
        static std::vector<int> firstHeroes;
        firstHeroes = {0, 2};
        StartGameData::ChooseHeroes(&firstHeroes);
        PlayGame(PopupCallbackType::Play);
    }
    if (SoundManager* s = SoundManager::Instance()) s->PlayMusicMenu(0, data.has_value());
    // Skipped while the event schedule is unanswered; the callback in UpdateAllEvent starts the
    // chain in that case.
    if (isUpdateAllEvent) RunArrivalChain();
    // Comes last because it clears `data`, which the progress mark and the menu music above still
    // need.
    SetMapUI();
}

void WorldMapController::Start() {
    // Set-up below is done once per screen, even if Start is called again. The listeners it adds
    // are removed in OnDestroy.
    if (firstFrameDone_) return;
    firstFrameDone_ = true;
    SetCanProcessBackKey(true);
    // Time may have been slowed or stopped before, and the map's waits and animations need the
    // normal speed.
    engine::Time::SetTimeScale(1);
    worldmapThemeController.SetData();
    int last = LastStarredMap();
    // With map 19 as the last one starred and its button active, the view goes to map 20 instead.
    // CalculatePosition ignores the number if no such button exists.
    if (last == 19 && listBtnMap.size() > 19 && listBtnMap[19].Get() && listBtnMap[19]->gameObject()->activeSelf()) last = 20;
    // Without a starred map the value is -1, CalculatePosition returns at once, and the view stays
    // at the start of the road.
    StartRoutine(IEScrollToMapId(last));
    if (auto* d = EventDispatcher::Instance)
        d->RegisterListener(EventID::SELECT_MAP_WORLDMAP, this, &WorldMapController::HandleSelectMapWorldmap);
    auto newDay = EventManager::NoParamEvent::Handler::Bind(this, &WorldMapController::HandleNewDay);
    AddOnce(EventManager::OnNewDay, newDay);
    UpdateAllEvent();
    // The offerwall button only while the ad network has an offerwall to show.
    if (auto* o = btnOfferwall.Get()) o->SetActive(engine::platform::RewardedVideo::Network().IsOfferwallAvailable());
    // Runs after the offerwall button has been shown or hidden, because hidden buttons take no
    // place in the stack.
    StackOfferButtons();
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &WorldMapController::GetOfferwall, 2.0f);
}

void WorldMapController::GetOfferwall() {
    // Drops a call that is still waiting, so an early direct call isn't followed by the delayed
    // one. The network is asked again here because the answer may have changed since Start.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &WorldMapController::GetOfferwall);
    if (engine::platform::RewardedVideo::Network().IsOfferwallAvailable()) OfferwallManager::Instance().GetOWCredits();
}

// Undoes the listeners and delayed calls made with this object. A new listener or Invoke in this
// class needs its counterpart here, or it could be called on a destroyed screen. Handlers are
// bound again from the same object and method to be found for removal.
void WorldMapController::OnDestroy() {
    RemoveReloadBadgeWorldmap();
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &WorldMapController::GetOfferwall);
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &WorldMapController::UpdateBadgeCrystalMine);
    if (auto* d = EventDispatcher::Instance)
        d->RemoveListener(EventID::SELECT_MAP_WORLDMAP, this, &WorldMapController::HandleSelectMapWorldmap);
    EventManager::OnNewDay.Remove(EventManager::NoParamEvent::Handler::Bind(this, &WorldMapController::HandleNewDay));
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &WorldMapController::HandleOnRestoreData));
}

void WorldMapController::UpdateAllEvent() {
    auto restore = EventManager::NoParamEvent::Handler::Bind(this, &WorldMapController::HandleOnRestoreData);
    // Added through AddOnce, so a repeated call doesn't make the restore run twice.
    AddOnce(EventManager::OnRestoreData, restore);
    engine::Ref<WorldMapController> self(this);
    // The schedule may answer after the map has been left, hence the weak reference.
    // isUpdateAllEvent has to be set before the chain runs, because the live events' steps refuse
    // to open until it is true.
    auto done = [self] {
        auto* s = self.Get();
        if (!s) return;
        s->UpdateBadge();
        s->isUpdateAllEvent = true;
        s->RunArrivalChain();
    };
    if (WorldMapEvents::fetchSchedule) WorldMapEvents::fetchSchedule(done);
    else done();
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
        // Wraps when the button's lower edge would pass kMenuFloor. The second test keeps the
        // first button of a column in place, so one taller than the whole strip doesn't leave an
        // empty column behind.
        if (y - size.y < kMenuFloor && y < kMenuTop) {
            x += kColumn;
            y = kMenuTop;
        }
        // y is the upper edge, and the position is the button's middle. A button 60 high at the
        // top stands at kMenuTop - 30, and the next one begins at kMenuTop - 70.
        b->SetLocalPosition({x, y - size.y / 2, b->localPosition().z});
        y -= size.y + kGap;
    }
}

// ---- Map buttons ----

int WorldMapController::LastStarredMap() {
    // Searches from the end, so gaps don't matter: stars of 3, 0, 2, 0 give map 2. Without any
    // star the result is -1, which callers have to expect.
    const auto& maps = InfoRec().Maps;
    for (int i = int(maps.size()) - 1; i >= 0; --i)
        if (maps[size_t(i)].Star > 0) return i;
    return -1;
}

// Fills the map buttons from the saved records and hides those without a record. It also decides
// which map counts as current and uses up the battle result.
void WorldMapController::SetMapUI() {
    const int idCompleteCurrent = LastStarredMap();
    Info& info = InfoRec();
    for (size_t i = 0; i < listBtnMap.size(); ++i) {
        ButtonMapUI* b = listBtnMap[i].Get();
        if (!b) continue;
        b->id = int(i);
        if (int(i) < int(info.Maps.size())) b->SetData(&info.Maps[i], idCompleteCurrent);
        else b->gameObject()->SetActive(false);
    }
    // After a victory this is the map just played, even if it was an old one: winning map 3 with
    // progress at 10 gives 3. Otherwise it is the last starred map, or -1.
    idMapCurrent = data && data->isVictory ? StartGameData::selectedMapId : idCompleteCurrent;
    // Cleared so that showing the map again later doesn't treat the same victory as new.
    data.reset();
}

// Refreshes the two buttons remembered in OnDisable, then drops them, so each is reloaded once per
// return to the map. Empty references are skipped.
void WorldMapController::ReloadMapUI(int id) {
    if (auto* b = currentMap.Get()) b->ReloadData(id);
    currentMap = {};
    if (auto* b = newMap.Get()) b->ReloadData(id);
    newMap = {};
}

void WorldMapController::OnClickBtnMap(ButtonMapUI* btn) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::POPUP_OPEN);
    if (!btn) return;
    // Without a saved record the button's own mode and normal difficulty are used; with one, the
    // record says what is to be played next.
    Data::GameMode mode = btn->playType;
    Data::DifficultyType difficulty = Data::DifficultyType::NORMAL;
    if (Data::MapItem* map = InfoRec().GetMap(btn->id)) {
        Data::MapPlayData next = map->CalculateNextDifficulty();
        mode = next.gameMode;
        difficulty = next.difficultyType;
    }
    SelectMap(btn->id, mode, difficulty);
}

// Checks the map, stores the choice in StartGameData and opens the hero selection. Map buttons,
// pending requests and the select event all come through here, so a new condition for starting a
// map belongs in this method.
void WorldMapController::SelectMap(int id, Data::GameMode mode, Data::DifficultyType difficultyType) {
    // The id must have a saved record and lie below the content limit. With 40 records and a limit
    // of 30, map 30 gets the notice although its record exists.
    if (id < 0 || id >= NumberOfMaps() || id >= StateServices::Limits().LimitNumberMap) {
        PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"),
                                           "We are developing new contents. Please wait for new updates!");
        return;
    }
    // A battle whose mode has no map file for this map would start with nothing to fight.
    if (!StartGameData::HasMapFile(mode, id, "WorldMap")) {
        PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"),
                                           "We are developing new contents. Please wait for new updates!");
        return;
    }
    StartGameData::ChooseMap(id);
    StartGameData::ChooseMode(mode);
    StartGameData::ChooseDifficulty(difficultyType);
    RewardGamePlayData request;
    engine::Ref<WorldMapController> self(this);
    // The selection popup answers through this callback; PlayGame acts on Play and ignores the
    // other answers.
    request.callback = [self](PopupCallbackType type) {
        if (auto* s = self.Get()) s->PlayGame(type);
    };
    if (auto* m = NxSceneManager::Instance()) m->PopUp("SelectHeroScene", request);
}

void WorldMapController::PlayGame(PopupCallbackType type) {
    if (type != PopupCallbackType::Play) return;
    // Tells OnDisable that the map is being left for a battle, so it must be set before the screen
    // changes.
    canReloadMapUI = false;
    if (auto* bar = LoadingBar::Instance()) bar->ShowLoadingGamePlay(3, 10, {});
    StartGameData::ChooseNumberItem(1000);
    if (auto* m = NxSceneManager::Instance()) m->Screen("GamePlay");
    ZQAnalytics* analytics = ZQAnalytics::Instance;
    auto& hub = BaseData::Instance();
    // Reports the chosen heroes for the analytics. Negative ids and ids without hero data are
    // passed over.
    for (int hero : StartGameData::selectedHeroes)
        if (analytics && hero >= 0 && hub.GetLocalData<BaseHeroData>(LocalDataType::Hero, hero))
            analytics->SelectHero(hero, StartGameData::selectedMode, StartGameData::selectedDifficulty);
    engine::PlayerPrefs::SetInt(LASTEST_MAP_STARTED, StartGameData::selectedMapId);
    // A map without a saved record is reported with 0 stars.
    Data::MapItem* map = InfoRec().GetMap(StartGameData::selectedMapId);
    if (analytics)
        analytics->StartMap(StartGameData::selectedMode, StartGameData::selectedDifficulty, StartGameData::selectedMapId,
                            map ? map->Star : 0);
}

void WorldMapController::HandleSelectMapWorldmap(engine::Component*, const std::any& payload) {
    const auto* select = std::any_cast<WorldmapSelectMapData>(&payload);
    if (!select) return;
    // Copied because the payload is lent for the length of the event, while the map is selected
    // only after the open popup has closed.
    WorldmapSelectMapData d = *select;
    engine::Ref<WorldMapController> self(this);
    if (auto* m = NxSceneManager::Instance())
        m->Close(false, NoParamCallback::Owned(this, [self, d] {
            if (auto* s = self.Get()) s->SelectMap(d.MapId, d.GameMode, d.DifficultyType);
        }));
}

// Reads the saved records again and runs the same two steps as a normal arrival. The empty payload
// brings no battle result and no map request.
void WorldMapController::ReloadWorldMap() {
    BaseUser::Instance().RefreshData();
    // The records were read again: a new visit, whose arrival chain may offer one popup of its own.
    arrivalOfferedThisVisit = false;
    OnSet({});
    OnShow();
}

// Answers of the settings popup: reload the map or go to the title screen. Any other type leaves
// the map as it is.
void WorldMapController::HandleReloadWorldmap(PopupCallbackType type) {
    if (type == PopupCallbackType::ReloadWorldMap) ReloadWorldMap();
    else if (type == PopupCallbackType::GoToMainMenu)
        if (auto* m = NxSceneManager::Instance()) m->Screen("MainMenu");
}

void WorldMapController::OnBackKeyPressed() {
    // The game quits only after a yes; a no just closes the question.
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_exit"), [](bool yes) {
        if (yes) engine::Runtime::Get().Quit();
    });
}

// The special offer and the crystal sale start their day with the live events' own new-day step;
// the badges follow.
void WorldMapController::HandleNewDay() { UpdateBadge(); }

// The live-event schedule is asked for again after a restore.
void WorldMapController::HandleOnRestoreData() {
    if (WorldMapEvents::onRestore) WorldMapEvents::onRestore();
}

// ---- Arrival chain ----

namespace WorldMapArrival {
const char* StepName(int step) {
    // The position in the table is the step's number, with an empty name at 0. Step 4, for
    // example, gives "compensation". A new step needs its name at the matching place.
    static const char* const names[] = {"",           "side_map",      "select_map",   "deep_link",  "compensation",
                                        "special_offer", "crystal_sale", "daily_calendar", "seven_day",  "black_market",
                                        "special_bundle", "battle_order", "autumn_festival", "great_war", "halloween",
                                        "black_friday", "pre_launch",   "launch",       "flash_sale"};
    return step >= FIRST && step <= LAST ? names[step] : "";
}

// Names the steps that offer something for sale. TryArrivalStep holds these back until the shop is
// ready, so a new sale step has to be added here as well.
bool Sells(int step) {
    switch (step) {
    case SPECIAL_OFFER:
    case CRYSTAL_SALE:
    case BLACK_MARKET:
    case SPECIAL_BUNDLE:
    case BLACK_FRIDAY:
    case PRE_LAUNCH:
    case LAUNCH:
    case FLASH_SALE: return true;
    default: return false;
    }
}
} // namespace WorldMapArrival

// Tries one step and returns true when it has taken this visit's place in the chain; false lets
// the chain go on to the next step.
bool WorldMapController::TryArrivalStep(int step) {
    using namespace WorldMapArrival;
    // A sale waits for a store that can sell; nothing else does.
    if (Sells(step) && !ShopService::Instance().IsReadyToSell()) return false;
    BaseUser& user = BaseUser::Instance();
    Info& info = InfoRec();
    switch (step) {
    case SIDE_MAP_STORY:
        if (!info.CanShowAnimationSideMap()) return false;
        ShowAnimationSideMap();
        // Marked and saved as soon as the story starts, so it isn't played on the next visit even
        // if the player leaves in the middle.
        info.SetHadShowAnimationSideMap(true);
        info.AddStackSaveData();
        return true;
    case PENDING_MAP: {
        if (!dataSelectMap) return false;
        // Taken out of the member before use, so the request runs once. The step counts as done
        // even when SelectMap answers with a notice that the map isn't ready.
        WorldmapSelectMapData d = *dataSelectMap;
        dataSelectMap.reset();
        SelectMap(d.MapId, d.GameMode, d.DifficultyType);
        return true;
    }
    case DEEP_LINK: {
        // Cleared once it names a screen and opens it.
        DeepLink::DeepLinkManager& links = DeepLink::DeepLinkManager::Instance();
        const auto& target = links.CurrTarget();
        if (!target || target->empty()) return false;
        // Passes a copy of the path, since `target` refers to the manager's own value, which is
        // cleared while the link is followed.
        links.LinkPathToPopup(std::string(*target));
        return true;
    }
    case COMPENSATION:
        if (!RewardCompensationPopupScene::CheckCanShowCompensationPopup() || user.CompensationData().UserReceivedCompensation())
            return false;
        if (auto* m = NxSceneManager::Instance()) m->PopUp(RewardCompensationPopupScene::SCENE_NAME);
        return true;
    case DAILY_CALENDAR: {
        RollupData& rollup = user.Daily().Rollup();
        const int d = rollup.CheckCanReceiveRollup();
        // The badge is updated whether or not the calendar opens. The calendar needs a reward to
        // collect, must not have been opened already, and waits until the time has been
        // synchronised with the server.
        PostBadge(BadgeType::DailyGift, d);
        if (d < 1 || rollup.FirstOpened() || !TimeManager::Instance().IsSyncedTimeWithServer()) return false;
        if (auto* m = NxSceneManager::Instance()) m->AddScreen("RollupScene");
        return true;
    }
    case SPECIAL_BUNDLE:
        // Opens only if the bundle wasn't shown recently, is open now and its popup hasn't been
        // opened yet. Without the hook the first test is passed.
        if ((WorldMapEvents::bundleShownRecently && WorldMapEvents::bundleShownRecently(BUNDLE_SPECIAL)) ||
            !user.ShopData().CheckOpenSpecialBundle() || user.ShopData().IsOpenedPopupSpecialBundle)
            return false;
        HandleClickBtnSpecialBundle();
        return true;
    default:
        // The live events' steps; they are asked only once the schedule has answered.
        return isUpdateAllEvent && WorldMapEvents::showArrivalPopup && WorldMapEvents::showArrivalPopup(step);
    }
}

void WorldMapController::RunArrivalChain() {
    // One arrival popup per visit: the map shown again when the popup (or the screen it opened)
    // closes is the same visit.
    if (arrivalOfferedThisVisit) return;
    CheckAndShowRewardPopup();
    // The visit is used up only when a popup was opened. If no step applied, the next call tries
    // the chain again, for example once the event schedule has arrived.
    if (!lastPopup.empty()) arrivalOfferedThisVisit = true;
}

void WorldMapController::CheckAndShowRewardPopup() {
    ++popupChainRuns;
    // Emptied before the early return below, because RunArrivalChain reads an empty name as
    // "nothing was opened".
    lastPopup.clear();
    TutorialData& tutorial = BaseUser::Instance().TutorialData();
    // No arrival popup while the first tutorial is open or the hero room or tournament tutorial is
    // waiting to be shown.
    if (!tutorial.IsCompletFirstTutorial() || tutorial.CanShowHeroRoomTutorial() || tutorial.CanShowTournamentTutorial())
        return;
    // The order of the step numbers is the order of priority: a pending map request comes before a
    // deep link, and both come before the offers. The first step that succeeds ends the search.
    for (int step = WorldMapArrival::FIRST; step <= WorldMapArrival::LAST; ++step)
        if (TryArrivalStep(step)) {
            lastPopup = WorldMapArrival::StepName(step);
            Log::Info("[WorldMap] Arrival popup: " + lastPopup);
            return;
        }
}

// Tells the end of the road in three parts: a notice with texts 0 to 2, the scroll to the side map
// once that notice is closed, then a second notice with texts 3 to 5. Each part starts from the
// callback of the one before.
void WorldMapController::ShowAnimationSideMap() {
    worldmapThemeController.SelectWorldmap(WorldmapType::Worldmap0);
    std::string body;
    for (int i = 0; i < 3; ++i) body += LocalizeUtils::GetText("worldmap/notice_end_game_" + std::to_string(i)) + "\n";
    engine::Ref<WorldMapController> self(this);
    PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"), body, {}, [self] {
        auto* s = self.Get();
        if (!s) return;
        s->StartRoutine(s->IEScrollSideMap(NoParamCallback::Owned(s, [] {
            std::string second;
            for (int i = 3; i < 6; ++i)
                second += LocalizeUtils::GetText("worldmap/notice_end_game_" + std::to_string(i)) + "\n";
            PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"), second);
        })));
    });
}

// Plays the effect on the map just finished. The result is copied so that its callback can be
// replaced: when the effect reports back, the newly opened maps get theirs. An id without a button
// plays nothing.
void WorldMapController::PlayAnimCompleteMap(const RewardGamePlayData& result) {
    RewardGamePlayData copy = result;
    engine::Ref<WorldMapController> self(this);
    copy.callback = [self](PopupCallbackType type) {
        if (auto* s = self.Get()) s->PlayAnimNewMap(type);
    };
    const int id = StartGameData::selectedMapId;
    if (id >= 0 && id < int(listBtnMap.size()))
        if (auto* b = listBtnMap[size_t(id)].Get()) b->ShowEffect(copy);
}

// Marks the maps that are open but not yet won. With map 4 as the last starred, a map that
// requires 4 or an earlier one and has no star gets the effect; there may be several.
void WorldMapController::PlayAnimNewMap(PopupCallbackType) {
    const int last = LastStarredMap();
    for (const auto& map : InfoRec().Maps)
        if (map.RequireMapId <= last && map.Star <= 0 && map.Id >= 0 && map.Id < int(listBtnMap.size()))
            if (auto* b = listBtnMap[size_t(map.Id)].Get()) b->ShowEffectNew();
}

// ---- Scrolling ----

void WorldMapController::ScrollToMapId(int idMap) { StartRoutine(IEScrollToMapId(idMap)); }

engine::Routine WorldMapController::IEScrollToMapId(int idMap) {
    // Waits for the end of the frame, since CalculatePosition reads the viewport's size and should
    // see it after this frame's work.
    co_await engine::EndOfFrame{};
    CalculatePosition(idMap);
}

engine::Routine WorldMapController::IReloadMapUI() {
    co_await engine::EndOfFrame{};
    // idMapCurrent is read after the wait, so a change made by SetMapUI within the same frame is
    // taken into account.
    ReloadMapUI(idMapCurrent);
}

// Turns a map's place on its page into normalised scroll values from 0 to 1, switches to the page
// the map lies on and moves the view. Numbers without a button, among them -1, are ignored.
void WorldMapController::CalculatePosition(int mapId) {
    if (mapId < 0 || mapId >= int(listBtnMap.size())) return;
    ButtonMapUI* b = listBtnMap[size_t(mapId)].Get();
    engine::ui::ScrollRect* sr = scroll.Get();
    if (!b || !sr) return;
    const WorldMapLayout& layout = WorldMapLayout::Get();
    const WorldMapButtonPlace place = layout.Place(mapId);
    const engine::Vec2 size = layout.Page(place.page).size;
    // The button's place on its page, from the page's lower-left corner; the view is moved so the
    // button stands in its middle as far as the page's edges allow (clear of the menus along the
    // screen's edges).
    const engine::Vec2 p{place.position.x + size.x / 2, place.position.y + size.y / 2};
    Log::Info("[WorldMap] Scroll to map " + std::to_string(mapId) + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
    // The part of the map the screen shows (the design's 1280x720, more in a taller window).
    engine::Vec2 view{1280, 720};
    if (auto* vp = sr->viewport()) view = vp->size();
    const float kViewWidth = view.x, kViewHeight = view.y;
    auto centred = [](float at, float page, float view) {
        // The lower edge of the view divided by the distance it can travel. For a button at 700 on
        // a page 2000 wide with a view of 1280 this is (700 - 640) / 720 = 0.08. A page no larger
        // than the view gives 0 and avoids a division by zero.
        return page > view ? std::clamp((at - view / 2) / (page - view), 0.0f, 1.0f) : 0.0f;
    };
    // Across, the button stands in the middle. Up and down, its row (the maps of its ten on its
    // page) stands low on the screen, its lowest button just above the bottom bar, so that the
    // strip above the row stays open for the menu's side groups.
    float rowLow = place.position.y;
    // Finds the lowest button among the same ten on the same page: for map 23 these are maps 20 to
    // 29. All maps of a row therefore give the same height, and the view doesn't jump up and down
    // between them.
    for (const WorldMapButtonPlace& other : layout.buttons)
        if (other.id >= 0 && other.page == place.page && other.id / 10 == mapId / 10) rowLow = std::min(rowLow, other.position.y);
    // From the middle of the screen: the menu's 720 hang from its top.
    const float lowOnScreen = (kViewHeight / 2 - 360) + ROW_LOWEST_ON_SCREEN;
    // rowLow + size.y / 2 is the row's height above the page's lower edge. With a page of 1440, a
    // view of 720, rowLow at 100 and lowOnScreen at -200 the result is (820 + 200 - 360) / 720 =
    // 0.92.
    float vertical = size.y > kViewHeight
                         ? std::clamp((rowLow + size.y / 2 - lowOnScreen - kViewHeight / 2) / (size.y - kViewHeight), 0.0f, 1.0f)
                         : 0.0f;
    float horizontal = centred(p.x, size.x, kViewWidth);
    // From map 40 on the computed values are replaced by a fixed view: the left edge at half
    // height.
    if (mapId >= 40) {
        vertical = 0.5f;
        horizontal = 0;
    }
    // The page is switched before the scroll values are applied. A page number above 1 is treated
    // as the second page.
    if (place.page != int(worldmapThemeController.current))
        worldmapThemeController.OpenWorldmap(static_cast<WorldmapType>(std::min(place.page, 1)));
    sr->SetVerticalNormalizedPosition(vertical);
    sr->SetHorizontalNormalizedPosition(horizontal);
    KeepBalloonsClear();
}

void WorldMapController::UpdateSideMap() {
    const bool shown = InfoRec().HadShowAnimationSideMap();
    for (auto& s : sideMapBtn)
        if (auto* b = s.Get()) b->SetData(shown);
}

// Moves the view to each side-map button in turn, plays its animations and finally runs the
// callback. The button's handle and the scroll view are checked at the start of each round, and a
// missing one skips that round.
engine::Routine WorldMapController::IEScrollSideMap(NoParamCallback callback) {
    co_await engine::NextFrame{};
    if (auto* s = shieldImg.Get()) {
        s->SetAlpha(0);
        s->gameObject()->SetActive(true);
    }
    for (auto& ref : sideMapBtn) {
        SideMapBtnUI* b = ref.Get();
        engine::ui::ScrollRect* sr = scroll.Get();
        if (!b || !sr) continue;
        b->UpdateEffectPosition();
        // Used as a target in normalised scroll coordinates, the same scale as
        // sr->normalizedPosition().
        const engine::Vec2 target = b->GetPosition();
        float elapsed = 0;
        engine::Vec2 previous = sr->normalizedPosition();
        while (true) {
            previous = sr->normalizedPosition();
            engine::Vec2 dir{target.x - previous.x, target.y - previous.y};
            const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
            // A fixed step of 1/70 of the scroll range per frame, so a full crossing takes about
            // 70 frames. The length is tested first, because a distance of 0 would mean a division
            // by zero.
            if (len > 0) sr->SetNormalizedPosition({previous.x + dir.x / len / 70, previous.y + dir.y / len / 70});
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime();
            const engine::Vec2 now = sr->normalizedPosition();
            const float moved = (now.x - previous.x) * (now.x - previous.x) + (now.y - previous.y) * (now.y - previous.y);
            // Ends when the view no longer moves, as at the target or at the edge of the map. The
            // time limit is needed as well, because a step of fixed length can overshoot the
            // target and swing around it.
            if (elapsed >= TIME_OUT_ANIMATION_SIDE_MAP || moved == 0) break;
        }
        float wait = b->ShowEnableAnimation({});
        // The animation call returns its length in seconds. The finished picture then stands for
        // two more seconds before the shield over it is removed.
        co_await engine::WaitForSeconds{wait};
        co_await engine::WaitForSeconds{2.0f};
        wait = b->ShowDisableShieldAnimation({});
        co_await engine::WaitForSeconds{wait};
    }
    // The sheet is taken away before the callback, which may open the next notice.
    if (auto* s = shieldImg.Get()) s->gameObject()->SetActive(false);
    if (callback) callback();
}

// ---- Offer buttons ----

void WorldMapController::BuildOffers(Object* bar) {
    // The shop's offers, a column left of the feature buttons; only the open ones are shown,
    // stacked from the top.
    Object* column = ScreenWidgets::Stretch(bar, "Offers");
    engine::Ref<WorldMapController> self(this);
    const engine::Color offer{0.75f, 0.45f, 0.15f, 1};
    auto make = [&](const char* name, const char* key) {
        // Created at {0, 0}, one over the other; StackOfferButtons gives the shown ones their
        // places.
        return SalebundleButtonUI::Create(column, name, LocalizeUtils::GetText(key), {166, 56}, {0, 0}, offer);
    };
    _firstIAPBundleUI = make("BtnFirstPurchase", "worldmap/first_purchase");
    _firstIAPBundleUI->callback = [self] {
        if (auto* s = self.Get()) s->OnFirstIAPBunddleButtonClick();
    };
    _firstIAPBundleUI->SetTimeRemain(false, 0);
    investItem = WorldmapInvestItemUI::Create(column, "BtnInvest", LocalizeUtils::GetText("worldmap/invest_name"), {166, 56},
                                              {0, 0}, offer);
    // As with the map buttons, the base class is named to reach the SetData that takes a click
    // callback.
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
    // The order of this list is the order of the offers on the screen, from the top down. A button
    // left out of it is never placed by StackOfferButtons.
    for (Object* o : {_firstIAPBundleUI->gameObject(), investItem->gameObject(), beginnerPack->gameObject(),
                      expertPack->gameObject(), championBundle->gameObject(), specialBundleUI->gameObject(),
                      fourTowerPurpleUI->gameObject()})
        offerButtons_.emplace_back(o);
}

void WorldMapController::StackOfferButtons() {
    // Top down beside the feature column, in the strip above the map's buttons; a new column to
    // the left when the next one would reach down into the map. The offerwall comes last.
    constexpr float kX = 318, kColumnStep = 172, kStep = 64;
    // Hidden offers are left out before anything is placed, so they leave no gap. The order must
    // be computed again whenever a button is shown or hidden.
    std::vector<Object*> shown;
    for (const auto& ref : offerButtons_)
        if (Object* b = ref.Get(); b && b->activeSelf()) shown.push_back(b);
    if (Object* o = btnOfferwall.Get(); o && o->activeSelf()) shown.push_back(o);
    float x = kX, y = kMenuTop - 28;
    for (Object* b : shown) {
        // y is the middle of a button 56 high, so y - 28 is its lower edge. The second test keeps
        // the first button of a column from moving on when the strip is too low for it.
        if (y - 28 < kMenuFloor && y < kMenuTop - 28) {
            x -= kColumnStep;
            y = kMenuTop - 28;
        }
        b->SetLocalPosition({x, y, b->localPosition().z});
        // The next button stands 64 lower: 56 for the button and 8 for the gap. Columns are 172
        // apart for buttons 166 wide.
        y -= kStep;
    }
}
