/*
 * Overrides the speeds of certain levels' mechanisms with values from the remote configuration
 * when the scene starts. Each level component checks its references, asks Settings for the entry
 * of GameConfig::currentLevel, and writes the values that Read accepts. The current level must
 * therefore be set before these Start methods run. An absent reference, manager, entry or key
 * leaves the scene's own values in place, so a level plays without any remote data.
 */
#include "game/levels/config_levels.h"

#include "game/core/game_config.h"
#include "game/mechanisms/axe.h"
#include "game/mechanisms/platform.h"
#include "game/services/remote_config_manager.h"
#include "platform/log/log.h"

namespace Tovelk::Glomper::Game::Level {

using engine::Log;
using engine::json::Json;
using Manager::GameConfig;

// Without a remote manager the result is empty, which callers treat like a level that has no
// entry.
std::optional<Json> ConfigBase::Settings() {
    auto* remote = Tovelk::Game::Manager::RemoteConfigManager::Instance();
    if (!remote) return std::nullopt;
    return remote->inLevel(GameConfig::currentLevel);
}

// An absent key is normal and stays silent, while a value of the wrong type is logged with the
// object's path. Both return nothing, so the caller skips its write.
std::optional<float> ConfigBase::Read(const Json& settings, const char* key) const {
    auto it = settings.find(key);
    if (it == settings.end()) return std::nullopt;
    // Integers and fractions both pass and are converted to float; a quoted number such as "2.5"
    // is refused.
    if (!it->is_number()) {
        Log::Warnf("{}: in_level.{} is not a number ({}); the scene's speed stays", gameObject().Path(), key,
                   engine::json::WriteCompact(*it));
        return std::nullopt;
    }
    return it->get<float>();
}

// Writing the input field as well as the live speed covers a platform that has not started yet, so
// the order in which the two Start methods run matters less.
void ConfigBase::SetSpeed(Platform* platform, float speed) {
    platform->InputSpeed = speed;
    // A platform that has started moves with the speed it set up then: give it the new one.
    platform->SetSpeed(speed);
}

// Only the field is written; unlike SetSpeed, nothing is passed on to a platform that is already
// moving.
void ConfigBase::SetSecondSpeed(Platform* platform, float speed) {
    platform->InputSpeed2 = speed;
}

void ConfigLevel3::Start() {
    if (!axe) return;
    auto s = Settings();
    if (!s) return;
    // The motor speed is assigned straight to the axe's field, without a setter call.
    if (auto v = Read(*s, "speedAxe")) axe->speedMotor = *v;
}

void ConfigLevel4::Start() {
    if (!platform) return;
    auto s = Settings();
    if (!s) return;
    if (auto v = Read(*s, "speedPlat")) SetSpeed(platform, *v);
}

void ConfigLevel5::Start() {
    // All three platforms are required: one unset reference leaves the other two at their scene
    // speeds as well.
    if (!platform1 || !platform2 || !platform3) return;
    auto s = Settings();
    if (!s) return;
    // The key is read once for the group, so the platforms share one value and a bad one is logged
    // once, not three times.
    if (auto v = Read(*s, "speedPlat"))
        for (Platform* p : {platform1, platform2, platform3}) SetSpeed(p, *v);
}

void ConfigLevel6::Start() {
    if (!platform) return;
    auto s = Settings();
    if (!s) return;
    // Both are read before either is set.
    auto first = Read(*s, "speed1Plat");
    auto second = Read(*s, "speed2Plat");
    // The two speeds are independent: if only speed2Plat is given, the first speed keeps its scene
    // value.
    if (first) SetSpeed(platform, *first);
    if (second) SetSecondSpeed(platform, *second);
}

// References are checked per group and not at the top, because the pair and the rock have separate
// keys and one can be set without the other.
void ConfigLevel7::Start() {
    auto s = Settings();
    if (!s) return;
    // The pair is handled as a unit: if either platform is unset, neither changes, but the rock
    // below is still considered.
    if (platform1 && platform2)
        if (auto v = Read(*s, "speedPlat"))
            for (Platform* p : {platform1, platform2}) SetSpeed(p, *v);
    if (platformRock)
        if (auto v = Read(*s, "speedPlat_rock")) SetSpeed(platformRock, *v);
}

// Same pattern as level 5 with two platforms, under a key of its own.
void ConfigLevel13::Start() {
    if (!platform1 || !platform2) return;
    auto s = Settings();
    if (!s) return;
    if (auto v = Read(*s, "speedPlat_killer"))
        for (Platform* p : {platform1, platform2}) SetSpeed(p, *v);
}

// Differs from level 13 only in the key, so each level's pair is tuned separately.
void ConfigLevel15::Start() {
    if (!platform1 || !platform2) return;
    auto s = Settings();
    if (!s) return;
    if (auto v = Read(*s, "speedPlat_fly"))
        for (Platform* p : {platform1, platform2}) SetSpeed(p, *v);
}

// Has no fields of its own; the level components below name it as their base when they register.
GLOMPER_REGISTER_COMPONENT(ConfigBase, [](auto&) {});
GLOMPER_REGISTER_COMPONENT(ConfigLevel3,
                           [](auto& t) { t.template Base<ConfigBase>().Field("axe", &ConfigLevel3::axe); });
GLOMPER_REGISTER_COMPONENT(ConfigLevel4, [](auto& t) {
    t.template Base<ConfigBase>().Field("platform", &ConfigLevel4::platform);
});
GLOMPER_REGISTER_COMPONENT(ConfigLevel5, [](auto& t) {
    t.template Base<ConfigBase>()
        .Field("platform1", &ConfigLevel5::platform1)
        .Field("platform2", &ConfigLevel5::platform2)
        .Field("platform3", &ConfigLevel5::platform3);
});
// One platform reference serves both speeds, so there is no second field to register.
GLOMPER_REGISTER_COMPONENT(ConfigLevel6, [](auto& t) {
    t.template Base<ConfigBase>().Field("platform", &ConfigLevel6::platform);
});
GLOMPER_REGISTER_COMPONENT(ConfigLevel7, [](auto& t) {
    t.template Base<ConfigBase>()
        .Field("platform1", &ConfigLevel7::platform1)
        .Field("platform2", &ConfigLevel7::platform2)
        .Field("platformRock", &ConfigLevel7::platformRock);
});
GLOMPER_REGISTER_COMPONENT(ConfigLevel13, [](auto& t) {
    t.template Base<ConfigBase>()
        .Field("platform1", &ConfigLevel13::platform1)
        .Field("platform2", &ConfigLevel13::platform2);
});
GLOMPER_REGISTER_COMPONENT(ConfigLevel15, [](auto& t) {
    t.template Base<ConfigBase>()
        .Field("platform1", &ConfigLevel15::platform1)
        .Field("platform2", &ConfigLevel15::platform2);
});

}  // namespace Tovelk::Glomper::Game::Level
