/*
 * Draws the hero portraits and gift rows shown on sale bundles. Build lays a portrait out and Wire
 * finds its parts again by name, so both must agree on the child names. SetData fills in icon,
 * name and border, then turns the hero id into a colour set and spreads it over the labels'
 * gradient, outline and shadow. The first-purchase portrait reuses these steps with its own
 * gradient and no border. A gift row lets the shared shop cell take the row first, then adjusts
 * picture, name and quantity.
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

// ---- hero portrait ----

Object* SaleBundleHeroItemUI::Build(Object* parent, const std::string& name, engine::Vec2 position, float size) {
    // All parts scale from size: at 100 the border is 112 square and the aura is 116 wide, centred
    // at y -54, just under the portrait's lower edge at -50.
    Object* o = ScreenWidgets::Stretch(parent, name);
    o->SetLocalPosition({position.x, position.y, 0});
    auto* border = ScreenWidgets::Image(o, "HeroBorderImg", {size + 12, size + 12}, {0, 0}, {1, 1, 1, 1});
    border->SetRaycastTarget(false);
    auto* hero = ScreenWidgets::Image(o, "HeroImg", {size, size}, {0, 0}, {1, 1, 1, 1});
    hero->SetPreserveAspect(true);
    hero->SetRaycastTarget(false);
    auto* aura = ScreenWidgets::Image(o, "HeroNameAuraImg", {size + 16, 24}, {0, -size / 2 - 4}, {1, 1, 1, 0.8f});
    aura->SetRaycastTarget(false);
    // The name shares its centre with the aura, which serves as its backing. The larger font
    // applies only above 150, so a portrait of exactly 150 gets 17.
    ScreenWidgets::Label(o, "HeroNameLb", "", {size + 40, 26}, {0, -size / 2 - 4}, size > 150 ? 26 : 17);
    ScreenWidgets::Label(o, "UnlockLb", T("reward/unlock"), {size, 22}, {0, size / 2 - 8}, 15);
    return o;
}

// Needs the children made by Build to exist already, since the lookup goes by their names. The
// size argument is not used here.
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

// Maps a hero to its row in the sale-bundle colour table; several heroes share a row, so 4, 8 and
// 12 all give 1. An unlisted id is logged and gives no index, which later leaves the colours
// alone.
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

// Icon and name change together, and only when the hero is found in the local table. With no table
// or no matching record both keep what they showed before.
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

// Builds the portrait's colour set from the shipped one. It is empty when the hero has no index or
// the table has no such colour, and callers treat that as nothing to recolour.
std::optional<Shop::SaleBundleColor> SaleBundleHeroItemUI::GetHeroColor(int heroId) {
    const auto index = ColorIndex(heroId);
    if (!index) return std::nullopt;
    const auto shipped = BaseData::Instance().GetColor<::SaleBundleColor>(ColorType::Salebundle, *index);
    if (!shipped) return std::nullopt;
    // The shadow tone is the background at 40 percent brightness, fully opaque: a red of 0.5
    // becomes 0.2.
    const engine::Color dark{shipped->background.r * 0.4f, shipped->background.g * 0.4f, shipped->background.b * 0.4f, 1};
    return Shop::SaleBundleColor{shipped->text, shipped->background, shipped->background, dark};
}

// Without a colour set the labels and aura keep their present look, so a cell reused for an
// unmapped hero still has the earlier hero's colours.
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

// Outline derives from Shadow, so asking for Shadow returns both kinds and the cast picks out the
// outlines. Each outline on the label is recoloured.
void SaleBundleHeroItemUI::UpdateNiceColor(const Shop::SaleBundleColor& color, engine::ui::Text* text) {
    for (auto* e : text->gameObject()->GetComponents<engine::ui::Shadow>())
        if (dynamic_cast<engine::ui::Outline*>(e)) e->SetEffectColor(color.OulineColor);
}

// The counterpart of UpdateNiceColor: it skips outlines and recolours just the first plain shadow,
// leaving further ones as they are.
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
    // The two-colour gradient gives way to a keyed one, which is the component UpdateGadientColor
    // looks for on this portrait.
    if (auto* n = HeroNameLb.Get()) {
        if (auto* g = n->gameObject()->GetComponent<engine::ui::Gradient2>()) Object::Destroy(g);
        n->gameObject()->AddComponent<engine::ui::GradientKeys>()->SetKeys(_effectGradient);
    }
    SaleBundleHeroItemUI::UpdateColor(engine::Color{0.22f, 0.12f, 0.04f, 0.85f}, HeroNameAuraImg.Get());
}

// Wire has switched the border off, so there is no sprite to choose.
void HeroItemUIFirstIAP::UpdateHeroBorder(int) {}

// Uses the hero's own set for the second gradient colour and the dark tones, but takes the first
// from _color. A hero without a set yields none, and the look given in Wire stays.
std::optional<Shop::SaleBundleColor> HeroItemUIFirstIAP::GetHeroColor(int heroId) {
    const auto hero = SaleBundleHeroItemUI::GetHeroColor(heroId);
    if (!hero) return std::nullopt;
    return Shop::SaleBundleColor{_color.GradientColor, hero->GradientColor1, hero->OulineColor, hero->OulineColor};
}

// Unlike the base portrait, this leaves UnlockLb uncoloured and tints the aura with the gradient
// colour instead of the outline colour.
void HeroItemUIFirstIAP::SetColorData(const std::optional<Shop::SaleBundleColor>& color) {
    if (!color) return;
    UpdateColor(color, HeroNameLb.Get());
    SaleBundleHeroItemUI::UpdateColor(color->GradientColor, HeroNameAuraImg.Get());
}

// The colour set is ignored on purpose of the fixed look: the same keys are put back whichever
// hero is shown.
void HeroItemUIFirstIAP::UpdateGadientColor(const Shop::SaleBundleColor&, engine::ui::Text* text) {
    if (auto* g = text->gameObject()->GetComponent<engine::ui::GradientKeys>()) g->SetKeys(_effectGradient);
}

void SaleBundleHeroGiftUI::SetData(int) {}

// ---- gift rows ----

void SaleBundleGiftItemUI::SetData(ShopRow row) {
    ShopItemUI::SetData(row);
    // Rows that are not ShopItemData keep whatever the shared cell drew for them.
    if (const auto* r = dynamic_cast<const ShopItemData*>(data.get())) SetSalebundleData(*r);
}

// Quantity is written for each item type, so 3 shows as "x3". Types without a case below keep the
// name and picture they already had.
void SaleBundleGiftItemUI::SetSalebundleData(const ShopItemData& row) {
    if (auto* q = lbQuantity.Get()) q->SetText("x" + std::to_string(row.Quantity()));
    switch (row.GetItemType()) {
    // Only the name is set for a nested bundle; its picture is left to the shared cell.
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
