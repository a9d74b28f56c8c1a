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

using engine::Object;

namespace {
std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }
std::string Dollars(float price) { return "$" + FormatUtils::ToString(price); }
ShopData& Shop_() { return BaseUser::Instance().ShopData(); }

// The foot of a bundle cell: the VIP bonus on the left and the buy button, whose label shows the
// price, on the right; a click on it buys through `onBuy`.
template <class Cell>
void AddBuyFooter(Object* cell, float bottom, Cell* ui, void (Cell::*onBuy)(), engine::Ref<VipBonusUI>& vipBonus,
                  engine::Ref<engine::ui::Button>& buyBtn, engine::Ref<engine::ui::Text>& priceLb) {
    vipBonus = VipBonusUI::Create(cell, "VipBonusUI", {-72, bottom + 26});
    vipBonus.Get()->gameObject()->SetLocalScale({0.75f, 0.75f});
    auto* buy = ScreenWidgets::Button(cell, "BuyBtn", "", {130, 40}, {70, bottom + 26}, {0.2f, 0.55f, 0.3f, 1});
    if (auto* l = ScreenWidgets::LabelOf(buy->gameObject())) l->SetFontSize(22);
    buyBtn = buy;
    priceLb = ScreenWidgets::LabelOf(buy->gameObject());
    engine::Ref<Cell> ref(ui);
    buy->onClick().AddListener([ref, onBuy] {
        if (auto* c = ref.Get()) (c->*onBuy)();
    });
}

// Buys the cell's bundle (an error notice when it is bought already) and shows the gifts in the
// cell, if it is still there; a paid deal first has the VIP screens reload.
template <class Cell>
void BuyCellBundle(Cell* cell, bool reloadVip) {
    const auto* r = dynamic_cast<const SaleBundleItemData*>(cell->GetData());
    if (!r) return;
    if (Shop_().CheckItemPurchased(r->productID())) {
        PopUpUtils::ShowNotifyError();
        return;
    }
    engine::Ref<Cell> self(cell);
    const std::string product = r->productID();
    ShopService::Instance().BuySaleBundle(r, [self, product, reloadVip](bool ok, const LocalData::GiftList& gifts) {
        if (!ok) return;
        if (reloadVip && EventDispatcher::Instance)
            EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), EventID::RELOAD_VIP_UI);
        if (auto* s = self.Get()) s->UpdateReceiveUI(gifts, product);
    });
}
} // namespace

// ---- hero portrait ----

Object* SaleBundleHeroItemUI::Build(Object* parent, const std::string& name, engine::Vec2 position, float size) {
    Object* o = ScreenWidgets::Stretch(parent, name);
    o->SetLocalPosition({position.x, position.y, 0});
    auto* border = ScreenWidgets::Image(o, "HeroBorderImg", {size + 12, size + 12}, {0, 0}, {1, 1, 1, 1});
    border->SetRaycastTarget(false);
    auto* hero = ScreenWidgets::Image(o, "HeroImg", {size, size}, {0, 0}, {1, 1, 1, 1});
    hero->SetPreserveAspect(true);
    hero->SetRaycastTarget(false);
    auto* aura = ScreenWidgets::Image(o, "HeroNameAuraImg", {size + 16, 24}, {0, -size / 2 - 4}, {1, 1, 1, 0.8f});
    aura->SetRaycastTarget(false);
    ScreenWidgets::Label(o, "HeroNameLb", "", {size + 40, 26}, {0, -size / 2 - 4}, size > 150 ? 26 : 17);
    ScreenWidgets::Label(o, "UnlockLb", T("reward/unlock"), {size, 22}, {0, size / 2 - 8}, 15);
    return o;
}

namespace {
engine::ui::Image* ImageAt(Object* o, const char* name) {
    Object* c = o->FindChild(name);
    return c ? c->GetComponent<engine::ui::Image>() : nullptr;
}
engine::ui::Text* TextAt(Object* o, const char* name) {
    Object* c = o->FindChild(name);
    return c ? c->GetComponent<engine::ui::Text>() : nullptr;
}
// A name's effects: a two-colour gradient, an outline and a shadow.
void NameEffects(engine::ui::Text* t) {
    if (!t) return;
    t->gameObject()->AddComponent<engine::ui::Gradient2>();
    t->gameObject()->AddComponent<engine::ui::Outline>();
    t->gameObject()->AddComponent<engine::ui::Shadow>();
}
void ColourText(const std::optional<Shop::SaleBundleColor>& color, engine::ui::Text* text) {
    if (!color || !text) return;
    if (auto* g = text->gameObject()->GetComponent<engine::ui::Gradient2>()) g->SetColors(color->GradientColor, color->GradientColor1);
    for (auto* e : text->gameObject()->GetComponents<engine::ui::Shadow>()) {
        if (dynamic_cast<engine::ui::Outline*>(e)) e->SetEffectColor(color->OulineColor);
        else e->SetEffectColor(color->ShadowColor);
    }
}
} // namespace

