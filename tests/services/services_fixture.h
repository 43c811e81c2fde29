/*
 * Gives the service tests a fresh engine and a host that keeps outgoing traffic in memory. SetUp
 * installs a RecordingHost in the hub and directs deliveries to the scene; the tests then create
 * the managers they need and compare what the host recorded. Fixtures built on this one must call
 * its SetUp before creating scene objects, and its TearDown at the end.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/ad_manager.h"
#include "game/services/android_utils.h"
#include "game/services/firebase_manager.h"
#include "game/services/remote_config_manager.h"
#include "platform/app/engine.h"
#include "platform/host/host.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

// Records what the game sends and serves remote values from a map.
class RecordingHost : public engine::Host {
  public:
    const char* Name() const override { return "recording"; }
    void SendDataFromVelmo(const std::string& m) override { messages.push_back(m); }
    void CallActivity(const std::string& m) override { calls.push_back(m); }
    // An absent key gives no value, while a stored empty string is handed on as it is, so tests
    // can tell the two cases apart.
    std::optional<std::string> RemoteConfigGetString(const std::string& k) override {
        auto it = remote.find(k);
        if (it == remote.end()) return std::nullopt;
        return it->second;
    }
    bool MoveTaskToBack(bool) override { return true; }
    std::vector<std::string> messages, calls;
    std::map<std::string, std::string> remote;
};

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);  // tests read the lines through LogCapture
        engine::Engine::Get().Reset();
        engine::HostHub::Get().Reset();
        auto h = std::make_unique<RecordingHost>();
        // Taken before the move, which empties h. The hub owns the host from then on, so this
        // pointer is good until the hub is reset.
        host = h.get();
        engine::HostHub::Get().Install(std::move(h));
        engine::HostHub::Get().SetDeliverer(engine::DeliverToScene);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        engine::Engine::Get().Reset();
        engine::HostHub::Get().Reset();
    }
    // The object's name is also the address written into its messages for the replies.
    static AdManager* MakeAdManager(const std::string& name = "AdManager") {
        return engine::SceneObject::Create(name)->AddComponent<AdManager>();
    }
    static FirebaseManager* MakeFirebase(const std::string& name = "FirebaseManager") {
        return engine::SceneObject::Create(name)->AddComponent<FirebaseManager>();
    }
    static Tovelk::Game::Manager::RemoteConfigManager* MakeRemoteConfig() {
        return engine::SceneObject::Create("RemoteConfigManager")
            ->AddComponent<Tovelk::Game::Manager::RemoteConfigManager>();
    }
    RecordingHost* host = nullptr;
};
