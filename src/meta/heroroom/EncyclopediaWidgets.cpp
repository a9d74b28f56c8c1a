/*
 * Supplies the building blocks of the encyclopedia's list pages: unit lookups, grid and toggle
 * construction, voice choice and the base class that binds rows to items. GridList builds the
 * scroll area whose content object BaseContentUI::Content finds again, and SetData fills that
 * content with items from itemTemplate, then sizes it to the grid. Items are kept between calls
 * and rebuilt only when a longer list arrives. Select works on the items that SetData made, so it
 * has nothing to choose before the first SetData.
 */
#include "meta/heroroom/EncyclopediaWidgets.h"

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


using engine::Object;

namespace EncyclopediaWidgets {
// A missing label is skipped, so callers can pass the result of Get() unchecked.
void SetText(engine::ui::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
// A text of a key, empty when the key has none.
std::string TextOrEmpty(const std::string& key) { return LocalizeUtils::HasText(key) ? LocalizeUtils::GetText(key) : std::string(); }

// The tower kind of a tower row: 0 archer, 1 barrack, 2 mage, 3 golem; -1 for others (elf sentinel).
int TowerKind(const BaseUnitData& row) {
    // Tested first, so an elf sentinel gives -1 even if its class also matches one of the casts
    // below.
    if (dynamic_cast<const ElfSentinelTowerData*>(&row)) return -1;
    if (dynamic_cast<const ArcherTowerData*>(&row)) return 0;
    if (dynamic_cast<const BarrackTowerData*>(&row)) return 1;
    if (dynamic_cast<const MageTowerData*>(&row)) return 2;
    if (dynamic_cast<const GolemTowerData*>(&row)) return 3;
    return -1;
}
// Null means the row is not a tower, which callers use to tell towers from enemies.
const BaseTowerData* AsTower(const BaseUnitData& row) { return dynamic_cast<const BaseTowerData*>(&row); }
// Level and branch are added to one number, so level 3 with branch 1 and level 4 with branch 0 ask
// for the same entry.
bool KnownTower(const BaseTowerData& t) { return BaseUser::Instance().GuideData().CheckUnlockTower(TowerKind(t), t.level + t.branch); }
bool KnownEnemy(int id) { return BaseUser::Instance().GuideData().CheckUnlockEnemy(id); }

// Written whenever a known tower is selected on the unit page, and empty afterwards if that tower
// has no clip.
std::string LastVoiceStore;

// A vertical scroll list "List" of `size` at `pos` whose content "Content" lays its items out in a
// grid of `cols` columns of `cell`, `gap` apart.
BaseScrollView* GridList(Object* page, engine::Vec2 size, engine::Vec2 pos, int cols, float cell, float gap) {
    Object* viewport = Object::Create("List", page);
    engine::ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    viewport->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.2f});
    viewport->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ui::MovementType::Clamped);
    Object* content = Object::Create("Content", viewport);
    // Anchored along the viewport's top edge with the pivot at the top, so a greater height
    // extends the content downwards. The width offset of 0 keeps it as wide as the viewport; the
    // height is a start value that BaseContentUI::SetData replaces.
    engine::ui::RectTransform::Of(content)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, size.y});
    auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize({cell, cell});
    grid->SetSpacing({gap, gap});
    grid->SetConstraint(engine::ui::GridConstraint::FixedColumnCount, cols);
    grid->SetPadding({6, 6, 6, 6});
    scroll->SetContent(engine::ui::RectTransform::Of(content));
    scroll->SetViewport(engine::ui::RectTransform::Of(viewport));
    auto* view = viewport->AddComponent<BaseScrollView>();
    view->scrollType = ScrollType::VERTICAL;
    return view;
}

// A toggle cell: frame, picture, the mark shown while it is the chosen one.
engine::ui::Toggle* ToggleCell(Object* parent, const std::string& name, float size, engine::ui::Image*& icon) {
    Object* o = ScreenWidgets::Panel(parent, name, {size, size}, {0, 0}, {0.22f, 0.24f, 0.32f, 1});
    auto* toggle = o->AddComponent<engine::ui::Toggle>();
    // The mark is 6 larger than the cell and the icon 10 smaller: for size 100 they are 106 and
    // 90, which leaves a rim visible. Neither takes raycasts, so the pointer hits the panel that
    // carries the toggle.
    auto* mark = ScreenWidgets::Image(o, "Selected", {size + 6, size + 6}, {0, 0}, {0.95f, 0.7f, 0.2f, 0.55f});
    mark->SetRaycastTarget(false);
    toggle->SetGraphic(mark);
    icon = ScreenWidgets::Image(o, "Icon", {size - 10, size - 10}, {0, 0}, {1, 1, 1, 1});
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    toggle->SetTargetGraphic(o->GetComponent<engine::ui::Image>());
    // Sets the start state without raising a change event.
    toggle->SetIsOnWithoutNotify(false);
    o->AddComponent<BaseToggleUI>();
    return toggle;
}

