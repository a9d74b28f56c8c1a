/*
 * Shows the bag's runes as a scrolling grid and turns taps into a selection, a double-tap action
 * or a pick for the sell panel. Runes are filtered, sorted and optionally reversed into listData,
 * then cut into listScrollerData, from which the recycling list fills its row views. A tap travels
 * from a cell to HandleOnClick, which records it and raises OnClickItem; the rows listen to that
 * event and redraw their check marks. Runes are held as plain pointers, and a cell's index must
 * name the same rune in listData as in its row, so both lists are rebuilt together.
 */
#include "meta/heroroom/runes/screens/RuneListItem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/heroroom/runes/screens/RuneActionPanels.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace Rune {

namespace {
RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
double Now() { return engine::Time::realtimeSinceStartup(); }
constexpr float kCell = 76;
} // namespace

// ---- row ----

void RuneRowItemUI::SetData(const std::vector<Data::RuneItem*>* runes, ClickCallback onClick, int rowIndex, RuneListItem* owner,
                            bool multi) {
    // Without runes the row stays as it was. The copy taken here is replaced at once:
    // ShowRuneItems reads the row again from the owner by index, so both must be set before it
    // runs.
    if (!runes) return;
    _data = *runes;
    _onClick = std::move(onClick);
    dataIndex = rowIndex;
    _runeListItem = owner;
    isMultiSelect = multi;
    ShowRuneItems();
}

void RuneRowItemUI::RefreshCellView() { ShowRuneItems(); }

void RuneRowItemUI::ClearCells() {
    _data.clear();
    for (auto& c : ListUI)
        if (auto* cell = c.Get()) cell->SetData(nullptr, {}, cell->GetDataIndex());
}

void RuneRowItemUI::ShowRuneItems() {
    const int c = int(ListUI.size());
    const int r = dataIndex;
    // A row view can outlast its place. When the list has shrunk, the row's index lies past the
    // end, and the row drops its runes and hides its cells instead of reading out of range.
    const bool past = !_runeListItem || r < 0 || r >= int(_runeListItem->listScrollerData.size());
    if (!past) _data = _runeListItem->listScrollerData[size_t(r)];
    else _data.clear();
    bool addMoreShown = false;
    for (int p = 0; p < c; ++p) {
        RuneItemUI* cell = ListUI[size_t(p)].Get();
        if (!cell) continue;
        // The index counts through the whole grid: with five cells, cell 3 of row 2 gets 2 * 5 + 3
        // = 13, its place in listData. This holds while a row has splitsCount cells.
        const int index = r * c + p;
        if (p < int(_data.size())) {
            cell->gameObject()->SetActive(true);
            cell->SetData(_data[size_t(p)], _onClick, index);
        } else if (!past && !addMoreShown) {
            // The first free cell of a row becomes the add-more cell. With 7 runes, row 1 holds
            // two of them, its cell 2 offers more, and cells 3 and 4 are hidden.
            addMoreShown = true;
            cell->gameObject()->SetActive(true);
            engine::Ref<RuneRowItemUI> self(this);
            cell->SetData(nullptr, [self](Data::RuneItem*, int) {
                if (auto* s = self.Get(); s && s->_runeListItem) s->_runeListItem->OnClickAddMore();
            }, index);
        } else {
            // A hidden cell keeps no rune: the one it showed may have left the bag.
            cell->SetData(nullptr, {}, index);
            cell->gameObject()->SetActive(false);
        }
        cell->SetMultiSelect(isMultiSelect);
    }
    // A view is filled again each time it is reused, so the flag keeps it from subscribing to its
    // owner more than once.
    if (!isListenDelegate && _runeListItem) {
        isListenDelegate = true;
        auto h = RuneListItem::RuneEvent::Handler::Bind(this, &RuneRowItemUI::HandleOnClickItem);
        AddOnce(_runeListItem->OnClickItem, h);
        auto rl = RuneListItem::RuneEvent::Handler::Bind(this, &RuneRowItemUI::ReloadItem);
        AddOnce(_runeListItem->OnReloadItem, rl);
    }
}

void RuneRowItemUI::OnDestroy() {
    if (!_runeListItem) return;
    _runeListItem->OnClickItem.Remove(RuneListItem::RuneEvent::Handler::Bind(this, &RuneRowItemUI::HandleOnClickItem));
    _runeListItem->OnReloadItem.Remove(RuneListItem::RuneEvent::Handler::Bind(this, &RuneRowItemUI::ReloadItem));
}

