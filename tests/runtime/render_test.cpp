// The renderer drawing real pictures offscreen. Each test writes its picture under pictures/ in the
// test's working folder, for a person to look at, and guards what matters with a few pixel probes.
#include "runtime/render/renderer.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "runtime/camera_math.h"
#include "tests/support/offscreen.h"
#include "tests/support/offscreen_suite.h"

namespace Tessivar::Runtime {
namespace {

using TestSupport::PixelAt;

constexpr float DEG = 0.017453292f;

float F(int value) { return static_cast<float>(value); }

std::string PicturePath(const std::string& name) {
  std::filesystem::create_directories("pictures");
  return (std::filesystem::path("pictures") / (name + ".png")).string();
}

class RenderTest : public TestSupport::OffscreenSuite<> {
 protected:
  Image Render(const std::string& name, int width, int height) {
    Image image = offscreen_->Render(list, resources, width, height);
    EXPECT_TRUE(TestSupport::WritePng(image, PicturePath(name)));
    return image;
  }

  // A standing primitive: its own up axis points away from the floor, `size` spans x, y and height.
  void Standing(MeshId mesh, Vec2 at, Vec3 size, Color color, MaterialKind material = MaterialKind::Lit) {
    const bool tall = mesh == resources.Capsule() || mesh == resources.Cylinder();
    const float h = tall ? size.z / 2 : size.z;
    const Quat stand = glm::angleAxis(-90 * DEG, Vec3(1, 0, 0));
    Mat4 model = glm::translate(Mat4(1), Vec3(at, -size.z / 2)) * glm::mat4_cast(stand);
    model = glm::scale(model, Vec3(size.x, h, size.y));
    list.meshes.push_back({.mesh = mesh, .material = material, .model = model, .color = color});
  }

  void Floor(float half, Color color) {
    MeshData quad;
    quad.positions = {
        {-half, -half, 0.003f}, {half, -half, 0.003f}, {-half, half, 0.003f}, {half, half, 0.003f}};
    quad.normals.assign(4, Vec3(0, 0, -1));
    quad.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    quad.triangles = {0, 2, 1, 2, 3, 1};
    list.meshes.push_back({.mesh = resources.CreateMesh(quad),
                           .color = color,
                           .smoothness = 0.1f,
                           .castShadows = false,
                           .writeDepth = false,
                           .floor = true});
  }

  void TiltedCamera(float halfHeight) {
    list.camera.rotation = glm::angleAxis(-36 * DEG, Vec3(1, 0, 0));
    list.camera.position = -30.0f * CameraForward(list.camera);
    list.camera.halfHeight = halfHeight;
    list.camera.nearPlane = 1;
    list.camera.farPlane = 260;
    list.camera.background = {0.1f, 0.11f, 0.14f, 1};
  }

  void Sun() {
    list.light = {.active = true,
                  .direction = glm::normalize(Vec3(0.42235056f, -0.30167899f, 0.85475713f)),
                  .color = {1, 0.965f, 0.9f, 1},
                  .intensity = 1.12f,
                  .shadowStrength = 0.55f,
                  .shadowDistance = 60,
                  .ambient = {0.45f, 0.45f, 0.48f, 1}};
  }

  SpriteId Disc(int size) {
    TextureData texture;
    texture.image = Image(size, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float d = std::hypot(F(x) + 0.5f - F(size) / 2, F(y) + 0.5f - F(size) / 2) / F(size);
        std::uint8_t* p = texture.image.At(x, y);
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(std::clamp((0.5f - d) * 48, 0.0f, 1.0f) * 255);
      }
    }
    const TextureId id = resources.CreateTexture(std::move(texture));
    return resources.CreateSprite({.texture = id,
                                   .pixels = {0, 0, static_cast<float>(size), static_cast<float>(size)},
                                   .pixelsPerUnit = static_cast<float>(size)});
  }

  Vec2 ScreenOf(Vec3 world, int width, int height) {
    return Vec2(WorldToScreen(list.camera, {F(width), F(height)}, world));
  }

