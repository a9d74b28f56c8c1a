/*
 * Lays out, scales, projects and draws UI trees. An enabled canvas registers itself with Graphics
 * as a layer; DrawLayer lays out a root canvas and then walks its objects through DrawNode,
 * handing alpha and clip down by value. Scale, camera and projection come from the root canvas, so
 * a nested canvas answers like the tree it sits in. GroupStateOf and ClipRectOf work upward from
 * one object, which gives a layer starting in the middle of a tree what its ancestors impose.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/detail/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
struct DrawState {
    float alpha = 1;
    bool clipped = false;
    ScreenRect clip;
};

void DrawNode(Canvas& canvas, Object* o, UiDrawContext& ctx, const DrawState parent) {
    if (!o->activeInHierarchy()) return;
    DrawState st = parent;
    // A nested canvas that overrides sorting is a layer of its own, so drawing it here too would
    // show it twice. The canvas that started the walk is exempt, or such a layer would draw
    // nothing.
    if (o != canvas.gameObject()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting()) return;
    }
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled())
        st.alpha = g->ignoreParentGroups() ? g->alpha() : st.alpha * g->alpha();
    bool clipChanged = false;
    if (auto* m = o->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
        if (auto* rt = o->GetComponent<RectTransform>()) {
            LocalRect b = rt->WorldBounds();
            Vec2 a = canvas.ToScreen({b.x, b.y}), z = canvas.ToScreen({b.x + b.w, b.y + b.h});
            // Projection may swap the corners, so the rect is rebuilt from minima and absolute
            // differences: (10, 50) and (30, 20) give x 10, y 20, width 20, height 30.
            ScreenRect r{std::min(a.x, z.x), std::min(a.y, z.y), std::fabs(z.x - a.x), std::fabs(z.y - a.y)};
            st.clip = st.clipped ? st.clip.Intersect(r) : r;
            st.clipped = true;
            clipChanged = true;
        }
    }
    if (clipChanged) ctx.backend.SetClip(&st.clip);
    ctx.alpha = st.alpha;
    // At alpha 0 only this object's graphics are skipped; the children are still visited, since a
    // group below that ignores its parents can be visible.
    if (st.alpha > 0) {
        for (auto& c : o->components()) {
            auto* g = detail::CastComponent<Graphic>(c.get());
            if (!g || !g->enabled()) continue;
            // An exception stops at its graphic, so the rest of the tree is drawn and the parent's
            // clip is still restored.
            try {
                g->Draw(ctx);
            } catch (const std::exception& e) {
                Console::Exception(std::string("[UI] Exception drawing ") + o->name() + ": " + e.what());
            }
        }
    }
    for (size_t i = 0; i < o->childCount(); ++i) DrawNode(canvas, o->GetChild(i), ctx, st);
    if (clipChanged) ctx.backend.SetClip(parent.clipped ? &parent.clip : nullptr);
}
} // namespace

Canvas* Canvas::Of(Object* o) {
    if (!o) return nullptr;
    if (auto* c = o->GetComponent<Canvas>()) return c;
    return o->AddComponent<Canvas>();
}

void Canvas::SetWorldCamera(Camera* c) {
    Redraw::Mark();
    camera_ = c;
    hasCamera_ = c != nullptr;
    if (c && mode_ == RenderMode::ScreenSpaceOverlay) mode_ = RenderMode::ScreenSpaceCamera;
}

// Canvases that are switched off do not count as parents, so a canvas whose only parent canvas is
// disabled acts as a root.
bool Canvas::isRootCanvas() const {
    for (Object* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Object* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

int Canvas::sortingOrder() const {
    if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
    return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder_;
}

// Blending happens in log2 space, so doubling one side and halving the other cancel out at match
// 0.5. For a 1280x1440 window and the 1280x720 reference, lw is 0 and lh is 1, which gives 2^0.5,
// about 1.41; Expand takes the smaller ratio, 1. World canvases and a reference side of zero or
// less give 1.
float Canvas::scaleFactor() const {
    if (Canvas* root = const_cast<Canvas*>(this)->rootCanvas(); root != this) return root->scaleFactor();
    if (mode_ == RenderMode::WorldSpace) return 1.0f;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (reference_.x <= 0 || reference_.y <= 0) return 1.0f;
    if (matchMode_ == ScreenMatchMode::Expand) return std::min(w / reference_.x, h / reference_.y);
    float lw = std::log2(w / reference_.x), lh = std::log2(h / reference_.y);
    float m = std::clamp(match_, 0.0f, 1.0f);
    return std::pow(2.0f, lw * (1 - m) + lh * m);
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
    if (root->mode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* c = root->camera_.Get();
    if (!c && root->mode_ == RenderMode::WorldSpace) c = Camera::main();
    return c;
}

// Screen canvases already have pixel coordinates, because UpdateLayout puts the scale factor on
// the canvas object; only world canvases are projected.
Vec2 Canvas::ToScreen(Vec2 p) const {
    const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
    if (root->mode_ != RenderMode::WorldSpace) return p;
    Camera* c = eventCamera();
    if (!c) return p;
    Vec3 s = c->WorldToScreenPoint({p.x, p.y, 0});
    return s.xy();
}

Vec2 Canvas::FromScreen(Vec2 s) const {
    const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
    if (root->mode_ != RenderMode::WorldSpace) return s;
    Camera* c = eventCamera();
    if (!c) return s;
    return c->ScreenToWorldPoint({s.x, s.y, 0}).xy();
}

double Canvas::cameraRank() const {
    Camera* c = layerCamera();
    return c ? static_cast<double>(c->depth()) : std::numeric_limits<double>::infinity();
}

// At 1920x1080 with scale factor 1.5 the rect becomes 1280x720 units, centred at (960, 540). The
// local scale is divided by the parent's, so a parent scaled by 2 gives 0.75 and the result on
// screen stays 1.5. Values are written only when they differ, the position with a tolerance of
// 0.001. Nested and world canvases keep their own rect and only lay out their children.
void Canvas::UpdateLayout() {
    Object* o = gameObject();
    if (isRootCanvas() && mode_ != RenderMode::WorldSpace) {
        float s = scaleFactor();
        auto* rt = RectTransform::Of(o);
        Vec2 size{Screen::width() / s, Screen::height() / s};
        if (!(rt->sizeDelta() == size) || !(rt->anchorMin() == Vec2{0.5f, 0.5f}) || !(rt->anchorMax() == Vec2{0.5f, 0.5f}))
            rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, rt->anchoredPosition(), size);
        Vec2 ps{1, 1};
        if (Object* p = o->parent()) ps = p->lossyScale();
        Vec2 ls{ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s};
        if (!(o->localScale() == ls)) o->SetLocalScale(ls);
        Vec3 want{Screen::width() * 0.5f, Screen::height() * 0.5f, o->position().z};
        Vec3 cur = o->position();
        if (std::fabs(cur.x - want.x) > 1e-3f || std::fabs(cur.y - want.y) > 1e-3f) o->SetPosition(want);
        rt->Apply();
    }
    for (size_t i = 0; i < o->childCount(); ++i) LayoutTree(o->GetChild(i));
}

Camera* Canvas::layerCamera() const {
    if (mode_ == RenderMode::ScreenSpaceOverlay && isRootCanvas()) return nullptr;
    return eventCamera();
}

bool Canvas::layerVisible() const {
    if (!isActiveAndEnabled()) return false;
    if (!isRootCanvas() && !overrideSorting_) return false;
    // A canvas bound to a camera that is gone draws over everything, as one without a camera.
    return true;
}

void Canvas::DrawLayer(RenderBackend& backend) {
    if (isRootCanvas()) UpdateLayout();
    UiDrawContext ctx{backend, *this, 1};
    DrawState st;
    // The walk starts at this object, so what the ancestors impose is gathered first, from the
    // parent upward; the object's own group and mask are applied by DrawNode.
    st.alpha = GroupStateOf(gameObject()->parent()).alpha;
    if (ClipRectOf(gameObject()->parent(), st.clip)) {
        st.clipped = true;
        backend.SetClip(&st.clip);
    }
    DrawNode(*this, gameObject(), ctx, st);
    backend.SetClip(nullptr);
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    // Only roots get a raycaster, since EventSystem::RaycastAll starts at root canvases and goes
    // down into nested ones.
    if (isRootCanvas() && !gameObject()->GetComponent<GraphicRaycaster>()) gameObject()->AddComponent<GraphicRaycaster>();
}

void Canvas::OnEnable() {
    Graphics::AddCanvasLayer(this);
    if (isRootCanvas()) UpdateLayout();
}

void Canvas::OnDisable() { Graphics::RemoveCanvasLayer(this); }

// A missing field or one of the wrong type keeps its current value, and so does a renderMode
// outside 0..2. `match` is stored as read and clamped to 0..1 in scaleFactor.
void Canvas::ReadFields(const nlohmann::json& f) {
    if (f.contains("sortingOrder") && f["sortingOrder"].is_number_integer()) sortingOrder_ = f["sortingOrder"].get<int>();
    if (f.contains("overrideSorting") && f["overrideSorting"].is_boolean()) overrideSorting_ = f["overrideSorting"].get<bool>();
    if (f.contains("renderMode") && f["renderMode"].is_number_integer()) {
        int m = f["renderMode"].get<int>();
        if (m >= 0 && m <= 2) mode_ = static_cast<RenderMode>(m);
    }
    if (f.contains("match") && f["match"].is_number()) match_ = f["match"].get<float>();
}

void CanvasGroup::ReadFields(const nlohmann::json& f) {
    if (f.contains("alpha") && f["alpha"].is_number()) alpha_ = f["alpha"].get<float>();
    if (f.contains("interactable") && f["interactable"].is_boolean()) interactable_ = f["interactable"].get<bool>();
    if (f.contains("blocksRaycasts") && f["blocksRaycasts"].is_boolean()) blocks_ = f["blocksRaycasts"].get<bool>();
}

// Starts at `o` itself and multiplies alphas, 0.5 inside 0.5 giving 0.25. A group that ignores its
// parents still counts, and ends the walk after its own values.
GroupState GroupStateOf(const Object* o) {
    GroupState s;
    for (const Object* p = o; p; p = p->parent()) {
        auto* g = p->GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        s.alpha *= g->alpha();
        s.interactable = s.interactable && g->interactable();
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
        if (g->ignoreParentGroups()) break;
    }
    return s;
}

// A mask on `o` itself counts too. `out` is written only when a mask is found, so read it only
// after true.
bool ClipRectOf(const Object* o, ScreenRect& out) {
    bool any = false;
    for (const Object* p = o; p; p = p->parent()) {
        auto* m = p->GetComponent<RectMask2D>();
        if (!m || !m->isActiveAndEnabled()) continue;
        auto* rt = p->GetComponent<RectTransform>();
        if (!rt) continue;
        Canvas* c = p->GetComponentInParent<Canvas>();
        LocalRect b = rt->WorldBounds();
        Vec2 a{b.x, b.y}, z{b.x + b.w, b.y + b.h};
        if (c) { a = c->ToScreen(a); z = c->ToScreen(z); }
        ScreenRect r{std::min(a.x, z.x), std::min(a.y, z.y), std::fabs(z.x - a.x), std::fabs(z.y - a.y)};
        out = any ? out.Intersect(r) : r;
        any = true;
    }
    return any;
}

} // namespace engine::ui
