#pragma once
// The parts of a quest row, built once for the quest row and its list-cell variant: the complete
// mark, the description, the progress bar with its text, the gift cells, the claim button and the
// received mark in the button's place.
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/widgets/UiForward.h"

namespace UI {
class ItemType0;
}

namespace QuestRowLayout {
struct Parts {
    engine::Ref<engine::Object> completeGo, receivedGo;
    engine::Ref<engine::ui::Text> detailsLb, processLb, limitedLb;
    engine::Ref<engine::ui::Image> processImg;
    std::vector<engine::Ref<UI::ItemType0>> giftsUI;
    engine::Ref<engine::ui::Button> claimBtn;
};
// Builds the parts on `row`, a panel `width` wide and 96 high; the limit label only when asked.
Parts Build(engine::Object* row, float width, int giftCells, bool withLimit);
// Cell i shows gift i (its event icon and quantity, no click action) while there is one.
void ShowGifts(const std::vector<engine::Ref<UI::ItemType0>>& cells, const LocalData::GiftList& gifts);
} // namespace QuestRowLayout
