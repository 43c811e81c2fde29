// Plays the duel level with a scripted player and records the presses as a replay:
//
//   cmake --build build/<dir> --target glomper_duelbot
//   DB_SEED=121 glomper_duelbot --headless --scene Level20 --data-dir DIR --record OUT.replay --frames 40000
//
// The script only sets the controls at the start of each frame, exactly where a replay sets them, so the
// recording replays in the game itself (check with glomper --headless --replay OUT.replay). It stops a few
// seconds after the game has left the level, or when the ball dies. DB_SEED draws the script's tuning;
// the run prints "RESULT ..." at the end: try seeds until one ends in "scene Main" (assets/replays/
// Level20.replay is seed 121 on the arena as build_duel.py writes it). Other DB_* variables override single
// numbers; DUELBOT_LOSE=1 leaves the captive alone after the boss dies.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/actors/boss.h"
#include "game/actors/bullet.h"
#include "game/actors/player.h"
#include "game/core/replay_hash_sections.h"
#include "game/levels/level20_new.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/star.h"
#include "platform/app/app.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace {

using Tovelk::Game::Model::Boss;
using Tovelk::Game::Model::Bullet;
using Tovelk::Glomper::Game::Level::Level20New;
using Tovelk::Glomper::Game::Level::VS;

float Env(const char* name, float def) {
    const char* v = std::getenv(name);
    return v ? std::strtof(v, nullptr) : def;
}

struct Body {
    float x = 0, y = 0, vx = 0, vy = 0;
    bool ok = false;
};
Body Read(engine::PhysicsBodyComponent* c) {
    Body b;
    b2Body* body = c ? c->ExistingBody() : nullptr;
    if (!body) return b;
    b = {body->GetPosition().x, body->GetPosition().y, body->GetLinearVelocity().x,
         body->GetLinearVelocity().y, true};
    return b;
}

class Bot : public engine::EngineSystem {
  public:
    Bot() : rng_(static_cast<unsigned>(Env("DB_SEED", 1))) {}
    void OnFrameStart() override {
        ++frame_;
        std::uint8_t keys = Decide();
        engine::Input::SetOverride(keys);
    }

  private:
    std::uint8_t Decide() {
        if (engine::SceneManager::ActiveSceneName() != "Level20") {
            if (++away_ > 240) engine::Engine::Get().RequestQuit();
            return 0;
        }
        auto* level = dynamic_cast<Level20New*>(Tovelk::Glomper::Game::Manager::LevelManager::Instance());
        if (!level || !level->player || !level->bossBall) return 0;
        auto* world = engine::PhysicsWorld::Current();
        if (!world || world->IsStopped()) return 0;
        Tune();
        level_ = level;
        if (level->player->health < lastHealth_) {
            lost_[static_cast<int>(level->vsType)] += lastHealth_ - level->player->health;
            const Body a = Read(level->player->fsBody), b = Read(level->bossBall->fsBody);
            std::fprintf(
                stderr,
                "HIT frame %d vs %d lost %.0f ball %.2f,%.2f v %.2f,%.2f boss %.2f,%.2f v %.2f,%.2f\n",
                frame_, static_cast<int>(level->vsType), lastHealth_ - level->player->health, a.x, a.y, a.vx,
                a.vy, b.x, b.y, b.vx, b.vy);
        }
        if (level->bossBall->health < lastBoss_) std::fprintf(stderr, "WIN frame %d\n", frame_);
        lastBoss_ = level->bossBall->health;
        lastHealth_ = level->player->health;
        if (!level->player->live && !std::getenv("DUELBOT_LOSE")) engine::Engine::Get().RequestQuit();
        const Body me = Read(level->player->fsBody);
        const Body boss = Read(level->bossBall->fsBody);
        if (!me.ok) return 0;
        if (frame_ % 600 == 0)
            std::fprintf(stderr,
                         "frame %d ball %.2f,%.2f hp %.0f boss %.2f,%.2f hp %.0f vs %d trick %d skin %d\n",
                         frame_, me.x, me.y, level->player->health, boss.x, boss.y, level->bossBall->health,
                         static_cast<int>(level->vsType), level->trickCounter, level->skinCounter);
        const bool grounded = level->player->condition == Tovelk::Game::Model::PlayerCondition::LAND;
        if (!level->bossBall->live) return Rescue(level, me, grounded);
        if (std::uint8_t k = 0; Evade(me, grounded, k)) return k;
        switch (level->vsType) {
            case VS::Fight:
                if (Env("DB_CAMP", 0) != 0) return Camp(me, boss, grounded);
                return Fight(level, me, boss, grounded);
            case VS::Shoot:
                return Toward(me.x, Env("DB_SHOOT_X", 7.65f), 0.2f);
            case VS::ThrowStone:
                return Stones(me, boss);
        }
        return 0;
    }

