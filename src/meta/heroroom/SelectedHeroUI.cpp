/*
 * Builds and runs a hero picker: a row of slots above a horizontally scrolling list of heroes.
 * Create makes the object tree and SetData then fills the list, which empties the slots. A click
 * on a list hero goes through Select into the first free slot, and a click on a filled slot goes
 * through Deselect. The slots themselves are the record of what is chosen, so the queries read
 * them rather than a separate list. Select and Deselect report through onSlotChange, while
 * SetSlotCount and SetData change the slots without calling it.
 */
#include "meta/heroroom/SelectedHeroUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/core/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/HeroItemUI.h"

using engine::Object;

SelectedHeroUI* SelectedHeroUI::Create(Object* parent, const std::string& name, int slots, float width, engine::Vec2 position) {
    Object* root = Object::Create(name, parent);
    engine::ui::RectTransform::Of(root)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {width, 300});
    auto* strip = root->AddComponent<SelectedHeroUI>();
    Object* row = Object::Create("Slots", root);
    engine::ui::RectTransform::Of(row)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 75}, {width, 130});
    // SetSlotCount returns at once without a slot row, so the row has to be stored before the
    // call.
    strip->slotRow_ = row;
    strip->SetSlotCount(slots);
    Object* viewport = Object::Create("Heroes", root);
    // The list between its two scroll arrows.
    const float listWidth = std::max(ITEM_SPACING, width - 110);
    engine::ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -75}, {listWidth, 130});
    engine::Ref<SelectedHeroUI> self(strip);
    // With a width of 1000 the list is 890 wide and the arrows stand at -475 and 475, which leaves
    // 8 units between each 44-wide arrow and the list and keeps both inside the root.
    for (bool next : {false, true}) {
        auto* arrow = ScreenWidgets::Button(root, next ? "BtnNext" : "BtnPrevious", next ? ">" : "<", {44, 100},
                                            {(next ? 1.0f : -1.0f) * (listWidth / 2 + 30), -75});
        arrow->onClick().AddListener([self, next] {
            if (auto* s = self.Get()) s->OnClickScroll(next);
        });
    }
    viewport->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.25f});
    viewport->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    Object* content = Object::Create("Content", viewport);
    // Anchor and pivot are on the left edge, so the content grows to the right when LoadHeroes
    // widens it and the first hero stays at the start.
    engine::ui::RectTransform::Of(content)->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {listWidth, 130});
    scroll->SetContent(engine::ui::RectTransform::Of(content));
    scroll->SetViewport(engine::ui::RectTransform::Of(viewport));
    auto* view = viewport->AddComponent<BaseScrollView>();
    view->scrollType = ScrollType::HORIZONTAL;
    strip->layout = content;
    strip->baseScrollView = view;
    return strip;
}

void SelectedHeroUI::SetSlotCount(int slots) {
    Object* row = slotRow_.Get();
    if (!row) return;
    // Clamped before the casts below: a negative count turned into size_t would be huge, and the
    // creating loop would practically never end.
    slots = std::max(0, slots);
    for (size_t i = size_t(slots); i < listHeroSelected.size(); ++i) {
        HeroItemUI* slot = listHeroSelected[i].Get();
        if (!slot) continue;
        // A hero in a dropped slot is released in the list too, or its item would stay marked as
        // chosen with no slot holding it.
        if (slot->data)
            if (HeroItemUI* item = ItemOf(slot->data->Id)) item->Deselect(true);
        Object::Destroy(slot->gameObject());
    }
    // This only shrinks; missing slots are added by the loop below, so that each one gets a real
    // object.
    listHeroSelected.resize(std::min(listHeroSelected.size(), size_t(slots)));
    while (listHeroSelected.size() < size_t(slots)) {
        HeroItemUI* slot = HeroItemUI::Create(row, "Slot" + std::to_string(listHeroSelected.size()), {0, 0});
        EmptySlot(slot);
        listHeroSelected.emplace_back(slot);
    }
    // Centres the row for the new count: three slots stand at -1, 0 and 1 spacings, two at -0.5
    // and 0.5.
    for (int i = 0; i < slots; ++i)
        if (HeroItemUI* slot = listHeroSelected[size_t(i)].Get())
            engine::ui::RectTransform::Of(slot->gameObject())->SetAnchoredPosition({(float(i) - float(slots - 1) / 2) * ITEM_SPACING, 0});
}

// Keeps the hero pointers, not copies, so the heroes must outlive their use here. Null entries are
// removed first because LoadHeroes reads each hero's Id unchecked.
void SelectedHeroUI::SetData(int number, std::function<void()> slotChange, std::vector<Data::HeroItem*> heroes) {
    numberSelected = number;
    onSlotChange = std::move(slotChange);
    heroesData = std::move(heroes);
    heroesData.erase(std::remove(heroesData.begin(), heroesData.end(), nullptr), heroesData.end());
    LoadHeroes(heroesData);
}

void SelectedHeroUI::EmptySlot(HeroItemUI* slot) {
    if (!slot) return;
    engine::Ref<SelectedHeroUI> self(this);
    slot->SetSelectData(nullptr, false, false, nullptr);
    // An empty slot has nothing to give back.
    slot->OnSelect = [self](int heroId) {
        if (auto* s = self.Get(); s && heroId > 0) s->Deselect(heroId);
    };
}

