#pragma once
// The ball's face: its eye animations ("ChopMat" blink, "ChopMat2-test" double blink, "LiecMat" glance,
// "Freeze" while falling, "Chet-baylen" death) played as timed picture sequences on the ball's sprite.
#include <string>
#include <vector>

#include "platform/scene/registry.h"

namespace engine {
class BaseSprite;
}

namespace Tovelk::Game::Model {

class BallFace : public engine::Component {
    GLOMPER_COMPONENT(BallFace)
public:
    // The sprite that shows the face (default: the one on this object).
    engine::BaseSprite* sprite = nullptr;
    std::string restPicture = "ball_full";

    struct Frame {
        std::string picture;
        float seconds;
    };
    // The picture sequence of an animation; empty for an unknown name.
    static const std::vector<Frame>& Sequence(const std::string& animation);

    // Plays an animation once from its start; false for an unknown name.
    bool Play(const std::string& animation);
    void Stop();
    bool IsPlaying() const { return playing_; }
    const std::string& animationName() const { return name_; }
    const std::string& picture() const { return shown_; }

    void Awake() override;
    void Update() override;

private:
    void Show(const std::string& picture);
    std::string name_;
    const std::vector<Frame>* seq_ = nullptr;
    std::size_t index_ = 0;
    float time_ = 0;
    bool playing_ = false;
    std::string shown_;
};

}  // namespace Tovelk::Game::Model
