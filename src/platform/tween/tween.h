#pragma once
// Tweens: a value or a scale moved from one end to the other over a time, once, a number of times, or
// back and forth, with update and completion callbacks.
//
//   Tweens::Value(this, 1, 0, 1.5f).OnUpdate([this](float a) { SetAlpha(a); }).OnComplete([this] { Done();
//   }); Tweens::Scale(button, {1.1f, 1.1f, 0}, 0.5f).PingPong();   // back and forth without end
//
// Tweens advance once per frame at the start of the frame, in scaled time unless told otherwise. A tween
// with an owner stops silently (no completion) once the owner is destroyed; a scale tween also stops
// when its target object goes. Callbacks may start or cancel tweens.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/math/vec.h"
#include "platform/scene/object.h"

namespace engine {

class SceneObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine };

enum class TweenLoop {
    Restart,   // every pass runs from the start to the end
    PingPong,  // passes alternate: start to end, then end to start
};

using TweenId = std::uint64_t;

struct TweenState;

// A handle to set up a tween after creating it; every setter returns the handle for chaining. Setters on
// a finished or cancelled tween do nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}

    TweenHandle& OnUpdate(std::function<void(float value)> fn);
    TweenHandle& OnComplete(std::function<void()> fn);
    // Number of passes; 0 or less repeats without end (the completion callback then never runs).
    TweenHandle& Loops(int count, TweenLoop type = TweenLoop::Restart);
    // Back and forth; a count of passes (each direction is one), 0 or less for no end.
    TweenHandle& PingPong(int passes = 0) { return Loops(passes, TweenLoop::PingPong); }
    TweenHandle& SetEase(Ease e);
    // Seconds to wait before the first pass.
    TweenHandle& Delay(float seconds);
    // Run on unscaled time, so the tween moves while the time scale is 0.
    TweenHandle& Unscaled(bool on = true);

    TweenId id() const;
    bool IsActive() const;
    void Cancel();

  private:
    std::weak_ptr<TweenState> state_;
};

class Tweens {
  public:
    // A float from `from` to `to`; OnUpdate receives the value.
    static TweenHandle Value(const Object* owner, float from, float to, float seconds);
    // The target's local scale from its current value to `to`; OnUpdate receives the progress 0..1.
    static TweenHandle Scale(SceneObject* target, Vec3 to, float seconds);

    static void Cancel(TweenId id);
    // Cancels every tween owned by or targeting `owner`.
    static void Cancel(const Object* owner);
    static void CancelAll();
    static bool IsTweening(const Object* owner);
    static std::size_t Count();

    // Advances every tween by one frame (called by the engine at the start of each frame).
    static void Tick(float scaledDt, float unscaledDt);
    static float Evaluate(Ease e, float t);
};

}  // namespace engine
