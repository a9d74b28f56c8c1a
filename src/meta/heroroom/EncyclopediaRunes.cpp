/*
 * Runs the encyclopedia's rune page: a grid of rune toggles beside a detail panel that shows the
 * chosen rune at a chosen star and level. SetRunes wraps the runes for the grid, SetData binds
 * them to the items and selects the first, and a chosen item reports back through its callback to
 * OnSelectRune. The content object keeps the current rune, star and level, and ShowRune redraws
 * the details from all three, so the buttons change one value and then call it.
 */
#include "meta/heroroom/EncyclopediaScene.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "data/towers/TowerData.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/HeroRoomText.h"
#include "meta/heroroom/HeroRoomWallet.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"

#include "meta/heroroom/EncyclopediaWidgets.h"

using engine::Object;
using namespace EncyclopediaWidgets;

// ---- rune page ----

namespace UI::Guide::Rune {
void RuneItem::Init(const RuneItemData& model, int level, int star) {
    SetText(levelText.Get(), FormatUtils::Format(LEVEL_FORMAT, {level}));
    if (auto* s = starImage.Get()) {
        s->SetEnabled(true);
        // Stars count from 0, so one is added on both sides: with a highest star of 5, star 2
        // fills 3 / 6, half of the image, and star 0 still shows one star.
        s->SetFillAmount(float(star + 1) / float(HeroRoomLimits::MaxStarRune() + 1));
    }
    if (auto* i = iconImage.Get()) i->SetSprite(PathUtils::RuneIcon(model.Id(), star));
}
} // namespace UI::Guide::Rune

GuideRuneItem* GuideRuneItem::Create(Object* parent, const std::string& name, float size) {
    engine::ui::Image* icon = nullptr;
    engine::ui::Toggle* toggle = ToggleCell(parent, name, size, icon);
    auto* item = toggle->gameObject()->AddComponent<GuideRuneItem>();
    item->toggle = toggle;
    item->icon = icon;
    // The listener holds a Ref and tests it at each call, so a toggle event that comes after the
    // item is gone does nothing.
    engine::Ref<GuideRuneItem> self(item);
    toggle->onValueChanged().AddListener([self](bool on) {
        if (auto* s = self.Get()) s->OnChangedToggle(on);
    });
    return item;
}

// Looked up on first use and then kept; while the component is missing, each call searches again.
BaseToggleUI* GuideRuneItem::GetBaseToggle() {
    if (!baseToggle_) baseToggle_ = gameObject()->GetComponent<BaseToggleUI>();
    return baseToggle_.Get();
}

void GuideRuneItem::SetData(const std::any& data, int i) {
    dataIndex = i;
    // The row must hold exactly a shared_ptr<RuneItemData>, as SetRunes stores it. Any other type
    // leaves the previous model in place, and only the index changes.
    const auto* row = std::any_cast<std::shared_ptr<RuneItemData>>(&data);
    if (row) model = *row;
    if (model)
        if (auto* img = icon.Get()) img->SetSprite(PathUtils::GuideRuneIcon(model->Id()));
    if (auto* t = toggle.Get()) t->SetInteractable(true);
}

void GuideRuneItem::OnChangedToggle(bool on) {
    // Switching off is ignored. When one toggle of the group replaces another, only the newly
    // chosen rune is reported.
    if (on && callback) callback(std::any(model), dataIndex);
}

// Sets the toggle without its event and then calls the handler directly. The callback thus runs
// exactly once, even if the toggle was already on and would have raised no event.
void GuideRuneItem::Select() {
    Quietly(gameObject(), [this] {
        if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(true);
        OnChangedToggle(true);
    });
}

void GuideContentRune::SetRunes(const std::vector<std::shared_ptr<RuneItemData>>& list) {
    std::vector<std::any> rows;
    for (auto& r : list) rows.emplace_back(r);
    runes = list;
    SetData(rows);
}

