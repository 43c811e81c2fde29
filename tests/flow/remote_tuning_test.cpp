// A level's speeds follow the remote configuration the native side serves (the file --remote-config
// names), read when the level starts after the menu fetched it; a value that is not a number keeps the
// level's own speed.
#include <fstream>

#include "flow_fixture.h"
#include "game/mechanisms/button.h"
#include "game/mechanisms/platform.h"
#include "platform/physics/body_component.h"

using Tovelk::Game::Model::Button;
using Tovelk::Game::Model::Platform;

namespace flow {
namespace {

class RemoteTuningTest : public FlowTest {
  protected:
    void Serve(const std::string& text) { std::ofstream(dir_ / "remote_config.json") << text; }

    // Level 4's ferry, set going by its lever, timed mid-way where it runs at full speed.
    float FerrySpeed() {
        auto* ferryObject = engine::SceneObject::Find("Ferry");
        Platform* ferry = ferryObject ? ferryObject->GetComponent<Platform>() : nullptr;
        if (!ferry || !ferry->fsBody || !ferry->button) return -1;
        auto* lever = ferry->button->GetComponent<Button>();
        if (!lever) return -1;
        lever->state = true;
        b2Body* body = ferry->fsBody->ExistingBody();
        const bool midWay = RunUntil(
            [&] { return body && body->GetPosition().x > 42.7f && body->GetPosition().x < 44.3f; }, 600);
        return midWay ? std::abs(body->GetLinearVelocity().x) : -1;
    }
};

TEST_F(RemoteTuningTest, AServedSpeedDrivesTheFerry) {
    Serve(R"({"level_4": {"show_banner": false, "in_level": {"speedPlat": 4.0}}})");
    EnterFromGrid(4);
    if (HasFatalFailure()) return;
    EXPECT_NEAR(FerrySpeed(), 4.0f, 1e-3f);
}

TEST_F(RemoteTuningTest, ASpeedThatIsNotANumberKeepsTheLevelsOwnAndSaysSo) {
    Serve(R"({"level_4": {"in_level": {"speedPlat": "fast"}}})");
    engine::LogCapture log;
    EnterFromGrid(4);
    if (HasFatalFailure()) return;
    EXPECT_NEAR(FerrySpeed(), 2.2f, 1e-3f);
    EXPECT_TRUE(log.Contains("in_level.speedPlat is not a number (\"fast\"); the scene's speed stays"));
}

TEST_F(RemoteTuningTest, WithoutAServedValueTheBuiltInSpeedHolds) {
    EnterFromGrid(4);
    if (HasFatalFailure()) return;
    EXPECT_NEAR(FerrySpeed(), 2.2f, 1e-3f);
}

}  // namespace
}  // namespace flow
