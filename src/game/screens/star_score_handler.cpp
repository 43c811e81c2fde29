/*
 * Switches between two pictures so that the one matching isVisible is active and the other is not;
 * either may be missing. Show and Hide set the flag, and Apply carries it out.
 */
#include "game/screens/star_score_handler.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

void StarScoreHandler::Show() {
    isVisible = true;
    Apply();
}

void StarScoreHandler::JumpIn() {
    Show();
    if (!star) return;
    // An earlier jump still running would go on changing the scale against the new one.
    engine::Tweens::Cancel(star);
    star->transform().SetLocalScale({1.9f, 1.9f, 1});
    engine::Tweens::Scale(star, {1, 1, 1}, 0.28f).SetEase(engine::Ease::OutQuad).Unscaled();
}

void StarScoreHandler::Hide() {
    isVisible = false;
    Apply();
}

void StarScoreHandler::Apply() {
    if (star) star->SetActive(isVisible);
    if (noStar) noStar->SetActive(!isVisible);
}

GLOMPER_REGISTER_COMPONENT(StarScoreHandler, [](auto& t) {
    t.Field("star", &StarScoreHandler::star)
        .Field("noStar", &StarScoreHandler::noStar)
        .Field("isVisible", &StarScoreHandler::isVisible);
});
