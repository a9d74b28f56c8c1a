#pragma once
// A small rune description for the rune panel of an event: the rune's cell, its name with its
// enhance level and its stat lines, with a replace button that hands the choice back to the
// panel and a close button. The caller shows the panel after filling it.
//
// Widget paths below its object "RunePreviewInfo": "ItemUI", "NameRuneLb", "DetailsItem/PreValueLb",
// "BtnReplace", "BtnClose".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "meta/heroroom/runes/screens/RuneContents.h"
#include "state/runes/RuneItem.h"

namespace engine {
class Object;
}

namespace Rune {

class RuneItemUI;

class RunePreviewInfo : public engine::Component {
public:
    static RunePreviewInfo* Create(engine::Object* parent, const std::string& name = "RunePreviewInfo");

    engine::Ref<RuneItemUI> itemUI;
    engine::Ref<engine::ui::Text> nameRuneLb;
    RuneEnhanceDetailsItemUI detailsItem;
    std::function<void()> replaceOnClick;

    // Fills the panel for the rune (nothing without one) and keeps the replace action.
    void ShowRuneInfo(Data::RuneItem* runeSelect, std::function<void()> replaceCallback);
    void ReplaceClick();
    void ClosePanel();
};

} // namespace Rune
