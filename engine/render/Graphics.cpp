/*
 * Keeps the process-wide lists of enabled renderers and canvas layers and builds frames from them.
 * A frame first judges the objects reported as changed in place: one that can be seen marks the
 * redraw state, the others are forgotten. If the back end already holds the current generation,
 * its last picture is shown again. Otherwise each camera draws its sorted renderers and then its
 * own canvases, and the canvases without a camera follow. Building also records which renderers
 * were in view, and the next judging of changes relies on that record.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Redraw.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sorting.h"

namespace engine {
namespace {
std::vector<Renderer*>& Rs() {
    // Never freed: a renderer destroyed at exit still leaves it.
    static auto* r = new std::vector<Renderer*>;
    return *r;
}
std::vector<CanvasLayer*>& Cs() {
    static std::vector<CanvasLayer*> c;
    return c;
}
FrameStats g_stats;
int64_t g_framesBuilt = 0, g_framesShownAgain = 0;
// GW_BUILD_EVERY_FRAME builds every frame, changed or not (to measure what the still frames save).
bool BuildEveryFrame() { return std::getenv("GW_BUILD_EVERY_FRAME") != nullptr; }
std::atomic<uint64_t> g_seq{0};

// The world rectangles the cameras show into `backend`, a pixel wider (an edge that rounds into
// the picture).
struct WorldView {
    Vec2 lo, hi;
};
// A camera without a positive scale is left out, which also keeps the division by it valid. The
// centre includes the draw offset because RenderFrame shifts the drawn view by the same amount.
std::vector<WorldView> CameraViews(const RenderBackend& backend) {
    std::vector<WorldView> out;
    for (Camera* cam : Camera::allCameras()) {
        const ViewportRect vr = cam->rect();
        const float ppu = cam->pixelsPerUnit();
        if (ppu <= 0) continue;
        Vec3 cp = cam->gameObject()->position();
        const Vec2 c{cp.x + cam->drawOffset().x, cp.y + cam->drawOffset().y};
        // Half the viewport in pixels plus one, turned into world units: a full-width camera on an
        // 800 pixel wide back end at 100 pixels per unit gets (400 + 1) / 100 = 4.01 units to each
        // side.
        const Vec2 half{(vr.w * float(backend.width()) * 0.5f + 1) / ppu, (vr.h * float(backend.height()) * 0.5f + 1) / ppu};
        out.push_back({{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}});
    }
    return out;
}
bool Meets(Vec2 lo, Vec2 hi, const WorldView& v) { return lo.x <= v.hi.x && hi.x >= v.lo.x && lo.y <= v.hi.y && hi.y >= v.lo.y; }
// A renderer that cannot tell its bounds counts as in view, so an unknown extent leads to a redraw
// and not to a stale picture.
bool InView(const Renderer& r, const std::vector<WorldView>& views) {
    Vec2 lo, hi;
    if (!r.WorldBounds(lo, hi)) return true;
    for (const WorldView& v : views)
        if (Meets(lo, hi, v)) return true;
    return false;
}

// Looks up the parents for a canvas, then down the whole subtree, since moving an object moves its
// children too. A camera anywhere below also counts, because moving it shifts everything it shows.
bool ChangeSeen(const Object& changed, const std::vector<WorldView>& views) {
    // Under a canvas the picture is laid out by the canvas: always seen.
    for (const Object* a = &changed; a; a = a->parent())
        for (const auto& c : a->components())
            if (dynamic_cast<const CanvasLayer*>(c.get())) return true;
    std::vector<const Object*> open{&changed};
    while (!open.empty()) {
        const Object* o = open.back();
        open.pop_back();
        for (const auto& c : o->components()) {
            const Component* k = c.get();
            if (dynamic_cast<const Camera*>(k) || dynamic_cast<const CanvasLayer*>(k)) return true;
            auto* r = dynamic_cast<const Renderer*>(k);
            if (!r) continue;
            // Where the last built frame drew it, or where it would draw now.
            if (r->inViewAtLastBuild()) return true;
            if (r->isVisible() && InView(*r, views)) return true;
        }
        for (size_t i = 0; i < o->childCount(); ++i) open.push_back(o->GetChild(i));
    }
    return false;
}

// Taking the list empties the question for this frame: a change is either turned into a mark here
// or dropped. One visible change is enough, as the whole frame is rebuilt anyway.
void JudgeChangesInPlace(const RenderBackend& backend) {
    const std::vector<const Object*> changed = Redraw::TakeChangedAt();
    if (changed.empty()) return;
    const std::vector<WorldView> views = CameraViews(backend);
    for (const Object* o : changed)
        if (ChangeSeen(*o, views)) {
            Redraw::Mark();
            return;
        }
}
} // namespace

// Accepts three or four numbers; [1, 0.5, 0] gets alpha 1. Everything is checked before `out` is
// written, so a malformed value leaves the caller's colour as it was.
bool ReadColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || (j.size() != 4 && j.size() != 3)) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

// The rank is stored beside the name because sorting compares ranks many times a frame; the two
// have to change together.
void Renderer::SetSortingLayerName(const std::string& name) {
    Redraw::Set(sortingLayer_, name);
    layerRank_ = SortingLayers::Rank(name);
}

void Renderer::OnEnable() {
    Redraw::Mark();
    // A new sequence number on each enable puts a re-enabled renderer after its equals in the draw
    // order. The rank is looked up again here as well.
    seq_ = ++g_seq;
    layerRank_ = SortingLayers::Rank(sortingLayer_);
    Graphics::AddRenderer(this);
}

void Renderer::OnDisable() {
    Redraw::Mark();
    Graphics::RemoveRenderer(this);
}

Renderer::~Renderer() { Graphics::RemoveRenderer(this); }

void Renderer::ReadFields(const nlohmann::json& f) {
    if (f.contains("sortingLayer") && f["sortingLayer"].is_string()) SetSortingLayerName(f["sortingLayer"].get<std::string>());
    if (f.contains("sortingOrder") && f["sortingOrder"].is_number_integer()) sortingOrder_ = f["sortingOrder"].get<int>();
    if (f.contains("color")) ReadColor(f["color"], color_);
    if (f.contains("material") && f["material"].is_string()) material_ = f["material"].get<std::string>();
}

// The list is unordered (a removal moves the last renderer into the gap): the draw order comes
// from sorting, whose last key, the enable sequence, is unique.
void Graphics::AddRenderer(Renderer* r) {
    if (r->graphicsSlot_ != Renderer::kNoSlot) return;
    auto& v = Rs();
    r->graphicsSlot_ = v.size();
    v.push_back(r);
}
// Constant time, thanks to the slot kept in the renderer. Calling it twice is harmless, which
// matters because both OnDisable and the destructor do.
void Graphics::RemoveRenderer(Renderer* r) {
    size_t i = r->graphicsSlot_;
    if (i == Renderer::kNoSlot) return;
    auto& v = Rs();
    v[i] = v.back();
    v[i]->graphicsSlot_ = i;
    v.pop_back();
    // Has to come last: when r is itself the last entry, the line that updates the moved
    // renderer's slot writes to r, and this reset must win.
    r->graphicsSlot_ = Renderer::kNoSlot;
}
void Graphics::AddCanvasLayer(CanvasLayer* c) {
    auto& v = Cs();
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}
void Graphics::RemoveCanvasLayer(CanvasLayer* c) { std::erase(Cs(), c); }
const std::vector<CanvasLayer*>& Graphics::canvasLayers() { return Cs(); }
const FrameStats& Graphics::lastFrame() { return g_stats; }

// Filters by visibility and the camera's layer mask only; position is not tested, so renderers
// outside the view are returned too.
std::vector<Renderer*> Graphics::VisibleRenderers(const Camera& cam) {
    struct Item { Renderer* r; float z; };
    std::vector<Item> items;
    items.reserve(Rs().size());
    uint32_t mask = cam.cullingMask();
    for (Renderer* r : Rs()) {
        if (!r->isVisible()) continue;
        int layer = r->gameObject()->layer();
        // Layer 5 is drawn only if bit 5 of the mask is set. Layers outside 0 to 31 have no bit,
        // so they pass unfiltered, and the range test keeps the shift defined.
        if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
        items.push_back({r, r->gameObject()->position().z});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingLayerRank() != b.r->sortingLayerRank()) return a.r->sortingLayerRank() < b.r->sortingLayerRank();
        if (a.r->sortingOrder() != b.r->sortingOrder()) return a.r->sortingOrder() < b.r->sortingOrder();
        // Larger z is drawn first and so ends up behind smaller z.
        if (a.z != b.z) return a.z > b.z;
        return a.r->drawSeq() < b.r->drawSeq();
    });
    std::vector<Renderer*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.r);
    return out;
}

void Graphics::RenderFrame(RenderBackend& backend) {
    // Changes that no camera shows are dropped here; one that a camera shows counts.
    JudgeChangesInPlace(backend);
    // Nothing drawn changed since this back end's last frame: it shows that picture again.
    const uint64_t generation = Redraw::generation();
    // The order of the tests matters: ShowLastFrame is asked only when the generation matches, and
    // if it cannot show the picture the frame is built after all. A frame shown again leaves
    // g_stats at the values of the last built one.
    if (backend.builtGeneration() == generation && !BuildEveryFrame() && backend.ShowLastFrame()) {
        ++g_framesShownAgain;
        return;
    }
    g_stats = {};
    backend.Clear(Color::Black());
    // Each visible canvas with its order and camera, asked once a frame (each question walks the
    // canvas's parents).
    struct Layer {
        CanvasLayer* c;
        int order;
        Camera* camera;
    };
    std::vector<Layer> canvases;
    for (CanvasLayer* c : Cs())
        if (c->layerVisible()) canvases.push_back({c, c->layerOrder(), c->layerCamera()});
    // Stable, so canvases of equal order keep the order in which they were added.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    auto cams = Camera::allCameras();
    // Which renderers this frame draws within a camera's view: a later change of one of them
    // counts wherever it moves.
    for (Renderer* r : Rs()) r->inViewAtLastBuild_ = false;
    const std::vector<WorldView> views = CameraViews(backend);
    for (Camera* cam : cams) {
        ++g_stats.cameras;
        ViewportRect vr = cam->rect();
        ScreenRect clip{vr.x * backend.width(), vr.y * backend.height(), vr.w * backend.width(), vr.h * backend.height()};
        if (cam->clearFlags() == CameraClearFlags::SolidColor) {
            backend.SetClip(nullptr);
            backend.FillRect(clip, Color{cam->backgroundColor().r, cam->backgroundColor().g, cam->backgroundColor().b, 1});
        }
        // The clip holds for this camera's renderers; it is lifted again before the canvases,
        // which draw unclipped.
        backend.SetClip(&clip);
        Vec3 cp = cam->gameObject()->position();
        cp.x += cam->drawOffset().x;
        cp.y += cam->drawOffset().y;
        RenderView view{backend, *cam, cp.xy(), {clip.x + clip.w * 0.5f, clip.y + clip.h * 0.5f}, cam->pixelsPerUnit()};
        for (Renderer* r : VisibleRenderers(*cam)) {
            // Tested against the views of all cameras at once, so a renderer that several cameras
            // draw needs no second test once the flag is set.
            if (!r->inViewAtLastBuild_) r->inViewAtLastBuild_ = InView(*r, views);
            // One failing renderer costs only its own picture: the error is logged and the rest of
            // the frame goes on. It is still counted in the statistics.
            try {
                r->Draw(view);
            } catch (const std::exception& e) {
                Console::Exception(std::string("[Render] Exception drawing ") + r->gameObject()->name() + ": " + e.what());
            }
            ++g_stats.renderers;
        }
        backend.SetClip(nullptr);
        // A canvas bound to a camera that is not in the camera list is drawn neither here nor in
        // the last pass, which takes only those with no camera.
        for (const Layer& l : canvases)
            if (l.camera == cam) {
                l.c->DrawLayer(backend);
                ++g_stats.canvases;
            }
    }
    backend.SetClip(nullptr);
    for (const Layer& l : canvases)
        if (!l.camera) {
            l.c->DrawLayer(backend);
            ++g_stats.canvases;
        }
    backend.SetClip(nullptr);
    backend.EndFrame();
    // Stores the generation read before drawing, not the current one, so a mark made while drawing
    // still makes the next frame count as changed.
    backend.SetBuiltGeneration(generation);
    ++g_framesBuilt;
}

int64_t Graphics::framesBuilt() { return g_framesBuilt; }
int64_t Graphics::framesShownAgain() { return g_framesShownAgain; }

// Goes through RenderFrame like any other frame, so a screenshot also shows up in the frame
// counters. Returns false without drawing when the surface cannot hold pixels.
bool Graphics::SaveScreenshot(const std::string& file) {
    SoftwareBackend sb(Screen::width(), Screen::height());
    if (!sb.drawsPixels()) return false;
    RenderFrame(sb);
    return sb.SavePng(file);
}

} // namespace engine
