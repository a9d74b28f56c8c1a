/*
 * Drives the hero screen: shows the chosen hero with level, experience and prices, and sells
 * levels and unlocks. Awake builds the widgets, OnSet takes the wanted hero id, and OnShow fills
 * the screen and connects the rune tab. A hero change goes through Select, which redraws the
 * header and reselects the current tab so that its page follows. The delayed RefreshExpElement
 * works out levelUpPrice, which OnClickBtnUpLevel later charges for heroId. Purchases in game
 * currency test the balance, wait for ShopService, test it again, then book goods and price and
 * save.
 */
#include "meta/heroroom/HeroScene.h"
#include "foundation/events/AddOnce.h"
#include "meta/heroroom/HeroRoomText.h"

#include <algorithm>
#include <cmath>

#include "data/heroes/HeroData.h"
#include "data/gifts/GiftServices.h"
#include "data/hub/BaseData.h"
#include "data/shop/ShopItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StatsUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "battle/game/HeroLevelUpData.h"
#include "meta/quests/features/RatingService.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/heroroom/HeroPanels.h"
#include "meta/heroroom/HeroRoomWallet.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/vip/VipScene.h"
#include "state/framework/AutoSaveData.h"
#include "meta/heroroom/runes/screens/RuneSceneContent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/quests/Quest.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
using HeroRoomText::Shortest;
using HeroRoomText::Show;
// A row of a local data table, or null when the table is not loaded or the id lies outside 0 to
// count - 1. Callers must test the result, since a hero or level without a row is a normal case
// here.
template <class T>
std::shared_ptr<T> Row(LocalDataType type, int id) {
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(type) || id < 0 || id >= hub.GetNumberFromMap(type)) return nullptr;
    return hub.GetLocalData<T>(type, id);
}
int MaxLevel() { return StateServices::Limits().LimitMaxLevelHero; }
template <class W>
void ShowW(W* w, bool on) {
    if (w) w->gameObject()->SetActive(on);
}
} // namespace

// ---- voices ----

const std::vector<std::string>& HeroVoices::GetVoices(int heroId) {
    // Built once, on the first call, and kept for the whole run, so the references handed out stay
    // valid. Hero 2's first line is "voices/hero_2_0".
    static const std::vector<std::vector<std::string>> table = [] {
        std::vector<std::vector<std::string>> t;
        for (int id = 0; id < 13; ++id) {
            std::vector<std::string> lines;
            for (int n = 0; n < VOICES_PER_HERO; ++n)
                lines.push_back("voices/hero_" + std::to_string(id) + "_" + std::to_string(n));
            t.push_back(std::move(lines));
        }
        return t;
    }();
    // An id outside the table gets hero 0's lines, so a caller always receives a list.
    if (heroId < 0 || heroId >= int(table.size())) return table[0];
    return table[size_t(heroId)];
}

std::string HeroVoices::GetRandomVoice(int heroId) {
    const auto& lines = GetVoices(heroId);
    if (lines.empty()) return {};
    // The index relies on Range leaving out its upper bound; with 3 lines it must give 0, 1 or 2.
    return lines[size_t(RandomUtils::Range(0, int(lines.size())))];
}

// ---- level-up button ----

void LevelUpButtonUI::SetData(const Data::HeroItem* hero, const ShopItemData* row, int price) {
    // The button shows only for an owned hero below the level limit. A null row changes visibility
    // alone and leaves the last price and icon in place; that is the call made at the limit, where
    // the button is hidden anyway.
    auto* b = button.Get();
    if (!b) return;
    b->gameObject()->SetActive(hero && hero->IsUnlock() && hero->Level < MaxLevel());
    if (!row) return;
    if (auto* t = priceLb.Get()) t->SetText(std::to_string(price));
    if (auto* i = iconImg.Get()) i->SetSprite(HeroRoomWallet::CurrencyIcon(row->ItemBuyType()));
}

// ---- max-level button ----

MaxLevelUpButtonUI* MaxLevelUpButtonUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    // The level-up button's size and place, in the gold of a finished hero, without a price.
    auto* b = ScreenWidgets::Button(parent, name, LocalizeUtils::GetText("hero/max_level"), {280, 64}, position,
                                    {0.55f, 0.45f, 0.2f, 1});
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetColor({1, 0.93f, 0.7f, 1});
    return b->gameObject()->AddComponent<MaxLevelUpButtonUI>();
}

// Takes over where the level-up button stops: with a limit of 30, level 29 hides this one and
// level 30 shows it. A null hero hides it too.
void MaxLevelUpButtonUI::SetData(const Data::HeroItem* hero) {
    gameObject()->SetActive(hero && hero->Level >= MaxLevel());
}

