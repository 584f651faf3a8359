// Nothing piles up over a long session: a whole campaign's rooms and a hundred scene reloads (with
// the tutorial and the stealth mode among them) leave as many textures, sprites and meshes, and as
// many GPU copies of them, as the first ones did.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "core/duel/duel_data.h"
#include "core/duel/duel_state.h"
#include "core/text/loc.h"
#include "game/main/game_controller.h"
#include "game/stealth/stealth_controller.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game {
namespace {

using TestSupport::TestEngine;

struct Counts {
  std::size_t textures = 0, sprites = 0, meshes = 0, clips = 0;
  int gpuTextures = -1, gpuMeshes = -1;  // -1 without an OpenGL ES context
  friend bool operator==(const Counts&, const Counts&) = default;
};

std::string Show(const Counts& c) {
  return fmt::format("{} textures, {} sprites, {} meshes, {} sound clips; on the GPU {} textures, {} meshes",
                     c.textures, c.sprites, c.meshes, c.clips, c.gpuTextures, c.gpuMeshes);
}

class Session {
 public:
  Session() : engine_(app_) {
    engine_.host.SetScreen(390, 844);
    engine_.Frames(3);
  }

  // What the resources hold now, and what the renderer keeps of them after drawing a frame.
  Counts Now() {
    Counts c{.textures = engine_.resources.TextureCount(),
             .sprites = engine_.resources.SpriteCount(),
             .meshes = engine_.resources.MeshCount(),
             .clips = engine_.host.audio.clips.size()};
    if (engine_.RenderPng(PicturePath())) {
      c.gpuTextures = engine_.LastRenderStats().gpuTextures;
      c.gpuMeshes = engine_.LastRenderStats().gpuMeshes;
    }
    return c;
  }

  // The room at a stage and level of the campaign, its briefing already read.
  void Room(int stage, int level) {
    engine_.settings->SetString(
        "duel_campaign",
        fmt::format("stage={};level={};done=0;loot=;story=0,1,2,3,4,5,6,7,8,9", stage, level));
    app_.StartCampaign();
    engine_.Frames(3);
  }

  // How often the sounds were synthesised on this host.
  long Syntheses() const {
    return std::count(engine_.host.log.begin(), engine_.host.log.end(),
                      "[Quorvane] MusicSynth.BuildAll 시작");
  }

  void Reload(int n) {
    if (n % 10 == 3) {
      app_.StartTutorial();
      engine_.Frames(3);
    } else if (n % 10 == 7) {
      app_.EnterStealth();
      engine_.host.SetScreen(844, 390);
      engine_.Frames(3);
    } else {
      app_.StartCampaign();
      engine_.Frames(3);
    }
    GameController::ExitToTitle(*engine_.context);
    engine_.host.SetScreen(390, 844);
    engine_.Frames(3);
  }

 private:
  static std::string PicturePath() { return ::testing::TempDir() + "growth.png"; }

  GameController app_{[] { return std::make_unique<Core::SeededRng>(3); }};
  TestEngine engine_;
};

TEST(Growth, ACampaignOfRoomsLeavesNothingBehind) {
  Core::Loc::Set("en");
  Session s;
  s.Room(0, 0);
  const Counts first = s.Now();
  for (int stage = 0; stage < Core::DuelData::STAGE_COUNT; ++stage) {
    for (int level = 0; level < Core::StageDef::LEVELS; ++level) s.Room(stage, level);
    s.Room(0, 0);  // the first room's theme again, so its floor is the one counted at the start
    EXPECT_EQ(s.Now(), first) << "after stage " << stage << ": " << Show(s.Now())
                              << "\nat first: " << Show(first);
  }
}

TEST(Growth, AHundredReloadsLeaveNothingBehind) {
  Core::Loc::Set("en");
  Session s;
  for (int n = 0; n < 10; ++n) s.Reload(n);  // every path once, so whatever is made once is made
  const Counts first = s.Now();
  const long syntheses = s.Syntheses();
  for (int n = 0; n < 100; ++n) s.Reload(n);
  const Counts last = s.Now();
  EXPECT_EQ(last, first) << "now: " << Show(last) << "\nat first: " << Show(first);
  EXPECT_EQ(s.Syntheses(), syntheses) << "a reload uploads the sounds again but does not synthesise them";
  EXPECT_FALSE(StealthController::Active);
}

}  // namespace
}  // namespace Tessivar::Game
