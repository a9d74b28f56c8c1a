/*
 * Drives a tab bar, two kinds of scroll view and a collapsing menu. The tab bar gathers its tabs
 * once in Init, and both ways of choosing a tab call Init first, so they also work before Start.
 * BaseScrollView turns a child index into a normalized scroll position, while SnapScrollView moves
 * the content by the local position of the chosen child. The accordion animates a spacing value
 * and changes its state from within the tween's steps.
 */
#include "foundation/widgets/ShopTabbarWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Shop {
// SetData colours the image only once `img` is set; before that it just switches the object on or
// off.
void TabInactiveItemUI::SetReference() { img = gameObject()->GetComponent<engine::ui::Image>(); }

// `isActive` is about this object, not the tab: SetTabActive passes !value, so it shows while its
// tab is not chosen.
void TabInactiveItemUI::SetData(bool isActive, engine::Color color) {
    gameObject()->SetActive(isActive);
    if (auto* i = img.Get()) i->SetColor(color);
}
} // namespace Shop

// ---- tabs ----

void ShopTabbarTabWidget::SetTabActive(bool value, engine::Color colorActive, engine::Color colorInactive,
                                       engine::Color colorActiveText, engine::Color colorInactiveText) {
    gameObject()->SetActive(true);
    auto* image = gameObject()->GetComponent<engine::ui::Image>();
    engine::ui::Text* label = nullptr;
    if (image)
        for (auto* t : image->gameObject()->GetComponentsInChildren<engine::ui::Text>(true)) {
            label = t;
            break;
        }
    Shop::TabInactiveItemUI* inactive = nullptr;
    for (auto* t : gameObject()->GetComponentsInChildren<Shop::TabInactiveItemUI>(true)) {
        inactive = t;
        break;
    }
    if (inactive) {
        inactive->SetData(!value, colorInactive);
        if (image) {
            // With a separate object for the inactive look, the tab's own image keeps its colour
            // but turns fully clear, and the inactive colour comes from that object alone.
            engine::Color own = image->color();
            own.a = 0;
            image->SetColor(value ? colorActive : own);
        }
    } else if (image) {
        image->SetColor(value ? colorActive : colorInactive);
    }
    if (label) label->SetColor(value ? colorActiveText : colorInactiveText);
    if (engine::Object* c = contentContainer.Get()) c->SetActive(value);
    if (isChangeState) {
        auto children = gameObject()->children();
        // With exactly two children, the first is the chosen look and the second the other one;
        // with another number the children are left alone.
        if (children.size() == 2) {
            children[0]->SetActive(value);
            children[1]->SetActive(!value);
        }
    }
}

void ShopTabbarWidget::Start() { Init(); }

// Start, OnTabClicked and SetSelected all come through here. The flag makes later calls do
// nothing, so a tab chosen before Start is not put back to initialIndex.
void ShopTabbarWidget::Init() {
    if (initialized_) return;
    initialized_ = true;
    activeIndex = initialIndex;
    tabs = gameObject()->GetComponentsInChildren<ShopTabbarTabWidget>(true);
    for (int hide : listIndexTabHide) {
        auto it = std::find_if(tabs.begin(), tabs.end(), [hide](ShopTabbarTabWidget* t) { return t->index == hide; });
        if (it == tabs.end()) continue;
        (*it)->gameObject()->SetActive(false);
        // Hiding is not enough: SetTabActive activates the object of each tab it is called on, so
        // a hidden tab left in the list would come back.
        tabs.erase(it);
    }
    // This only paints the first state; listeners hear nothing until a click or SetSelected.
    for (auto* tab : tabs) tab->SetTabActive(tab->index == activeIndex, colorActive, colorInactive, colorTextActive, colorTextInactive);
}

void ShopTabbarWidget::Notify(int index) {
    // Listeners that have been destroyed are skipped, and their empty entries stay in the list.
    for (auto& listener : OnTabClickedListeners)
        if (engine::Object* o = listener.Get()) o->SendMessage(ON_TABBAR_CHANGED, index);
}

// Leaves `tabs` alone, since Init collects the tabs from the children. Add tabs before the first
// Init, or they are not in the list and do not react. `button` must not be null.
ShopTabbarTabWidget* ShopTabbarWidget::AddTab(engine::ui::Button* button, int index) {
    engine::Object* go = button->gameObject();
    auto* tab = go->AddComponent<ShopTabbarTabWidget>();
    tab->index = index;
    // The click handler holds Refs because the button may outlive the bar; a click after that does
    // nothing.
    engine::Ref<ShopTabbarWidget> bar(this);
    engine::Ref<engine::Object> goRef(go);
    button->onClick().AddListener([bar, goRef] {
        if (auto* t = bar.Get()) t->OnTabClicked(goRef.Get());
    });
    return tab;
}

