#pragma once
// A demo loop of two scenes that goes through every transition and an in-place restart, the way the
// screens and the level do it: drop and load collections behind the loading panel, then transition.
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/routine/routine.h"
#include "platform/scene/registry.h"

namespace Tovelk::Game::Transition {

class TransitionDemoFlow : public engine::Component {
    GLOMPER_COMPONENT(TransitionDemoFlow)
  public:
    std::vector<std::string> collections;  // what this scene needs
    std::string otherScene;
    std::vector<std::string> otherCollections;
    float holdTime = 1.5f;                  // seconds each picture stays before the next step
    engine::SceneObject* roller = nullptr;  // moved by the scene; put back by the restart

    // Steps of the loop, run-wide (the flow object is rebuilt with each scene).
    static inline int step = 0;
    static void ResetLoop() { step = 0; }
    // Tests that drive transitions by hand hold the loop (and the roller) still.
    static inline bool paused = false;

    void Start() override;
    void Update() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    engine::Routine Run();
    engine::Routine Restart();
    void ChangeScene(int kind);
    engine::Vec3 rollerStart_;
};

}  // namespace Tovelk::Game::Transition
