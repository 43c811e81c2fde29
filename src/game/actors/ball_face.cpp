/*
 * Plays short picture sequences on a sprite, moved on by frame time. Play looks a name up in a
 * fixed table and shows the first picture; Update then counts time against the current picture and
 * steps on. When the last picture's time is up, playing stops and that picture stays.
 */
#include "game/actors/ball_face.h"

#include <map>

#include "platform/time/time.h"
#include "platform/toolkit/sprite.h"

namespace Tovelk::Game::Model {

// The table is static and constant, so the pointer that Play keeps in seq_ stays valid.
const std::vector<BallFace::Frame>& BallFace::Sequence(const std::string& animation) {
    static const std::map<std::string, std::vector<Frame>> table{
        {"ChopMat", {{"ball_full", 1.2f}, {"ball_blink", 0.12f}, {"ball_full", 0.6f}}},
        {"ChopMat2-test", {{"ball_full", 0.9f}, {"ball_blink", 0.1f}, {"ball_full", 0.12f}, {"ball_blink", 0.1f},
                           {"ball_full", 0.8f}}},
        {"LiecMat", {{"ball_full", 0.6f}, {"ball_glance", 0.9f}, {"ball_full", 0.4f}}},
        {"Freeze", {{"ball_scared", 0.7f}}},
        // The death holds its last picture: the ball stays dead where it died.
        {"Chet-baylen", {{"ball_scared", 0.15f}, {"ball_dead", 0.0f}}},
    };
    static const std::vector<Frame> none;
    auto it = table.find(animation);
    return it == table.end() ? none : it->second;
}

void BallFace::Awake() {
    if (!sprite) sprite = GetComponent<engine::BaseSprite>();
}

bool BallFace::Play(const std::string& animation) {
    const auto& s = Sequence(animation);
    // An unknown name leaves the running animation as it was.
    if (s.empty()) return false;
    name_ = animation;
    seq_ = &s;
    index_ = 0;
    time_ = 0;
    playing_ = true;
    Show(s[0].picture);
    return true;
}

void BallFace::Stop() { playing_ = false; }

void BallFace::Update() {
    if (!playing_ || !seq_) return;
    time_ += engine::Time::deltaTime();
    // A long frame can pass several pictures, and the rest of the time carries over. In ChopMat a
    // first step of 1.35 s uses up 1.2 and 0.12 and enters the third picture with about 0.03 s
    // spent.
    while (playing_ && time_ >= (*seq_)[index_].seconds) {
        if (index_ + 1 >= seq_->size()) {
            // The last frame of a zero-length end holds; others end the animation.
            playing_ = false;
            break;
        }
        time_ -= (*seq_)[index_].seconds;
        ++index_;
        Show((*seq_)[index_].picture);
    }
}

void BallFace::Show(const std::string& picture) {
    // Recorded even without a sprite, so picture() still follows the animation.
    shown_ = picture;
    if (sprite && sprite->collection()) sprite->SetSprite(picture);
}

GLOMPER_REGISTER_COMPONENT(BallFace, [](auto& t) {
    t.Field("sprite", &BallFace::sprite).Field("restPicture", &BallFace::restPicture);
});

}  // namespace Tovelk::Game::Model