void ShopTabbarWidget::OnTabClicked(engine::Object* go) {
    Init();
    const int previous = activeIndex;
    auto* clicked = go ? go->GetComponent<ShopTabbarTabWidget>() : nullptr;
    for (auto* tab : tabs) {
        // Compares the tab itself and not its index, so of two tabs with the same index only the
        // clicked one lights up. SetSelected compares indices and would light both.
        const bool on = tab == clicked;
        tab->SetTabActive(on, colorActive, colorInactive, colorTextActive, colorTextInactive);
        if (on) activeIndex = tab->index;
    }
    // A click on the tab that is already active repaints it but sends nothing, whereas SetSelected
    // notifies even when the index stays the same.
    if (!OnTabClickedListeners.empty() && clicked && activeIndex != previous) Notify(clicked->index);
}

void ShopTabbarWidget::SetSelected(int selindex) {
    Init();
    bool found = false;
    for (auto* tab : tabs) {
        const bool on = tab->index == selindex;
        tab->SetTabActive(on, colorActive, colorInactive, colorTextActive, colorTextInactive);
        if (on) {
            activeIndex = selindex;
            found = true;
        }
    }
    // An index that no tab has switches all tabs off, keeps the old activeIndex and sends nothing.
    if (!OnTabClickedListeners.empty() && found) Notify(selindex);
}

// ---- scroll views ----

engine::ui::ScrollRect* BaseScrollView::View() {
    // Found on first use and kept; if the Ref has become empty, the component is looked up again.
    if (!view_) view_ = gameObject()->GetComponent<engine::ui::ScrollRect>();
    return view_.Get();
}

// Counts hidden children too, unlike SnapScrollView, whose list holds only the active ones.
// Without a view or content the count is 0.
int BaseScrollView::ChildCount() {
    engine::ui::ScrollRect* v = View();
    engine::ui::RectTransform* content = v ? v->content() : nullptr;
    return content ? static_cast<int>(content->gameObject()->children().size()) : 0;
}

void BaseScrollView::TweenTo(float p, float duration) {
    engine::ui::ScrollRect* v = View();
    // BOTH names no single axis to animate, so there is nothing to tween.
    if (!v || scrollType == ScrollType::BOTH) return;
    const int axis = scrollType == ScrollType::HORIZONTAL ? 0 : 1;
    engine::Ref<engine::ui::ScrollRect> ref(v);
    // Unless dragging is allowed meanwhile, the view is disabled so that a drag and the tween do
    // not both move the content; OnComplete enables it again.
    if (!dragWhileScrolling_) v->SetEnabled(false);
    // The tween below is tagged with this same pointer, so a new scroll replaces a running one and
    // the two never write the position in turn.
    engine::Tweens::Kill(static_cast<const engine::Tracked*>(v));
    engine::Tweens::To([ref, axis] { return ref ? (axis == 0 ? ref->horizontalNormalizedPosition() : ref->verticalNormalizedPosition()) : 0.0f; },
                       [ref, axis](float x) {
                           if (!ref) return;
                           if (axis == 0) ref->SetHorizontalNormalizedPosition(x);
                           else ref->SetVerticalNormalizedPosition(x);
                       },
                       p, duration)
        .SetTarget(static_cast<const engine::Tracked*>(v))
        .OnComplete([ref] {
            if (ref) ref->SetEnabled(true);
        });
}

void BaseScrollView::Scroll(int index, float duration) {
    const int n = ChildCount();
    // The clamp lets n itself through, which is what reaches 1: with 5 children index 2 gives 0.4,
    // and 5 or 9 gives 1. No children gives 0 instead of a division by zero.
    const float p = n >= 1 ? static_cast<float>(std::clamp(index, 0, n)) / static_cast<float>(n) : 0.0f;
    TweenTo(p, duration);
}

void BaseScrollView::Scroll(int index) {
    engine::ui::ScrollRect* v = View();
    const int n = ChildCount();
    const float p = n >= 1 ? static_cast<float>(std::clamp(index, 0, n)) / static_cast<float>(n) : 0.0f;
    const float now = !v ? 0 : scrollType == ScrollType::HORIZONTAL ? v->horizontalNormalizedPosition() : v->verticalNormalizedPosition();
    // moveSpeed is in normalized units per second: from 0.2 to 0.7 at speed 2 takes 0.25 seconds.
    // A speed of zero or less gives a duration of 0.
    TweenTo(p, moveSpeed > 0 ? std::fabs(p - now) / moveSpeed : 0);
}

