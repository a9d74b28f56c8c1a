/*
 * Shows the bag's runes as rows of a recycling list and hands the chosen one to the OnClick
 * listener. A showing starts in OnEnable, which clears the choice and passes a filtered, sorted
 * copy of the bag to ShowRows; the list then asks for the rows through the data source methods. A
 * tap travels from the cell through its row to HandleOnClick, which records the rune and updates
 * marks and info panel, and ChoseClick delivers it. The rows hold plain rune pointers taken from
 * the bag, so they are good only while the bag keeps those runes.
 */
#include "meta/heroroom/runes/screens/PanelSelectRuneController.h"

#include <algorithm>
#include <utility>

#include "data/runes/RuneItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/heroroom/runes/screens/EnhanceRuneRowItemUI.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace Rune {

namespace {

RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }

// Changes the look together with the state, so a blocked button also appears grey; a missing
// button, image or label is skipped.
void SetPressable(engine::ui::Button* b, bool on) {
    if (!b) return;
    b->SetInteractable(on);
    if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>())
        img->SetColor(on ? engine::Color{0.25f, 0.6f, 0.25f, 1} : engine::Color{0.3f, 0.3f, 0.28f, 1});
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetColor(on ? engine::Color{1, 1, 1, 1} : engine::Color{0.6f, 0.6f, 0.6f, 1});
}

constexpr float kListWidth = 600;

} // namespace

PanelSelectRuneController* PanelSelectRuneController::Create(Object* parent, const std::string& name) {
    Object* o = ScreenWidgets::Panel(parent, name, {900, 480}, {0, 0}, {0.1f, 0.08f, 0.06f, 0.98f});
    auto* p = o->AddComponent<PanelSelectRuneController>();
    ScreenWidgets::Label(o, "Title", LocalizeUtils::GetText("event/enhance_choose_rune"), {600, 40}, {-130, 212}, 24);
    p->scroller = ScreenWidgets::ScrollList(o, "Scroller", {kListWidth, 400}, {-135, -20}, {0.14f, 0.12f, 0.1f, 1});
    auto* empty = ScreenWidgets::Label(o, "EmptyPanel", LocalizeUtils::GetText("rune/empty_bag"), {560, 60}, {-135, -20}, 24);
    p->_emptyPanel = empty->gameObject();

    // The info panel beside the list: a hint until a rune is tapped, then its cell, name and stats.
    Object* info = ScreenWidgets::Panel(o, "PanelInfoRune", {260, 400}, {310, -20}, {0.16f, 0.14f, 0.12f, 1});
    p->panelInfoRune = info;
    // The hint is a child of the panel and not of the info box: the two are shown in turn, and
    // inside the hidden box the hint would vanish with it.
    auto* notice = ScreenWidgets::Label(o, "GoNotice", LocalizeUtils::GetText("event/enhance_pick_hint"), {240, 120}, {310, 40}, 20);
    p->goNotice = notice->gameObject();
    p->itemUI = RuneItemUI::Create(info, "ItemUI", {0, 130}, 100);
    auto* nameLb = ScreenWidgets::Label(info, "NameRuneLb", "", {240, 36}, {0, 60}, 20);
    p->nameRuneLb = nameLb;
    Object* details = Object::Create("DetailsItem", info);
    engine::ui::RectTransform::Of(details)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {240, 170});
    auto* stats = ScreenWidgets::Label(details, "PreValueLb", "", {236, 170}, {0, 0}, 17);
    stats->SetAlignment(engine::ui::TextAnchor::UpperLeft);
    p->detailsItem.preValueLb = stats;
    auto* choose = ScreenWidgets::Button(o, "BtnChoose", LocalizeUtils::GetText("event/enhance_choose"), {200, 56}, {310, -185},
                                         {0.25f, 0.6f, 0.25f, 1});
    if (auto* l = ScreenWidgets::LabelOf(choose->gameObject())) l->SetFontSize(20);
    ScreenWidgets::OnClick(choose, p, &PanelSelectRuneController::ChoseClick);
    p->selectBtn = choose;
    auto* close = ScreenWidgets::Button(o, "BtnClose", "X", {56, 56}, {415, 212}, {0.7f, 0.2f, 0.15f, 1});
    ScreenWidgets::OnClick(close, p, &PanelSelectRuneController::CloseClick);
    // Hidden until asked for; each showing starts it afresh.
    o->SetActive(false);
    return p;
}

