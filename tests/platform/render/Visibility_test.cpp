/*
 * Tests when renderers count as visible and which reports the components beside them receive. The
 * fixture places a camera and a crate in a headless scene, with a counting probe on the crate's
 * entity. Tests move or disable something, run a frame to have visibility worked out again, and
 * compare the probe's running totals.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace tg {
namespace {

// Counts the visibility reports its entity receives.
class VisibilityProbe : public Component {
  TG_COMPONENT(VisibilityProbe)
 public:
  int visible = 0;
  int invisible = 0;
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
};
void VisibilityProbe::Describe(TypeBuilder<VisibilityProbe>& t) { t.Name("VisibilityProbe"); }

class VisibilityTest : public ::testing::Test, protected test::RenderTestScene {
 protected:
  VisibilityTest() {
    Entity& cam = scene->CreateEntity("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<Camera>();
    // The camera stays at the origin looking along +Z, so the crate is in view between the near
    // plane and z = 100.
    camera->farClipPlane = 100;
    Entity& e = scene->CreateEntity("crate");
    e.AddComponent<MeshFilter>().sharedMesh = MeshPrimitives::Shared(PrimitiveType::Box);
    renderer = &e.AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {std::make_shared<Material>("m")};
    probe = &e.AddComponent<VisibilityProbe>();
    crate = &e;
  }

  Camera* camera;
  Entity* crate;
  MeshRenderer* renderer;
  VisibilityProbe* probe;
};

TEST_F(VisibilityTest, EnteringAndLeavingTheViewReportsOnceEach) {
  // The counts are totals since the start, not reports per step.
  struct Step {
    Vec3 position;
    int visible, invisible;
  } steps[] = {
      {{0, 0, 10}, 1, 0},   // ahead: visible
      {{0, 0, 20}, 1, 0},   // still ahead: nothing new
      {{0, 0, -10}, 1, 1},  // behind the camera
      {{0, 0, 150}, 1, 1},  // past the far plane: still out
      {{0, 0, 50}, 2, 1},   // back in view
  };
  for (const Step& s : steps) {
    crate->SetPosition(s.position);
    Frame();
    EXPECT_EQ(probe->visible, s.visible) << s.position.z;
    EXPECT_EQ(probe->invisible, s.invisible) << s.position.z;
    // Reports alternate and begin with a visible one, so the renderer is in view exactly while
    // that total is ahead: 2 against 1 in the last step, 1 against 1 behind the camera.
    EXPECT_EQ(renderer->IsVisible(), s.visible > s.invisible);
  }
}

TEST_F(VisibilityTest, NothingIsReportedBeforeTheFirstTimeInView) {
  crate->SetPosition({0, 0, -10});
  Frame();
  // The second frame shows that staying out of view is no change either.
  Frame();
  EXPECT_EQ(probe->visible, 0);
  EXPECT_EQ(probe->invisible, 0);
}

TEST_F(VisibilityTest, TurningTheCameraAwayHidesWhatItSaw) {
  crate->SetPosition({0, 0, 10});
  Frame();
  camera->GetEntity().SetRotation(FromEuler({0, 180, 0}));
  Frame();
  EXPECT_EQ(probe->invisible, 1);
}

TEST_F(VisibilityTest, DisabledComponentsAndDisabledRenderersGetNoReports) {
  crate->SetPosition({0, 0, 10});
  // Only the probe is off: it misses the report, while the renderer's own state is still updated.
  probe->SetEnabled(false);
  Frame();
  EXPECT_EQ(probe->visible, 0);
  EXPECT_TRUE(renderer->IsVisible());
  probe->SetEnabled(true);
  renderer->SetEnabled(false);
  // Disabling takes effect at once, before any frame runs.
  EXPECT_FALSE(renderer->IsVisible());
  crate->SetPosition({0, 0, -10});
  Frame();
  // The crate has also moved behind the camera, yet a disabled renderer sends no leaving report.
  EXPECT_EQ(probe->invisible, 0);
}

TEST_F(VisibilityTest, WithoutACameraNothingIsVisible) {
  crate->SetPosition({0, 0, 10});
  Frame();
  camera->SetEnabled(false);
  Frame();
  // Losing the camera counts as leaving the view, so the next frame reports it once.
  EXPECT_EQ(probe->invisible, 1);
  EXPECT_FALSE(renderer->IsVisible());
}

}  // namespace
}  // namespace tg
