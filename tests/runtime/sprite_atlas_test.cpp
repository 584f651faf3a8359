// The sprite atlas on the real renderer: a scene's pictures do not depend on what an earlier scene
// left on the page, and a page that fills in the middle of a pass still draws every sprite whole.
// Each test makes its own renderer, fresh, so that "alone" means alone and the page can be small.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/camera_math.h"
#include "runtime/render/renderer.h"
#include "tests/support/offscreen.h"
#include "tests/support/picture_probe.h"

namespace Tessivar::Runtime {
namespace {

constexpr float DEG = 0.017453292f;

std::unique_ptr<TestSupport::OffscreenRenderer> Fresh(int atlasPage = Renderer::ATLAS_PAGE) {
  std::string error;
  std::unique_ptr<TestSupport::OffscreenRenderer> offscreen =
      TestSupport::OffscreenRenderer::Create(&error, atlasPage);
  if (!offscreen) std::fprintf(stderr, "no offscreen renderer: %s\n", error.c_str());
  return offscreen;
}

void Keep(const Image& image, const std::string& name) {
  std::filesystem::create_directories("pictures");
  EXPECT_TRUE(TestSupport::WritePng(image, (std::filesystem::path("pictures") / (name + ".png")).string()));
}

// A square picture of one unit, pivot at its middle; `paint` gives each texel's colour.
template <typename Paint>
SpriteId Square(Resources& resources, int size, Paint paint) {
  TextureData texture;
  texture.image = Image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::ivec4 c = paint(x, y);
      std::uint8_t* p = texture.image.At(x, y);
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(c[k]);
    }
  }
  const float side = static_cast<float>(size);
  return resources.CreateSprite({.texture = resources.CreateTexture(std::move(texture)),
                                 .pixels = {0, 0, side, side},
                                 .pivot = {0.5f, 0.5f},
                                 .pixelsPerUnit = side});
}

SpriteId Solid(Resources& resources, int size, glm::ivec4 colour) {
  return Square(resources, size, [&](int, int) { return colour; });
}

struct Scene {
  Resources resources;
  DrawList list;

  Scene() {
    list.camera.halfHeight = 3;
    list.camera.background = {0.2f, 0.25f, 0.3f, 1};
  }
};

// A short picture and a tall one on the page's first shelf, drawn small and turned so that their
// edges cut the pixels at every slant, where multisampling shades a pixel beyond the sprite.
void Pair(Scene& scene) {
  const SpriteId shortOne = Solid(scene.resources, 16, {250, 220, 60, 255});
  const SpriteId tall =
      Square(scene.resources, 64, [](int x, int y) { return glm::ivec4(60 + 3 * x, 250 - 3 * y, 140, 255); });
  const Quat turn = glm::angleAxis(23 * DEG, Vec3(0, 0, 1));
  scene.list.sprites.push_back(
      {.sprite = shortOne, .position = {1, 0, 0}, .scale = {0.15f, 0.15f}, .rotation = turn});
  scene.list.sprites.push_back(
      {.sprite = tall, .position = {-1, 0, 0}, .scale = {0.6f, 0.6f}, .rotation = turn});
}

// On a page of 128 the pair fits beside the white block; after an earlier scene's picture of 100 only
// the short one would, and the page would start again under it, were it not started for the new scene.
TEST(SpriteAtlas, AScenesPicturesAreTheSameWhateverWasDrawnBefore) {
  const std::unique_ptr<TestSupport::OffscreenRenderer> offscreen = Fresh(128);
  if (!offscreen) GTEST_SKIP() << "no OpenGL ES 3 here";
  constexpr int W = 200, H = 200;
  Scene scene;
  Pair(scene);
  const Image alone = offscreen->Render(scene.list, scene.resources, W, H);
  const int batchesAlone = offscreen->LastStats().spriteBatches;
  Keep(alone, "atlas_scene_alone");

  // The earlier scene's magenta picture covers the page's corner, where the pair goes, and the gaps
  // beside and above it on its shelf.
  offscreen->DropResources();
  Scene earlier;
  earlier.list.sprites.push_back({.sprite = Solid(earlier.resources, 100, {255, 0, 255, 255})});
  offscreen->Render(earlier.list, earlier.resources, W, H);
  offscreen->DropResources();
  const Image after = offscreen->Render(scene.list, scene.resources, W, H);
  Keep(after, "atlas_scene_after_another");

  int differing = 0;
  for (std::size_t i = 0; i < alone.rgba.size(); ++i) differing += alone.rgba[i] != after.rgba[i];
  EXPECT_EQ(differing, 0) << "bytes that differ after another scene";
  EXPECT_EQ(offscreen->LastStats().spriteBatches, batchesAlone) << "the page filled with the other scene's";
}

TEST(SpriteAtlas, APageThatFillsMidPassStillDrawsEverySpriteWhole) {
  // Four pictures of 24 fit on a page of 64 beside the white block; eleven go through it twice.
  const std::unique_ptr<TestSupport::OffscreenRenderer> offscreen = Fresh(64);
  if (!offscreen) GTEST_SKIP() << "no OpenGL ES 3 here";
  constexpr int W = 480, H = 240;
  Scene scene;
  scene.list.camera.halfHeight = 2;  // 60 pixels to a unit
  std::vector<std::pair<SpriteId, glm::ivec4>> pictures;
  for (int i = 0; i < 10; ++i) {
    const glm::ivec4 colour{40 + 21 * i, 230 - 19 * i, (i % 3) * 110, 255};
    pictures.emplace_back(Solid(scene.resources, 24, colour), colour);
  }
  pictures.push_back(pictures.front());  // asked again after two restarts
  // Larger than the page: drawn from a texture of its own.
  pictures.emplace_back(Solid(scene.resources, 90, {255, 255, 255, 255}), glm::ivec4(255));
  std::vector<Rect> places;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Vec3 at{-3.5f + 1.4f * static_cast<float>(i % 6), i < 6 ? 0.8f : -0.8f, 0};
    scene.list.sprites.push_back({.sprite = pictures[i].first, .position = at, .scale = {0.8f, 0.8f}});
    const Vec3 corner = WorldToScreen(scene.list.camera, {W, H}, at - Vec3(0.4f, 0.4f, 0));
    places.push_back({std::round(corner.x) + 3, std::round(corner.y) + 3, 48 - 6, 48 - 6});  // its inside
  }
  // A line drawn after the restarts takes the page's white block.
  scene.list.lines.push_back({.firstPoint = 0, .pointCount = 2, .color = {1, 1, 1, 1}, .width = 0.1f});
  scene.list.linePoints.insert(scene.list.linePoints.end(), {{-3.9f, -1.6f, 0}, {3.9f, -1.6f, 0}});

  const Image image = offscreen->Render(scene.list, scene.resources, W, H);
  Keep(image, "atlas_small_page");
  EXPECT_GE(offscreen->LastStats().spriteBatches, 3) << "the page never filled";
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const glm::ivec4 c = pictures[i].second;
    const Rect& r = places[i];
    EXPECT_EQ(TestSupport::PixelsNear(image, r, Color(c) / 255.0f, 6), static_cast<int>(r.width * r.height))
        << "sprite " << i;
  }
  const Vec3 onLine = WorldToScreen(scene.list.camera, {W, H}, {0.3f, -1.6f, 0});
  EXPECT_GT(TestSupport::PixelAt(image, static_cast<int>(onLine.x), static_cast<int>(onLine.y)).y, 250);
}

}  // namespace
}  // namespace Tessivar::Runtime
