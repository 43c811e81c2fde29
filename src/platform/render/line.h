#pragma once
// Lines: a polyline through world points, a width in screen pixels, a material (its "_MainTex" and "_Color")
// and a texture scale. With a texture scale s > 0 the texture repeats every (width x s) pixels along the
// line (dotted ropes: "Line/Dotted", s = 2); with 0 it is stretched once over the whole line.
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/material.h"

namespace engine {

class LineRenderer : public Renderable {
    GLOMPER_COMPONENT(LineRenderer)
  public:
    std::vector<Vec3> points;  // world positions
    float widthPixels = 2;
    float textureScale = 0;
    Color color = Color::White();  // multiplied with the material colour
    MaterialPtr material;
    bool loop = false;

    void Emit(DrawList& out) override;
    int spriteCount() const override { return 0; }
};

// A line object made in code (the ropes): creates a scene object named `name` carrying a LineRenderer.
class VectorLine {
  public:
    VectorLine(const std::string& name, const std::vector<Vec3>& points, MaterialPtr material,
               float widthPixels);
    ~VectorLine();
    VectorLine(const VectorLine&) = delete;
    VectorLine& operator=(const VectorLine&) = delete;

    void SetPoints(const std::vector<Vec3>& points);
    void SetSortingLayer(const std::string& layer, int order);
    void SetTextureScale(float s);
    void SetWidth(float px);
    void SetColor(Color c);
    // Takes the current points into the drawn line (points are copied; call after moving them).
    void Draw3D();
    LineRenderer* renderer() const { return line_; }
    SceneObject* gameObject() const { return object_; }

  private:
    SceneObject* object_ = nullptr;
    LineRenderer* line_ = nullptr;
    Ref<SceneObject> ref_;
    std::vector<Vec3> pending_;
};

}  // namespace engine