    static std::uint8_t Toward(float from, float to, float dead = 0.15f) {
        if (to > from + dead) return engine::kRight;
        if (to < from - dead) return engine::kLeft;
        return 0;
    }

    std::uint8_t Fight(Level20New*, const Body& me, const Body& boss, bool grounded) {
        const float dx = boss.x - me.x, adx = std::abs(dx);
        const std::uint8_t toBoss = dx > 0 ? engine::kRight : engine::kLeft;
        const std::uint8_t away = dx > 0 ? engine::kLeft : engine::kRight;
        std::uint8_t k = 0;
        const bool bossAbove = boss.y > me.y + 0.25f;
        // With the boss far off, fetch a star.
        if (adx > P(starDist_) && !(boss.y > me.y + 0.25f && adx < P(flee_) + 1)) {
            for (auto* o : level_->stars) {
                auto* st = o ? o->GetComponent<Tovelk::Game::Model::Star>() : nullptr;
                if (!st || st->isTaken) continue;
                const engine::Vec3 at = o->transform().position();
                if (at.y > 0 && std::abs(at.x) < 5) continue;
                std::uint8_t s = Toward(me.x, at.x + (at.y > 0 ? (at.x < 0 ? 1.9f : -1.9f) : 0), 0.1f);
                if (at.y > 0 && grounded && std::abs(me.x - (at.x + (at.x < 0 ? 1.9f : -1.9f))) < 0.3f) {
                    holdJump_ = 40;
                    starJump_ = at.x < 0 ? -1 : 1;
                    return static_cast<std::uint8_t>(engine::kButtonA);
                }
                if (!grounded && starJump_ != 0) {
                    s = static_cast<std::uint8_t>(
                        (me.vy > 0 ? engine::kButtonA : 0) |
                        (me.y > -0.1f ? (starJump_ < 0 ? engine::kLeft : engine::kRight) : 0));
                    if (std::abs(me.x - at.x) < 0.3f) s &= static_cast<std::uint8_t>(engine::kButtonA);
                    return s;
                }
                starJump_ = 0;
                return s;
            }
        }
        if (grounded) starJump_ = 0;
        // Riding the boss: every touch after a cooldown is a hit, so stay on top of it.
        if (boss.y < me.y - 0.55f && adx < 0.95f) {
            k = Toward(me.x, boss.x + boss.vx * P(lead_), 0.02f);
            holdJump_ = 0;
            return k;
        }
        // About to land next to the ball: be in the air when it bounces off, so it comes up under the ball.
        if (grounded && boss.vy < 0 && adx < P(preDx_)) {
            const float h = boss.y + 2.72f, v = -boss.vy;  // height above its landing, falling speed
            const float tLand = (-v + std::sqrt(v * v + 4 * 4.905f * std::max(h, 0.0f))) / (2 * 4.905f);
            if (tLand < P(preT_)) {
                holdJump_ = static_cast<int>(P(hold_));
                return static_cast<std::uint8_t>(engine::kButtonA | (P(preToward_) > 0.5f ? toBoss : 0));
            }
        }
        if (bossAbove && adx < P(flee_)) {
            // Out from under it, towards the side with room (past it when a wall is behind).
            const float wallBehind = dx > 0 ? me.x + 8.3f : 8.3f - me.x;
            k = wallBehind > 1.6f ? away : toBoss;
            if (grounded && wallBehind <= 1.6f) k |= engine::kButtonA;
        } else if (grounded) {
            if (adx < P(jumpDx_) && boss.y < me.y + 0.4f && boss.vy <= P(jumpVy_))
                k = engine::kButtonA | toBoss;
            else if (adx > P(keep_))
                k = toBoss;
            else if (adx < P(keep_) - 0.6f)
                k = away;
        } else {
            // In the air: over the boss when it is below, away when it is above.
            if (boss.y < me.y)
                k = Toward(me.x, boss.x, 0.05f);
            else
                k = away;
            if (me.vy > 0 && holdJump_ > 0) k |= engine::kButtonA;
        }
        holdJump_ = grounded && (k & engine::kButtonA) ? static_cast<int>(P(hold_)) : holdJump_ - 1;
        // The spiked land overhead: no high jumps near it, and steer away from its ends when up there.
        if (std::abs(me.x) < 3.4f) {
            if (!grounded) k &= static_cast<std::uint8_t>(~engine::kButtonA);
            if (!grounded && me.y > -1.2f)
                k = static_cast<std::uint8_t>((k & ~(engine::kLeft | engine::kRight)) |
                                              (me.x < 0 ? engine::kLeft : engine::kRight));
        }
        return k;
    }

