#pragma once
// The transition driver: freezes the old screen on a full-screen quad drawn above everything, lets an effect
// load the next scene and animate a shader from the old picture to the new one, waits until the new scene
// says it is ready, then removes itself.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/transitions/transition_surface.h"
#include "platform/math/vec.h"
#include "platform/routine/routine.h"
#include "platform/scene/registry.h"

namespace Tovelk::Game::Transition {

class TransitionKit;

// An effect: names its shader and runs its own steps once the old screen is frozen.
class TransitionKitDelegate {
  public:
    virtual ~TransitionKitDelegate() = default;
    virtual std::string shaderForTransition() = 0;
    virtual void* meshForDisplay() { return nullptr; }  // the driver always uses its own quad
    virtual engine::Routine onScreenObscured(TransitionKit& transitionKit) = 0;
};

struct QuadVertex {
    engine::Vec3 position;
    engine::Vec2 uv;
};
struct FullScreenQuad {
    std::array<QuadVertex, 4> vertices;
    std::array<int, 6> triangles;
};
// The quad that an orthographic camera of half-height 5 sees edge to edge on a screen of this size.
FullScreenQuad BuildFullScreenQuad(int screenWidth, int screenHeight);

class TransitionKit : public engine::Component {
    GLOMPER_COMPONENT(TransitionKit)
  public:
    static constexpr int _transitionKitLayer = 31;

    std::function<void()> onScreenObscured;
    std::function<void()> onTransitionComplete;
    static inline bool keepTransitionKitInstance = false;
    bool useUnscaledDeltaTime = false;
    std::any context;
    bool readyToNextScene = false;

    // The current driver, found or created on first use.
    static TransitionKit& instance();
    // The current driver without creating one (null when no transition runs).
    static TransitionKit* Current();

    void transitionWithDelegate(std::shared_ptr<TransitionKitDelegate> transitionKitDelegate);
    float deltaTime() const;
    engine::Routine tickProgressPropertyInMaterial(float duration, bool reverseDirection);
    engine::Routine waitForLevelToLoad(std::string nameLevel);
    void makeTextureTransparent();

    // What the effects draw with: the quad's material, the driver's camera and the screen captures.
    TransitionSurface& surface();
    bool running() const { return delegate_ != nullptr; }
    TransitionKitDelegate* currentDelegate() const { return delegate_.get(); }

    // Tests install a surface that records instead of drawing; null restores the renderer's.
    static void SetSurfaceFactory(std::function<std::unique_ptr<TransitionSurface>(TransitionKit&)> f);

    void OnDestroy() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    engine::Routine SetUp();
    void CleanUp();

    static inline TransitionKit* _instance = nullptr;
    std::shared_ptr<TransitionKitDelegate> delegate_;
    std::unique_ptr<TransitionSurface> surface_;
};

}  // namespace Tovelk::Game::Transition