void SaleBundleHeroItemUI::Wire(float) {
    Object* o = gameObject();
    HeroBorderImg = ImageAt(o, "HeroBorderImg");
    HeroImg = ImageAt(o, "HeroImg");
    HeroNameAuraImg = ImageAt(o, "HeroNameAuraImg");
    HeroNameLb = TextAt(o, "HeroNameLb");
    UnlockLb = TextAt(o, "UnlockLb");
    NameEffects(HeroNameLb.Get());
    NameEffects(UnlockLb.Get());
}

std::optional<int> SaleBundleHeroItemUI::ColorIndex(int heroId) {
    switch (heroId) {
    case 3: return 0;
    case 4: case 8: case 12: return 1;
    case 5: case 10: return 2;
    case 6: return 3;
    case 7: case 9: return 4;
    case 11: return 5;
    default: Log::Error("[Shop] Bundle not implement: " + std::to_string(heroId)); return std::nullopt;
    }
}

void SaleBundleHeroItemUI::SetData(int, int heroId) {
    UpdateHeroIcon(heroId);
    UpdateHeroBorder(heroId);
    SetColorData(GetHeroColor(heroId));
}

void SaleBundleHeroItemUI::UpdateHeroIcon(int heroId) {
    if (!BaseData::Instance().HasLocalData(LocalDataType::Hero)) return;
    auto all = BaseData::Instance().GetAllLocalData<BaseHeroData>(LocalDataType::Hero);
    if (!all) return;
    for (const auto& h : *all)
        if (h && h->Id == heroId) {
            if (auto* i = HeroImg.Get()) i->SetSprite(PathUtils::HeroLargeIcon(heroId, 0));
            if (auto* n = HeroNameLb.Get()) n->SetText(h->MyName);
            return;
        }
}

void SaleBundleHeroItemUI::UpdateHeroBorder(int heroId) {
    if (auto* b = HeroBorderImg.Get()) b->SetSprite(PathUtils::SaleBundleHeroBorder(heroId));
}

std::optional<Shop::SaleBundleColor> SaleBundleHeroItemUI::GetHeroColor(int heroId) {
    const auto index = ColorIndex(heroId);
    if (!index) return std::nullopt;
    const auto shipped = BaseData::Instance().GetColor<::SaleBundleColor>(ColorType::Salebundle, *index);
    if (!shipped) return std::nullopt;
    const engine::Color dark{shipped->background.r * 0.4f, shipped->background.g * 0.4f, shipped->background.b * 0.4f, 1};
    return Shop::SaleBundleColor{shipped->text, shipped->background, shipped->background, dark};
}

void SaleBundleHeroItemUI::SetColorData(const std::optional<Shop::SaleBundleColor>& color) {
    if (!color) return;
    UpdateColor(color, UnlockLb.Get());
    UpdateColor(color, HeroNameLb.Get());
    UpdateColor(color->OulineColor, HeroNameAuraImg.Get());
}

void SaleBundleHeroItemUI::UpdateColor(const std::optional<Shop::SaleBundleColor>& color, engine::ui::Text* text) {
    if (!color || !text) return;
    UpdateGadientColor(*color, text);
    UpdateNiceColor(*color, text);
    UpdateShadow(*color, text);
}

void SaleBundleHeroItemUI::UpdateGadientColor(const Shop::SaleBundleColor& color, engine::ui::Text* text) {
    if (auto* g = text->gameObject()->GetComponent<engine::ui::Gradient2>()) g->SetColors(color.GradientColor, color.GradientColor1);
}

void SaleBundleHeroItemUI::UpdateNiceColor(const Shop::SaleBundleColor& color, engine::ui::Text* text) {
    for (auto* e : text->gameObject()->GetComponents<engine::ui::Shadow>())
        if (dynamic_cast<engine::ui::Outline*>(e)) e->SetEffectColor(color.OulineColor);
}

