/*
 * Runs the world map screen: a scrolling view with up to two pages of map buttons, a theme bar, a
 * menu and the path from a map press to a battle. Awake builds the objects in code, OnEnable
 * refreshes badges and counters, and Start does the first scroll and asks for the event schedule.
 * OnSet stores the payload the screen was opened with; OnShow uses it and ends in SetMapUI, which
 * clears it. A press goes through OnClickBtnMap and SelectMap, which fill the static
 * StartGameData, then through the hero popup to PlayGame. Routines and callbacks that finish later
 * reach the controller through a Ref and test it first.
 */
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
#include "foundation/scenes/RootScene.h"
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
#include "server/analytics/ZQAnalytics.h"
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
Info& InfoRec() { return BaseUser::Instance().InfoData(); }
int NumberOfMaps() { return int(InfoRec().Maps.size()); }
} // namespace

// ---- Theme bar ----

void WorldmapThemeController::RefreshData() {
    // Buttons and sprites are paired by index. A button past the end of the sprite list gets an
    // empty sprite name, and the last argument is true only for the first OPEN_THEMES buttons.
    for (size_t i = 0; i < btns.size(); ++i)
        if (auto* b = btns[i].Get())
            b->SetData(i < sprites.size() ? sprites[i] : std::string(),
                       [this](WorldmapType type) { HandleOnClick(type); }, int(i) < OPEN_THEMES);
}

// The buttons get their data before one of them is selected. A stored 1 opens Worldmap1; any other
// number, and the default 0 when nothing was stored, opens Worldmap0.
void WorldmapThemeController::SetData() {
    RefreshData();
    const int stored = engine::PlayerPrefs::GetInt(PREF_KEY, 0);
    OpenWorldmap(stored == 1 ? WorldmapType::Worldmap1 : WorldmapType::Worldmap0);
}

// Marks the theme as current on the bar and stores it for the next SetData. It does not move the
// scroll view; CalculatePosition does that and calls in here when the target map lies on the other
// theme's page.
void WorldmapThemeController::OpenWorldmap(WorldmapType type) {
    current = type;
    for (auto& ref : btns)
        if (auto* b = ref.Get()) {
            if (b->worldmapType == type) b->Select();
            else b->Deselect();
        }
    TutorialData& tutorial = BaseUser::Instance().TutorialData();
    // The same two conditions as in UpdateAutoSelectWorldmap, so an automatic switch to Worldmap1
    // reaches this tutorial call just as a player's own choice does.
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

// While the tutorial step is open and map 19 is unlocked, this overrides the player's stored theme
// each time the screen is enabled. OpenWorldmap also writes the preference, so a later SetData
// reads Worldmap1 as well.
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
    // The content takes its size from page 0, and both pages are stretched inside it.
    // CalculatePosition works with the size of the button's own page, so its scroll fractions fit
    // this content only when page 1 is as large as page 0.
    const engine::Vec2 size = layout.Page(0).size;
    engine::ui::RectTransform::Of(content)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    sr->SetContent(engine::ui::RectTransform::Of(content));
    sr->SetViewport(engine::ui::RectTransform::Of(viewport));
    contentUI = content;
    BuildPages(content);
    // The map opens at the start of the road, where map 0 lies.
    sr->SetNormalizedPosition({0, 0});
    // Colour and alpha are zero, so the shield cannot be seen, and at 4000 by 4000 it is far
    // larger than the 1280x720 design. It starts inactive; IEScrollSideMap switches it on for the
    // length of its animation.
    shieldImg = ScreenWidgets::Image(canvas, "Shield", {4000, 4000}, {0, 0}, {0, 0, 0, 0});
    shieldImg->gameObject()->SetActive(false);
    BuildMenu(canvas);
    // The player's currencies over the map, beside the page buttons.
    CurrencyBar* currencies = CurrencyBar::Create(canvas, "CurrencyBar",
                                                  {{"Gem", UiSkin::CurrencyIcon("gem"), &Data::GameData::lbGem},
                                                   {"Crystal", UiSkin::CurrencyIcon("crystal"), &Data::GameData::crystalLb}},
                                                  {176, 22});
    // The currencies' pictures are small balls in a wide clear frame: shown whole in their
    // place, as large as the feature tiles' pictures show theirs.
    for (const char* icon : {"Gem/Icon", "Crystal/Icon"})
        if (Object* o = currencies->gameObject()->FindChild(icon)) {
            auto* rt = engine::ui::RectTransform::Of(o);
            WorldMapTiles::FitPicture(o->GetComponent<engine::ui::Image>(), {38, 38}, rt->anchoredPosition());
        }
}

