#pragma once
// The size of what is drawn: the window's drawable size in pixels (high DPI), or a fixed size headless.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
    static bool fullScreen() { return fullScreen_; }
    // Window module use (and tests that want another headless size).
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetFullScreenFlag(bool f) { fullScreen_ = f; }

private:
    // Headless runs see the native phone picture: 1136 x 640.
    static inline int width_ = 1136, height_ = 640;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
