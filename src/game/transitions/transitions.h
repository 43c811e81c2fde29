/*
 * Declares the effects as small sets of settings that the driver runs through
 * TransitionKitDelegate. A reveal supplies its shader name, inputs, duration and scene through
 * virtual methods, and RevealTransition does the sequencing; FadeColorTransition has its own
 * routine. Set the fields before handing an effect to the driver, since they are read while it
 * runs.
 */
#pragma once
// The four transition effects: three reveals from the old picture to the new scene, and a colour fade.
#include <optional>
#include <string>

#include "game/transitions/transition_kit.h"
#include "platform/math/vec.h"

namespace Tovelk::Game::Transition {

// Shared steps of the reveals: hide the loading panel, load and wait for the next scene, capture it, animate.
class RevealTransition : public TransitionKitDelegate {
  public:
    engine::Routine onScreenObscured(TransitionKit& transitionKit) override;

  protected:
    // Called once, before the loading panel is hidden and the animation starts; _Progress is
    // driven separately by the tick.
    virtual void SetInputs(TransitionSurface& surface) = 0;
    virtual float Duration() const = 0;
    // Refers to the effect's own field; an empty or absent name skips the load and the wait.
    virtual const std::optional<std::string>& NextScene() const = 0;
};

class CircleOpeningTransition : public RevealTransition {
  public:
    static constexpr const char* kShader = "Tovelk/Transitions/CircleOpening";
    // Seconds from the first to the last animation step; loading and waiting come on top.
    float duration = 0.5f;
    float smoothstep = 0.3f;
    bool opening = false;
    std::optional<std::string> nextScene;
    std::string shaderForTransition() override { return kShader; }

  protected:
    void SetInputs(TransitionSurface& surface) override;
    float Duration() const override { return duration; }
    const std::optional<std::string>& NextScene() const override { return nextScene; }
};

class DirectionalWipeTransition : public RevealTransition {
  public:
    static constexpr const char* kShader = "Tovelk/Transitions/DirectionalWipe";
    float smoothness = 0.2f;
    engine::Vec4 direction{1, 1, 0, 0};
    float duration = 0.5f;
    std::optional<std::string> nextScene;
    std::string shaderForTransition() override { return kShader; }

  protected:
    void SetInputs(TransitionSurface& surface) override;
    float Duration() const override { return duration; }
    const std::optional<std::string>& NextScene() const override { return nextScene; }
};

class WindTransition : public RevealTransition {
  public:
    static constexpr const char* kShader = "Tovelk/Transitions/Wind";
    float duration = 0.5f;
    float size = 0.2f;
    std::optional<std::string> nextScene;
    std::string shaderForTransition() override { return kShader; }

  protected:
    void SetInputs(TransitionSurface& surface) override;
    float Duration() const override { return duration; }
    const std::optional<std::string>& NextScene() const override { return nextScene; }
};

class FadeColorTransition : public TransitionKitDelegate {
  public:
    static constexpr const char* kShader = "Tovelk/Transitions/FadeColor";
    engine::Color fadeToColor = engine::Color::Black();
    // Length in seconds of each of the two fades, so 0.5 gives 1 s of fading plus the hold and the
    // wait.
    float duration = 0.5f;
    // Seconds the full colour is held; 0 or less skips the hold.
    float fadedDelay = 0;
    std::optional<std::string> nextScene;
    std::string shaderForTransition() override { return kShader; }
    engine::Routine onScreenObscured(TransitionKit& transitionKit) override;
};

}  // namespace Tovelk::Game::Transition