void RuneRowItemUI::SetMulti(bool multi) {
    isMultiSelect = multi;
    for (auto& c : ListUI)
        if (auto* cell = c.Get()) cell->SetMultiSelect(multi);
}

// Compares pointers without reading the rune passed in, so one that has left the bag does no harm
// here. The check for a held rune keeps empty cells unmarked when nothing is selected, since null
// would equal null.
void RuneRowItemUI::SetActive(Data::RuneItem* rune) {
    runesSelect.clear();
    for (auto& c : ListUI)
        if (auto* cell = c.Get()) {
            cell->SetMultiSelect(false);
            cell->SetActiveCheck(cell->GetData() && cell->GetData() == rune);
            cell->UpdateEquip();
        }
}

// The list may be runesSelect itself, as HandleOnClickItem passes it. The assignment then changes
// nothing, and the search below still reads valid entries.
void RuneRowItemUI::SetActive(const std::vector<Data::RuneItem*>& list) {
    runesSelect = list;
    for (auto& c : ListUI)
        if (auto* cell = c.Get()) {
            cell->SetMultiSelect(true);
            Data::RuneItem* r = cell->GetData();
            cell->SetActiveCheck(r && std::find(list.begin(), list.end(), r) != list.end());
            cell->UpdateEquip();
        }
}

// In multi-select the tapped rune is ignored and the row redraws from runesSelect, so
// HandleOnClick has to refresh that copy before it raises the event.
void RuneRowItemUI::HandleOnClickItem(Data::RuneItem* rune) {
    if (isMultiSelect) SetActive(runesSelect);
    else SetActive(rune);
}

// Goes through the cell's own click, so a selection made by code takes the same path as a tap.
// Hidden cells are passed over and the first match ends the search.
void RuneRowItemUI::Select(Data::RuneItem* rune) {
    for (auto& c : ListUI)
        if (auto* cell = c.Get(); cell && cell->gameObject()->activeSelf() && cell->GetData() == rune) {
            cell->OnClickBtn();
            return;
        }
}

void RuneRowItemUI::ReloadItem(Data::RuneItem* rune) {
    for (auto& c : ListUI)
        if (auto* cell = c.Get(); cell && cell->GetData() == rune) cell->ReloadData();
}

// ---- list ----

RuneListItem* RuneListItem::Create(Object* parent, engine::Vec2 position, engine::Vec2 size) {
    Object* root = Object::Create("RuneListItem", parent);
    engine::ui::RectTransform::Of(root)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* c = root->AddComponent<RuneListItem>();
    c->width = size.x;
    const float top = size.y / 2;
    c->numberItemLb = ScreenWidgets::Label(root, "NumberItemLb", "0/0", {110, 40}, {-size.x / 2 + 55, top - 20}, 22);
    engine::Ref<RuneListItem> self(c);
    auto button = [&](const std::string& name, const std::string& label, float x, float w, void (RuneListItem::*m)()) {
        auto* b = ScreenWidgets::Button(root, name, label, {w, 40}, {x, top - 20});
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(18);
        b->onClick().AddListener([self, m] {
            if (auto* s = self.Get()) (s->*m)();
        });
        return b;
    };
    auto* rev = button("BtnReverse", "v", -size.x / 2 + 140, 44, &RuneListItem::OnClickReverseBtn);
    c->reverseTf = ScreenWidgets::LabelOf(rev->gameObject());
    button("BtnExpand", LocalizeUtils::GetText("rune/btn_expand"), 10, 140, &RuneListItem::OnClickExpandBtn);
    // The shop's rune tab, at once (the add-more cell asks first).
    button("BtnBuyRune", LocalizeUtils::GetText("rune/btn_get_more"), size.x / 2 - 70, 140, &RuneListItem::OnClickBuyRune);
    c->scroller = ScreenWidgets::ScrollList(root, "List", {size.x, size.y - 50}, {0, -25}, {0.08f, 0.09f, 0.13f, 1});
    // A row put aside keeps no runes: the ones it showed may leave the bag (a merge, a sale) before
    // the list hands the row out again and fills it afresh.
    c->scroller->onCellVisibilityChanged().AddListener([](Object* view, int, bool visible) {
        if (visible || !view) return;
        if (auto* row = view->GetComponent<RuneRowItemUI>()) row->ClearCells();
    });
    auto* empty = ScreenWidgets::Label(root, "EmptyPanel", LocalizeUtils::GetText("rune/empty_bag"), {size.x - 40, 60}, {0, 0}, 24);
    c->_emptyPanel = empty->gameObject();
    return c;
}

