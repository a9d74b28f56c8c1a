/*
 * Runs the sale tab and two bundle popups. The tab keeps one fixed cell per list position and
 * shows just those whose bundle is open. The one-bundle popup chooses between a plain cell and a
 * deal cell by bundle id and forwards its Buy button to that cell. The special popup lets the
 * player fill its slots with locked heroes: slots holds the picked ids, the list cells and slot
 * cells mirror it, and buying stores the picks before the purchase starts. LoadData resets all of
 * that state after each showing or successful purchase.
 */
#include "meta/shop/store/SaleBundleUI.h"

#include <algorithm>

#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "data/hub/DataStorage.h"
#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/shop/store/ShopCells.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/rewards/ItemPictures.h"
#include "meta/shop/vip/VipScene.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

#include "meta/shop/store/SaleBundleWidgets.h"

using engine::Object;
using namespace SaleBundleWidgets;

// ---- the tab ----

ContentSale* ContentSale::Create(Object* o) {
    // Cells are built once, hidden, and later matched to rows by index, so the order in ListUI
    // must follow the order of the tab's list.
    auto* c = o->AddComponent<ContentSale>();
    c->ContentGo = ScreenWidgets::Stretch(o, "ContentGo");
    // The positions of the tab's list: the first two are plain bundles, the rest hero deals.
    const int positions = 8;
    const engine::Vec2 size{290, 240};
    // Position 1 holds the bundle of two heroes. Each position has its place in a grid of four
    // columns, so a bundle not on offer leaves a gap and the others stay where they are.
    const engine::Vec2 gap{12, 10};
    for (int i = 0; i < positions; ++i) {
        Object* parent = c->ContentGo.Get();
        const std::string name = "Cell" + std::to_string(i);
        ShopItemUI* cell = i == 0   ? static_cast<ShopItemUI*>(SaleBundleItemUI::Create(parent, name, size))
                           : i == 1 ? static_cast<ShopItemUI*>(SaleBundleMultiHeroItemUI::Create(parent, name, size))
                                    : static_cast<ShopItemUI*>(SaleBundleDealUI::Create(parent, name, size));
        const int row = i / 4, col = i % 4;
        // Centres four columns and two rows on the tab. Position 5 is row 1, column 1: x is -0.5 *
        // 302 = -151 and y is -0.5 * 250 - 10 = -135.
        const float x = (float(col) - 1.5f) * (size.x + gap.x);
        const float y = (0.5f - float(row)) * (size.y + gap.y) - 10;
        engine::ui::RectTransform::Of(cell->gameObject())->SetAnchoredPosition({x, y});
        c->ListUI.emplace_back(cell);
        cell->gameObject()->SetActive(false);
    }
    return c;
}

void ContentSale::OnShown() { ContentShopTab::OnShown(); }

namespace {
// A position counts as shown only if the list reaches that far, its row is a sale bundle and the
// shop data reports that bundle open. SetData and CheckSaleBundleExist share this test so that
// they agree.
bool Shown(const ShopRows* list, size_t i) {
    if (!list || i >= list->size()) return false;
    const auto* r = dynamic_cast<const SaleBundleItemData*>((*list)[i].get());
    return r && BaseUser::Instance().ShopData().CheckOpenSalebundle(r);
}
} // namespace

// A null list leaves the tab untouched. Otherwise every cell is hidden first, so a bundle that has
// closed since the last call disappears.
void ContentSale::SetData(const ShopRows* list) {
    if (!list) return;
    _currBundle = 0;
    _contents = 0;
    for (auto& c : ListUI)
        if (auto* cell = c.Get()) cell->gameObject()->SetActive(false);
    listItemUI.clear();
    // The index addresses both the cell and the row. Skipped positions are not closed up, while
    // listItemUI collects only the visible cells and so has different indices from ListUI.
    for (size_t i = 0; i < ListUI.size(); ++i) {
        ShopItemUI* cell = ListUI[i].Get();
        if (!cell || !Shown(list, i)) continue;
        cell->gameObject()->SetActive(true);
        ++_contents;
        cell->SetData((*list)[i]);
        listItemUI.emplace_back(cell);
    }
}

// Refreshes the cells chosen by the last SetData. It does not test again which bundles are open;
// that takes another SetData.
void ContentSale::ReloadData() {
    for (auto& c : listItemUI)
        if (auto* cell = c.Get()) cell->ReloadData();
}

// Answers whether SetData would show anything for this list, without changing a cell. A row beyond
// the last cell does not count, because nothing could display it.
bool ContentSale::CheckSaleBundleExist(const ShopRows* list) const {
    for (size_t i = 0; i < ListUI.size(); ++i)
        if (ListUI[i].Get() && Shown(list, i)) return true;
    return false;
}

