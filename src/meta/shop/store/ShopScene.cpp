/*
 * Builds the shop screen in code and drives it by tab index. Awake makes one content, one tab
 * button and one entry of listContent per index, and later steps find a tab by that index. A tab
 * change runs through OnTabbarChanged, which picks the currency bar, reads the rows and hands them
 * to the content, where BeginFill chooses between filling the cells and refreshing those there
 * are. activeIndex holds the tab wanted, historyIndex the tab last filled, and isRefreshData asks
 * the next OnShow to repeat StartUp. Reload events mark contents with IsReload, which is read at a
 * later SetData.
 */
#include "meta/shop/store/ShopScene.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "foundation/widgets/GameData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/store/ContentRune.h"
#include "meta/shop/store/PurpleTowerUI.h"
#include "meta/shop/store/SaleBundleUI.h"
#include "meta/shop/store/ShopCells.h"
#include "meta/shop/store/Store.h"
#include "meta/shop/vip/Offers.h"
#include "meta/shop/vip/VipScene.h"
#include "meta/shop/vip/VipService.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "state/framework/SaveAtOnce.h"
#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }

// Collects one static table as rows of the base type. A table that BaseData does not have gives an
// empty list, and null rows are dropped, so the sorts can dereference every row without a test.
template <class R>
ShopRows AllRows(LocalDataType type) {
    ShopRows out;
    if (!BaseData::Instance().HasLocalData(type)) return out;
    if (auto all = BaseData::Instance().GetAllLocalData<R>(type))
        for (const auto& r : *all)
            if (r) out.push_back(r);
    return out;
}

// Indexed by the number of a ShopTabType, so the order must match the enum. A further tab also
// needs TAB_COUNT raised, a case in Awake that sets its content, since that pointer is used right
// after the switch, and a case in RowsOfTab.
const char* const kTabNames[ShopScene::TAB_COUNT] = {"shop/tab_gem", "shop/tab_crystal", "shop/tab_rune", "shop/tab_item",
                                                     "shop/tab_salebundle", "shop/tab_ancient_coin", "shop/tab_purple_tower"};
} // namespace

// Only the alpha of the button's image changes, so its tint survives, while its texts are set
// outright to white or grey and lose any colour of their own. A null button is ignored.
void SetBuyButtonState(engine::ui::Button* btn, bool interactable) {
    if (!btn) return;
    btn->SetInteractable(interactable);
    if (auto* i = btn->gameObject()->GetComponent<engine::ui::Image>()) {
        engine::Color c = i->color();
        c.a = interactable ? 1.0f : 0.35f;
        i->SetColor(c);
    }
    for (auto* t : btn->gameObject()->GetComponentsInChildren<engine::ui::Text>(true))
        t->SetColor(interactable ? engine::Color{1, 1, 1, 1} : engine::Color{0.6f, 0.6f, 0.6f, 1});
}

// Call this after both the spend and the grant have changed the records in memory. A purchase that
// touches a further record needs that record added to the list, or the change is not part of this
// commit.
void CommitShopPurchase() {
    auto& u = BaseUser::Instance();
    SaveRecordsAtOnce({&u.MoneyData(), &u.InfoData(), &u.Accessories(), &u.ShopData(), &u.QuestData(), &u.Daily()});
}

// ---- a tab's content ----

void ContentShopTab::OnShown() { StopAllRoutines(); }

// Returns true when the caller must go on and use the rows it was given. A tab filled before and
// not marked IsReload has its cells refreshed here instead, so rows that differ from the first
// fill reach the cells only while IsReload is set.
bool ContentShopTab::BeginFill() {
    if (IsReload) return true;
    if (isLoadComplete) {
        ReloadData();
        return false;
    }
    isLoadComplete = true;
    return true;
}

// Checks the object tree as well as listItemUI, since either can change without the other.
// Children waiting for destruction are still listed under the parent but do not count: 6 old cells
// pending beside 6 new ones match 6 rows.
bool ContentShopTab::HoldsCells(size_t rows) const {
    int children = 0;
    if (Object* go = ContentGo.Get())
        for (Object* c : go->children())
            if (!c->destroyPending()) ++children;
    return children == int(rows) && listItemUI.size() == rows;
}

