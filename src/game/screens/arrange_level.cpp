/*
 * Builds the level buttons when the component is first enabled: Layout packs the registered fields
 * into a LevelGrid, whose Build receives a callback that labels a button with its level.
 */
#include "game/screens/arrange_level.h"

#include <string>

#include "platform/scene/scene_object.h"
#include "platform/toolkit/text_mesh.h"

LevelGrid ArrangeLevel::Layout() const {
    // Matched by position, so this order must follow LevelGrid's own.
    return {refActiveButton, refCurrentButton, refDeactiveButton, leftTop,
            distanceX,       distanceY,        distanceSpace};
}

void ArrangeLevel::OnEnable() {
    if (built_) return;
    // Raised before the build, so an enable arriving during it cannot start a second grid.
    built_ = true;
    buttons_ = Layout().Build(
        gameObject(),
        [](engine::SceneObject* b, int level) {
            if (engine::SceneObject* l = b->FindChild("Label"))
                if (auto* mesh = l->GetComponent<engine::TextMesh>()) mesh->SetText(std::to_string(level));
        },
        true);
}

GLOMPER_REGISTER_COMPONENT(ArrangeLevel, [](auto& t) {
    t.Field("refActiveButton", &ArrangeLevel::refActiveButton)
        .Field("refCurrentButton", &ArrangeLevel::refCurrentButton)
        .Field("refDeactiveButton", &ArrangeLevel::refDeactiveButton)
        .Field("leftTop", &ArrangeLevel::leftTop)
        .Field("distanceX", &ArrangeLevel::distanceX)
        .Field("distanceY", &ArrangeLevel::distanceY)
        .Field("distanceSpace", &ArrangeLevel::distanceSpace);
});
