#include "game/main/board/pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../core/duel/duel_test_support.h"
#include "core/beam/engine.h"
#include "core/tutorial/tutorial_data.h"
#include "core/tutorial/tutorial_state.h"
#include "game/kit/themes.h"
#include "game/main/board_camera.h"
#include "game/main/effects.h"
#include "game/main/figures.h"
#include "game/main/palette.h"
#include "game/main/tutorial_view.h"

namespace Tessivar::Game {
namespace {

using Core::Cell;
using Runtime::Color;

struct BoardFixture : ::testing::Test {
  Runtime::Resources resources;
  Runtime::DrawList list;
  DrawKit kit{resources, list};
  Core::DuelTest::BareRoom room;
  Effects fx{[] { return 0.37f; }, {}};
  BoardPiecesState st;
  BoardFrame f{.time = 10, .dt = 1.0f / 60, .nowMs = 10000, .use3D = false};

  void SetUp() override { kit.MakeSprites(); }

  void Frame() { RenderAfterIce(room.s, fx, st, f, kit); }

  std::vector<const Runtime::SpriteDraw*> SpritesOf(SpriteId sp, int order) const {
    std::vector<const Runtime::SpriteDraw*> out;
    for (const auto& s : list.sprites) {
      if (s.sprite == sp && s.order == order) out.push_back(&s);
    }
    return out;
  }
  std::size_t LinesAt(int order) const {
    return static_cast<std::size_t>(
        std::count_if(list.lines.begin(), list.lines.end(), [&](const auto& l) { return l.order == order; }));
  }
};

TEST_F(BoardFixture, AnEmptyRoomDrawsItsFixedLayersInOrder) {
  Frame();
  // A door, the redirector, the emitter, the aim line and the vignette; no meshes in the flat view.
  EXPECT_TRUE(list.meshes.empty());
  EXPECT_EQ(SpritesOf(kit.vignetteSprite, 13).size(), 1u);
  EXPECT_EQ(LinesAt(5), 4u);  // the door's arrow (3) and the aim line
  // The redirector's ring comes before the emitter's glow, which comes before the vignette.
  auto index = [&](SpriteId sp, int order) {
    for (std::size_t i = 0; i < list.sprites.size(); ++i) {
      if (list.sprites[i].sprite == sp && list.sprites[i].order == order) return i;
    }
    return list.sprites.size();
  };
  EXPECT_LT(index(kit.ringSprite, 6), index(kit.circSprite, 8));
  EXPECT_LT(index(kit.circSprite, 8), index(kit.vignetteSprite, 13));
  // No aim line once the room is over.
  room.s.over = true;
  Frame();
  EXPECT_EQ(LinesAt(5), 3u);
}

TEST_F(BoardFixture, ThreeDViewMakesMeshesOfTheRaisedPieces) {
  f.use3D = true;
  room.Add(3, 3);
  room.s.guards = {Core::Walker(5, 2, 1)};
  Frame();
  // Door 5, turret 7, redirector 3, thief 9, guard: person 4 and kit 4.
  EXPECT_EQ(list.meshes.size(), 5u + 7 + 3 + 9 + 8);
}

TEST_F(BoardFixture, DecoysAreFaintAndLeaveNoAfterImages) {
  auto real = room.Add(2, 2);
  auto decoy = room.Add(5, 5);
  decoy->decoy = true;
  fx.ghostTick = true;
  Frame();
  ASSERT_EQ(fx.ghosts.size(), 1u);
  EXPECT_EQ(fx.ghosts[0].p, CellPos(2, 2));
  const auto bodies = SpritesOf(kit.ballSprite, 7);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_FLOAT_EQ(bodies[0]->color.w, 1);
  EXPECT_FLOAT_EQ(bodies[1]->color.w, 0.4f);
}

TEST_F(BoardFixture, AssassinRoomsShowTheLeaderAndNoDoors) {
  room.s.assassinMode = true;
  room.Add(2, 2);
  Frame();
  EXPECT_EQ(LinesAt(5), 1u);                        // only the aim line: no door arrows
  const auto balls = SpritesOf(kit.ballSprite, 7);  // the thief's body and the leader's head
  EXPECT_EQ(std::count_if(balls.begin(), balls.end(), [](auto* s) { return s->color == ASSASSIN_COL; }), 1);
  EXPECT_EQ(SpritesOf(kit.ringSprite, 5).size(), 1u);  // the leader's ring
}

TEST_F(BoardFixture, BeamsGrowAtThirtyThreeCellsASecondAndHoldThenVanish) {
  Core::SimResult sim;
  Core::Beam longBeam, shortBeam, dot;
  for (int c = 0; c < 8; ++c) longBeam.path.push_back({c, 1});
  for (int r = 2; r < 8; ++r) longBeam.path.push_back({7, r});
  for (int c = 6; c >= 4; --c) longBeam.path.push_back({c, 7});  // 16 cells of path in all
  shortBeam.path = {{0, 3}, {1, 3}, {2, 3}};
  dot.path = {{4, 4}};
  sim.beams = {longBeam, shortBeam, dot};
  ASSERT_FLOAT_EQ(PathLength(longBeam.path), 16);
  room.s.lastSim = sim;
  st.beamStart = 10;
  f.time = 10 + 0.3f;
  DrawBeams(room.s, st, f, kit);
  // Two beams of four strokes each; the one-point beam is never drawn.
  ASSERT_EQ(list.lines.size(), 8u);
  const auto& core = list.lines[2];
  EXPECT_EQ(core.order, 15);
  // 9.9 cells: the whole first row (7 cells, 8 points), two cells down the side and 0.9 of the next.
  ASSERT_EQ(core.pointCount, 11u);
  const Vec3 end = list.linePoints[core.firstPoint + 10];
  EXPECT_NEAR(end.x, 3.5f, 1e-4f);
  EXPECT_NEAR(end.y, 2.5f - 2.9f, 1e-4f);
  EXPECT_EQ(list.lines[6].pointCount, 3u);  // the short beam is whole
  f.time = 10 + 16.0f / 33 + 0.59f;
  kit.EndFrame();
  DrawBeams(room.s, st, f, kit);
  EXPECT_EQ(list.lines.size(), 8u);
  f.time = 10 + 16.0f / 33 + 0.61f;
  kit.EndFrame();
  DrawBeams(room.s, st, f, kit);
  kit.Draw(kit.sqSprite, {0, 0, 0}, 1, 1, WHITE_COL, 0);  // starts the frame's lists afresh
  EXPECT_TRUE(list.lines.empty());
  EXPECT_FLOAT_EQ(st.beamStart, -99);
}

TEST_F(BoardFixture, BeamsRiseInThreeDButTheirShadowStaysOnTheFloor) {
  Core::SimResult sim;
  sim.beams = {Core::Beam{.path = {{0, 1}, {1, 1}, {2, 1}}, .color = 'G'}};
  room.s.lastSim = sim;
  st.beamStart = 9.9f;
  f.use3D = true;
  DrawBeams(room.s, st, f, kit);
  ASSERT_EQ(list.lines.size(), 4u);
  EXPECT_FLOAT_EQ(list.linePoints[list.lines[0].firstPoint].z, 0);
  EXPECT_FLOAT_EQ(list.linePoints[list.lines[2].firstPoint].z, -0.42f);
  EXPECT_EQ(list.lines[2].color, *BeamCol('G'));
}

TEST_F(BoardFixture, MirrorsRiseAndRiseAgainWhenPlacedAnew) {
  room.s.pm.Set({3, 4}, '/');
  f.time = 20;
  Frame();
  f.time = 20.13f;
  Frame();
  const auto plates = SpritesOf(kit.rrSprite, 8);
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_NEAR(plates[0]->scale.x, 0.84f * (1 - 0.125f), 1e-4f);
  EXPECT_EQ(SpritesOf(kit.ringSprite, 6).size(), 2u);  // the redirector's and the spreading ring
  f.time = 20.3f;
  Frame();
  EXPECT_FLOAT_EQ(SpritesOf(kit.rrSprite, 8)[0]->scale.x, 0.84f);
  room.s.pm.Remove({3, 4});
  Frame();
  EXPECT_TRUE(st.mirrorRiseAt.empty());
  room.s.pm.Set({3, 4}, '\\');
  Frame();
  EXPECT_FLOAT_EQ(SpritesOf(kit.rrSprite, 8)[0]->scale.x, 0);
}

// A "/" mirror runs from the cell's lower left to its upper right and a "\" from its upper left to
// its lower right, on the duel board and the tutorial's, flat and in 3D: the plate's long side, or
// the glass slab's, leans the way its glyph does.
TEST_F(BoardFixture, MirrorsLeanTheWayTheirGlyphDoes) {
  Core::MemoryStore store;
  Core::TutorialState TS(store);
  TS.SaveLevel(0);
  TS.ResetLevel();
  for (const bool tutorial : {false, true}) {
    for (const bool use3D : {false, true}) {
      for (const char glyph : {'/', '\\'}) {
        SCOPED_TRACE(std::string(tutorial ? "tutorial " : "duel ") + (use3D ? "3D " : "flat ") + glyph);
        const Cell at{2, 3};
        f.use3D = use3D;
        kit.EndFrame();
        if (tutorial) {
          TS.pm.Set(at, glyph);
          RenderTutorial(TS, Themes::Get("museum"), fx, {}, 10, use3D, kit);
        } else {
          room.s.pm.Set(at, glyph);
          st.mirrorRiseAt[at] = 0;  // long risen
          Frame();
        }
        std::optional<Vec3> along;  // the plate's or the slab's long side
        for (const auto& m : list.meshes)
          if (use3D && !along && m.mesh == kit.meshCube && m.material == Runtime::MaterialKind::Glass)
            along = glm::normalize(Vec3(m.model * Runtime::Vec4(1, 0, 0, 0)));
        for (const auto* sp : SpritesOf(kit.rrSprite, 8))
          if (!use3D && !along && sp->scale.x == 0.84f) along = sp->rotation * Vec3(1, 0, 0);
        ASSERT_TRUE(along.has_value());
        EXPECT_NEAR(std::abs(along->x), std::abs(along->y), 1e-3f);
        EXPECT_EQ(along->x * along->y > 0, glyph == '/') << along->x << "," << along->y;
      }
    }
  }
}

// The flat tutorial's emitters are arrows pointing into the board, the way their beams leave, on
// every puzzle, whichever edge they stand on.
TEST_F(BoardFixture, TutorialEmittersPointTheWayTheyFire) {
  Core::MemoryStore store;
  Core::TutorialState TS(store);
  int upOrDown = 0;
  for (int level = 0; level < Core::TutorialData::COUNT; ++level) {
    SCOPED_TRACE(level);
    TS.SaveLevel(level);
    TS.ResetLevel();
    kit.EndFrame();
    RenderTutorial(TS, Themes::Get("museum"), fx, {}, 10, false, kit);
    const auto arrows = SpritesOf(kit.triSprite, 6);
    const std::vector<Core::Emitter>& emitters = TS.Cur().emitters;
    ASSERT_EQ(arrows.size(), emitters.size());
    for (std::size_t i = 0; i < emitters.size(); ++i) {
      const Vec3 tip = arrows[i]->rotation * Vec3(1, 0, 0);  // the arrow's tip lies along its own x
      const Vec2 fires{static_cast<float>(emitters[i].dir.dx), static_cast<float>(-emitters[i].dir.dy)};
      EXPECT_NEAR(tip.x, fires.x, 1e-5f);
      EXPECT_NEAR(tip.y, fires.y, 1e-5f);
      upOrDown += emitters[i].dir.dy != 0 ? 1 : 0;
    }
  }
  EXPECT_GT(upOrDown, 0) << "no puzzle fires up or down the board";
}

// A trap, a bomb and a body lie on the cells the rules hold them at. The cells' columns and rows
// differ, so that neither a swap of the two nor a step to the side passes.
TEST_F(BoardFixture, TrapsBombsAndBodiesLieOnTheirCells) {
  enum class What { Trap, Bomb, Body };
  struct Case {
    const char* name;
    What what;
    bool use3D;
    Vec2 offset;  // of the probed part from the cell's centre
  };
  const Case cases[] = {
      {"trap", What::Trap, false, {0, 0}},           {"trap 3D", What::Trap, true, {0, 0}},
      {"bomb", What::Bomb, false, {0, 0}},           {"bomb 3D", What::Bomb, true, {0, 0}},
      {"body", What::Body, false, {-0.07f, -0.02f}},
  };
  const Cell at{1, 5};
  Color bombBody{0};  // as the flat view paints it, to tell the bomb's sphere from the others in 3D
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    room.s.traps.clear();
    room.s.bombs.clear();
    room.s.corpses.clear();
    if (c.what == What::Trap) room.s.traps = {at};
    if (c.what == What::Bomb) room.s.bombs = {{.c = at.c, .r = at.r, .ttl = 2}};
    if (c.what == What::Body) room.s.corpses = {at};
    f.use3D = c.use3D;
    kit.EndFrame();
    Frame();
    // The trap's ring, the bomb's ball or sphere, the body's ball.
    std::vector<Vec2> drawn;
    if (c.what == What::Bomb && c.use3D) {
      for (const auto& m : list.meshes)
        if (m.mesh == kit.meshSphere && m.color == bombBody) drawn.emplace_back(m.model[3].x, m.model[3].y);
    } else {
      const bool trap = c.what == What::Trap;
      for (const auto* sp : SpritesOf(trap ? kit.ringSprite : kit.ballSprite, trap ? 4 : 5)) {
        drawn.emplace_back(sp->position.x, sp->position.y);
        if (c.what == What::Bomb) bombBody = sp->color;
      }
    }
    ASSERT_EQ(drawn.size(), c.what == What::Body ? 2u : 1u);  // a body's head follows it
    const Vec2 want = Vec2(CellPos(static_cast<float>(at.c), static_cast<float>(at.r))) + c.offset;
    EXPECT_NEAR(drawn[0].x, want.x, 1e-4f);
    EXPECT_NEAR(drawn[0].y, want.y, 1e-4f);
  }
}

TEST_F(BoardFixture, HostagesAreTetheredToTheFirstWallOrEdgeInDirectionOrder) {
  struct Case {
    Cell hostage;
    std::vector<Cell> walls;
    Vec2 dir;  // on screen
  };
  const Case cases[] = {
      {{0, 0}, {{1, 0}}, {1, 0}},
      {{0, 0}, {{0, 1}}, {0, -1}},
      {{0, 0}, {}, {-1, 0}},
      {{4, 3}, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    room.s.hostages = {c.hostage};
    room.s.WALLS = c.walls;
    room.s.doors.clear();
    room.s.over = true;
    kit.EndFrame();
    Frame();
    auto knots = SpritesOf(kit.circSprite, 7);
    std::erase_if(knots, [](auto* s) { return s->color != Color(0.42f, 0.3f, 0.12f, 1); });
    if (c.dir == Vec2(0, 0)) {
      EXPECT_TRUE(knots.empty());
      continue;
    }
    ASSERT_EQ(knots.size(), 1u);
    const Vec3 want =
        CellPos(static_cast<float>(c.hostage.c), static_cast<float>(c.hostage.r)) + 0.52f * Vec3(c.dir, 0);
    EXPECT_NEAR(knots[0]->position.x, want.x, 1e-5f);
    EXPECT_NEAR(knots[0]->position.y, want.y, 1e-5f);
  }
}

TEST(Motion, GlidesFacesAndSettlesItsStride) {
  Motion m;
  const MoverKey k{MoverKey::Kind::Civilian, 7};
  EXPECT_EQ(m.Smooth(k, {0, 0, 0}, 6.5f, 0.1f, 1), Vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(m.FaceOf(k), 0);
  const Vec3 p = m.Smooth(k, {-1, 0, 0}, 6.5f, 0.1f, 1);
  EXPECT_NEAR(p.x, -0.65f, 1e-5f);
  EXPECT_FLOAT_EQ(m.FaceOf(k), -1);
  EXPECT_NEAR(m.WalkOf(k), 9.5f * 0.65f, 1e-4f);
  m.Smooth(k, {-1, 0, 0}, 6.5f, 0.1f, 0.25f);  // slow motion: a quarter of the way
  EXPECT_NEAR(m.lerpPos[k].x, -0.8125f, 1e-5f);
  for (int i = 0; i < 200; ++i) m.Smooth(k, {-1, 0, 0}, 6.5f, 1.0f / 60, 1);
  const float ph = m.WalkOf(k);
  EXPECT_NEAR(std::remainder(ph, 3.14159265f), 0, 1e-3f);
  // A jump is drawn at once and starts the stride afresh; another piece keeps its own state.
  EXPECT_EQ(m.Smooth(k, {2, 0, 0}, 6.5f, 0.1f, 1), Vec3(2, 0, 0));
  EXPECT_FLOAT_EQ(m.WalkOf(k), 0);
  EXPECT_FLOAT_EQ(m.WalkOf({MoverKey::Kind::Guard, 7}), 0);
}

TEST_F(BoardFixture, PeopleAreKeyedByTheirIdsNotTheirPlaceInTheList) {
  room.s.civilians = {Core::Walker(1, 1, 11), Core::Walker(4, 4, 12)};
  Frame();
  room.s.civilians.erase(room.s.civilians.begin());  // the first is shot
  room.s.civilians[0].c = 5;                         // the second steps right
  f.time += f.dt;
  Frame();
  const Vec3 p = st.motion.lerpPos[{MoverKey::Kind::Civilian, 12}];
  EXPECT_GT(p.x, 0.5f);  // gliding from its own cell, not from the first civilian's
  EXPECT_LT(p.x, 1.5f);
}

// ---- figures ----

struct FigureFixture : BoardFixture {};

TEST_F(FigureFixture, StillThievesStandLevelAndFacingMovesTheEyes) {
  Figures fig(kit, false, 0);
  fig.DrawThiefBody({0, 0}, THIEF_R, THIEF_COL, 1, 7, false, 3.14159265f, 0);
  const auto feet = SpritesOf(kit.circSprite, 6);
  ASSERT_GE(feet.size(), 3u);
  EXPECT_NEAR(feet[1]->position.y, feet[2]->position.y, 1e-5f);
  const auto eyes0 = SpritesOf(kit.circSprite, 10);
  kit.EndFrame();
  fig.DrawThiefBody({0, 0}, THIEF_R, THIEF_COL, 1, 7, false, 0, 1);
  const auto eyes1 = SpritesOf(kit.circSprite, 10);
  ASSERT_EQ(eyes1.size(), 2u);
  EXPECT_NEAR(eyes1[0]->position.x - (-0.18f * 0.62f * THIEF_R), 0.09f * 0.62f * THIEF_R, 1e-5f);
  (void)eyes0;
}

TEST_F(FigureFixture, DecoysAreGlassInThreeD) {
  Figures fig(kit, true, 0);
  fig.Thief3({0, 0}, THIEF_R, THIEF_COL, 0.4f, false, 0, 0);
  ASSERT_FALSE(list.meshes.empty());
  for (const auto& m : list.meshes) EXPECT_EQ(m.material, Runtime::MaterialKind::Glass);
}

TEST_F(FigureFixture, TheMirrorIsAGlassSlabWithLitTrim) {
  Figures fig(kit, true, 0);
  fig.Mirror3({0, 0}, true, 1);
  ASSERT_EQ(list.meshes.size(), 4u);
  EXPECT_EQ(list.meshes[0].material, Runtime::MaterialKind::Glass);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(list.meshes[i].material, Runtime::MaterialKind::Lit) << i;
}

TEST_F(FigureFixture, AFallenThiefLiesStillAfterItsFall) {
  Figures fig(kit, true, 0);
  auto bodyAt = [&](float t) {
    kit.EndFrame();
    fig.Dying3({.p = {1, 1, 0}, .t = t, .col = THIEF_COL, .boss = false});
    return list.meshes[0].model;
  };
  const Runtime::Mat4 up = bodyAt(0);
  // Upright: the capsule's own axis points away from the floor (-z).
  const Vec3 axis0 = glm::normalize(Vec3(up * Runtime::Vec4(0, 1, 0, 0)));
  EXPECT_NEAR(axis0.z, -1, 1e-5f);
  const Runtime::Mat4 down = bodyAt(0.55f);
  EXPECT_EQ(down, bodyAt(3));
  const Vec3 axis1 = glm::normalize(Vec3(down * Runtime::Vec4(0, 1, 0, 0)));
  EXPECT_NEAR(axis1.z, 0, 1e-5f);
  EXPECT_NEAR(-down[3].z, 0.16f, 1e-5f);
}

TEST_F(FigureFixture, EmitterBasesAndCivilianLooks) {
  Figures fig(kit, true, 0);
  EXPECT_FLOAT_EQ(fig.DrawEmitter({3, 7}, Core::UP).E, 0.24f + 0.26f);
  EXPECT_FLOAT_EQ(fig.DrawEmitter({0, 1}, Core::RIGHT).E, 0.5f + 0.26f);
  const Muzzle m = fig.DrawEmitter({0, 1}, Core::RIGHT);
  EXPECT_EQ(m.m, Vec2(-4.5f + 0.62f, 2.5f));
  EXPECT_EQ(CivilianLook(0).body, CivilianLook(4).body);
  EXPECT_EQ(CivilianLook(1).body, CivilianLook(3).body);
  EXPECT_NE(CivilianLook(0).body, CivilianLook(1).body);
  EXPECT_NEAR(CivilianLook(0).head.x, 0.44f + 0.55f * 0.56f, 1e-5f);
}

TEST_F(BoardFixture, TutorialArrestsLandOnTheRobbersOwnCell) {
  Core::MemoryStore store;
  Core::TutorialState TS(store);
  TS.SaveLevel(0);
  TS.ResetLevel();
  const Core::TutorialLevel& lv = TS.Cur();
  ASSERT_NE(lv.n, 8);  // on a smaller board the duel placement would miss the robber
  TutorialShot shot;
  Core::SimResult solved;
  solved.solved = true;
  shot.tutRes = solved;
  shot.tutResolveAt = 1;
  ResolveTutorialFire(TS, fx, shot);
  const Core::Cell at = Core::Engine::RobberPos(lv.robbers[0], TS.fireTick);
  const Vec3 want = CellPosN(at.c, at.r, lv.n);
  ASSERT_FALSE(fx.shocks.empty());
  EXPECT_EQ(fx.shocks[0].p, want);
  EXPECT_EQ(fx.fallen[0].p, want);
  EXPECT_TRUE(fx.tutFallenIdx.contains(0));
  EXPECT_EQ(shot.statusColor, "#22c493");
  EXPECT_FLOAT_EQ(shot.tutResolveAt, -1);
  // A fallen robber is no longer drawn standing.
  RenderTutorial(TS, Themes::Get("museum"), fx, shot, 2, false, kit);
  EXPECT_TRUE(SpritesOf(kit.ballSprite, 7).empty());
}

}  // namespace
}  // namespace Tessivar::Game