int BaseScrollView::GetIndexCurrent() {
    engine::ui::ScrollRect* v = View();
    if (!v || scrollType == ScrollType::BOTH) return 0;
    const float p = scrollType == ScrollType::HORIZONTAL ? v->horizontalNormalizedPosition() : v->verticalNormalizedPosition();
    // Turns Scroll's index / n round and cuts off the fraction: with 5 children, position 0.5
    // gives 2.5 and so index 2.
    return static_cast<int>(p * static_cast<float>(ChildCount()));
}

void SnapScrollView::OnEnable() { ReloadContents(); }

void SnapScrollView::ReloadContents() {
    _hasNextOffsetUI = static_cast<bool>(_nextOffsetButton);
    _hasPreOffsetUI = static_cast<bool>(_preOffsetButton);
    // Slides are tagged with the game object in Scroll, so one still running stops here before
    // positions are read and a new slide begins.
    engine::Tweens::Kill(static_cast<const engine::Tracked*>(gameObject()));
    _contentPos.clear();
    engine::ui::ScrollRect* v = View();
    engine::ui::RectTransform* content = v ? v->content() : nullptr;
    if (!content) return;
    // Indices count active children only: with the second of three hidden, index 1 is the third
    // child.
    for (engine::Object* child : content->gameObject()->children())
        if (child->activeSelf()) _contentPos.push_back(child->localPosition());
}

void SnapScrollView::ShowItemOffset(int offset, float duration) {
    _index += offset;
    const int count = static_cast<int>(_contentPos.size());
    // The upper bound must come first: an empty list gives -1 here, which the next line turns into
    // 0.
    if (_index >= count) _index = count - 1;
    if (_index < 1) _index = 0;
    Scroll(_index, duration);
}

void SnapScrollView::Scroll(int index, float duration) {
    // Children may have been shown, hidden or moved since the last call, so the positions are
    // gathered again before the index is checked.
    ReloadContents();
    // An index past the end changes neither position nor buttons; a negative one moves nothing but
    // still refreshes the buttons.
    if (index >= static_cast<int>(_contentPos.size())) return;
    engine::ui::ScrollRect* v = View();
    engine::ui::RectTransform* content = v ? v->content() : nullptr;
    if (content && index >= 0) {
        engine::Object* c = content->gameObject();
        // Negated because the content moves and not the item: an item at x = 300 comes into place
        // when the content stands at x = -300.
        const engine::Vec3 target{-_contentPos[static_cast<size_t>(index)].x, -_contentPos[static_cast<size_t>(index)].y,
                                  -_contentPos[static_cast<size_t>(index)].z};
        // Without a duration the content jumps and takes the target on all axes; a slide changes
        // only the scrolling axis and keeps the others.
        if (duration <= 0) {
            c->SetLocalPosition(target);
        } else if (scrollType != ScrollType::BOTH) {
            engine::Vec3 to = c->localPosition();
            if (scrollType == ScrollType::VERTICAL) to.y = target.y;
            else to.x = target.x;
            engine::Tweens::LocalMove(c, to, duration).SetTarget(static_cast<const engine::Tracked*>(gameObject()));
        }
    }
    RefreshButtons();
}

void SnapScrollView::RefreshButtons() {
    const int count = static_cast<int>(_contentPos.size());
    // With three items, index 0 allows only next, 1 allows both and 2 only previous. With none and
    // index 0, both are off.
    if (auto* n = _nextOffsetButton.Get()) n->SetInteractable(_index < count - 1);
    if (auto* p = _preOffsetButton.Get()) p->SetInteractable(_index > 0);
}

void SnapScrollView::InitDragContents(engine::Vec3 startPoint) {
    // A slide still running would pull the content against the finger, so the drag ends it.
    engine::Tweens::Kill(static_cast<const engine::Tracked*>(gameObject()));
    _startDrag = startPoint;
}

void SnapScrollView::EndDragContent(engine::Vec3 endPoint) {
    _endDrag = endPoint;
    SwipeStep();
}

void SnapScrollView::OnDrag(engine::ui::PointerEventData& e) { InitDragContents({e.position.x, e.position.y, 0}); }

