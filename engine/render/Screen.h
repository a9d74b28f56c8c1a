#pragma once
// The size of the screen in pixels. Screen coordinates everywhere in the engine are pixels with
// the origin at the bottom-left corner and y growing upwards. Headless runs use a virtual screen
// (1280x720 unless set); a window updates the size when it is resized.
namespace engine {

class Screen {
public:
    // Read inline: every world-to-screen mapping asks for both.
    static int width() { return w_; }
    static int height() { return h_; }
    static void SetSize(int w, int h);
    static bool fullScreen();
    static void SetFullScreenFlag(bool on); // set by the window

private:
    static inline int w_ = 1280;
    static inline int h_ = 720;
};

} // namespace engine
