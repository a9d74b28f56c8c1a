/*
 * Shows the event's bundles as a sideways strip of cards and passes a tap on a buy button on to
 * the purchase. Create builds a fixed number of cards up front; SetData fetches the rows and fills
 * or hides those cards, so it can be called again without building anything. A tap travels from
 * the card's OnClickBtnBuy through the callback given in SetData to HandleOnClick, which checks
 * the row and calls EnhanceSupport::BuyBundle.
 */
#include "liveops/events/enhance/EnhanceShopContent.h"

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/enhance/EnhanceSupportContent.h"
#include "liveops/events/enhance/EnhanceSupportEvent.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/events/hub/EventWindowFrame.h"
#include "meta/shop/rewards/ItemViewUI.h"

using engine::Object;
namespace ui = engine::ui;

EnhanceSupportItemShop* EnhanceSupportItemShop::Create(Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    Object* o = ScreenWidgets::Panel(parent, name, size, position, {0.2f, 0.16f, 0.12f, 1});
    // Re-anchored to the middle of the parent's left edge, because the strip passes x positions
    // counted from there, to the card's centre.
    ui::RectTransform::Of(o)->Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* item = o->AddComponent<EnhanceSupportItemShop>();
    auto* banner = ScreenWidgets::Image(o, "Banner", {size.x - 16, 60}, {0, size.y / 2 - 40}, {0.45f, 0.35f, 0.6f, 1});
    banner->SetRaycastTarget(false);
    item->titleLb = ScreenWidgets::Label(banner->gameObject(), "TitleLb", "", {size.x - 24, 54}, {0, 0}, 20);
    ScreenWidgets::FitToBox(item->titleLb.Get());
    Object* gifts = ScreenWidgets::Stretch(o, "GiftItemUI");
    ui::RectTransform::Of(gifts)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -90}, {size.x - 20, 100});
    auto* list = gifts->AddComponent<ListItemViewUI>();
    list->itemSize = {84, 84};
    list->spacing = 92;
    list->columns = 2;
    list->rowSpacing = 96;
    item->giftItemUI = list;
    engine::Ref<EnhanceSupportItemShop> self(item);
    auto* state = EventButtons::StateButton(o, "BtnBuy", {size.x - 40, 56}, {0, -size.y / 2 + 40}, [self] {
        if (auto* s = self.Get()) s->OnClickBtnBuy();
    }, {{0.25f, 0.6f, 0.25f, 1}, 22, true});
    item->buyBtn = state;
    return item;
}

// The row and the callback are stored even when the row is null; the card then keeps its last
// look, and a tap passes null on for HandleOnClick to turn away.
void EnhanceSupportItemShop::SetData(const SaleBundleItemData* row, std::function<void(const SaleBundleItemData*)> action) {
    data = row;
    onClick = std::move(action);
    if (!row) return;
    gifts = row->GetRawGiftsItemsData();
    if (auto* b = buyBtn.Get()) {
        b->SetData(row->CanBuyIAP(), false, row->GetLocalPrice(), row->GetLocalPrice(), false);
        EventHubText::SetClaimState(b->btn.Get(), row->CanBuyIAP());
    }
    // The title is the text of the first gift; a row without gifts clears it, so a reused card
    // does not keep the former bundle's name.
    if (auto* l = titleLb.Get()) l->SetText(gifts.empty() ? "" : EventWindowText::GiftLine(gifts.front()));
    if (auto* list = giftItemUI.Get()) {
        std::vector<Data::BaseItem> items;
        for (const auto& g : gifts) items.emplace_back(g.Id, g.Quantity, g.Type);
        list->SyncData(&items, ItemViewType::BASIC_EVENT_ICON, {});
    }
}

void EnhanceSupportItemShop::OnClickBtnBuy() {
    if (onClick) onClick(data);
}

EnhanceShopContent* EnhanceShopContent::Create(Object* parent, int views) {
    auto* c = parent->AddComponent<EnhanceShopContent>();
    ScreenWidgets::Label(parent, "Header", EventWindowText::T("event/enhance_shop_header"), {700, 40}, {-60, 250}, 22);
    Object* viewport = Object::Create("Scroll", parent);
    ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -25}, {880, 480});
    viewport->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0.01f});
    viewport->AddComponent<ui::RectMask2D>();
    auto* sr = viewport->AddComponent<ui::ScrollRect>();
    sr->SetVertical(false);
    sr->SetMovementType(ui::MovementType::Clamped);
    const float w = 205, gap = 14;
    Object* content = Object::Create("Content", viewport);
    // Each card takes 219 units after a first gap of 14: three need 671 and get the full 880, five
    // need 1109 and make the strip scroll.
    ui::RectTransform::Of(content)->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {std::max(880.0f, gap + float(views) * (w + gap)), 480});
    sr->SetContent(ui::RectTransform::Of(content));
    sr->SetViewport(ui::RectTransform::Of(viewport));
    c->scrollRect = sr;
    // Card centres lie at 116.5, 335.5 and so on, which leaves a gap of 14 before the first card
    // and between neighbours.
    for (int i = 0; i < views; ++i)
        c->listItemViewUI.emplace_back(
            EnhanceSupportItemShop::Create(content, "Bundle" + std::to_string(i), {gap + w / 2 + float(i) * (w + gap), 0}, {w, 440}));
    return c;
}

void EnhanceShopContent::SetData() {
    listItemShopData = EnhanceSupport::ShopRows();
    engine::Ref<EnhanceShopContent> self(this);
    for (size_t i = 0; i < listItemViewUI.size(); ++i) {
        EnhanceSupportItemShop* v = listItemViewUI[i].Get();
        if (!v) continue;
        // With five cards and three rows, the first three are filled and the last two hidden. Rows
        // beyond the number of cards are not displayed.
        v->gameObject()->SetActive(i < listItemShopData.size());
        if (i < listItemShopData.size())
            v->SetData(listItemShopData[i], [self](const SaleBundleItemData* row) {
                if (auto* s = self.Get()) s->HandleOnClick(row);
            });
    }
    EnhanceViews::SettleStrip(*this, scrollRect.Get());
}

void EnhanceShopContent::HandleOnClick(const SaleBundleItemData* row) {
    // Asked again at the tap, since the button's state dates from the last SetData and the row may
    // have stopped being purchasable since.
    if (!row || !row->CanBuyIAP()) return;
    EnhanceSupport::BuyBundle(row, {});
}