  Resources resources;
  DrawList list;
};

float Brightness(glm::ivec4 p) { return F(p.x + p.y + p.z) / 3; }

TEST_F(RenderTest, FourMeshesLitAndShadowed) {
  TiltedCamera(3.4f);
  Sun();
  Floor(5.9f, {0.62f, 0.6f, 0.56f, 1});
  Standing(resources.Cube(), {-2.2f, 0.6f}, {1, 1, 1}, {0.85f, 0.25f, 0.2f, 1});
  Standing(resources.Sphere(), {-0.7f, 0.6f}, {1, 1, 1}, {0.95f, 0.8f, 0.3f, 1});
  Standing(resources.Capsule(), {0.7f, 0.6f}, {0.7f, 0.7f, 1.6f}, {0.3f, 0.7f, 0.4f, 1});
  Standing(resources.Cylinder(), {2.2f, 0.6f}, {0.9f, 0.9f, 1.2f}, {0.25f, 0.45f, 0.9f, 1});
  const int w = 640, h = 480;
  const Image image = Render("meshes_lit_shadowed", w, h);

  // Orientation: red cube on the left, blue cylinder on the right, as laid out in the world.
  const Vec2 cube = ScreenOf({-2.2f, 0.6f, -0.5f}, w, h);
  const Vec2 cylinder = ScreenOf({2.2f, 0.6f, -0.6f}, w, h);
  const glm::ivec4 red = PixelAt(image, int(cube.x), int(cube.y));
  const glm::ivec4 blue = PixelAt(image, int(cylinder.x), int(cylinder.y));
  EXPECT_GT(red.x, red.z + 60) << "cube not red where it should be";
  EXPECT_GT(blue.z, blue.x + 60) << "cylinder not blue where it should be";

  // Shadow: the light travels to +x and -y, so the cube's shadow falls beside it on that side;
  // the floor on the other side is lit.
  const Vec2 shaded = ScreenOf({-2.2f + 0.9f, 0.6f - 0.55f, 0}, w, h);
  const Vec2 lit = ScreenOf({-2.2f - 0.9f, 0.6f - 0.55f, 0}, w, h);
  const float shadedLevel = Brightness(PixelAt(image, int(shaded.x), int(shaded.y)));
  const float litLevel = Brightness(PixelAt(image, int(lit.x), int(lit.y)));
  EXPECT_LT(shadedLevel, litLevel * 0.85f) << "no shadow beside the cube";
  EXPECT_GT(shadedLevel, litLevel * 0.4f) << "shadow darker than its strength allows";

  // No acne: open floor is one even colour.
  const Vec2 open = ScreenOf({0, -2.5f, 0}, w, h);
  float low = 255, high = 0;
  for (int dy = -12; dy <= 12; ++dy) {
    for (int dx = -30; dx <= 30; ++dx) {
      const float b = Brightness(PixelAt(image, int(open.x) + dx, int(open.y) + dy));
      low = std::min(low, b);
      high = std::max(high, b);
    }
  }
  EXPECT_LE(high - low, 2.0f) << "speckled floor";

  const Renderer::Stats& stats = offscreen_->LastStats();
  EXPECT_EQ(stats.meshBatches, 5);  // floor and one call for each primitive
}

TEST_F(RenderTest, InstancesOfOneMeshShareADrawCall) {
  TiltedCamera(5);
  Sun();
  for (int i = 0; i < 64; ++i) {
    Standing(resources.Cube(), {float(i % 8) - 3.5f, 3.5f - float(i / 8)}, {0.6f, 0.6f, 0.3f + 0.02f * F(i)},
             {0.3f + 0.01f * F(i), 0.5f, 0.7f, 1});
  }
  Render("instanced_cubes", 480, 480);
  EXPECT_EQ(offscreen_->LastStats().meshBatches, 1);
}

TEST_F(RenderTest, GlassIsSeeThroughAndSortedFarToNear) {
  TiltedCamera(2.2f);
  Sun();
  Floor(5.9f, {0.55f, 0.55f, 0.58f, 1});
  Standing(resources.Cube(), {0, 0.8f}, {0.8f, 0.8f, 0.8f}, {0.9f, 0.2f, 0.2f, 1});
  // Two panes before the cube, the nearer one green, the farther one blue, listed near first.
  Standing(resources.Cube(), {0, -0.4f}, {2.4f, 0.08f, 1.2f}, {0.2f, 0.9f, 0.3f, 0.4f}, MaterialKind::Glass);
  Standing(resources.Cube(), {0, 0.1f}, {2.4f, 0.08f, 1.2f}, {0.2f, 0.3f, 0.95f, 0.4f}, MaterialKind::Glass);
  const int w = 480, h = 360;
  const Image image = Render("glass", w, h);
  const Vec2 through = ScreenOf({0, 0.8f, -0.5f}, w, h);
  const glm::ivec4 p = PixelAt(image, int(through.x), int(through.y));
  // The red cube shows through both panes, tinted but not hidden.
  EXPECT_GT(p.x, 60);
  EXPECT_GT(p.y, 40);
  // The nearer pane is drawn last, so green leads over blue where both overlap.
  EXPECT_GT(p.y, p.z) << "panes drawn in the wrong order";
}

// A rug lying on the floor under a glass block: as a decal it goes under the glass, which tints it;
// above the decal orders it would paint over the block.
TEST_F(RenderTest, FloorDecalsLieUnderTheGlass) {
  TiltedCamera(1.6f);
  Sun();
  Floor(5.9f, {0.3f, 0.3f, 0.32f, 1});
  Standing(resources.Cube(), {0, 0}, {1, 1, 1}, {1, 0.2f, 0.2f, 0.55f}, MaterialKind::Glass);
  const SpriteId rug = Disc(32);
  list.sprites.push_back({.sprite = rug,
                          .position = {0, 0, 0},
                          .scale = {3, 3},
                          .color = {0.2f, 0.8f, 0.9f, 1},
                          .order = 1,
                          .sequence = 1});
  const int w = 320, h = 320;
  const Vec2 top = ScreenOf({0, 0, -1}, w, h);  // the block's top face, over the rug
  list.decalMaxOrder = 3;
  const glm::ivec4 under = PixelAt(Render("glass_over_decal", w, h), int(top.x), int(top.y) - 4);
  EXPECT_GT(under.x, under.z) << "the red glass does not tint the rug under it";
  list.decalMaxOrder = 0;
  const glm::ivec4 over = PixelAt(Render("decal_over_glass", w, h), int(top.x), int(top.y) - 4);
  EXPECT_LT(over.x, over.z) << "a sprite above the decal orders covers the glass";
}

TEST_F(RenderTest, SpritesAndLinesBySortingOrderThenCallOrder) {
  list.camera = Camera{};
  list.camera.halfHeight = 3;
  list.camera.background = {0.08f, 0.09f, 0.12f, 1};
  const SpriteId disc = Disc(96);
  // Called first but ordered higher: drawn over the others.
  list.sprites.push_back(
      {.sprite = disc, .position = {0.4f, 0, 0}, .scale = {2, 2}, .color = {1, 0.8f, 0.2f, 1}, .order = 9});
  list.sprites.push_back(
      {.sprite = disc, .position = {-0.4f, 0, 0}, .scale = {2, 2}, .color = {0.2f, 0.5f, 1, 1}, .order = 5});
  // Same order as the blue disc, called later: over it.
  list.sprites.push_back({.sprite = disc,
                          .position = {-1.2f, 0.6f, 0},
                          .scale = {1, 1},
                          .color = {1, 0.3f, 0.6f, 1},
                          .order = 5});
  // A triangle pointing right, whose base is its left edge.
  TextureData triangle;
  triangle.image = Image(96, 96);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      const float u = (F(x) + 0.5f) / 96, v = (F(y) + 0.5f) / 96;
      std::uint8_t* p = triangle.image.At(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = u < 2 * (0.5f - std::abs(v - 0.5f)) ? 255 : 0;
    }
  }
  const SpriteId tri = resources.CreateSprite({.texture = resources.CreateTexture(std::move(triangle)),
                                               .pixels = {0, 0, 96, 96},
                                               .pixelsPerUnit = 96});
  list.sprites.push_back({.sprite = tri, .position = {2.2f, 1.8f, 0}, .color = {1, 1, 1, 1}, .order = 1});
  // Rotated a quarter turn counter-clockwise: it points up.
  list.sprites.push_back({.sprite = tri,
                          .position = {2.2f, -1.8f, 0},
                          .rotation = glm::angleAxis(90 * DEG, Vec3(0, 0, 1)),
                          .color = {1, 1, 1, 1},
                          .order = 1});