// ---- unlock panel ----

bool UnlockButtonUI::CheckUnlockOnlyBuy(const Data::HeroItem* hero, const ShopUnlockHeroItemData* row) const {
    // True means that no map stands in the way of paying with the resource: there is no row, the
    // hero is already owned, the map is unknown, or it has been passed.
    if (!row || (hero && hero->IsUnlock())) return true;
    Data::MapItem* map = BaseUser::Instance().InfoData().GetMap(row->MapUnlockId());
    return !map || map->IsPassMap();
}

// Asks for the state in the hierarchy, so the panel also counts as hidden while a parent of it is
// switched off.
bool UnlockButtonUI::Visible() const {
    auto* r = root.Get();
    return r && r->activeInHierarchy();
}

void UnlockButtonUI::SetData(Data::HeroItem* hero, const ShopUnlockHeroItemData* row) {
    // Kept as a bare pointer for OnClickConditionUnlock, which needs the map number after this
    // call has ended. The row must therefore outlive the panel's use of it, or be replaced by
    // another SetData.
    spentItem = row;
    Object* r = root.Get();
    if (!r) return;
    // Without an unlock row a locked hero has no way to be bought here.
    r->SetActive(hero && !hero->IsUnlock() && row);
    if (!hero || hero->IsUnlock() || !row) return;
    // Picks one of three layouts. A row with money price 4.99 and resource price 500 shows both
    // ways, 4.99 and 0 the money button alone, 0 and 500 the resource button alone; with both at 0
    // none of the three shows.
    const bool money = row->PurchasePrice() > 0, resource = row->price() > 0;
    Show(buyGo.Get(), money && resource);
    Show(onlyPurchaseGo.Get(), money && !resource);
    Show(onlyBuyGo.Get(), !money && resource);
    const bool condition = CheckUnlockOnlyBuy(hero, row);
    // The condition objects lie over the resource buttons, so an unpassed map blocks only that way
    // of paying; the money button stays usable.
    for (auto& o : unlockOnlyBuyGo) Show(o.Get(), !condition);
    const std::string moneyText = MoneyText(*row);
    for (auto* t : {purchasePriceLb.Get(), onlyPurchasePriceLb.Get()})
        if (t) t->SetText(moneyText);
    const std::string icon = HeroRoomWallet::CurrencyIcon(row->ItemBuyType());
    for (auto* t : {priceLb.Get(), priceOnlyBuyLb.Get()})
        if (t) t->SetText(Shortest(row->price()));
    for (auto* i : {spentImg.Get(), spentOnlyBuyImg.Get()})
        if (i) i->SetSprite(icon);
    // Map ids count from 0 and the text counts from 1, so MapUnlockId 4 is shown as map 5.
    const std::string cond = LocalizeUtils::GetFormattedText("map/beat_map_to_unlock", row->MapUnlockId() + 1);
    for (auto& l : conditionUnlockOnlyBuyLb)
        if (auto* t = l.Get()) t->SetText(cond);
    for (auto& v : vipBonusItemUI)
        if (auto* b = v.Get()) b->SetData(row->vipPoint);
}

std::string UnlockButtonUI::MoneyText(const ShopUnlockHeroItemData& row) {
    std::string text = row.productID().empty() ? std::string() : GiftServices::Get().GetStorePriceText(row.productID());
    return text.empty() ? "$" + Shortest(row.PurchasePrice()) : text;
}

void UnlockButtonUI::OnClickConditionUnlock() {
    if (!spentItem) return;
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("map/beat_map_to_unlock", spentItem->MapUnlockId() + 1));
}

// ---- the screen ----

void HeroScene::Awake() {
    // The order matters: BuildTabs passes _heroList to the rune tab, so BuildList has to run
    // before it.
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1260, 700});
    BuildList(panel);
    BuildHeader(panel);
    BuildTabs(panel);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {160, 56}, {540, 310});
    close->gameObject()->AddComponent<ButtonExit>();
}

void HeroScene::Start() {
    // Guards against a second subscription should Start run again; OnShow renews the subscription
    // separately when isRefreshData is set.
    if (subscribed_) return;
    subscribed_ = true;
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &HeroScene::HandleOnRestoreData);
    AddOnce(EventManager::OnRestoreData, h);
}

void HeroScene::OnDestroy() {
    // The handler is bound anew, so removal depends on two handlers with the same object and
    // method comparing equal.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &HeroScene::HandleOnRestoreData));
    // Drops the delayed calls of this screen, such as a waiting RefreshExpElement, which would
    // otherwise run on a destroyed object.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
}