// Makes one subtree per page in the order background, decorations, map buttons, then fills
// listBtnMap so that a button's index equals its map id. SetMapUI, OnDisable and CalculatePosition
// all index the list by map id, so nothing may be inserted or left out here.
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
            // A decoration takes no pointer hits, so a picture lying over other elements does not
            // swallow presses or drags meant for them.
            im->SetRaycastTarget(false);
        }
        Object* buttons = ScreenWidgets::Stretch(page, "Maps");
        pages.push_back(buttons);
        pages_.emplace_back(page);
    }
    // The layout must hold at least one page, since the first is read without a test. With a
    // single page both contents point to it, and the buttons of later pages as well as the
    // side-map button land there.
    btnMapContents0 = pages[0];
    btnMapContents1 = pages.size() > 1 ? pages[1] : pages[0];
    // The larger of the two counts is used, so content that has no record yet still gets a button.
    // With 30 records and 40 maps of content, 40 buttons are made and SetMapUI hides 30 to 39.
    const int count = std::max(NumberOfMaps(), StateServices::Content().MaxNumberMap);
    for (int i = 0; i < count; ++i) {
        WorldMapButtonPlace place = layout.Place(i);
        Object* parent = place.page == 0 ? btnMapContents0.Get() : btnMapContents1.Get();
        ButtonMapUI* b = ButtonMapUI::Create(parent, "Map" + std::to_string(i), place.position);
        b->id = i;
        // The base class is named because ButtonMapUI has a SetData of its own, which SetMapUI
        // uses to hand over the map record. This call only sets what a press does. The lambda
        // holds Refs rather than raw pointers, as it runs long after this loop.
        b->BaseButtonUI::SetData(NoParamCallback::Owned(b, [self, bref = engine::Ref<ButtonMapUI>(b)] {
            if (auto* s = self.Get()) s->OnClickBtnMap(bref.Get());
        }));
        listBtnMap.emplace_back(b);
    }
    if (!listBtnMap.empty())
        if (auto* first = listBtnMap[0].Get()) {
            // The marker is a child of the first button and so moves with it, 90 units above its
            // middle. OnSet decides whether it shows.
            auto* marker = ScreenWidgets::Label(first->gameObject(), "StartHere", LocalizeUtils::GetText("worldmap/start_here"),
                                                {220, 40}, {0, 90}, 24);
            startHereGo = marker->gameObject();
        }
    // The regions beyond the last map: one side-map button on the second page.
    Object* sidePage = btnMapContents1.Get();
    const engine::Vec2 psize = layout.Page(1).size;
    // Positions count from the page's middle, so this is 260 in from the right edge and 200 up
    // from the bottom. A page of 2000 by 1000 would give (740, -300).
    sideMapBtn.emplace_back(SideMapBtnUI::Create(sidePage, "SideMap0", {psize.x / 2 - 260, -psize.y / 2 + 200}));
}