  // A zig-zag path with a sharp and a gentle corner, under the discs, and a line over everything.
  const Vec3 path[] = {{-3, -2.2f, 0}, {-2, -0.8f, 0}, {-1, -2.2f, 0}, {0.5f, -1.6f, 0}, {2, -2.4f, 0}};
  list.lines.push_back(
      {.firstPoint = 0, .pointCount = 5, .color = {0.3f, 1, 0.5f, 1}, .width = 0.22f, .order = 2});
  list.linePoints.insert(list.linePoints.end(), std::begin(path), std::end(path));
  list.lines.push_back(
      {.firstPoint = 5, .pointCount = 2, .color = {1, 1, 1, 1}, .width = 0.08f, .order = 20});
  list.linePoints.insert(list.linePoints.end(), {{-3, 0.3f, 0}, {1.5f, 0.3f, 0}});

  const int w = 600, h = 450;
  const Image image = Render("sprites_lines", w, h);
  auto at = [&](Vec3 world) {
    return PixelAt(image, int(ScreenOf(world, w, h).x), int(ScreenOf(world, w, h).y));
  };
  const glm::ivec4 overlap = at({0, 0, 0});
  EXPECT_GT(overlap.x, 200);  // the yellow disc of order 9 lies on top
  EXPECT_LT(overlap.z, 120);
  const glm::ivec4 pink = at({-1.2f, 0.6f, 0});
  EXPECT_GT(pink.x, 200);  // later call of the same order on top
  EXPECT_GT(pink.z, 100);
  const glm::ivec4 overLine = at({-0.4f, 0.3f, 0});
  EXPECT_GT(overLine.x, 230);  // the white line of order 20 crosses the discs
  EXPECT_GT(overLine.y, 230);
  // The triangles: the unrotated one is solid at its left edge's middle and empty at its right
  // corners; the turned one is solid at its bottom edge's middle.
  EXPECT_GT(at({2.2f - 0.4f, 1.8f, 0}).x, 200);
  EXPECT_LT(at({2.2f + 0.4f, 1.8f + 0.4f, 0}).x, 60);
  EXPECT_GT(at({2.2f, -1.8f - 0.4f, 0}).x, 200);
  EXPECT_LT(at({2.2f - 0.4f, -1.8f + 0.4f, 0}).x, 60);
  // The path's sharp corner is filled at the joint, not notched.
  EXPECT_GT(at({-2, -0.8f - 0.05f, 0}).y, 200);
  EXPECT_EQ(offscreen_->LastStats().spriteBatches, 1);
}