void PanelSelectRuneController::OnEnable() {
    runeSelect = nullptr;
    dataIndex = -1;
    // The jump to the first row comes 0.2 after the showing. By then the list may be gone or
    // empty, so both are checked when it runs, not when it is ordered.
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback::Owned(this, [this] {
        if (auto* l = scroller.Get(); l && !listScrollerData.empty()) l->JumpToDataIndex(0);
    }), DELAY_JUMP_TO_FIRST_ITEM);
    const std::vector<Data::RuneItem*> runes = Bag().GetRunes();
    std::vector<Data::RuneItem*> copy = runes;
    _isSort = true;
    // Goes from the end to the front, so that erasing an entry does not shift those still to be
    // checked.
    for (size_t i = copy.size(); i-- > 0;)
        if (!sortType.CheckConditionSort(copy[i])) copy.erase(copy.begin() + long(i));
    // A stable sort keeps runes that compare equal in the order the bag gave them.
    std::stable_sort(copy.begin(), copy.end(), RuneSort());
    ShowRows(std::move(copy), runes.empty(), true);
    if (Object* i = panelInfoRune.Get()) i->SetActive(false);
    if (Object* n = goNotice.Get()) n->SetActive(true);
    SetPressable(selectBtn.Get(), false);
}

// Drops a jump that is still waiting, so that closing the picker within the delay leaves nothing
// to fire on a hidden list.
void PanelSelectRuneController::OnDisable() { Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this)); }

void PanelSelectRuneController::ShowRows(std::vector<Data::RuneItem*> shown, bool bagEmpty, bool fromTop) {
    if (isReverse) std::reverse(shown.begin(), shown.end());
    listData = shown;
    listScrollerData.clear();
    // At least one rune to a row: with zero the loop below would not advance and the remainder
    // after it would divide by zero.
    const size_t n = size_t(std::max(1, splitsCount));
    for (size_t i = 0; i < shown.size(); i += n)
        listScrollerData.emplace_back(shown.begin() + long(i), shown.begin() + long(std::min(shown.size(), i + n)));
    // With six to a row, 14 runes make rows of 6, 6 and 2, while 12 make 6, 6 and an empty third.
    if (!shown.empty() && shown.size() % n == 0) listScrollerData.emplace_back();
    if (Object* e = _emptyPanel.Get()) e->SetActive(bagEmpty);
    if (auto* l = scroller.Get()) {
        // The panel is hooked up as the source once; later calls find it already set and ask for a
        // reload, because the rows have been replaced.
        if (l->dataSource() == this) l->ReloadData(fromTop);
        else l->SetDataSource(this);
    }
}

// Rebuilds the rows from the present bag without the reset that OnEnable makes: the choice, the
// info panel and the confirm button stay as they are.
void PanelSelectRuneController::RefreshGridView() {
    const std::vector<Data::RuneItem*> runes = Bag().GetRunes();
    std::vector<Data::RuneItem*> copy = runes;
    if (_isSort) std::stable_sort(copy.begin(), copy.end(), RuneSort());
    ShowRows(std::move(copy), runes.empty(), false);
    if (auto* l = scroller.Get()) l->RefreshActiveCellViews();
}