// ---- one-bundle popup ----

void ShopSalebundleScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {520, 520});
    TitleLb = ScreenWidgets::Label(panel, "TitleLb", "", {480, 50}, {0, 220}, 30);
    // A bundle without conditions shows its heroes in the two-hero cell (one hero fills its first place).
    ItemSaleNotCondition = SaleBundleMultiHeroItemUI::Create(panel, "ItemSaleNotCondition", {300, 330});
    ItemSaleHeroUnimited = SaleBundleDealUI::Create(panel, "ItemSaleHeroUnimited", {300, 330});
    auto* buy = ScreenWidgets::Button(panel, "BtnBuy", T("button/btnbuy"), {200, 60}, {-110, -215}, {0.2f, 0.55f, 0.3f, 1});
    ScreenWidgets::OnClick(buy, this, &ShopSalebundleScene::BuyClick);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 60}, {110, -215});
    close->gameObject()->AddComponent<ButtonExit>();
}

void ShopSalebundleScene::OnSet(const std::any& d) {
    // any_cast matches the exact stored type, so a pointer to const and a pointer to non-const
    // data need separate attempts. Any other content leaves data as it was.
    if (const auto* p = std::any_cast<std::shared_ptr<const SaleBundleItemData>>(&d)) data = *p;
    else if (const auto* q = std::any_cast<std::shared_ptr<SaleBundleItemData>>(&d)) data = *q;
    LoadUI();
}

void ShopSalebundleScene::LoadUI() {
    // Cleared before the early returns, so the Buy button does nothing when there is no bundle to
    // sell.
    buyClickCallback = nullptr;
    if (!data) return;
    // The id alone decides the cell: from BUNDLE_ID_BEGIN_HAVE_CONDITION upwards it is a deal,
    // below that a plain bundle.
    const bool deal = data->Id() >= BUNDLE_ID_BEGIN_HAVE_CONDITION;
    SaleBundleDealUI* dealCell = ItemSaleHeroUnimited.Get();
    SaleBundleItemUI* plain = ItemSaleNotCondition.Get();
    // Only the cell this bundle needs has to exist. If it is missing, the popup closes instead of
    // opening empty.
    if ((deal && !dealCell) || (!deal && !plain)) {
        if (auto* m = NxSceneManager::Instance()) m->Close(true);
        return;
    }
    if (plain) plain->gameObject()->SetActive(!deal);
    if (dealCell) dealCell->gameObject()->SetActive(deal);
    if (deal) {
        dealCell->SetData(data);
        // The callback holds a Ref and checks it on each click, so it does nothing once the cell
        // is gone. The cell's own buy handler does the work, which keeps the popup and the cell on
        // one purchase path.
        engine::Ref<SaleBundleDealUI> c(dealCell);
        buyClickCallback = [c] {
            if (auto* d = c.Get()) d->OnClickBtn();
        };
    } else {
        plain->SetData(data);
        engine::Ref<SaleBundleItemUI> c(plain);
        buyClickCallback = [c] {
            if (auto* p = c.Get()) p->OnClickBtnBuy();
        };
    }
    if (auto* t = TitleLb.Get()) t->SetText(T("shop/salebundle_name" + std::to_string(data->Id())));
}

void ShopSalebundleScene::BuyClick() {
    if (buyClickCallback) buyClickCallback();
}

// ---- special bundle ----

void ShopSalebundleSpecialScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1100, 600});
    TitleLb = ScreenWidgets::Label(panel, "TitleLb", T("shop/salebundle_name13"), {900, 50}, {0, 260}, 30);
    descriptionLb = ScreenWidgets::Label(panel, "DescriptionLb", "", {900, 40}, {0, 210}, 22);
    engine::Ref<ShopSalebundleSpecialScene> self(this);
    Object* slotsGo = ScreenWidgets::Stretch(panel, "Slots");
    // Two slots centred on the panel, at x -90 and 90. The size of listHeroSelected sets how many
    // heroes must be picked everywhere else in this scene.
    for (int i = 0; i < 2; ++i) {
        auto* h = HeroItemUI::Create(slotsGo, "Slot" + std::to_string(i), {-90.0f + 180 * i, 100});
        listHeroSelected.emplace_back(h);
    }
    layout = ScreenWidgets::Stretch(panel, "Layout");
    auto* prev = ScreenWidgets::Button(panel, "BtnPrev", "<", {60, 100}, {-510, -80});
    prev->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickScroll(false);
    });
    auto* next = ScreenWidgets::Button(panel, "BtnNext", ">", {60, 100}, {510, -80});
    next->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickScroll(true);
    });
    auto* buy = ScreenWidgets::Button(panel, "BtnBuy", "", {220, 60}, {-120, -250}, {0.2f, 0.55f, 0.3f, 1});
    btnBuy = buy;
    priceLb = ScreenWidgets::LabelOf(buy->gameObject());
    ScreenWidgets::OnClick(buy, this, &ShopSalebundleSpecialScene::OnClickBtnBuy);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", T("button/btnclose"), {200, 60}, {120, -250});
    close->gameObject()->AddComponent<ButtonExit>();
}

