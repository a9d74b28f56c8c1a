/*
 * Builds a progress bar or a reward cell under a parent object the caller supplies, and fills or
 * hides such a cell as the gift shown in it changes.
 */
#include "liveops/seasonal/SeasonalEventParts.h"

#include "data/hub/PathImageUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "meta/shop/rewards/RewardScenes.h"

namespace SeasonalParts {

engine::ui::Image* Bar(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                       engine::Color fill) {
    ScreenWidgets::Image(parent, name + "Back", size, position, {0.08f, 0.07f, 0.06f, 1});
    // The fill is 4 units smaller than its back in both directions: a 200 by 20 bar gets a 196 by
    // 16 fill.
    engine::ui::Image* bar = ScreenWidgets::Image(parent, name, {size.x - 4, size.y - 4}, position, fill);
    bar->SetType(engine::ui::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    // Starts empty; the caller moves it through the returned image.
    bar->SetFillAmount(0);
    return bar;
}

RewardItemUI* Cell(engine::Object* parent, const std::string& name, engine::Vec2 position, float scale) {
    RewardItemUI* cell = RewardItemUI::Create(parent, name, position, false);
    cell->gameObject()->SetLocalScale({scale, scale});
    return cell;
}

void Show(RewardItemUI* cell, const LocalData::GiftItem* gift) {
    if (!cell) return;
    // Set before the null check so that a reused cell is hidden instead of still showing its
    // previous gift.
    cell->gameObject()->SetActive(gift != nullptr);
    if (!gift) return;
    // Runs first, because the event picture below replaces the sprite chosen here.
    SeasonalShowGift(*cell, *gift);
    // A special item (a pack, a choice) shows its event picture.
    if (gift->GetItemType() == ItemType::SpecialItem && cell->image.Get())
        if (auto sprite = PathImageUtils::GetEventIcon(ItemType::SpecialItem, gift->Id, 0)) cell->image->SetSprite(sprite->path);
}

} // namespace SeasonalParts
