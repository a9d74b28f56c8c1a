/*
 * Lets the player tick runes from a grid that grows with the request. OnSet copies the request and
 * points the cells into that copy, HandleOnClick keeps the ticked indices, and OnHide turns them
 * into runes for the answer. The confirm button therefore only closes the scene.
 */
#include "meta/heroroom/runes/screens/SelectRuneScene.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/heroroom/runes/screens/RuneSelectItemUI.h"

using engine::Object;

namespace {
constexpr float kCell = 84, kStepX = 140, kStepY = 130;
}

void SelectRuneScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {960, 640});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("rune/select_rune_title"), {600, 40}, {0, 280}, 30);
    descriptionLb = ScreenWidgets::Label(panel, "DescriptionLb", "", {800, 40}, {0, 235}, 22);
    layout = ScreenWidgets::Stretch(panel, "Layout");
    AddCell();
    auto* ok = ScreenWidgets::Button(panel, "BtnOk", LocalizeUtils::GetText("button/btnok"), {240, 64}, {0, -270}, {0.2f, 0.6f, 0.3f, 1});
    auto* state = ok->gameObject()->AddComponent<StateReceiveButtonUI>();
    state->nameLb = ScreenWidgets::LabelOf(ok->gameObject());
    ScreenWidgets::OnClick(ok, this, &SelectRuneScene::OnClickBtn);
    stateReceiveButtonUI = state;
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {150, 52}, {380, 280});
    close->gameObject()->AddComponent<ButtonExit>();
}

// Places the next cell by its index, centred over the six columns. Index 7 is column 1 of row 1: x
// is -350 + 140 = -210 and y is 140 - 130 = 10.
Rune::RuneSelectItemUI* SelectRuneScene::AddCell() {
    const int i = int(itemsUI.size());
    const engine::Vec2 pos{-kStepX * (COLUMNS - 1) / 2.0f + kStepX * float(i % COLUMNS), 140.0f - kStepY * float(i / COLUMNS)};
    auto* cell = Rune::RuneSelectItemUI::Create(layout.Get(), "Rune" + std::to_string(i), pos, kCell);
    itemsUI.emplace_back(cell);
    return cell;
}

void SelectRuneScene::OnSet(const std::any& d) {
    const auto* request = std::any_cast<SelectRuneItemData>(&d);
    if (!request) return;
    // The cells get pointers into this copy, so DataSelect must not grow or shrink while they are
    // shown. Cells are added when needed and never removed; those beyond the offers are hidden.
    data = *request;
    hasData = true;
    while (itemsUI.size() < data.DataSelect.size()) AddCell();
    engine::Ref<SelectRuneScene> self(this);
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        Rune::RuneSelectItemUI* cell = itemsUI[i].Get();
        if (!cell) continue;
        const bool shown = i < data.DataSelect.size();
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        cell->SetData(&data.DataSelect[i], [self](Data::RuneItem*, int index) {
            if (auto* s = self.Get()) s->HandleOnClick(index);
        }, int(i));
        cell->SetActiveCheck(false);
    }
    // The indices belong to the previous offers and could lie outside the new ones.
    ClearItemSelected();
    if (auto* t = descriptionLb.Get()) t->SetText(LocalizeUtils::GetFormattedText("rune/select_rune_description", data.NumberLimit));
    UpdateButton();
}

// Toggles the tick of one rune. With a limit of 3 and three ticked, a tap on a fourth changes
// nothing, while a tap on a ticked one frees its place.
void SelectRuneScene::HandleOnClick(int index) {
    if (index < 0 || index >= int(data.DataSelect.size())) return;
    Rune::RuneSelectItemUI* cell = index < int(itemsUI.size()) ? itemsUI[size_t(index)].Get() : nullptr;
    if (!cell) return;
    auto ticked = std::find(itemSelected.begin(), itemSelected.end(), index);
    if (cell->IsCheck()) {
        if (ticked != itemSelected.end()) itemSelected.erase(ticked);
        cell->SetActiveCheck(false);
    } else if (int(itemSelected.size()) < data.NumberLimit) {
        cell->SetActiveCheck(true);
        itemSelected.push_back(index);
    }
    UpdateButton();
}

void SelectRuneScene::UpdateButton() {
    const std::string ok = LocalizeUtils::GetText("button/btnok");
    // The first argument turns true once the limit is reached: with a limit of 3, two ticks give
    // false and three give true.
    if (auto* b = stateReceiveButtonUI.Get()) b->SetData(int(itemSelected.size()) >= data.NumberLimit, false, ok, ok, true);
}

void SelectRuneScene::OnClickBtn() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close(false);
}

// Does nothing if no request ever came. The indices need no range check, as HandleOnClick has made
// it and OnSet clears them with each request.
void SelectRuneScene::OnHide() {
    if (!hasData || !data.OnSelected) return;
    std::vector<Data::RuneItem> picked;
    for (int i : itemSelected) picked.push_back(data.DataSelect[size_t(i)]);
    // Called through a copy, so the function stays alive even if the answer leads to a new request
    // that replaces data.
    auto answer = data.OnSelected;
    answer(picked);
}
