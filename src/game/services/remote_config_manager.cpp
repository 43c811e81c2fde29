/*
 * Keeps a JSON text per level and answers questions from it. Awake fills the dictionary with
 * built-in texts, FetchData asks FirebaseManager for an activation, and OnFetched then overwrites
 * the levels that have a remote value. Queries go through Document, which parses a text on first
 * use and caches the outcome. A text that is absent or unreadable leads to permissive answers:
 * banner and popups allowed, no tuned values.
 */
#include "game/services/remote_config_manager.h"

#include "game/services/bridge_reply.h"
#include "game/services/firebase_manager.h"
#include "platform/log/log.h"
#include "platform/scene/registry.h"

namespace Tovelk::Game::Manager {

using engine::Log;
using engine::json::Json;
using services_detail::Flag;

namespace {

// inLevel is pasted unchanged into the level's text, so it must itself be a complete object, "{}"
// when nothing is tuned.
struct Defaults {
    bool showBanner;
    const char* inLevel;
};
// Levels 1 and 2 keep the screen clear for learning the controls. A tuned value stands for the speed the
// level was built and solved with: level 4's lever ferry crosses at 2.2.
constexpr Defaults kDefaults[RemoteConfigManager::kLevelCount] = {
    {false, "{}"},
    {false, "{}"},
    {true, "{'speedAxe':1.0}"},
    {true, "{'speedPlat':2.2}"},
    {true, "{'speedPlat':6.0}"},
    {true, "{'speed1Plat':2.5,'speed2Plat':0.5}"},
    {true, "{'speedPlat':2.0,'speedPlat_rock':3.0}"},
    {true, "{}"},
    {true, "{}"},
    {true, "{}"},
    {true, "{}"},
    {true, "{}"},
    {true, "{'speedPlat_killer':0.8}"},
    {true, "{}"},
    {true, "{'speedPlat_fly':1.5}"},
    {true, "{}"},
    {true, "{}"},
    {true, "{}"},
    {true, "{}"},
    {true, "{}"},
};

// The built-in texts use single quotes, which strict JSON forbids, hence the lenient reader. Valid
// JSON that is not an object counts as unreadable too.
std::optional<Json> ParseText(const std::string& text) {
    auto read = engine::json::ReadLenient(text);
    if (!read.ok() || !read.value->is_object()) return std::nullopt;
    return std::move(*read.value);
}

}  // namespace

// Level 4 becomes
// {'show_banner':true,'show_popup_finish':true,'show_popup_over':true,'show_popup_over_hz':1,'in_level':{'speedPlat':2.2}}.
// Levels count from 1 and the table from 0.
std::string RemoteConfigManager::DefaultText(int levelId) {
    if (levelId < 1 || levelId > kLevelCount) return {};
    const Defaults& d = kDefaults[levelId - 1];
    return std::string("{'show_banner':") + (d.showBanner ? "true" : "false") +
           ",'show_popup_finish':true,'show_popup_over':true,'show_popup_over_hz':1,'in_level':" + d.inLevel +
           "}";
}

void RemoteConfigManager::Awake() {
    // A second instance removes itself before touching the dictionary, so remote values already
    // received by the first one survive a scene that brings its own copy.
    if (_instance && _instance != this) {
        engine::SceneObject::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::SceneObject::DontDestroyOnLoad(&gameObject());
    levelConfigDict.clear();
    for (int i = 1; i <= kLevelCount; ++i) levelConfigDict[LevelKey(i)] = DefaultText(i);
}

void RemoteConfigManager::OnDestroy() {
    // The test matters when a duplicate is destroyed: it must not clear the pointer to the
    // surviving instance.
    if (_instance == this) _instance = nullptr;
}

// The text is stored without a check; one that does not parse shows up only in Document, where it
// replaces the level's defaults with the permissive answers.
void RemoteConfigManager::AddConfigLevel(const std::string& key, const std::string& value) {
    levelConfigDict[key] = value;
    Log::Info("key: " + key);
    Log::Info("value: " + services_detail::ForLog(value));
}

void RemoteConfigManager::FetchData() {
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (!firebase) {
        Log::Warning("RemoteConfigManager FetchData: no FirebaseManager; the built-in configuration stays");
        return;
    }
    // isLoaded means that the callback is installed, not that values have arrived. Later calls
    // skip the installation but still send a new request.
    if (!isLoaded) {
        isLoaded = true;
        engine::Ref<RemoteConfigManager> self(this);
        firebase->remoteConfigFetchAndActiveAction = [self](bool success) {
            if (self) self->OnFetched(success);
        };
    }
    firebase->RemoteConfigFetchAndActive();
}

// `success` is only logged: the values are read either way, and a level without a remote value
// keeps its current text.
void RemoteConfigManager::OnFetched(bool success) {
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (!firebase) return;
    Log::Info(std::string("FetchData success: ") + Flag(success));
    Log::Info("onBtnFetchAndActiveClick: " +
              services_detail::ForLog(firebase->RemoteConfigGetString(LevelKey(1))));
    for (int i = 1; i <= kLevelCount; ++i) {
        std::string key = LevelKey(i);
        std::string value = firebase->RemoteConfigGetString(key);
        if (!value.empty()) AddConfigLevel(key, value);
    }
}

// A failed parse is cached as well, so a bad text is not parsed at each question. The returned
// pointer leads into the cache and may dangle once the level's text changes and is asked for
// again, so callers use it at once.
const Json* RemoteConfigManager::Document(int levelId) {
    std::string key = LevelKey(levelId);
    auto it = levelConfigDict.find(key);
    if (it == levelConfigDict.end()) return nullptr;
    auto [at, fresh] = parsed_.try_emplace(std::move(key));
    Parsed& p = at->second;
    if (fresh || p.text != it->second) {
        p.text = it->second;
        p.doc = ParseText(p.text);
    }
    return p.doc ? &*p.doc : nullptr;
}

// The answer is true unless the member exists and is a boolean; a number or a string counts as no
// setting.
bool RemoteConfigManager::BoolAnswer(int levelId, const char* member, const char* logPrefix) {
    bool answer = true;
    const Json* doc = Document(levelId);
    if (!doc) return answer;
    auto m = doc->find(member);
    if (m == doc->end()) return answer;
    if (m->is_boolean()) {
        answer = m->get<bool>();
        Log::Info(std::string(logPrefix) + Flag(answer));
    }
    return answer;
}

bool RemoteConfigManager::isShowBanner(int levelId) {
    return BoolAnswer(levelId, "show_banner", "isShowBanner :");
}

bool RemoteConfigManager::isShowPopupFinish(int levelId) {
    return BoolAnswer(levelId, "show_popup_finish", "isShowPopupFinish :");
}

// The popup shows when it is allowed and the death count is a multiple of hz. With hz 3, deaths 3
// and 6 show it and 4 does not; hz 1 shows it each time. A death count of 0 divides by every hz,
// and hz 0 accepts only that count, which also avoids a division by zero.
bool RemoteConfigManager::isShowPopupOver(int levelId, int death) {
    Log::Info("death :" + std::to_string(death));
    bool show = true;
    long long hz = 1;
    // A missing "show_popup_over" ends the reading like a parse failure: hz stays 1.
    if (const Json* doc = Document(levelId); doc && doc->contains("show_popup_over")) {
        const Json& over = doc->at("show_popup_over");
        if (over.is_boolean()) {
            show = over.get<bool>();
            Log::Info(std::string("isShowPopupOver :") + Flag(show));
        }
        std::string error;
        if (auto h = services_detail::IntMember(*doc, "show_popup_over_hz", error)) {
            hz = *h;
            Log::Info("hzOver :" + std::to_string(hz));
        }
    }
    // 64-bit: a remote hz of -1 with the lowest death count must not overflow.
    bool divides = hz == 0 ? death == 0 : static_cast<long long>(death) % hz == 0;
    return show && divides;
}

std::optional<Json> RemoteConfigManager::inLevel(int levelId) {
    const Json* doc = Document(levelId);
    if (!doc) return std::nullopt;
    auto m = doc->find("in_level");
    if (m == doc->end() || !m->is_object()) return std::nullopt;
    // Returned as a copy, so the caller's values stay valid when the cached document is replaced.
    return *m;
}

}  // namespace Tovelk::Game::Manager

using Tovelk::Game::Manager::RemoteConfigManager;
GLOMPER_REGISTER_COMPONENT(RemoteConfigManager, [](auto&) {});
