/*
 * Lets the player fill a fixed number of slots from a row of offered runes and shows what the
 * chosen runes would give together. The state is runeSelected, which maps a slot to an index into
 * the offers; each change goes through LoadRuneSelected, which redraws the slots, the description,
 * the stat list and the claim button. The list reads its rows from scrollerData, rebuilt by
 * LoadStats. Claiming sets isClaim before closing, and OnHide uses that flag to tell a claim from
 * any other way out.
 */
#include "meta/heroroom/runes/screens/SelectedRuneScene.h"

#include <algorithm>
#include <cmath>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/StringUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/HeroRoomText.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"

using engine::Object;

namespace {
constexpr engine::Vec2 kPanelSize{1000, 620}, kListSize{420, 430};
// Upper left alignment makes texts of one or several lines begin at the same height.
engine::ui::Text* LeftLabel(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 pos, int font) {
    auto* t = ScreenWidgets::Label(parent, name, "", size, pos, font);
    t->SetAlignment(engine::ui::TextAnchor::UpperLeft);
    return t;
}
} // namespace

// Raises each value by a share of itself: 0 leaves it as it is, and 2 turns 10 into 30.
void SelectedRuneStatsItemUI::IncreaseStat(std::vector<StatValueItem>& stats, float increase) {
    for (StatValueItem& s : stats) s.value += s.value * increase;
}

// Shows one kind of rune with the effect of all its chosen copies. Without a record the texts stay
// as they were, but the rune cell is still filled.
void SelectedRuneStatsItemUI::SetData(const SelectedRuneStatItemData& statData) {
    const Data::RuneItem& rune = statData.RuneItem;
    if (auto record = RuneUtils::GetRuneRecord(rune.Id)) {
        if (auto* t = nameRuneLb.Get()) t->SetText(record->MyName + " <color=lime>+" + std::to_string(rune.Level) + "</color>");
        std::vector<StatValueItem> stats = record->GetBonus(rune.Star, rune.Level);
        // Number copies give Number times the stats, so the increase is one less: three copies add
        // 2 times the value to itself.
        IncreaseStat(stats, float(statData.Number - 1));
        std::string lines;
        for (const StatValueItem& s : stats) lines += (lines.empty() ? "" : "\n") + RuneUtils::GetDetails(s, "");
        if (auto* t = detailsLb.Get()) t->SetText(lines);
        const float perSet = record->NumberBonus();
        if (auto* t = setLb.Get()) t->SetText(LocalizeUtils::GetFormattedText("rune/rune_setof", HeroRoomText::Shortest(perSet)));
        std::vector<StatValueItem> set = record->GetBonusSet();
        // Counts the full sets. With 2 runes to a set, 5 runes make floor(2.5) = 2 sets and the
        // bonus is doubled. The minimum of 1 keeps the bonus readable before a set is full, and a
        // set size of 0 is never divided by.
        const int sets = perSet > 0 ? std::max(int(std::floor(float(statData.Number) / perSet)), 1) : 1;
        IncreaseStat(set, float(sets - 1));
        std::string setLines;
        for (const StatValueItem& s : set) setLines += (setLines.empty() ? "" : "\n") + RuneUtils::GetDetailsSet(s);
        if (auto* t = setDetailsLb.Get()) {
            t->SetText(setLines);
            engine::Color c = t->color();
            // An incomplete set is drawn fainter: 1 rune of a set of 2 gives 0.7, 2 runes give
            // full opacity.
            c.a = perSet > float(statData.Number) ? 0.7f : 1.0f;
            t->SetColor(c);
        }
    }
    // The cell is given the address of this member, not of statData, because LoadStats clears
    // scrollerData on each change.
    shown = rune;
    if (runeItemUI) runeItemUI->SetData(&shown, nullptr, -1);
}

void SelectedRuneScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", kPanelSize);
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("rune/select_rune_title"), {600, 40}, {-200, 275}, 30);
    selectedDescriptionLb = ScreenWidgets::Label(panel, "SelectedDescriptionLb", "", {520, 60}, {-230, 225}, 20);
    Object* slots = ScreenWidgets::Stretch(panel, "Slots");
    for (int k = 0; k < SLOT_CELLS; ++k) {
        auto* cell = Rune::RuneItemUI::Create(slots, "Slot" + std::to_string(k), {-445.0f + 86 * float(k), 140}, 76);
        runeSelectItemsUI.push_back(cell);
    }
    ScreenWidgets::Label(panel, "OffersTitle", LocalizeUtils::GetText("rune/select_rune_offer"), {520, 30}, {-230, 75}, 20);
    Object* offers = ScreenWidgets::Stretch(panel, "Offers");
    for (int i = 0; i < OFFER_CELLS; ++i) {
        // Six offers to a row: offer 7 is column 1 of row 1, at x = -445 + 86 = -359 and y = 10 -
        // 90 = -80.
        auto* cell = Rune::RuneItemUI::Create(offers, "Offer" + std::to_string(i), {-445.0f + 86 * float(i % 6), 10.0f - 90 * float(i / 6)}, 76);
        runeItemsUI.push_back(cell);
    }
    scroller = ScreenWidgets::ScrollList(panel, "Stats", kListSize, {270, 25}, {0.08f, 0.09f, 0.13f, 1});
    emptySelectedGo = ScreenWidgets::Label(panel, "EmptySelected", LocalizeUtils::GetText("rune/select_rune_empty"), {380, 80}, {270, 25}, 22)->gameObject();
    auto* claim = ScreenWidgets::Button(panel, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {240, 64}, {0, -255}, {0.2f, 0.6f, 0.3f, 1});
    ScreenWidgets::OnClick(claim, this, &SelectedRuneScene::OnClickClaimBtn);
    buttonUI = claim;
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {150, 52}, {410, 275});
    auto* exit = close->gameObject()->AddComponent<ButtonExit>();
    (void)exit;
    // Added beside ButtonExit, so that closing with this button also drops the choice.
    ScreenWidgets::OnClick(close, this, &SelectedRuneScene::OnClickExitBtn);
}

// Starts over for a new request. The choice is cleared before LoadRuneSelected, since its indices
// refer to the old offers. Data of another type keeps the earlier request but still empties the
// slots.
void SelectedRuneScene::OnSet(const std::any& data) {
    isClaim = false;
    if (const auto* d = std::any_cast<SelectRuneItemData>(&data)) selectData = *d;
    runeSelected.clear();
    LoadRuneSelected();
    engine::Ref<SelectedRuneScene> self(this);
    for (size_t i = 0; i < runeItemsUI.size(); ++i) {
        Rune::RuneItemUI* cell = runeItemsUI[i];
        const bool shown = i < selectData.DataSelect.size();
        cell->gameObject()->SetActive(shown);
        if (shown)
            cell->SetData(&selectData.DataSelect[i], [self](Data::RuneItem*, int index) {
                if (auto* s = self.Get()) s->HandleOnClick(index);
            }, int(i));
    }
}

// Gives the lowest free slot within both the limit and the cells that exist, or -1 when all are
// taken. With a limit of 3 and slots 0 and 2 filled, the result is 1.
int SelectedRuneScene::GetEmptySlot() const {
    const int limit = std::min(int(runeSelectItemsUI.size()), selectData.NumberLimit);
    for (int k = 0; k < limit; ++k)
        if (!runeSelected.count(k)) return k;
    return -1;
}

// An offer stays available after a tap, so the same one can fill several slots. Once all slots are
// full, further taps are ignored.
void SelectedRuneScene::HandleOnClick(int index) {
    if (index < 0 || index >= int(selectData.DataSelect.size())) return;
    const int slot = GetEmptySlot();
    if (slot < 0) return;
    runeSelected[slot] = index;
    LoadRuneSelected();
}

// Erasing an empty slot returns 0 and ends here, so nothing is redrawn. The other slots keep their
// places, and the gap is the next one GetEmptySlot can give.
void SelectedRuneScene::HandleOnClickSelected(int slot) {
    if (!runeSelected.erase(slot)) return;
    LoadRuneSelected();
}

// Redraws all that depends on the choice, so it has to follow each change of runeSelected.
void SelectedRuneScene::LoadRuneSelected() {
    engine::Ref<SelectedRuneScene> self(this);
    auto tap = [self](Data::RuneItem*, int slot) {
        if (auto* s = self.Get()) s->HandleOnClickSelected(slot);
    };
    for (int k = 0; k < int(runeSelectItemsUI.size()); ++k) {
        Rune::RuneItemUI* cell = runeSelectItemsUI[size_t(k)];
        auto it = runeSelected.find(k);
        if (it != runeSelected.end() && k < selectData.NumberLimit) cell->SetData(&selectData.DataSelect[size_t(it->second)], tap, k);
        else cell->SetData(nullptr, tap, k);
        // Slots from the limit upwards are locked: with a limit of 3, slots 0 to 2 are open and
        // the rest are closed.
        cell->Lock(k >= selectData.NumberLimit);
    }
    // The star in the description is one above that of the first offer, so offers with 3 stars
    // give 4. Without offers it is 0.
    const int star = selectData.DataSelect.empty() ? 0 : selectData.DataSelect.front().Star + 1;
    if (auto* t = selectedDescriptionLb.Get())
        t->SetText(LocalizeUtils::GetFormattedText("popup/selected_rune_info", selectData.NumberLimit, star, GetNumberRuneSelected(),
                                                   selectData.NumberLimit));
    LoadStats();
    SceneUtils::SetStateButton(buttonUI.Get(), GetNumberRuneSelected() == selectData.NumberLimit, engine::Color::White());
}