void SnapScrollView::OnEndDrag(engine::ui::PointerEventData& e) { EndDragContent({e.position.x, e.position.y, 0}); }

void SnapScrollView::SwipeStep() {
    engine::ui::ScrollRect* v = View();
    float dx = _endDrag.x - _startDrag.x, dy = _endDrag.y - _startDrag.y;
    // Movement along an axis that the view does not scroll is dropped, so a slanted swipe on a
    // horizontal list counts by its sideways part alone.
    if (!v || !v->horizontal()) dx = 0;
    if (!v || !v->vertical()) dy = 0;
    const float len = std::sqrt(dx * dx + dy * dy);
    // No movement skips the division and leaves the offset at 0, so the view slides back to the
    // current item.
    if (len > 0) {
        dx /= len;
        dy /= len;
    }
    // On a single axis the direction is now 1 or -1, and the sign is turned: a swipe to the left
    // has dx = -1 and gives +1, the next item.
    const int offset = static_cast<int>(-(dx != 0 ? dx : dy));
    ShowItemOffset(offset, _defaultTweenDuration);
}

// ---- accordion ----

void DropdownAccordion::Start() {
    // Only the button's rotation is matched to the starting progress; spacing and menu items stay
    // as they were set up.
    engine::ui::Image* b = expandButton.Get();
    if (!b) return;
    if (progress == EaseProgress::MAXIMIZED) b->gameObject()->SetLocalRotation(0);
    else if (progress == EaseProgress::MINIMIZED) b->gameObject()->SetLocalRotation(180);
}

// Adds to the rotation instead of setting it, so it must run once per change of state. OnCollapse
// and OnExpand change `progress` just before the call, which keeps later tween steps from turning
// the button again.
void DropdownAccordion::RotateButton() {
    if (engine::ui::Image* b = expandButton.Get())
        b->gameObject()->SetLocalRotation(b->gameObject()->localRotation() + expandButtonRotationVector);
}

void DropdownAccordion::OnCollapse(float v) {
    // The tween drives the horizontal spacing; the vertical one is written back unchanged.
    if (auto* g = bottomMenu.Get()) g->SetSpacing({v, g->spacing().y});
    // After the switch to MINIMIZED the remaining steps of the tween only set the spacing.
    if (progress != EaseProgress::MAXIMIZED) return;
    // Tests for nearness because a float need not hit endValue exactly: with endValue -100 and
    // deltaToEnd 5, a step at -96 is 4 away and switches. The items stay visible until then, while
    // they close up.
    if (std::fabs(endValue - v) < deltaToEnd) {
        for (auto& o : expandedMenu)
            if (engine::Object* go = o.Get()) go->SetActive(false);
        progress = EaseProgress::MINIMIZED;
        RotateButton();
    }
}

void DropdownAccordion::OnExpand(float v) {
    if (auto* g = bottomMenu.Get()) g->SetSpacing({v, g->spacing().y});
    if (progress != EaseProgress::MINIMIZED) return;
    if (std::fabs(startValue - v) < deltaToEnd) {
        progress = EaseProgress::MAXIMIZED;
        RotateButton();
    } else if (std::fabs(endValue - v) > deltaToEnd) {
        // The items appear only once the spacing is more than deltaToEnd away from its collapsed
        // value. Later steps repeat the call until `progress` changes, which has no further effect
        // on items already active.
        for (auto& o : expandedMenu)
            if (engine::Object* go = o.Get()) go->SetActive(true);
    }
}

void DropdownAccordion::OnClickExpandBottomMenu() {
    engine::Ref<DropdownAccordion> self(this);
    // The tween's callbacks run after this method has returned, so the value they share must live
    // on the heap and not on the stack.
    auto value = std::make_shared<float>(0);
    if (progress == EaseProgress::MAXIMIZED) {
        *value = startValue;
        engine::Tweens::To([value] { return *value; },
                           [self, value](float v) {
                               *value = v;
                               // The tween may outlive the accordion; the Ref is then empty and
                               // the step touches nothing but its own value.
                               if (self) self->OnCollapse(v);
                           },
                           endValue, lifeTime)
            .SetEase(easeType);
    } else if (progress == EaseProgress::MINIMIZED) {
        *value = endValue;
        // Expanding runs the same way back, from endValue to startValue, and reports to OnExpand.
        engine::Tweens::To([value] { return *value; },
                           [self, value](float v) {
                               *value = v;
                               if (self) self->OnExpand(v);
                           },
                           startValue, lifeTime)
            .SetEase(easeType);
    }
}