// Reuses the cells when their number fits the rows and rebuilds them otherwise; either way each
// cell then gets the row at its own position. The base cell keeps a shared pointer to its row, so
// the list itself may be a local of the caller.
void ContentShopTab::SetData(const ShopRows* list) {
    if (!list || !BeginFill()) return;
    Object* go = ContentGo.Get();
    if (!go) return;
    if (!HoldsCells(list->size())) {
        // All cells go, not just the surplus, so that the position in listItemUI, the index given
        // to cellTemplate and the place in the grid agree again.
        for (Object* c : go->children()) Object::Destroy(c);
        listItemUI.clear();
        // A missing template, or one that returns null, adds no entry. listItemUI can therefore
        // end up shorter than the list, which is why the loop that hands out the rows checks both
        // lengths.
        for (size_t i = 0; i < list->size(); ++i)
            if (cellTemplate)
                if (ShopItemUI* cell = cellTemplate(go, int(i))) listItemUI.emplace_back(cell);
        LayoutCells(columns, cellSize, cellGap);
    }
    for (size_t i = 0; i < listItemUI.size() && i < list->size(); ++i)
        if (ShopItemUI* cell = listItemUI[i].Get()) cell->SetData((*list)[i]);
}

void ContentShopTab::ReloadData() {
    for (auto& c : listItemUI)
        if (ShopItemUI* cell = c.Get()) cell->ReloadData();
}

// Fills the grid row by row from the top left, centred on the anchor but 10 lower. Seven cells of
// 360 by 220 in 3 columns with gaps of 20 make 3 rows, 1120 wide and 700 high: x is -380, 0 or 380
// and y is 230, -10 or -250. Cell 4 falls in row 1, column 1, at (0, -10).
void ContentShopTab::LayoutCells(int cols, engine::Vec2 cell, engine::Vec2 gap) {
    std::vector<Object*> cells;
    // Cells that no longer exist are left out first, so the remaining ones close up without holes.
    for (auto& c : listItemUI)
        if (ShopItemUI* ui = c.Get()) cells.push_back(ui->gameObject());
    // Fewer than one column would lead to a division by zero or a negative grid below.
    if (cells.empty() || cols < 1) return;
    const int n = int(cells.size());
    const int rows = (n + cols - 1) / cols;
    // A single short row is centred by its own width: 2 cells of 360 with a gap of 20 take 740 and
    // stand at -190 and 190. In a longer grid an incomplete last row starts at the left column.
    const int used = std::min(n, cols);
    const float width = float(used) * cell.x + float(used - 1) * gap.x;
    const float height = float(rows) * cell.y + float(rows - 1) * gap.y;
    for (int i = 0; i < n; ++i) {
        const int r = i / cols, c = i % cols;
        const float x = -width / 2 + cell.x / 2 + float(c) * (cell.x + gap.x);
        const float y = height / 2 - cell.y / 2 - float(r) * (cell.y + gap.y) - 10;
        engine::ui::RectTransform::Of(cells[size_t(i)])->SetAnchoredPosition({x, y});
    }
}

// ---- the screen ----

std::function<bool()>& ShopScene::CrystalSaleOpen() {
    // Empty until a function is assigned through the returned reference. Callers test it before
    // they call it, because calling an empty std::function throws.
    static std::function<bool()> f;
    return f;
}
std::function<bool()>& ShopScene::SpecialOfferOpen() {
    static std::function<bool()> f;
    return f;
}

// The id is a position in the list from AllRows, counted from 0, not the Id of a row. Inserting or
// removing a table row shifts the ones after it and can change which bundles are left out.
// Positions not named here are shown.
bool ShopScene::IsCanShowSaleBunleInShop(int id) {
    switch (id) {
    case 2: case 3: case 4: case 5: case 12: case 13: case 15: return false;
    default: return true;
    }
}

ShopRows ShopScene::SaleBundleList() {
    ShopRows all = AllRows<SaleBundleItemData>(LocalDataType::ShopSaleBundle), out;
    for (size_t i = 0; i < all.size(); ++i)
        if (IsCanShowSaleBunleInShop(int(i))) out.push_back(all[i]);
    return out;
}