void RuneListItem::OnEnable() {
    if (EventDispatcher* d = EventDispatcher::Instance; d && !listening_) {
        reloadBag_ = EventDispatcher::Listener::Owned(this, [this](engine::Component*, const std::any&) { HandleOnReloadBag(); });
        reloadLimit_ = EventDispatcher::Listener::Owned(this, [this](engine::Component*, const std::any&) { HandleOnReloadLimit(); });
        d->RegisterListener(EventID::OnReloadBagRune, reloadBag_);
        d->RegisterListener(EventID::OnReloadLimitNumberRune, reloadLimit_);
        listening_ = true;
    }
    HandleOnReloadLimit();
    // The jump looks at the data when the delay ends, so it acts on what the list holds by then
    // and skips an empty one.
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback::Owned(this, [this] {
        if (auto* l = scroller.Get(); l && !listScrollerData.empty()) l->JumpToDataIndex(0);
    }), DELAY_JUMP_TO_FIRST_ITEM);
}

void RuneListItem::OnDisable() {
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    if (EventDispatcher* d = EventDispatcher::Instance; d && listening_) {
        d->RemoveListener(EventID::OnReloadBagRune, reloadBag_);
        d->RemoveListener(EventID::OnReloadLimitNumberRune, reloadLimit_);
    }
    listening_ = false;
}

void RuneListItem::HandleOnReloadBag() { ReloadData(); }
void RuneListItem::HandleOnReloadLimit() { ShowCount(Bag().NumberBagCurrent()); }

void RuneListItem::ShowCount(int number) {
    if (auto* t = numberItemLb.Get()) t->SetText(std::to_string(number) + "/" + std::to_string(Bag().LimitNumber()));
}

void RuneListItem::LoadData(std::function<void(Data::RuneItem*)> onClick) {
    OnClick = std::move(onClick);
    runeSelect = nullptr;
    dataIndex = -1;
    ReloadData();
}

void RuneListItem::ReloadData() { SetData(Bag().GetRunes(), true); }

void RuneListItem::SetData(const std::vector<Data::RuneItem*>& runes, bool isSort) {
    _isSort = isSort;
    std::vector<Data::RuneItem*> copy = runes;
    if (isSort) {
        // Walking from the back means an erase shifts only entries already tested. The unsigned
        // counter is compared before it is lowered, so index 0 is still visited and the loop then
        // ends.
        for (size_t i = copy.size(); i-- > 0;)
            if (!sortType.CheckConditionSort(copy[i])) copy.erase(copy.begin() + long(i));
        std::stable_sort(copy.begin(), copy.end(), RuneSort());
    }
    // The empty flag and the count come from the unfiltered runes: a filter that keeps 3 of 40
    // still shows 40, and one that keeps none does not bring up the empty-bag panel.
    ShowRows(std::move(copy), runes.empty(), int(runes.size()), true);
}

void RuneListItem::ShowRows(std::vector<Data::RuneItem*> shown, bool bagEmpty, int count, bool fromTop) {
    // Reversing comes before listData is stored, so that a cell's index follows the order on
    // screen.
    if (isReverse) std::reverse(shown.begin(), shown.end());
    listData = shown;
    listScrollerData.clear();
    for (size_t i = 0; i < shown.size(); i += size_t(splitsCount))
        listScrollerData.emplace_back(shown.begin() + long(i), shown.begin() + long(std::min(shown.size(), i + size_t(splitsCount))));
    // The add-more cell needs a free place. 12 runes make rows of 5, 5 and 2, which has room; 10
    // runes fill two rows, so an empty third one is added.
    if (!shown.empty() && shown.size() % size_t(splitsCount) == 0) listScrollerData.emplace_back();
    if (Object* e = _emptyPanel.Get()) e->SetActive(bagEmpty);
    ShowCount(count);
    if (auto* l = scroller.Get()) {
        if (l->dataSource() == this) l->ReloadData(fromTop);
        else l->SetDataSource(this);
    }
}

