// A steady frame of a room in the 3D view, drawn by the real renderer offscreen, makes no GPU object:
// meshes, sprites, textures and the glyph atlas are made once and reused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/random.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "tests/support/offscreen.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game {
namespace {

TEST(SteadyFrame, MakesNoGpuObject) {
  std::string error;
  auto renderer = TestSupport::OffscreenRenderer::Create(&error);
  if (!renderer) GTEST_SKIP() << error;
  GameController app{[] { return std::make_unique<Core::SeededRng>(7); }};
  TestSupport::TestEngine engine{app};
  engine.host.SetScreen(390, 844);
  engine.settings->SetInt("use3d", 1);
  engine.settings->SetString("duel_campaign", "stage=3;level=2;done=0;loot=;story=0,1,2,3");
  engine.Frames(3);
  const Runtime::Rect start = app.State().hud->tStart->ScreenRect();
  engine.Tap({start.x + start.width / 2, start.y + start.height / 2});
  engine.Frames(4);
  ASSERT_FALSE(app.State().titleMode);

  renderer->Render(engine.draw, engine.resources, 390, 844);
  EXPECT_GT(renderer->LastStats().objectsCreated, 0) << "the first frame makes the renderer's objects";
  // Let the siren and the room's first animations pass, then watch a few frames.
  for (int i = 0; i < 5; ++i) {
    engine.Frames(30);
    renderer->Render(engine.draw, engine.resources, 390, 844);
  }
  for (int i = 0; i < 10; ++i) {
    engine.Frame();
    renderer->Render(engine.draw, engine.resources, 390, 844);
    EXPECT_EQ(renderer->LastStats().objectsCreated, 0) << "frame " << i;
    EXPECT_GT(renderer->LastStats().triangles, 0);
  }
}

}  // namespace
}  // namespace Tessivar::Game