void ShopSalebundleSpecialScene::OnShow() {
    // The bundle is fetched before LoadData, which needs it for the price and the state of the Buy
    // button. The description then states the number of slots, here 2.
    data = ShopData::GetSaleBundle(int(SalebundleType::Special));
    LoadData();
    if (auto* d = descriptionLb.Get())
        d->SetText(LocalizeUtils::GetFormattedText("shop/salebundle_condition_13", int(listHeroSelected.size())));
}

// Shows the window of the locked list that starts at scrollIndex and holds at most NUMBER_SCROLL
// heroes. A hero's place is its index minus scrollIndex: place 0 is at x -360, place 1 at -180.
// Cells beyond the current list are hidden, as they may be left over from a longer one.
void ShopSalebundleSpecialScene::PlaceList() {
    for (size_t i = 0; i < listHeroesUI.size(); ++i)
        if (HeroItemUI* c = listHeroesUI[i].Get()) {
            const int pos = int(i) - scrollIndex;
            const bool shown = i < listHeroNotUnlock.size() && pos >= 0 && pos < NUMBER_SCROLL;
            c->gameObject()->SetActive(shown);
            if (shown) c->gameObject()->SetLocalPosition({-360.0f + 180 * float(pos), -80, 0});
        }
}

// Rebuilds the scene from the player's records. Picks made so far are dropped, because every slot
// goes back to -1 and its cell to empty.
void ShopSalebundleSpecialScene::LoadData() {
    Info& info = BaseUser::Instance().InfoData();
    listHeroNotUnlock.clear();
    for (const auto& h : info.Heroes)
        if (!h.IsUnlock()) listHeroNotUnlock.push_back(h.Id);
    // Cells are only added, never removed: with 6 cells and 8 locked heroes two more are made, and
    // with 5 the sixth stays hidden for later use.
    while (listHeroesUI.size() < listHeroNotUnlock.size())
        listHeroesUI.emplace_back(HeroItemUI::Create(layout.Get(), "Hero" + std::to_string(listHeroesUI.size()), {0, 0}));
    slots.assign(listHeroSelected.size(), -1);
    engine::Ref<ShopSalebundleSpecialScene> self(this);
    auto deselect = [self](int id) {
        if (auto* s = self.Get()) s->HandleDeselect(id);
    };
    for (auto& s : listHeroSelected)
        if (HeroItemUI* c = s.Get()) c->SetSelectData(nullptr, false, false, deselect);
    // Cell i always stands for listHeroNotUnlock[i]; selecting and deselecting rely on this
    // pairing to find a hero's cell.
    for (size_t i = 0; i < listHeroesUI.size() && i < listHeroNotUnlock.size(); ++i)
        if (HeroItemUI* c = listHeroesUI[i].Get())
            c->SetSelectData(info.GetHeroItem(listHeroNotUnlock[i]), false, true, [self](int id) {
                if (auto* s = self.Get()) s->HandleOnSelect(id);
            });
    PlaceList();
    // Buying needs a bundle, that bundle being open, and the shop's own check for the special one.
    // The test of data comes first because the next call is handed its pointer.
    SetBuyButtonState(btnBuy.Get(), data && Shop_().CheckOpenSalebundle(data.get()) && Shop_().CheckCanBuySpecialBundle());
    if (auto* p = priceLb.Get()) p->SetText(data ? FormatUtils::ToString(data->price()) + "$" : std::string());
}

