/*
 * Draws one hero as a button cell with portrait, level, lock, badge and selection mark, and
 * reports presses by hero id. Create builds the widgets with the three marks hidden; one of the
 * SetData forms or SetSelectData must then supply the hero and callback. The cell keeps a plain
 * pointer to the hero and reads it again in later refreshes and clicks, so the hero must outlive
 * its use here or be replaced by null.
 */
#include "meta/heroroom/HeroItemUI.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"

namespace {
// Switches the whole object on or off, not just the graphic, and accepts null.
void Show(engine::ui::Graphic* g, bool on) {
    if (g) g->gameObject()->SetActive(on);
}
} // namespace

HeroItemUI* HeroItemUI::Create(engine::Object* parent, const std::string& name, engine::Vec2 position) {
    auto* b = ScreenWidgets::Button(parent, name, "", {120, 120}, position, {0.2f, 0.22f, 0.3f, 1});
    engine::Object* o = b->gameObject();
    auto* cell = o->AddComponent<HeroItemUI>();
    cell->btn = b;
    cell->img = ScreenWidgets::Image(o, "Img", {104, 104}, {0, 0}, {1, 1, 1, 1});
    cell->img->SetRaycastTarget(false);
    cell->lbLevel = ScreenWidgets::Label(o, "LbLevel", "", {100, 30}, {0, -45}, 22);
    cell->imgLock = ScreenWidgets::Image(o, "ImgLock", {36, 36}, {36, 36}, {1, 1, 1, 1});
    cell->imgLock->SetSprite("UI/Buttons/lock");
    cell->ImgBadge = ScreenWidgets::Image(o, "ImgBadge", {24, 24}, {-40, 40}, {0.95f, 0.8f, 0.1f, 1});
    cell->IsSelectedGo = ScreenWidgets::Image(o, "IsSelectedGo", {40, 40}, {36, -36}, {1, 1, 1, 1});
    cell->IsSelectedGo->SetSprite(UiSkin::SelectedIcon());
    cell->IsSelectedGo->SetPreserveAspect(true);
    // The casts give the braced list a single element type. These marks must not catch clicks
    // meant for the button.
    for (auto* g : {static_cast<engine::ui::Graphic*>(cell->imgLock.Get()), static_cast<engine::ui::Graphic*>(cell->ImgBadge.Get()),
                    static_cast<engine::ui::Graphic*>(cell->IsSelectedGo.Get())}) {
        g->SetRaycastTarget(false);
        Show(g, false);
    }
    engine::Ref<HeroItemUI> self(cell);
    b->onClick().AddListener([self] {
        if (auto* c = self.Get()) c->OnClickBtn();
    });
    return cell;
}

void HeroItemUI::ShowPortrait(const std::string& path) {
    if (auto* i = img.Get()) i->SetSprite(path);
}

void HeroItemUI::ShowLevel() {
    if (auto* t = lbLevel.Get(); t && data) t->SetText(std::to_string(data->Level));
}

// A null hero only clears the pointer: the old portrait and callback stay, and a press then
// reports 0.
void HeroItemUI::SetData(Data::HeroItem* hero, SelectCallback onSelect) {
    data = hero;
    if (!hero) return;
    OnSelect = std::move(onSelect);
    ShowPortrait(PathUtils::HeroIcon(hero->Id, hero->GetSkinSelectedId()));
    ShowLevel();
    SetActiveLock(!hero->IsUnlock());
    if (auto* b = btn.Get()) b->SetInteractable(true);
    Show(ImgBadge.Get(), false);
}

// Takes the portrait from the caller and shows the badge when the hero has skill points, whereas
// the form above hides it. The button's interactable state is left as it was.
void HeroItemUI::SetData(Data::HeroItem* hero, const std::string& portrait, SelectCallback onSelect) {
    data = hero;
    if (!hero) return;
    OnSelect = std::move(onSelect);
    ShowPortrait(portrait);
    ShowLevel();
    SetActiveLock(!hero->IsUnlock());
    UpdateBadge(hero->GetPointSkill());
}

// The lock comes from the caller, not from the hero's own state, and the level label is not
// updated. A null hero hides the portrait.
void HeroItemUI::SetSelectData(Data::HeroItem* hero, bool isSelected, bool isLock, SelectCallback onSelect) {
    data = hero;
    Show(img.Get(), hero != nullptr);
    if (!hero) return;
    OnSelect = std::move(onSelect);
    ShowPortrait(PathUtils::HeroIcon(hero->Id, hero->GetSkinSelectedId()));
    SetActiveLock(isLock);
    if (auto* b = btn.Get()) b->SetInteractable(true);
    Show(ImgBadge.Get(), false);
    UpdateSelect(isSelected);
}

void HeroItemUI::Select(bool isLock) {
    UpdateSelect(true);
    SetActiveLock(isLock);
}

void HeroItemUI::Deselect(bool isLock) {
    UpdateSelect(false);
    SetActiveLock(isLock);
}

void HeroItemUI::UpdateSelect(bool on) { Show(IsSelectedGo.Get(), on); }

// Meant to be called with the chosen hero's id: a cell with another hero just loses its mark, and
// the matching one is also refreshed.
void HeroItemUI::UpdateSelectRune(int heroId) {
    if (!data) return;
    if (data->Id != heroId) {
        UpdateSelect(false);
        return;
    }
    UpdateSelect(true);
    ShowLevel();
    SetActiveLock(!data->IsUnlock());
    Show(ImgBadge.Get(), false);
}

// Rereads the hero after its level, lock, skill points or skin changed; selection and callback are
// untouched.
void HeroItemUI::RefreshData() {
    if (!data) return;
    ShowLevel();
    SetActiveLock(!data->IsUnlock());
    UpdateBadge(data->GetPointSkill());
    ShowPortrait(PathUtils::HeroIcon(data->Id, data->GetSkinSelectedId()));
}

void HeroItemUI::UpdateBadge(int count) { Show(ImgBadge.Get(), count > 0); }

void HeroItemUI::SetActiveLock(bool on) { Show(imgLock.Get(), on); }

void HeroItemUI::OnClickBtn() {
    // Id 0 stands for a cell without a hero.
    if (OnSelect) OnSelect(data ? data->Id : 0);
}