void SaleBundleHeroItemUI::UpdateShadow(const Shop::SaleBundleColor& color, engine::ui::Text* text) {
    for (auto* e : text->gameObject()->GetComponents<engine::ui::Shadow>())
        if (!dynamic_cast<engine::ui::Outline*>(e)) {
            e->SetEffectColor(color.ShadowColor);
            return;
        }
}

void SaleBundleHeroItemUI::UpdateColor(engine::Color color, engine::ui::Image* img) {
    if (img) img->SetColor(color);
}

// ---- first-purchase portrait ----

void HeroItemUIFirstIAP::Wire(float size) {
    SaleBundleHeroItemUI::Wire(size);
    if (auto* b = HeroBorderImg.Get()) b->gameObject()->SetActive(false);
    // The template's look: a gold name over a dark band, for heroes without a colour set too.
    _effectGradient = {{0.0f, {1.0f, 0.86f, 0.35f, 1}}, {1.0f, {1.0f, 0.98f, 0.85f, 1}}};
    if (auto* n = HeroNameLb.Get()) {
        if (auto* g = n->gameObject()->GetComponent<engine::ui::Gradient2>()) Object::Destroy(g);
        n->gameObject()->AddComponent<engine::ui::GradientKeys>()->SetKeys(_effectGradient);
    }
    SaleBundleHeroItemUI::UpdateColor(engine::Color{0.22f, 0.12f, 0.04f, 0.85f}, HeroNameAuraImg.Get());
}

void HeroItemUIFirstIAP::UpdateHeroBorder(int) {}

std::optional<Shop::SaleBundleColor> HeroItemUIFirstIAP::GetHeroColor(int heroId) {
    const auto hero = SaleBundleHeroItemUI::GetHeroColor(heroId);
    if (!hero) return std::nullopt;
    return Shop::SaleBundleColor{_color.GradientColor, hero->GradientColor1, hero->OulineColor, hero->OulineColor};
}

void HeroItemUIFirstIAP::SetColorData(const std::optional<Shop::SaleBundleColor>& color) {
    if (!color) return;
    UpdateColor(color, HeroNameLb.Get());
    SaleBundleHeroItemUI::UpdateColor(color->GradientColor, HeroNameAuraImg.Get());
}

void HeroItemUIFirstIAP::UpdateGadientColor(const Shop::SaleBundleColor&, engine::ui::Text* text) {
    if (auto* g = text->gameObject()->GetComponent<engine::ui::GradientKeys>()) g->SetKeys(_effectGradient);
}

void SaleBundleHeroGiftUI::SetData(int) {}

// ---- gift rows ----

void SaleBundleGiftItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    if (const auto* r = dynamic_cast<const ShopItemData*>(data.get())) SetSalebundleData(*r);
}

void SaleBundleGiftItemUI::SetSalebundleData(const ShopItemData& row) {
    if (auto* q = lbQuantity.Get()) q->SetText("x" + std::to_string(row.Quantity()));
    switch (row.GetItemType()) {
    case ItemType::SaleBundle:
        if (auto* n = lbName.Get()) n->SetText(T("shop/salebundle_name" + std::to_string(row.Id())));
        break;
    case ItemType::Power: {
        if (auto* i = img.Get()) i->SetSprite(PowerItemPicture(row.Id()));
        if (auto* n = lbName.Get()) n->SetText(T("shop/item_name" + std::to_string(row.Id())));
        break;
    }
    case ItemType::Gem: {
        if (auto* i = img.Get()) i->SetSprite("SpentsIcons/gem_large");
        if (auto* n = lbName.Get()) n->SetText(T("gem"));
        break;
    }
    default: break;
    }
}

// ---- plain bundle cell ----

