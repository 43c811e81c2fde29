// The remote tuning components against a remote configuration text: which targets each one tunes, and
// what stays when targets, the text or a value are missing.
#include "game/levels/config_levels.h"

#include "game/core/game_config.h"
#include "game/mechanisms/axe.h"
#include "game/mechanisms/platform.h"
#include "game/services/remote_config_manager.h"
#include "game_fixture.h"

using namespace Tovelk::Glomper::Game::Level;
using Tovelk::Game::Manager::RemoteConfigManager;
using Tovelk::Game::Model::Axe;
using Tovelk::Game::Model::Platform;
using Tovelk::Glomper::Game::Manager::GameConfig;

namespace {

class ConfigLevelsTest : public GameTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, because the manager object has to be created in the engine
        // that it prepares.
        GameTest::SetUp();
        remote = engine::SceneObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    }
    void TearDown() override {
        // The current level is static and outlives the test, so it is put back for whichever test
        // runs next.
        GameConfig::currentLevel = 0;
        GameTest::TearDown();
    }
    // A platform that never starts on its own (its object stays inactive), at speed 1.
    static Platform* NewPlatform(const char* name) {
        auto* o = engine::SceneObject::Create(name);
        o->SetActive(false);
        auto* p = o->AddComponent<Platform>();
        // Both speeds start at 1, so a speed of 1 in a later check means that no tuning reached
        // the platform.
        p->InputSpeed = p->InputSpeed2 = 1;
        return p;
    }
    // Stores the text under the level's key and makes that level current before the component
    // exists. The component does its work in the next frame, not when it is added, so the caller
    // must set the targets on the returned pointer before calling Frames.
    template <typename C>
    C* Tune(int level, const std::string& inLevel) {
        GameConfig::currentLevel = level;
        remote->AddConfigLevel(RemoteConfigManager::LevelKey(level), "{'in_level':" + inLevel + "}");
        auto* c = engine::SceneObject::Create("Tuning")->AddComponent<C>();
        return c;
    }
    RemoteConfigManager* remote = nullptr;
};

}  // namespace

TEST_F(ConfigLevelsTest, EachComponentWritesItsKeysIntoItsTargets) {
    Platform* a = NewPlatform("A");
    Platform* b = NewPlatform("B");
    Platform* c = NewPlatform("C");
    auto* axeObject = engine::SceneObject::Create("Axe");
    axeObject->SetActive(false);
    Axe* axe = axeObject->AddComponent<Axe>();

    Tune<ConfigLevel3>(3, "{'speedAxe':2.5}")->axe = axe;
    Frames(1);
    EXPECT_FLOAT_EQ(axe->speedMotor, 2.5f);

    auto* five = Tune<ConfigLevel5>(5, "{'speedPlat':6.0}");
    five->platform1 = a, five->platform2 = b, five->platform3 = c;
    Frames(1);
    for (Platform* p : {a, b, c}) {
        EXPECT_FLOAT_EQ(p->InputSpeed, 6.0f);
        EXPECT_FLOAT_EQ(p->Speed(), 6.0f) << "the platform moves with the new speed";
    }

    // The two keys feed two different speeds of one platform. It still held 6 from the level 5
    // step, and that component still points at it, so 2.5 also shows that the older one does not
    // write again.
    auto* six = Tune<ConfigLevel6>(6, "{'speed1Plat':2.5,'speed2Plat':0.5}");
    six->platform = a;
    Frames(1);
    EXPECT_FLOAT_EQ(a->InputSpeed, 2.5f);
    EXPECT_FLOAT_EQ(a->InputSpeed2, 0.5f);

    // Both keys are present, but this level reads only the one ending in _fly. The 9 is there to
    // catch a mix-up with the key used by level 5.
    auto* fifteen = Tune<ConfigLevel15>(15, "{'speedPlat_fly':1.5,'speedPlat':9}");
    fifteen->platform1 = b, fifteen->platform2 = c;
    Frames(1);
    EXPECT_FLOAT_EQ(b->InputSpeed, 1.5f);
    EXPECT_FLOAT_EQ(c->InputSpeed, 1.5f);
}

// The wanted values show that platform1 and platform2 are tuned together or not at all, while the
// rock depends only on its own link and key. A string such as '2.0' or a boolean is not converted
// to a number. In the last case the text becomes {'in_level':{broken}, whose braces do not
// balance, so none of it can be read.
TEST_F(ConfigLevelsTest, MissingTargetsTextOrNumbersLeaveTheScenesSpeeds) {
    struct Case {
        const char* what;
        const char* inLevel;
        bool withPlatform2, withRock;
        float want1, want2, wantRock;
    } cases[] = {
        {"all there", "{'speedPlat':2.0,'speedPlat_rock':3.0}", true, true, 2, 2, 3},
        {"no rock: the pair still tuned", "{'speedPlat':2.0,'speedPlat_rock':3.0}", true, false, 2, 2, 1},
        {"no second platform: only the rock", "{'speedPlat':2.0,'speedPlat_rock':3.0}", false, true, 1, 1, 3},
        {"a key missing", "{'speedPlat_rock':3.0}", true, true, 1, 1, 3},
        {"not a number", "{'speedPlat':'2.0','speedPlat_rock':true}", true, true, 1, 1, 1},
        {"in_level not an object", "7", true, true, 1, 1, 1},
        {"no in_level readable", "{broken", true, true, 1, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets new platforms, since the components of earlier cases stay in the scene
        // with links to their own. The text for level 7 is stored again each time and has to
        // replace the one before.
        Platform* p1 = NewPlatform("P1");
        Platform* p2 = NewPlatform("P2");
        Platform* rock = NewPlatform("Rock");
        auto* seven = Tune<ConfigLevel7>(7, k.inLevel);
        seven->platform1 = p1;
        seven->platform2 = k.withPlatform2 ? p2 : nullptr;
        seven->platformRock = k.withRock ? rock : nullptr;
        Frames(1);
        EXPECT_FLOAT_EQ(p1->InputSpeed, k.want1);
        EXPECT_FLOAT_EQ(p2->InputSpeed, k.want2);
        EXPECT_FLOAT_EQ(rock->InputSpeed, k.wantRock);
    }
    // Without the remote configuration nothing is tuned.
    Platform* alone = NewPlatform("Alone");
    // The frame that follows lets the removal take effect before the new component looks for its
    // settings. The remote pointer must not be used from here on, and TearDown does not touch it.
    engine::SceneObject::Destroy(&remote->gameObject());
    Frames(1);
    GameConfig::currentLevel = 4;
    auto* four = engine::SceneObject::Create("Tuning")->AddComponent<ConfigLevel4>();
    four->platform = alone;
    Frames(1);
    EXPECT_FLOAT_EQ(alone->InputSpeed, 1.0f);
}
