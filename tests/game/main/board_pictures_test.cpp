// The board views drawn by the real renderer, offscreen, the way the game's frame composes them: the
// camera fitted to the screen, the theme's background, light and floor, the ground layer, the floor
// quad, then the pieces and overlays. Each picture goes under pictures/board/ for a person to look
// at; a few probes guard what a picture shows at a glance: the board framed and drawn where the
// camera puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "../../core/duel/duel_test_support.h"
#include "../../core/tutorial/tutorial_place.h"
#include "core/tutorial/tutorial_state.h"
#include "game/kit/themes.h"
#include "game/main/board/pieces.h"
#include "game/main/board_camera.h"
#include "game/main/effects.h"
#include "game/main/figures.h"
#include "game/main/ground/ground.h"
#include "game/main/palette.h"
#include "game/main/tutorial_view.h"
#include "tests/game/main/busy_room.h"
#include "tests/support/offscreen.h"
#include "tests/support/offscreen_suite.h"
#include "tests/support/screens.h"

namespace Tessivar::Game {
namespace {

using Core::Cell;
using Runtime::Color;

// A phone with a notch and a small plain one, by the names their pictures take.
struct Screen {
  const char* name;
  Runtime::ScreenInfo info;

  Runtime::ScreenInfo Info() const { return info; }
};
const Screen NOTCH{"390x844", TestSupport::NotchedPhone()};
const Screen SCREENS[] = {NOTCH, {"360x640", TestSupport::SmallPhone()}};

std::string PicturePath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path("pictures") / "board";
  std::filesystem::create_directories(dir);
  return (dir / (name + ".png")).string();
}

// One view of the board, set up as the game sets it up at start-up.
struct Scene {
  Runtime::Resources resources;
  Runtime::DrawList list;
  DrawKit kit{resources, list};
  BoardCamera camera;
  Effects fx{[] { return 0.37f; }, {}};
  BoardPiecesState pieces;
  float time = 10;

  explicit Scene(bool use3D) {
    kit.MakeSprites();
    camera.use3D = use3D;
    camera.Init3D(list);
  }
  bool Use3D() const { return camera.use3D; }

  // The fit, then the zoom effects moving the fitted camera; billboards copy its rotation.
  void Fit(const Screen& screen, bool title) {
    camera.FitCamera(list, {.screen = screen.Info(), .title = title});
    Runtime::Camera& cam = list.camera;
    const float aspect = static_cast<float>(screen.info.width) / static_cast<float>(screen.info.height);
    if (Use3D()) {
      const Vec3 f = camera.Rotation3() * Vec3(0, 0, 1);
      camera.ApplyOrtho3(cam, fx.HalfHeight3D(camera.cam3Size), aspect);
      cam.position = fx.Focus3D(camera.cam3Focus) - f * BoardCamera::ODIST3;
    } else {
      cam.halfHeight = fx.FlatSize(camera.camBaseSize);
      const Vec2 centre = fx.FlatCentre({cam.position.x, cam.position.y});
      cam.position.x = centre.x;
      cam.position.y = centre.y;
    }
    kit.camRotation = cam.rotation;
  }

  void DuelFrame(const Core::DuelState& S, const Screen& screen, const BoardFrame& extra = {}) {
    camera.ApplyThemeCamera(list, resources, Themes::Get(S.themeId), S.themeId, false);
    Fit(screen, false);
    kit.EndFrame();
    const GroundView view{.S = S, .T = Themes::Get(S.themeId), .t = time, .use3D = Use3D(), .kit = kit};
    RenderGround(view);
    camera.floor3.Draw(kit);
    BoardFrame frame = extra;
    frame.time = time;
    frame.dt = 1.0f / 60;
    frame.nowMs = time * 1000.0;
    frame.use3D = Use3D();
    RenderAfterIce(S, fx, pieces, frame, kit);
  }