namespace {
// A bundle cell of class C with `portraits` hero portraits side by side.
template <class C>
C* BundleCell(Object* parent, const std::string& name, engine::Vec2 size, int portraits) {
    Object* cell = ScreenWidgets::Panel(parent, name, size, {0, 0}, {0.24f, 0.17f, 0.12f, 0.97f});
    auto* ui = cell->AddComponent<C>();
    const float top = size.y / 2, bottom = -size.y / 2;
    ScreenWidgets::Label(cell, "TitleLb", "", {size.x - 10, 32}, {0, top - 20}, 22);
    for (int i = 0; i < portraits; ++i) {
        const float x = portraits == 1 ? -65.0f : -65.0f + 130 * float(i);
        ui->HeroUI.emplace_back(SaleBundleHeroItemUI::Create(cell, "Hero" + std::to_string(i), {x, 45}, 80));
    }
    auto* pack = ScreenWidgets::Image(cell, "PackImg", {90, 90}, {0, 35}, {1, 1, 1, 1});
    pack->SetPreserveAspect(true);
    pack->SetSprite("EventsIcons/item_pack");
    for (int i = 0; i < 2; ++i) {
        Object* row = ScreenWidgets::Stretch(cell, "Gift" + std::to_string(i));
        auto* g = row->AddComponent<SaleBundleGiftItemUI>();
        auto* img = ScreenWidgets::Image(row, "Img", {34, 34}, {-95.0f + 140 * i, -36}, {1, 1, 1, 1});
        img->SetPreserveAspect(true);
        g->img = img;
        g->lbQuantity = ScreenWidgets::Label(row, "LbQuantity", "", {80, 30}, {-45.0f + 140 * i, -36}, 18);
        g->lbName = ScreenWidgets::Label(row, "LbName", "", {1, 1}, {0, 0}, 1);
        g->lbName.Get()->gameObject()->SetActive(false);
        ui->GiftsUI.emplace_back(g);
    }
    ui->NumberGemLb = ScreenWidgets::Label(cell, "NumberGemLb", "", {size.x - 20, 28}, {0, -64}, 18);
    AddBuyFooter(cell, bottom, static_cast<SaleBundleItemUI*>(ui), &SaleBundleItemUI::OnClickBtnBuy, ui->vipBonusUI, ui->BuyBtn,
                 ui->PriceLb);
    return ui;
}
} // namespace

SaleBundleItemUI* SaleBundleItemUI::Create(Object* parent, const std::string& name, engine::Vec2 size) {
    return BundleCell<SaleBundleItemUI>(parent, name, size, 2);
}

void SaleBundleItemUI::UpdateColor(const std::optional<Shop::SaleBundleColor>& color, engine::ui::Text* text) {
    ColourText(color, text);
}

// ---- two-hero bundle cell ----

SaleBundleMultiHeroItemUI* SaleBundleMultiHeroItemUI::Create(Object* parent, const std::string& name, engine::Vec2 size) {
    auto* ui = BundleCell<SaleBundleMultiHeroItemUI>(parent, name, size, 1);
    Object* cell = ui->gameObject();
    // The second hero, in its own frame on the right.
    Object* second = ScreenWidgets::Stretch(cell, "Hero1");
    second->SetLocalPosition({65, 45, 0});
    auto* border = ScreenWidgets::Image(second, "HeroBorderImg1", {92, 92}, {0, 0}, {1, 1, 1, 1});
    border->SetRaycastTarget(false);
    ui->HeroBorderImg1 = border;
    auto* hero = ScreenWidgets::Image(second, "HeroImg1", {80, 80}, {0, 0}, {1, 1, 1, 1});
    hero->SetPreserveAspect(true);
    hero->SetRaycastTarget(false);
    ui->HeroImg1 = hero;
    ui->HeroNameLb1 = ScreenWidgets::Label(second, "HeroNameLb1", "", {120, 26}, {0, -44}, 17);
    ui->UnlockLb1 = ScreenWidgets::Label(second, "UnlockLb1", T("reward/unlock"), {80, 22}, {0, 32}, 15);
    NameEffects(ui->HeroNameLb1.Get());
    NameEffects(ui->UnlockLb1.Get());
    return ui;
}

void SaleBundleMultiHeroItemUI::SetData(ShopRow row) {
    SaleBundleItemUI::SetData(row);
    const auto* r = dynamic_cast<const SaleBundleItemData*>(data.get());
    if (!r) return;
    std::vector<int> heroes;
    for (int i = 0; i < r->NumberItem(); ++i)
        if (auto item = r->GetItem(i); item && item->GetItemType() == ItemType::Hero) heroes.push_back(item->Id());
    const bool two = heroes.size() >= 2;
    if (Object* o = gameObject()->FindChild("Hero1")) o->SetActive(two);
    // One hero stands in the middle; two share the cell.
    if (auto* first = HeroUI.empty() ? nullptr : HeroUI.front().Get()) {
        const engine::Vec3 at = first->gameObject()->localPosition();
        first->gameObject()->SetLocalPosition({two ? -65.0f : 0.0f, at.y, at.z});
    }
    if (!two) return;
    const int hero = heroes[1];
    if (auto* b = HeroBorderImg1.Get()) b->SetSprite(PathUtils::SaleBundleHeroBorder(hero));
    if (auto* i = HeroImg1.Get()) i->SetSprite(PathUtils::HeroLargeIcon(hero, 0));
    if (auto* n = HeroNameLb1.Get()) n->SetText(LocalizeUtils::GetHeroName(hero));
    if (auto* p = HeroUI.empty() ? nullptr : HeroUI.front().Get()) SetColorData1(p->GetHeroColor(hero));
}