void GuideContentRune::SetData(const std::vector<std::any>& list) {
    BaseContentUI::SetData(list);
    // The highest star and level are chosen only the first time. Later calls with another list
    // keep what the player has set.
    if (!isInit) {
        isInit = true;
        star = HeroRoomLimits::MaxStarRune();
        level = HeroRoomLimits::MaxEnhanceRune();
    }
    engine::Ref<GuideContentRune> self(this);
    for (size_t i = 0; i < listItemUI.size(); ++i)
        if (auto* item = dynamic_cast<GuideRuneItem*>(listItemUI[i].Get())) {
            if (i < list.size()) item->SetData(list[i], int(i));
            // Assigned again for every item on each call, including items beyond the list, which
            // keep their earlier data.
            item->callback = [self](const std::any& data, int k) {
                if (auto* s = self.Get()) s->OnSelectRune(data, k);
            };
            if (auto* t = item->toggle.Get()) t->SetGroup(toggleGroup.Get());
        }
    Init();
    // Comes last so that the callbacks and the toggle group are in place when the first rune is
    // selected; without them the selection could not reach the detail panel.
    Select(0, false, 0);
}

void GuideContentRune::Init() {
    ShowStars();
    ShowLevel();
}

void GuideContentRune::ShowStars() {
    if (Object* root = starsRoot.Get()) {
        int i = 0;
        // Shows star + 1 children, because stars count from 0: star 2 leaves the children 0, 1 and
        // 2 visible.
        for (Object* child : root->children()) child->SetActive(i++ <= star);
    }
}

void GuideContentRune::ShowLevel() {
    SetText(runeLevelText.Get(), FormatUtils::Format(RUNE_LEVEL_FORMAT, {LocalizeUtils::GetText("gameplay/level"), level}));
}

void GuideContentRune::OnSelectRune(const std::any& data, int) {
    const auto* row = std::any_cast<std::shared_ptr<RuneItemData>>(&data);
    // The cast can succeed and still yield an empty pointer, so both are tested. On failure the
    // panel goes on showing the previous rune.
    if (!row || !*row) return;
    currRuneType = *row;
    ShowRune();
}

// Draws at most two lines for the rune's own bonus and two for its set bonus. A missing first line
// becomes blank text, while a missing second line has its object hidden. Only the rune's own bonus
// depends on star and level.
void GuideContentRune::ShowRune() {
    if (!currRuneType) return;
    const auto bonus = currRuneType->GetBonus(star, level);
    SetText(bonusValueText.Get(), bonus.empty() ? std::string() : RuneUtils::GetDetails(bonus[0], ""));
    Show(bonusValueText2.Get() ? bonusValueText2->gameObject() : nullptr, bonus.size() >= 2);
    if (bonus.size() >= 2) SetText(bonusValueText2.Get(), RuneUtils::GetDetails(bonus[1], ""));
    const auto set = currRuneType->GetBonusSet();
    SetText(bonusSetTitleText.Get(), LocalizeUtils::GetFormattedText("rune/rune_setof", int(currRuneType->numberBonus)));
    SetText(bonusSetValueText.Get(), set.empty() ? std::string() : RuneUtils::GetDetailsSet(set[0]));
    Show(bonusSetValueText2.Get() ? bonusSetValueText2->gameObject() : nullptr, set.size() >= 2);
    if (set.size() >= 2) SetText(bonusSetValueText2.Get(), RuneUtils::GetDetailsSet(set[1]));
    if (auto* preview = targetRune.Get()) preview->Init(*currRuneType, level, star);
    SetText(runeNameText.Get(), currRuneType->MyName);
}

void GuideContentRune::OnAddRuneStarButtonClick(int offset) {
    const int m = HeroRoomLimits::MaxStarRune();
    // Wraps round over 0 to m. With m = 5, star 5 plus 1 gives 12 % 6 = 0, and star 0 minus 1
    // gives 5. The second remainder serves larger steps back, since % keeps the sign in C++: star
    // 0 minus 8 gives -2 first and then 4.
    star = ((offset + star + m + 1) % (m + 1) + (m + 1)) % (m + 1);
    ShowStars();
    ShowRune();
}

// The value is used as given, without wrapping or limits, so the caller must pass a star from 0 to
// the highest one.
void GuideContentRune::ChangeRuneStar(int value) {
    star = value;
    ShowStars();
    ShowRune();
}

void GuideContentRune::OnAddRuneLevelButtonClick(int offset) {
    const int m = HeroRoomLimits::MaxEnhanceRune();
    // The same wrap as for stars, over 0 to the highest enhancement: with m = 10, level 10 plus 1
    // returns to 0. Only the level text and the details are redrawn, as the stars do not change.
    level = ((offset + level + m + 1) % (m + 1) + (m + 1)) % (m + 1);
    ShowLevel();
    ShowRune();
}
