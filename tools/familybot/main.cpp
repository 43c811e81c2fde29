// Plays a controller-family scene with a scripted player and records the presses as a replay:
//
//   cmake --build build/<dir> --target glomper_familybot
//   FB_SEED=3 glomper_familybot --headless --scene ControllerDuel --data-dir DIR --record OUT.replay --frames
//   40000
//
// The script sets the controls at the start of each frame, where a replay sets them, so the recording
// replays in the game itself (check with glomper --headless --replay OUT.replay). It quits a few seconds
// after the level is complete or lost. FB_SEED draws the duel script's tuning; the run prints "RESULT ..."
// at the end: try seeds until one ends with "GAMECOMPLETE stars 3". FB_RESTART=1 restarts after a loss.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "game/actors/boss_controller.h"
#include "game/actors/bullet_controller.h"
#include "game/actors/helicopter_controller.h"
#include "game/actors/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/replay_hash_sections.h"
#include "game/levels/level18.h"
#include "game/levels/level20.h"
#include "game/mechanisms/button.h"
#include "game/mechanisms/platform_controller.h"
#include "game/mechanisms/star_controller.h"
#include "platform/app/app.h"
#include "platform/input/input.h"
#include "platform/physics/body_component.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {

using Tovelk::Glomper::Game::Controller::Bullet2Controller;
using Tovelk::Glomper::Game::Controller::BulletController;
using Tovelk::Glomper::Game::Controller::PlayerController;
using Tovelk::Glomper::Game::Controller::StarController;
using Tovelk::Glomper::Game::Level::Level18;
using Tovelk::Glomper::Game::Level::Level20;
using Tovelk::Glomper::Game::Level::VS;
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Type::GameState;
using Tovelk::Glomper::Game::Type::PlayerCondition;

float Env(const char* name, float def) {
    const char* v = std::getenv(name);
    return v ? std::strtof(v, nullptr) : def;
}

struct Body {
    float x = 0, y = 0, vx = 0, vy = 0;
    bool ok = false;
};
Body Read(b2Body* b) {
    if (!b) return {};
    return {b->GetPosition().x, b->GetPosition().y, b->GetLinearVelocity().x, b->GetLinearVelocity().y, true};
}

std::uint8_t Toward(float from, float to, float dead = 0.15f) {
    if (to > from + dead) return engine::kRight;
    if (to < from - dead) return engine::kLeft;
    return 0;
}

class Bot : public engine::EngineSystem {
  public:
    Bot() : rng_(static_cast<unsigned>(Env("FB_SEED", 1))) {}
    void OnFrameStart() override {
        ++frame_;
        engine::Input::SetOverride(Decide());
    }
    void Summary() const {
        auto* gm = GameManager::Instance();
        std::fprintf(stderr, "RESULT frames %d scene %s %s stars %d\n", frame_,
                     engine::SceneManager::ActiveSceneName().c_str(),
                     gm ? Tovelk::Glomper::Game::Type::ToString(gm->gameState()) : "-",
                     gm ? gm->NumberStar() : 0);
    }

  private:
    std::uint8_t Decide() {
        auto* gm = GameManager::Instance();
        // FB_RESTART=1: after a loss, restart from the game-over panel ("A") and play on a few seconds.
        const bool restart = Env("FB_RESTART", 0) != 0;
        if (gm && gm->gameState() != GameState::PLAY) {
            if (restart && !restarted_ && gm->gameState() == GameState::GAMEOVER) {
                if (++after_ < 90) return 0;
                restarted_ = true;
                after_ = 0;
                return engine::kButtonA;
            }
            // An interstitial that closes after the restart pauses the game: resume it ("A" on the panel).
            if (restarted_ && gm->gameState() == GameState::PAUSE)
                return ++after_ % 30 == 0 ? engine::kButtonA : 0;
            if (++after_ > 120) engine::Engine::Get().RequestQuit();
            return 0;
        }
        if (restarted_ && ++played_ > static_cast<int>(Env("FB_AFTER", 400)))
            engine::Engine::Get().RequestQuit();
        auto* world = engine::PhysicsWorld::Current();
        if (!world || world->IsStopped()) return 0;
        auto* level = Tovelk::Glomper::Game::Manager::LevelManager::Instance();
        if (auto* duel = dynamic_cast<Level20*>(level)) return Duel(duel);
        if (auto* heli = dynamic_cast<Level18*>(level)) return Helicopter(heli);
        if (engine::SceneManager::ActiveSceneName() == "ControllerDemo") return Workshop();
        return 0;
    }