void SaleBundleMultiHeroItemUI::SetColorData1(const std::optional<Shop::SaleBundleColor>& color) {
    if (!color) return;
    UpdateColor(color, UnlockLb1.Get());
    UpdateColor(color, HeroNameLb1.Get());
}

void SaleBundleItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    const auto* r = dynamic_cast<const SaleBundleItemData*>(data.get());
    if (!r) return;
    if (Object* t = gameObject()->FindChild("TitleLb"))
        if (auto* l = t->GetComponent<engine::ui::Text>()) l->SetText(T("shop/salebundle_name" + std::to_string(r->Id())));
    std::vector<int> heroes;
    std::vector<int> powers;
    int gems = -1;
    for (int i = 0; i < r->NumberItem(); ++i) {
        auto item = r->GetItem(i);
        if (!item) continue;
        if (item->GetItemType() == ItemType::Hero) heroes.push_back(item->Id());
        if (item->GetItemType() == ItemType::Power) powers.push_back(i);
        if (item->GetItemType() == ItemType::Gem && gems < 0) gems = item->Quantity();
    }
    for (size_t i = 0; i < HeroUI.size(); ++i)
        if (auto* h = HeroUI[i].Get()) {
            h->gameObject()->SetActive(i < heroes.size());
            if (i < heroes.size()) h->SetData(0, heroes[i]);
        }
    if (Object* p = gameObject()->FindChild("PackImg")) p->SetActive(heroes.empty());
    // The other content rows (power items first, then the rest) in the gift rows.
    std::vector<int> rows = powers;
    for (int i = 0; i < r->NumberItem(); ++i) {
        auto item = r->GetItem(i);
        if (item && item->GetItemType() != ItemType::Hero && item->GetItemType() != ItemType::Power &&
            item->GetItemType() != ItemType::Gem)
            rows.push_back(i);
    }
    for (size_t i = 0; i < GiftsUI.size(); ++i)
        if (auto* g = GiftsUI[i].Get()) {
            g->gameObject()->SetActive(i < rows.size());
            if (i >= rows.size()) continue;
            auto item = r->GetItem(rows[i]);
            g->SetSalebundleData(*item);
            if (item->GetItemType() != ItemType::Power && item->GetItemType() != ItemType::SaleBundle)
                if (auto* im = g->img.Get()) {
                    im->SetSprite(ItemPictures::Icon(item->GetItemType(), item->Id()));
                }
        }
    if (auto* n = NumberGemLb.Get()) n->SetText(gems >= 0 ? "+ " + std::to_string(gems) + " " + T("quest/gem_name") : std::string());
    if (auto* p = PriceLb.Get()) p->SetText(Dollars(r->price()));
    if (auto* v = vipBonusUI.Get()) v->SetData(r->vipPoint);
    UpdateStateBtn(r->productID());
}

void SaleBundleItemUI::UpdateStateBtn(const std::string& productId) {
    SetBuyButtonState(BuyBtn.Get(), data && !Shop_().CheckItemPurchased(productId));
}

void SaleBundleItemUI::OnClickBtnBuy() { BuyCellBundle(this, false); }

void SaleBundleItemUI::UpdateReceiveUI(const LocalData::GiftList& gifts, const std::string& productId) {
    PopUpUtils::ShowGiftPopup(gifts);
    UpdateStateBtn(productId);
}

// ---- deal cell ----

int SaleBundleDealUI::DealHero(int bundleId) {
    switch (bundleId) {
    case 6: return 5;
    case 7: return 6;
    case 8: return 7;
    case 9: return 8;
    case 10: return 9;
    case 11: return 10;
    case 14: return 11;
    case 16: return 12;
    default: return -1;
    }
}

void SaleBundleConditionItemUI::SetData(const std::string& details, bool isPassed) {
    if (Object* c = checkGo.Get()) c->SetActive(isPassed);
    if (auto* t = detailsLb.Get()) t->SetText(details);
}