void HeroScene::BuildList(Object* panel) {
    // One column of hero rows down the left edge, with an arrow to each end above and below it.
    auto* list = Rune::RuneListHero::Create(panel, "HeroList", {120, 560}, {-560, -18});
    _heroList = list;
    // Callbacks in this class hold a Ref instead of a bare this and test it on use, because a tap
    // or a service answer can arrive after the screen is gone.
    engine::Ref<HeroScene> self(this);
    struct Arrow {
        const char* name;
        const char* glyph;
        float y;
        int direction;
    } arrows[] = {{"BtnScrollUp", "^", 290, 1}, {"BtnScrollDown", "v", -324, -1}};
    for (const Arrow& a : arrows) {
        auto* b = ScreenWidgets::Button(panel, a.name, a.glyph, {120, 40}, {-560, a.y}, {0.2f, 0.3f, 0.45f, 1});
        // Copied out of the loop because the arrows array is local and is gone by the time the
        // button is tapped.
        const int direction = a.direction;
        ScreenWidgets::OnClick(b, [self, direction] {
            if (auto* s = self.Get()) s->OnClickScrollBtn(direction);
        });
    }
}

// Slides the list to one end in 0.2 seconds: a positive direction goes to the top, a negative one
// to the bottom, and 0 does nothing.
void HeroScene::OnClickScrollBtn(int direction) {
    if (direction == 0) return;
    Rune::RuneListHero* list = _heroList.Get();
    engine::ui::RecyclingListView* view = list ? list->scroller.Get() : nullptr;
    if (!view) return;
    // The lowest position is the content's size less the visible part: 1300 of content in a view
    // of 560 ends at 740. Content shorter than the view would give a negative number, so it is
    // held at 0.
    const float end = direction < 0 ? std::max(0.0f, view->contentSize() - view->viewSize()) : 0.0f;
    engine::Ref<engine::ui::RecyclingListView> ref(view);
    // Stops a slide still running, or two tweens would pull the position in different directions.
    // Kill finds it by the target set below, so both must pass the same Tracked pointer.
    engine::Tweens::Kill(static_cast<const engine::Tracked*>(view));
    engine::Tweens::To([ref] { return ref ? ref->scrollPosition() : 0.0f; },
                       [ref](float p) {
                           if (ref) ref->SetScrollPosition(p);
                       },
                       end, 0.2f)
        .SetTarget(static_cast<const engine::Tracked*>(view));
}