    // ---------------------------------------------------------------- the workshop demo
    std::uint8_t Workshop() {
        auto* ball = PlayerController::OfLevel();
        if (!ball || !ball->body) return 0;
        const Body me = Read(ball->body);
        const bool grounded = ball->condition == PlayerCondition::LAND;
        b2Body* mallet = nullptr;
        if (auto* o = engine::SceneObject::Find("Mallet"))
            if (auto* c = o->GetComponent<engine::PhysicsBodyComponent>()) mallet = c->ExistingBody();
        const float ma = mallet ? mallet->GetAngle() : 0, mw = mallet ? mallet->GetAngularVelocity() : 0;
        if (frame_ % static_cast<int>(Env("FB_LOG", 300)) == 0)
            std::fprintf(stderr, "frame %d ball %.2f,%.2f v %.2f,%.2f %s mallet %.2f %.2f stars %d\n", frame_,
                         me.x, me.y, me.vx, me.vy, grounded ? "land" : "air", ma, mw,
                         GameManager::Instance() ? GameManager::Instance()->NumberStar() : 0);
        // Stars over the bridge and over the kerb: a jump from just before each.
        if (grounded && me.x > Env("FB_J1", -3.3f) && me.x < -1.0f && !j1_) {
            j1_ = true;
            return engine::kRight | engine::kButtonA;
        }
        if (grounded && me.x > Env("FB_J2", 3.0f) && me.x < 4.5f && !j2_) {
            j2_ = true;
            return engine::kRight | engine::kButtonA;
        }
        // Under the hanging lever at a steady pace: a faster ball swings it so far that it falls back past
        // its off angle.
        if (me.x > 14.5f && me.x < 17.5f && me.vx > Env("FB_LEVER_V", 5.5f)) return 0;
        // The gate: wait until the lever has lifted it clear.
        if (auto* g = engine::SceneObject::Find("Gate"))
            if (me.x > 19.5f && me.x < 21.0f && g->transform().position().y < 4.5f)
                return me.vx > 0.3f ? engine::kLeft : 0;
        // The shutter: pass only early in the magnet's working time, once it holds the shutter up.
        if (auto* m = engine::SceneObject::Find("Magnet"))
            if (auto* power = m->GetComponent<Tovelk::Game::Model::Button>()) {
                if (power->state && !powered_) poweredAt_ = frame_;
                powered_ = power->state;
                auto* sh = engine::SceneObject::Find("Shutter");
                const int window = static_cast<int>(Env("FB_SHUTTER_WINDOW", 170));
                const bool open =
                    powered_ && frame_ - poweredAt_ < window && sh && sh->transform().position().y > 3.9f;
                if (me.x > 22.0f && me.x < 23.3f && !open) return me.vx > 0.3f ? engine::kLeft : 0;
            }
        // Onto the lift and down; then to the flag.
        if (me.y > -5.5f && me.x > 26.4f) return 0;
        return engine::kRight;
    }
    bool j1_ = false, j2_ = false, powered_ = false;
    int poweredAt_ = 0;

