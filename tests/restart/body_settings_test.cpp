// A level restart destroys the bodies it lists and builds them again: the new bodies must carry the
// settings the scene gave the old ones, not the physics defaults.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/levels/level_base.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

using namespace Tovelk::Glomper::Game;

namespace {

// A copy of the values, which stays valid after the body is destroyed. Equality compares the
// floats exactly, so a setting must come back unchanged and not merely close.
struct BodySettings {
    b2BodyType type;
    bool bullet, fixedRotation, sensor;
    float linearDamping, angularDamping, gravityScale;
    bool operator==(const BodySettings&) const = default;
};
// Lets a failed comparison print the settings by name.
std::ostream& operator<<(std::ostream& os, const BodySettings& s) {
    return os << "{type " << s.type << ", bullet " << s.bullet << ", fixedRotation " << s.fixedRotation
              << ", sensor " << s.sensor << ", damping " << s.linearDamping << "/" << s.angularDamping
              << ", gravityScale " << s.gravityScale << "}";
}
// A body counts as a sensor only if it has at least one fixture and all of them are sensors. One
// solid fixture makes the flag false, and so does having no fixture.
BodySettings SettingsOf(b2Body* b) {
    bool sensor = b->GetFixtureList() != nullptr;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) sensor = sensor && f->IsSensor();
    return {b->GetType(),          b->IsBullet(),          b->IsFixedRotation(), sensor,
            b->GetLinearDamping(), b->GetAngularDamping(), b->GetGravityScale()};
}

class BodyRestart : public support::RealLevelTest<> {
  protected:
    BodyRestart() : RealLevelTest("restart") {}

    // The restart button's way in: time running again, then the in-place restart.
    static void Restart() {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        auto* level = dynamic_cast<Level::LevelBase*>(Manager::LevelManager::Instance());
        ASSERT_TRUE(level);
        // Leaving PLAY first makes the check at the end meaningful, since only a restart that went
        // through brings the state back.
        Manager::GameManager::Instance()->SetGameState(Type::GameState::GAMEOVER);
        engine::Time::SetTimeScale(1);
        level->RestartLevel(false);
        support::Frames(5);
        ASSERT_EQ(Manager::GameManager::Instance()->gameState(), Type::GameState::PLAY);
    }
};

}  // namespace

TEST_F(BodyRestart, RebuiltBodiesKeepWhatTheSceneSet) {
    // One body with every setting off its default, a kinematic sensor, and one whose body component the
    // object adds itself (all defaults). Component order differs so both start orders are covered.
    ASSERT_NO_FATAL_FAILURE(support::AdoptScene(R"({"objects": [
      {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld"}]},
      {"name": "SoundPool", "components": [{"type": "SoundPool"}]},
      {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxShapeComponent", "size": [40, 1]},
        {"type": "PhysicsBodyComponent", "Type": "static"}]},
      {"name": "Tuned", "position": [-3, 2], "rotation": 30, "components": [
        {"type": "BoxShapeComponent", "size": [1, 1]},
        {"type": "PhysicsBodyComponent", "Type": "dynamic", "fixedRotation": true, "linearDamping": 0.7,
         "angularDamping": 2, "gravityScale": 0.25},
        {"type": "BaseObject", "initBodyType": "dynamic", "isBullet": true}]},
      {"name": "Trigger", "position": [0, 2], "components": [
        {"type": "BaseObject", "initBodyType": "kinematic", "isSensor": true},
        {"type": "BoxShapeComponent", "size": [1, 1]},
        {"type": "PhysicsBodyComponent", "Type": "kinematic", "angularDamping": 3, "gravityScale": 0}]},
      {"name": "Plain", "position": [3, 2], "components": [
        {"type": "CircleShapeComponent", "radius": 0.5}, {"type": "BaseObject"}]},
      {"name": "Level", "components": [{"type": "LevelBase", "bodyNeedRestart": ["Tuned", "Trigger", "Plain"]}]}
    ]})",
                                                "BodyRestart.json"));
    support::Frames(2);
    const std::vector<std::string> names = {"Tuned", "Trigger", "Plain"};
    // Taken from the first bodies, before any restart, as the reference for each later comparison.
    std::vector<BodySettings> atStart;
    for (const auto& n : names) {
        b2Body* b = support::BodyAt(n);
        ASSERT_TRUE(b) << n;
        atStart.push_back(SettingsOf(b));
    }
    // The scene's settings took effect on the first bodies.
    EXPECT_EQ(atStart[0], (BodySettings{b2_dynamicBody, true, true, false, 0.7f, 2, 0.25f}));
    // The fields are type, bullet, fixed rotation, sensor, linear and angular damping, and gravity
    // scale; Trigger sets damping 3 and gravity 0, so a fall back to 0 and 1 would show.
    EXPECT_EQ(atStart[1], (BodySettings{b2_kinematicBody, false, false, true, 0, 3, 0}));
    EXPECT_EQ(atStart[2], (BodySettings{b2_dynamicBody, false, false, false, 0, 0, 1}));
    // Half a second of physics moves the bodies on, so the restart has a changed state to undo.
    support::Frames(30);

    // The second round rebuilds bodies that were themselves rebuilt, which catches a setting that
    // survives one restart but is lost in the next.
    for (int restart = 1; restart <= 2; ++restart) {
        ASSERT_NO_FATAL_FAILURE(Restart());
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Looked up by name each time, because a restart destroys the old body and earlier
            // pointers no longer lead anywhere.
            b2Body* b = support::BodyAt(names[i]);
            ASSERT_TRUE(b) << names[i];
            EXPECT_EQ(SettingsOf(b), atStart[i]) << names[i] << " after restart " << restart;
        }
    }
    // The scene gives the rotation in degrees and Box2D reports radians, so 30 becomes about
    // 0.5236.
    EXPECT_NEAR(support::BodyAt("Tuned")->GetAngle(), 30 * b2_pi / 180, 1e-4f) << "back in its initial pose";
}

// Repeats the check on a level's own scene instead of one written for the test.
TEST_F(BodyRestart, TheDuelCageHangsStraightAfterARestart) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level20"));
    support::Frames(2);
    b2Body* cage = support::BodyAt("Cage");
    ASSERT_TRUE(cage);
    const BodySettings atStart = SettingsOf(cage);
    // Without this the comparison below could pass with the flag false both before and after, and
    // prove nothing about the cage.
    ASSERT_TRUE(atStart.fixedRotation) << "the scene makes the cage keep its rotation";
    ASSERT_NO_FATAL_FAILURE(Restart());
    cage = support::BodyAt("Cage");
    ASSERT_TRUE(cage);
    EXPECT_EQ(SettingsOf(cage), atStart);
}
