#pragma once
// Shared fixture for engine tests: a clean world and time, and a component that records its lifecycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

namespace enginetest {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

class Recorder : public engine::Component {
    GLOMPER_COMPONENT(Recorder)
  public:
    std::string label;  // defaults to the object name: AddComponent wakes it before a label can be set
    int count = 0;
    engine::SceneObject* target = nullptr;
    Recorder* peer = nullptr;
    std::vector<float> values;
    std::string Label() const { return label.empty() ? name() : label; }
    void Awake() override { Events().push_back(Label() + ".Awake"); }
    void OnEnable() override { Events().push_back(Label() + ".OnEnable"); }
    void Start() override { Events().push_back(Label() + ".Start"); }
    void Update() override {
        if (count++ == 0) Events().push_back(Label() + ".Update");
    }
    void OnDisable() override { Events().push_back(Label() + ".OnDisable"); }
    void OnDestroy() override { Events().push_back(Label() + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        Events().clear();
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
    }
};

}  // namespace enginetest