void WorldMapController::Update() {
    // An open group closes when the player holds the pointer anywhere outside it.
    Object* group = groupItemExtra.Get();
    Object* grid = gridItemExtra.Get();
    // GetMouseButton is true on every frame the button is held, not just the first. The activeSelf
    // test is what stops a long press from calling OnClickExtraBtn again once the grid is closed.
    if (!group || !grid || !grid->activeSelf() || !engine::Input::GetMouseButton(0)) return;
    auto* canvas = engine::ui::Canvas::Of(group);
    if (!canvas) return;
    const engine::Vec2 at = canvas->FromScreen(engine::Input::mousePosition());
    if (engine::ui::RectTransform::Of(grid)->ContainsWorldPoint(at) ||
        engine::ui::RectTransform::Of(group)->ContainsWorldPoint(at))
        return;
    OnClickExtraBtn();
}

// ---- Life cycle ----

void WorldMapController::OnEnable() {
    CheckRequestAds();
    // The WorldMapEvents hooks are optional: each one is tested before it is called, here and in
    // UpdateAllEvent and HandleOnRestoreData.
    if (WorldMapEvents::updateEventData) WorldMapEvents::updateEventData();
    UpdateHomeShieldOrder();
    // The timed bundle windows start once, when their map first has a star and the clock is synced.
    ShopData& shop = BaseUser::Instance().ShopData();
    shop.CheckResetTimeOpenFourTowerPurple();
    shop.CheckResetTimeOpenBeginPack();
    // The daily and weekly quests are counted again before their badge is.
    BaseUser::Instance().DailyQuestUserData().CalculateQuest();
    BaseUser::Instance().WeeklyQuestUserData().CalculateQuest();
    UpdateBadge();
    RegisterBadgeReloadWorldmap();
    AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
    // timeGame keeps the hours since startup at the last enable, and only the difference is added.
    // If it was 0.50 and the clock now says 0.75, 0.25 hours go to the analytics record. Moving
    // the assignment above the call would always add zero.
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

// Remembers which two buttons IReloadMapUI must refresh when the screen is enabled again. PlayGame
// clears canReloadMapUI, so leaving for a battle skips this once and the flag is set back for the
// next time.
void WorldMapController::OnDisable() {
    RemoveReloadBadgeWorldmap();
    if (!canReloadMapUI) {
        canReloadMapUI = true;
        return;
    }
    const int n = int(listBtnMap.size());
    // With 20 buttons, an idMapCurrent of 4 stores button 5 as newMap and button 4 as currentMap.
    // At 19 there is no following button, so only currentMap is set; at -1, when no map has a
    // star, neither is.
    if (idMapCurrent >= 0 && idMapCurrent + 1 < n) newMap = listBtnMap[size_t(idMapCurrent + 1)];
    if (idMapCurrent >= 0 && idMapCurrent < n) currentMap = listBtnMap[size_t(idMapCurrent)];
}

// The home shield (behind the screens opened over the map) sits just over the map's canvas.
void WorldMapController::UpdateHomeShieldOrder() {
    RootScene* root = RootScene::Instance();
    engine::Object* canvas = gameObject()->FindChild("Canvas");
    auto* c = canvas ? canvas->GetComponent<engine::ui::Canvas>() : nullptr;
    if (root && c) root->UpdateSortOrderCanvasHomeScene(c->sortingOrder());
}

void WorldMapController::OnSet(const std::any& d) {
    // Opened by the scene manager, which has just set the canvas orders.
    UpdateHomeShieldOrder();
    // The count is tested before Maps[0] is read, since the record list may be empty. The marker
    // stays only while the first map has no star.
    if (auto* marker = startHereGo.Get(); marker && NumberOfMaps() > 0) marker->SetActive(InfoRec().Maps[0].Star <= 0);
    // The pointer form of any_cast gives null for another type instead of throwing, so an empty or
    // foreign payload leaves both stored values as they were. Any payload at all, a map selection
    // included, reopens the arrival offer below; an empty one does not, which is why
    // ReloadWorldMap clears that flag itself.
    if (const auto* result = std::any_cast<RewardGamePlayData>(&d)) data = *result;
    else if (const auto* select = std::any_cast<WorldmapSelectMapData>(&d)) dataSelectMap = *select;
    // Back from a battle: a new visit.
    if (d.has_value()) arrivalOfferedThisVisit = false;
    if (SoundManager* s = SoundManager::Instance()) s->SetStateMusicEnvironment(true);
}

void WorldMapController::OnShow() {
    AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
    // The recorded number only rises. With 7 stored, a victory on map 5 changes nothing and a
    // victory on map 8 stores 8.
    if (data && data->isVictory && analytics.numberMapCurrent < StartGameData::selectedMapId) {
        analytics.numberMapCurrent = StartGameData::selectedMapId;
        analytics.AddStackSaveData();
    }
    if (auto* m = NxSceneManager::Instance()) m->HideLoading(false);
    // A side-map scroll that did not reach its end may have left the shield active.
    if (auto* s = shieldImg.Get()) s->gameObject()->SetActive(false);
    // Until the first tutorial is complete the player goes straight into a battle, past SelectMap
    // and the hero popup. There is no return here, so the rest of OnShow still runs after PlayGame
    // has asked for the next screen.
    if (!BaseUser::Instance().TutorialData().IsCompletFirstTutorial()) {
        StartGameData::Reset();
        // ChooseHeroes receives a pointer, and a static vector stays valid after this method
        // returns. It is filled on every pass because a static is initialised only once.
        static std::vector<int> firstHeroes;
        firstHeroes = {0, 2};
        StartGameData::ChooseHeroes(&firstHeroes);
        PlayGame(PopupCallbackType::Play);
    }
    // Whether a battle result is present picks the music, so this must come before SetMapUI, which
    // resets data.
    if (SoundManager* s = SoundManager::Instance()) s->PlayMusicMenu(0, data.has_value());
    // Until the schedule has been answered the flag is false and the callback in UpdateAllEvent
    // runs the chain instead. After that, each show starts it from here.
    if (isUpdateAllEvent) RunArrivalChain();
    SetMapUI();
}

void WorldMapController::Start() {
    if (firstFrameDone_) return;
    firstFrameDone_ = true;
    SetCanProcessBackKey(true);
    engine::Time::SetTimeScale(1);
    worldmapThemeController.SetData();
    // With no star yet this is -1, which CalculatePosition rejects, so the view stays at the start
    // of the road where Awake put it. The theme is set before the scroll because CalculatePosition
    // compares the target page with the current theme.
    int last = LastStarredMap();
    // With map 19 as the last starred one, the view opens on the map after it, provided button 19
    // is in use.
    if (last == 19 && listBtnMap.size() > 19 && listBtnMap[19].Get() && listBtnMap[19]->gameObject()->activeSelf()) last = 20;
    StartRoutine(IEScrollToMapId(last));
    if (auto* d = EventDispatcher::Instance)
        d->RegisterListener(EventID::SELECT_MAP_WORLDMAP, this, &WorldMapController::HandleSelectMapWorldmap);
    auto newDay = EventManager::NoParamEvent::Handler::Bind(this, &WorldMapController::HandleNewDay);
    AddOnce(EventManager::OnNewDay, newDay);
    UpdateAllEvent();
    // The offerwall button only while the ad network has an offerwall to show.
    if (auto* o = btnOfferwall.Get()) o->SetActive(engine::platform::RewardedVideo::Network().IsOfferwallAvailable());
    StackOfferButtons();
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &WorldMapController::GetOfferwall, 2.0f);
}

