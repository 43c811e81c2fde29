#pragma once
// Remote tuning of a level's speeds: each component reads its level's "in_level" values from the remote
// configuration when the scene starts and writes them into the platforms or the axe it references, so
// that these speeds can change without a new release. A missing target, a missing "in_level" or a value
// that is not a number leaves the scene's own speed in force.
#include <optional>
#include <string>

#include "platform/json/json.h"
#include "platform/scene/registry.h"

namespace Tovelk::Game::Model {
class Axe;
class Platform;
}  // namespace Tovelk::Game::Model

namespace Tovelk::Glomper::Game::Level {

using Tovelk::Game::Model::Axe;
using Tovelk::Game::Model::Platform;

class ConfigBase : public engine::Component {
    GLOMPER_COMPONENT(ConfigBase)
  protected:
    // The current level's "in_level" object; nothing without a remote configuration or a readable text.
    static std::optional<engine::json::Json> Settings();
    // The number under `key`, or nothing (logged) when it is missing or not a number.
    std::optional<float> Read(const engine::json::Json& settings, const char* key) const;
    // Sets a platform's first (or second) speed and restarts its motion with it.
    static void SetSpeed(Platform* platform, float speed);
    static void SetSecondSpeed(Platform* platform, float speed);
};

class ConfigLevel3 : public ConfigBase {
    GLOMPER_COMPONENT(ConfigLevel3)
  public:
    Axe* axe = nullptr;
    void Start() override;
};

class ConfigLevel4 : public ConfigBase {
    GLOMPER_COMPONENT(ConfigLevel4)
  public:
    Platform* platform = nullptr;
    void Start() override;
};

class ConfigLevel5 : public ConfigBase {
    GLOMPER_COMPONENT(ConfigLevel5)
  public:
    Platform* platform1 = nullptr;
    Platform* platform2 = nullptr;
    Platform* platform3 = nullptr;
    void Start() override;
};

class ConfigLevel6 : public ConfigBase {
    GLOMPER_COMPONENT(ConfigLevel6)
  public:
    Platform* platform = nullptr;
    void Start() override;
};

class ConfigLevel7 : public ConfigBase {
    GLOMPER_COMPONENT(ConfigLevel7)
  public:
    Platform* platform1 = nullptr;
    Platform* platform2 = nullptr;
    Platform* platformRock = nullptr;
    void Start() override;
};

class ConfigLevel13 : public ConfigBase {
    GLOMPER_COMPONENT(ConfigLevel13)
  public:
    Platform* platform1 = nullptr;
    Platform* platform2 = nullptr;
    void Start() override;
};

class ConfigLevel15 : public ConfigBase {
    GLOMPER_COMPONENT(ConfigLevel15)
  public:
    Platform* platform1 = nullptr;
    Platform* platform2 = nullptr;
    void Start() override;
};

}  // namespace Tovelk::Glomper::Game::Level
