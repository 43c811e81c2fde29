#pragma once
// Level 8: two platforms stand still until the third star of the attempt is counted, then move for the
// rest of the attempt; a restart stops them again.
#include "game/levels/level_base.h"

namespace Tovelk::Game::Model {
class Platform;
}

namespace Tovelk::Glomper::Game::Level {

class Level8 : public LevelBase {
    GLOMPER_COMPONENT(Level8)
  public:
    static constexpr int STARS_TO_RELEASE = 3;

    Tovelk::Game::Model::Platform* platform1 = nullptr;
    Tovelk::Game::Model::Platform* platform2 = nullptr;

    void Update() override;
    engine::Routine MoreRestart() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;
};

}  // namespace Tovelk::Glomper::Game::Level