void WorldMapController::GetOfferwall() {
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &WorldMapController::GetOfferwall);
    if (engine::platform::RewardedVideo::Network().IsOfferwallAvailable()) OfferwallManager::Instance().GetOWCredits();
}

void WorldMapController::OnDestroy() {
    RemoveReloadBadgeWorldmap();
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &WorldMapController::GetOfferwall);
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &WorldMapController::UpdateBadgeCrystalMine);
    if (auto* d = EventDispatcher::Instance)
        d->RemoveListener(EventID::SELECT_MAP_WORLDMAP, this, &WorldMapController::HandleSelectMapWorldmap);
    // Remove is given a handler built anew from the same object and method, so it depends on such
    // handlers comparing equal. Anything registered with a different object or method would stay
    // behind.
    EventManager::OnNewDay.Remove(EventManager::NoParamEvent::Handler::Bind(this, &WorldMapController::HandleNewDay));
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &WorldMapController::HandleOnRestoreData));
}

void WorldMapController::UpdateAllEvent() {
    auto restore = EventManager::NoParamEvent::Handler::Bind(this, &WorldMapController::HandleOnRestoreData);
    AddOnce(EventManager::OnRestoreData, restore);
    engine::Ref<WorldMapController> self(this);
    // May run during this call, when no fetch hook is set, or much later, when the controller
    // could be gone; hence the Ref. The flag is set before the chain starts, so from then on
    // OnShow takes over for later visits.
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

// ---- Map buttons ----

int WorldMapController::LastStarredMap() {
    // Scans from the end and returns the highest index that has a star, whatever gaps lie below
    // it. Stars of 3, 0, 1, 0 give 2; an empty list or one without stars gives -1.
    const auto& maps = InfoRec().Maps;
    for (int i = int(maps.size()) - 1; i >= 0; --i)
        if (maps[size_t(i)].Star > 0) return i;
    return -1;
}

void WorldMapController::SetMapUI() {
    const int idCompleteCurrent = LastStarredMap();
    Info& info = InfoRec();
    for (size_t i = 0; i < listBtnMap.size(); ++i) {
        ButtonMapUI* b = listBtnMap[i].Get();
        if (!b) continue;
        b->id = int(i);
        // The address points into the Maps vector and is only good until that vector is rebuilt or
        // grows. Any code that reloads the records must therefore come through here again, as
        // ReloadWorldMap does by way of OnShow.
        if (int(i) < int(info.Maps.size())) b->SetData(&info.Maps[i], idCompleteCurrent);
        else b->gameObject()->SetActive(false);
    }
    // After a victory this is the map just played, even an old one. With map 12 as the last
    // starred, a win on map 5 gives 5, and OnDisable then picks buttons 5 and 6. The result is
    // dropped afterwards so that it counts for one show only.
    idMapCurrent = data && data->isVictory ? StartGameData::selectedMapId : idCompleteCurrent;
    data.reset();
}

// Both references are emptied after use, so a further call does nothing until OnDisable stores
// buttons again.
void WorldMapController::ReloadMapUI(int id) {
    if (auto* b = currentMap.Get()) b->ReloadData(id);
    currentMap = {};
    if (auto* b = newMap.Get()) b->ReloadData(id);
    newMap = {};
}

void WorldMapController::OnClickBtnMap(ButtonMapUI* btn) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::POPUP_OPEN);
    if (!btn) return;
    // The button's own mode and NORMAL are only the fallback for a map without a record. Otherwise
    // the record works out which mode and difficulty come next, and SelectMap checks the id in
    // either case.
    Data::GameMode mode = btn->playType;
    Data::DifficultyType difficulty = Data::DifficultyType::NORMAL;
    if (Data::MapItem* map = InfoRec().GetMap(btn->id)) {
        Data::MapPlayData next = map->CalculateNextDifficulty();
        mode = next.gameMode;
        difficulty = next.difficultyType;
    }
    SelectMap(btn->id, mode, difficulty);
}

