#pragma once
// The rune cell of the simple rune choice: a rune cell that also names the rune and can show the
// rune's full description (stats, set size and set bonus) in a notice.
#include <string>

#include "meta/heroroom/runes/screens/RuneItemUI.h"

namespace Rune {

class RuneSelectItemUI : public RuneItemUI {
public:
    // Builds the cell with its name below and its description button ("BtnDescription").
    static RuneSelectItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, float size);

    engine::Ref<engine::ui::Text> runeNameLb;

    void SetData(Data::RuneItem* runeItem, ClickCallback onClick, int index) override;
    void OnClickRuneDescription();
    // The description the notice shows; empty when the kind has no record.
    static std::string Description(const Data::RuneItem& rune);
};

} // namespace Rune
