/*
 * Moves an entity along a spline and checks where it ends up, then checks that both components
 * load their fields from JSON. The fixture builds a track and a vehicle in a real scene and binds
 * the two; from there the follower advances by speed times scaled time on each engine frame.
 * Progress is held as a fraction of the track, so the tests multiply by the length to get
 * distance. The loading tests need no scene, only a context that resolves nothing.
 */
#include "platform/spline/SplineFollower.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/JsonDump.h"

namespace tg {
namespace {

class SplineFollowerTest : public ::testing::Test {
 protected:
  SplineFollowerTest() {
    engine.SetLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "spline test"));
    Entity& trackEntity = scene->CreateEntity("track");
    // Moved away from the origin so that a position left in the track's local space would be 100
    // units off.
    trackEntity.SetPosition({100, 0, 0});
    track = &trackEntity.AddComponent<Spline>();
    track->points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {10, 0, 40}};
    // The points were assigned directly, so the path has to be built again before the follower is
    // bound to it.
    track->Rebuild();
    Entity& vehicle = scene->CreateEntity("vehicle");
    follower = &vehicle.AddComponent<SplineFollower>();
    follower->Bind(track);
  }
  // At the default step, 20 frames are one second.
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  Vec3 Where() const { return follower->GetEntity().Position(); }

  Engine engine;
  std::vector<std::string> log;
  Scene* scene = nullptr;
  Spline* track = nullptr;
  SplineFollower* follower = nullptr;
};

TEST_F(SplineFollowerTest, BindingPlacesTheEntityAtTheStartFacingAlongTheTrack) {
  EXPECT_EQ(follower->Fraction(), 0);
  // No frame has run yet: binding alone puts the entity in place.
  EXPECT_LT(glm::length(Where() - Vec3(100, 0, 0)), 1e-4f);
  EXPECT_NEAR(glm::dot(follower->GetEntity().Forward(), kForward), 1, 1e-3f);
  EXPECT_NEAR(glm::dot(follower->GetEntity().Up(), kUp), 1, 1e-3f);
}

TEST_F(SplineFollowerTest, MovesAtTheFollowSpeedInScaledTime) {
  follower->followSpeed = 4;
  Frames(20);  // 1 s
  // 4 units per second for 1 s. The next second at half scale adds 2, making 6, and at scale 0
  // nothing is added.
  EXPECT_NEAR(follower->Fraction() * track->Length(), 4, 1e-3f);
  engine.time.timeScale = 0.5f;
  Frames(20);
  EXPECT_NEAR(follower->Fraction() * track->Length(), 6, 1e-3f);
  engine.time.timeScale = 0;
  Frames(20);
  EXPECT_NEAR(follower->Fraction() * track->Length(), 6, 1e-3f);
}

TEST_F(SplineFollowerTest, SpeedZeroHolds) {
  follower->followSpeed = 5;
  Frames(10);
  follower->followSpeed = 0;
  double held = follower->Fraction();
  Vec3 where = Where();
  Frames(30);
  // Compared exactly, since holding still must not cause even a rounding drift.
  EXPECT_EQ(follower->Fraction(), held);
  EXPECT_EQ(Where(), where);
}

TEST_F(SplineFollowerTest, StopsAtTheEnd) {
  follower->followSpeed = 100;
  // 2 s at 100 units per second is far more than the track is long, so the fraction must stop at
  // exactly 1.
  Frames(40);
  EXPECT_EQ(follower->Fraction(), 1);
  // The last point (10, 0, 40) plus the track's offset of 100 along x.
  EXPECT_LT(glm::length(Where() - Vec3(110, 0, 40)), 1e-3f);
  EXPECT_NEAR(glm::dot(follower->GetEntity().Forward(), kForward), 1, 1e-3f);
}

TEST_F(SplineFollowerTest, LoopsBackToTheStart) {
  follower->endBehaviour = SplineEnd::Loop;
  follower->followSpeed = track->Length() / 2;  // half the track per second
  Frames(50);  // 2.5 s
  // 2.5 s at half a track per second is 1.25 laps, and the whole lap drops out.
  EXPECT_NEAR(follower->Fraction(), 0.25, 1e-4);
}

TEST_F(SplineFollowerTest, FractionOfAnUnboundFollowerStaysPut) {
  // Binding to null is allowed. The follower then ignores its speed and logs nothing.
  follower->Bind(nullptr);
  follower->followSpeed = 3;
  Frames(5);
  EXPECT_EQ(follower->Fraction(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(SplineFollowerTest, ScaledTrackIsMeasuredInWorldUnits) {
  float local = track->Length();
  track->GetEntity().SetLocalScale(Vec3(2));
  EXPECT_NEAR(track->Length(), 2 * local, 1e-3f);
  follower->SetFraction(1);
  // The scale applies before the offset: (10, 0, 40) doubled is (20, 0, 80), plus 100 along x.
  // `SetFraction` moves the entity at once, without a frame.
  EXPECT_LT(glm::length(Where() - Vec3(120, 0, 80)), 1e-3f);
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// The loader's context is not needed by plain fields; this one refuses everything else.
struct NoReferences : LoadContext {
  Entity* ResolveEntity(const std::string&) override { return nullptr; }
  Entity* ResolveTemplate(const std::string&) override { return nullptr; }
  Resources& GetResources() override { throw DataError("no resources in this test"); }
  int LayerFromName(const std::string&) override { return -1; }
};

TEST(SplineFollowerData, SpeedAndEndBehaviourComeFromTheData) {
  SplineFollower f;
  NoReferences context;
  LoadFields(TypeOf<SplineFollower>(), &f,
             Json::parse(R"({"followSpeed": 0, "endBehaviour": "Loop", "orient": false})"), context);
  EXPECT_EQ(f.followSpeed, 0);
  EXPECT_EQ(f.endBehaviour, SplineEnd::Loop);
  EXPECT_FALSE(f.orient);
  // An unknown name for an enum value is an error, not a silent fall back to a default.
  EXPECT_THROW(LoadFields(TypeOf<SplineFollower>(), &f, Json::parse(R"({"endBehaviour": "Bounce"})"), context),
               DataError);
}

TEST(SplineData, PointsAreAListOfVectors) {
  Spline s;
  NoReferences context;
  LoadFields(TypeOf<Spline>(), &s, Json::parse(R"({"points": [[0, 0, 0], [0, 0, 5]], "closed": false})"), context);
  ASSERT_EQ(s.points.size(), 2u);
  // This spline belongs to no entity, so the length is read from the path itself. No `Rebuild`
  // call is needed after loading the fields.
  EXPECT_NEAR(s.Path().Length(), 5, 1e-3f);
}

}  // namespace
}  // namespace tg
