// The physics view over a real level, through a real GL context: every body's shapes show where the
// bodies are, each in the colour of what it is (static, kinematic, dynamic, sensor).
#include "platform/physics/physics_view.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "game/resources/resource_manager.h"
#include "platform/app/engine.h"
#include "platform/io/paths.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/scene/scene_manager.h"

using namespace engine;

namespace {

class PhysicsViewTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        WindowConfig cfg;
        cfg.resizable = false;
        window = CreateGlWindow(cfg).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        Engine::Get().Reset();
        Paths::SetDataDir(GLOMPER_DATA_DIR);
        dir_ = std::filesystem::temp_directory_path() / ("glomper_physview_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Prefs::SetFile((dir_ / "prefs.json").string());
    }
    void TearDown() override {
        PhysicsView::SetEnabled(false);
        Engine::Get().Reset();
        std::filesystem::remove_all(dir_);
    }
    std::vector<std::uint8_t> Shot() {
        window->OnRender();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(Renderer::Get()->ReadFrame(px, w, h));
        return px;
    }
    static inline WindowSystem* window = nullptr;
    std::filesystem::path dir_;
};

// A point well inside a fixture, away from its outline, its centre and a ball's turning line.
bool InnerPoint(const b2Fixture& f, b2Vec2& out) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    if (f.GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(f.GetShape());
        out = b2Mul(xf, c->m_p) + 0.5f * c->m_radius * xf.q.GetYAxis();
        return c->m_radius > 0.2f;
    }
    if (f.GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<const b2PolygonShape*>(f.GetShape());
        // Halfway from the centre to a corner: joints are often anchored at the centre.
        out = b2Mul(xf, 0.5f * (p->m_centroid + p->m_vertices[0]));
        b2AABB box;
        p->ComputeAABB(&box, xf, 0);
        return box.upperBound.x - box.lowerBound.x > 0.3f && box.upperBound.y - box.lowerBound.y > 0.3f;
    }
    return false;
}

TEST_F(PhysicsViewTest, ShapesAreDrawnWhereTheBodiesAreInTheirKindsColour) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level3"));
    ResourceManager::PrepareDirectStart();
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(1.0f / 60.0f);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const float a = PhysicsView::kFillAlpha;
    // Up to three fixtures of every kind: the camera looks at each (frames are only drawn, not run, so it
    // stays there), and the point must show the scene under the kind's colour at the fill's opacity.
    std::map<std::string, std::pair<int, int>> byKind;  // kind -> (matching, checked)
    std::vector<std::pair<b2Fixture*, b2Vec2>> samples;
    for (b2Body* b = PhysicsWorld::Current()->world()->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2Vec2 p;
            if (InnerPoint(*f, p)) samples.push_back({f, p});
        }
    for (auto [f, p] : samples) {
        const b2Body* b = f->GetBody();
        const char* kind = f->IsSensor()                      ? "sensor"
                           : b->GetType() == b2_staticBody    ? "static"
                           : b->GetType() == b2_kinematicBody ? "kinematic"
                                                              : "dynamic";
        auto& [good, all] = byKind[kind];
        if (all >= 3) continue;
        cam->transform().SetPosition(Vec3{p.x + 1.5f, p.y + 1.0f, cam->transform().position().z});
        PhysicsView::SetEnabled(false);
        const std::vector<std::uint8_t> plain = Shot();
        PhysicsView::SetEnabled(true);
        const std::vector<std::uint8_t> viewed = Shot();
        ASSERT_EQ(plain.size(), viewed.size());
        Vec2 s = cam->WorldToScreenPoint({p.x, p.y});
        const std::size_t at = (static_cast<std::size_t>(s.y) * static_cast<std::size_t>(Screen::width()) +
                                static_cast<std::size_t>(s.x)) *
                               4;
        const Color c = PhysicsView::FixtureColor(*f);
        const float want[3] = {c.r, c.g, c.b};
        bool match = true;
        for (int k = 0; k < 3; ++k) {
            const float expect = plain[at + k] * (1 - a) + want[k] * 255 * a;
            match = match && std::fabs(viewed[at + k] - expect) <= 14;
        }
        good += match;
        ++all;
    }
    for (const char* kind : {"static", "kinematic", "dynamic", "sensor"}) {
        auto [good, all] = byKind[kind];
        EXPECT_GT(all, 0) << "no " << kind << " fixture in the level";
        // Fixtures that overlap blend twice; most points still show their own kind alone.
        EXPECT_GE(good * 3, all * 2) << kind << ": " << good << " of " << all << " points in its colour";
    }
    EXPECT_TRUE(Graphics::SaveScreenshot("physics_view_level3.png"));
}

}  // namespace