bool SaleBundleConditionUI::SetData(const std::vector<std::shared_ptr<SaleBundleConditionData>>* conditions) {
    bool all = true;
    const size_t n = conditions ? conditions->size() : 0;
    for (size_t i = 0; i < conditionsUI.size(); ++i) {
        SaleBundleConditionItemUI* row = conditionsUI[i].Get();
        if (!row) continue;
        if (i >= n || !(*conditions)[i] || (*conditions)[i]->conditionType == SaleBundleConditionType::HeroOwner) {
            row->gameObject()->SetActive(false);
            continue;
        }
        const auto& c = *(*conditions)[i];
        const bool passed = c.IsPassCondition();
        all = all && passed;
        row->gameObject()->SetActive(true);
        row->SetData(SaleBundleItemData::GetConditionDetails(c), passed);
    }
    return all;
}

void SalebundleGiftUI::SetData(const std::vector<std::shared_ptr<ShopItemData>>* shopItems, int saleBundleId) {
    if (shopItems)
        for (const auto& r : *shopItems) {
            if (!r) continue;
            if (r->GetItemType() == ItemType::Crystal)
                if (auto* l = crystalAmount.Get()) l->SetText(std::to_string(r->Quantity()) + " " + T("worldmap/crystal_name"));
            if (r->GetItemType() == ItemType::Gem)
                if (auto* l = gemAmount.Get()) l->SetText(std::to_string(r->Quantity()) + " " + T("quest/gems_name"));
        }
    static const int withRune[] = {7, 8, 9, 10, 11, 14, 16};
    if (std::find(std::begin(withRune), std::end(withRune), saleBundleId) != std::end(withRune))
        if (auto* i = rune.Get()) i->gameObject()->SetActive(true);
}

SaleBundleDealUI* SaleBundleDealUI::Create(Object* parent, const std::string& name, engine::Vec2 size) {
    Object* cell = ScreenWidgets::Panel(parent, name, size, {0, 0}, {0.16f, 0.14f, 0.22f, 0.97f});
    auto* ui = cell->AddComponent<SaleBundleDealUI>();
    const float top = size.y / 2, bottom = -size.y / 2;
    ui->titleLb = ScreenWidgets::Label(cell, "TitleLb", "", {size.x - 10, 32}, {0, top - 20}, 22);
    ui->heroUI = SaleBundleHeroItemUI::Create(cell, "HeroUI", {-size.x / 4 - 8, 32}, 86);
    ui->heroGiftUI = ui->heroUI.Get()->gameObject()->AddComponent<SaleBundleHeroGiftUI>();
    Object* gifts = ScreenWidgets::Stretch(cell, "GiftUI");
    auto* g = gifts->AddComponent<SalebundleGiftUI>();
    g->gemAmount = ScreenWidgets::Label(gifts, "GemAmount", "", {size.x / 2, 26}, {size.x / 4, 66}, 17);
    g->crystalAmount = ScreenWidgets::Label(gifts, "CrystalAmount", "", {size.x / 2, 26}, {size.x / 4, 40}, 17);
    auto* rune = ScreenWidgets::Image(gifts, "Rune", {40, 40}, {size.x / 4, 8}, {1, 1, 1, 1});
    rune->SetSprite("EventsIcons/3-5rune");
    rune->SetPreserveAspect(true);
    rune->gameObject()->SetActive(false);
    g->rune = rune;
    ui->giftUI = g;
    Object* conds = ScreenWidgets::Stretch(cell, "ConditionUI");
    auto* c = conds->AddComponent<SaleBundleConditionUI>();
    for (int i = 0; i < 2; ++i) {
        Object* line = ScreenWidgets::Stretch(conds, "Condition" + std::to_string(i));
        auto* row = line->AddComponent<SaleBundleConditionItemUI>();
        row->checkGo = ScreenWidgets::Image(line, "CheckGo", {16, 16}, {-size.x / 2 + 18, -40.0f - 22 * i}, {0.3f, 0.85f, 0.3f, 1})
                           ->gameObject();
        row->detailsLb = ScreenWidgets::Label(line, "DetailsLb", "", {size.x - 40, 22}, {10, -40.0f - 22 * i}, 15);
        c->conditionsUI.emplace_back(row);
    }
    ui->conditionUI = c;
    AddBuyFooter(cell, bottom, ui, &SaleBundleDealUI::OnClickBtn, ui->vipBonusUI, ui->buyBtn, ui->priceLb);
    return ui;
}

void SaleBundleDealUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    ReloadData();
}

void SaleBundleDealUI::ReloadData() {
    const auto* r = dynamic_cast<const SaleBundleItemData*>(data.get());
    if (!r) return;
    if (auto* t = titleLb.Get()) t->SetText(T("shop/salebundle_name" + std::to_string(r->Id())));
    const bool pass = !conditionUI.Get() || conditionUI.Get()->SetData(r->conditions ? &*r->conditions : nullptr);
    SetBuyButtonState(buyBtn.Get(), pass && !Shop_().CheckItemPurchased(r->productID()));
    if (auto* g = giftUI.Get()) g->SetData(r->itemList ? &*r->itemList : nullptr, r->Id());
    const int hero = DealHero(r->Id());
    if (hero >= 0) {
        if (auto* h = heroUI.Get()) h->SetData(0, hero);
        if (auto* g = heroGiftUI.Get()) g->SetData(hero);
    }
    if (auto* p = priceLb.Get()) p->SetText(Dollars(r->price()));
    if (auto* v = vipBonusUI.Get()) v->SetData(r->vipPoint);
}

void SaleBundleDealUI::OnClickBtn() { BuyCellBundle(this, true); }

void SaleBundleDealUI::UpdateReceiveUI(const LocalData::GiftList& gifts, const std::string& productId) {
    PopUpUtils::ShowGiftPopup(gifts);
    SetBuyButtonState(buyBtn.Get(), !Shop_().CheckItemPurchased(productId));
}

// ---- the tab ----

ContentSale* ContentSale::Create(Object* o) {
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
bool Shown(const ShopRows* list, size_t i) {
    if (!list || i >= list->size()) return false;
    const auto* r = dynamic_cast<const SaleBundleItemData*>((*list)[i].get());
    return r && BaseUser::Instance().ShopData().CheckOpenSalebundle(r);
}
} // namespace

void ContentSale::SetData(const ShopRows* list) {
    if (!list) return;
    _currBundle = 0;
    _contents = 0;
    for (auto& c : ListUI)
        if (auto* cell = c.Get()) cell->gameObject()->SetActive(false);
    listItemUI.clear();
    for (size_t i = 0; i < ListUI.size(); ++i) {
        ShopItemUI* cell = ListUI[i].Get();
        if (!cell || !Shown(list, i)) continue;
        cell->gameObject()->SetActive(true);
        ++_contents;
        cell->SetData((*list)[i]);
        listItemUI.emplace_back(cell);
    }
}

void ContentSale::ReloadData() {
    for (auto& c : listItemUI)
        if (auto* cell = c.Get()) cell->ReloadData();
}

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
    if (const auto* p = std::any_cast<std::shared_ptr<const SaleBundleItemData>>(&d)) data = *p;
    else if (const auto* q = std::any_cast<std::shared_ptr<SaleBundleItemData>>(&d)) data = *q;
    LoadUI();
}