void HeroScene::BuildHeader(Object* panel) {
    // The name stays above the rune tab, which covers the rest of the header.
    lbNameHero_ = ScreenWidgets::Label(panel, "LbNameHero", "", {380, 50}, {-225, 300}, 34);
    Object* header = ScreenWidgets::Stretch(panel, "Header");
    header_ = header;
    // Beside the hero column: the header's pieces are laid out about x = -110, moved left.
    engine::ui::RectTransform::Of(header)->SetAnchoredPosition({-115, 0});
    imgHero_ = ScreenWidgets::Image(header, "ImgHero", {280, 280}, {-110, 130}, {1, 1, 1, 1});
    imgHero_->SetPreserveAspect(true);
    lbLevelHero_ = ScreenWidgets::Label(header, "LbLevelHero", "", {300, 40}, {-110, -30}, 28);
    // The bar, its background and its text share one parent so that RefreshExpElement can hide
    // them with a single call.
    Object* exp = ScreenWidgets::Stretch(header, "ExpElement");
    expElement_ = exp;
    ScreenWidgets::Image(exp, "ExpBack", {300, 26}, {-110, -75}, {0.08f, 0.08f, 0.1f, 1});
    imgExpHero_ = ScreenWidgets::Image(exp, "ImgExpHero", {300, 26}, {-110, -75}, {0.35f, 0.75f, 0.3f, 1});
    // A filled image lets the progress be set as a share from 0 to 1 without changing the widget's
    // width.
    imgExpHero_->SetType(engine::ui::ImageType::Filled);
    imgExpHero_->SetFillMethod(engine::FillMethod::Horizontal);
    imgExpHero_->SetFillOrigin(0);
    lbExpHero_ = ScreenWidgets::Label(exp, "LbExpHero", "", {300, 30}, {-110, -75}, 20);
    // The max-level group: the max-level button in the level-up button's place; a tap gives the
    // level-up button's own answer for a hero at the limit.
    Object* maxGroup = ScreenWidgets::Stretch(header, "MaxLevelElement");
    maxLevelElement_ = maxGroup;
    maxLevelUp_ = MaxLevelUpButtonUI::Create(maxGroup, "BtnMaxLevel", {-110, -145});
    ScreenWidgets::OnClick(maxLevelUp_->gameObject()->GetComponent<engine::ui::Button>(), this, &HeroScene::OnClickBtnUpLevel);
    engine::Ref<HeroScene> self(this);
    auto* up = ScreenWidgets::Button(header, "BtnLevelUp", "", {280, 64}, {-110, -145}, {0.2f, 0.6f, 0.3f, 1});
    ScreenWidgets::OnClick(up, this, &HeroScene::OnClickBtnUpLevel);
    levelUp_.button = up;
    if (auto* l = ScreenWidgets::LabelOf(up->gameObject())) l->SetText(LocalizeUtils::GetText("hero/btn_level_up"));
    // The caption moves 40 to the left to make room for the price and the currency icon inside the
    // same button.
    ScreenWidgets::LabelOf(up->gameObject())->rectTransform()->SetAnchoredPosition({-40, 0});
    levelUp_.priceLb = ScreenWidgets::Label(up->gameObject(), "Price", "", {90, 40}, {80, 0}, 24);
    levelUp_.iconImg = ScreenWidgets::Image(up->gameObject(), "Icon", {36, 36}, {120, 0}, {1, 1, 1, 1});
    // The icon lies on top of the button and must let taps through, or a tap on it would not reach
    // the button.
    levelUp_.iconImg->SetRaycastTarget(false);

    // The unlock panel: both prices, money only, resource only; the condition covers the resource.
    Object* u = ScreenWidgets::Stretch(header, "Unlock");
    unlock_.root = u;
    // Makes a button that pays with a game currency. It is used for two layouts, so the caller
    // passes the fields of unlock_ that are to receive the price label and icon, which SetData
    // fills later.
    auto resourceButton = [&](Object* parent, engine::Vec2 pos, engine::Ref<engine::ui::Text>& lb, engine::Ref<engine::ui::Image>& icon) {
        auto* b = ScreenWidgets::Button(parent, "BtnUnlock", "", {220, 64}, pos, {0.2f, 0.6f, 0.3f, 1});
        ScreenWidgets::OnClick(b, this, &HeroScene::OnBtnUnlockHero);
        ScreenWidgets::LabelOf(b->gameObject())->SetText(LocalizeUtils::GetText("worldmap/unlock"));
        ScreenWidgets::LabelOf(b->gameObject())->rectTransform()->SetAnchoredPosition({-40, 0});
        lb = ScreenWidgets::Label(b->gameObject(), "Price", "", {80, 40}, {50, 0}, 24);
        icon = ScreenWidgets::Image(b->gameObject(), "Icon", {34, 34}, {92, 0}, {1, 1, 1, 1});
        icon->SetRaycastTarget(false);
        return b;
    };
    auto purchaseButton = [&](Object* parent, engine::Vec2 pos, engine::Ref<engine::ui::Text>& lb) {
        auto* b = ScreenWidgets::Button(parent, "BtnPurchase", "", {220, 64}, pos, {0.75f, 0.55f, 0.15f, 1});
        ScreenWidgets::OnClick(b, this, &HeroScene::OnClickPurchaseUnlockHero);
        // This button has no separate caption: its own label carries the price text.
        lb = ScreenWidgets::LabelOf(b->gameObject());
        return b;
    };
    // Makes the cover for a resource button: a button of 228 by 70 over one of 220 by 64. It has
    // to be created after the button it covers and at the same position, so that it lies on top
    // and takes the tap, which then names the map to beat.
    auto condition = [&](Object* parent, engine::Vec2 pos) {
        auto* c = ScreenWidgets::Button(parent, "Condition", "", {228, 70}, pos, {0.25f, 0.25f, 0.3f, 1});
        c->onClick().AddListener([self] {
            if (auto* s = self.Get()) s->unlock_.OnClickConditionUnlock();
        });
        auto* l = ScreenWidgets::LabelOf(c->gameObject());
        l->SetFontSize(18);
        unlock_.conditionUnlockOnlyBuyLb.emplace_back(l);
        unlock_.unlockOnlyBuyGo.emplace_back(c->gameObject());
    };
    Object* both = ScreenWidgets::Stretch(u, "BuyGo");
    unlock_.buyGo = both;
    // Both ways stacked under the portrait (the hero list and the tabs leave one button's width).
    resourceButton(both, {-110, -130}, unlock_.priceLb, unlock_.spentImg);
    purchaseButton(both, {-110, -205}, unlock_.purchasePriceLb);
    unlock_.vipBonusItemUI.emplace_back(VipBonusUI::Create(both, "VipBonus", {-110, -260}));
    // Same position as the resource button above; moving one means moving the other.
    condition(both, {-110, -130});
    Object* money = ScreenWidgets::Stretch(u, "OnlyPurchaseGo");
    unlock_.onlyPurchaseGo = money;
    purchaseButton(money, {-110, -150}, unlock_.onlyPurchasePriceLb);
    unlock_.vipBonusItemUI.emplace_back(VipBonusUI::Create(money, "VipBonus", {-110, -205}));
    Object* resource = ScreenWidgets::Stretch(u, "OnlyBuyGo");
    unlock_.onlyBuyGo = resource;
    resourceButton(resource, {-110, -150}, unlock_.priceOnlyBuyLb, unlock_.spentOnlyBuyImg);
    condition(resource, {-110, -150});
}

