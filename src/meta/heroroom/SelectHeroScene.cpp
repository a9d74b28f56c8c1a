/*
 * Lets the player choose a team of heroes and a difficulty for the map selected in StartGameData,
 * and writes the choice back there. OnSet works out mode and difficulty and fills the hero row;
 * OnShow then refills the slots from the saved settings, which needs the cells of that row. Taps
 * on heroes and mode buttons change only this popup's own state until PlayGame saves the slots,
 * updates StartGameData and closes. OnDisable reports to the opener whether the popup ended with
 * Play or Exit.
 */
#include "meta/heroroom/SelectHeroScene.h"

#include <algorithm>
#include <exception>

#include "battle/core/StartGameData.h"
#include "data/hub/BaseData.h"
#include "data/quests/ChallengeData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/selection/ButtonHeroUI.h"
#include "meta/heroroom/selection/ButtonSelectHeroUI.h"
#include "meta/heroroom/selection/ButtonSelectModeUI.h"
#include "meta/shop/ads/CampaignVideo.h"
#include "server/account/SocialUtils.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/Setting.h"

using engine::Object;
using Gameplay::StartGameData;

namespace {
// The star pictures of the normal, nightmare and hell modes.
const char* const kStarSprites[3] = {"UI/Hud/star", "UI/Hud/star_nightmare", "UI/Hud/star_hell"};
const ConfigMap& Limits() { return BaseData::Instance().configMap; }
} // namespace

void SelectHeroScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {1180, 680});
    // The button callbacks capture this handle instead of a raw pointer and test it on each call,
    // so a callback that outlives the popup does nothing.
    engine::Ref<SelectHeroScene> self(this);
    mapImage_ = ScreenWidgets::Image(panel, "MapImage", {300, 200}, {-400, 180}, {1, 1, 1, 1});
    title_ = ScreenWidgets::Label(panel, "Title", "", {600, 50}, {120, 290});
    description_ = ScreenWidgets::Label(panel, "Description", "", {600, 110}, {120, 200}, 22);
    // Lies on the same rectangle as the description. LoadLocalize keeps exactly one of the two
    // active, so the texts do not overlap.
    conditions_ = ScreenWidgets::Label(panel, "Conditions", "", {600, 110}, {120, 200}, 22);
    for (int i = 0; i < 3; ++i)
        stars_.emplace_back(ScreenWidgets::Image(panel, "Star" + std::to_string(i), {40, 40},
                                                 {-460.0f + 60 * i, 50}, {1, 1, 1, 1}));
    // The order matters: the index of a button is passed to ClickBtnSelectMode, which casts it
    // straight to a difficulty, with 2 standing for the challenge mode.
    const char* modeKeys[3] = {"map/map_mode_normal", "map/map_mode_hard", "map/map_mode_challenge"};
    for (int m = 0; m < 3; ++m) {
        auto* mode = ButtonSelectModeUI::Create(panel, "Mode" + std::to_string(m), LocalizeUtils::GetText(modeKeys[m]),
                                                {-100.0f + 220 * m, 100});
        mode->SetData(NoParamCallback([self, m] {
            if (auto* s = self.Get()) s->ClickBtnSelectMode(m);
        }));
        listMode.emplace_back(mode);
    }
    // Each slot over its empty frame, with its border around it while it holds a hero.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // Between the difficulty buttons and the first row of heroes.
        const engine::Vec2 at{-150.0f + 150 * i, 3};
        ScreenWidgets::Image(panel, "SlotBack" + std::to_string(i), {116, 116}, at, {0.22f, 0.24f, 0.32f, 0.9f})
            ->SetRaycastTarget(false);
        // The border measures 126 against the frame's 116, so it reaches 5 units beyond the frame
        // on each side.
        auto* border = ScreenWidgets::Image(panel, "SlotBorder" + std::to_string(i), {126, 126}, at, {1, 0.8f, 0.25f, 1});
        border->SetRaycastTarget(false);
        listChoiceGo.emplace_back(ButtonSelectHeroUI::Create(panel, "Slot" + std::to_string(i), at, border->gameObject()));
    }
    // The heroes in one row under the slots, in a scroll view between its two arrows.
    Object* viewport = Object::Create("Heroes", panel);
    engine::ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, HERO_ROW_Y},
                                                 {HERO_VIEW_WIDTH, HERO_CELL + 10});
    viewport->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.25f});
    // The row of heroes can be much wider than the view; the mask cuts off the cells outside it.
    viewport->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->SetVertical(false);
    Object* grid = Object::Create("Content", viewport);
    // Centred in the view (its place then needs no layout of the view first); the row is moved to
    // its start each time it is filled.
    engine::ui::RectTransform::Of(grid)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {HERO_VIEW_WIDTH, HERO_CELL});
    scroll->SetContent(engine::ui::RectTransform::Of(grid));
    scroll->SetViewport(engine::ui::RectTransform::Of(viewport));
    auto* view = viewport->AddComponent<BaseScrollView>();
    view->scrollType = ScrollType::HORIZONTAL;
    baseScrollView = view;
    heroGrid_ = grid;
    // Direction -1 is the left arrow and 1 the right one. The offset of 34 from the view's edge is
    // half the arrow's width of 48 plus a gap of 10.
    for (int dir : {-1, 1}) {
        auto* arrow = ScreenWidgets::Button(panel, dir < 0 ? "BtnScrollLeft" : "BtnScrollRight", dir < 0 ? "<" : ">",
                                            {48, HERO_CELL}, {float(dir) * (HERO_VIEW_WIDTH / 2 + 34), HERO_ROW_Y});
        arrow->onClick().AddListener([self, dir] {
            if (auto* s = self.Get()) s->OnClickScrollBtn(dir);
        });
    }
    auto* play = ScreenWidgets::Button(panel, "BtnPlay", LocalizeUtils::GetText("button/play"), {240, 64}, {440, -296},
                                       {0.2f, 0.65f, 0.3f, 1});
    ScreenWidgets::OnClick(play, this, &SelectHeroScene::PlayGame);
    // The second play button: a video first, for a power item (the ads road).
    auto* playAds = ScreenWidgets::Button(panel, "BtnPlayAds", LocalizeUtils::GetText("button/watch_video"), {240, 64},
                                          {180, -296}, {0.85f, 0.55f, 0.15f, 1});
    ScreenWidgets::OnClick(playAds, this, &SelectHeroScene::PlayGameAds);
    // The glow while videos are left today, and the power item a video may win, changing.
    playAdsEffect_ = ScreenWidgets::Image(playAds->gameObject(), "Effect", {232, 56}, {0, 0}, {1, 0.85f, 0.3f, 0.35f});
    playAdsEffect_->SetRaycastTarget(false);
    // Placed before the button's other children, so that the label comes after the glow and is
    // drawn on top of it.
    playAdsEffect_->gameObject()->SetAsFirstSibling();
    playAdsIcon_ = ScreenWidgets::Image(playAds->gameObject(), "Icon", {44, 44}, {-95, 0}, {1, 1, 1, 1});
    playAdsIcon_->SetRaycastTarget(false);
    playAdsIcon_->SetPreserveAspect(true);
    playAdsCounter_ = ScreenWidgets::Label(playAds->gameObject(), "Counter", "", {90, 30}, {90, 30}, 20);
    playAds_ = playAds;
    auto* comment = ScreenWidgets::Button(panel, "BtnComment", LocalizeUtils::GetText("button/comment"), {200, 60},
                                          {-440, -296});
    ScreenWidgets::OnClick(comment, this, &SelectHeroScene::OnClickBtnComment);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {550, 300});
    close->gameObject()->AddComponent<ButtonExit>();
}

