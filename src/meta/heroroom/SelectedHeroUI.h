#pragma once
// A strip that chooses a number of heroes from a list into fixed slots: the slots in a row above
// a scrolling list of hero cells. A tap on a listed hero puts it into the first empty slot (or
// takes it out again when it is chosen); a tap on a filled slot empties it. The caller reads the
// chosen heroes in slot order and hears of every change. The hero-launch bundle lets the player
// pick its heroes with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "state/progress/ProgressItems.h"

class BaseScrollView;
class HeroItemUI;

class SelectedHeroUI : public engine::Component {
public:
    static constexpr float ITEM_SPACING = 135.0f;

    int numberScroll = 5;      // heroes a scroll arrow moves by
    float timeScroll = 0.2f;   // seconds a scroll takes
    engine::Ref<engine::Object> layout;                 // the parent of the list items
    std::vector<engine::Ref<HeroItemUI>> listHeroSelected; // the chosen-hero slots, in slot order
    std::vector<engine::Ref<HeroItemUI>> listHeroesUI;     // the list items
    engine::Ref<BaseScrollView> baseScrollView;
    std::vector<Data::HeroItem*> heroesData;
    int numberSelected = 0;
    std::function<void()> onSlotChange;

    // Builds the strip under `parent` (slots in a row at the top, the list below, `width` wide)
    // with `slots` slots.
    static SelectedHeroUI* Create(engine::Object* parent, const std::string& name, int slots, float width,
                                  engine::Vec2 position);

    // Lays out `slots` slots (the screen's choice: as many as its offer lets the player pick);
    // slots already filled beyond them are emptied.
    void SetSlotCount(int slots);
    // The number of heroes the caller wants chosen, its change handler and the heroes offered.
    void SetData(int number, std::function<void()> slotChange, std::vector<Data::HeroItem*> heroes);
    // The heroes in the chosen slots, in slot order, empty slots skipped.
    std::vector<int> GetHeroesIdSelected() const;
    void OnClickScroll(bool isNext);
    // A list item tapped.
    void Select(int heroId);
    // A slot or a chosen item tapped.
    void Deselect(int heroId);

private:
    void LoadHeroes(const std::vector<Data::HeroItem*>& heroes);
    HeroItemUI* ItemOf(int heroId) const;
    bool IsChosen(int heroId) const;
    void EmptySlot(HeroItemUI* slot);
    engine::Ref<engine::Object> slotRow_;
};