    // Wait on the left fading ledge: the boss can only come at the ball from below or from the side there.
    std::uint8_t Camp(const Body& me, const Body& boss, bool grounded) {
        const float campX = Env("DB_CAMP_X", -5.6f);
        const bool onLedge = me.y > -0.6f && me.x < -5.0f;
        if (!onLedge) {
            if (!grounded)
                return static_cast<std::uint8_t>((me.vy > 0 ? engine::kButtonA : 0) |
                                                 (me.x > campX ? engine::kLeft : 0));
            if (std::abs(me.x + 4.5f) > 0.25f) return Toward(me.x, -4.5f, 0.1f);
            return engine::kButtonA | engine::kLeft;
        }
        const float dx = boss.x - me.x;
        if (boss.y > me.y + Env("DB_CAMP_DY", 0.3f) && std::abs(dx) < Env("DB_CAMP_FLEE", 1.6f))
            return Toward(me.x, -7.3f, 0.1f);
        return Toward(me.x, campX, 0.1f);
    }

    // Tuning per run, drawn once from the seed.
    float P(float& v) { return v; }
    float flee_ = 0, jumpDx_ = 0, jumpVy_ = 0, keep_ = 0, hold_ = 0, lead_ = 0, preDx_ = 0, preT_ = 0,
          preToward_ = 0, starDist_ = 0;
    int starJump_ = 0;
    Level20New* level_ = nullptr;
    void Tune() {
        if (tuned_) return;
        tuned_ = true;
        auto in = [this](float lo, float hi) { return lo + (hi - lo) * Chance(); };
        flee_ = in(1.2f, 2.6f);
        jumpDx_ = in(1.2f, 3.0f);
        jumpVy_ = in(-2.0f, 2.0f);
        keep_ = in(1.8f, 3.5f);
        hold_ = in(0, 25);
        lead_ = in(0, 0.12f);
        preDx_ = in(0.8f, 2.2f);
        preT_ = in(0.03f, 0.3f);
        preToward_ = Chance();
        starDist_ = in(3.0f, 7.0f);
        std::fprintf(stderr, "tune flee %.2f jumpDx %.2f jumpVy %.2f keep %.2f hold %.0f\n", flee_, jumpDx_,
                     jumpVy_, keep_, hold_);
    }
    bool tuned_ = false;

    // Would a ball following `height(t)` above its ground spot at `me` meet one of the shots within
    // `horizon`? When would a ball following `height(t)` above `me` (and `dx(t)` along) meet a shot or a
    // stone, within `horizon`? Shots fly straight; stones fall.
    template <typename H, typename X>
    static float FirstHit(const Body& me, H height, X dx, float horizon, bool shots = true,
                          bool stones = true, float* stoneX = nullptr) {
        float first = 1e9f;
        for (auto* b : engine::World::Get().FindComponents<Bullet>()) {
            const bool shot = b->typeBullet == Bullet::SHOT;
            if ((shot && !shots) || (!shot && !stones)) continue;
            if (b->UsedUp() || !b->gameObject().activeInHierarchy()) continue;
            const Body s = Read(b->fsBody);
            if (!s.ok) continue;
            const float reach = shot ? 0.72f : 0.85f;
            // The mound at 6.3 stops shots along the floor.
            if (shot && s.x < 5.3f && me.x > 7.2f && s.vx > 0 && s.y + s.vy * (6.3f - s.x) / s.vx < -2.35f)
                continue;
            for (float t = 0; t < horizon; t += 1.0f / 60) {
                const float sx = s.x + s.vx * t, sy = s.y + s.vy * t - (shot ? 0.0f : 4.905f * t * t);
                const float bx = me.x + dx(t), by = me.y + height(t);
                if ((sx - bx) * (sx - bx) + (sy - by) * (sy - by) < reach * reach) {
                    if (t < first && stoneX) *stoneX = sx;
                    first = std::min(first, t);
                    break;
                }
            }
        }
        return first;
    }
    template <typename H>
    static float FirstHit(const Body& me, H height, float horizon) {
        return FirstHit(
            me, height, [](float) { return 0.0f; }, horizon, true, false);
    }

    // Out of the way of what is coming, in any mode: returns true with the keys when it acted.
    bool Evade(const Body& me, bool grounded, std::uint8_t& k) {
        float stoneX = 0;
        const float stone = FirstHit(
            me, [&](float t) { return grounded ? 0.0f : me.vy * t - 4.905f * t * t; },
            [](float) { return 0.0f; }, 1.0f, false, true, &stoneX);
        if (stone < Env("DB_STONE_T", 0.7f)) {
            // Run from under it, towards the side with room.
            const bool right = stoneX < me.x ? me.x < 7.0f : me.x < -7.0f;
            k = right ? engine::kRight : engine::kLeft;
            return true;
        }
        if (!grounded) return false;
        const float stay = FirstHit(
            me, [](float) { return 0.0f; }, 1.2f);
        if (stay > Env("DB_SHOT_T", 0.2f)) return false;
        const float hop = FirstHit(
            me, [](float t) { return std::max(0.0f, 7.5f * t - 4.905f * t * t); }, 1.6f);
        if (hop <= stay) return false;
        k = engine::kButtonA;
        return true;
    }