// Reads the table at each call, so a crystal sale that opened or closed since the last call is
// taken into account. An index that belongs to no tab gives an empty list.
ShopRows ShopScene::RowsOfTab(int index) {
    switch (static_cast<ShopTabType>(index)) {
    case ShopTabType::Gem: return AllRows<ShopItemData>(LocalDataType::ShopGem);
    case ShopTabType::Crystal: {
        // With no function installed the sale counts as closed and the ordinary crystal table is
        // used.
        const bool sale = CrystalSaleOpen() && CrystalSaleOpen()();
        ShopRows rows = AllRows<ShopItemData>(sale ? LocalDataType::SHOP_CRYSTAL_SALE : LocalDataType::ShopCrystal);
        // The highest Id comes first, and the stable sort leaves rows with equal Id in table
        // order.
        std::stable_sort(rows.begin(), rows.end(), [](const ShopRow& a, const ShopRow& b) { return a->Id() > b->Id(); });
        return rows;
    }
    case ShopTabType::Rune: return AllRows<BaseItemData>(LocalDataType::RuneSummon);
    case ShopTabType::Item: return AllRows<ShopItemData>(LocalDataType::ShopItem);
    case ShopTabType::SaleBundle: return SaleBundleList();
    case ShopTabType::AncientCoin: {
        ShopRows rows = AllRows<SaleBundleItemData>(LocalDataType::SHOP_ANCIENT_COIN);
        // The highest Order comes first. The static_cast is unchecked and holds because this table
        // was read as SaleBundleItemData, which derives from ShopItemData.
        std::stable_sort(rows.begin(), rows.end(), [](const ShopRow& a, const ShopRow& b) {
            return static_cast<const ShopItemData&>(*a).Order() > static_cast<const ShopItemData&>(*b).Order();
        });
        return rows;
    }
    case ShopTabType::UnlockTowerPurple: return AllRows<ShopItemData>(LocalDataType::ShopUnlockPurpleTower);
    default: return {};
    }
}

namespace {
// A currency bar: an icon and its amount. The currencies' pictures are small balls in a wide
// clear frame: what they show fills the icon's place, as the world map's currency bar shows them.
engine::ui::Text* Currency(Object* bar, const std::string& name, const std::string& icon, engine::Vec2 position) {
    Object* o = ScreenWidgets::Panel(bar, name, {190, 50}, position, {0.08f, 0.07f, 0.06f, 0.9f});
    auto* i = ScreenWidgets::Image(o, "Icon", {60, 60}, {-66, 0}, {1, 1, 1, 1});
    i->SetSprite(icon);
    i->SetPreserveAspect(true);
    i->SetRaycastTarget(false);
    WorldMapTiles::FitPicture(i, {40, 40}, {-66, 0});
    // The amount starts empty; whoever gets this label writes it later.
    return ScreenWidgets::Label(o, "Amount", "", {130, 44}, {25, 0}, 24);
}
} // namespace

void UI::ShopTab::PlayAnimationClick() {
    engine::ui::Button* b = btn.Get();
    engine::Object* o = b ? b->gameObject() : gameObject();
    // The tween can outlast the button, so its end reaches the object through a Ref, which gives
    // null once the object is gone, and captures no raw pointer.
    engine::Ref<engine::Object> ref(o);
    // The scale to return to is the stored one, not the object's scale at this moment, so a second
    // tap during a punch does not make the shrunken size permanent.
    const engine::Vec2 rest = localScale;
    engine::Tweens::PunchScale(o, PUNCH, 0.2f, 10, 1).OnComplete([ref, rest] {
        if (engine::Object* obj = ref.Get()) obj->SetLocalScale(rest);
    });
}