void WorldMapController::SelectMap(int id, Data::GameMode mode, Data::DifficultyType difficultyType) {
    // The id must lie inside both the player's records and the configured limit. With 40 records
    // and a limit of 30, ids 0 to 29 pass and 30 gets the notice. Nothing has been written to
    // StartGameData by this point.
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
    // The choices are stored before the hero popup opens, and nothing here takes them back if the
    // player leaves it. The next SelectMap overwrites them.
    StartGameData::ChooseMap(id);
    StartGameData::ChooseMode(mode);
    StartGameData::ChooseDifficulty(difficultyType);
    RewardGamePlayData request;
    engine::Ref<WorldMapController> self(this);
    request.callback = [self](PopupCallbackType type) {
        if (auto* s = self.Get()) s->PlayGame(type);
    };
    if (auto* m = NxSceneManager::Instance()) m->PopUp("SelectHeroScene", request);
}

void WorldMapController::PlayGame(PopupCallbackType type) {
    // The popup reports other answers through the same callback; only Play starts a battle.
    if (type != PopupCallbackType::Play) return;
    // Must be set before the screen changes, because the OnDisable that follows reads it.
    canReloadMapUI = false;
    if (auto* bar = LoadingBar::Instance()) bar->ShowLoadingGamePlay(3, 10, {});
    StartGameData::ChooseNumberItem(1000);
    if (auto* m = NxSceneManager::Instance()) m->Screen("GamePlay");
    if (ZQAnalytics* a = ZQAnalytics::Instance)
        for (int hero : StartGameData::selectedHeroes)
            a->SelectHero(hero, StartGameData::selectedMode, StartGameData::selectedDifficulty);
    engine::PlayerPrefs::SetInt(LASTEST_MAP_STARTED, StartGameData::selectedMapId);
    Data::MapItem* map = InfoRec().GetMap(StartGameData::selectedMapId);
    if (ZQAnalytics* a = ZQAnalytics::Instance)
        a->StartMap(StartGameData::selectedMode, StartGameData::selectedDifficulty, StartGameData::selectedMapId,
                    map ? map->Star : 0);
}