void SelectHeroScene::OnClickBtnComment() {
    NativeHelper* native = NativeHelper::Instance();
    // With the Facebook app present the button leads to the group; otherwise, or without a native
    // helper, it opens the tactics room for this map.
    if (native && native->CheckFacebookIsPresent()) {
        SocialUtils::OpenFacebookGroup();
        return;
    }
    // Takes mode and map from StartGameData. Changing the mode button in this popup does not alter
    // these until PlayGame.
    CommentLikeMapItem item{StartGameData::selectedMode, StartGameData::selectedMapId, nullptr};
    if (auto* m = NxSceneManager::Instance()) m->PopUp(SceneNameConstants::TACTICS_ROOM, item);
}

void SelectHeroScene::OnSet(const std::any& d) {
    // OnSet runs again when the popup is reused, so the flag keeps the handler from being added a
    // second time. OnDestroy removes it.
    if (!subscribed_) {
        subscribed_ = true;
        auto h = EventManager::NoParamEvent::Handler::Bind(this, &SelectHeroScene::HandleOnRestoreData);
        AddOnce(EventManager::OnRestoreData, h);
    }
    // Exit is the default result. PlayGame alone changes it to Play, so closing in any other way
    // is reported as Exit.
    callbackType = PopupCallbackType::Exit;
    // Drops the request of an earlier opening, so its callback cannot run for this one.
    data.reset();
    if (const auto* request = std::any_cast<RewardGamePlayData>(&d)) {
        data = *request;
        idMap = StartGameData::selectedMapId;
    } else {
        idMap = 0;
    }
    // The order from here on counts. CalculateSelectMap may change this mode and sets the
    // difficulty; the hero list asks BannedHero, which reads the mode; the map texts and
    // ShowPlayMode read both.
    playType = StartGameData::selectedMode;
    CalculateSelectMap(playType, idMap, StartGameData::selectedDifficulty);
    Log::Info("listHeroData.Count: " + std::to_string(listHeroData.size()));
    GetListHeroData();
    ShowMapInfo();
    // A first state with the normal stars. For campaign and challenge, ShowPlayMode below redraws
    // them for the actual difficulty; for a tournament it returns early and these stay.
    ShowStarMode(Data::DifficultyType::NORMAL);
    ShowHeroListToSelect();
    // Cells may be reused with old ticks and slot links, so everything is cleared before the
    // heroes of the last team are ticked again. The cells have to exist by now, hence the list
    // comes first.
    ClearSlots();
    for (int id : listIdHero)
        if (ButtonHeroUI* btn = HeroCell(id)) btn->ToggleSelectHeroButton();
    ShowPlayMode();
}

void SelectHeroScene::ShowUIWatchAds() {
    // The glow and the button have separate conditions: the glow follows CanPlayAds, while the
    // button needs the campaign mode as well as CanPlay.
    if (auto* e = playAdsEffect_.Get()) e->gameObject()->SetActive(CampaignVideo::CanPlayAds());
    if (auto* b = playAds_.Get()) {
        b->gameObject()->SetActive(playType == Data::GameMode::CAMPAIGN && CampaignVideo::CanPlay());
        if (auto* t = playAdsCounter_.Get()) t->SetText(CampaignVideo::Counter());
    }
    ShowAdsItem();
}

void SelectHeroScene::ShowAdsItem() {
    if (auto* i = playAdsIcon_.Get()) {
        const auto sprite = BaseData::Instance().GetImage(ImageType::PowerItem, indexSprite);
        // Without a sprite in the game data, or with an empty path there, the picture falls back
        // to a path built from the index: index 2 gives UI/PowerItems/power_item_2.
        i->SetSprite(sprite && !sprite->path.empty() ? sprite->path : "UI/PowerItems/power_item_" + std::to_string(indexSprite));
    }
}

void SelectHeroScene::EffectChangeItem() {
    // The remainder wraps the index, so the last power item is followed by item 0 and the index
    // stays below NUMB_ITEM_POWER_UP.
    indexSprite = (indexSprite + 1) % NUMB_ITEM_POWER_UP;
    ShowAdsItem();
}

