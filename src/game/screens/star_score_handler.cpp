/*
 * Show and Hide set one flag, and Apply turns it into opposite active states for the two pictures.
 */
#include "game/screens/star_score_handler.h"

void StarScoreHandler::Show() {
    isVisible = true;
    Apply();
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
    // isVisible is registered too, so a preset value decides what OnEnable shows.
    t.Field("star", &StarScoreHandler::star).Field("noStar", &StarScoreHandler::noStar).Field("isVisible", &StarScoreHandler::isVisible);
});
