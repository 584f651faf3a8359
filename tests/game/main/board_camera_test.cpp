/*
 * Pins down how BoardCamera reads stored view settings, fits the board to a screen in the tilted
 * and flat views, and colours and builds the floor. The fit tests call Init3D and then FitCamera,
 * because the fitted size and stretch stay in BoardCamera while the resulting camera is written
 * into the DrawList. They project board points by hand and compare them with the band left between
 * the HUD and the top row. The floor tests share one Resources per test, which lets them see a
 * texture being kept, replaced or freed.
 */
#include "game/main/board_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/kit/themes.h"

namespace Tessivar::Game {
namespace {

// Holds nothing: Read reports no stored text and Write claims success without keeping it, so a
// test sees just the values it sets on Settings itself.
class MemoryStorage final : public Runtime::Storage {
 public:
  std::optional<std::string> Read() override { return std::nullopt; }
  bool Write(std::string_view) override { return true; }
  void SetAside() override {}
};

struct ViewSettingsTest : ::testing::Test {
  MemoryStorage storage;
  Runtime::Settings settings{storage, nullptr};
  BoardCamera camera;
};

TEST_F(ViewSettingsTest, UseThreeDExactlyWhenStoredOneOrAbsent) {
  camera.LoadViewSettings(settings);
  EXPECT_TRUE(camera.use3D);
  // Only a stored 1 means 3D; 2 and -1 read as flat, so the value is not treated as a plain truth
  // test. The cases share one camera, and each load must overwrite the last result.
  for (const auto& [stored, want] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
    settings.SetInt("use3d", stored);
    camera.LoadViewSettings(settings);
    EXPECT_EQ(camera.use3D, want) << stored;
  }
}

TEST_F(ViewSettingsTest, StoredTiltIsClampedAndANonNumberReadsAsDefault) {
  camera.LoadViewSettings(settings);
  EXPECT_EQ(camera.tilt3, 36);
  const float inf = std::numeric_limits<float>::infinity();
  // Finite values are clamped to 10..48, so 5 gives 10 and 60 gives 48. Infinity is not clamped to
  // the nearer end: like NaN it falls back to the default 36.
  for (const auto& [stored, want] : {std::pair{5.0f, 10.0f},
                                     {60.0f, 48.0f},
                                     {36.0f, 36.0f},
                                     {22.5f, 22.5f},
                                     {std::nanf(""), 36.0f},
                                     {inf, 36.0f},
                                     {-inf, 36.0f}}) {
    settings.SetFloat("tilt3", stored);
    camera.LoadViewSettings(settings);
    EXPECT_EQ(camera.tilt3, want) << stored;
  }
  settings.SetString("tilt3", "steep");
  camera.LoadViewSettings(settings);
  EXPECT_EQ(camera.tilt3, 36);
}

TEST(BoardCoordinatesTest, CellCentresAndOutwardEdges) {
  // x is c - 3.5 and y is 3.5 - r, so rows run downwards while world y runs up. Fractional cells
  // are allowed: (2.5, 1) gives (-1, 2.5).
  EXPECT_EQ(CellPos(0, 0), Vec3(-3.5f, 3.5f, 0));
  EXPECT_EQ(CellPos(7, 7), Vec3(3.5f, -3.5f, 0));
  EXPECT_EQ(CellPos(2.5f, 1), Vec3(-1, 2.5f, 0));
  struct Case {
    int c, r;
    Vec2 out;
  };
  // Columns are judged before rows: (7, 0) is a corner and points right, not up. A cell off the
  // side edges points up from row 0 and down from the other rows tried, even from the inner cell
  // (3, 4).
  for (const Case& k : {Case{0, 3, {-1, 0}}, Case{-1, 0, {-1, 0}}, Case{7, 0, {1, 0}}, Case{3, 0, {0, 1}},
                        Case{3, 7, {0, -1}}, Case{3, 4, {0, -1}}})
    EXPECT_EQ(EdgeOutward(k.c, k.r), k.out) << k.c << "," << k.r;
}

// ---- fits ----

Runtime::ScreenInfo Screen(int w, int h, Runtime::Rect safe) {
  return {.width = w, .height = h, .safeArea = safe};
}
Runtime::ScreenInfo Screen(int w, int h) {
  return Screen(w, h, {0, 0, static_cast<float>(w), static_cast<float>(h)});
}

// Projects a world point to 0..1 across the screen, with 0.5 in the middle; a point halfHeight
// along the camera's up axis lands at y = 1. It works from halfHeight and ignores a custom
// projection, so it fits only cameras whose stretchX is 1, as in the portrait tests.
Vec2 Viewport(const Runtime::Camera& cam, float aspect, Vec3 world) {
  const Vec3 d = world - cam.position;
  return {0.5f + glm::dot(d, cam.rotation * Vec3(1, 0, 0)) / (2 * cam.halfHeight * aspect),
          0.5f + glm::dot(d, cam.rotation * Vec3(0, 1, 0)) / (2 * cam.halfHeight)};
}

struct Extent {
  // Starts inverted and far outside 0..1, so the first corner replaces all four values.
  float minX = 99, maxX = -99, minY = 99, maxY = -99;
};
Extent BoardExtent(const Runtime::Camera& cam, float aspect) {
  Extent e;
  // The projection is orthographic and so linear: the extremes of the square lie at its corners,
  // and four points are enough.
  for (float x : {-4.9f, 4.9f})
    for (float y : {-4.9f, 4.9f}) {
      const Vec2 v = Viewport(cam, aspect, {x, y, 0});
      e.minX = std::min(e.minX, v.x), e.maxX = std::max(e.maxX, v.x);
      e.minY = std::min(e.minY, v.y), e.maxY = std::max(e.maxY, v.y);
    }
  return e;
}

// Repeats the fit on one camera with an unchanged frame, so the tests judge a settled view rather
// than its first step. Those that measure the board's extent ask for 12 or 20 rounds instead of 6.
// The DrawList is local, hence the camera is returned by value.
Runtime::Camera Settle(BoardCamera& camera, const BoardCamera::Frame& frame, int frames = 6) {
  Runtime::DrawList list;
  camera.Init3D(list);
  for (int k = 0; k < frames; ++k) camera.FitCamera(list, frame);
  return list.camera;
}

TEST(CameraFitTest, TiltedCameraLooksIntoAndUpTheBoard) {
  BoardCamera camera;
  camera.tilt3 = 30;
  const Runtime::Camera cam = Settle(camera, {.screen = Screen(390, 844)});
  // The camera looks along its own +z. At a tilt of 30 degrees that direction has y = sin 30 = 0.5
  // and z = cos 30 = 0.866.
  const Vec3 f = cam.rotation * Vec3(0, 0, 1);
  EXPECT_NEAR(f.y, 0.5f, 1e-5f);
  EXPECT_NEAR(f.z, std::cos(glm::radians(30.0f)), 1e-5f);
  EXPECT_LT((cam.rotation * Vec3(0, 1, 0)).z, 0);  // screen up leans away from the floor
  const Vec3 back = cam.position - camera.cam3Focus;
  EXPECT_NEAR(glm::length(back), 30, 1e-3f);
}

TEST(CameraFitTest, SizeAndStretchStayInRangeOnAnyScreen) {
  struct Case {
    Runtime::ScreenInfo screen;
    bool title;
  };
  const Case cases[] = {
      {Screen(390, 844, {0, 34, 390, 763}), false},
      {Screen(360, 640), false},
      {Screen(360, 640), true},
      {Screen(1280, 720), false},
      {Screen(1280, 720), true},
      {Screen(2400, 500), false},
      {Screen(200, 2000), false},
      {Screen(1, 1), false},
  };
  for (float tilt : {10.0f, 36.0f, 48.0f}) {
    for (const Case& c : cases) {
      BoardCamera camera;
      camera.tilt3 = tilt;
      Settle(camera, {.screen = c.screen, .title = c.title});
      EXPECT_GE(camera.cam3Size, 3);
      EXPECT_LE(camera.cam3Size, 40);
      // Stretching is allowed only in a landscape duel view. Portrait, square and title views need
      // exactly 1, so 1280 by 720 appears both with and without the title.
      const bool landscapeRoom = c.screen.width > c.screen.height && !c.title;
      if (landscapeRoom) {
        EXPECT_GE(camera.stretchX, 1);
        EXPECT_LE(camera.stretchX, 3);
      } else {
        EXPECT_EQ(camera.stretchX, 1) << c.screen.width << "x" << c.screen.height;
      }
    }
  }
}

TEST(CameraFitTest, PortraitBoardFillsTheBandBetweenHudAndTopRow) {
  const Runtime::ScreenInfo screen = Screen(390, 844, {0, 34, 390, 763});
  BoardCamera camera;
  const Runtime::Camera cam = Settle(camera, {.screen = screen}, 12);
  const Extent e = BoardExtent(cam, 390.0f / 844);
  // The width decides: 390 / 440 = 0.886 against 763 * 0.31 / 260 = 0.910. The HUD then ends at
  // 264 px, or 0.313 of the height, and the top row's foot is at 0.819. The 797 below is 34 + 763,
  // the top of the safe area.
  const float s = std::min(390.0f / 440, 763 * 0.31f / 260);
  const float hudTop = (34 + 260 * s) / 844, rowBottom = 1 - (119.6f * s + 844 - 797) / 844;
  EXPECT_GE(e.minY, hudTop - 1e-3f);
  EXPECT_LE(e.maxY, rowBottom + 1e-3f);
  EXPECT_GE(e.minX, 0.015f - 1e-3f);
  EXPECT_LE(e.maxX, 0.985f + 1e-3f);
  // Width-limited on a narrow phone: one side touches the allowed edge.
  EXPECT_NEAR(std::max(0.5f - e.minX, e.maxX - 0.5f), 0.485f, 2e-3f);
}

TEST(CameraFitTest, ACrowdedPortraitStillUsesATenthOfTheHeight) {
  // The HUD band ends 3.5% below the middle: the band falls back to 0.1 around the middle.
  const Runtime::ScreenInfo screen = Screen(400, 800, {0, 180, 400, 620});
  BoardCamera camera;
  const Runtime::Camera cam = Settle(camera, {.screen = screen}, 20);
  const Extent e = BoardExtent(cam, 0.5f);
  EXPECT_NEAR(e.maxY - e.minY, 0.099f, 2e-3f);
  // Half the board's height is 0.0495, so the expected centre is 0.5 + 0.3365 / 2 = 0.668: the
  // board sits midway in the room between the screen's middle and 0.886.
  EXPECT_NEAR((e.maxY + e.minY) / 2, 0.5f + (0.886f - 0.5f - 0.0495f) / 2, 0.01f);
}

TEST(CameraFitTest, LandscapeStretchesTheProjection) {
  BoardCamera camera;
  const Runtime::Camera cam = Settle(camera, {.screen = Screen(1280, 720)});
  ASSERT_GT(camera.stretchX, 1.001f);
  ASSERT_TRUE(cam.customProjection);
  // x of the projection is widened stretchX times over the default.
  const float aspect = 1280.0f / 720;
  // The first diagonal entry of an orthographic projection is 1 over the half width, here aspect *
  // cam3Size; the stretch multiplies it and leaves the vertical entry alone.
  EXPECT_NEAR(cam.projection[0][0], camera.stretchX / (aspect * camera.cam3Size), 1e-5f);
  EXPECT_NEAR(cam.projection[1][1], 1 / camera.cam3Size, 1e-5f);
}

TEST(CameraFitTest, FlatCameraLooksStraightDown) {
  BoardCamera camera;
  // Has to be set before Init3D, which leaves the light off for a flat camera.
  camera.use3D = false;
  Runtime::DrawList list;
  camera.Init3D(list);
  EXPECT_FALSE(list.light.active);
  camera.FitCamera(list, {.screen = Screen(360, 640), .title = true});
  EXPECT_NEAR(camera.camBaseSize, 8.977778f, 1e-4f);  // 5.05 / (360 / 640)
  EXPECT_EQ(list.camera.position, Vec3(0, 0, -10));   // max(5.2 - size, 0)
  EXPECT_EQ(list.camera.rotation, Quat(1, 0, 0, 0));
  camera.FitCamera(list, {.screen = Screen(1280, 720)});
  EXPECT_NEAR(camera.camBaseSize, 4.95f, 1e-5f);
  // Portrait room: world y 0 sits mid-way between the HUD band and the top row.
  camera.FitCamera(list, {.screen = Screen(390, 844, {0, 34, 390, 763})});
  // The flat view reckons with a HUD 291.2 units high, so the height decides here: 236.5 / 291.2 =
  // 0.812. The band runs from 270.5 to 699.9 px, and yc is about -0.15 times the size: the camera
  // moves down so that the board appears higher.
  const float s = std::min(390.0f / 440, 763 * 0.31f / 291.2f);
  const float bottom = 34 + 291.2f * s, top = 844 - 47 - 119.6f * s;
  const float yc = camera.camBaseSize * (1 - (bottom + top) / 844);
  EXPECT_NEAR(list.camera.position.y, std::max(5.2f - camera.camBaseSize, yc), 1e-5f);
}

// ---- theme colours and floor ----

struct FloorTest : ::testing::Test {
  Runtime::Resources resources;
  Runtime::DrawList list;
  BoardCamera camera;
  void SetUp() override { camera.Init3D(list); }
  const ThemeDef& museum = Themes::Get("museum");
  const ThemeDef& vault = Themes::Get("vault");
};

TEST_F(FloorTest, BackgroundAndAmbientFollowTheTheme) {
  camera.ApplyThemeCamera(list, resources, vault, "vault", false);
  EXPECT_EQ(list.camera.background, Color(Vec3(vault.floorB) * 0.55f, 1));
  // The ambient light goes 60% of the way from the floor colour to a light grey: a red of 0.1
  // would become 0.1 + 0.5 * 0.6 = 0.4.
  const Color want = vault.floorB + (Color(0.6f, 0.6f, 0.63f, 1) - vault.floorB) * 0.6f;
  EXPECT_EQ(list.light.ambient, want);
}

TEST_F(FloorTest, TextureIsRebuiltOnlyWhenTheThemeChanges) {
  camera.ApplyThemeCamera(list, resources, museum, "museum", false);
  const Runtime::TextureId first = camera.floor3.texture;
  ASSERT_NE(resources.Texture(first), nullptr);
  // 11.8 world units, from -5.9 to 5.9, at 40 texels each.
  EXPECT_EQ(resources.Texture(first)->image.width, 472);
  camera.ApplyThemeCamera(list, resources, museum, "museum", false);
  EXPECT_EQ(camera.floor3.texture, first);
  camera.ApplyThemeCamera(list, resources, vault, "vault", false);
  EXPECT_NE(camera.floor3.texture, first);
  EXPECT_EQ(resources.Texture(first), nullptr);  // the old one is gone
  // The count shows that a theme change frees the replaced texture; otherwise each change would
  // leave one more behind.
  EXPECT_EQ(resources.TextureCount(), 1u);
}

TEST_F(FloorTest, HiddenInTheTutorialAndShownAgainAfter) {
  camera.ApplyThemeCamera(list, resources, museum, "museum", false);
  EXPECT_TRUE(camera.floor3.active);
  camera.BuildFloor3D(resources, museum, "museum", true);
  EXPECT_FALSE(camera.floor3.active);
  camera.BuildFloor3D(resources, museum, "museum", false);
  EXPECT_TRUE(camera.floor3.active);

  BoardCamera flat;
  flat.use3D = false;
  flat.ApplyThemeCamera(list, resources, museum, "museum", false);
  EXPECT_FALSE(flat.floor3.active);
}

TEST_F(FloorTest, CheckerInsideTheBoardAndDarkGrainedOutside) {
  const Runtime::Image image = BoardFloor::Checker(museum);
  // The shift binds before the mask, so three bits of the hash give 0..7 and the grain lies in
  // -3..4. Row 300, column 75 hashes to 0x1FD6B, whose bits give 5, a grain of 2.
  const auto grain = [](int i, int j) { return (((i * 159) ^ (j * 1117)) >> 8 & 7) - 3; };
  const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  // Texel column j covers world x = (j + 0.5) / 40 - 5.9; the board starts at x = -4 (j = 76).
  struct Case {
    int j, i;
    Color base;
  };
  const Color outside = Color(Vec3(museum.floorB) * 0.62f, 1);
  // Rows count upwards: row 395 is at y = 3.9875, just inside the board, and row 396 at 4.0125,
  // just outside. Column 116 is at x = -2.9875, in the second cell, so it takes the other floor
  // colour.
  for (const Case& k : {Case{75, 300, outside}, Case{76, 395, museum.floorA},  // cell (0, 0), top left
                        Case{116, 395, museum.floorB}, Case{200, 396, outside}, Case{0, 0, outside}}) {
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_EQ(image.At(k.j, k.i)[ch], std::clamp(byte(k.base[ch]) + grain(k.i, k.j), 0, 255))
          << k.j << "," << k.i;
    EXPECT_EQ(image.At(k.j, k.i)[3], 255);
  }
}

TEST_F(FloorTest, QuadFacesUpAndIsDrawnAsTheFloor) {
  camera.ApplyThemeCamera(list, resources, museum, "museum", false);
  const Runtime::MeshData* mesh = resources.Mesh(camera.floor3.mesh);
  ASSERT_NE(mesh, nullptr);
  for (std::size_t t = 0; t < mesh->triangles.size(); t += 3) {
    const Vec3 a = mesh->positions[mesh->triangles[t]], b = mesh->positions[mesh->triangles[t + 1]],
               c = mesh->positions[mesh->triangles[t + 2]];
    EXPECT_LT(glm::cross(b - a, c - a).z, 0);  // towards the viewer, who looks along +z
  }
  DrawKit kit(resources, list);
  camera.floor3.Draw(kit);
  ASSERT_EQ(list.meshes.size(), 1u);
  EXPECT_TRUE(list.meshes[0].floor);
  // Without a depth write the floor cannot hide pieces drawn after it.
  EXPECT_FALSE(list.meshes[0].writeDepth);
  EXPECT_FALSE(list.meshes[0].castShadows);
  EXPECT_EQ(list.meshes[0].texture, camera.floor3.texture);
}

}  // namespace
}  // namespace Tessivar::Game