engine::Routine SelectHeroScene::IEChangeAdsItem() {
    // The loop has no end of its own; OnDisable stops the routine. It waits before the first
    // change, so the picture set by ShowUIWatchAds stays for one full interval.
    while (true) {
        co_await engine::WaitForSeconds{TIME_CHANGE_ADS_ITEM};
        EffectChangeItem();
    }
}

void SelectHeroScene::PlayGameAds() {
    engine::Ref<SelectHeroScene> self(this);
    // The first callback starts the battle through the same PlayGame as the plain button; the
    // second redraws the button, its glow and its counter. Both go through the handle, as the
    // popup may be gone by the time they run.
    CampaignVideo::Play(
        [self] {
            if (auto* s = self.Get()) s->PlayGame();
        },
        [self] {
            if (auto* s = self.Get()) s->ShowUIWatchAds();
        });
}

void SelectHeroScene::OnShow() {
    ShowUIWatchAds();
    // Stopping the previous routine first keeps two of them from running at once, which would
    // change the picture twice per interval if the popup is shown again without being disabled.
    adsItemRoutine_.Stop();
    adsItemRoutine_ = StartRoutine(IEChangeAdsItem());
    // Starts from empty slots, so the saved team replaces the ticks OnSet made instead of adding
    // to them.
    ClearSlots();
    Setting& setting = BaseUser::Instance().SettingData();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        int id = -1;
        try {
            // Read under the selected mode, the same key that PlayGame saves under. If the lookup
            // throws, the error is logged and this slot counts as empty, while the other slots are
            // still filled.
            id = setting.GetSlotHeroId(StartGameData::selectedMode, static_cast<Data::SlotType>(slot));
        } catch (const std::exception& e) {
            Log::Exception(e);
            id = -1;
        }
        Log::Info("Slot=" + std::to_string(slot) + ", heroId=" + std::to_string(id));
        if (id != -1 && id == BannedHero()) id = -1; // a remembered slot of this season's banned hero empties
        if (id == -1) continue;
        // A remembered hero without a cell in the row, such as one on the skip list, is passed
        // over.
        if (ButtonHeroUI* btn = HeroCell(id)) btn->SelectHeroButton();
    }
}

// Gives the id of the banned hero, or -1 for no ban. There is no ban outside the tournament,
// without a function that supplies the hero, or while the lock scene says to ignore it. It reads
// playType, so the mode must be set before the hero list is built.
int SelectHeroScene::BannedHero() const {
    if (playType != Data::GameMode::TOURNAMENT || !tournamentBannedHero) return -1;
    if (LockScene::Instance && LockScene::Instance->IgnoreHeroBannedTournament()) return -1;
    return tournamentBannedHero();
}

void SelectHeroScene::OnDisable() {
    adsItemRoutine_.Stop();
    if (data && data->callback) {
        // Callback and result are copied and the stored callback cleared before the call. So it
        // runs at most once per opening, and a callback that opens this popup again cannot change
        // the result being reported.
        auto cb = data->callback;
        auto type = callbackType;
        data->callback = nullptr;
        cb(type);
    }
}

void SelectHeroScene::OnDestroy() {
    // The handler is bound afresh from the same object and method as in OnSet; the removal relies
    // on the two comparing equal.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &SelectHeroScene::HandleOnRestoreData));
}

// The star count runs on across all difficulties of the map. A map without a saved entry counts as
// 0 stars.
int SelectHeroScene::MapStars() const {
    Data::MapItem* map = BaseUser::Instance().InfoData().GetMap(idMap);
    return map ? map->Star : 0;
}

void SelectHeroScene::CalculateSelectMap(Data::GameMode mode, int mapId, Data::DifficultyType difficulty) {
    difficultyType = difficulty;
    // Other modes, such as the tournament, take the difficulty as given and skip the unlock check.
    if (mode != Data::GameMode::CAMPAIGN && mode != Data::GameMode::CHALLENGE) return;
    Data::MapItem* map = BaseUser::Instance().InfoData().GetMap(mapId);
    if (map && !map->CheckUnlockDifficulty(difficulty)) {
        // A difficulty that is still locked is replaced by the one the map offers next. The mode
        // is taken along with it, because the two must match: hell is played as the challenge
        // mode.
        Data::MapPlayData next = map->CalculateNextDifficulty();
        difficultyType = next.difficultyType;
        playType = next.gameMode;
    }
}

