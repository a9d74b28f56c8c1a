/*
 * Adds a name label and a description button to the plain rune cell. SetData fills the base cell
 * and then the name; the button turns the cell's current rune into text through Description and
 * shows it in a popup.
 */
#include "meta/heroroom/runes/screens/RuneSelectItemUI.h"

#include "data/runes/RuneItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/HeroRoomText.h"
#include "meta/heroroom/runes/RuneUtils.h"

namespace Rune {

RuneSelectItemUI* RuneSelectItemUI::Create(engine::Object* parent, const std::string& name, engine::Vec2 position, float size) {
    auto* cell = RuneItemUI::Create<RuneSelectItemUI>(parent, name, position, size);
    engine::Object* o = cell->gameObject();
    // Sits just under the cell: with size 84 the label is 124 wide and centred 58 below the
    // middle.
    cell->runeNameLb = ScreenWidgets::Label(o, "RuneNameLb", "", {size + 40, 26}, {0, -size / 2 - 16}, 16);
    auto* info = ScreenWidgets::Button(o, "BtnDescription", "i", {26, 26}, {size / 2 - 4, -size / 2 + 4}, {0.2f, 0.45f, 0.8f, 1});
    if (auto* l = ScreenWidgets::LabelOf(info->gameObject())) l->SetFontSize(16);
    engine::Ref<RuneSelectItemUI> self(cell);
    info->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickRuneDescription();
    });
    return cell;
}

void RuneSelectItemUI::SetData(Data::RuneItem* runeItem, ClickCallback onClick, int index) {
    RuneItemUI::SetData(runeItem, std::move(onClick), index);
    if (runeItem)
        if (auto* t = runeNameLb.Get()) t->SetText(LocalizeUtils::GetRuneName(runeItem->Id));
}

// Joins the stat lines for the rune's star and level, the set size and the set bonus lines. Line
// breaks go only between entries, so no list starts with an empty line. A record always yields
// some text, so an empty result means that there is none.
std::string RuneSelectItemUI::Description(const Data::RuneItem& rune) {
    auto record = RuneUtils::GetRuneRecord(rune.Id);
    if (!record) return "";
    std::string stats;
    for (const StatValueItem& s : record->GetBonus(rune.Star, rune.Level)) stats += (stats.empty() ? "" : "\n") + RuneUtils::GetDetails(s, "");
    std::string set;
    for (const StatValueItem& s : record->GetBonusSet()) set += (set.empty() ? "" : "\n") + RuneUtils::GetDetailsSet(s);
    return stats + "\n" + LocalizeUtils::GetFormattedText("rune/rune_setof", HeroRoomText::Shortest(record->NumberBonus())) + "\n" + set;
}

// The popup is skipped for a cell without a rune and for a rune without a record.
void RuneSelectItemUI::OnClickRuneDescription() {
    if (!data) return;
    const std::string text = Description(*data);
    if (text.empty()) return;
    PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"), text);
}

} // namespace Rune