// Gathers the chosen runes into one row per Id. Choosing one kind twice and another once gives two
// rows with the numbers 2 and 1. A row keeps the rune it was opened with, whose star and level its
// stats are taken from.
void SelectedRuneScene::LoadStats() {
    scrollerData.clear();
    for (const auto& [slot, index] : runeSelected) {
        const Data::RuneItem& r = selectData.DataSelect[size_t(index)];
        auto row = std::find_if(scrollerData.begin(), scrollerData.end(), [&](const SelectedRuneStatItemData& d) { return d.RuneItem.Id == r.Id; });
        if (row != scrollerData.end()) row->AddNumber(1);
        else scrollerData.emplace_back(r, 1);
    }
    if (Object* e = emptySelectedGo.Get()) e->SetActive(scrollerData.empty());
    if (auto* l = scroller.Get()) {
        // The list is attached to this scene once, when the first rows are ready; later changes
        // only ask it to reload.
        if (!listAttached_) {
            listAttached_ = true;
            l->SetDataSource(this);
        } else {
            l->ReloadData(true);
        }
    }
}

// Gives one rune per filled slot, so an offer chosen twice appears twice in the answer.
std::vector<Data::RuneItem> SelectedRuneScene::GetRunes() const {
    std::vector<Data::RuneItem> out;
    for (const auto& [slot, index] : runeSelected) out.push_back(selectData.DataSelect[size_t(index)]);
    return out;
}

void SelectedRuneScene::OnClickClaimBtn() {
    if (GetNumberRuneSelected() != selectData.NumberLimit) return;
    // Set before Close, because OnHide decides by this flag whether to answer.
    isClaim = true;
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close(false);
}

void SelectedRuneScene::OnClickExitBtn() { runeSelected.clear(); }

// Only a claim calls OnSelected. The flag is reset before the call, so one claim is answered once;
// closing in another way drops the choice without an answer.
void SelectedRuneScene::OnHide() {
    if (isClaim) {
        isClaim = false;
        if (selectData.OnSelected) selectData.OnSelected(GetRunes());
        return;
    }
    runeSelected.clear();
}

int SelectedRuneScene::GetNumberOfCells(engine::ui::RecyclingListView&) { return int(scrollerData.size()); }
float SelectedRuneScene::GetCellViewSize(engine::ui::RecyclingListView&, int) { return ROW_HEIGHT; }

Object* SelectedRuneScene::GetCellView(engine::ui::RecyclingListView& list, int index, int) {
    if (index < 0 || index >= int(scrollerData.size())) return nullptr;
    // The function builds a row only when the list needs a new one. Whatever is set in it has to
    // suit any index, as a row can be used again for another one.
    Object* view = list.GetCellView("SelectedRuneStats", [&] {
        Object* o = Object::Create("Row", list.contentRect()->gameObject());
        engine::ui::RectTransform::Of(o)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, ROW_HEIGHT});
        auto* row = o->AddComponent<SelectedRuneStatsItemUI>();
        row->runeItemUI = Rune::RuneItemUI::Create(o, "RuneItemUI", {-170, 0}, 70);
        row->nameRuneLb = LeftLabel(o, "NameRuneLb", {320, 28}, {35, 40}, 20);
        row->detailsLb = LeftLabel(o, "DetailsLb", {320, 44}, {35, 8}, 16);
        row->setLb = LeftLabel(o, "SetLb", {150, 24}, {-40, -36}, 15);
        row->setDetailsLb = LeftLabel(o, "SetDetailsLb", {230, 40}, {115, -36}, 15);
        row->setDetailsLb->SetColor({0.55f, 0.9f, 1.0f, 1});
        return o;
    });
    if (!view) return nullptr;
    // Name and content are set on each request, since a reused row still carries those of the
    // index it showed before.
    view->SetName("Row" + std::to_string(index));
    if (auto* row = view->GetComponent<SelectedRuneStatsItemUI>()) row->SetData(scrollerData[size_t(index)]);
    return view;
}
