#include "game/main/draw_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/support/offscreen.h"

namespace Tessivar::Game {
namespace {

class DrawKitTest : public ::testing::Test {
 protected:
  void SetUp() override { kit.MakeSprites(); }

  const Runtime::Image& ImageOf(SpriteId id) const {
    return resources.Texture(resources.Sprite(id)->texture)->image;
  }
  int Alpha(SpriteId id, int i, int j) const { return ImageOf(id).At(i, j)[3]; }
  int Grey(SpriteId id, int i, int j) const { return ImageOf(id).At(i, j)[0]; }

  Runtime::Resources resources;
  Runtime::DrawList list;
  DrawKit kit{resources, list};
};

// Where a point of the mesh's own space ends up in the world.
Vec3 Apply(const Runtime::MeshDraw& draw, Vec3 local) { return Vec3(draw.model * Runtime::Vec4(local, 1)); }

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST_F(DrawKitTest, SpritesAreOneCellAtNinetySixPixelsPerUnit) {
  for (SpriteId id : {kit.sqSprite, kit.circSprite, kit.rrSprite, kit.ringSprite, kit.triSprite,
                      kit.vignetteSprite, kit.ballSprite, kit.boxShadeSprite}) {
    const Runtime::SpriteData* sprite = resources.Sprite(id);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixels, (Runtime::Rect{0, 0, 96, 96}));
    EXPECT_EQ(sprite->pixelsPerUnit, 96);
    EXPECT_EQ(sprite->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(ImageOf(id).width, 96);
    EXPECT_EQ(resources.Texture(sprite->texture)->filter, Runtime::Filter::Bilinear);
  }
}

TEST_F(DrawKitTest, ShapesOfTheAlphaFunctions) {
  struct Case {
    const char* what;
    SpriteId DrawKit::*sprite;
    int i, j, alpha;
  };
  const Case cases[] = {
      {"square corner", &DrawKit::sqSprite, 0, 0, 255},
      {"circle centre", &DrawKit::circSprite, 48, 48, 255},
      {"circle corner", &DrawKit::circSprite, 0, 0, 0},
      {"rounded corner is cut", &DrawKit::rrSprite, 0, 0, 0},
      {"rounded edge fades over two texels", &DrawKit::rrSprite, 0, 48, 63},
      {"rounded, inside the fade", &DrawKit::rrSprite, 2, 48, 255},
      {"ring hole", &DrawKit::ringSprite, 48, 48, 0},
      {"ring band at radius 0.42", &DrawKit::ringSprite, 48 + 40, 48, 255},
      {"triangle base, left edge", &DrawKit::triSprite, 0, 48, 255},
      {"triangle apex side, right edge middle", &DrawKit::triSprite, 94, 48, 255},
      {"triangle top right is empty", &DrawKit::triSprite, 60, 90, 0},
      {"vignette clear centre", &DrawKit::vignetteSprite, 48, 48, 0},
      // (0.69975 - 0.43) / 0.3 x 255 = 229.3
      {"vignette corner", &DrawKit::vignetteSprite, 0, 0, 229},
  };
  for (const Case& c : cases) EXPECT_EQ(Alpha(kit.*c.sprite, c.i, c.j), c.alpha) << c.what;
}

TEST_F(DrawKitTest, BytesAreTruncatedAndRowsRunFromTheBottom) {
  // Row 1 of the box shade: (0.78 + 0.42 x 1.5 / 96) x 255 = 200.57, stored as 200.
  EXPECT_EQ(Grey(kit.boxShadeSprite, 48, 1), 200);
  EXPECT_EQ(Grey(kit.boxShadeSprite, 48, 0), 199);
  EXPECT_EQ(Grey(kit.boxShadeSprite, 48, 95), 255);
  // A shaded texel's colour is grey; a one-function sprite is white.
  EXPECT_EQ(ImageOf(kit.boxShadeSprite).At(48, 1)[2], 200);
  EXPECT_EQ(Grey(kit.circSprite, 0, 0), 255);
}

TEST_F(DrawKitTest, BallHighlightSitsUpAndLeft) {
  // Brightest around (0.38, 0.62), darker at the mirrored point below and to the right.
  EXPECT_EQ(Grey(kit.ballSprite, 36, 59), 255);
  EXPECT_LT(Grey(kit.ballSprite, 59, 36), 230);
  EXPECT_LT(Grey(kit.ballSprite, 80, 16), Grey(kit.ballSprite, 16, 80));
}

TEST_F(DrawKitTest, RoundedAndBoxShadeShareTheirOutline) {
  for (int j = 0; j < 96; j += 5)
    for (int i = 0; i < 96; i += 5) ASSERT_EQ(Alpha(kit.rrSprite, i, j), Alpha(kit.boxShadeSprite, i, j));
}

TEST_F(DrawKitTest, FlatSpritesKeepTheirZAndTurnCounterClockwise) {
  kit.Draw(kit.sqSprite, {1, 2, -0.3f}, 0.5f, 0.25f, {1, 0, 0, 1}, 7, 90);
  ASSERT_EQ(list.sprites.size(), 1u);
  const Runtime::SpriteDraw& s = list.sprites[0];
  EXPECT_EQ(s.position, Vec3(1, 2, -0.3f));
  EXPECT_EQ(s.scale, Vec2(0.5f, 0.25f));
  EXPECT_EQ(s.order, 7);
  ExpectNear(s.rotation * Vec3(1, 0, 0), {0, 1, 0});  // +x turns towards +y: counter-clockwise on screen
}

TEST_F(DrawKitTest, BillboardsAndMeshesIgnoreTheGivenZ) {
  kit.camRotation = glm::angleAxis(glm::radians(36.0f), Vec3(1, 0, 0));
  kit.DrawBB(kit.circSprite, {1, 2, 5}, 0.4f, 1, 1, {1, 1, 1, 1}, 9);
  EXPECT_EQ(list.sprites[0].position, Vec3(1, 2, -0.4f));
  EXPECT_EQ(list.sprites[0].rotation, kit.camRotation);

  kit.M3Q(kit.meshCube, {1, 2, 5}, 0.5f, {1, 1, 1}, Quat(1, 0, 0, 0), {1, 1, 1, 1}, true);
  ExpectNear(Apply(list.meshes[0], {0, 0, 0}), {1, 2, -0.5f});
  EXPECT_EQ(list.meshes[0].material, Runtime::MaterialKind::Glass);
}

TEST_F(DrawKitTest, StandingPrimitivesSpanTheirHeightUpwards) {
  // A cylinder is two units tall, a cube one; both come out 0.14 tall.
  kit.M3(kit.meshCyl, {0, 0, 0}, 0.07f, 0.3f, 0.3f, 0.14f, {1, 1, 1, 1}, 0, true, false);
  kit.M3(kit.meshCube, {0, 0, 0}, 0.07f, 0.8f, 0.4f, 0.14f, {1, 1, 1, 1}, 0, true, false);
  ExpectNear(Apply(list.meshes[0], {0, 1, 0}), {0, 0, -0.14f});
  ExpectNear(Apply(list.meshes[0], {0, -1, 0}), {0, 0, 0});
  ExpectNear(Apply(list.meshes[1], {0, 0.5f, 0}), {0, 0, -0.14f});
  // The footprint: sx along x, sy along y.
  ExpectNear(Apply(list.meshes[1], {0.5f, -0.5f, 0.5f}), {0.4f, 0.2f, 0});
  EXPECT_EQ(list.meshes[1].material, Runtime::MaterialKind::Lit);
}

TEST_F(DrawKitTest, LyingCylinderTurnedAQuarterHasItsAxisAlongX) {
  kit.M3(kit.meshCyl, {0, 0, 0}, 0.3f, 0.36f, 0.2f, 0.86f, {1, 1, 1, 1}, 90, false, false);
  ExpectNear(Apply(list.meshes[0], {0, 1, 0}), {-0.43f, 0, -0.3f});    // axis, length h
  ExpectNear(Apply(list.meshes[0], {0.5f, 0, 0}), {0, 0.18f, -0.3f});  // sx across, along y
  ExpectNear(Apply(list.meshes[0], {0, 0, 0.5f}), {0, 0, -0.2f});      // sy vertical
}

TEST_F(DrawKitTest, LinesAndPathsKeepTheirPointsInOrder) {
  kit.DrawLine({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 0.05f, 3);
  const Vec3 path[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  kit.DrawPath(path, {1, 0, 0, 1}, 0.1f, 4);
  ASSERT_EQ(list.lines.size(), 2u);
  EXPECT_EQ(list.lines[1].firstPoint, 2u);
  EXPECT_EQ(list.lines[1].pointCount, 3u);
  EXPECT_EQ(list.linePoints[4], Vec3(1, 1, 0));
  EXPECT_EQ(list.lines[1].width, 0.1f);
}

TEST_F(DrawKitTest, ANewFrameReplacesTheLastAndReusesItsStorage) {
  for (int k = 0; k < 50; ++k) kit.Draw(kit.sqSprite, {0, 0, 0}, 1, 1, {1, 1, 1, 1}, 0);
  kit.DrawLine({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 0.05f, 3);
  kit.EndFrame();
  EXPECT_EQ(list.sprites.size(), 50u);  // what a frame drew stays until the next frame draws
  const Runtime::SpriteDraw* storage = list.sprites.data();

  kit.Draw(kit.circSprite, {0, 0, 0}, 1, 1, {1, 1, 1, 1}, 0);
  kit.EndFrame();
  EXPECT_EQ(list.sprites.size(), 1u);
  EXPECT_TRUE(list.lines.empty());
  EXPECT_TRUE(list.linePoints.empty());

  for (int k = 0; k < 50; ++k) kit.Draw(kit.sqSprite, {0, 0, 0}, 1, 1, {1, 1, 1, 1}, 0);
  EXPECT_EQ(list.sprites.data(), storage);
}

// Through the real renderer and a flat camera looking down the board: texel row 0 is the sprite's
// bottom, so the ball's highlight shows up and to the left and the box shade darkens downwards.
TEST_F(DrawKitTest, SpritesShowTheRightWayUpOnScreen) {
  std::string error;
  const std::unique_ptr<TestSupport::OffscreenRenderer> offscreen =
      TestSupport::OffscreenRenderer::Create(&error);
  if (!offscreen) GTEST_SKIP() << "no OpenGL ES 3 here: " << error;
  list.camera = Runtime::Camera{};
  list.camera.halfHeight = 1;
  list.camera.background = {0, 0, 0, 1};
  kit.Draw(kit.ballSprite, {-1, 0, 0}, 2, 2, {1, 1, 1, 1}, 1);
  kit.Draw(kit.boxShadeSprite, {1, 0, 0}, 2, 2, {1, 1, 1, 1}, 1);
  kit.EndFrame();
  const int w = 400, h = 200;
  const Runtime::Image image = offscreen->Render(list, resources, w, h);
  // World (x, y) to pixels: the view spans -2 … 2 by -1 … 1.
  const auto grey = [&](float x, float y) {
    return TestSupport::PixelAt(image, static_cast<int>((x + 2) / 4 * w), static_cast<int>((y + 1) / 2 * h))
        .x;
  };
  EXPECT_GT(grey(-1.24f, 0.24f), grey(-0.76f, -0.24f) + 40);  // the ball's lit side, up and left
  EXPECT_GT(grey(1, 0.9f), 250);                              // the box shade: white at its top
  EXPECT_LT(grey(1, -0.9f), 215);                             // and darker near its bottom edge
}

}  // namespace
}  // namespace Tessivar::Game