void HeroScene::BuildTabs(Object* panel) {
    Object* tabs = ScreenWidgets::Stretch(panel, "Tabs");
    Object* contents = ScreenWidgets::Stretch(panel, "Contents");
    contentInfoHero_ = ContentInfoHero::Create(contents, this);
    contentSkillHero_ = ContentSkillHero::Create(contents, this);
    contentSkinHero_ = ContentSkinHero::Create(contents, this);
    runeSceneContent_ = Rune::RuneSceneContent::Create(contents, this, _heroList.Get());
    auto* bar = tabs->AddComponent<ShopTabbarWidget>();
    tabbar_ = bar;
    bar->colorActive = {0.95f, 0.7f, 0.2f, 1};
    bar->colorInactive = {0.2f, 0.45f, 0.8f, 1};
    // Captions and pages are matched by index, and the same index becomes the tab's number, so
    // both arrays must keep the same order.
    const char* names[4] = {"hero/tab_info", "hero/tab_skill", "hero/tab_skin", "hero/tab_rune"};
    Object* pages[4] = {contentInfoHero_->gameObject(), contentSkillHero_->gameObject(), contentSkinHero_->gameObject(),
                        runeSceneContent_->gameObject()};
    for (int i = 0; i < 4; ++i) {
        auto* b = ScreenWidgets::Button(tabs, "Tab" + std::to_string(i), LocalizeUtils::GetText(names[i]), {136, 56},
                                        {115.0f + 145 * i, 250});
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(22);
        auto* tab = bar->AddTab(b, i);
        tab->contentContainer = pages[i];
        // Each page is registered as a listener for tab changes in addition to being its tab's
        // container.
        bar->OnTabClickedListeners.emplace_back(pages[i]);
    }
    // Comes last, once the bar has its tabs, containers and listeners.
    bar->Init();
}

// Takes the hero to open. Data that holds no int is ignored and the earlier heroId stays.
void HeroScene::OnSet(const std::any& data) {
    if (const int* id = std::any_cast<int>(&data)) {
        // At least 1, because clamp needs an upper bound that is not below the lower one. With 13
        // heroes an id of 20 becomes 12; with a configured count of 0 the result is 0.
        const int maxHero = std::max(1, BaseData::Instance().configHero.MaxNumberHero);
        heroId = std::clamp(*id, 0, maxHero - 1);
    }
}

void HeroScene::OnShow() {
    if (isRefreshData) {
        // Cleared before subscribing, so one request leads to one new subscription and not to
        // another on each later show.
        isRefreshData = false;
        auto h = EventManager::NoParamEvent::Handler::Bind(this, &HeroScene::HandleOnRestoreData);
        AddOnce(EventManager::OnRestoreData, h);
    }
    Info& info = BaseUser::Instance().InfoData();
    datas = info.GetListHero();
    engine::Ref<HeroScene> self(this);
    // OnSet limits the id by the configured hero count; this tests it against the heroes the
    // player's data really holds and falls back to the first.
    if (heroId < 0 || heroId >= int(info.Heroes.size())) heroId = 0;
    Select(heroId);
    UpdateActiveSelect();
    // The rune tab owns the hero list from here: it reports the chosen hero back through OnSelect.
    if (auto* runes = runeSceneContent_.Get()) {
        // The rune tab is given the hero before it is shown, so that it opens on the same one as
        // the rest of the screen.
        runes->OnSet(std::any(heroId));
        runes->OnShow([self](int hero) {
            if (auto* s = self.Get()) s->OnSelect(hero);
        });
    }
    // Last, the list scrolls to the shown hero.
    if (auto* list = _heroList.Get(); list && list->scroller) {
        // The list scrolls by row and not by hero id, so the row is looked up in datas. A hero
        // that is not found leaves 0, the first row.
        int position = 0;
        for (size_t i = 0; i < datas.size(); ++i)
            if (datas[i] && datas[i]->Id == heroId) position = int(i);
        list->scroller->JumpToDataIndex(position);
    }
}