    // ---------------------------------------------------------------- the helicopter level
    // Waypoints for the helicopter's origin; the ball rides 0.55 left of it, so the star passes go through
    // the stars with the ball.
    struct Waypoint {
        float x, y, reach;
    };
    std::uint8_t Helicopter(Level18* level) {
        auto* ball = level->playerController;
        auto* h = level->helicopter;
        if (!ball || !ball->body || !h || !h->fsBody) return 0;
        const Body me = Read(ball->body);
        const Body hc = Read(h->fsBody->ExistingBody());
        const bool grounded = ball->condition == PlayerCondition::LAND;
        if (frame_ % static_cast<int>(Env("FB_LOG", 300)) == 0)
            std::fprintf(
                stderr,
                "frame %d ball %.2f,%.2f heli %.2f,%.2f v %.2f,%.2f hp %.0f wp %d control %d stars %d\n",
                frame_, me.x, me.y, hc.x, hc.y, hc.vx, hc.vy, h->Health(), wp_, h->control,
                GameManager::Instance() ? GameManager::Instance()->NumberStar() : 0);
        if (h->control) {
            flown_ = true;
            return Pilot(hc);
        }
        if (!flown_) {
            // To the hangar: over the bump for the first star, under the lever, up the ramp into the cabin.
            std::uint8_t k = engine::kRight;
            if (grounded && me.x > Env("FB_STAR1_X", 3.2f) && me.x < 6.5f && !jumped_) {
                jumped_ = true;
                k |= engine::kButtonA;
            }
            // Wait for the roof to open before rolling in.
            if (me.x > 17 && frame_ < static_cast<int>(Env("FB_BOARD_FRAME", 0))) k = 0;
            return k;
        }
        // Landed on the mesa: out of the door, under the lever, into the hut to the flag.
        return engine::kLeft;
    }

    std::uint8_t Pilot(const Body& hc) {
        static const Waypoint route[] = {{25.5f, 6.5f, 0.6f},  {33.0f, 6.0f, 0.8f},    {38.0f, 2.0f, 0.8f},
                                         {45.0f, -1.8f, 0.6f}, {50.55f, -1.8f, 0.35f}, {56.0f, -1.8f, 0.6f},
                                         {58.5f, 2.3f, 0.5f},  {66.55f, 2.3f, 0.35f},  {72.0f, 2.3f, 0.8f},
                                         {76.0f, 7.2f, 0.8f},  {90.5f, 7.2f, 0.8f},    {92.0f, 2.6f, 0.2f}};
        // FB_CRASH=1: out of the hangar and down onto the first floor spikes, which wear the helicopter out.
        static const Waypoint crash[] = {{25.5f, 6.5f, 0.6f}, {33.0f, 6.0f, 0.8f}, {36.0f, -4.0f, 0.1f}};
        const bool crashing = Env("FB_CRASH", 0) != 0;
        const Waypoint* plan = crashing ? crash : route;
        const int n = crashing ? 3 : static_cast<int>(sizeof(route) / sizeof(route[0]));
        if (wp_ < n - 1) {
            const Waypoint& w = plan[wp_];
            if (std::abs(hc.x - w.x) < w.reach && std::abs(hc.y - w.y) < w.reach) ++wp_;
        }
        const Waypoint& w = plan[wp_];
        const float gain = Env("FB_GAIN", 1.2f), vmax = wp_ == n - 1 ? 1.5f : Env("FB_VMAX", 3.0f);
        const float wantVx = std::clamp((w.x - hc.x) * gain, -vmax, vmax);
        const float wantVy = std::clamp((w.y - hc.y) * 1.5f, wp_ == n - 1 && !crashing ? -1.2f : -2.5f, 3.0f);
        std::uint8_t k = 0;
        if (hc.vy < wantVy) k |= engine::kButtonA;
        if (hc.vx < wantVx - 0.25f)
            k |= engine::kRight;
        else if (hc.vx > wantVx + 0.25f)
            k |= engine::kLeft;
        return k;
    }
    int wp_ = 0;
    bool flown_ = false, jumped_ = false;

    // ---------------------------------------------------------------- the duel
    std::uint8_t Duel(Level20* level) {
        Tune();
        auto* ball = level->playerController;
        if (!ball || !ball->body || !level->bossBall) return 0;
        const Body me = Read(ball->body), boss = Read(level->bossBall->body);
        const bool grounded = ball->condition == PlayerCondition::LAND;
        if (frame_ % 600 == 0)
            std::fprintf(stderr, "frame %d ball %.2f,%.2f hp %.0f boss %.2f,%.2f hp %.0f vs %d\n", frame_,
                         me.x, me.y, ball->health, boss.x, boss.y, level->bossBall->health,
                         static_cast<int>(level->vsType));
        if (!ball->live) return 0;
        if (!level->bossBall->live) return Rescue(level, me, grounded);
        if (std::uint8_t k = 0; Evade(me, grounded, k)) return k;
        switch (level->vsType) {
            case VS::Fight:
                return Fight(me, boss, grounded);
            case VS::Shoot:
                return Toward(me.x, Env("FB_SHOOT_X", 7.65f), 0.2f);
            case VS::ThrowStone:
                return Stones(me, grounded);
        }
        return 0;
    }