// Only builds and wires objects; rows are read when a tab is selected. The contents come before
// the tab bar because each tab is given its content object, and the currency labels come before
// the readers that write them.
void ShopScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1260, 710});
    Object* contents = ScreenWidgets::Stretch(panel, "Contents");
    ContentShopTab* made[TAB_COUNT] = {};
    for (int i = 0; i < TAB_COUNT; ++i) {
        Object* o = ScreenWidgets::Stretch(contents, "Content" + std::to_string(i));
        ContentShopTab* c = nullptr;
        switch (static_cast<ShopTabType>(i)) {
        case ShopTabType::Gem:
            c = o->AddComponent<ContentShopTab>();
            c->cellTemplate = [](Object* p, int k) -> ShopItemUI* { return GemItemUI::Create(p, k); };
            c->cellSize = {360, 220};
            break;
        case ShopTabType::Crystal:
            c = o->AddComponent<ContentCrystal>();
            c->cellTemplate = [](Object* p, int k) -> ShopItemUI* { return CrystalItemUI::Create(p, k); };
            c->cellSize = {360, 220};
            break;
        case ShopTabType::Rune: c = ContentRune::Create(o); break;
        case ShopTabType::Item:
            c = o->AddComponent<ContentShopTab>();
            c->cellTemplate = [](Object* p, int k) -> ShopItemUI* { return PowerItemUI::Create(p, k); };
            c->columns = 5;
            c->cellSize = {226, 148};
            c->cellGap = {10, 8};
            break;
        case ShopTabType::SaleBundle: c = ContentSale::Create(o); break;
        case ShopTabType::AncientCoin:
            c = ShopAncientContentUI::Create(o);
            c->cellTemplate = [](Object* p, int k) -> ShopItemUI* { return ShopAncientItemUI::Create(p, k); };
            c->cellSize = {300, 400};
            break;
        case ShopTabType::UnlockTowerPurple: c = ContentUnlockTower::Create(o); break;
        default: break;
        }
        // A content made by its own Create may already have a ContentGo. The others get one here,
        // because the base SetData does nothing without it.
        if (!c->ContentGo) c->ContentGo = ScreenWidgets::Stretch(o, "ContentGo");
        made[i] = c;
        listContent.emplace_back(c);
    }
    // The tab bar along the top.
    Object* tabs = ScreenWidgets::Stretch(panel, "Tabs");
    auto* bar = tabs->AddComponent<ShopTabbarWidget>();
    ShopTabbar = bar;
    bar->colorActive = {0.95f, 0.7f, 0.2f, 1};
    bar->colorInactive = {0.2f, 0.45f, 0.8f, 1};
    for (int i = 0; i < TAB_COUNT; ++i) {
        // Tabs are 156 wide and 164 apart, which leaves a gap of 8; the first stands at x -540 and
        // the seventh at 444.
        auto* b = ScreenWidgets::Button(tabs, "Tab" + std::to_string(i), T(kTabNames[i]), {156, 54}, {-540.0f + 164 * i, 320});
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(20);
        b->gameObject()->AddComponent<UI::ShopTab>();
        // The dimmed overlay the tab bar shows, tinted, over each tab that is not the chosen one.
        auto* dim = ScreenWidgets::Image(b->gameObject(), "Inactive", {156, 54}, {0, 0}, bar->colorInactive);
        // The overlay covers the whole button and must not take the tap meant for it.
        dim->SetRaycastTarget(false);
        dim->gameObject()->SetSiblingIndex(0);
        dim->gameObject()->AddComponent<Shop::TabInactiveItemUI>()->SetReference();
        auto* tab = bar->AddTab(b, i);
        tab->contentContainer = made[i]->gameObject();
        if (i == int(ShopTabType::SaleBundle)) saleBundleTab = b->gameObject();
    }
    saleBundleTabContent = made[int(ShopTabType::SaleBundle)]->gameObject();
    bar->OnTabClickedListeners.emplace_back(gameObject());
    // The tab bar's message carries the new index as an int; any other payload counts as tab 0.
    OnMessage(ShopTabbarWidget::ON_TABBAR_CHANGED, [this](const std::any& a) {
        const int* i = std::any_cast<int>(&a);
        OnTabbarChanged(i ? *i : 0);
    });
    // The currency bars and the VIP bar.
    Object* bars = ScreenWidgets::Stretch(panel, "Bars");
    tabGemObj = ScreenWidgets::Stretch(bars, "BarGem");
    gemLb = Currency(tabGemObj.Get(), "Gem", "SpentsIcons/gem_large", {320, 262});
    crystalLb = Currency(tabGemObj.Get(), "Crystal", "SpentsIcons/crystal_large", {520, 262});
    tabRuneKeyObj = ScreenWidgets::Stretch(bars, "BarRuneKey");
    runeKeyLb = Currency(tabRuneKeyObj.Get(), "RuneKey", "SpentsIcons/crystal_key_open_large", {320, 262});
    // The returned label is not kept, since gemLb already stands for the one in the gem bar. It is
    // found again below under the path Gem/Amount.
    Currency(tabRuneKeyObj.Get(), "Gem", "SpentsIcons/gem_large", {520, 262});
    tabPurpleStarObj = ScreenWidgets::Stretch(bars, "BarPurpleStar");
    // This bar gets no currency reader, so UpdateCurrencies writes the label itself.
    purpleStarLb = Currency(tabPurpleStarObj.Get(), "PurpleStar", "UI/Hud/star_hell", {520, 262});
    tabAncienCoinObj = ScreenWidgets::Stretch(bars, "BarAncientCoin");
    ancientCoinLb = Currency(tabAncienCoinObj.Get(), "AncientCoin", "SpentsIcons/ancient_coin", {520, 262});
    // Each bar's amounts are the labels of its currency reader, written again on every change.
    auto amounts = [](Object* bar) { return bar->AddComponent<Data::GameData>(); };
    Data::GameData* gemBar = amounts(tabGemObj.Get());
    gemBar->lbGem = gemLb;
    gemBar->crystalLb = crystalLb;
    Data::GameData* keyBar = amounts(tabRuneKeyObj.Get());
    keyBar->runeKeyLb = runeKeyLb;
    if (Object* g = tabRuneKeyObj->FindChild("Gem/Amount")) keyBar->lbGem = g->GetComponent<engine::ui::Text>();
    amounts(tabAncienCoinObj.Get())->_ancientCoinLb = ancientCoinLb;
    labelEvent = ScreenWidgets::Label(panel, "LabelEvent", T("shop/label_event"), {300, 40}, {-450, 262}, 24)->gameObject();
    Object* vip = ScreenWidgets::Stretch(panel, "Vip");
    vipInfo = VipInfo::Create(vip, "VipInfo", {-520, -318});
    ScreenWidgets::Panel(vip, "BarBack", {420, 26}, {-230, -318}, {0.1f, 0.08f, 0.06f, 1});
    auto* fill = ScreenWidgets::Image(vip, "Fill", {420, 26}, {-440, -318}, {0.95f, 0.65f, 0.15f, 1});
    // With its pivot on the left edge the fill grows to the right when LoadVipUI scales x. Its x
    // of -440 is the left end of the back bar: -230 less half of 420.
    engine::ui::RectTransform::Of(fill->gameObject())->SetPivot({0, 0.5f});
    fill->SetRaycastTarget(false);
    fillAmountImg = fill;
    progressLb = ScreenWidgets::Label(vip, "ProgressLb", "", {420, 26}, {-230, -318}, 20);
    auto* vipBtn = ScreenWidgets::Button(vip, "BtnVip", T("shop/vip_details"), {200, 50}, {110, -318});
    ScreenWidgets::OnClick(vipBtn, this, &ShopScene::VipinfoClick);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {180, 54}, {520, -318});
    close->gameObject()->AddComponent<ButtonExit>();
}

