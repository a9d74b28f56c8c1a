/*
 * Fills one gift cell, writing the quantity before looking at the picture, so a cell without an
 * image still shows its number.
 */
#include "meta/quests/quest/QuestGiftItemUI.h"

#include <string>

#include "data/hub/BaseData.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

void QuestGiftItemUI::SetData(const LocalData::GiftItem& data) {
    if (auto* t = lbQuantity.Get()) t->SetText(std::to_string(data.Quantity));
    auto* image = img.Get();
    if (!image) return;
    ImageType kind = ImageType::None;
    if (data.GetItemType() == ItemType::Gem) kind = ImageType::Gem;
    else if (data.GetItemType() == ItemType::Power) kind = ImageType::PowerItem;
    // A kind without an image table, like a sprite with no path below, leaves the current picture
    // in place.
    if (kind == ImageType::None) return;
    if (const auto sprite = BaseData::Instance().GetImage(kind, data.Id); sprite && !sprite->path.empty())
        image->SetSprite(sprite->path);
}