void WorldMapController::HandleSelectMapWorldmap(engine::Component*, const std::any& payload) {
    const auto* select = std::any_cast<WorldmapSelectMapData>(&payload);
    if (!select) return;
    // A copy is taken because the payload belongs to the sender and the lambda runs only after
    // this handler may have returned. SelectMap is given to Close as its callback, since it opens
    // a popup of its own.
    WorldmapSelectMapData d = *select;
    engine::Ref<WorldMapController> self(this);
    if (auto* m = NxSceneManager::Instance())
        m->Close(false, NoParamCallback::Owned(this, [self, d] {
            if (auto* s = self.Get()) s->SelectMap(d.MapId, d.GameMode, d.DifficultyType);
        }));
}

void WorldMapController::ReloadWorldMap() {
    // The records are read first, since OnShow draws the buttons from them. The empty payload
    // leaves data alone, so this path brings no battle result of its own.
    BaseUser::Instance().RefreshData();
    // The records were read again: a new visit, whose arrival chain may offer one popup of its own.
    arrivalOfferedThisVisit = false;
    OnSet({});
    OnShow();
}

void WorldMapController::HandleReloadWorldmap(PopupCallbackType type) {
    if (type == PopupCallbackType::ReloadWorldMap) ReloadWorldMap();
    else if (type == PopupCallbackType::GoToMainMenu)
        if (auto* m = NxSceneManager::Instance()) m->Screen("MainMenu");
}