  void TutorialFrame(const Core::TutorialState& TS, std::string_view themeId, const TutorialShot& shot,
                     const Screen& screen) {
    camera.ApplyThemeCamera(list, resources, Themes::Get(themeId), themeId, true);
    Fit(screen, false);
    kit.EndFrame();
    RenderTutorial(TS, Themes::Get(themeId), fx, shot, time, Use3D(), kit);
  }

  // Ticks at both screen edges where the camera's free band ends: the top of the HUD band and the
  // foot of the top button row, as the view's own fit reckons them.
  void BandTicks(const Screen& screen) {
    const BoardCamera::Band band = BoardCamera::FreeBand(screen.info, Use3D());
    list.ui.clear();
    for (float y : {band.bottom, band.top})
      for (float x : {0.0f, static_cast<float>(screen.info.width) - 10})
        list.ui.push_back({.rect = {x, y - 1, 10, 2}, .color = {1, 0, 1, 1}});
  }
};

class BoardPictures : public TestSupport::OffscreenSuite<> {
 protected:
  // Where a board point lands on the screen, in pixels from the bottom-left.
  static Vec2 OnScreen(const Runtime::Camera& cam, const Screen& screen, Vec3 world) {
    const float W = static_cast<float>(screen.info.width), H = static_cast<float>(screen.info.height);
    const float aspect = W / H;
    const Vec3 d = world - cam.position;
    const float x = glm::dot(d, cam.rotation * Vec3(1, 0, 0)) / (2 * cam.halfHeight * aspect);
    const float y = glm::dot(d, cam.rotation * Vec3(0, 1, 0)) / (2 * cam.halfHeight);
    return {(0.5f + x) * W, (0.5f + y) * H};
  }

  // `half` is half the board's width in cells.
  static Runtime::Image Shoot(Scene& scene, const Screen& screen, const std::string& name, float half = 4) {
    // The whole board with its walls is on the screen, its centre inside the free band.
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
      const Vec2 at = OnScreen(scene.list.camera, screen, Vec3(4.22f * corner, 0));
      EXPECT_TRUE(at.x >= 0 && at.x <= static_cast<float>(screen.info.width) && at.y >= 0 &&
                  at.y <= static_cast<float>(screen.info.height))
          << name << ": corner " << corner.x << "," << corner.y << " at " << at.x << "," << at.y;
    }
    scene.BandTicks(screen);
    const float centreY = OnScreen(scene.list.camera, screen, Vec3(0)).y;
    EXPECT_GT(centreY, scene.list.ui.front().rect.y) << name;
    EXPECT_LT(centreY, scene.list.ui.back().rect.y) << name;
    offscreen_->DropResources();  // each scene has its own Resources
    Runtime::Image image =
        offscreen_->Render(scene.list, scene.resources, screen.info.width, screen.info.height);
    EXPECT_TRUE(TestSupport::WritePng(image, PicturePath(name + "_" + screen.name)));
    // The picture shows the board where the camera puts it: its corners and its middle are drawn
    // over, none of them left in the clear colour (the darkest floors differ from it by some 13 levels).
    const Color clear = scene.list.camera.background;
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(0, 0)}) {
      const Vec2 at = OnScreen(scene.list.camera, screen, Vec3((half - 0.2f) * corner, 0));
      const glm::ivec4 px = TestSupport::PixelAt(image, static_cast<int>(at.x), static_cast<int>(at.y));
      int most = 0;
      for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(px[k] - static_cast<int>(clear[k] * 255)));
      EXPECT_GT(most, 6) << name << ": the board's point " << corner.x << "," << corner.y;
    }
    return image;
  }

  static std::string ViewName(bool use3D) { return use3D ? "3d" : "flat"; }
};

// A seeded campaign room of the stage whose theme is wanted, with its generated pieces.
struct SeededRoom {
  Core::SeededRng rng;
  Core::MemoryStore store;
  Core::DuelState s{rng, store};

  SeededRoom(int stage, int level, std::int64_t seed) : rng(seed) {
    store.Set("duel_campaign", Core::DuelTest::CampText(stage, level));
    store.Set("duel_money", "1000");
    s.NewGame();
  }
};