// Runs `select` with the toggle's own click sound and animation off, then puts them back.
void Quietly(Object* o, const std::function<void()>& select) {
    // Without a BaseToggleUI, select still runs and there is nothing to mute. The pointer is used
    // again afterwards, so select must not destroy the object.
    BaseToggleUI* t = o ? o->GetComponent<BaseToggleUI>() : nullptr;
    const bool sound = t && t->IsSound, anim = t && t->IsAnimation;
    if (t) t->IsSound = t->IsAnimation = false;
    select();
    if (t) {
        t->IsSound = sound;
        t->IsAnimation = anim;
    }
}
} // namespace EncyclopediaWidgets

using namespace EncyclopediaWidgets;

// ---- tower voices ----

std::string GuideTowerVoices::GetTowerVoice(int id, int level, int branch) const {
    // Any id other than 1, 2 or 3 takes the archer clips.
    const std::vector<std::string>& clips = id == 1 ? barrackTower : id == 2 ? mageTower : id == 3 ? golemTower : archerTower;
    if (clips.empty()) return "";
    const int at = level + branch;
    // A position outside the list falls back to the last clip: with four clips, level 3 and branch
    // 2 give 5, so clip 3 plays.
    return at >= 0 && at < int(clips.size()) ? clips[size_t(at)] : clips.back();
}

// ---- list page bases ----

Object* BaseContentUI::Content() const {
    // Each link of the chain may be missing, and then the result is null.
    BaseScrollView* v = ScrollView.Get();
    engine::ui::ScrollRect* sr = v ? v->View() : nullptr;
    return sr && sr->content() ? sr->content()->gameObject() : nullptr;
}

void BaseContentUI::SetData(const std::vector<std::any>& list) {
    Object* content = Content();
    // Five items and a list of eight rebuild all eight; a later list of three reuses the first
    // three and hides the rest. Without a template or content, the existing items are filled as
    // far as they go.
    if (content && listItemUI.size() < list.size() && itemTemplate) {
        // Loops over a copy, so changes to the child list cannot upset the iteration. Old cells
        // are renamed and switched off first, so that one still present cannot be mistaken for a
        // new cell.
        for (Object* child : std::vector<Object*>(content->children())) {
            child->SetName(child->name() + "(old)");
            child->SetActive(false);
            Object::Destroy(child);
        }
        listItemUI.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            BaseDataUI* item = itemTemplate(content, int(i));
            // A failed item ends the build; the loop below then fills just those that were made.
            if (!item) break;
            item->gameObject()->SetActive(true);
            listItemUI.emplace_back(item);
        }
    }
    for (size_t i = 0; i < listItemUI.size(); ++i) {
        BaseDataUI* item = listItemUI[i].Get();
        if (!item) continue;
        if (i < list.size()) {
            item->gameObject()->SetActive(true);
            item->SetData(list[i], int(i));
        } else {
            item->gameObject()->SetActive(false);
        }
    }
    // The content is as tall as the grid of shown items, so the list scrolls over all of them.
    if (content)
        if (auto* grid = content->GetComponent<engine::ui::GridLayoutGroup>()) {
            auto* rt = engine::ui::RectTransform::Of(content);
            // At least one column, since the next line divides by it.
            const int cols = std::max(1, grid->Columns(int(list.size())));
            // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
            const int rows = (int(list.size()) + cols - 1) / cols;
            const engine::ui::Padding pad = grid->padding();
            // There is one gap fewer than rows. With cells of 100, gaps of 10 and padding of 6,
            // three rows need 12 + 300 + 20 = 332; an empty list leaves only the padding.
            const float h = pad.top + pad.bottom + float(rows) * grid->cellSize().y + float(std::max(0, rows - 1)) * grid->spacing().y;
            rt->SetSizeDelta({rt->sizeDelta().x, h});
            grid->Arrange();
        }
}

// An index outside the items selects nothing, yet with scroll set it is still passed to the scroll
// view as given.
void BaseContentUI::Select(int i, bool scroll, float duration) {
    if (i >= 0 && i < int(listItemUI.size()))
        if (BaseDataUI* item = listItemUI[size_t(i)].Get()) item->Select();
    if (scroll)
        if (BaseScrollView* v = ScrollView.Get()) v->Scroll(i, duration);
}
