/*
 * Builds two popups in code and fills them from the data handed to OnSet. The level-up popup shows
 * either hero cells or rune cells, holds scaled time at 0 from OnEnable to OnDisable, animates on
 * real time meanwhile, and runs the stored callback when it is disabled. The buy-hero popup keeps
 * a copy of its request, and each pay button runs its callback from that copy before closing.
 * Awake creates the widgets that the later steps reach through handles, so it has to run first.
 */
#include "meta/heroroom/LevelUpScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/shop/ShopItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/vip/VipScene.h"
#include "state/progress/ProgressItems.h"

using engine::Object;

namespace {
const engine::Color kGold{1.0f, 0.82f, 0.3f, 1};
constexpr int kRays = 12;
constexpr float kHeroPitch = 250, kHeroY = 40;
constexpr float kRaysTurn = 18;  // degrees a second
// Where the stars twinkle around the heroes, and when each is brightest (a share of a second).
constexpr struct {
    float x, y, size, phase;
} kSparkles[] = {{-330, 150, 26, 0.0f}, {310, 160, 20, 0.35f}, {-350, -40, 18, 0.6f}, {345, -30, 24, 0.15f},
                 {-120, 175, 16, 0.8f}, {140, 180, 18, 0.5f},  {265, -150, 16, 0.25f}};
} // namespace

// Creates the hero cells and the rune cells up front, so one popup object can serve either kind of
// request. OnSet decides which group shows.
void LevelUpScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {840, 540});
    // Rays: bars through one centre behind the heroes, a half turn spread out, that turn slowly.
    raysGo = ScreenWidgets::Stretch(panel, "Rays");
    raysGo->SetLocalPosition({0, 30});
    for (int i = 0; i < kRays; ++i) {
        auto* ray = ScreenWidgets::Image(raysGo.Get(), "Ray" + std::to_string(i), {46, 440}, {0, 0},
                                         {kGold.r, kGold.g, kGold.b, i % 2 ? 0.10f : 0.18f});
        // Twelve bars share a half turn, so neighbours stand 15 degrees apart. Each bar runs
        // through the centre and shows on both sides of it, which gives the look of 24 rays
        // without any bar lying on another.
        ray->gameObject()->SetLocalRotation(180.0f / float(kRays) * float(i));
        ray->SetRaycastTarget(false);
    }
    titleLb = ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("reawrd/level_up"), {760, 64}, {0, 215}, 46);
    titleLb->SetColor(kGold);
    heroGo = ScreenWidgets::Stretch(panel, "Heroes");
    runeGo = ScreenWidgets::Stretch(panel, "Runes");
    for (int i = 0; i < SLOTS; ++i) {
        // These hero positions (-250, 0 and 250) are provisional: SetData centres the row again
        // for the number of heroes shown. The rune cells keep the places given here.
        ItemsUI.emplace_back(HeroLevelUpItemUI::Create(heroGo.Get(), "Hero" + std::to_string(i),
                                                   {kHeroPitch * float(i - 1), kHeroY}));
        RunesUI.emplace_back(Rune::RuneItemUI::Create(runeGo.Get(), "Rune" + std::to_string(i), {-200.0f + 200 * i, 40}, 140));
    }
    Object* stars = ScreenWidgets::Stretch(panel, "Sparkles");
    int n = 0;
    for (const auto& sp : kSparkles) {
        auto* star = ScreenWidgets::Image(stars, "Sparkle" + std::to_string(n++), {sp.size, sp.size}, {sp.x, sp.y},
                                          {1.0f, 0.95f, 0.7f, 1});
        star->gameObject()->SetLocalRotation(45);
        star->SetRaycastTarget(false);
        sparkles.emplace_back(star);
    }
    auto* ok = ScreenWidgets::Button(panel, "BtnOk", LocalizeUtils::GetText("button/btnok"), {220, 70}, {0, -205});
    ScreenWidgets::OnClick(ok, this, &LevelUpScene::OnClickBtnOk);
}

void LevelUpScene::OnEnable() {
    // The old scale must be read before it is set to 0. In the other order the popup would
    // remember 0, and OnDisable would leave the game stopped.
    timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    shownFor_ = 0;
}

