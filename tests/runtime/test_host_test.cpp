// The test host itself: a small game driven by injected touches, drawn offscreen on request.
#include "tests/support/test_host.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "runtime/camera_math.h"
#include "tests/support/offscreen.h"

namespace Tessivar::Runtime {
namespace {

using TestSupport::TestEngine;

// Puts a square where the player taps, keeps a tap count in the settings and plays a sound.
struct TapGame : App {
  SpriteId square = 0;
  SoundId click = 0;
  Vec3 marker{0};
  int taps = 0;

  void Create(Context& context) override {
    TextureData white;
    white.image = Image(4, 4);
    std::fill(white.image.rgba.begin(), white.image.rgba.end(), 255);
    square = context.resources.CreateSprite({.texture = context.resources.CreateTexture(std::move(white)),
                                             .pixels = {0, 0, 4, 4},
                                             .pixelsPerUnit = 4});
    click = context.audio.Upload({.name = "click", .sampleRate = 32000, .samples = {0.1f}});
    context.draw.camera.halfHeight = 5;
    context.draw.camera.background = {0, 0, 0.2f, 1};
    taps = context.settings.GetInt("taps", 0);
  }

  void Frame(Context& context) override {
    const Vec2 screen(static_cast<float>(context.screen.width), static_cast<float>(context.screen.height));
    for (const Pointer& p : context.pointers) {
      if (p.phase != Pointer::Phase::Up) continue;
      marker = ScreenToWorld(context.draw.camera, screen, Vec3(p.position, 10));
      context.audio.PlayOnce(click);
      context.settings.SetInt("taps", ++taps);
      context.settings.Save();
    }
    context.draw.Clear();
    context.draw.sprites.push_back({.sprite = square, .position = marker, .color = {1, 0.5f, 0, 1}});
  }
};

TEST(TestHost, TouchesMoveTheGameAndTheFrameIsDrawnOnRequest) {
  TapGame game;
  TestEngine engine(game, {.savedSettings = R"({"taps": 2})"});
  engine.host.SetScreen(300, 600);
  engine.Start();
  EXPECT_EQ(game.taps, 2);
  engine.Tap({225, 450});
  EXPECT_EQ(game.taps, 3);
  EXPECT_EQ(engine.host.audio.OneShots(), std::vector<std::string>{"click"});
  EXPECT_NE(engine.host.storage.text->find("3"), std::string::npos);
  EXPECT_NEAR(game.marker.x, 1.25f, 1e-4f);  // three quarters across a view 5 units wide
  EXPECT_NEAR(game.marker.y, 2.5f, 1e-4f);

  std::filesystem::create_directories("pictures");
  if (!engine.RenderPng("pictures/test_host_tap.png")) GTEST_SKIP() << "no OpenGL ES 3 here";
  const Image& picture = engine.LastPicture();
  ASSERT_EQ(picture.width, 300);
  const std::uint8_t* atTap = picture.At(225, 450);
  EXPECT_GT(atTap[0], 240);  // the orange square under the finger
  EXPECT_LT(atTap[2], 20);
  const std::uint8_t* elsewhere = picture.At(75, 150);
  EXPECT_GT(elsewhere[2], 40);  // the background
  EXPECT_LT(elsewhere[0], 10);
}

}  // namespace
}  // namespace Tessivar::Runtime