void ShopSalebundleScene::LoadUI() {
    buyClickCallback = nullptr;
    if (!data) return;
    const bool deal = data->Id() >= BUNDLE_ID_BEGIN_HAVE_CONDITION;
    SaleBundleDealUI* dealCell = ItemSaleHeroUnimited.Get();
    SaleBundleItemUI* plain = ItemSaleNotCondition.Get();
    if ((deal && !dealCell) || (!deal && !plain)) {
        if (auto* m = NxSceneManager::Instance()) m->Close(true);
        return;
    }
    if (plain) plain->gameObject()->SetActive(!deal);
    if (dealCell) dealCell->gameObject()->SetActive(deal);
    if (deal) {
        dealCell->SetData(data);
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
    data = ShopData::GetSaleBundle(int(SalebundleType::Special));
    LoadData();
    if (auto* d = descriptionLb.Get())
        d->SetText(LocalizeUtils::GetFormattedText("shop/salebundle_condition_13", int(listHeroSelected.size())));
}

void ShopSalebundleSpecialScene::PlaceList() {
    for (size_t i = 0; i < listHeroesUI.size(); ++i)
        if (HeroItemUI* c = listHeroesUI[i].Get()) {
            const int pos = int(i) - scrollIndex;
            const bool shown = i < listHeroNotUnlock.size() && pos >= 0 && pos < NUMBER_SCROLL;
            c->gameObject()->SetActive(shown);
            if (shown) c->gameObject()->SetLocalPosition({-360.0f + 180 * float(pos), -80, 0});
        }
}

void ShopSalebundleSpecialScene::LoadData() {
    Info& info = BaseUser::Instance().InfoData();
    listHeroNotUnlock.clear();
    for (const auto& h : info.Heroes)
        if (!h.IsUnlock()) listHeroNotUnlock.push_back(h.Id);
    while (listHeroesUI.size() < listHeroNotUnlock.size())
        listHeroesUI.emplace_back(HeroItemUI::Create(layout.Get(), "Hero" + std::to_string(listHeroesUI.size()), {0, 0}));
    slots.assign(listHeroSelected.size(), -1);
    engine::Ref<ShopSalebundleSpecialScene> self(this);
    auto deselect = [self](int id) {
        if (auto* s = self.Get()) s->HandleDeselect(id);
    };
    for (auto& s : listHeroSelected)
        if (HeroItemUI* c = s.Get()) c->SetSelectData(nullptr, false, false, deselect);
    for (size_t i = 0; i < listHeroesUI.size() && i < listHeroNotUnlock.size(); ++i)
        if (HeroItemUI* c = listHeroesUI[i].Get())
            c->SetSelectData(info.GetHeroItem(listHeroNotUnlock[i]), false, true, [self](int id) {
                if (auto* s = self.Get()) s->HandleOnSelect(id);
            });
    PlaceList();
    SetBuyButtonState(btnBuy.Get(), data && Shop_().CheckOpenSalebundle(data.get()) && Shop_().CheckCanBuySpecialBundle());
    if (auto* p = priceLb.Get()) p->SetText(data ? FormatUtils::ToString(data->price()) + "$" : std::string());
}

void ShopSalebundleSpecialScene::HandleOnSelect(int heroId) {
    auto it = std::find(slots.begin(), slots.end(), heroId);
    if (it != slots.end()) {
        HandleDeselect(heroId);
        return;
    }
    auto empty = std::find(slots.begin(), slots.end(), -1);
    if (empty == slots.end()) return;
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
            slots[k] = -1;
            if (HeroItemUI* c = listHeroSelected[k].Get())
                c->SetSelectData(nullptr, false, false, [self](int id) {
                    if (auto* s = self.Get()) s->HandleDeselect(id);
                });
        }
}

std::vector<int> ShopSalebundleSpecialScene::GetHeroesIdSelected() const {
    std::vector<int> out;
    for (int id : slots)
        if (id >= 0) out.push_back(id);
    return out;
}

void ShopSalebundleSpecialScene::OnClickBtnBuy() {
    const std::vector<int> picked = GetHeroesIdSelected();
    if (picked.size() < slots.size()) {
        PopUpUtils::ShowNotifyPopup(descriptionLb.Get() ? descriptionLb.Get()->text() : std::string());
        return;
    }
    if (!data) return;
    ShopData& shop = Shop_();
    shop.SetHeroIdSelectedSpecialbundle(std::vector<int32_t>(picked.begin(), picked.end()));
    SaveRecordsAtOnce({&shop});
    engine::Ref<ShopSalebundleSpecialScene> self(this);
    ShopService::Instance().BuySaleBundle(data.get(), [self](bool ok, const LocalData::GiftList& gifts) {
        if (!ok) return;
        if (auto* s = self.Get()) s->UpdateBuyUI(gifts);
    });
}

void ShopSalebundleSpecialScene::UpdateBuyUI(const LocalData::GiftList& gifts) {
    PopUpUtils::ShowGiftPopup(gifts);
    LoadData();
}

void ShopSalebundleSpecialScene::OnClickScroll(bool isNext) {
    const int n = int(listHeroNotUnlock.size());
    scrollIndex = isNext ? std::min(scrollIndex + NUMBER_SCROLL, n) : std::max(scrollIndex - NUMBER_SCROLL, 0);
    PlaceList();
}

namespace SaleBundleUI {
void Register() {
    for (const char* name : {"ShopSalebundleScene", "ShopSalebundleMultiHeroScene", "ShopSalebundleNotHeroScene"})
        NxApplication::RegisterController<ShopSalebundleScene>(name);
    NxApplication::RegisterController<ShopSalebundleSpecialScene>("ShopSalebundleSpecialScene");
}
} // namespace SaleBundleUI