HeroItemUI* HeroScene::HeroCell(int id) const { return _heroList ? _heroList->Cell(id) : nullptr; }

void HeroScene::UpdateActiveSelect() {
    if (auto* list = _heroList.Get()) {
        // The list keeps its own copy of the id and marks the row from that, so the copy must be
        // set first.
        list->heroId = heroId;
        list->UpdateActiveSelect();
    }
}

void HeroScene::RefreshHeroList() {
    if (auto* list = _heroList.Get()) list->RefeshHeroList();
}

// The id is ignored: one changed hero redraws the whole list.
void HeroScene::RefreshHeroItem(int) { RefreshHeroList(); }

// The one place that changes the shown hero after opening. heroId is set first because UpdateUI
// and the pages read it. It redraws even for the same id, which the level-up and unlock steps use
// to show new values.
void HeroScene::Select(int id) {
    heroId = id;
    UpdateUI();
    // Selecting the tab that is already active changes no tab; it is done to notify the pages that
    // the hero or its data is different.
    if (auto* bar = tabbar_.Get()) bar->SetSelected(bar->activeIndex);
    lastVoice_ = HeroVoices::GetRandomVoice(id);
    if (SoundManager* s = SoundManager::Instance()) s->PlayVoiceSound(lastVoice_);
}

void HeroScene::OnSelect(int id) {
    // The rune tab may report the hero that is already shown; stopping here avoids a needless
    // redraw and a second voice line.
    if (id == heroId) return;
    Select(id);
    UpdateActiveSelect();
}

// Redraws the header from the player's hero and the hero table. An unknown hero leaves the
// previous texts standing, and a missing table row leaves only the name and portrait unchanged.
void HeroScene::UpdateUI() {
    Info& info = BaseUser::Instance().InfoData();
    Data::HeroItem* hero = info.GetHeroItem(heroId);
    if (!hero) return;
    if (auto* t = lbLevelHero_.Get())
        t->SetText(LocalizeUtils::GetText("gameplay/level") + " " + std::to_string(hero->Level));
    if (auto row = Row<BaseHeroData>(LocalDataType::Hero, heroId)) {
        if (auto* t = lbNameHero_.Get()) t->SetText(row->MyName);
        if (auto* i = imgHero_.Get()) i->SetSprite(PathUtils::HeroLargeIcon(heroId, hero->GetSkinSelectedId()));
    }
    // Any waiting refresh is cancelled first, so quick hero changes leave one pending call. The
    // delay also lets the unlock panel below be set before RefreshExpElement asks whether it is
    // visible.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(this, &HeroScene::RefreshExpElement);
    Invoke::InvokeProxy::Iinvoke().Invoke(this, &HeroScene::RefreshExpElement, 0.01f);
    unlock_.SetData(hero, Row<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, heroId).get());
}

// Fills the experience bar and sets levelUpPrice. Experience is a running total, so the bar uses
// the part above the current level's start: with start 100, next 300 and 150 held, the text is
// "50/200", the fill 0.25, and the price is worked out for the missing 0.75.
void HeroScene::RefreshExpElement() {
    Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(heroId);
    if (!hero) return;
    // The bar gives its place to the unlock panel. It shows for an owned hero, and also for a
    // locked one that has no panel, such as a hero without an unlock row.
    Show(expElement_.Get(), hero->IsUnlock() || !unlock_.Visible());
    const int L = hero->Level;
    const float next = StatsUtils::GetExpHeroUpLevel(L), start = StatsUtils::GetExpHeroUpLevel(L - 1);
    // A total below the level's start, possible when the level came by purchase, counts as no
    // progress instead of a negative amount.
    const float gained = std::max(hero->Exp - start, 0.0f);
    std::shared_ptr<ShopItemData> row;
    if (L >= MaxLevel()) {
        if (auto* t = lbExpHero_.Get()) t->SetText("");
        Show(maxLevelElement_.Get(), true);
        if (auto* i = imgExpHero_.Get()) i->SetFillAmount(1);
    } else {
        const float span = next - start;
        Show(maxLevelElement_.Get(), false);
        if (auto* t = lbExpHero_.Get()) t->SetText(Shortest(gained) + "/" + Shortest(span));
        // A span of 0 or less gives an empty bar and avoids the division; a total past the next
        // threshold is held at a full bar, so the missing share never goes below 0.
        const float fill = span > 0 ? std::min(gained / span, 1.0f) : 0.0f;
        if (auto* i = imgExpHero_.Get()) i->SetFillAmount(fill);
        // Rows are keyed by the level being bought, so a hero at level 4 uses row 5. Without that
        // row the price is left alone, and OnClickBtnUpLevel stops at the same missing row.
        row = Row<ShopItemData>(LocalDataType::ShopExpHero, L + 1);
        if (row) levelUpPrice = StatsUtils::GetHeroUpLevelPrice(row->price(), 1 - fill);
    }
    levelUp_.SetData(hero, row.get(), levelUpPrice);
    if (auto* m = maxLevelUp_.Get()) m->SetData(hero);
}

