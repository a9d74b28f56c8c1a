#pragma once
// The small gift cell of a quest row: the gift's quantity, and for gems and power items their
// picture from the image tables (other kinds keep the picture the cell was given).
#include "data/gifts/GiftData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/widgets/UiForward.h"

class QuestGiftItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lbQuantity;
    engine::Ref<engine::ui::Image> img;

    void SetData(const LocalData::GiftItem& data);
};