void RuneListItem::RefreshGridView() {
    const std::vector<Data::RuneItem*> runes = Bag().GetRunes();
    std::vector<Data::RuneItem*> copy = runes;
    if (_isSort) std::stable_sort(copy.begin(), copy.end(), RuneSort());
    ShowRows(std::move(copy), runes.empty(), int(runes.size()), false);
}

// The reload may drop the selected rune, so runeSelect is only tested for null here and never read
// through. With no selection, complete runs at once; otherwise it runs in the delayed call, just
// before the new selection is made.
void RuneListItem::ReloadAndSelectData(std::function<void()> complete) {
    ReloadData();
    if (!runeSelect) {
        if (complete) complete();
        return;
    }
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback::Owned(this, [this, complete] {
        if (listData.empty()) {
            if (complete) complete();
            return;
        }
        // Steps to the place before the old one and stays in range. Index 7 in a list that now
        // holds 5 runes gives 6, cut to 4, which lies in row 4 / 5 = 0; index 0 stays 0.
        dataIndex = std::clamp(dataIndex - 1, 0, int(listData.size()) - 1);
        if (auto* l = scroller.Get()) l->JumpToDataIndex(dataIndex / splitsCount);
        if (complete) complete();
        Reselect();
    }), 0.0f);
}

void RuneListItem::Reselect() {
    if (dataIndex < 0 || dataIndex >= int(listData.size())) return;
    Data::RuneItem* rune = listData[size_t(dataIndex)];
    const int index = dataIndex;
    if (RuneRowItemUI* row = RowView(index / splitsCount)) {
        // Select comes back into HandleOnClick with this same index. Clearing the selection and
        // the last tap time first keeps that call from passing for a double tap and starting an
        // equip.
        runeSelect = nullptr;
        dataIndex = -1;
        _lastClick = -1000;
        row->Select(rune);
        return;
    }
    Log::Warning("[Rune] Select null, dataIndex" + std::to_string(index) + "/nitem: " + std::to_string(rune ? rune->UId() : -1));
    if (RuneRowItemUI* first = RowView(0); first && !listData.empty()) first->Select(listData[0]);
}

// The map also keeps views that are put aside or destroyed, and a stale row can still carry an old
// index. A row counts only while its reference resolves and it is active in the hierarchy.
RuneRowItemUI* RuneListItem::RowView(int row) const {
    for (auto& [id, ref] : mapRuneUI)
        if (auto* r = ref.Get(); r && r->gameObject()->activeInHierarchy() && r->dataIndex == row) return r;
    return nullptr;
}

// Forgets the remembered cell, so the next cell tap cannot complete a double tap, and raises the
// event without calling OnClick. While the sell panel picks runes, the rune goes there instead,
// and the -1 is not used on that path.
void RuneListItem::SetOnClickItem(Data::RuneItem* rune) {
    runeSelect = nullptr;
    dataIndex = -1;
    if (isMultiSelect && sellRuneContent) {
        HandleOnClick(rune, -1);
        return;
    }
    OnClickItem.Raise(rune);
}

void RuneListItem::SetOnClickFromHero(Data::RuneItem* rune, int slot) {
    const double now = Now();
    // Rune and slot must both match the last tap within 0.5 seconds. Taps at 10.0 and 10.3
    // unequip; the selection is then cleared, so a third at 10.4 counts as a first tap.
    if (rune && rune == runeSelect && slot == slotClick && now - _lastClick < DELAY_DOUBLE_TAP) {
        if (OnDoubleTapUnEquip) OnDoubleTapUnEquip();
        slotClick = -1;
        runeSelect = nullptr;
        return;
    }
    _lastClick = now;
    runeSelect = rune;
    slotClick = slot;
    OnClickItem.Raise(rune);
}

void RuneListItem::HandleOnClick(Data::RuneItem* rune, int index) {
    if (isMultiSelect) {
        if (!sellRuneContent) return;
        engine::Ref<RuneListItem> self(this);
        sellRuneContent->OnClickItem(rune, [self](bool accepted, Data::RuneItem* r) {
            auto* s = self.Get();
            if (!s) return;
            // Rows redraw from their own copy of the picks, so they receive the new list before
            // the event makes them draw. A refused pick leaves the copies alone, yet the event is
            // still raised.
            if (accepted && s->sellRuneContent)
                for (auto& [id, ref] : s->mapRuneUI)
                    if (auto* row = ref.Get()) row->runesSelect = s->sellRuneContent->GetRunesSelect();
            s->OnClickItem.Raise(r);
        });
        return;
    }
    const double now = Now();
    // A double tap is judged by the cell's index. The callback runs before the selection is
    // cleared, so it can still read runeSelect; clearing afterwards makes a third quick tap a new
    // first one.
    if (now - _lastClick < DELAY_DOUBLE_TAP && index == dataIndex && index >= 0) {
        if (OnDoubleTapEquip) OnDoubleTapEquip();
        runeSelect = nullptr;
        dataIndex = -1;
        return;
    }
    _lastClick = now;
    // Stored before the callbacks run, so that a row filled during them gets its check mark from
    // the new selection.
    runeSelect = rune;
    dataIndex = index;
    if (OnClick) OnClick(rune);
    OnClickItem.Raise(rune);
}

