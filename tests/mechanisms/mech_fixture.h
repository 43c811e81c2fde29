/*
 * Runs mechanism tests in a live level whose sound output ends up in a plain list of clip names.
 * The set-up gives the audio helper a backend that writes into the fixture's list, then creates
 * the manager, world, sound pool and level. Tests assemble objects from the builders, run frames
 * so that bodies and joints come to exist, and then read the results through the body lookup and
 * the play counter. The backend also times its voices, so code that waits for a sound to end can
 * be tested.
 */
#pragma once
// A level with a physics world, a sound registry and an audio backend that records what it starts, plus
// builders for the bodies and joints the mechanism tests need.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actors/player.h"
#include "game/core/game_manager.h"
#include "game/core/sound_pool.h"
#include "game/game_fixture.h"
#include "game/levels/level_base.h"
#include "platform/audio/audio.h"
#include "platform/physics/joint_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_components.h"

namespace mechtest {

// Records the clip of every play that starts; every clip lasts `seconds`.
class RecordingBackend : public engine::AudioBackend {
  public:
    // The log is borrowed, not owned, and has to outlive the backend.
    explicit RecordingBackend(std::vector<std::string>* log, float seconds = 0.3f)
        : log_(log), seconds_(seconds) {}
    const char* Name() const override { return "recording"; }
    // The returned handle is the index into paths_. No file is opened, and loading the same path
    // twice gives two handles.
    int Load(const std::string& path, float& seconds) override {
        seconds = seconds_;
        paths_.push_back(path);
        return static_cast<int>(paths_.size()) - 1;
    }
    int Start(int clip, float, bool, bool, float) override {
        std::string p = paths_[clip];
        // Keeps the name between the last slash and the last dot: for "sounds/lever.wav" they are
        // at 6 and 12, so substr(7, 5) gives "lever". With no slash, npos + 1 wraps to 0 and the
        // name starts at the beginning.
        auto slash = p.find_last_of('/');
        auto dot = p.find_last_of('.');
        log_->push_back(p.substr(slash + 1, dot - slash - 1));
        // Voice ids only count up and are not reused, so stopping an old id cannot end a newer
        // voice.
        voices_.push_back({next_, seconds_});
        return next_++;
    }
    // A stopped voice is dropped without being reported as finished; an unknown id changes
    // nothing.
    void Stop(int voice) override {
        std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
    }
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}
    // Counts down, reports, then erases, so a finished voice is reported once. With 0.3 s and
    // steps of 0.2, the first call leaves 0.1 and the second reports it.
    void CollectFinished(float dt, std::vector<int>& out) override {
        for (auto& v : voices_) v.left -= dt;
        for (auto& v : voices_)
            if (v.left <= 0) out.push_back(v.id);
        std::erase_if(voices_, [](const Voice& v) { return v.left <= 0; });
    }

  private:
    struct Voice {
        int id;
        float left;
    };
    std::vector<std::string>* log_;
    float seconds_;
    std::vector<std::string> paths_;
    std::vector<Voice> voices_;
    int next_ = 0;
};

class MechTest : public GameTest {
  protected:
    // Audio starts before the sound pool and level are created, so whatever they load or play
    // reaches the recorder.
    void SetUp() override {
        GameTest::SetUp();
        engine::AudioHelper::Start(std::make_unique<RecordingBackend>(&sounds));
        gm = engine::SceneObject::Create("GM")->AddComponent<Tovelk::Glomper::Game::Manager::GameManager>();
        engine::PhysicsWorld::Ensure();
        engine::SceneObject::Create("SoundPool")->AddComponent<Tovelk::Glomper::Game::Manager::SoundPool>();
        level = engine::SceneObject::Create("Level")->AddComponent<Tovelk::Glomper::Game::Level::LevelBase>();
    }
    // Audio is shut down while the list it logs to still exists.
    void TearDown() override {
        engine::AudioHelper::Shutdown();
        GameTest::TearDown();
    }
    // Counts exact names since the test began; the list is not cleared in between.
    int Played(const std::string& clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }

    static engine::SceneObject* Make(const std::string& name, engine::Vec2 pos, float rotation = 0) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform().SetLocalPosition({pos, 0});
        o->transform().SetLocalRotation(rotation);
        return o;
    }
    static engine::BoxShapeComponent* AddBox(engine::SceneObject* o, engine::Vec2 size, float density = 1) {
        auto* s = o->AddComponent<engine::BoxShapeComponent>();
        s->size = size;
        s->density = density;
        return s;
    }
    // Static ground as a wide box whose top is at y = top.
    static engine::SceneObject* Ground(float top, float x = 0, float width = 40) {
        // The box is 1 high, so its centre lies half a unit below the top: top = -2 spans -3 to
        // -2.
        engine::SceneObject* g = Make("Ground", {x, top - 0.5f});
        AddBox(g, {width, 1});
        g->AddComponent<engine::PhysicsBodyComponent>()->Type = engine::BodyType::Static;
        return g;
    }
    Tovelk::Game::Model::Player* Ball(engine::Vec2 pos) {
        engine::SceneObject* o = Make("Ball", pos);
        o->SetTag("Player");
        auto* c = o->AddComponent<engine::CircleShapeComponent>();
        c->radius = 0.48f;
        c->friction = 0.9f;
        auto* p = o->AddComponent<Tovelk::Game::Model::Player>();
        // The level holds one player, so a second ball would replace the first here.
        level->player = p;
        return p;
    }
    // Limits are translations along the vertical axis, where negative is down. Speed and force are
    // starting values; tests change a running motor through the built joint.
    static engine::PrismaticJointComponent* Prismatic(engine::SceneObject* o, float lower, float upper,
                                                      float speed, float force) {
        auto* j = o->AddComponent<engine::PrismaticJointComponent>();
        j->ComponentB = o;
        j->axis = {0, 1};
        j->EnableLimit = true;
        j->LowerLimit = lower;
        j->UpperLimit = upper;
        j->EnableMotor = true;
        j->MotorSpeed = speed;
        j->maxMotorForce = force;
        return j;
    }
    // Limits are in degrees, while the built joint reports its angle in radians.
    static engine::RevoluteJointComponent* Revolute(engine::SceneObject* o, float lower, float upper,
                                                    float speed, float torque) {
        auto* j = o->AddComponent<engine::RevoluteJointComponent>();
        j->ComponentB = o;
        j->EnableLimit = true;
        j->LowerLimit = lower;
        j->UpperLimit = upper;
        j->EnableMotor = true;
        j->MotorSpeed = speed;
        j->MaxMotorTorque = torque;
        return j;
    }
    // Null if the object has no body component or its body has not been built, so tests run a
    // frame first.
    static b2Body* BodyOf(engine::Component* c) {
        auto* b = c->GetComponent<engine::PhysicsBodyComponent>();
        return b ? b->ExistingBody() : nullptr;
    }

    std::vector<std::string> sounds;
    Tovelk::Glomper::Game::Manager::GameManager* gm = nullptr;
    Tovelk::Glomper::Game::Level::LevelBase* level = nullptr;
};

}  // namespace mechtest
