#pragma once
// One configuration text per level: built-in defaults, replaced by the remote values once the native side
// reports an activation. Answers whether the banner may show, whether an interstitial may follow a level's
// completion or a game over, and which tuned values the level uses.
#include <map>
#include <optional>
#include <string>

#include "platform/json/json.h"
#include "platform/scene/registry.h"

namespace Tovelk::Game::Manager {

class RemoteConfigManager : public engine::Component {
    GLOMPER_COMPONENT(RemoteConfigManager)
  public:
    static RemoteConfigManager* Instance() { return _instance; }

    static constexpr int kLevelCount = 20;
    // "level_{0:D1}": "level_7", "level_12".
    static std::string LevelKey(int levelId) { return "level_" + std::to_string(levelId); }
    // The built-in text of a level (1..20), or empty.
    static std::string DefaultText(int levelId);

    std::map<std::string, std::string> levelConfigDict;
    bool isLoaded = false;

    void AddConfigLevel(const std::string& key, const std::string& value);
    void FetchData();

    bool isShowBanner(int levelId);
    bool isShowPopupFinish(int levelId);
    bool isShowPopupOver(int levelId, int death);
    // The level's "in_level" object; nothing without a text, for a text that does not parse, or when the
    // member is missing or not an object.
    std::optional<engine::json::Json> inLevel(int levelId);

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnFetched(bool success);
    bool BoolAnswer(int levelId, const char* member, const char* logPrefix);
    // The level's text as an object, or null when it has none or it does not parse. Read again only once
    // the text has changed, as several answers ask for the same level at a level's end.
    const engine::json::Json* Document(int levelId);
    struct Parsed {
        std::string text;
        std::optional<engine::json::Json> doc;
    };
    std::map<std::string, Parsed> parsed_;
    static inline RemoteConfigManager* _instance = nullptr;
};

}  // namespace Tovelk::Game::Manager
