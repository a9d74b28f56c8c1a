/*
 * Builds a modal panel inside a screen on first request and reuses it afterwards, so a screen root
 * keeps one instance with its own picture and claim callback. A caller gets the panel from Of,
 * which leaves a new one hidden, then calls ShowPopup with the item and what should follow. The
 * claim button leads to ClaimOnclick, which runs that callback and then hides the panel for the
 * next use.
 */
#include "meta/shop/rewards/ClaimPowerUpPopup.h"

#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/widgets/ScreenWidgets.h"

using engine::Object;

ClaimPowerUpPopup* ClaimPowerUpPopup::Of(Object* screenRoot) {
    if (!screenRoot) return nullptr;
    Object* canvas = screenRoot->FindChild("Canvas");
    if (!canvas) canvas = screenRoot;
    // The lookup by child name is what makes repeated calls return the same panel, so this name
    // must match the one given to the holder below.
    if (Object* existing = canvas->FindChild("ClaimPowerUpPopup"))
        if (auto* p = existing->GetComponent<ClaimPowerUpPopup>()) return p;
    Object* holder = ScreenWidgets::Stretch(canvas, "ClaimPowerUpPopup");
    auto* popup = holder->AddComponent<ClaimPowerUpPopup>();
    // A shade over the screen, then the panel.
    ScreenWidgets::Image(holder, "Shade", {2000, 1200}, {0, 0}, {0, 0, 0, 0.6f});
    Object* panel = ScreenWidgets::Panel(holder, "Panel", {460, 420});
    popup->animPopup = panel->AddComponent<NxuGUIScaleAnimation>();
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("popup/claim_power_up_title"), {420, 50}, {0, 160}, 30);
    auto* icon = ScreenWidgets::Image(panel, "IconItem", {170, 170}, {0, 30}, {1, 1, 1, 1});
    icon->SetPreserveAspect(true);
    popup->iconItem = icon;
    // The click handler holds a Ref and resolves it on each click, so it does nothing when the Ref
    // no longer yields a popup.
    engine::Ref<ClaimPowerUpPopup> self(popup);
    auto* claim = ScreenWidgets::Button(panel, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {220, 64}, {0, -150},
                                        {0.2f, 0.55f, 0.3f, 1});
    claim->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->ClaimOnclick();
    });
    holder->SetActive(false);
    return popup;
}

void ClaimPowerUpPopup::ShowPopup(int itemId, std::function<void()> cb) {
    if (auto* i = iconItem.Get()) {
        // The power-item picture table, else the item's picture by its path.
        const auto sprite = BaseData::Instance().GetImage(ImageType::PowerItem, itemId);
        // Item 3 with no table entry, or with an empty path in it, gets
        // "UI/PowerItems/power_item_3".
        i->SetSprite(sprite && !sprite->path.empty() ? sprite->path : "UI/PowerItems/power_item_" + std::to_string(itemId));
    }
    claimCB = std::move(cb);
    gameObject()->SetActive(true);
    if (auto* a = animPopup.Get()) a->PlayShow();
}

void ClaimPowerUpPopup::ClaimOnclick() {
    // The callback is moved to a local before it runs, so code inside it may assign claimCB
    // without replacing the function being executed. An empty callback is skipped and the panel
    // just closes.
    if (auto cb = std::move(claimCB)) cb();
    if (auto* a = animPopup.Get()) a->PlayHide();
    gameObject()->SetActive(false);
}