// OnShow does the same work if it runs before Start, and then nothing is left to do here.
void ShopScene::Start() {
    if (!started_) StartUp();
}

// Runs again whenever OnShow finds isRefreshData set, so each step must bear repeating: dispatcher
// listeners are removed before they are registered, and the VIP bar and the event label are
// written afresh.
void ShopScene::StartUp() {
    started_ = true;
    auto h1 = EventManager::NoParamEvent::Handler::Bind(this, &ShopScene::HandleOnRestoreData);
    AddOnce(EventManager::OnRestoreData, h1);
    auto h2 = EventManager::NoParamEvent::Handler::Bind(this, &ShopScene::HandleOnNewVipChange);
    AddOnce(EventManager::OnNewVipChange, h2);
    if (EventDispatcher* d = EventDispatcher::Instance) {
        d->RemoveListener(EventID::RELOAD_SHOP, this, &ShopScene::OnReloadShopEvent);
        d->RegisterListener(EventID::RELOAD_SHOP, this, &ShopScene::OnReloadShopEvent);
        d->RemoveListener(EventID::RELOAD_VIP_UI, this, &ShopScene::OnReloadVipEvent);
        d->RegisterListener(EventID::RELOAD_VIP_UI, this, &ShopScene::OnReloadVipEvent);
    }
    LoadVipUI();
    const bool open = (SpecialOfferOpen() && SpecialOfferOpen()()) || (CrystalSaleOpen() && CrystalSaleOpen()());
    if (Object* l = labelEvent.Get()) l->SetActive(open);
}

