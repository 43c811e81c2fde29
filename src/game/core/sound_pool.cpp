/*
 * Keeps one SoundPool as the shared instance across scene changes and registers its clip slots as
 * fields. Awake claims the static pointer or, when another pool holds it, has its own object
 * destroyed; OnDestroy releases the pointer.
 */
#include "game/core/sound_pool.h"

namespace Tovelk::Glomper::Game::Manager {

void SoundPool::Awake() {
    // The first registry serves the whole run; a later scene's copy removes itself.
    if (!_instance)
        _instance = this;
    else if (_instance != this)
        engine::SceneObject::Destroy(&gameObject());
    engine::SceneObject::DontDestroyOnLoad(&gameObject());
}

void SoundPool::OnDestroy() {
    // A duplicate ends while the first pool still serves, so it must not clear the pointer.
    if (_instance == this) _instance = nullptr;
}

// #n makes the member's name the field's name, so renaming a member also changes the name it is
// registered under.
#define SOUND_FIELD(n) .Field(#n, &SoundPool::n)
GLOMPER_REGISTER_COMPONENT(SoundPool, [](auto& t) {
    t SOUND_FIELD(background_game) SOUND_FIELD(background_game2) SOUND_FIELD(background_menu)
        SOUND_FIELD(background_menu2) SOUND_FIELD(jump) SOUND_FIELD(falling) SOUND_FIELD(linerSpring)
            SOUND_FIELD(angularSpring) SOUND_FIELD(splash) SOUND_FIELD(death) SOUND_FIELD(win)
                SOUND_FIELD(hideLand) SOUND_FIELD(star) SOUND_FIELD(presser1) SOUND_FIELD(presser2)
                    SOUND_FIELD(lever) SOUND_FIELD(flow) SOUND_FIELD(crack) SOUND_FIELD(disappear)
                        SOUND_FIELD(helDeath) SOUND_FIELD(helFly) SOUND_FIELD(helEnter) SOUND_FIELD(flagBurn)
                            SOUND_FIELD(fire) SOUND_FIELD(red_win) SOUND_FIELD(black_win);
});
#undef SOUND_FIELD

}  // namespace Tovelk::Glomper::Game::Manager