TEST_F(BoardPictures, ARoomOfEachTheme) {
  for (int stage = 0; stage < 10; ++stage) {
    SeededRoom room(stage, 2, 7 + stage);
    for (bool use3D : {false, true}) {
      for (const Screen& screen : SCREENS) {
        Scene scene(use3D);
        scene.DuelFrame(room.s, screen);
        Shoot(scene, screen, "theme_" + room.s.themeId + "_" + ViewName(use3D));
      }
    }
  }
}

// Every figure and marker, the ground layer's pieces, a beam growing through two mirrors while a
// third rises, and effects in flight.
void BusyRoom(Core::DuelTest::BareRoom& room, Scene& scene, bool assassin) {
  Core::DuelState& s = room.s;
  s.themeId = assassin ? "lair" : "office";
  s.assassinMode = assassin;
  s.LEADER = {3, 4};
  s.WALLS = {{2, 2}, {5, 5}, {6, 1}, {0, 7}};
  s.EMIT2 = Cell{7, 3};
  s.EMIT2_DIR = Core::LEFT;
  Testing::CrowdTheRoom(room);
  auto f = room.Add(3, 3);
  f->color = 'B';
  f->shield = Core::Side::Top;
  s.beamColor = 'B';
  s.packages = {{.r = 7, .c = 2, .kind = 0, .id = 1}, {.r = 7, .c = 3, .kind = 1, .id = 2}};
  s.fog = {{7, 0}, {6, 0}};
  s.belts = {{.r = 7, .dir = -1, .c0 = 1, .c1 = 5}};
  s.teleports = {{.id = "a", .c = 0, .r = 3}, {.id = "a", .c = 7, .r = 2}};
  s.oneways = {{.c = 3, .r = 6, .dir = Core::RIGHT}};
  s.prisms = {{1, 5}};
  s.blockers = {{5, 6}};
  s.glass = {{2, 5}};
  s.shutters = {{.c = 6, .r = 5, .phase = 0}};
  s.relic = Cell{1, 0};
  s.iceWalls = {{.c = 5, .r = 3, .ttl = 2}};
  s.lastSim->beams.push_back(Core::Beam{.path = {{7, 3}, {6, 3}, {5, 3}}});  // from the second emitter
  Testing::EffectsInFlight(scene.fx);

  // Two mirrors stand, the third is rising; the beam has grown for 0.2 s.
  scene.pieces.mirrorRiseAt[{4, 1}] = 0;
  scene.pieces.mirrorRiseAt[{4, 4}] = 0;
  scene.pieces.mirrorRiseAt[{1, 6}] = scene.time - 0.1f;
  scene.pieces.beamStart = scene.time - 0.2f;
}

TEST_F(BoardPictures, ABusyRoomWithABeamInFlight) {
  for (bool assassin : {false, true}) {
    for (bool use3D : {false, true}) {
      for (const Screen& screen : SCREENS) {
        Core::DuelTest::BareRoom room;
        Scene scene(use3D);
        BusyRoom(room, scene, assassin);
        // Two frames, so the figures' glide state and the after-images exist as in play.
        scene.DuelFrame(room.s, screen, {.dangerNear = true});
        scene.time += 1.0f / 60;
        scene.DuelFrame(room.s, screen, {.dangerNear = true});
        Shoot(scene, screen, std::string(assassin ? "assassin" : "busy") + "_" + ViewName(use3D));
      }
    }
  }
}

