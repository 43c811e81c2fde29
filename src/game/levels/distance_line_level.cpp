/*
 * Draws the distance joints of a level as pairs of lines, one solid and one dotted. Start sets up
 * a fixed number of empty slots and picks the width and materials. Each drawing pass then sets the
 * slot counter back to zero, and DrawJoint hands every joint it gets to the slots, which advance
 * the counter only for a joint they draw. Allocate has to run before the first Draw, because until
 * then there are no points and Draw returns at once.
 */
#include "game/levels/distance_line_level.h"

#include "platform/render/screen.h"
#include "platform/render/texture.h"

namespace Tovelk::Glomper::Game::Level {

// The thresholds are tested in rising order and each match overwrites the one before: a height of
// 1200 gives 12, then 22, and stays there. Keep a new step in that order, or a lower one wins.
int JointLineWidth(int screenHeight) {
    int width = 6;
    if (screenHeight >= 640) width = 12;
    if (screenHeight >= 1080) width = 22;
    if (screenHeight >= 1440) width = 32;
    return width;
}

engine::MaterialPtr DefaultLineMaterial(bool dotted) {
    auto m = engine::Material::Create("Sprites/Default");
    if (m) m->SetMainTexture(engine::Texture::Builtin(dotted ? "Line/Dotted" : "Line/Solid"));
    return m;
}

void DistanceLineSlots::Allocate(int count) {
    // A negative count would turn into a huge size in the casts below.
    if (count < 0) count = 0;
    points.assign(2, engine::Vec3{});
    // Clearing first drops lines made earlier; resizing alone would keep them in their slots.
    solid.clear();
    dotted.clear();
    solid.resize(static_cast<std::size_t>(count));
    dotted.resize(static_cast<std::size_t>(count));
}

void DistanceLineSlots::Draw(b2Joint* joint, int& count, const engine::MaterialPtr& lineMaterial,
                             const engine::MaterialPtr& dotedLineMaterial, engine::Color color,
                             engine::Color color2, int width) {
    if (!joint || points.size() < 2) return;
    b2Vec2 a = joint->GetAnchorA(), b = joint->GetAnchorB();
    points[0] = {a.x, a.y, 0};
    points[1] = {b.x, b.y, 0};
    if (joint->GetType() != e_distanceJoint) return;
    // More distance joints than slots: the extra ones have no line (never an index past the end).
    if (count < 0 || count >= static_cast<int>(solid.size())) return;
    auto i = static_cast<std::size_t>(count);
    // Later passes only move the lines. Colours, width, sorting and texture scale are applied in
    // the other branch, when a slot is first filled.
    if (solid[i] && dotted[i]) {
        solid[i]->SetPoints(points);
        dotted[i]->SetPoints(points);
    } else {
        if (lineMaterial) lineMaterial->SetColor(color);
        solid[i] = std::make_unique<engine::VectorLine>("DistanceLine", points, lineMaterial,
                                                        static_cast<float>(width));
        if (dotedLineMaterial) dotedLineMaterial->SetColor(color2);
        dotted[i] = std::make_unique<engine::VectorLine>("DotedDistanceLine", points, dotedLineMaterial,
                                                         static_cast<float>(width));
        // The solid line is sorted one step below the dotted one, which keeps the dots visible on
        // top.
        solid[i]->SetSortingLayer("Platform", -1);
        dotted[i]->SetSortingLayer("Platform", 0);
        dotted[i]->SetTextureScale(2);
    }
    solid[i]->Draw3D();
    dotted[i]->Draw3D();
    ++count;
}

int DistanceLineSlots::Made() const {
    int n = 0;
    for (auto& l : solid)
        if (l) ++n;
    return n;
}

void DistanceLineLevel::Start() {
    LevelBase::Start();
    lines_.Allocate(maxDistanceLine);
    // This replaces a width set through the registered field, while materials given by the scene
    // are kept.
    lineWidth = JointLineWidth(engine::Screen::height());
    if (!lineMaterial) lineMaterial = DefaultLineMaterial(false);
    if (!dotedLineMaterial) dotedLineMaterial = DefaultLineMaterial(true);
    isDrawJoint = true;
}

void DistanceLineLevel::DrawJoints() {
    // Without this reset the counter would stay at the number of slots once they are used up, and
    // nothing more would be drawn.
    _countLine = 0;
    LevelBase::DrawJoints();
}

void DistanceLineLevel::DrawJoint(b2Joint* joint) {
    lines_.Draw(joint, _countLine, lineMaterial, dotedLineMaterial, color, color2, lineWidth);
}

void DistanceLineLevel::OnDumpState(nlohmann::ordered_json& root) const {
    LevelBase::OnDumpState(root);
    root["level"]["ropeLines"] = lines_.Made();
    root["level"]["lineWidth"] = lineWidth;
}

GLOMPER_REGISTER_COMPONENT(DistanceLineLevel, [](auto& t) {
    t.template Base<LevelBase>()
        .Field("lineMaterial", &DistanceLineLevel::lineMaterial)
        .Field("dotedLineMaterial", &DistanceLineLevel::dotedLineMaterial)
        .Field("maxDistanceLine", &DistanceLineLevel::maxDistanceLine)
        .Field("color", &DistanceLineLevel::color)
        .Field("color2", &DistanceLineLevel::color2)
        .Field("lineWidth", &DistanceLineLevel::lineWidth);
});

}  // namespace Tovelk::Glomper::Game::Level