// Tapping a hero that is already picked takes it out again, so an id can never fill two slots.
// Otherwise it goes into the first free slot, and with none free the tap is ignored.
void ShopSalebundleSpecialScene::HandleOnSelect(int heroId) {
    auto it = std::find(slots.begin(), slots.end(), heroId);
    if (it != slots.end()) {
        HandleDeselect(heroId);
        return;
    }
    auto empty = std::find(slots.begin(), slots.end(), -1);
    if (empty == slots.end()) return;
    // The slot's index also selects its cell. With slots {4, -1}, tapping hero 7 gives k = 1,
    // slots {4, 7}, and the second slot cell shows hero 7.
    const size_t k = size_t(empty - slots.begin());
    *empty = heroId;
    engine::Ref<ShopSalebundleSpecialScene> self(this);
    if (HeroItemUI* c = listHeroSelected[k].Get())
        c->SetSelectData(BaseUser::Instance().InfoData().GetHeroItem(heroId), false, false, [self](int id) {
            if (auto* s = self.Get()) s->HandleDeselect(id);
        });
    for (size_t i = 0; i < listHeroNotUnlock.size() && i < listHeroesUI.size(); ++i)
        if (listHeroNotUnlock[i] == heroId)
            if (HeroItemUI* c = listHeroesUI[i].Get()) c->Select(false);
}

// Reached from a slot cell and from a second tap in the list. The list cell is restored first, and
// the slot is freed only if that cell was found; otherwise the id is logged and the slots stay
// unchanged.
void ShopSalebundleSpecialScene::HandleDeselect(int heroId) {
    bool found = false;
    for (size_t i = 0; i < listHeroNotUnlock.size() && i < listHeroesUI.size(); ++i)
        if (listHeroNotUnlock[i] == heroId)
            if (HeroItemUI* c = listHeroesUI[i].Get()) {
                c->Deselect(true);
                found = true;
            }
    if (!found) {
        Log::Error("[Salebundle] Can not deselect heroId: " + std::to_string(heroId));
        return;
    }
    engine::Ref<ShopSalebundleSpecialScene> self(this);
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k] == heroId) {
            // Freeing a slot does not shift the others: removing 4 from {4, 7} leaves {-1, 7}, and
            // the next pick takes the first place.
            slots[k] = -1;
            if (HeroItemUI* c = listHeroSelected[k].Get())
                c->SetSelectData(nullptr, false, false, [self](int id) {
                    if (auto* s = self.Get()) s->HandleDeselect(id);
                });
        }
}

// Returns the picks in slot order without the empty places, so its size tells how many slots are
// filled.
std::vector<int> ShopSalebundleSpecialScene::GetHeroesIdSelected() const {
    std::vector<int> out;
    for (int id : slots)
        if (id >= 0) out.push_back(id);
    return out;
}

void ShopSalebundleSpecialScene::OnClickBtnBuy() {
    const std::vector<int> picked = GetHeroesIdSelected();
    // Every slot must be filled before buying. Until then the click only repeats the description,
    // which states the required number of heroes.
    if (picked.size() < slots.size()) {
        PopUpUtils::ShowNotifyPopup(descriptionLb.Get() ? descriptionLb.Get()->text() : std::string());
        return;
    }
    if (!data) return;
    ShopData& shop = Shop_();
    // The purchase call below receives the bundle but not the heroes, so the picks must be in the
    // shop data, and saved, before it starts.
    shop.SetHeroIdSelectedSpecialbundle(std::vector<int32_t>(picked.begin(), picked.end()));
    SaveRecordsAtOnce({&shop});
    engine::Ref<ShopSalebundleSpecialScene> self(this);
    // The result may arrive after the scene has gone, hence the Ref. On failure nothing is reset,
    // so the player's picks stay in the slots for another try.
    ShopService::Instance().BuySaleBundle(data.get(), [self](bool ok, const LocalData::GiftList& gifts) {
        if (!ok) return;
        if (auto* s = self.Get()) s->UpdateBuyUI(gifts);
    });
}

void ShopSalebundleSpecialScene::UpdateBuyUI(const LocalData::GiftList& gifts) {
    PopUpUtils::ShowGiftPopup(gifts);
    // Reloading takes heroes that are now unlocked off the list, empties the slots and sets the
    // Buy button anew.
    LoadData();
}

// Moves by a whole window and keeps scrollIndex between 0 and the number of locked heroes. Only
// cell positions change, so picks survive scrolling.
void ShopSalebundleSpecialScene::OnClickScroll(bool isNext) {
    const int n = int(listHeroNotUnlock.size());
    scrollIndex = isNext ? std::min(scrollIndex + NUMBER_SCROLL, n) : std::max(scrollIndex - NUMBER_SCROLL, 0);
    PlaceList();
}

namespace SaleBundleUI {
void Register() {
    // Three scene names share one controller, since LoadUI picks the layout from the bundle's id
    // and not from the scene's name.
    for (const char* name : {"ShopSalebundleScene", "ShopSalebundleMultiHeroScene", "ShopSalebundleNotHeroScene"})
        NxApplication::RegisterController<ShopSalebundleScene>(name);
    NxApplication::RegisterController<ShopSalebundleSpecialScene>("ShopSalebundleSpecialScene");
}
} // namespace SaleBundleUI