// Undoes the registrations of StartUp, since the events would otherwise go on calling a destroyed
// screen. The handlers are bound anew from the same object and method in order to match those that
// were added.
void ShopScene::OnDestroy() {
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &ShopScene::HandleOnRestoreData));
    EventManager::OnNewVipChange.Remove(EventManager::NoParamEvent::Handler::Bind(this, &ShopScene::HandleOnNewVipChange));
    if (EventDispatcher* d = EventDispatcher::Instance) {
        d->RemoveListener(EventID::RELOAD_SHOP, this, &ShopScene::OnReloadShopEvent);
        d->RemoveListener(EventID::RELOAD_VIP_UI, this, &ShopScene::OnReloadVipEvent);
    }
}

// Stores the tab that OnShow will select. This form of any_cast yields null for another type
// instead of throwing, so an empty, foreign or negative value falls back to the tab bar's own
// index. Only a plain int counts here, not a ShopTabType.
void ShopScene::OnSet(const std::any& data) {
    const int* tab = std::any_cast<int>(&data);
    if (tab && *tab >= 0) activeIndex = *tab;
    else if (auto* bar = ShopTabbar.Get()) activeIndex = bar->activeIndex;
    HideSaleBundleTabWhenEmpty();
}

void ShopScene::OnShow() {
    Shop::Store::Current().DeliverPending(); // purchases whose answer was lost
    if (!started_) StartUp();
    if (isRefreshData) {
        isRefreshData = false;
        StartUp();
    }
    // Forgetting the last filled tab makes the next tab change take the full path, with currency
    // bar and rows, even when the same tab is opened again.
    historyIndex = -1;
    SelectTab(std::max(activeIndex, 0));
    UpdateBadge();
}

void ShopScene::SelectTab(int index) {
    if (auto* bar = ShopTabbar.Get()) bar->SetSelected(index);
}

// For indices 0 to 6 exactly one bar is on: Rune, AncientCoin and UnlockTowerPurple have their
// own, while the other four tabs share the gem bar.
void ShopScene::ShowCurrencyBar(int index) {
    const auto t = static_cast<ShopTabType>(index);
    if (Object* o = tabGemObj.Get()) o->SetActive(t != ShopTabType::Rune && t != ShopTabType::AncientCoin && t != ShopTabType::UnlockTowerPurple);
    if (Object* o = tabRuneKeyObj.Get()) o->SetActive(t == ShopTabType::Rune);
    if (Object* o = tabAncienCoinObj.Get()) o->SetActive(t == ShopTabType::AncientCoin);
    if (Object* o = tabPurpleStarObj.Get()) o->SetActive(t == ShopTabType::UnlockTowerPurple);
    UpdateCurrencies();
}

void ShopScene::UpdateCurrencies() {
    for (Object* bar : {tabGemObj.Get(), tabRuneKeyObj.Get(), tabAncienCoinObj.Get()})
        if (auto* d = bar ? bar->GetComponent<Data::GameData>() : nullptr) d->LoadData();
    if (auto* l = purpleStarLb.Get()) l->SetText(std::to_string(BaseUser::Instance().MoneyData().HellStar()));
}

// A report of the tab already filled only refreshes its cells. A different index switches the
// currency bar, reads the rows and fills the content. Amounts are updated on both paths, since a
// purchase can change them without a tab change.
void ShopScene::OnTabbarChanged(int index) {
    activeIndex = index;
    if (index < 0 || index >= int(listContent.size())) return;
    ContentShopTab* content = listContent[size_t(index)].Get();
    if (index == historyIndex) {
        if (content) content->ReloadData();
    } else {
        ShowCurrencyBar(index);
        const ShopRows rows = RowsOfTab(index);
        if (content) {
            // OnShown stops the content's running routines, so it must come before SetData, which
            // may start new ones.
            content->OnShown();
            content->SetData(&rows);
        }
        historyIndex = index;
    }
    UpdateCurrencies();
    HideSaleBundleTabWhenEmpty();
}

// Runs from OnSet and after each tab change. The size test lets it be called before Awake has
// built the contents; the cast is needed because the list holds the base type. While a bundle can
// be shown it changes nothing.
void ShopScene::HideSaleBundleTabWhenEmpty() {
    if (listContent.size() <= size_t(ShopTabType::SaleBundle)) return;
    auto* sale = dynamic_cast<ContentSale*>(listContent[size_t(ShopTabType::SaleBundle)].Get());
    if (!sale) return;
    const ShopRows list = SaleBundleList();
    if (!sale->CheckSaleBundleExist(&list)) {
        if (Object* t = saleBundleTab.Get()) t->SetActive(false);
        if (Object* c = saleBundleTabContent.Get()) c->SetActive(false);
    }
}

