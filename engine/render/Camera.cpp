/*
 * Keeps a list of the enabled cameras and converts points between world units, screen pixels and
 * viewport fractions. Enabling a camera puts it in the shared list with a new sequence number and
 * disabling takes it out; allCameras() filters and sorts that list, and main() searches the sorted
 * result. The viewport conversions are built on the screen ones, so both use the same scale and
 * centre.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Cams() {
    static std::vector<Camera*> c;
    return c;
}
uint64_t g_camSeq = 0;
} // namespace

float Camera::aspect() const {
    float h = pixelHeight();
    return h > 0 ? pixelWidth() / h : 1.0f;
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = gameObject()->position();
    float ppu = pixelsPerUnit();
    float ox = Screen::width() * rect_.x + pixelWidth() * 0.5f;
    float oy = Screen::height() * rect_.y + pixelHeight() * 0.5f;
    // On a 1280x720 screen with a full rect and size 5, one unit is 720 / 10 = 72 pixels: with the
    // camera at the origin, world (1, 2) lands at (640 + 72, 360 + 144) = (712, 504).
    return {ox + (w.x - c.x) * ppu, oy + (w.y - c.y) * ppu, w.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec3 c = gameObject()->position();
    float ppu = pixelsPerUnit();
    float ox = Screen::width() * rect_.x + pixelWidth() * 0.5f;
    float oy = Screen::height() * rect_.y + pixelHeight() * 0.5f;
    return {c.x + (s.x - ox) / ppu, c.y + (s.y - oy) / ppu, c.z + s.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 s = WorldToScreenPoint(w);
    float x0 = Screen::width() * rect_.x, y0 = Screen::height() * rect_.y;
    return {(s.x - x0) / pixelWidth(), (s.y - y0) / pixelHeight(), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    float x0 = Screen::width() * rect_.x, y0 = Screen::height() * rect_.y;
    return ScreenToWorldPoint({x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z});
}

void Camera::OnEnable() {
    Redraw::Mark();
    // Renewed on each enable, so among equal depths a camera switched off and on again sorts last.
    seq_ = ++g_camSeq;
    auto& c = Cams();
    if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
}

void Camera::OnDisable() {
    Redraw::Mark();
    std::erase(Cams(), this);
}

void Camera::ReadFields(const nlohmann::json& f) {
    // The setter keeps the size at 1e-4 or more, so pixelsPerUnit() never divides by zero.
    if (f.contains("orthographicSize") && f["orthographicSize"].is_number()) SetOrthographicSize(f["orthographicSize"].get<float>());
    if (f.contains("depth") && f["depth"].is_number()) depth_ = f["depth"].get<float>();
    if (f.contains("clearFlags") && f["clearFlags"].is_number_integer()) {
        int v = f["clearFlags"].get<int>();
        if (v >= 0 && v <= 2) clearFlags_ = static_cast<CameraClearFlags>(v);
    }
    if (f.contains("background") && f["background"].is_array() && f["background"].size() == 4) {
        auto& b = f["background"];
        if (b[0].is_number() && b[1].is_number() && b[2].is_number() && b[3].is_number())
            background_ = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
}

Camera* Camera::main() {
    // Searches in drawing order, so of several tagged cameras the one with the lowest depth wins.
    for (Camera* c : allCameras())
        if (c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cams())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->seq_ < b->seq_;
    });
    return out;
}

} // namespace engine
