/*
 * Turns mouse input, or calls that simulate it, into handler callbacks on UI objects. Update feeds
 * PointerDown, PointerMove, PointerUp and Scroll, which find the topmost graphic by raycasting the
 * root canvases. One press lives in shared state, `ev_` with the handles pressRef_ and dragRef_:
 * PointerDown fills it, PointerMove may turn it into a drag, PointerUp ends and clears it. Click,
 * ClickObject and Drag go through the same steps, so simulated input behaves like the mouse.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
EventSystem* g_current = nullptr;

// Looks at `o` alone and takes the first active component that implements I. Null, inactive or
// handler-free objects give null, so callers can pass a handle's Get() directly.
template <class I>
I* HandlerOn(Object* o) {
    if (!o || !o->activeInHierarchy()) return nullptr;
    for (auto& c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c.get())) return h;
    }
    return nullptr;
}

// Keeps a throwing handler from leaving the pointer state half updated: PointerUp, for one, must
// still clear the press after its callbacks.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Console::Exception(std::string("[UI] Exception in ") + what + ": " + e.what());
    } catch (...) {
        Console::Exception(std::string("[UI] Unknown exception in ") + what);
    }
}

// Walks depth first in drawing order, so within a canvas a graphic met later lies on top. `index`
// runs on through nested canvases and counts active graphics before the raycast test, so it stays
// a drawing position even when some take no hits.
void Collect(Object* o, Canvas* canvas, Vec2 screen, int& index, std::vector<RaycastResult>& out, bool isRoot) {
    if (!o->activeInHierarchy()) return;
    Canvas* own = o->GetComponent<Canvas>();
    if (!isRoot && own && own->isActiveAndEnabled()) {
        // A nested canvas whose raycaster is switched off takes no pointer.
        if (auto* gr = o->GetComponent<GraphicRaycaster>(); gr && !gr->enabled()) return;
        canvas = own;
    }
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && !g->blocksRaycasts()) {
        // Graphics below a non-blocking group never take the pointer.
        return;
    }
    for (auto& c : o->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        ++index;
        if (!g->raycastTarget()) continue;
        if (!g->Raycast(screen)) continue;
        RaycastResult r;
        r.object = o;
        r.graphic = g;
        r.canvas = canvas;
        r.cameraRank = canvas->rootCanvas()->cameraRank();
        r.sortingOrder = canvas->sortingOrder();
        r.drawIndex = index;
        r.screenPosition = screen;
        out.push_back(r);
    }
    for (size_t i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), canvas, screen, index, out, false);
}
} // namespace

void GraphicRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    Canvas* c = gameObject()->GetComponent<Canvas>();
    if (!c || !c->isActiveAndEnabled()) return;
    if (Camera* cam = c->layerCamera(); cam && !cam->isActiveAndEnabled()) return;
    int index = 0;
    Collect(gameObject(), c, screen, index, out, true);
}

EventSystem* EventSystem::current() { return g_current; }

void EventSystem::Awake() { Input::Install(); }
void EventSystem::OnEnable() { g_current = this; }
void EventSystem::OnDisable() {
    if (g_current == this) g_current = nullptr;
}

// Nested canvases are skipped here because Collect reaches them from their root; taking them again
// would give double hits. Layout runs first so that hits are tested against current rects. In the
// sort, order 5 beats order 0 under equal camera rank whatever the draw index; within one order,
// index 7 beats 3.
std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> out;
    for (CanvasLayer* l : Graphics::canvasLayers()) {
        auto* c = dynamic_cast<Canvas*>(l);
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        auto* gr = c->gameObject()->GetComponent<GraphicRaycaster>();
        if (!gr || !gr->isActiveAndEnabled()) continue;
        c->UpdateLayout();
        gr->Raycast(screen, out);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.cameraRank != b.cameraRank) return a.cameraRank > b.cameraRank;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.drawIndex > b.drawIndex;
    });
    return out;
}

Object* EventSystem::TopmostAt(Vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().object;
}

void EventSystem::SetSelectedGameObject(Object* o) {
    Object* old = selected_.Get();
    if (old == o) return;
    selected_ = o;
    if (auto* h = HandlerOn<IDeselectHandler>(old)) Guarded("OnDeselect", [&] { h->OnDeselect(); });
    if (auto* h = HandlerOn<ISelectHandler>(o)) Guarded("OnSelect", [&] { h->OnSelect(); });
}

void EventSystem::ProcessMove(Vec2 screen) {
    Object* top = TopmostAt(screen);
    Object* old = enterRef_.Get();
    if (top == old) return;
    // Set before the callbacks, so OnPointerExit already sees the new object in ev_.pointerEnter.
    enterRef_ = top;
    ev_.pointerEnter = top;
    if (auto* h = FindHandler<IPointerExitHandler>(old)) Guarded("OnPointerExit", [&] { h->OnPointerExit(ev_); });
    if (auto* h = FindHandler<IPointerEnterHandler>(top)) Guarded("OnPointerEnter", [&] { h->OnPointerEnter(ev_); });
}

void EventSystem::PointerDown(Vec2 screen, int button) {
    ProcessMove(screen);
    // Raycasts again, as the enter and exit handlers may have changed the UI.
    auto hits = RaycastAll(screen);
    Object* top = hits.empty() ? nullptr : hits.front().object;
    ev_ = PointerEventData{};
    ev_.button = button;
    ev_.position = ev_.pressPosition = screen;
    ev_.eligibleForClick = true;
    ev_.rawPointerPress = top;
    ev_.pointerEnter = top;
    if (!hits.empty()) ev_.pointerCurrentRaycast = ev_.pointerPressRaycast = hits.front();
    pressOnUI_ = top != nullptr;
    pressed_ = true;
    Object* press = FindHandlerObject<IPointerDownHandler>(top);
    if (press)
        if (auto* h = HandlerOn<IPointerDownHandler>(press)) Guarded("OnPointerDown", [&] { h->OnPointerDown(ev_); });
    // When no down handler is found, the click handler becomes the press object. PointerUp clicks
    // only if the press object is also the click handler under the pointer, so with the two on
    // different objects no click follows.
    if (!press) press = FindHandlerObject<IPointerClickHandler>(top);
    pressRef_ = press;
    ev_.pointerPress = press;
    SetSelectedGameObject(FindHandlerObject<ISelectHandler>(top));
    Object* drag = FindHandlerObject<IDragHandler>(top);
    dragRef_ = drag;
    ev_.pointerDrag = drag;
    if (drag)
        if (auto* h = HandlerOn<IInitializePotentialDragHandler>(drag))
            Guarded("OnInitializePotentialDrag", [&] { h->OnInitializePotentialDrag(ev_); });
}

void EventSystem::PointerMove(Vec2 screen) {
    ev_.delta = screen - ev_.position;
    ev_.position = screen;
    ProcessMove(screen);
    if (!pressed_) return;
    ev_.pointerPress = pressRef_.Get();
    Object* drag = dragRef_.Get();
    ev_.pointerDrag = drag;
    if (!drag) return;
    // Distance is measured from the press and not from the last position, so small moves add up:
    // with a threshold of 10, steps of 4 pixels in one direction start the drag on the third, at
    // 12.
    if (!ev_.dragging && Vec2::Distance(screen, ev_.pressPosition) >= dragThreshold_) {
        if (auto* h = HandlerOn<IBeginDragHandler>(drag)) Guarded("OnBeginDrag", [&] { h->OnBeginDrag(ev_); });
        ev_.dragging = true;
        Object* press = pressRef_.Get();
        // The drag takes over from another pressed object, such as a button inside a scrolled
        // list: that object gets its OnPointerUp and loses the click. An object that is both
        // pressed and dragged stays eligible for its click.
        if (press && press != drag) {
            if (auto* h = HandlerOn<IPointerUpHandler>(press)) Guarded("OnPointerUp", [&] { h->OnPointerUp(ev_); });
            ev_.eligibleForClick = false;
            pressRef_.Reset();
            ev_.pointerPress = nullptr;
        }
    }
    // The handle is read again, since the callbacks above may have destroyed the object.
    if (ev_.dragging)
        if (auto* h = HandlerOn<IDragHandler>(dragRef_.Get())) Guarded("OnDrag", [&] { h->OnDrag(ev_); });
}

void EventSystem::PointerUp(Vec2 screen, int button) {
    if (!pressed_) return;
    // A release at a new place first counts as a move, so the last stretch still reaches the drag
    // handler.
    if (!(screen == ev_.position)) PointerMove(screen);
    ev_.button = button;
    clickTaker_ = nullptr;
    Object* press = pressRef_.Get();
    ev_.pointerPress = press;
    if (press)
        if (auto* h = HandlerOn<IPointerUpHandler>(press)) Guarded("OnPointerUp", [&] { h->OnPointerUp(ev_); });
    // OnPointerUp may have changed the UI, so the topmost object and the press handle are both
    // read afresh.
    Object* top = TopmostAt(screen);
    Object* clickObj = FindHandlerObject<IPointerClickHandler>(top);
    press = pressRef_.Get();
    if (press && press == clickObj && ev_.eligibleForClick) {
        if (auto* h = HandlerOn<IPointerClickHandler>(press)) {
            ev_.clickCount = 1;
            // Recorded before the call, so Click reports the taker even if the handler throws.
            clickTaker_ = press;
            Guarded("OnPointerClick", [&] { h->OnPointerClick(ev_); });
        }
    }
    if (ev_.dragging)
        if (auto* h = HandlerOn<IEndDragHandler>(dragRef_.Get())) Guarded("OnEndDrag", [&] { h->OnEndDrag(ev_); });
    ev_.dragging = false;
    ev_.eligibleForClick = false;
    pressRef_.Reset();
    dragRef_.Reset();
    ev_.pointerPress = nullptr;
    ev_.pointerDrag = nullptr;
    pressed_ = false;
    pressOnUI_ = false;
}

void EventSystem::Scroll(Vec2 screen, Vec2 delta) {
    // Uses an event of its own, so the wheel leaves the data of a running press or drag untouched.
    PointerEventData e;
    e.position = screen;
    e.scrollDelta = delta;
    Object* top = TopmostAt(screen);
    if (auto* h = FindHandler<IScrollHandler>(top)) Guarded("OnScroll", [&] { h->OnScroll(e); });
}

Object* EventSystem::Click(Vec2 screen) {
    PointerDown(screen);
    Ref<Object> taker;
    PointerUp(screen);
    taker = clickTaker_;
    clickTaker_ = nullptr;
    return taker.Get();
}

// Clicks the object's centre like a pointer, so an unrelated object lying over it takes the click
// and the result is false. A parent or child taking it counts as success, as when the object is
// the label of a button. Layout runs first so that the centre is current.
bool EventSystem::ClickObject(Object* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* rt = o->GetComponent<RectTransform>();
    Canvas* c = o->GetComponentInParent<Canvas>();
    if (!rt || !c) return false;
    if (Canvas* root = c->rootCanvas()) root->UpdateLayout();
    Ref<Object> target(o);
    Object* taker = Click(c->ToScreen(rt->WorldCenter()));
    Object* t = target.Get();
    return taker && t && (taker == t || taker->IsChildOf(t) || t->IsChildOf(taker));
}

// Four steps from (0, 0) to (100, 0) move to x 25, 50, 75 and 100; a step count below 1 counts as
// 1.
void EventSystem::Drag(Vec2 from, Vec2 to, int steps) {
    steps = std::max(1, steps);
    PointerDown(from);
    for (int i = 1; i <= steps; ++i) PointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    PointerUp(to);
}

void EventSystem::Update() {
    Vec2 pos = Input::mousePosition();
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    // PointerDown does the move itself, so it stands in for PointerMove. Press and release are
    // tested apart, so both in one frame can still give a click.
    if (down) PointerDown(pos);
    else if (!(Input::mousePositionDelta() == Vec2{0, 0})) PointerMove(pos);
    if (up) PointerUp(pos);
    Vec2 wheel = Input::mouseScrollDelta();
    if (!(wheel == Vec2{0, 0})) Scroll(pos, wheel);
}

// Splits "Menu/Panel/Play" into the root name "Menu" and the child path "Panel/Play". When a root
// matches but lacks the child, the search goes on with further roots of that name. Loaded scenes
// are searched in order, the runtime's dontDestroyScene last.
Object* FindByPath(const std::string& path) {
    Runtime* rt = Runtime::Current();
    if (!rt || path.empty()) return nullptr;
    std::string first = path, rest;
    auto slash = path.find('/');
    if (slash != std::string::npos) {
        first = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    std::vector<Scene*> scenes = rt->loadedScenes();
    scenes.push_back(rt->dontDestroyScene());
    for (Scene* s : scenes) {
        if (!s) continue;
        for (Object* root : s->GetRootObjects()) {
            if (root->name() != first) continue;
            if (rest.empty()) return root;
            if (Object* f = root->FindChild(rest)) return f;
        }
    }
    return nullptr;
}

} // namespace engine::ui