    // A star on a ledge of mist: jump from under it. Returns 0 when there is none to fetch.
    std::uint8_t FetchStar(const Body& me, bool grounded) {
        for (auto* st : engine::World::Get().FindComponents<StarController>()) {
            if (st->isTaken) continue;
            const engine::Vec3 at = st->transform().position();
            if (grounded && std::abs(me.x - at.x) < 0.25f && at.y > me.y + 1) return engine::kButtonA;
            if (!grounded)
                return static_cast<std::uint8_t>((me.vy > 0 ? engine::kButtonA : 0) |
                                                 Toward(me.x, at.x, 0.1f));
            return Toward(me.x, at.x, 0.1f);
        }
        return 0;
    }

    std::uint8_t Fight(const Body& me, const Body& boss, bool grounded) {
        const float dx = boss.x - me.x, adx = std::abs(dx);
        const std::uint8_t toBoss = dx > 0 ? engine::kRight : engine::kLeft;
        const std::uint8_t away = dx > 0 ? engine::kLeft : engine::kRight;
        if (adx > starDist_)
            if (std::uint8_t s = FetchStar(me, grounded)) return s;
        // Riding the boss: every touch after a cooldown is a hit.
        if (boss.y < me.y - 0.55f && adx < 0.95f) return Toward(me.x, boss.x + boss.vx * lead_, 0.02f);
        std::uint8_t k = 0;
        const bool bossAbove = boss.y > me.y + 0.25f;
        if (bossAbove && adx < flee_) {
            const float wallBehind = dx > 0 ? me.x + 8.3f : 8.3f - me.x;
            k = wallBehind > 1.6f ? away : toBoss;
            if (grounded && wallBehind <= 1.6f) k |= engine::kButtonA;
        } else if (grounded) {
            if (adx < jumpDx_ && boss.y < me.y + 0.4f && boss.vy <= jumpVy_)
                k = engine::kButtonA | toBoss;
            else if (adx > keep_)
                k = toBoss;
            else if (adx < keep_ - 0.6f)
                k = away;
        } else {
            k = boss.y < me.y ? Toward(me.x, boss.x, 0.05f) : away;
            if (me.vy > 0 && hold_ > 0) k |= engine::kButtonA;
        }
        hold_ = grounded && (k & engine::kButtonA) ? holdFrames_ : hold_ - 1;
        // Under the spiked land: no high jumps.
        if (std::abs(me.x) < 3.4f && !grounded) k &= static_cast<std::uint8_t>(~engine::kButtonA);
        return k;
    }

    // What flies at the ball within `horizon` s, staying put (shots straight, stones falling).
    float FirstHit(const Body& me, float horizon, bool shots, bool stones, float* stoneX = nullptr) const {
        float first = 1e9f;
        auto test = [&](b2Body* b, bool shot) {
            const Body s = Read(b);
            if (!s.ok) return;
            const float reach = shot ? 0.72f : 0.85f;
            if (shot && s.x < 5.3f && me.x > 7.2f && s.vx > 0) return;  // the mound at 6.3 stops it
            for (float t = 0; t < horizon; t += 1.0f / 60) {
                const float sx = s.x + s.vx * t, sy = s.y + s.vy * t - (shot ? 0.0f : 7.5f * t * t);
                if ((sx - me.x) * (sx - me.x) + (sy - me.y) * (sy - me.y) < reach * reach) {
                    if (t < first && stoneX) *stoneX = sx;
                    first = std::min(first, t);
                    return;
                }
            }
        };
        if (shots)
            for (auto* b : engine::World::Get().FindComponents<BulletController>())
                if (b->gameObject().activeInHierarchy() && b->fsBody) test(b->fsBody->ExistingBody(), true);
        if (stones)
            for (auto* b : engine::World::Get().FindComponents<Bullet2Controller>())
                if (b->gameObject().activeInHierarchy() && b->fsBody) test(b->fsBody->ExistingBody(), false);
        return first;
    }