void LevelUpScene::Update() {
    // Scaled delta time is 0 while the popup holds the time scale at 0, so only the unscaled delta
    // moves the rays and stars.
    shownFor_ += engine::Time::unscaledDeltaTime();
    // The angle is worked out from the total time, not added up per frame: after 5 seconds it is
    // 90 degrees, and a full turn takes 20 seconds.
    if (auto* rays = raysGo.Get()) rays->SetLocalRotation(kRaysTurn * shownFor_);
    // Awake filled the list in table order, so index i pairs a star with its own phase. The second
    // bound keeps the index inside the table.
    for (size_t i = 0; i < sparkles.size() && i < std::size(kSparkles); ++i) {
        auto* star = sparkles[i].Get();
        if (!star) continue;
        // Each star brightens and grows once a second, at its own moment.
        const float wave = 0.5f + 0.5f * std::sin(6.2831853f * (shownFor_ + kSparkles[i].phase));
        // The wave runs from 0 to 1, so alpha runs from 0.25 to 1 and the scale from 0.7 to 1.2.
        // The peak comes where time plus phase has the fraction 0.25: at 0.25 s for phase 0, at
        // 0.9 s for phase 0.35.
        star->SetAlpha(0.25f + 0.75f * wave);
        const float scale = 0.7f + 0.5f * wave;
        star->gameObject()->SetLocalScale({scale, scale});
    }
    // The heroes' glow breathes.
    const float glow = 0.55f + 0.25f * std::sin(3.1415926f * shownFor_);
    // The glow's sine has a period of two seconds: alpha 0.8 at 0.5 s and 0.3 at 1.5 s. Cells that
    // are hidden are updated too, which does no harm.
    for (auto& slot : ItemsUI)
        if (auto* item = slot.Get())
            if (auto* g = item->glowImg.Get()) g->SetAlpha(glow);
}

// The saved scale goes back before the callback runs, so whatever the callback starts already sees
// the time scale from before the popup.
void LevelUpScene::OnDisable() {
    engine::Time::SetTimeScale(timeScale);
    if (callback) callback();
}

void LevelUpScene::OnSet(const std::any& data) {
    // Both groups are hidden first, because a reused popup may still show the other kind. Data of
    // another type, or a null shared pointer, matches no branch below and leaves both hidden.
    if (auto* h = heroGo.Get()) h->SetActive(false);
    if (auto* r = runeGo.Get()) r->SetActive(false);
    // By value (the hero and rune screens) or shared (the end of a battle).
    if (const auto* heroes = std::any_cast<HeroLevelUpData>(&data)) SetData(*heroes);
    else if (const auto* shared = std::any_cast<std::shared_ptr<HeroLevelUpData>>(&data); shared && *shared)
        SetData(**shared);
    else if (const auto* runes = std::any_cast<RuneLevelUpData>(&data)) SetData(*runes);
    else if (const auto* sharedRunes = std::any_cast<std::shared_ptr<RuneLevelUpData>>(&data); sharedRunes && *sharedRunes)
        SetData(**sharedRunes);
}

void LevelUpScene::SetData(const HeroLevelUpData& data) {
    if (auto* h = heroGo.Get()) h->SetActive(true);
    // The shown heroes stand side by side around the middle of the rays.
    const size_t shown = std::min(data.heroes.size(), ItemsUI.size());
    for (size_t i = 0; i < ItemsUI.size(); ++i)
        if (auto* slot = ItemsUI[i].Get()) {
            slot->gameObject()->SetActive(i < shown);
            if (i >= shown) continue;
            // With two heroes shown, the cells land at -125 and 125; with three, at -250, 0 and
            // 250; a single one at 0. An empty list never gets here, so the unsigned shown - 1
            // cannot wrap.
            slot->gameObject()->SetLocalPosition({kHeroPitch * (float(i) - float(shown - 1) / 2), kHeroY});
            // The pointer refers to the caller's data and is good only for this call. The cell
            // reads what it needs at once and does not store it.
            slot->SetData(&data.heroes[i]);
        }
    callback = data.callback;
}

void LevelUpScene::SetData(const RuneLevelUpData& data) {
    if (auto* r = runeGo.Get()) r->SetActive(true);
    // Copied before the cells get their pointers, since the request may be gone once this returns.
    // The loop must follow the assignment, because pointers into the old contents are no longer
    // valid after it.
    shownRunes_ = data.Runes;
    for (size_t i = 0; i < RunesUI.size(); ++i)
        if (auto* slot = RunesUI[i].Get()) {
            slot->gameObject()->SetActive(i < shownRunes_.size());
            if (i < shownRunes_.size()) slot->SetData(&shownRunes_[i], nullptr, -1);
        }
    callback = data.Callback;
}

// Leaves the time scale and the callback to OnDisable, so they are handled in one place however
// the popup gets disabled.
void LevelUpScene::OnClickBtnOk() {
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}

// ---- a hero of the level-up popup ----