TEST_F(RenderTest, ASpriteAndALineOfOneOrderKeepTheirCallOrder) {
  list.camera = Camera{};
  list.camera.halfHeight = 3;
  const SpriteId disc = Disc(96);
  // Stamped in call order: the line first, then the disc over it; then a second line over the disc.
  list.lines.push_back({.firstPoint = 0,
                        .pointCount = 2,
                        .color = {0, 1, 0, 1},
                        .width = 0.3f,
                        .order = 3,
                        .sequence = list.NextSequence()});
  list.linePoints.insert(list.linePoints.end(), {{-2, 0, 0}, {2, 0, 0}});
  list.sprites.push_back({.sprite = disc,
                          .position = {-1, 0, 0},
                          .scale = {1.5f, 1.5f},
                          .color = {1, 0, 0, 1},
                          .order = 3,
                          .sequence = list.NextSequence()});
  list.lines.push_back({.firstPoint = 2,
                        .pointCount = 2,
                        .color = {0, 0, 1, 1},
                        .width = 0.3f,
                        .order = 3,
                        .sequence = list.NextSequence()});
  list.linePoints.insert(list.linePoints.end(), {{1, -2, 0}, {1, 2, 0}});
  list.sprites.push_back({.sprite = disc,
                          .position = {1, 1.5f, 0},
                          .scale = {0.8f, 0.8f},
                          .color = {1, 1, 0, 1},
                          .order = 3,
                          .sequence = list.NextSequence()});
  const int w = 400, h = 300;
  const Image image = Render("sprite_line_call_order", w, h);
  auto at = [&](Vec3 world) {
    return PixelAt(image, int(ScreenOf(world, w, h).x), int(ScreenOf(world, w, h).y));
  };
  const glm::ivec4 discOverLine = at({-1, 0, 0});
  EXPECT_GT(discOverLine.x, 200) << "the disc was called after the green line";
  EXPECT_LT(discOverLine.y, 80);
  const glm::ivec4 lineOverNothing = at({1, -1, 0});
  EXPECT_GT(lineOverNothing.z, 200);
  const glm::ivec4 discOverBlue = at({1, 1.5f, 0});
  EXPECT_GT(discOverBlue.x, 200) << "the yellow disc was called after the blue line";
  EXPECT_GT(discOverBlue.y, 200);
}

