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
// The claim button's width and centre on a row `width` wide: at the row's right end, narrower on
// a narrow row; the gifts stand just left of it. A row's own button in its place uses the same.
float ClaimWidth(float width);
float ClaimX(float width);
// Builds the parts on `row`, a panel `width` wide and 96 high; the limit label only when asked.
Parts Build(engine::Object* row, float width, int giftCells, bool withLimit);
// Hands the parts to a row view (either kind) under the names it holds them by.
template <class Row>
void Assign(Row& row, const Parts& p) {
    row.completeGo = p.completeGo;
    row.receivedGo = p.receivedGo;
    row.detailsLb = p.detailsLb;
    row.processLb = p.processLb;
    row.processImg = p.processImg;
    row.giftsUI = p.giftsUI;
    row.claimBtn = p.claimBtn;
}
// Cell i shows gift i (its event icon and quantity, no click action) while there is one.
void ShowGifts(const std::vector<engine::Ref<UI::ItemType0>>& cells, const LocalData::GiftList& gifts);
} // namespace QuestRowLayout
