/*
 * Builds a hidden panel that shows one rune with its name, level and bonuses, and offers to
 * replace it. ShowRuneInfo fills the panel and stores the replace action but does not activate the
 * object, so the caller has to do that. Both buttons end in ClosePanel, and the replace button
 * then runs the stored action.
 */
#include "meta/heroroom/runes/screens/RunePreviewInfo.h"

#include <utility>

#include "data/runes/RuneItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"

using engine::Object;

namespace Rune {

RunePreviewInfo* RunePreviewInfo::Create(Object* parent, const std::string& name) {
    Object* o = ScreenWidgets::Panel(parent, name, {520, 400}, {0, 0}, {0.16f, 0.13f, 0.1f, 0.99f});
    auto* p = o->AddComponent<RunePreviewInfo>();
    p->itemUI = RuneItemUI::Create(o, "ItemUI", {-170, 110}, 110);
    auto* nameLb = ScreenWidgets::Label(o, "NameRuneLb", "", {320, 40}, {80, 130}, 24);
    nameLb->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    p->nameRuneLb = nameLb;
    Object* details = Object::Create("DetailsItem", o);
    engine::ui::RectTransform::Of(details)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {460, 150});
    auto* stats = ScreenWidgets::Label(details, "PreValueLb", "", {460, 150}, {0, 0}, 19);
    stats->SetAlignment(engine::ui::TextAnchor::UpperLeft);
    p->detailsItem.preValueLb = stats;
    auto* replace = ScreenWidgets::Button(o, "BtnReplace", LocalizeUtils::GetText("event/enhance_replace_rune"), {200, 56}, {0, -155},
                                          {0.35f, 0.3f, 0.5f, 1});
    if (auto* l = ScreenWidgets::LabelOf(replace->gameObject())) l->SetFontSize(20);
    ScreenWidgets::OnClick(replace, p, &RunePreviewInfo::ReplaceClick);
    auto* close = ScreenWidgets::Button(o, "BtnClose", "X", {52, 52}, {235, 170}, {0.7f, 0.2f, 0.15f, 1});
    ScreenWidgets::OnClick(close, p, &RunePreviewInfo::ClosePanel);
    o->SetActive(false);
    return p;
}

void RunePreviewInfo::ShowRuneInfo(Data::RuneItem* runeSelect, std::function<void()> replaceCallback) {
    // Without a rune, the earlier contents and the earlier action both stay in place.
    if (!runeSelect) return;
    replaceOnClick = std::move(replaceCallback);
    if (auto record = RuneUtils::GetRuneRecord(runeSelect->Id)) {
        if (auto* t = nameRuneLb.Get()) t->SetText(record->MyName + " <color=lime>+" + std::to_string(runeSelect->Level) + "</color>");
        // Bonuses are taken at the rune's own star and level. The break goes before each line but
        // the first, so three bonuses give two breaks and no blank line at the end.
        std::string lines;
        for (const StatValueItem& b : record->GetBonus(runeSelect->Star, runeSelect->Level))
            lines += (lines.empty() ? "" : "\n") + RuneUtils::GetDetails(b, "");
        detailsItem.SetData(lines, "");
    }
    // The cell is for display here: it gets no callback and an index of -1, which names no place
    // in a grid.
    if (auto* c = itemUI.Get()) c->SetData(runeSelect, nullptr, -1);
}

// Works on a copy of the action, because the action may call ShowRuneInfo again and so replace the
// stored function while it is still running.
void RunePreviewInfo::ReplaceClick() {
    // The action may show another panel over this one: hide first, then hand on.
    std::function<void()> action = replaceOnClick;
    ClosePanel();
    if (action) action();
}

void RunePreviewInfo::ClosePanel() { gameObject()->SetActive(false); }

} // namespace Rune