TEST_F(RenderTest, UiQuadsByCanvasOrderAndClipped) {
  list.camera.background = {0, 0, 0, 1};
  TextureData coverage;
  coverage.image = Image(2, 1);
  coverage.image.At(0, 0)[0] = 255;  // left texel covered, right texel empty
  coverage.filter = Filter::Point;
  const TextureId glyphs = resources.CreateTexture(std::move(coverage));
  list.ui.push_back({.rect = {10, 10, 100, 100}, .color = {1, 0, 0, 1}, .canvasOrder = 200});
  list.ui.push_back({.rect = {50, 50, 100, 100}, .color = {0, 0, 1, 1}, .canvasOrder = 100});
  list.ui.push_back({.texture = glyphs, .rect = {150, 10, 40, 20}, .color = {0, 1, 0, 1}, .alphaOnly = true});
  list.ui.push_back({.rect = {0, 150, 200, 40}, .color = {1, 1, 1, 1}, .clip = {0, 150, 100, 40}});
  const Image image = Render("ui_quads", 200, 200);
  EXPECT_GT(PixelAt(image, 80, 80).x, 250);  // red, of the higher canvas, over blue
  EXPECT_GT(PixelAt(image, 140, 140).z, 250);
  EXPECT_GT(PixelAt(image, 160, 20).y, 250);  // covered glyph texel
  EXPECT_LT(PixelAt(image, 180, 20).y, 5);    // empty glyph texel
  EXPECT_GT(PixelAt(image, 50, 170).x, 250);
  EXPECT_LT(PixelAt(image, 150, 170).x, 5);  // clipped away
  // Row 0 of the picture is its bottom: the red square is near the bottom-left corner.
  EXPECT_GT(PixelAt(image, 15, 15).x, 250);
}

// A canvas the camera draws lies on its plane: a cube nearer than the plane stands in front of it, a
// farther one behind. An overlay covers both.
TEST_F(RenderTest, ACameraCanvasLiesOnItsPlaneInTheScene) {
  list.camera = {.position = {0, 0, -10}, .halfHeight = 5, .nearPlane = 0.3f, .farPlane = 100};
  list.camera.background = {0, 0, 0, 1};
  const auto cube = [&](float x, float distance) {
    const Mat4 model = glm::scale(glm::translate(Mat4(1), {x, 0, -10 + distance}), Vec3(2));
    list.meshes.push_back({.mesh = resources.Cube(), .model = model, .color = {0, 1, 0, 1}});
  };
  cube(-2.5f, 5);  // nearer than the plane
  cube(2.5f, 15);  // beyond it
  const int w = 200, h = 200;
  const Vec2 nearCube = ScreenOf({-2.5f, 0, -5}, w, h), farCube = ScreenOf({2.5f, 0, 5}, w, h);
  list.ui.push_back({.rect = {0, 0, 200, 200}, .color = {1, 0, 0, 1}, .cameraPlane = 10});
  Image image = Render("camera_canvas", w, h);
  EXPECT_GT(PixelAt(image, int(nearCube.x), int(nearCube.y)).y, 30) << "the near cube hides the canvas";
  EXPECT_LT(PixelAt(image, int(nearCube.x), int(nearCube.y)).x, 5);
  EXPECT_GT(PixelAt(image, int(farCube.x), int(farCube.y)).x, 250) << "the canvas covers the far cube";
  EXPECT_GT(PixelAt(image, 100, 190).x, 250) << "and the empty background";
  list.ui.push_back({.rect = {0, 0, 200, 200}, .color = {0, 0, 1, 1}, .canvasOrder = -5});
  image = Render("camera_canvas_under_overlay", w, h);
  EXPECT_GT(PixelAt(image, int(nearCube.x), int(nearCube.y)).z, 250) << "an overlay of any order is on top";
  EXPECT_GT(PixelAt(image, int(farCube.x), int(farCube.y)).z, 250);
}

TEST_F(RenderTest, RebuildsEverythingAfterALostContext) {
  TiltedCamera(3);
  Sun();
  Floor(5, {0.6f, 0.6f, 0.6f, 1});
  Standing(resources.Sphere(), {0, 0}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.4f, 0.2f, 1});
  list.sprites.push_back({.sprite = Disc(32), .position = {1.5f, -1, -0.1f}, .color = {1, 1, 1, 1}});
  const Image before = Render("before_lost_context", 160, 120);
  ASSERT_TRUE(offscreen_->LoseContext());
  const Image after = Render("after_lost_context", 160, 120);
  int differing = 0;
  for (std::size_t i = 0; i < before.rgba.size(); ++i)
    differing += std::abs(before.rgba[i] - after.rgba[i]) > 2;
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace Tessivar::Runtime