    bool Evade(const Body& me, bool grounded, std::uint8_t& k) {
        float stoneX = 0;
        if (FirstHit(me, 1.0f, false, true, &stoneX) < Env("FB_STONE_T", 0.7f)) {
            const bool right = stoneX < me.x ? me.x < 7.0f : me.x < -7.0f;
            k = right ? engine::kRight : engine::kLeft;
            return true;
        }
        if (!grounded) return false;
        if (FirstHit(me, 1.2f, true, false) > Env("FB_SHOT_T", 0.25f)) return false;
        k = engine::kButtonA;
        return true;
    }

    std::uint8_t Stones(const Body& me, bool grounded) {
        if (std::uint8_t s = FetchStar(me, grounded)) return s;
        const float lo = Env("FB_STONE_LO", -7.4f), hi = Env("FB_STONE_HI", 5.0f);
        if (me.x <= lo) dir_ = 1;
        if (me.x >= hi) dir_ = -1;
        return dir_ > 0 ? engine::kRight : engine::kLeft;
    }

    std::uint8_t Rescue(Level20* level, const Body& me, bool grounded) {
        const Body p = Read(level->pink ? level->pink->body : nullptr);
        const bool caged = level->cage != nullptr;
        const float lift = me.x < 0 ? -4.3f : 4.3f;
        if (me.y < 0.8f) {
            std::uint8_t k = Toward(me.x, lift, 0.08f);
            if (grounded && std::abs(me.x - lift) < 1.2f && LiftTop(level, me.x < 0) > me.y - 0.18f)
                k |= engine::kButtonA;
            if (!grounded && me.vy > 0) k |= engine::kButtonA;
            return k;
        }
        if (std::abs(me.x) < 2.2f) {
            if (caged || !p.ok) return Toward(me.x, me.x < 0 ? -1.58f : 1.58f, 0.03f);
            return Toward(me.x, p.x, 0.05f);
        }
        if (caged || !p.ok) return Toward(me.x, lift, 0.08f);
        if (std::abs(me.x) > 3.0f && grounded)
            return static_cast<std::uint8_t>(engine::kButtonA | Toward(me.x, p.x));
        return static_cast<std::uint8_t>((me.vy > 0 && !grounded ? engine::kButtonA : 0) |
                                         Toward(me.x, p.x, 0.05f));
    }
    static float LiftTop(Level20* level, bool left) {
        auto* p = left ? level->platform1 : level->platform2;
        b2Body* b = p && p->fsBody ? p->fsBody->ExistingBody() : nullptr;
        return b ? b->GetPosition().y + 0.225f : -10.0f;
    }

    void Tune() {
        if (tuned_) return;
        tuned_ = true;
        auto in = [this](float lo, float hi) {
            return lo + (hi - lo) * std::uniform_real_distribution<float>(0, 1)(rng_);
        };
        flee_ = in(1.2f, 2.6f);
        jumpDx_ = in(1.2f, 3.0f);
        jumpVy_ = in(-2.0f, 2.0f);
        keep_ = in(1.8f, 3.5f);
        holdFrames_ = static_cast<int>(in(0, 25));
        lead_ = in(0, 0.12f);
        starDist_ = in(3.0f, 7.0f);
    }

    std::mt19937 rng_;
    bool tuned_ = false;
    float flee_ = 0, jumpDx_ = 0, jumpVy_ = 0, keep_ = 0, lead_ = 0, starDist_ = 0;
    int holdFrames_ = 0, hold_ = 0, dir_ = 1, frame_ = 0, after_ = 0, played_ = 0;
    bool restarted_ = false;
};

Bot bot;

}  // namespace

int main(int argc, char** argv) {
    Tovelk::Glomper::Game::AddReplayHashSections();
    engine::AppHooks::AddStartup(1000, [](const engine::AppOptions&) {
        engine::Engine::Get().AddSystem(&bot, 100);
        return true;
    });
    engine::AppHooks::AddShutdown([] { bot.Summary(); });
    return engine::RunApp(argc, argv, "ControllerDuel");
}
