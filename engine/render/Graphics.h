#pragma once
// The frame renderer: every camera in depth order clears (by its flags) and draws the world
// renderers it sees sorted by layer, order and depth, then the canvases bound to it; canvases
// without a camera draw last, over everything. Screenshots of the current frame work with or
// without a window.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class RenderBackend;

// A UI canvas as the renderer sees it (engine/ui implements it).
class CanvasLayer {
public:
    virtual ~CanvasLayer() = default;
    virtual Camera* layerCamera() const = 0; // null: drawn over every camera
    virtual int layerOrder() const = 0;
    virtual bool layerVisible() const = 0;
    virtual void DrawLayer(RenderBackend& backend) = 0;
};

struct FrameStats {
    int cameras = 0;
    int renderers = 0;
    int canvases = 0;
};

class Graphics {
public:
    static void AddRenderer(Renderer* r);
    static void RemoveRenderer(Renderer* r);
    static void AddCanvasLayer(CanvasLayer* c);
    static void RemoveCanvasLayer(CanvasLayer* c);
    static const std::vector<CanvasLayer*>& canvasLayers();

    // Draws one frame into the back end. When nothing drawn has changed (Redraw) since the
    // frame last built into it and the back end still shows that frame, the frame is not built.
    static void RenderFrame(RenderBackend& backend);
    // Frames built, and frames that stood as the last picture without being built.
    static int64_t framesBuilt();
    static int64_t framesShownAgain();
    static const FrameStats& lastFrame();
    // Draws the current frame at screen size into an offscreen surface and writes it as PNG.
    // The window uses its own last frame instead (Display::SaveScreenshot).
    static bool SaveScreenshot(const std::string& file);
    // Sorted world renderers that a camera draws (for tests and tools).
    static std::vector<Renderer*> VisibleRenderers(const Camera& cam);
};

} // namespace engine
