/*
 * Turns window events and simulated calls into input state that stays fixed during a frame.
 * HandleEvent and the Simulate* calls do not change that state; they put a Pending, stamped with
 * the current frame, in a queue. The getters call Sync first, and the first one in a new frame
 * clears the per-frame values and applies the queued events of earlier frames in order. Everything
 * lives in the single State behind S(), which has no lock, so events and queries must come from
 * one thread.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/render/EventPump.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
enum class Ev { Move, Down, Up, Scroll, Touch, KeyDown, KeyUp, Text };
struct Pending {
    Pending(Ev k, Vec2 p = {}, int b = 0) : kind(k), pos(p), button(b) {}
    Ev kind;
    Vec2 pos;
    int button = 0;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = 0;
    std::string text;
    int64_t frame = 0; // the frame it arrived in; seen from the next one
};

struct State {
    std::vector<Pending> pending;
    // The runtime and frame of the last Sync, while queuedRuntime is the one whose frame counter
    // stamped the latest queued event.
    const void* runtime = nullptr;
    const void* queuedRuntime = nullptr;
    // Differs from the frame 0 used when there is no runtime, so the very first Sync does not
    // return early.
    int64_t frame = -1;
    // held lasts from press to release, while down and up are cleared at every new frame. keys,
    // keysDown and keysUp follow the same scheme.
    bool held[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
    Vec2 mouse, mouseDelta, scroll;
    std::vector<Touch> touches;
    std::set<KeyCode> keys, keysDown, keysUp;
    std::string text;
    int listener = 0;
};
State& S() {
    static State s;
    return s;
}

// Folds the events of one finger within a frame into a single Touch by adding up the movement:
// from x 10 to 14 and then 20, the delta is 4 + 6 = 10.
void ApplyTouch(State& s, int finger, TouchPhase phase, Vec2 pos) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
    if (phase == TouchPhase::Began) {
        if (it == s.touches.end()) {
            s.touches.push_back({finger, pos, {0, 0}, TouchPhase::Began});
        } else {
            // A second start for a finger still listed reuses its entry, so a finger id appears at
            // most once in the list.
            it->deltaPosition = it->deltaPosition + (pos - it->position);
            it->position = pos;
            it->phase = TouchPhase::Began;
        }
        return;
    }
    if (it == s.touches.end()) return; // a move or end without a start is dropped
    it->deltaPosition = it->deltaPosition + (pos - it->position);
    it->position = pos;
    if (phase == TouchPhase::Moved) {
        // A touch that starts and moves in the same frame keeps Began; otherwise its start would
        // go unseen.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else {
        // The entry stays listed with its final phase for this frame; Sync removes it at the start
        // of the next one.
        it->phase = phase;
    }
}

// Starts a new frame when the runtime's frame has moved on: per-frame flags are cleared and the
// pending events applied in order.
void Sync() {
    auto& s = S();
    Runtime* rt = Runtime::Current();
    int64_t frame = rt ? rt->time().frameCount : 0;
    // Later getters in the same frame return here, so they see the same state as the first.
    if (rt == s.runtime && frame == s.frame) return;
    s.runtime = rt;
    s.frame = frame;
    for (int i = 0; i < 3; ++i) s.down[i] = s.up[i] = false;
    s.mouseDelta = {0, 0};
    s.scroll = {0, 0};
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    // Touches that ended were visible for one frame and go now. The rest become Stationary with no
    // movement until an event below changes them, so this must run before the events are applied.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.deltaPosition = {0, 0};
        t.phase = TouchPhase::Stationary;
    }
    std::vector<Pending> events, later;
    // An event queued in frame 7 is held back by a Sync in frame 7 and applied in frame 8. If the
    // runtime has changed since the last Queue, the stamps belong to another counter and cannot be
    // compared, so everything is applied.
    for (auto& e : s.pending) (e.frame < frame || rt != s.queuedRuntime ? events : later).push_back(std::move(e));
    s.pending = std::move(later);
    for (auto& e : events) {
        switch (e.kind) {
        case Ev::Move:
            // Movement adds up over the frame's events: from (10, 10) to (14, 10) and then (20,
            // 12), the delta is (10, 2). Presses and releases carry a position and count the same
            // way.
            s.mouseDelta = s.mouseDelta + (e.pos - s.mouse);
            s.mouse = e.pos;
            break;
        case Ev::Down:
            s.mouseDelta = s.mouseDelta + (e.pos - s.mouse);
            s.mouse = e.pos;
            // SimulateMouseDown passes its button on unchecked, so the range test guards the
            // arrays. A press and release in one frame set both down and up and leave held false.
            if (e.button >= 0 && e.button < 3) { s.down[e.button] = true; s.held[e.button] = true; }
            break;
        case Ev::Up:
            s.mouseDelta = s.mouseDelta + (e.pos - s.mouse);
            s.mouse = e.pos;
            // A release without a press before it moves the pointer but does not report the button
            // as up.
            if (e.button >= 0 && e.button < 3 && s.held[e.button]) { s.up[e.button] = true; s.held[e.button] = false; }
            break;
        case Ev::Scroll: s.scroll = s.scroll + e.pos; break;
        case Ev::Touch: ApplyTouch(s, e.finger, e.phase, e.pos); break;
        case Ev::KeyDown:
            // A second press of a key already held is ignored, so GetKeyDown does not fire again
            // before a release.
            if (!s.keys.count(e.key)) { s.keys.insert(e.key); s.keysDown.insert(e.key); }
            break;
        case Ev::KeyUp:
            if (s.keys.erase(e.key)) s.keysUp.insert(e.key);
            break;
        case Ev::Text: s.text += e.text; break;
        }
    }
}

void Queue(Pending p) {
    Runtime* rt = Runtime::Current();
    auto& s = S();
    if (rt != s.queuedRuntime) {
        s.queuedRuntime = rt;
    }
    p.frame = rt ? rt->time().frameCount : 0;
    s.pending.push_back(std::move(p));
}

// SDL counts y downwards from the top: in a window 600 high, y 100 becomes 500.
Vec2 FromSdl(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height() - y)}; }
// SDL numbers the middle button before the right one, so the order is mapped by name. HandleEvent
// drops the buttons that give -1.
int ButtonIndex(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}
} // namespace

bool Input::GetMouseButtonDown(int b) { Sync(); return b >= 0 && b < 3 && S().down[b]; }
bool Input::GetMouseButton(int b) { Sync(); return b >= 0 && b < 3 && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { Sync(); return b >= 0 && b < 3 && S().up[b]; }
Vec2 Input::mousePosition() { Sync(); return S().mouse; }
Vec2 Input::mousePositionDelta() { Sync(); return S().mouseDelta; }
Vec2 Input::mouseScrollDelta() { Sync(); return S().scroll; }
int Input::touchCount() { Sync(); return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    Sync();
    auto& t = S().touches;
    return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
std::vector<Touch> Input::touches() { Sync(); return S().touches; }

float Input::pinchDelta() {
    Sync();
    auto& s = S();
    float d = s.scroll.y * 40.0f;
    if (s.touches.size() == 2) {
        const Touch& a = s.touches[0];
        const Touch& b = s.touches[1];
        // Subtracting each delta recovers the previous positions. Touches now at x 100 and 200
        // that each moved 10 outwards were 80 apart and are 100 apart, which adds 20.
        float prev = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        float cur = Vec2::Distance(a.position, b.position);
        d += cur - prev;
    }
    return d;
}

bool Input::GetKey(KeyCode k) { Sync(); return S().keys.count(k) > 0; }
bool Input::GetKeyDown(KeyCode k) { Sync(); return S().keysDown.count(k) > 0; }
bool Input::GetKeyUp(KeyCode k) { Sync(); return S().keysUp.count(k) > 0; }
// Mouse buttons count as keys here.
bool Input::anyKeyDown() { Sync(); return !S().keysDown.empty() || S().down[0] || S().down[1] || S().down[2]; }
bool Input::backKeyDown() { Sync(); return S().keysDown.count(SDLK_ESCAPE) > 0 || S().keysDown.count(SDLK_AC_BACK) > 0; }
std::string Input::inputString() { Sync(); return S().text; }

void Input::Install() {
    auto& s = S();
    // A non-zero id means the listener was already added; a second one would queue every event
    // twice.
    if (s.listener) return;
    s.listener = EventPump::AddListener([](const SDL_Event& e) { HandleEvent(e); });
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: Queue({Ev::Move, FromSdl(e.motion.x, e.motion.y)}); break;
    case SDL_MOUSEBUTTONDOWN: {
        int b = ButtonIndex(e.button.button);
        if (b >= 0) Queue({Ev::Down, FromSdl(e.button.x, e.button.y), b});
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        int b = ButtonIndex(e.button.button);
        if (b >= 0) Queue({Ev::Up, FromSdl(e.button.x, e.button.y), b});
        break;
    }
    case SDL_MOUSEWHEEL: {
        float dx = e.wheel.preciseX, dy = e.wheel.preciseY;
        // SDL reports reversed signs for a flipped wheel ("natural" scrolling); turning them back
        // gives both settings the same meaning.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) { dx = -dx; dy = -dy; }
        Queue({Ev::Scroll, {dx, dy}});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window with y downwards: y 0.25 in a
        // height of 800 becomes 600.
        Pending p{Ev::Touch, {e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()}};
        p.finger = static_cast<int>(e.tfinger.fingerId);
        p.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        Queue(std::move(p));
        break;
    }
    case SDL_KEYDOWN:
        // The system's auto-repeat is dropped here, so holding a key queues one press.
        if (!e.key.repeat) { Pending p{Ev::KeyDown}; p.key = e.key.keysym.sym; Queue(std::move(p)); }
        break;
    case SDL_KEYUP: { Pending p{Ev::KeyUp}; p.key = e.key.keysym.sym; Queue(std::move(p)); break; }
    case SDL_TEXTINPUT: { Pending p{Ev::Text}; p.text = e.text.text; Queue(std::move(p)); break; }
    default: break;
    }
}

void Input::SimulateMouseMove(Vec2 pos) { Queue({Ev::Move, pos}); }
void Input::SimulateMouseDown(Vec2 pos, int b) { Queue({Ev::Down, pos, b}); }
void Input::SimulateMouseUp(Vec2 pos, int b) { Queue({Ev::Up, pos, b}); }
void Input::SimulateScroll(Vec2 d) { Queue({Ev::Scroll, d}); }
void Input::SimulateTouch(int finger, TouchPhase phase, Vec2 pos) {
    Pending p{Ev::Touch, pos};
    p.finger = finger;
    p.phase = phase;
    Queue(std::move(p));
}
void Input::SimulateKeyDown(KeyCode k) { Pending p{Ev::KeyDown}; p.key = k; Queue(std::move(p)); }
void Input::SimulateKeyUp(KeyCode k) { Pending p{Ev::KeyUp}; p.key = k; Queue(std::move(p)); }
void Input::SimulateText(const std::string& t) { Pending p{Ev::Text}; p.text = t; Queue(std::move(p)); }

// Keeps the listener id, because the listener itself stays registered and a later Install must
// still see that.
void Input::Reset() {
    auto& s = S();
    int l = s.listener;
    s = State{};
    s.listener = l;
}

} // namespace engine