    std::uint8_t Dodge(const Body& me, bool grounded, float at) {
        std::uint8_t k = Toward(me.x, at, 0.3f);
        if (std::abs(me.x - at) > 1.0f) return k;
        k = 0;
        if (!grounded) return 0;
        // Shots fly straight: jump when staying would be hit soon and a jump is not hit sooner.
        const float stay = FirstHit(
            me, [](float) { return 0.0f; }, 1.6f);
        if (stay > Env("DB_SHOT_T", 0.2f)) return 0;
        const float hop = FirstHit(
            me, [](float t) { return std::max(0.0f, 7.5f * t - 4.905f * t * t); }, 1.6f);
        if (hop > stay) k |= engine::kButtonA;
        return k;
    }

    std::uint8_t Stones(const Body& me, const Body&) {
        // Long sweeps across the arena: a stone falls where the ball was a second and a half before.
        const float lo = Env("DB_STONE_LO", -7.4f), hi = Env("DB_STONE_HI", 5.0f);
        if (me.x <= lo) dir_ = 1;
        if (me.x >= hi) dir_ = -1;
        return dir_ > 0 ? engine::kRight : engine::kLeft;
    }

    std::uint8_t Rescue(Level20New* level, const Body& me, bool grounded) {
        auto* pink = level->pink;
        const Body p = Read(pink ? pink->fsBody : nullptr);
        const bool caged = level->cage && level->cage->fsBody;
        const bool lose = std::getenv("DUELBOT_LOSE") != nullptr;
        const float lift = me.x < 0 ? -4.3f : 4.3f;  // the nearer lift
        std::uint8_t k = 0;
        if (me.y < 0.8f) {
            // Onto the lift: stand on it while it rises, or jump up to it once it is up.
            k = Toward(me.x, lift, 0.08f);
            const bool under = std::abs(me.x - lift) < 1.2f;
            if (grounded && under && LiftTop(level, me.x < 0) > me.y - 0.18f) k |= engine::kButtonA;
            if (!grounded && me.vy > 0) k |= engine::kButtonA;
            return k;
        }
        if (std::abs(me.x) < 2.2f) {
            // Already on the land: clear of the falling cage and of the spikes until the captive is free.
            if (caged || !p.ok || lose) return Toward(me.x, me.x < 0 ? -1.58f : 1.58f, 0.03f);
            return Toward(me.x, p.x, 0.05f);
        }
        if (caged || !p.ok || lose) return Toward(me.x, lift, 0.08f);
        // From the lift over the spikes onto the captive.
        if (std::abs(me.x) > 3.0f) {
            if (grounded) return static_cast<std::uint8_t>(engine::kButtonA | Toward(me.x, p.x));
            k = me.vy > 0 ? engine::kButtonA : 0;
            return static_cast<std::uint8_t>(k | Toward(me.x, p.x, 0.05f));
        }
        if (!grounded) return Toward(me.x, p.x, 0.05f);
        return Toward(me.x, p.x, 0.05f);
    }
    static float LiftTop(Level20New* level, bool left) {
        auto* p = left ? level->platform1 : level->platform2;
        b2Body* b = p && p->fsBody ? p->fsBody->ExistingBody() : nullptr;
        return b ? b->GetPosition().y + 0.225f : -10.0f;
    }

    int stuck_ = 0;
    float Chance() { return std::uniform_real_distribution<float>(0, 1)(rng_); }

  public:
    void Summary() const {
        auto* level = dynamic_cast<Level20New*>(Tovelk::Glomper::Game::Manager::LevelManager::Instance());
        std::fprintf(stderr, "RESULT frames %d scene %s", frame_,
                     engine::SceneManager::ActiveSceneName().c_str());
        if (level && level->player && level->bossBall)
            std::fprintf(stderr, " ball %.0f %s boss %.0f live %d", level->player->health,
                         level->player->live ? "alive" : "dead", level->bossBall->health,
                         level->bossBall->live);
        std::fprintf(stderr, " lost fight %.0f shoot %.0f stone %.0f\n", lost_[0], lost_[1], lost_[2]);
    }
    float lost_[3] = {0, 0, 0};
    float lastHealth_ = 100, lastBoss_ = 100;

  private:
    int frame_ = 0, away_ = 0, holdJump_ = 0, dir_ = 1;
    std::mt19937 rng_;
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
    return engine::RunApp(argc, argv, "Level20");
}