void RuneListItem::SetCanMultiSelect(bool multi) {
    isMultiSelect = multi;
    for (auto& [id, ref] : mapRuneUI)
        if (auto* row = ref.Get()) {
            row->SetMulti(multi);
            if (multi && sellRuneContent) row->SetActive(sellRuneContent->GetRunesSelect());
            else row->SetActive(runeSelect);
        }
}

void RuneListItem::ReloadItemData(Data::RuneItem* rune) { OnReloadItem.Raise(rune); }

void RuneListItem::OnClickReverseBtn() {
    isReverse = !isReverse;
    ReloadData();
    if (auto* t = reverseTf.Get()) t->SetText(isReverse ? "^" : "v");
}

void RuneListItem::OnClickExpandBtn() {
    engine::Ref<RuneListItem> self(this);
    RuneUtils::ExpandRuneBag([self](bool ok) {
        if (auto* s = self.Get(); s && ok) s->ShowCount(int(s->listData.size()));
    }, false, 0);
}

void RuneListItem::OnClickBuyRune() { SceneUtils::GoToShop(2); }

void RuneListItem::OnClickAddMore() {
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("rune/notify_more_rune"), PopUpUtils::BoolCallback([](bool yes) {
        if (yes) SceneUtils::GoToShop(2);
    }), LocalizeUtils::GetText("popup/title_require"), LocalizeUtils::GetText("button/btnno"), LocalizeUtils::GetText("button/btnyes"));
}

void RuneListItem::ApplySelection(RuneRowItemUI* row) {
    if (!row) return;
    if (isMultiSelect && sellRuneContent) row->SetActive(sellRuneContent->GetRunesSelect());
    else row->SetActive(runeSelect);
}

int RuneListItem::GetNumberOfCells(engine::ui::RecyclingListView&) { return int(listScrollerData.size()); }
float RuneListItem::GetCellViewSize(engine::ui::RecyclingListView&, int) { return _itemSize; }

Object* RuneListItem::GetCellView(engine::ui::RecyclingListView& list, int index, int) {
    if (index < 0 || index >= int(listScrollerData.size())) return nullptr;
    const float h = _itemSize;
    const int n = splitsCount;
    const float w = width;
    Object* view = list.GetCellView("RuneRow", [&] {
        Object* rowObject = Object::Create("Row", list.contentRect()->gameObject());
        engine::ui::RectTransform::Of(rowObject)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, h});
        auto* row = rowObject->AddComponent<RuneRowItemUI>();
        const float step = w / float(n);
        for (int p = 0; p < n; ++p) {
            // Centres the cells on the row's middle. At width 420 with 5 cells the step is 84 and
            // x runs -168, -84, 0, 84, 168, leaving 8 between cells of 76.
            const float x = (float(p) - float(n - 1) / 2.0f) * step;
            row->ListUI.emplace_back(RuneItemUI::Create(rowObject, "Cell" + std::to_string(p), {x, 0}, kCell));
        }
        return rowObject;
    });
    if (!view) return nullptr;
    view->SetName("Row" + std::to_string(index));
    auto* row = view->GetComponent<RuneRowItemUI>();
    if (!row) return view;
    engine::Ref<RuneListItem> self(this);
    row->SetData(&listScrollerData[size_t(index)], [self](Data::RuneItem* r, int i) {
        if (auto* s = self.Get()) s->HandleOnClick(r, i);
    }, index, this, isMultiSelect);
    // Marks are matched against the runes in the cells, so this has to follow SetData.
    ApplySelection(row);
    // The view's id is the key, so a reused view replaces its own entry instead of adding one.
    mapRuneUI[view->instanceId()] = row;
    return view;
}

} // namespace Rune
