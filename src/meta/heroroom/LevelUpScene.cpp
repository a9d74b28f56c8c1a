#include "meta/heroroom/LevelUpScene.h"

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

void LevelUpScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {800, 500});
    heroGo = ScreenWidgets::Stretch(panel, "Heroes");
    runeGo = ScreenWidgets::Stretch(panel, "Runes");
    for (int i = 0; i < SLOTS; ++i) {
        ItemsUI.emplace_back(HeroLevelUpItemUI::Create(heroGo.Get(), "Hero" + std::to_string(i), {-220.0f + 220 * i, 40}));
        RunesUI.emplace_back(Rune::RuneItemUI::Create(runeGo.Get(), "Rune" + std::to_string(i), {-200.0f + 200 * i, 40}, 140));
    }
    auto* ok = ScreenWidgets::Button(panel, "BtnOk", LocalizeUtils::GetText("button/btnok"), {220, 70}, {0, -180});
    ScreenWidgets::OnClick(ok, this, &LevelUpScene::OnClickBtnOk);
}

void LevelUpScene::OnEnable() {
    timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void LevelUpScene::OnDisable() {
    engine::Time::SetTimeScale(timeScale);
    if (callback) callback();
}

void LevelUpScene::OnSet(const std::any& data) {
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
    for (size_t i = 0; i < ItemsUI.size(); ++i)
        if (auto* slot = ItemsUI[i].Get()) {
            slot->gameObject()->SetActive(i < data.heroes.size());
            if (i < data.heroes.size()) slot->SetData(&data.heroes[i]);
        }
    callback = data.callback;
}

void LevelUpScene::SetData(const RuneLevelUpData& data) {
    if (auto* r = runeGo.Get()) r->SetActive(true);
    shownRunes_ = data.Runes;
    for (size_t i = 0; i < RunesUI.size(); ++i)
        if (auto* slot = RunesUI[i].Get()) {
            slot->gameObject()->SetActive(i < shownRunes_.size());
            if (i < shownRunes_.size()) slot->SetData(&shownRunes_[i], nullptr, -1);
        }
    callback = data.Callback;
}

void LevelUpScene::OnClickBtnOk() {
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}

// ---- a hero of the level-up popup ----

HeroLevelUpItemUI* HeroLevelUpItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    auto* img = ScreenWidgets::Image(parent, name, {180, 180}, position, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    auto* item = img->gameObject()->AddComponent<HeroLevelUpItemUI>();
    item->heroImg = img;
    return item;
}

void HeroLevelUpItemUI::SetData(const Data::HeroItem* hero) {
    if (!hero) return;
    if (auto* i = heroImg.Get()) i->SetSprite(PathUtils::HeroIcon(hero->Id, hero->GetSkinSelectedId()));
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
    auto cb = _data ? _data->leftCallback : nullptr;
    if (cb) cb();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}

void BuyHeroPopupScene::OnRightButtonClick() {
    auto cb = _data ? _data->rightCallback : nullptr;
    if (cb) cb();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}