void WorldMapController::OnBackKeyPressed() {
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

// ---- Scrolling ----

void WorldMapController::ScrollToMapId(int idMap) { StartRoutine(IEScrollToMapId(idMap)); }

engine::Routine WorldMapController::IEScrollToMapId(int idMap) {
    // Waiting for the end of the frame gives the layout a chance to settle, as CalculatePosition
    // reads the viewport's size.
    co_await engine::EndOfFrame{};
    CalculatePosition(idMap);
}

engine::Routine WorldMapController::IReloadMapUI() {
    co_await engine::EndOfFrame{};
    ReloadMapUI(idMapCurrent);
}

// Turns a map id into normalized scroll values, where 0 is the left or lower edge of the page and
// 1 the right or upper edge. Ids outside the button list are ignored, which covers the -1 from
// LastStarredMap.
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
    // Gives the fraction that puts a point in the middle of the view, held inside the page. For a
    // page of 2560 and a view of 1280, a point at 1500 gives (1500 - 640) / 1280, about 0.67,
    // while one at 300 falls below zero and becomes 0. A page no larger than the view gives 0,
    // which also avoids a division by zero.
    auto centred = [](float at, float page, float view) {
        return page > view ? std::clamp((at - view / 2) / (page - view), 0.0f, 1.0f) : 0.0f;
    };
    // Across, the button stands in the middle. Up and down, its row (the maps of its ten on its
    // page) stands low on the screen, its lowest button just above the bottom bar, so that the
    // strip above the row stays open for the menu's side groups.
    float rowLow = place.position.y;
    // Integer division groups ids by ten: map 27 belongs with 20 to 29. Negative ids are left out
    // because -3 / 10 is 0 and would join the first row.
    for (const WorldMapButtonPlace& other : layout.buttons)
        if (other.id >= 0 && other.page == place.page && other.id / 10 == mapId / 10) rowLow = std::min(rowLow, other.position.y);
    // From the middle of the screen: the menu's 720 hang from its top.
    const float lowOnScreen = (kViewHeight / 2 - 360) + ROW_LOWEST_ON_SCREEN;
    // The row's height from the page's bottom, less its wanted height from the screen's bottom, is
    // where the view's lower edge must go. For a page of 1440, a view of 720, rowLow -100 and
    // lowOnScreen -200 that is 620 - 160 = 460, and 460 / 720 is about 0.64.
    float vertical = size.y > kViewHeight
                         ? std::clamp((rowLow + size.y / 2 - lowOnScreen - kViewHeight / 2) / (size.y - kViewHeight), 0.0f, 1.0f)
                         : 0.0f;
    float horizontal = centred(p.x, size.x, kViewWidth);
    // From id 40 on the computed values are replaced by a fixed view: left edge, halfway up.
    if (mapId >= 40) {
        vertical = 0.5f;
        horizontal = 0;
    }
    // The theme is opened only when it differs, which spares a preference write on each scroll.
    // Pages above 1 count as the second theme.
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

// Shows each side-map button in turn: scroll towards it, play its opening, pause two seconds, then
// play the removal of its shield. The screen shield is on throughout, and the callback runs once
// after the last button.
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
        // The target is compared directly with normalizedPosition, so GetPosition has to answer in
        // the same 0 to 1 units.
        const engine::Vec2 target = b->GetPosition();
        float elapsed = 0;
        engine::Vec2 previous = sr->normalizedPosition();
        while (true) {
            previous = sr->normalizedPosition();
            engine::Vec2 dir{target.x - previous.x, target.y - previous.y};
            const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
            // The direction is scaled to length one and divided by 70, so each frame moves by 1/70
            // of the range whatever its duration; a full crossing along one axis takes about 70
            // frames. For a difference of (0.3, 0.4) the step is about (0.0086, 0.0114). A length
            // of zero is skipped, as it would divide by zero.
            if (len > 0) sr->SetNormalizedPosition({previous.x + dir.x / len / 70, previous.y + dir.y / len / 70});
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime();
            const engine::Vec2 now = sr->normalizedPosition();
            const float moved = (now.x - previous.x) * (now.x - previous.x) + (now.y - previous.y) * (now.y - previous.y);
            // The loop ends when a whole frame left the position unchanged, as when the scroll is
            // held at an edge, or when the time limit is reached. The limit counts anew for each
            // button.
            if (elapsed >= TIME_OUT_ANIMATION_SIDE_MAP || moved == 0) break;
        }
        // The animation calls return how long they take, and that value is the wait, so each step
        // begins after the one before it has played.
        float wait = b->ShowEnableAnimation({});
        co_await engine::WaitForSeconds{wait};
        co_await engine::WaitForSeconds{2.0f};
        wait = b->ShowDisableShieldAnimation({});
        co_await engine::WaitForSeconds{wait};
    }
    if (auto* s = shieldImg.Get()) s->gameObject()->SetActive(false);
    if (callback) callback();
}