void SelectHeroScene::GetListHeroData() {
    Info& info = BaseUser::Instance().InfoData();
    Log::Info("count loaded: " + std::to_string(info.Heroes.size()));
    listHeroData.clear();
    const auto& skip = Info::LIST_HERO_ID_SKIP();
    for (const auto& h : info.Heroes) {
        // The banned hero is left out of the row entirely, so it can neither be tapped nor be
        // restored from a saved slot.
        if (std::find(skip.begin(), skip.end(), h.Id) != skip.end() || h.Id == BannedHero()) {
            Log::Info("skip id: " + std::to_string(h.Id));
            continue;
        }
        listHeroData.push_back(h.Id);
    }
    // Sorts in three bands: the last team, then the other unlocked heroes, then the locked ones,
    // each by rising id. An unlocked team hero 3 scores 1497, an unlocked hero 1 scores 499 and a
    // locked hero 2 scores -2. The bands stay apart as long as the ids are below 500.
    auto score = [&](int id) {
        int s = std::find(listIdHero.begin(), listIdHero.end(), id) != listIdHero.end() ? 1000 : 0;
        if (info.CheckUnlockHero(id)) s += 500;
        return s - id;
    };
    std::stable_sort(listHeroData.begin(), listHeroData.end(), [&](int a, int b) { return score(a) > score(b); });
}

void SelectHeroScene::ShowHeroListToSelect() {
    Object* grid = heroGrid_.Get();
    if (!grid) return;
    engine::Ref<SelectHeroScene> self(this);
    // Cells are rebuilt only when their number no longer fits the list; otherwise the existing
    // ones just get new heroes below.
    if (mapBtnHero.size() != listHeroData.size() || grid->children().size() != listHeroData.size()) {
        // Goes through a copy of the child list, since destroying a child may change the list
        // being walked.
        for (Object* child : std::vector<Object*>(grid->children())) Object::Destroy(child);
        mapBtnHero.clear();
        // Pointed at one of the cells just destroyed, so it is cleared here and set to the first
        // new cell in the loop.
        tutorialHero = nullptr;
        for (size_t i = 0; i < listHeroData.size(); ++i) {
            ButtonHeroUI* btn = ButtonHeroUI::Create(grid, "Hero" + std::to_string(i), {0, 0});
            btn->callback = [self](ButtonHeroUI* b) {
                if (auto* s = self.Get()) s->ClickBtnHero(b);
            };
            if (!tutorialHero) tutorialHero = btn;
            mapBtnHero.emplace_back(btn);
        }
    }
    // The row from the content's left edge, as wide as its heroes (never narrower than the view).
    const float width = std::max(HERO_VIEW_WIDTH, HERO_STEP * float(listHeroData.size()) + 10);
    // The content is anchored at its centre, so added width spreads to both sides. A row 300 wider
    // than the view sticks out 150 on the left until it is moved right by half the excess further
    // down.
    engine::ui::RectTransform::Of(grid)->SetSizeDelta({width, HERO_CELL});
    for (size_t i = 0; i < listHeroData.size(); ++i) {
        ButtonHeroUI* btn = mapBtnHero[i].Get();
        if (!btn) continue;
        // Positions count from the content's centre, hence the minus half the width. With a step
        // of 100 and a width of 1010, the first cell would sit at 5 + 50 - 505 = -450, which
        // leaves a margin of 5 at the left edge.
        engine::ui::RectTransform::Of(btn->gameObject())
            ->SetAnchoredPosition({5 + HERO_STEP * (float(i) + 0.5f) - width / 2, 0});
        btn->gameObject()->SetName("Hero_" + std::to_string(listHeroData[i]));
        btn->SetData(listHeroData[i]);
        // A reused cell may still be linked to the slot it filled before, so the link is cut.
        btn->btnSelected = nullptr;
    }
    // The row from its start, at rest.
    engine::ui::RectTransform::Of(grid)->SetAnchoredPosition({(width - HERO_VIEW_WIDTH) / 2, 0});
    // Speed left over from an earlier swipe would carry the row away from the start position just
    // set.
    if (BaseScrollView* view = baseScrollView.Get())
        if (engine::ui::ScrollRect* scroll = view->View()) scroll->StopMovement();
    // The heroes of the last battle started here come first; the row shows them.
    if (!listIdHero.empty()) {
        // The first hero of the team is looked up by id, because the list index is what Scroll
        // takes. If that hero is no longer listed, the row stays at its start.
        const auto at = std::find(listHeroData.begin(), listHeroData.end(), listIdHero.front());
        if (at != listHeroData.end())
            if (BaseScrollView* view = baseScrollView.Get()) view->Scroll(int(at - listHeroData.begin()), 0.5f);
    }
}

