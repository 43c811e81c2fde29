/*
 * Draws a pulley joint as three rope strands, each a solid line with a dotted one over it. Start
 * prepares the point lists, width and materials that DrawJoint relies on. DrawJoint ignores other
 * joint types, copies the pulley's current anchors into the lists, and creates the lines on first
 * use.
 */
#include "game/levels/level6.h"

#include "game/levels/distance_line_level.h"
#include "platform/render/screen.h"

namespace Tovelk::Glomper::Game::Level {

namespace {
engine::Vec3 V3(b2Vec2 v) {
    return {v.x, v.y, 0};
}
}  // namespace

void Level6::Start() {
    LevelBase::Start();
    // DrawJoint writes to indices 0 and 1 directly, so each list must hold two points before the
    // first draw.
    for (auto& p : listPoint) p.assign(2, engine::Vec3{});
    lineWidth = JointLineWidth(engine::Screen::height());
    isDrawJoint = true;
    if (!lineMaterial) lineMaterial = DefaultLineMaterial(false);
    if (!dotedLineMaterial) dotedLineMaterial = DefaultLineMaterial(true);
    lineMaterial->SetColor(color);
    dotedLineMaterial->SetColor(color2);
}

void Level6::DrawJoints() {
    LevelBase::DrawJoints();
}

void Level6::DrawJoint(b2Joint* joint) {
    if (!joint || joint->GetType() != e_pulleyJoint) return;
    auto* pulley = static_cast<b2PulleyJoint*>(joint);
    const engine::Vec3 a = V3(pulley->GetAnchorA()), b = V3(pulley->GetAnchorB());
    const engine::Vec3 ga = V3(pulley->GetGroundAnchorA()), gb = V3(pulley->GetGroundAnchorB());
    // With ground anchors (-2,5) and (2,5) and loads at (-2,1) and (2,3), the strands run (-2,5)
    // to (-2,1), (2,5) to (2,3), and (-2,5) to (2,5).
    listPoint[0][0] = ga;
    listPoint[0][1] = a;
    listPoint[1][0] = gb;
    listPoint[1][1] = b;
    listPoint[2][0] = ga;
    listPoint[2][1] = gb;
    for (std::size_t i = 0; i < 3; ++i) {
        // An existing line only gets new points; its width and material stay as they were when it
        // was created.
        if (pulleyLine[i]) {
            pulleyLine[i]->SetPoints(listPoint[i]);
        } else {
            pulleyLine[i] = std::make_unique<engine::VectorLine>("Line", listPoint[i], lineMaterial,
                                                                 static_cast<float>(lineWidth));
            pulleyLine[i]->SetSortingLayer("Platform", -1);
        }
        if (pulleyDotLine[i]) {
            pulleyDotLine[i]->SetPoints(listPoint[i]);
        } else {
            pulleyDotLine[i] = std::make_unique<engine::VectorLine>("Line", listPoint[i], dotedLineMaterial,
                                                                    static_cast<float>(lineWidth));
            // Order 0 against the solid line's -1 puts the dots on top.
            pulleyDotLine[i]->SetSortingLayer("Platform", 0);
            pulleyDotLine[i]->SetTextureScale(2);
        }
        pulleyLine[i]->Draw3D();
        pulleyDotLine[i]->Draw3D();
    }
}

void Level6::OnDumpState(nlohmann::ordered_json& root) const {
    LevelBase::OnDumpState(root);
    // The three strands are created in the same call, so the first one stands for all of them.
    root["level"]["pulleyStrands"] = pulleyLine[0] ? 3 : 0;
    root["level"]["lineWidth"] = lineWidth;
}

GLOMPER_REGISTER_COMPONENT(Level6, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("lineMaterial", &Level6::lineMaterial)
        .Field("dotedLineMaterial", &Level6::dotedLineMaterial)
        .Field("color", &Level6::color)
        .Field("color2", &Level6::color2)
        .Field("lineWidth", &Level6::lineWidth);
});

}  // namespace Tovelk::Glomper::Game::Level
