// The stealth 3D scene: the set-up in the shared scene, the camera numbers, the generated sprites,
// the primitives' placement and the pooling of a pass.
#include "game/stealth/view3d/scene3d.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/kit/themes.h"
#include "runtime/camera_math.h"
#include "tests/game/stealth/view3d/view3d_fixture.h"

namespace Tessivar::Game::Stealth::Testing {
namespace {

void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(StealthCamera, TiltedOrthographicFitForAnyScreen) {
  const CameraFit wide = FitCamSt(1280, 720);
  EXPECT_FLOAT_EQ(wide.halfHeight, 4.4010277f);
  ExpectNear(wide.position, {0, -17.7836f, -24.2705f});
  ExpectNear(wide.rotation * Vec3(0, 0, 1), {0, 0.5878f, 0.8090f});
  ExpectNear(wide.rotation * Vec3(0, 1, 0), {0, 0.8090f, -0.5878f});
  EXPECT_FLOAT_EQ(FitCamSt(844, 390).halfHeight, 4.4010277f);
  // Narrow screens keep the board's width: 4.55 over the aspect.
  EXPECT_NEAR(FitCamSt(720, 1280).halfHeight, 4.55f * 1280 / 720, 1e-4f);
  // A screen 0 or 1 pixel high is fitted as if it were 1 pixel high.
  EXPECT_FLOAT_EQ(FitCamSt(3, 0).halfHeight, FitCamSt(3, 1).halfHeight);
  EXPECT_FLOAT_EQ(FitCamSt(3, 1).halfHeight, 4.4010277f);
}

TEST(StealthCamera, CanvasScaleIsTheMeanOfBothRatios) {
  EXPECT_FLOAT_EQ(CanvasScale(1280, 720), 1);
  EXPECT_NEAR(CanvasScale(844, 390), std::sqrt(844.0f / 1280 * 390.0f / 720), 1e-5f);
  EXPECT_FLOAT_EQ(CanvasScale(1, 0), 0.01f);
}

TEST(StealthDirections, VectorsAndYawsIncludingOutOfRange) {
  ExpectNear(DirVec(0), {1, 0, 0});
  ExpectNear(DirVec(1), {0, -1, 0});
  ExpectNear(DirVec(2), {-1, 0, 0});
  for (int d : {3, 7, -1}) {
    ExpectNear(DirVec(d), {0, 1, 0});
    EXPECT_EQ(DirYaw(d), 0);
  }
  // The yaw turns +y onto the direction.
  for (int d = 0; d < 4; ++d) {
    const Quat q = glm::angleAxis(glm::radians(DirYaw(d)), Vec3(0, 0, 1));
    ExpectNear(q * Vec3(0, 1, 0), DirVec(d));
  }
  ExpectNear(Bp(0, 0), {-3.5f, 3.5f, 0});
  ExpectNear(Bp(7, 7), {3.5f, -3.5f, 0});
}

TEST(StealthSprites, DiscRingAndArrowTexels) {
  EXPECT_EQ(DiscAlpha(0, 15), 0);  // 15.508 from the centre
  EXPECT_EQ(DiscAlpha(1, 15), 1);
  EXPECT_EQ(DiscAlpha(31, 16), 0);
  // The ring: fading in from 15 to 16 from the centre, full to 18, gone from 19.
  EXPECT_EQ(static_cast<int>(255 * RingAlpha(4, 19)), 129);  // 15.508
  EXPECT_EQ(RingAlpha(3, 19), 1);                            // 16.5
  EXPECT_EQ(RingAlpha(36, 20), 1);                           // 16.5
  EXPECT_EQ(RingAlpha(0, 19), 0);                            // 19.5
  EXPECT_EQ(RingAlpha(19, 19), 0);                           // the centre
  int bottom = 0, second = 0, top = 0;
  for (int x = 0; x < 32; ++x) {
    bottom += ArrowAlpha(x, 0) > 0;
    second += ArrowAlpha(x, 30) > 0;
    top += ArrowAlpha(x, 31) > 0;
  }
  EXPECT_EQ(bottom, 32);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(top, 0);
  EXPECT_GT(ArrowAlpha(15, 30), 0);
  EXPECT_GT(ArrowAlpha(16, 30), 0);
}

TEST(StealthScene, TakesOverTheMainSceneAndItsLight) {
  View3DFixture f;
  Runtime::Scene::Object& pool = f.scene.Create("pool");
  Runtime::Scene::Object& floor3 = f.scene.Create("floor3");
  Runtime::Scene::Object& other = f.scene.Create("title");
  UiNode& hud = f.ui.CreateCanvas("hud", 100);
  f.Init();
  EXPECT_FALSE(pool.active);
  EXPECT_FALSE(floor3.active);
  EXPECT_FALSE(hud.active);
  EXPECT_TRUE(other.active);
  ASSERT_NE(f.scene.Find("sun3"), nullptr);
  EXPECT_TRUE(f.scene.Find("sun3")->active);
  const Runtime::Light& light = f.list.light;
  EXPECT_TRUE(light.active);
  ExpectNear(light.direction, {0.4224f, -0.3017f, 0.8548f});
  EXPECT_FLOAT_EQ(light.intensity, 1.1f);
  EXPECT_FLOAT_EQ(light.shadowStrength, 0.5f);
  EXPECT_EQ(light.ambient, AMBIENT);
  const Runtime::Camera& camera = f.list.camera;
  EXPECT_EQ(camera.background, CLEAR_COLOR);
  EXPECT_EQ(camera.nearPlane, 1);
  EXPECT_EQ(camera.farPlane, 260);
  EXPECT_FALSE(camera.customProjection);
  EXPECT_FLOAT_EQ(camera.halfHeight, 4.4010277f);
  // Set here, not left to whatever the main view last chose.
  EXPECT_EQ(f.list.decalMaxOrder, FLOOR_DECAL_MAX_ORDER);
}

TEST(StealthScene, ReusesAnExistingSunAndSkipsMissingObjects) {
  View3DFixture f;
  Runtime::Scene::Object& sun = f.scene.Create("sun3");
  sun.active = false;
  f.Init();
  EXPECT_EQ(f.scene.Find("sun3"), &sun);
  EXPECT_TRUE(sun.active);
}

TEST(StealthScene, BottomControlsMeetTheNearWall) {
  View3DFixture f;
  f.Init();
  const Scene3D& v = f.view.scene();
  const float y = v.ScreenPoint({0, -4.22f, 0}).y;  // the scale is 1 at 1280 × 720
  EXPECT_NEAR(f.pad->anchoredPosition.y, y, 1e-3f);
  EXPECT_NEAR(f.wait->anchoredPosition.y, y, 1e-3f);
  EXPECT_EQ(f.wait->anchoredPosition.x, -308);
  // Centred in the margin left of the floor, at least 8 units clear of the left wall.
  const float e = v.ScreenPoint({-5.2f, 0, 0}).x, q = v.ScreenPoint({-4.75f, 0, 0}).x;
  // Here the margin is too narrow for the pad, and the safe area's 12 pixels win.
  EXPECT_NEAR(f.pad->anchoredPosition.x, std::max(12.0f, std::min(e / 2 - 124, q - 248 - 8)), 1e-3f);
  EXPECT_EQ(f.pad->anchoredPosition.x, 12);
}

TEST(StealthScene, PrimitivesPlaceAndTurnTheirPieces) {
  View3DFixture f;
  f.Init();
  Scene3D& v = f.view.scene();
  v.M3(v.kit.meshCyl, {1, 2, 9}, 0.17f, 0.5f, 0.5f, 0.34f, {1, 0, 0, 1});
  // The z of the position is ignored; the cylinder's axis is scaled by half the height.
  const Runtime::Mat4& cyl = f.list.meshes.back().model;
  ExpectNear(Vec3(cyl[3]), {1, 2, -0.17f});
  EXPECT_NEAR(glm::length(Vec3(cyl[1])), 0.17f, 1e-5f);
  ExpectNear(glm::normalize(Vec3(cyl[1])), {0, 0, -1});  // standing: its own axis points up

  // A bar between points one unit apart in height only is one long and lies along +y.
  v.Bar({0, 0, 0}, {0, 0, -1}, 0.5f, 0.1f, {0, 1, 0, 1}, false);
  const Runtime::Mat4& bar = f.list.meshes.back().model;
  EXPECT_NEAR(glm::length(Vec3(bar[2])), 1, 1e-5f);
  ExpectNear(glm::normalize(Vec3(bar[2])), {0, 1, 0});
  const std::size_t meshes = f.list.meshes.size();
  v.Bar({1, 1, 0}, {1.005f, 1, 0}, 0.5f, 0.1f, {0, 1, 0, 1}, false);
  EXPECT_EQ(f.list.meshes.size(), meshes);  // shorter than .01: nothing

  // A floor sprite faces the camera, centred on the board plane, turned about its normal.
  v.Decal(v.arrowSp, {2, -1, 0}, 0.5f, 0.4f, {1, 1, 1, 1}, 4, -90);
  const SpriteDraw& d = f.list.sprites.back();
  ExpectNear(d.position, {2, -1, 0});
  const Vec3 forward = f.list.camera.rotation * Vec3(0, 0, 1);
  ExpectNear(d.rotation * Vec3(0, 0, 1), forward);
  // Its tip (the sprite's up) points right on screen.
  ExpectNear(d.rotation * Vec3(0, 1, 0), {1, 0, 0});
}

TEST(StealthScene, LabelsFollowTheirPointAndStayInsideTheFloor) {
  View3DFixture f;
  f.Init();
  Scene3D& v = f.view.scene();
  v.WorldLabel(Bp(0, 3), 1, "잠김", 20, {1, 1, 1, 1}, false);
  v.WorldLabel(Bp(0, 3), 1, "잠김", 20, {1, 1, 1, 1}, true);
  v.WorldLabel(Bp(0, 3), 1, std::string(60, 'W'), 20, {1, 1, 1, 1}, true);
  ASSERT_EQ(v.markTexts.size(), 3u);
  const float free = v.ScreenPoint({-3.5f, 0.5f, -1}).x;
  EXPECT_NEAR(v.markTexts[0]->anchoredPosition.x, free, 1e-3f);
  EXPECT_NEAR(v.markTexts[0]->anchoredPosition.y, v.ScreenPoint({-3.5f, 0.5f, -1}).y, 1e-3f);
  // Clamped: .45 × 20 × 2 characters inside the floor's left edge.
  EXPECT_NEAR(v.markTexts[1]->anchoredPosition.x, std::max(free, v.ScreenPoint({-5.2f, 0, 0}).x + 18), 1e-3f);
  // Too wide for the floor: left where it is.
  EXPECT_NEAR(v.markTexts[2]->anchoredPosition.x, free, 1e-3f);
}

// A window resized after start-up: the camera keeps its start-up fit, but the next pass places
// every label for the screen as it is now.
TEST(StealthScene, APassAfterAResizePlacesTheLabelsForTheNewScreen) {
  View3DFixture f;
  f.Init();
  const Runtime::Camera camera = f.list.camera;
  f.screen.width = 1600;
  f.screen.height = 720;
  f.screen.safeArea = {0, 0, 1600, 720};
  f.Draw();
  const float k = CanvasScale(1600, 720);
  const Vec3 agent = Bp(f.s.agC, f.s.agR);
  const Vec3 want = Runtime::WorldToScreen(f.list.camera, {1600, 720}, {agent.x, agent.y, -2.15f}) / k;
  EXPECT_EQ(f.list.camera.halfHeight, camera.halfHeight);
  const std::vector<const UiNode*> marks = f.ActiveMarks();
  const auto star =
      std::find_if(marks.begin(), marks.end(), [](const UiNode* m) { return m->Label()->text == "★"; });
  ASSERT_NE(star, marks.end());
  EXPECT_NEAR((*star)->anchoredPosition.x, want.x, 1e-3f);
  EXPECT_NEAR((*star)->anchoredPosition.y, want.y, 1e-3f);
}

TEST(StealthScene, PassesReuseTheirEntriesAndHideTheRest) {
  View3DFixture f;
  f.Put({Thief(1, 1, 1), Thief(5, 5, 2, ThiefType::Shield)});
  f.s.Thieves[0].alert = true;
  f.s.Thieves[1].alert = true;
  f.Init();
  f.Draw();
  const std::size_t bigMeshes = f.list.meshes.size(), bigSprites = f.list.sprites.size();
  const std::size_t meshCap = f.list.meshes.capacity(), spriteCap = f.list.sprites.capacity();
  const std::size_t labels = f.ActiveMarks().size();  // the two thieves, the agent and the doors
  ASSERT_EQ(f.view.scene().markTexts.size(), labels);

  f.s.Thieves.pop_back();
  f.Draw();
  EXPECT_LT(f.list.meshes.size(), bigMeshes);
  EXPECT_LT(f.list.sprites.size(), bigSprites);
  EXPECT_EQ(f.view.scene().markTexts.size(), labels);
  EXPECT_EQ(f.ActiveMarks().size(), labels - 1);

  f.Put({Thief(1, 1, 1), Thief(5, 5, 2, ThiefType::Shield)});
  f.s.Thieves[0].alert = f.s.Thieves[1].alert = true;
  f.Draw();
  EXPECT_EQ(f.list.meshes.size(), bigMeshes);
  EXPECT_EQ(f.list.sprites.size(), bigSprites);
  EXPECT_EQ(f.list.meshes.capacity(), meshCap);  // no new storage for the same pass
  EXPECT_EQ(f.list.sprites.capacity(), spriteCap);
  EXPECT_EQ(f.view.scene().markTexts.size(), labels);  // reactivated, none made
  EXPECT_EQ(f.ActiveMarks().size(), labels);
  EXPECT_EQ(f.view.Passes(), 3);
}

TEST(StealthScene, NoLabelsWhileARoomEndsOrAPanelShows) {
  View3DFixture f;
  f.Init();
  f.Draw();
  ASSERT_FALSE(f.ActiveMarks().empty());
  f.overP->active = true;
  f.Draw();
  EXPECT_TRUE(f.ActiveMarks().empty());
  f.overP->active = false;
  f.perksP->active = true;
  f.Draw();
  EXPECT_TRUE(f.ActiveMarks().empty());
  f.perksP->active = false;
  f.s.Over = "fail";
  f.Draw();
  EXPECT_TRUE(f.ActiveMarks().empty());
  EXPECT_FALSE(f.list.meshes.empty());  // the board itself is still drawn
}

TEST(StealthScene, PunchZoomsInFromTheFittedSize) {
  View3DFixture f;
  f.Init();
  FakeFx fx;
  fx.punchT = 0.5f;
  f.Draw(fx, 0);
  EXPECT_NEAR(f.list.camera.halfHeight, 4.4010277f * 0.94f, 1e-4f);
  fx.punchT = 0;
  f.Draw(fx, 0);
  EXPECT_FLOAT_EQ(f.list.camera.halfHeight, 4.4010277f);
}

TEST(StealthFloor, ThemedCheckerRebuiltOnlyWhenTheThemeChanges) {
  View3DFixture f;
  f.Init();
  Scene3D& v = f.view.scene();
  const ThemeDef& T = TH3(f.s);
  EXPECT_EQ(v.floor.texture, 0u);  // made for the theme of the first room drawn
  // The floor is drawn first, writes no depth and casts no shadow.
  f.Draw();
  const Runtime::TextureId first = v.floor.texture;
  ASSERT_NE(first, 0u);
  const MeshDraw& floor = f.list.meshes.front();
  EXPECT_TRUE(floor.floor);
  EXPECT_FALSE(floor.writeDepth);
  EXPECT_FALSE(floor.castShadows);
  EXPECT_FLOAT_EQ(floor.smoothness, 0.08f);
  f.Draw();
  EXPECT_EQ(v.floor.texture, first);

  const Runtime::Image image = BoardFloor::Checker(T, v.floor.numbers);
  ASSERT_EQ(image.width, 416);
  // Cell (0, 0) lies at the far left: texel column 50, row 365 (from the bottom).
  const auto near = [](const std::uint8_t* px, Color c) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[k], c[k] * 255, 4) << k;
  };
  near(image.At(60, 360), T.floorA);
  near(image.At(100, 360), T.floorB);  // cell (1, 0)
  near(image.At(10, 10), Color(Vec3(T.floorB) * 0.6f, 1));

  const std::string museum = f.s.B->themeId;
  f.s.NewRoom(1, 0);
  ASSERT_NE(f.s.B->themeId, museum);
  f.Draw();
  EXPECT_NE(v.floor.texture, first);
}

TEST(StealthFloor, AnUnknownThemeDrawsAsTheMuseum) {
  View3DFixture f;
  Core::Building odd = *f.s.B;
  odd.themeId = "nowhere";
  f.s.B = &odd;
  EXPECT_EQ(TH3(f.s).id, "museum");
}

}  // namespace
}  // namespace Tessivar::Game::Stealth::Testing
