#include "game/mechanisms/hide_land.h"

#include <algorithm>

#include "game/core/sound_pool.h"
#include "game/mechanisms/player_contacts.h"
#include "game/resources/observers.h"
#include "platform/audio/audio.h"

namespace Tovelk::Game::Model {

void HideLand::Start() {
    if (existedBody) Init();
    // Set after Init, so Init paints with the earlier colour and this opaque white reaches the
    // sprite in the next Update.
    color = engine::Color{1, 1, 1, 1};
}

void HideLand::Init() {
    BaseObject::Init();
    sprite = GetComponent<SpriteObserver>();
    if (sprite) sprite->SetColor(color);
    // Starting as not visible means a ball already touching at the first Update starts the fade
    // without a sound.
    isVisible = false;
    forceInvisible = false;
}

void HideLand::Update() {
    touchPlayer = false;
    if (fsBody) ForEachPlayerContact(fsBody->ExistingBody(), [this](Player*) { touchPlayer = true; });

    bool visible = true;
    if (touchPlayer) {
        // Only the moment it starts to fade makes a sound.
        if (isVisible) {
            auto* audio = engine::AudioHelper::Instance();
            auto* pool = Glomper::Game::Manager::SoundPool::Instance();
            if (audio && pool) audio->PlayOneShot(pool->hideLand, 1);
        }
        visible = false;
    }
    isVisible = forceInvisible ? false : visible;

    float a = color.a;
    if (forceInvisible || !isVisible) {
        if (a > 0) a -= ALPHA_STEP;
    } else if (a < 1) {
        a += ALPHA_STEP;
    }
    // Twenty steps of 0.05 leave float dust; snap it so the fade ends on the twentieth step.
    if (a < 1e-4f) a = 0;
    if (a > 1 - 1e-4f) a = 1;
    color.a = std::clamp(a, 0.0f, 1.0f);
    // Most frames the slab is fully shown or gone: only a fade step reaches the sprite.
    if (sprite && sprite->color != color) sprite->SetColor(color);
}

GLOMPER_REGISTER_COMPONENT(HideLand, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("isVisible", &HideLand::isVisible)
        .Field("forceInvisible", &HideLand::forceInvisible);
});

}  // namespace Tovelk::Game::Model