void HeroScene::OnClickBtnUpLevel() {
    Info& info = BaseUser::Instance().InfoData();
    Data::HeroItem* hero = info.GetHeroItem(heroId);
    if (!hero || !hero->IsUnlock()) return;
    // Reached mostly from the max-level button, which shares this handler.
    if (hero->Level >= MaxLevel()) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_maxlevelhero"));
        return;
    }
    auto row = Row<ShopItemData>(LocalDataType::ShopExpHero, hero->Level + 1);
    if (!row) return;
    // The price is tested in the currency it is booked in, so that a row priced in another
    // currency than gems never hands over a level it could not take the price for.
    const Data::BaseItem price(0, levelUpPrice, int(row->ItemBuyType()));
    // A negative price is refused as well: it is booked with its sign turned, so -5 would add 5 to
    // the balance.
    if (levelUpPrice < 0 || !RewardUtils::CanAfford(price)) {
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_gem"), [](bool yes) {
            if (yes) SceneUtils::GoToShop(0);
        });
        return;
    }
    engine::Ref<HeroScene> self(this);
    // The hero is fixed at the tap, since heroId may change before the service answers.
    const int id = heroId;
    ShopService::Instance().UpLevelHero(id, float(levelUpPrice), [self, id, price](bool ok) {
        HeroScene* s = self.Get();
        Data::HeroItem* h = BaseUser::Instance().InfoData().GetHeroItem(id);
        // Everything is tested again because time has passed since the tap. If the service
        // refused, the screen is gone or the balance no longer covers the price, neither the level
        // nor the price is booked.
        if (!ok || !s || !h || !RewardUtils::CanAfford(price)) return;
        // The level, then its price, booked under one source and saved in the same flush.
        RewardUtils::AddData(Data::BaseItem(id, h->Level + 1, int(ItemType::UpLevelHero)), true, SOURCE_UP_LEVEL, "", false);
        // The price is booked as a negative gift of its own currency: 120 gems go in as -120.
        RewardUtils::AddData(Data::BaseItem(0, -price.Quantity, price.Type), true, SOURCE_UP_LEVEL, "", false);
        // What was paid and what it bought reach the disk together, now.
        AutoSaveData::CheckAndSaveData();
        Log::Info("[Hero] Level up hero " + std::to_string(id) + " to " + std::to_string(h->Level));
        EventDispatcherExtension::PostEvent(EventDispatcher::Sender(s), EventID::HERO_LEVEL_UP, *h);
        // Follows the booking because skill points and the cached hero data have to reflect the
        // new level before the screen is redrawn below.
        h->UpdatePointSkill();
        BaseData::Instance().UpdateCacheHero(id);
        s->Select(id);
        s->RefreshHeroList();
        if (auto* infoTab = s->contentInfoHero_.Get()) infoTab->Refresh();
        s->UpdateActiveSelect();
        // The celebration popup says it by itself; the floating "+1" would stand over it.
        if (!s->CheckShowRate(*h)) s->ShowFloatingText(LocalizeUtils::GetText("gameplay/level") + " +1");
    });
}

// True when the celebration popup was opened, which tells the caller to leave out its floating
// text. A false result at any step, including a missing scene manager, leaves that text as the
// only feedback.
bool HeroScene::CheckShowRate(const Data::HeroItem& hero) {
    if (hero.Level != MaxLevel()) return false;
    // The level-up popup celebrates the highest level only when the rating prompt is due; the
    // prompt follows when it closes.
    if (!RatingService::IsCanRate() || !RatingService::Instance().CheckShowPopup(RatingType::HERO_UP_LEVEL)) return false;
    // The rating prompt travels as a callback in the popup's data, so it does not open together
    // with the popup.
    HeroLevelUpData d({hero}, [] { RatingPopupScene::ShowIfDue(RatingType::HERO_UP_LEVEL); });
    auto* m = NxSceneManager::Instance();
    if (!m) return false;
    m->PopUp("HeroLevelUpScene", d);
    return true;
}

void HeroScene::ShowFloatingText(const std::string& text) {
    if (auto* hud = HudTextManager::Instance()) hud->ShowGiftText(text, {0, 0}, 150, 1);
}

