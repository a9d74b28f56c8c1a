#pragma once
// Pointer routing. Each frame the event system reads the primary pointer (engine/input) and
// hands its press, release, click, drag and scroll to the UI element under it: the topmost
// graphic that takes raycasts (canvas camera depth, then canvas sorting order, then drawing
// order; overlay canvases are above every camera), or the nearest parent of it that has a
// handler. A canvas takes part through its GraphicRaycaster (added to root canvases); switching
// that off lets touches through. What no UI element takes is left to the world: `pointerOverUI`
// tells the battlefield whether the current press is the UI's.
//
// Tests press widgets directly: Click(point) or ClickObject(object) route a press and release
// through the same hit test at once, without waiting for frames.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    Object* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    double cameraRank = 0;
    int sortingOrder = 0;
    int drawIndex = 0;
    Vec2 screenPosition;
};

struct PointerEventData {
    int pointerId = 0;
    int button = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;
    Object* pointerEnter = nullptr;
    Object* pointerPress = nullptr;    // the object that took the press
    Object* rawPointerPress = nullptr; // the object hit by the press
    Object* pointerDrag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    bool used = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    void Use() { used = true; }
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };

// The first enabled component of type I on the object or its nearest parent that has one.
template <class I>
I* FindHandler(Object* o);
template <class I>
Object* FindHandlerObject(Object* o);

class GraphicRaycaster : public Component {
public:
    // Adds every graphic of this raycaster's canvas under the point (unsorted).
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out);
};

class EventSystem : public Component {
public:
    static EventSystem* current();

    // Every UI element under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    // The topmost element under the point, or null.
    static Object* TopmostAt(Vec2 screen);
    static bool IsPointerOverUI(Vec2 screen) { return TopmostAt(screen) != nullptr; }
    // True while the current press of the pointer began on a UI element.
    bool pointerOverUI() const { return pressOnUI_; }

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float px) { dragThreshold_ = px; }
    Object* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(Object* o);

    // Direct pointer steps (tests, tools): routed at once through the same hit test.
    void PointerDown(Vec2 screen, int button = 0);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen, int button = 0);
    void Scroll(Vec2 screen, Vec2 delta);
    // Press and release at a point; returns the object that took the click (or null).
    Object* Click(Vec2 screen);
    // Press and release at the centre of an object's rect; true when that object (or a child
    // of it) received the click, false when something covered it or it took no clicks.
    bool ClickObject(Object* o);
    // Drags from one point to another in `steps` moves.
    void Drag(Vec2 from, Vec2 to, int steps = 5);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessMove(Vec2 screen);
    PointerEventData ev_;
    bool pressed_ = false;
    bool pressOnUI_ = false;
    Object* clickTaker_ = nullptr;
    Ref<Object> pressRef_, dragRef_, enterRef_, lastClick_;
    Ref<Object> selected_;
    float dragThreshold_ = 10;
};

// Finds an object by path over every loaded scene: the first name is a root, the rest children
// ("MainMenu/Canvas/Play"). Inactive objects are found too.
Object* FindByPath(const std::string& path);

template <class I>
I* FindHandler(Object* o) {
    for (Object* p = o; p; p = p->parent()) {
        for (auto& c : p->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<I*>(c.get())) return h;
        }
    }
    return nullptr;
}

template <class I>
Object* FindHandlerObject(Object* o) {
    for (Object* p = o; p; p = p->parent()) {
        for (auto& c : p->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (dynamic_cast<I*>(c.get())) return p;
        }
    }
    return nullptr;
}

} // namespace engine::ui