// List items are reused between loads: the list grows to the longest one seen, and items beyond
// the current heroes are hidden, not destroyed.
void SelectedHeroUI::LoadHeroes(const std::vector<Data::HeroItem*>& heroes) {
    Object* parent = layout.Get();
    if (!parent) return;
    while (listHeroesUI.size() < heroes.size()) {
        const size_t i = listHeroesUI.size();
        listHeroesUI.emplace_back(HeroItemUI::Create(parent, "Hero" + std::to_string(i), {0, 0}));
    }
    // The list's items stand in a row from the content's left edge.
    const float width = ITEM_SPACING * float(heroes.size());
    engine::ui::RectTransform::Of(parent)->SetSizeDelta({width, 130});
    // Positions count from the content's middle. With four heroes the first is at 0.5 - 2 = -1.5
    // spacings, half a spacing inside the left edge, and the last at 1.5.
    for (size_t i = 0; i < listHeroesUI.size(); ++i)
        if (HeroItemUI* item = listHeroesUI[i].Get())
            engine::ui::RectTransform::Of(item->gameObject())->SetAnchoredPosition({ITEM_SPACING * (float(i) + 0.5f) - width / 2, 0});
    for (auto& slot : listHeroSelected) EmptySlot(slot.Get());
    const std::vector<int> chosen = GetHeroesIdSelected();
    engine::Ref<SelectedHeroUI> self(this);
    for (size_t i = 0; i < listHeroesUI.size(); ++i) {
        HeroItemUI* item = listHeroesUI[i].Get();
        if (!item) continue;
        item->gameObject()->SetActive(i < heroes.size());
        if (i >= heroes.size()) continue;
        const bool on = std::find(chosen.begin(), chosen.end(), heroes[i]->Id) != chosen.end();
        item->SetSelectData(heroes[i], on, true, [self](int heroId) {
            if (auto* s = self.Get()) s->Select(heroId);
        });
    }
}

// Hidden items are skipped, since they are not reset on loading and may still hold a hero of an
// earlier, longer list.
HeroItemUI* SelectedHeroUI::ItemOf(int heroId) const {
    for (const auto& ref : listHeroesUI)
        if (HeroItemUI* item = ref.Get(); item && item->gameObject()->activeSelf() && item->CheckHeroExists(heroId)) return item;
    return nullptr;
}

bool SelectedHeroUI::IsChosen(int heroId) const {
    for (const auto& ref : listHeroSelected)
        if (HeroItemUI* slot = ref.Get(); slot && slot->CheckHeroExists(heroId)) return true;
    return false;
}

// Returns the ids in slot order without gaps, so an index here is not a slot number: slots holding
// 7, nothing and 9 give {7, 9}.
std::vector<int> SelectedHeroUI::GetHeroesIdSelected() const {
    std::vector<int> out;
    for (const auto& ref : listHeroSelected)
        if (HeroItemUI* slot = ref.Get(); slot && slot->data) out.push_back(slot->data->Id);
    return out;
}

// Works as a toggle: choosing a hero that already has a slot takes it out again, and Deselect then
// does the reporting, so onSlotChange runs once either way.
void SelectedHeroUI::Select(int heroId) {
    if (IsChosen(heroId)) {
        Deselect(heroId);
        return;
    }
    HeroItemUI* item = ItemOf(heroId);
    for (const auto& ref : listHeroSelected) {
        HeroItemUI* slot = ref.Get();
        if (!slot || slot->data || !item) continue;
        engine::Ref<SelectedHeroUI> self(this);
        slot->SetSelectData(item->data, false, false, [self](int id) {
            if (auto* s = self.Get(); s && id > 0) s->Deselect(id);
        });
        item->Select(false);
        break;
    }
    // Also when every slot was taken: the caller says how many may be chosen.
    if (onSlotChange) onSlotChange();
}

// The hero must be in the visible list. Otherwise the call only logs an error, leaving the slots
// as they are and onSlotChange uncalled.
void SelectedHeroUI::Deselect(int heroId) {
    HeroItemUI* item = ItemOf(heroId);
    if (!item) {
        Log::Error("[Salebundle] Can not deselect heroId: " + std::to_string(heroId));
        return;
    }
    item->Deselect(true);
    for (const auto& ref : listHeroSelected)
        if (HeroItemUI* slot = ref.Get(); slot && slot->CheckHeroExists(heroId)) EmptySlot(slot);
    if (onSlotChange) onSlotChange();
}

void SelectedHeroUI::OnClickScroll(bool isNext) {
    BaseScrollView* view = baseScrollView.Get();
    if (!view) return;
    const int index = view->GetIndexCurrent();
    // The target stays between 0 and the hero count: with ten heroes and a step of 4, next from
    // index 8 gives 10, and previous from index 2 gives 0.
    const int target = isNext ? std::min(index + numberScroll, int(heroesData.size())) : std::max(index - numberScroll, 0);
    view->Scroll(target, timeScroll);
}