void SelectHeroScene::OnClickScrollBtn(int id) {
    BaseScrollView* view = baseScrollView.Get();
    if (!view || id == 0) return;
    // To the right the target is the configured highest number of heroes, not the length of the
    // current row; to the left it is index 0.
    view->Scroll(id > 0 ? BaseData::Instance().configHero.MaxNumberHero : 0, SCROLL_TIME);
}

// Finds the cell by the hero it currently shows, since cells are reused for different heroes.
// Gives null for a hero that is not in the row, so callers have to check.
ButtonHeroUI* SelectHeroScene::HeroCell(int heroId) const {
    for (auto& b : mapBtnHero)
        if (auto* btn = b.Get(); btn && btn->id == heroId) return btn;
    return nullptr;
}

int SelectHeroScene::SlotHeroes::operator[](int slot) const {
    // Reads the slot at the time of the call. An index outside the slots, or a slot whose object
    // is gone, gives -1.
    if (!owner || slot < 0 || slot >= int(owner->listChoiceGo.size())) return -1;
    auto* s = owner->listChoiceGo[size_t(slot)].Get();
    return s ? s->HeroId() : -1;
}

bool SelectHeroScene::IsModeLocked(int idMode) const {
    // An unknown index or a missing button counts as locked.
    if (idMode < 0 || idMode >= int(listMode.size())) return true;
    auto* m = listMode[size_t(idMode)].Get();
    return !m || m->IsLocked();
}

void SelectHeroScene::ShowMapInfo() {
    if (StartGameData::selectedMode == Data::GameMode::TOURNAMENT) {
        if (auto* i = mapImage_.Get()) i->SetSprite(PathUtils::TournamentMapIcon(idMap));
    } else if (StartGameData::selectedMode == Data::GameMode::CAMPAIGN ||
               StartGameData::selectedMode == Data::GameMode::CHALLENGE) {
        if (auto* i = mapImage_.Get()) i->SetSprite(PathUtils::MapIcon(idMap));
    } else {
        return;
    }
    // Must come before the tournament texts: LoadLocalize writes the ordinary map name into the
    // title whatever the mode, and the block below then replaces it.
    LoadLocalize();
    if (StartGameData::selectedMode == Data::GameMode::TOURNAMENT) {
        if (auto* t = title_.Get()) t->SetText(LocalizeUtils::GetText("map/map_tournament_name_" + std::to_string(idMap)));
        if (auto* t = description_.Get())
            t->SetText(LocalizeUtils::GetText("map/map_tournament_details_" + std::to_string(idMap)));
    }
}