HeroLevelUpItemUI* HeroLevelUpItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* cell = ScreenWidgets::Stretch(parent, name);
    cell->SetLocalPosition(position);
    auto* item = cell->AddComponent<HeroLevelUpItemUI>();
    // A diamond behind the square portrait: together an eight-pointed star.
    item->glowImg = ScreenWidgets::Image(cell, "Glow", {200, 200}, {0, 0}, {kGold.r, kGold.g, kGold.b, 0.6f});
    item->glowImg->gameObject()->SetLocalRotation(45);
    item->glowImg->SetRaycastTarget(false);
    auto* img = ScreenWidgets::Image(cell, "Portrait", {180, 180}, {0, 0}, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    item->heroImg = img;
    item->nameLb = ScreenWidgets::Label(cell, "Name", "", {230, 40}, {0, -122}, 28);
    item->levelLb = ScreenWidgets::Label(cell, "Level", "", {230, 32}, {0, -156}, 22);
    item->levelLb->SetColor(kGold);
    return item;
}

void HeroLevelUpItemUI::SetData(const Data::HeroItem* hero) {
    if (!hero) return;
    // The portrait depends on the hero and on its selected skin, so both ids go into the path.
    if (auto* i = heroImg.Get()) i->SetSprite(PathUtils::HeroIcon(hero->Id, hero->GetSkinSelectedId()));
    if (auto* t = nameLb.Get()) t->SetText(LocalizeUtils::GetHeroName(hero->Id));
    if (auto* t = levelLb.Get()) t->SetText(LocalizeUtils::GetText("hero/max_level") + " " + std::to_string(hero->Level));
}

// ---- Buy-hero popup ----

void BuyHeroPopupScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {800, 460});
    _contentText = ScreenWidgets::Label(panel, "Content", "", {740, 160}, {0, 100}, 26);
    // Left: the resource price as a reward cell; right: the VIP points the purchase brings and
    // the store's price text.
    _leftResource = RewardItemUI::Create(panel, "LeftResource", {-180, -20}, false);
    _rightResource = VipBonusUI::Create(panel, "RightResource", {180, 0});
    _rightText = ScreenWidgets::Label(panel, "RightText", "", {300, 50}, {180, -60}, 28);
    _leftButton = ScreenWidgets::Button(panel, "BtnLeft", LocalizeUtils::GetText("worldmap/unlock"), {240, 70}, {-180, -150});
    ScreenWidgets::OnClick(_leftButton.Get(), this, &BuyHeroPopupScene::OnLeftButtonClick);
    _rightButton = ScreenWidgets::Button(panel, "BtnRight", LocalizeUtils::GetText("worldmap/unlock"), {240, 70}, {180, -150},
                                         {0.75f, 0.55f, 0.15f, 1});
    ScreenWidgets::OnClick(_rightButton.Get(), this, &BuyHeroPopupScene::OnRightButtonClick);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {370, 200})->gameObject()->AddComponent<ButtonExit>();
}

void BuyHeroPopupScene::OnSet(const std::any& data) {
    const auto* d = std::any_cast<BuyHeroPopupData>(&data);
    if (!d) return;
    // The copy shares ownership of the unlock row, so the row stays alive as long as the popup
    // holds the request.
    _data = *d;
    LoadUI();
}

void BuyHeroPopupScene::LoadUI() {
    if (!_data) {
        if (auto* t = _contentText.Get()) t->SetText("");
        return;
    }
    if (auto* t = _contentText.Get()) t->SetText(_data->message);
    const ShopUnlockHeroItemData* row = _data->unlockData.get();
    if (!row) return;
    const bool both = row->PurchasePrice() > 0 && row->price() > 0;
    const bool resourceOnly = row->PurchasePrice() <= 0 && row->price() > 0;
    if (auto* b = _leftButton.Get()) {
        b->gameObject()->SetActive(both);
        SceneUtils::SetStateButton(b, row->ItemBuyQuantity() > 0);
    }
    if (auto* cell = _leftResource.Get()) cell->SetData(row->GetSpentItem());
    if (auto* v = _rightResource.Get()) v->SetData(row->vipPoint);
    // The money side reads the row's money price (its resource price is the left side's).
    if (auto* t = _rightText.Get()) t->SetText(UnlockButtonUI::MoneyText(*row));
    if (auto* b = _rightButton.Get()) {
        b->gameObject()->SetActive(!resourceOnly);
        SceneUtils::SetStateButton(b, row->PurchasePrice() > 0);
    }
}

void BuyHeroPopupScene::OnLeftButtonClick() {
    // A local copy of the function is called, so it stays valid even if it leads to a new OnSet
    // that replaces the stored request. Without a request or a callback the button just closes the
    // popup.
    auto cb = _data ? _data->leftCallback : nullptr;
    if (cb) cb();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}

void BuyHeroPopupScene::OnRightButtonClick() {
    // The same order as on the left: copy, call, close. The purchase itself is entirely the
    // callback's work.
    auto cb = _data ? _data->rightCallback : nullptr;
    if (cb) cb();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}