// The bar runs towards the next level: at VIP level 3 the target is the point value of level 4.
// Only the x scale carries the progress, so y is passed back unchanged.
void ShopScene::LoadVipUI() {
    Money& money = BaseUser::Instance().MoneyData();
    const float current = money.VipPoint();
    const float level = money.VipCurrent();
    const float target = VipService::Instance().GetVipPoint(level + 1);
    if (auto* f = fillAmountImg.Get()) {
        Object* o = f->gameObject();
        o->SetLocalScale({VipScene::FillOf(current, target), o->localScale().y});
    }
    if (auto* v = vipInfo.Get()) v->LoadUI(level);
    if (auto* p = progressLb.Get()) p->SetText(FormatUtils::ToString(current) + "/" + FormatUtils::ToString(target));
}

// Both badges are posted every time, with 0 when there is nothing to claim, so that an earlier 1
// does not linger.
void ShopScene::UpdateBadge() {
    if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
    NotificationCenter* c = NotificationCenter::DefaultCenter();
    if (!c) return;
    ShopData& shop = BaseUser::Instance().ShopData();
    c->PostNotificationBadge(BadgeType::ReceiveKeyOpenRune, shop.CheckCanFreeOpenRune() ? 1 : 0);
    c->PostNotificationBadge(BadgeType::UnlockNewTowerPurple, shop.CheckCanUnlockNewTowerPurple() ? 1 : 0);
}

void ShopScene::VipinfoClick() {
    auto* m = NxSceneManager::Instance();
    if (!m) return;
    m->Close(false, {});
    // Handed to the VIP screen so that the shop is added again when that screen goes. It captures
    // nothing, because this shop has been closed by then, and it asks for the scene manager
    // afresh.
    NxCallBackDelegate onDeactive([](NxController*) {
        if (auto* mm = NxSceneManager::Instance()) mm->AddScreen(SCENE_NAME);
    });
    m->AddScreen(VipScene::SCENE_NAME, {}, {}, onDeactive);
}

// The payload names the tab to mark, as a ShopTabType or an int: ShopTabType::Rune becomes 2 and
// marks listContent[2]. Any other payload leaves t at -1 and marks none. The tab in view is
// selected again in either case.
void ShopScene::HandleReloadShop(const std::any& tabType) {
    isRefreshData = true;
    int t = -1;
    if (const auto* tt = std::any_cast<ShopTabType>(&tabType)) t = int(*tt);
    else if (const auto* ti = std::any_cast<int>(&tabType)) t = *ti;
    if (t >= 0 && t < int(listContent.size()))
        if (ContentShopTab* c = listContent[size_t(t)].Get()) c->IsReload = true;
    SelectTab(std::max(activeIndex, 0));
    UpdateBadge();
}

void ShopScene::HandleReloadVipUI() { LoadVipUI(); }

// Restored records can affect any tab, so all are marked. Nothing is drawn here: the next OnShow
// repeats StartUp and, with activeIndex at -1, opens tab 0 unless OnSet has chosen another.
void ShopScene::HandleOnRestoreData() {
    isRefreshData = true;
    activeIndex = -1;
    historyIndex = -1;
    for (auto& c : listContent)
        if (ContentShopTab* t = c.Get()) t->IsReload = true;
}

// Unlike a restore, this keeps activeIndex, so the player stays on the same tab. A visible shop is
// redrawn at once; a hidden one keeps isRefreshData until it is shown.
void ShopScene::HandleOnNewVipChange() {
    isRefreshData = true;
    for (auto& c : listContent)
        if (ContentShopTab* t = c.Get()) t->IsReload = true;
    if (gameObject()->activeInHierarchy()) OnShow();
}

namespace ShopScenes {
void Register() {
    NxApplication::RegisterControllers<ShopScene, VipScene, RuneDropRateScene, NotifyUnlockTowerPurpleScene>();
    SaleBundleUI::Register();
    Offers::Register();
    ItemViews::Install();
    // Lets callers that hold only the shop's object pick a tab without knowing ShopScene. A null
    // object, or one without a ShopScene, is ignored.
    SceneUtils::selectShopTab = [](Object* shop, int tab) {
        if (!shop) return;
        if (auto* s = shop->GetComponentInChildren<ShopScene>(true)) s->SelectTab(tab);
    };
}
} // namespace ShopScenes