TEST_F(BoardPictures, TutorialPuzzles) {
  struct Puzzle {
    int level, tick;
    std::vector<Core::TutorialTest::Piece> pieces;
    enum { Idle, InFlight, Resolved } shot;
  };
  const Puzzle puzzles[] = {
      {5, 0, {{'/', {1, 0}}, {'S', {6, 0}}, {'/', {1, 3}}}, Puzzle::InFlight},
      {8, 0, {{'\\', {1, 1}}, {'r', {1, 2}}, {'\\', {1, 3}}}, Puzzle::Resolved},
      {10, 1, {}, Puzzle::Idle},
  };
  for (const Puzzle& pz : puzzles) {
    for (bool use3D : {false, true}) {
      for (const Screen& screen : SCREENS) {
        Core::MemoryStore store;
        Core::TutorialState TS(store);
        TS.SaveLevel(pz.level);
        TS.ResetLevel();
        for (int t = 0; t < pz.tick; ++t) TS.TickFwd();
        for (const Core::TutorialTest::Piece& piece : pz.pieces) Core::TutorialTest::Place(TS, piece);
        Scene scene(use3D);
        TutorialShot shot;
        if (pz.shot != Puzzle::Idle) {
          TutorialFire(TS, scene.fx, shot, scene.time - 0.12f);
          if (pz.shot == Puzzle::Resolved) {
            ResolveTutorialFire(TS, scene.fx, shot);
            scene.fx.StepFx(0.1f, true);
          }
        }
        scene.TutorialFrame(TS, "museum", shot, screen);
        const Runtime::Image image =
            Shoot(scene, screen, "tutorial_" + std::to_string(pz.level) + "_" + ViewName(use3D),
                  static_cast<float>(TS.Cur().n) / 2);
        if (pz.level == 8 && use3D) {
          // The red filter stands on the floor's squares, which must not paint over it.
          const Vec2 at = OnScreen(scene.list.camera, screen, {-1.8f, 1, -0.5f});
          const glm::ivec4 px = TestSupport::PixelAt(image, static_cast<int>(at.x), static_cast<int>(at.y));
          EXPECT_GT(px.x, px.y + 15) << screen.name;
        }
      }
    }
  }
}

// In 3D a shielded robber carries the duel thieves' standing plate on the shielded side, where the
// tilted camera sees it on every side: on the top side it rises behind the body, higher than the head.
TEST_F(BoardPictures, TutorialShieldsStandOnTheirSideIn3D) {
  struct Case {
    int level;
    std::size_t robber;
    Core::Side side;
  };
  const Case cases[] = {
      {0, 0, Core::Side::Top},
      {1, 0, Core::Side::Left},
      {5, 0, Core::Side::Right},
      {4, 1, Core::Side::Bottom},
  };
  for (const float tilt : {BoardCamera::TILT_DEFAULT, BoardCamera::TILT_MAX}) {
    for (const Case& c : cases) {
      Core::MemoryStore store;
      Core::TutorialState TS(store);
      TS.SaveLevel(c.level);
      TS.ResetLevel();
      const Core::RobberDef& rb = TS.Cur().robbers[c.robber];
      ASSERT_EQ(rb.shield, c.side) << c.level;
      Scene scene(true);
      scene.camera.tilt3 = tilt;
      scene.TutorialFrame(TS, "museum", {}, NOTCH);
      const std::string name =
          "tutorial_shield_" + std::to_string(c.level) + "_tilt" + std::to_string(static_cast<int>(tilt));
      const Runtime::Image image = Shoot(scene, NOTCH, name, static_cast<float>(TS.Cur().n) / 2);
      // A point of the plate beside the head and well up it, on whichever face the camera sees.
      const Vec3 v = SideVec(c.side);
      const Vec3 along{-v.y, v.x, 0};
      const Vec3 plate = CellPosT(static_cast<float>(rb.c), static_cast<float>(rb.r), TS.Cur().n) +
                         (0.5f * THIEF_R + 0.14f) * v + 0.2f * along + Vec3(0, 0, -0.6f);
      const Vec2 at = OnScreen(scene.list.camera, NOTCH, plate);
      const glm::ivec4 px = TestSupport::PixelAt(image, static_cast<int>(at.x), static_cast<int>(at.y));
      // The plate's grey is cool in its shade and white where the light falls on its top; the floor
      // there is a warm grey and the body red.
      const bool plateColour = px.z >= px.x + 12 || std::min({px.x, px.y, px.z}) > 230;
      EXPECT_TRUE(plateColour) << name << " at " << at.x << "," << at.y << ": " << px.x << " " << px.y << " "
                               << px.z;
    }
  }
}

}  // namespace
}  // namespace Tessivar::Game
