#pragma once
// Reusable widgets of the meta screens: the tab bar with its tabs (listeners are told
// "OnTabbarChanged" with the new tab index, by name), the scroll view that moves to an item by
// index, its paging variant that snaps to one item per swipe, and the collapsible menu.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventSystem.h"
#include "foundation/widgets/UiForward.h"

namespace Shop {
// The shop's tint over an unselected tab (shown, tinted, only there).
class TabInactiveItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> img;
    // Takes the image of its own object.
    void SetReference();
    void SetData(bool isActive, engine::Color color);
};
} // namespace Shop

class ShopTabbarTabWidget : public engine::Component {
public:
    int index = 0;
    bool isChangeState = false;
    engine::Ref<engine::Object> contentContainer;
    void SetTabActive(bool value, engine::Color colorActive, engine::Color colorInactive, engine::Color colorActiveText,
                      engine::Color colorInactiveText);
};

class ShopTabbarWidget : public engine::Component {
public:
    static constexpr const char* ON_TABBAR_CHANGED = "OnTabbarChanged";
    int activeIndex = 0;
    engine::Color colorActive{1, 1, 1, 1}, colorInactive{1, 1, 1, 1}, colorTextActive{1, 1, 1, 1}, colorTextInactive{1, 1, 1, 1};
    int initialIndex = 0;
    std::vector<engine::Ref<engine::Object>> OnTabClickedListeners;
    std::vector<int> listIndexTabHide;
    std::vector<ShopTabbarTabWidget*> tabs;

    void Start() override;
    // Collects the tabs, hides the listed ones and paints every tab (runs once at start).
    void Init();
    void OnTabClicked(engine::Object* go);
    void SetSelected(int selindex);
    // Makes `button` the tab of `index`: a click on it chooses it.
    ShopTabbarTabWidget* AddTab(engine::ui::Button* button, int index);

private:
    void Notify(int index);
    bool initialized_ = false;
};

enum class ScrollType : int { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

class BaseScrollView : public engine::Component {
public:
    ScrollType scrollType = ScrollType::VERTICAL;
    // Move speed when no duration is given: normalised units a second.
    float moveSpeed = 2.0f;

    virtual void Scroll(int index, float duration);
    virtual void Scroll(int index);
    int GetIndexCurrent();
    void SetDragScroll(bool isDrag) { dragWhileScrolling_ = isDrag; }
    engine::ui::ScrollRect* View();

protected:
    int ChildCount();
    void TweenTo(float p, float duration);
    engine::Ref<engine::ui::ScrollRect> view_;
    bool dragWhileScrolling_ = true;
};

class SnapScrollView : public BaseScrollView, public engine::ui::IDragHandler, public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::ui::Button> _nextOffsetButton, _preOffsetButton;
    float _defaultTweenDuration = 0.2f;
    std::vector<engine::Vec3> _contentPos;
    int _index = 0;
    bool _hasNextOffsetUI = false, _hasPreOffsetUI = false;
    engine::Vec3 _startDrag{}, _endDrag{};

    void OnEnable() override;
    void ReloadContents();
    void ShowItemOffset(int offset) { ShowItemOffset(offset, _defaultTweenDuration); }
    void ShowItemOffset(int offset, float duration);
    void Scroll(int index, float duration) override;
    void Scroll(int index) override { Scroll(index, 0); }
    void InitDragContents(engine::Vec3 startPoint);
    void EndDragContent(engine::Vec3 endPoint);
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    void SwipeStep();
    void RefreshButtons();
};

enum class EaseProgress : int { MINIMIZED = 0, ANIMATING = 1, MAXIMIZED = 2 };

class DropdownAccordion : public engine::Component {
public:
    engine::Ref<engine::ui::GridLayoutGroup> bottomMenu;
    std::vector<engine::Ref<engine::Object>> expandedMenu;
    engine::Ref<engine::ui::Image> expandButton;
    float expandButtonRotationVector = 180;  // degrees about the axis facing the viewer
    engine::Ease easeType = engine::Ease::OutQuad;
    EaseProgress progress = EaseProgress::MAXIMIZED;
    float startValue = 0, endValue = 0, lifeTime = 0.3f, deltaToEnd = 0.1f;

    void Start() override;
    void OnClickExpandBottomMenu();

private:
    void OnCollapse(float v);
    void OnExpand(float v);
    void RotateButton();
};
