/*
 * Draws one square rune cell and reports its taps, with two variants for composing and selling.
 * Build makes the button object, Wire hangs the icon, star strip and marks under it once, and
 * after that SetData refills the same parts for whatever rune the cell has to show. ShowRune is
 * the shared drawing step, which the variants call again with other arguments after or instead of
 * the base SetData. A tap goes from the button through OnClickBtn to the stored callback, carrying
 * the rune and the index given to SetData.
 */
#include "meta/heroroom/runes/screens/RuneItemUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "state/framework/StateServices.h"

using engine::Object;

namespace Rune {

namespace {
void Show(Object* o, bool on) {
    if (o) o->SetActive(on);
}
// Stars count from zero here, so both sides get one added: with a limit of 5, star 0 fills 1/6 of
// the strip and star 5 fills it all.
float StarFill(int star) {
    const int top = StateServices::Limits().LimitMaxStarRune;
    return float(star + 1) / float(top + 1);
}
const engine::Color kCell{0.16f, 0.17f, 0.24f, 1};
} // namespace

Object* RuneItemUI::Build(Object* parent, const std::string& name, engine::Vec2 position, float size) {
    auto* b = ScreenWidgets::Button(parent, name, "", {size, size}, position, kCell);
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->gameObject()->SetActive(false);
    return b->gameObject();
}

// Needs the Button that Build puts on the object, because the click listener is attached to it at
// the end.
void RuneItemUI::Wire(float size) {
    Object* o = gameObject();
    button = o->GetComponent<engine::ui::Button>();
    auto overlay = [&](const std::string& n, engine::Vec2 s, engine::Vec2 p, engine::Color c) {
        auto* i = ScreenWidgets::Image(o, n, s, p, c);
        // The overlays cover the button, so they must let the pointer through or taps would stop
        // at them.
        i->SetRaycastTarget(false);
        return i;
    };
    // Half the side, for placing parts from the centre: at size 100 the level badge is 42 by 26 at
    // (28, 36), so its right and top edges both land at 49.
    const float h = size / 2;
    checkGo = overlay("Check", {size, size}, {0, 0}, {1.0f, 0.85f, 0.2f, 0.45f})->gameObject();
    multiSelectGo = overlay("MultiSelect", {size, size}, {0, 0}, {0.2f, 0.9f, 0.35f, 0.45f})->gameObject();
    img = overlay("Img", {size * 0.8f, size * 0.8f}, {0, size * 0.04f}, {1, 1, 1, 1});
    img->SetPreserveAspect(true);
    overlay("StarBack", {size * 0.86f, size * 0.1f}, {0, -h + size * 0.09f}, {0.05f, 0.05f, 0.07f, 1});
    imgStar = overlay("ImgStar", {size * 0.86f, size * 0.1f}, {0, -h + size * 0.09f}, {1.0f, 0.8f, 0.15f, 1});
    // The fill amount set in ShowRune only has an effect on a Filled image.
    imgStar->SetType(engine::ui::ImageType::Filled);
    imgStar->SetFillMethod(engine::FillMethod::Horizontal);
    imgStar->SetFillOrigin(0);
    auto* badge = overlay("LevelBadge", {size * 0.42f, size * 0.26f}, {h - size * 0.22f, h - size * 0.14f}, {0.1f, 0.45f, 0.15f, 0.9f});
    enhanceLb = ScreenWidgets::Label(badge->gameObject(), "EnhanceLb", "", {size * 0.42f, size * 0.26f}, {0, 0}, int(size * 0.2f));
    auto* equip = overlay("RuneEquip", {size * 0.28f, size * 0.28f}, {-h + size * 0.16f, h - size * 0.16f}, {0.25f, 0.55f, 0.95f, 1});
    ScreenWidgets::Label(equip->gameObject(), "E", "E", {size * 0.28f, size * 0.28f}, {0, 0}, int(size * 0.2f));
    runeEquipGo = equip->gameObject();
    auto* fresh = overlay("NewRune", {size * 0.3f, size * 0.22f}, {-h + size * 0.17f, -h + size * 0.3f}, {0.9f, 0.2f, 0.2f, 1});
    ScreenWidgets::Label(fresh->gameObject(), "N", "N", {size * 0.3f, size * 0.22f}, {0, 0}, int(size * 0.17f));
    newRuneGo = fresh->gameObject();
    auto* add = ScreenWidgets::Label(o, "AddMore", "+", {size, size}, {0, 0}, int(size * 0.5f));
    add->SetColor({0.7f, 0.75f, 0.85f, 1});
    _addMoreElement = add->gameObject();
    auto* lock = overlay("Lock", {size, size}, {0, 0}, {0, 0, 0, 0.6f});
    auto* lockIcon = ScreenWidgets::Image(lock->gameObject(), "LockIcon", {size * 0.4f, size * 0.4f}, {0, 0}, {1, 1, 1, 1});
    lockIcon->SetSprite("UI/Buttons/lock");
    lockIcon->SetRaycastTarget(false);
    _lockObject = lock->gameObject();
    // The "+" is not in this list, so a wired cell looks like an empty slot until SetData runs.
    for (auto* g : {checkGo.Get(), multiSelectGo.Get(), newRuneGo.Get(), runeEquipGo.Get(), _lockObject.Get(), badge->gameObject()})
        Show(g, false);
    engine::Ref<RuneItemUI> self(this);
    button->onClick().AddListener([self] {
        if (auto* c = self.Get()) c->OnClickBtn();
    });
    ShowRune(nullptr, false);
}

// Null hides the icon and level badge and empties the stars; grey changes only the tints.
void RuneItemUI::ShowRune(const Data::RuneItem* rune, bool grey) {
    const engine::Color tint = grey ? engine::Color{0.45f, 0.45f, 0.45f, 0.8f} : engine::Color{1, 1, 1, 1};
    if (auto* i = img.Get()) {
        Show(i->gameObject(), rune != nullptr);
        if (rune) {
            i->SetSprite(PathUtils::RuneIcon(rune->Id, rune->Star));
            i->SetColor(tint);
        }
    }
    if (auto* s = imgStar.Get()) {
        s->SetFillAmount(rune ? StarFill(rune->Star) : 0.0f);
        s->SetColor(grey ? engine::Color{0.5f, 0.45f, 0.3f, 1} : engine::Color{1.0f, 0.8f, 0.15f, 1});
    }
    if (auto* t = enhanceLb.Get()) {
        if (rune) t->SetText("+" + std::to_string(rune->Level));
        // The label's parent is the badge, so hiding it removes the backdrop too; level 0 shows no
        // badge.
        if (Object* p = t->gameObject()->parent(); p && rune) p->SetActive(rune->Level > 0);
        if (Object* p = t->gameObject()->parent(); p && !rune) p->SetActive(false);
    }
}

// Clears the lock, so call Lock after this. The selection marks are left as they were, so a reused
// cell also needs SetActiveCheck.
void RuneItemUI::SetData(Data::RuneItem* runeItem, ClickCallback onClick, int index) {
    data = runeItem;
    OnClick = std::move(onClick);
    dataIndex = index;
    Show(_lockObject.Get(), false);
    if (runeItem) {
        Show(_addMoreElement.Get(), false);
        ShowRune(runeItem, false);
        Show(runeEquipGo.Get(), runeItem->HasEquip());
        if (Object* n = newRuneGo.Get()) {
            // The mark is read before the flag is cleared; the other way round it would be lost
            // before being drawn.
            n->SetActive(runeItem->IsShowNewRune());
            runeItem->SetShowNewRune(false);
        }
    } else {
        // A recycled cell that showed a new rune shows none of its marks as the "+" cell.
        ShowRune(nullptr, false);
        Show(runeEquipGo.Get(), false);
        Show(newRuneGo.Get(), false);
        Show(_addMoreElement.Get(), true);
    }
}

void RuneItemUI::OnClickBtn() {
    if (data) {
        data->SetShowNewRune(false);
        Show(newRuneGo.Get(), false);
    }
    // An empty cell reports too, with a null rune, so the callback must handle null.
    if (OnClick) OnClick(data, dataIndex);
}

// Shows one mark at a time, the one for the current mode.
void RuneItemUI::SetActiveCheck(bool isActive) {
    Object* check = checkGo.Get();
    if (!check) return;
    if (isMulti) {
        Object* multi = multiSelectGo.Get();
        if (!multi) return;
        check->SetActive(false);
        multi->SetActive(isActive);
        return;
    }
    Show(multiSelectGo.Get(), false);
    check->SetActive(isActive);
}

// Does not carry a selection over to the other mode's mark; SetActiveCheck has to follow.
void RuneItemUI::SetMultiSelect(bool isMultiSelect) {
    isMulti = isMultiSelect;
    if (!isMultiSelect) Show(multiSelectGo.Get(), false);
}

// Changes only the look: OnClickBtn does not test it, so a locked cell still reports taps.
void RuneItemUI::Lock(bool isLock) { Show(_lockObject.Get(), isLock); }
bool RuneItemUI::IsLock() const { return _lockObject.Get() && _lockObject.Get()->activeSelf(); }
bool RuneItemUI::IsCheck() const { return checkGo.Get() && checkGo.Get()->activeSelf(); }

// Can only take the mark away; SetData is what shows it.
void RuneItemUI::UpdateEquip() {
    if (data && !data->HasEquip()) Show(runeEquipGo.Get(), false);
}

// Keeps its own copy, so the caller's rune need not outlive the call. Nothing is redrawn until the
// next SetData.
void RuneComposeItemUI::SetTempData(const Data::RuneItem* templ) {
    hasTemplate = templ != nullptr;
    if (templ) _data = *templ;
}

void RuneComposeItemUI::SetData(Data::RuneItem* rune, ClickCallback onClick, int index) {
    RuneItemUI::SetData(rune, std::move(onClick), index);
    // The base call shows the "+" for a null rune, so this has to come after it.
    Show(_addMoreElement.Get(), false);
    Show(checkGo.Get(), rune != nullptr);
    if (rune) ShowRune(rune, false);
    else ShowRune(hasTemplate ? &_data : nullptr, true);
}

// Unlike the base cell, an empty one stays silent.
void RuneSellItemUI::OnClickBtn() {
    if (OnClick && data) OnClick(data, dataIndex);
}

void RuneSellItemUI::ResetData() {
    OnClick = nullptr;
    data = nullptr;
    ShowRune(nullptr, false);
    Show(runeEquipGo.Get(), false);
    Show(newRuneGo.Get(), false);
    Show(_addMoreElement.Get(), false);
    if (auto* i = img.Get()) {
        // ShowRune(nullptr) has just hidden the icon, so it is switched back on to carry the faint
        // background; the next ShowRune with a rune restores sprite and tint.
        i->gameObject()->SetActive(true);
        i->SetSprite(PathUtils::RuneBg(0));
        i->SetColor({1, 1, 1, 0.35f});
    }
}

} // namespace Rune