void SelectHeroScene::LoadLocalize() {
    // Goes by playType, not by the mode in StartGameData, so the text follows the mode button and
    // this has to run again after each change of mode.
    const bool challenge = playType == Data::GameMode::CHALLENGE;
    if (auto* t = description_.Get()) t->gameObject()->SetActive(!challenge);
    if (auto* t = conditions_.Get()) t->gameObject()->SetActive(challenge);
    if (challenge) {
        std::string text;
        auto& hub = BaseData::Instance();
        if (auto all = hub.GetAllLocalData<ChallengeData>(LocalDataType::ChallengeMode)) {
            for (auto& row : *all) {
                // Null rows and rows of other maps are skipped. The first row for this map
                // supplies all the conditions, and the break after it ends the search.
                if (!row || row->mapId != idMap) continue;
                for (const auto& c : row->Conditions()) {
                    // The number of the type is part of the text key: type 3 reads
                    // map/challenge_condition_type_3. Only the power-up and hero-use texts get the
                    // condition's value put in.
                    const std::string key = "map/challenge_condition_type_" + std::to_string(c.conditionType);
                    if (c.ConditionType() == ChallengeConditionType::POWER_UP || c.ConditionType() == ChallengeConditionType::HERO_USE)
                        text += LocalizeUtils::GetFormattedText(key, c.ConditionValue) + "\n";
                    else
                        text += LocalizeUtils::GetText(key) + "\n";
                }
                break;
            }
        }
        // Set even when no row was found, which clears the conditions of a map shown earlier.
        if (auto* t = conditions_.Get()) t->SetText(text);
    } else if (playType == Data::GameMode::CAMPAIGN) {
        if (auto* t = description_.Get()) t->SetText(LocalizeUtils::GetText("map/map_details" + std::to_string(idMap)));
    }
    if (auto* t = title_.Get()) t->SetText(LocalizeUtils::GetText("map/map_name" + std::to_string(idMap)));
}

void SelectHeroScene::ShowStarMode(Data::DifficultyType difficulty) {
    // Stars are counted through all difficulties, so the limits of the earlier ones are taken off.
    // With limits of 3 and 6, a map with 5 stars shows 3 for normal, 2 for nightmare and, as 5 - 6
    // is negative, none for hell.
    const int star = MapStars();
    int shown = star;
    int picture = 0;
    if (difficulty == Data::DifficultyType::HELL) {
        shown = star - Limits().MaxNumberStarNightmare;
        picture = 2;
    } else if (difficulty == Data::DifficultyType::NIGHTMARE) {
        shown = star - Limits().MaxNumberStarNormal;
        picture = 1;
    }
    for (size_t i = 0; i < stars_.size(); ++i)
        if (auto* s = stars_[i].Get()) {
            s->gameObject()->SetActive(int(i) < shown);
            s->SetSprite(kStarSprites[picture]);
            s->SetPreserveAspect(true);
        }
}

void SelectHeroScene::ShowPlayMode() {
    auto mode = [this](int m) { return m < int(listMode.size()) ? listMode[size_t(m)].Get() : nullptr; };
    if (playType == Data::GameMode::TOURNAMENT) {
        // A tournament has no choice of difficulty: all three buttons are locked and none is
        // selected.
        for (int m = 0; m < 3; ++m)
            if (auto* b = mode(m)) b->TournamentLock(true);
        return;
    }
    if (playType != Data::GameMode::CAMPAIGN && playType != Data::GameMode::CHALLENGE) return;
    const int star = MapStars();
    // Nightmare opens once the stars reach the normal limit, hell once they reach the nightmare
    // limit. Normal is never locked.
    const bool locked[3] = {false, star < Limits().MaxNumberStarNormal, star < Limits().MaxNumberStarNightmare};
    for (int m = 0; m < 3; ++m)
        if (auto* b = mode(m)) {
            // A popup kept from a tournament opening makes its buttons tappable again.
            if (auto* button = b->gameObject()->GetComponent<engine::ui::Button>()) button->SetInteractable(true);
            b->Lock(locked[m]);
        }
    // Goes through the same path as a tap, so the highlight, texts and stars all follow the
    // difficulty that CalculateSelectMap settled on.
    ClickBtnSelectMode(int(difficultyType));
}