// Runs after the tapped row has settled its own marks. Rows out of view need no clearing, since
// GetCellView fills them afresh and sets the mark by runeSelect when they come back.
void PanelSelectRuneController::HandleOnClick(Data::RuneItem* rune, int index) {
    runeSelect = rune;
    dataIndex = index;
    // One mark in the whole picker: the other visible rows let go of theirs.
    if (auto* l = scroller.Get())
        for (int i : l->VisibleIndices())
            if (Object* v = l->CellViewAt(i))
                if (auto* row = v->GetComponent<EnhanceRuneRowItemUI>())
                    for (auto& c : row->ListUI)
                        if (auto* cell = c.Get(); cell && cell->GetData() != rune) cell->SetActiveCheck(false);
    ShowInfo(rune);
}

void PanelSelectRuneController::ShowInfo(Data::RuneItem* rune) {
    if (Object* i = panelInfoRune.Get()) i->SetActive(rune != nullptr);
    if (Object* n = goNotice.Get()) n->SetActive(rune == nullptr);
    SetPressable(selectBtn.Get(), rune != nullptr);
    if (!rune) return;
    // A kind without a record leaves the texts as they were; the cell still shows the rune.
    if (auto record = RuneUtils::GetRuneRecord(rune->Id)) {
        if (auto* t = nameRuneLb.Get()) t->SetText(record->MyName + " <color=lime>+" + std::to_string(rune->Level) + "</color>");
        std::string lines;
        for (const StatValueItem& b : record->GetBonus(rune->Star, rune->Level)) lines += (lines.empty() ? "" : "\n") + RuneUtils::GetDetails(b, "");
        detailsItem.SetData(lines, "");
    }
    // This cell is only a picture of the chosen rune, so it gets no tap action and no list index.
    if (auto* c = itemUI.Get()) c->SetData(rune, nullptr, -1);
}

// Works on copies of the rune and the listener, so the call stays sound even if the listener
// changes this panel's fields or replaces OnClick itself. The panel closes whether or not a
// listener is set.
void PanelSelectRuneController::ChoseClick() {
    Data::RuneItem* rune = runeSelect;
    std::function<void(Data::RuneItem*)> onClick = OnClick;
    if (onClick) onClick(rune);
    CloseClick();
}

void PanelSelectRuneController::CloseClick() { gameObject()->SetActive(false); }

int PanelSelectRuneController::GetNumberOfCells(engine::ui::RecyclingListView&) { return int(listScrollerData.size()); }
float PanelSelectRuneController::GetCellViewSize(engine::ui::RecyclingListView&, int) { return _itemSize; }

Object* PanelSelectRuneController::GetCellView(engine::ui::RecyclingListView& list, int index, int) {
    Object* content = list.contentRect()->gameObject();
    // The cells are 14 smaller than the row is high: a row of 100 gets cells of 86.
    const float cell = _itemSize - 14;
    Object* view = list.GetCellView("RuneRow", [&] {
        return EnhanceRuneRowItemUI::Create(content, "RuneRow", splitsCount, kListWidth - 20, _itemSize, cell)->gameObject();
    });
    if (!view) return nullptr;
    // A reused row still bears the name of the index it showed before.
    view->SetName("Row" + std::to_string(index));
    auto* row = view->GetComponent<EnhanceRuneRowItemUI>();
    if (!row || index < 0 || index >= int(listScrollerData.size())) return view;
    engine::Ref<PanelSelectRuneController> self(this);
    row->SetData(&listScrollerData[size_t(index)], [self](Data::RuneItem* r, int i) {
        if (auto* s = self.Get()) s->HandleOnClick(r, i);
    }, index);
    // A row handed out again shows the chosen rune's mark where it has it.
    if (runeSelect)
        for (auto& c : row->ListUI)
            if (auto* cellUi = c.Get(); cellUi && cellUi->GetData() == runeSelect) cellUi->SetActiveCheck(true);
    // Keyed by the row object's id, so a reused row replaces its own entry instead of adding
    // another.
    mapRuneUI[view->instanceId()] = row;
    return view;
}

} // namespace Rune
