#pragma once
// The magnet's pictures: switching on, then the working loop; switching off, then nothing. The crane
// level decides when it is on and what it holds.
#include "game/mechanisms/base_object.h"
#include "platform/scene/scene_object.h"

class AnimatorObserver;

namespace Tovelk::Game::Model {

// The switching rules over any picture type with Play(), Playing(), StopAndResetFrame() on an object.
template <typename Picture>
struct MagnetPictures {
    static void Show(Picture* p, bool shown) {
        if (p) p->gameObject().SetActive(shown);
    }
    static void Rewind(Picture* p) {
        if (p) p->StopAndResetFrame();
    }
    static void PlayOnce(Picture* p) {
        if (p && !p->Playing()) p->Play();
    }
    static void On(bool& isOn, Picture* on, Picture* work, Picture* off) {
        if (isOn) return;
        isOn = true;
        // Already working: nothing to switch.
        if (work && work->gameObject().activeSelf()) return;
        Show(on, true);
        Rewind(off);
        Show(off, false);
        PlayOnce(on);
    }
    static void Off(bool& isOn, Picture* on, Picture* work, Picture* off) {
        if (!isOn) return;
        isOn = false;
        Show(off, true);
        Rewind(on);
        Show(on, false);
        Show(work, false);
        PlayOnce(off);
    }
    static void Complete(bool isOn, Picture* on, Picture* work, Picture* off) {
        Rewind(on);
        Rewind(off);
        Show(on, false);
        Show(off, false);
        if (isOn) Show(work, true);
    }
};

class Magnet : public BaseObject {
    GLOMPER_COMPONENT(Magnet)
  public:
    AnimatorObserver* on = nullptr;
    AnimatorObserver* work = nullptr;
    AnimatorObserver* off = nullptr;
    bool IsOn = false;

    void Start() override;
    void Init() override;
    void OnAnimation();
    void OffAnimation();
    void AnimationComplete();
};

}  // namespace Tovelk::Game::Model