void HeroScene::OnBtnUnlockHero() {
    Info& info = BaseUser::Instance().InfoData();
    Data::HeroItem* hero = info.GetHeroItem(heroId);
    if (!hero) return;
    if (hero->IsUnlock()) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_exist_unlock_hero"));
        return;
    }
    auto row = Row<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, heroId);
    if (!row) return;
    // One item serves the balance test, the question and the booking, so the price the player
    // confirms is the one that is taken.
    const Data::BaseItem spent(0, row->ItemBuyQuantity(), int(row->ItemBuyType()));
    if (spent.Quantity < 0 || !RewardUtils::CanAfford(spent)) {
        // What a short balance leads to depends on the currency: gems offer the way to the shop,
        // ancient coins name the amount needed.
        if (row->ItemBuyType() == ItemType::Gem) {
            PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_item"), [](bool yes) {
                if (yes) SceneUtils::GoToShop(0);
            });
        } else if (row->ItemBuyType() == ItemType::ANCIENT_COIN) {
            // LocalizeItem takes type, id, quantity, while BaseItem is built from id, quantity,
            // type; the order has to be turned here.
            LocalizeItem item{spent.Type, spent.Id, spent.Quantity};
            PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText(
                "popup/not_enough_item", LocalizeUtils::GetItemName(item, false) + " x" + std::to_string(spent.Quantity)));
        }
        return;
    }
    engine::Ref<HeroScene> self(this);
    // The question names the hero, the price and its currency before anything is spent.
    LocalizeItem cost{spent.Type, spent.Id, spent.Quantity};
    const std::string question = LocalizeUtils::GetFormattedText("popup/confirm_unlock_hero", LocalizeUtils::GetHeroName(heroId),
                                                                 LocalizeUtils::GetItemName(cost, true));
    // The row is held by shared pointer and the price by value, so both last while the question is
    // open. From here on the hero comes from the row and not from heroId, which may have moved on.
    PopUpUtils::ShowRequirePopup(question, [self, row, spent](bool yes) {
        if (!yes) return;
        ShopService::Instance().UnlockHero(row->Id(), [self, row, spent](bool ok) {
            const int id = row->Id();
            Data::HeroItem* h = BaseUser::Instance().InfoData().GetHeroItem(id);
            // The balance is read again: the question may have waited while it changed.
            if (!ok || !h || h->IsUnlock() || !RewardUtils::CanAfford(spent)) return;
            RewardUtils::AddData(row->GetGiftItem(), true, SOURCE_UNLOCK, "", false);
            // AddSpentData is given the positive amount, unlike the level-up, which books a
            // negative one through AddData.
            RewardUtils::AddSpentData(spent, true, SOURCE_UNLOCK, "", false);
            h->UpdatePointSkill();
            BaseData::Instance().UpdateCacheHero(id);
            // Only the redraw needs the screen. If it was closed in the meantime, the hero is
            // still granted, paid for and saved.
            if (auto* s = self.Get()) {
                s->Select(id);
                s->UnlockDisplayStep();
            }
            // The dispatcher itself is the sender, as the screen may no longer exist at this
            // point.
            EventDispatcherExtension::PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::HERO_UNLOCK, *h);
            BaseUser::Instance().QuestData().AddStackSaveData();
            // The hero and its price reach the disk together, now.
            AutoSaveData::CheckAndSaveData();
        });
    });
}

// Redraws after either kind of unlock, by resource or by store purchase. It works on heroId, so
// the caller selects the new hero first if another might be shown.
void HeroScene::UnlockDisplayStep() {
    RefreshHeroList();
    Select(heroId);
    UpdateActiveSelect();
    // Read after Select, which has just written the hero's name into the label; without a label
    // the text is only " x1".
    std::string name = lbNameHero_.Get() ? lbNameHero_->text() : std::string();
    ShowFloatingText(name + " x1");
    // The rune tab reloads its hero list with the new owner.
    engine::Ref<HeroScene> self(this);
    if (auto* runes = runeSceneContent_.Get())
        runes->OnShow([self](int hero) {
            if (auto* s = self.Get()) s->OnSelect(hero);
        });
}

// Starts the store purchase. The ownership test comes first, so a hero the player already has is
// not bought again.
void HeroScene::OnClickPurchaseUnlockHero() {
    Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(heroId);
    if (!hero || hero->IsUnlock()) return;
    auto row = Row<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, heroId);
    if (!row) return;
    // The store's completion grants the hero; the screen only redraws.
    engine::Ref<HeroScene> self(this);
    ShopService::Instance().BuyUnlockHero(row.get(), [self](bool ok) {
        // A failed purchase changes nothing on the screen, and a closed screen is skipped.
        if (auto* s = self.Get(); s && ok) s->UnlockDisplayStep();
    });
}