void SelectHeroScene::ClickBtnSelectMode(int idMode) {
    if (idMode < 0 || idMode > 2) return;
    // The star checks come before any change, so a refused tap shows its notice and leaves the
    // earlier choice in place.
    const int star = MapStars();
    if (idMode == 1 && star < Limits().MaxNumberStarNormal) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_require_star"));
        return;
    }
    if (idMode == 2 && star < Limits().MaxNumberStarNightmare) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_challenge_star_require"));
        return;
    }
    if (playType == Data::GameMode::CAMPAIGN || playType == Data::GameMode::CHALLENGE) {
        // Difficulty and mode change together: button 2 gives the challenge mode, 0 and 1 give the
        // campaign. Going back from 2 to 0 therefore also returns to the campaign.
        difficultyType = static_cast<Data::DifficultyType>(idMode);
        playType = idMode == 2 ? Data::GameMode::CHALLENGE : Data::GameMode::CAMPAIGN;
    }
    // All buttons are deselected before one is selected, so no more than one is highlighted.
    for (auto& m : listMode)
        if (auto* b = m.Get()) b->Select(false);
    if (idMode < int(listMode.size()))
        if (auto* b = listMode[size_t(idMode)].Get()) b->Select(true);
    // Both calls read the state set above, so they have to come after it.
    LoadLocalize();
    ShowStarMode(difficultyType);
}

void SelectHeroScene::ClearSlots() {
    for (auto& slot : listChoiceGo)
        if (auto* s = slot.Get()) s->Deselect();
    // Slots and cells each keep their own side of a selection. Emptying only the slots would leave
    // ticks and slot links on the cells.
    for (auto& b : mapBtnHero)
        if (auto* btn = b.Get()) {
            if (auto* c = btn->checkGo.Get()) c->SetActive(false);
            btn->btnSelected = nullptr;
        }
}

void SelectHeroScene::ClickBtnHero(ButtonHeroUI* btn) {
    if (!btn) return;
    // The hero goes to the first free slot in order. The return matters: without it the same hero
    // would fill all the remaining slots, and the notice would show as well.
    for (auto& slot : listChoiceGo)
        if (auto* s = slot.Get(); s && !s->Filled()) {
            s->Select(btn);
            return;
        }
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_fullslothero"));
}

void SelectHeroScene::PlayGame() {
    // The difficulty chosen here may be one this map has no map file for: no empty battle.
    if (!StartGameData::HasMapFile(playType, idMap, "SelectHero")) {
        // Returns before anything is written, so the saved slots, StartGameData and the popup
        // itself stay as they are.
        PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"),
                                           "We are developing new contents. Please wait for new updates!");
        return;
    }
    // Rebuilt from the slots. The list outlives this opening: the next one uses it to sort the
    // team to the front and tick it.
    listIdHero.clear();
    Setting& setting = BaseUser::Instance().SettingData();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        ButtonSelectHeroUI* slot = i < int(listChoiceGo.size()) ? listChoiceGo[size_t(i)].Get() : nullptr;
        ButtonHeroUI* hero = slot && slot->Filled() ? slot->btnHero.Get() : nullptr;
        const int id = hero ? hero->id : -1;
        // An empty slot, or a hero already taken from an earlier slot, is saved as -1. Slots
        // holding 4, 4 and 7 are saved as 4, -1 and 7, and the team becomes 4 and 7.
        if (id >= 0 && std::find(listIdHero.begin(), listIdHero.end(), id) == listIdHero.end()) {
            setting.SetSlotHeroId(StartGameData::selectedMode, static_cast<Data::SlotType>(i), id);
            listIdHero.push_back(id);
        } else {
            setting.SetSlotHeroId(StartGameData::selectedMode, static_cast<Data::SlotType>(i), -1);
        }
    }
    // Called once after the loop, when all slots have their new values. The loop also has to come
    // before ChooseMode, since it saves under the selected mode, which that call may change.
    setting.AddStackSaveData();
    StartGameData::ChooseMap(idMap);
    StartGameData::ChooseDifficulty(difficultyType);
    StartGameData::ChooseMode(playType);
    StartGameData::ChooseHeroes(&listIdHero);
    // Must be set before the popup closes, as OnDisable hands this value to the opener's callback.
    callbackType = PopupCallbackType::Play;
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}
