#pragma once
// The size of what is drawn: the game's picture in the window's drawable (high DPI) pixels, or a fixed
// size headless. The game is made for landscape phones: a window narrower than 4:3 or wider than 21:9
// shows the picture at the nearest of those shapes, centred, with black bars around it.
#include <functional>

namespace engine {

// Where the picture sits in a drawable of that size: left and top offsets and the picture's size.
struct PictureArea {
    int x = 0, y = 0, width = 1, height = 1;
};

// Insets of the safe part of the picture, in picture pixels (see Screen::safeInsets).
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SafeInsets&) const = default;
};

class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() {
        return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    }
    static bool fullScreen() { return fullScreen_; }
    // Window module use (and tests that want another headless size).
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetFullScreenFlag(bool f) {
        const bool changed = f != fullScreen_;
        fullScreen_ = f;
        if (changed && fullScreenListener_) fullScreenListener_(f);
    }
    // Asks the window for full screen or a window; without a window only the flag changes.
    static void SetFullScreen(bool on) {
        if (fullScreenSwitch_)
            fullScreenSwitch_(on);
        else
            SetFullScreenFlag(on);
    }
    // The window module's switch, and one listener told of every change (F11, Alt+Enter, a setting).
    static void SetFullScreenSwitch(std::function<void(bool)> fn) { fullScreenSwitch_ = std::move(fn); }
    static void SetFullScreenListener(std::function<void(bool)> fn) { fullScreenListener_ = std::move(fn); }

    static constexpr float kMinAspect = 4.0f / 3.0f, kMaxAspect = 21.0f / 9.0f;
    static PictureArea FitPicture(int drawableWidth, int drawableHeight);
    // The window module's record of where the picture sits, for turning pointer positions into picture
    // positions (origin at the picture's top-left).
    static void SetPictureOffset(int x, int y) {
        offsetX_ = x;
        offsetY_ = y;
    }
    static int offsetX() { return offsetX_; }
    static int offsetY() { return offsetY_; }

    // The part of the picture clear of a phone's notch, rounded corners or system bars, as insets in
    // picture pixels (all 0 on a desktop window). Screen pieces anchor to it; backgrounds still fill the
    // whole picture. Set by the platform backend that knows them (a phone, a browser).
    using Insets = SafeInsets;
    static Insets safeInsets() { return safeInsets_; }
    static void SetSafeInsets(Insets i) {
        auto clamp = [](int v) { return v > 0 ? v : 0; };
        safeInsets_ = {clamp(i.left), clamp(i.top), clamp(i.right), clamp(i.bottom)};
    }

  private:
    // Headless runs see the native phone picture: 1136 x 640.
    static inline int width_ = 1136, height_ = 640;
    static inline bool fullScreen_ = false;
    static inline std::function<void(bool)> fullScreenSwitch_, fullScreenListener_;
    static inline int offsetX_ = 0, offsetY_ = 0;
    static inline Insets safeInsets_{};
};

inline PictureArea Screen::FitPicture(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    PictureArea a{0, 0, w, h};
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect < kMinAspect) {
        a.height = static_cast<int>(static_cast<float>(w) / kMinAspect + 0.5f);
        a.y = (h - a.height) / 2;
    } else if (aspect > kMaxAspect) {
        a.width = static_cast<int>(static_cast<float>(h) * kMaxAspect + 0.5f);
        a.x = (w - a.width) / 2;
    }
    if (a.width < 1) a.width = 1;
    if (a.height < 1) a.height = 1;
    return a;
}

}  // namespace engine
