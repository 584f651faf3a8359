/*
 * Checks the ground layer and its obstacles by the sprites, lines and meshes they leave in a
 * DrawList, with no renderer involved. Each test sets up the DuelState or an obstacle, draws it
 * and ends the frame on the DrawKit, after which the list holds that frame alone. Pieces are
 * recognised by position, size, line width or place in the list, so a size changed in the drawing
 * code has to be changed here too.
 */
#include "game/main/ground/ground.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/random.h"
#include "core/store.h"
#include "game/kit/themes.h"
#include "game/main/board_camera.h"
#include "game/main/ground/obstacles.h"

namespace Tessivar::Game {
namespace {

using Core::Cell;

struct GroundTest : ::testing::Test {
  // Sprites are made before anything is drawn with them. Clearing the walls keeps obstacles out of
  // the mesh counts, and the door gets a known cell.
  void SetUp() override {
    kit.MakeSprites();
    S.WALLS.clear();
    S.doors = {Cell{7, 6}};
  }
  // The time is fixed at 1.25, so two frames of the same state can be compared. The theme is
  // looked up on each call, which lets a test change themeId between frames.
  GroundView View(bool use3D) {
    return {.S = S, .T = Themes::Get(S.themeId), .t = 1.25f, .use3D = use3D, .kit = kit};
  }
  // Draws one frame of the ground layer and ends it, so the list holds exactly that frame.
  void Frame(bool use3D) {
    RenderGround(View(use3D));
    kit.EndFrame();
  }
  // Matches on x, y and scale only; depth, rotation and colour are ignored, so the size serves as
  // the mark of a kind of piece.
  std::size_t SpritesAt(Vec2 at, float sx, float sy) const {
    return static_cast<std::size_t>(
        std::count_if(list.sprites.begin(), list.sprites.end(), [&](const auto& s) {
          return glm::length(Vec2(s.position) - at) < 1e-4f && std::abs(s.scale.x - sx) < 1e-5f &&
                 std::abs(s.scale.y - sy) < 1e-5f;
        }));
  }

  // rng and store must be declared before S, which is constructed from them, and resources and
  // list before kit.
  Core::SeededRng rng{7};
  Core::MemoryStore store;
  Core::DuelState S{rng, store};
  Runtime::Resources resources;
  Runtime::DrawList list;
  DrawKit kit{resources, list};
};

TEST_F(GroundTest, FloorMarksFollowTheirCellRule) {
  S.themeId = "office";
  Frame(false);
  // The rule picks seven of the 64 cells: for k = 0, 1, 3, 4, 5, 6, 7 the row j is 0, 4, 3, 7, 2,
  // 6, 1, while k = 2 would need row 8.
  int want = 0;
  for (int j = 0; j < 8; ++j)
    for (int k = 0; k < 8; ++k) want += (17 * j + 31 * k) % 9 == 0;
  const auto marks = std::count_if(list.lines.begin(), list.lines.end(), [](const auto& l) {
    return l.order == 1 && std::abs(l.width - 0.025f) < 1e-6f;
  });
  EXPECT_EQ(marks, want);
  // Cell (0, 0) always has one: a line across (-3.5, 3.5) raised by 0.1.
  EXPECT_EQ(list.linePoints[list.lines[0].firstPoint], Vec3(-3.8f, 3.6f, 0));
  // The checker is flat-only; in 3D the floor quad carries it.
  EXPECT_EQ(SpritesAt({-3.5f, 3.5f}, 1, 1), 1u);
  Frame(true);
  EXPECT_EQ(SpritesAt({-3.5f, 3.5f}, 1, 1), 0u);
}

TEST_F(GroundTest, PropsStayOffOccupiedCells) {
  S.themeId = "museum";
  std::vector<Cell> propCells;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      if ((41 * i + 29 * j) % 17 == 3) propCells.push_back({j, i});
  ASSERT_GE(propCells.size(), 3u);
  const auto propAt = [&](Cell c) {
    // The prop is drawn 0.22 right of the cell's centre and 0.2 below it.
    return SpritesAt({static_cast<float>(c.c) - 3.28f, 3.3f - static_cast<float>(c.r)}, 0.26f, 0.1f);
  };
  Frame(false);
  for (Cell c : propCells) {
    // The state may already have its emitter, basket or door on one of these cells, where no prop
    // is expected.
    if (!(S.EMIT == c) && !(S.BASKET == c) && !S.IsDoor(c.c, c.r)) {
      EXPECT_EQ(propAt(c), 1u) << c.c << "," << c.r;
    }
  }
  // Covers one prop cell each with a wall, the emitter and a door, so that three separate reasons
  // to leave a prop out are tried.
  S.WALLS = {propCells[0]};
  S.EMIT = propCells[1];
  S.doors = {propCells[2]};
  Frame(false);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(propAt(propCells[static_cast<std::size_t>(k)]), 0u) << k;
}

TEST_F(GroundTest, DoorGlowsOnlyOutsideAssassinRooms) {
  const auto glows = [&] { return SpritesAt(Vec2(CellPos(7, 6)), 2.2f, 1.8f); };
  Frame(false);
  EXPECT_EQ(glows(), 1u);
  S.assassinMode = true;
  Frame(false);
  EXPECT_EQ(glows(), 0u);
}

TEST_F(GroundTest, ABeltPaintsItsWholeRow) {
  // The belt names columns 3 to 4 only, yet all eight cells of row 2 must be painted.
  S.belts = {{.r = 2, .dir = -1, .c0 = 3, .c1 = 4}};
  Frame(false);
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(SpritesAt(Vec2(CellPos(static_cast<float>(k), 2)), 1, 0.72f), 1u) << k;
}

TEST_F(GroundTest, GateToTheRightHasItsBarOnTheLeftAndRunsRight) {
  S.oneways = {{.c = 3, .r = 3, .dir = Core::RIGHT}};
  Frame(false);
  const Vec3 p = CellPos(3, 3);
  const auto bar = std::find_if(list.sprites.begin(), list.sprites.end(),
                                [](const auto& s) { return std::abs(s.scale.x - 0.74f) < 1e-6f; });
  ASSERT_NE(bar, list.sprites.end());
  EXPECT_NEAR(bar->position.x, p.x - 0.34f, 1e-5f);
  const Vec3 along = bar->rotation * Vec3(1, 0, 0);
  EXPECT_NEAR(std::abs(along.y), 1, 1e-5f);  // vertical
  // Each chevron's tip lies to the right of its two arms.
  int chevrons = 0;
  for (const auto& l : list.lines) {
    // Three points and a width of 0.06 single out the chevrons; the middle point is the tip.
    if (l.pointCount != 3 || std::abs(l.width - 0.06f) > 1e-6f) continue;
    ++chevrons;
    const Vec3* pts = &list.linePoints[l.firstPoint];
    EXPECT_GT(pts[1].x, pts[0].x);
    EXPECT_GT(pts[1].x, pts[2].x);
  }
  EXPECT_EQ(chevrons, 2);
}

TEST_F(GroundTest, ShutterPanelOnlyWhenClosedAndRelicGoneOnceTaken) {
  S.shutters = {{.c = 2, .r = 2, .phase = 0}};
  S.shutterCounter = 0;
  ASSERT_TRUE(S.ShutterClosedAt(2, 2));
  Frame(true);
  // With no obstacles a 3D frame has 8 wall meshes, so whatever exceeds 8 belongs to the piece
  // under test. Phase 0 is closed at counter 0 and open at counter 1, which drops one mesh.
  EXPECT_EQ(list.meshes.size(), 8u + 4u);  // the walls, then posts, lintel and panel
  S.shutterCounter = 1;
  Frame(true);
  EXPECT_EQ(list.meshes.size(), 8u + 3u);

  // Removes the shutter so that the three extra meshes below can only be the relic's.
  S.shutters.clear();
  S.relic = Cell{4, 4};
  Frame(true);
  EXPECT_EQ(list.meshes.size(), 8u + 3u);
  S.relicTaken = true;
  Frame(false);
  EXPECT_EQ(SpritesAt(Vec2(CellPos(4, 4)), 0.62f, 0.62f), 0u);
}

TEST_F(GroundTest, IceFadesOverItsLastThreeSteps) {
  struct Case {
    int ttl;
    bool use3D;
    float alpha;
  };
  // The full alpha is 0.68 in 3D and 0.72 flat, and both views come down to 0.44 at the last step.
  // A ttl of 9 gives the same 0.68 as 3, so the fade has not begun there.
  for (const Case& c : {Case{1, true, 0.44f}, Case{1, false, 0.44f}, Case{3, true, 0.68f},
                        Case{3, false, 0.72f}, Case{9, true, 0.68f}}) {
    S.iceWalls = {{.c = 1, .r = 1, .ttl = c.ttl}};
    Frame(c.use3D);
    // Mesh 8 is the first one after the walls, which is the ice block as long as nothing else
    // stands in the room.
    const float got = c.use3D ? list.meshes[8].color.w : list.sprites[list.sprites.size() - 1].color.w;
    if (!c.use3D) {
      const auto block = std::find_if(list.sprites.begin(), list.sprites.end(),
                                      [](const auto& s) { return std::abs(s.scale.x - 0.86f) < 1e-6f; });
      ASSERT_NE(block, list.sprites.end());
      EXPECT_NEAR(block->color.w, c.alpha, 1e-5f) << c.ttl;
    } else {
      EXPECT_NEAR(got, c.alpha, 1e-5f) << c.ttl;
      EXPECT_EQ(list.meshes[8].material, Runtime::MaterialKind::Glass);
    }
  }
}

TEST_F(GroundTest, ObstacleLookDependsOnlyOnItsCell) {
  S.WALLS = {Cell{2, 4}, Cell{5, 1}};
  Frame(true);
  // A copy is needed, because the next Frame replaces the contents of list.
  const std::vector<Runtime::MeshDraw> first = list.meshes;
  S.EMIT = Cell{0, 5};
  S.belts = {};
  Frame(true);
  ASSERT_EQ(list.meshes.size(), first.size());
  for (std::size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(list.meshes[k].model, first[k].model);
    EXPECT_EQ(list.meshes[k].color, first[k].color);
  }
  // 13 * 4 + 14 = 66, which divides by 3, so this cell has variant 0.
  EXPECT_EQ(ObstacleVariant(2, 4), (13 * 4 + 14) % 3);
}

TEST_F(GroundTest, BriefingDrawsOnlyTheEmptyRoomAndItsCast) {
  S.WALLS = {Cell{2, 4}};
  S.prisms = {Cell{3, 3}};
  // Draws the full room first, so the zero counts below also show that nothing of it lingers in
  // the briefing.
  Frame(false);
  int castCalls = 0;
  RenderStoryIntro(View(false), [&] {
    ++castCalls;
    kit.Draw(kit.circSprite, INTRO_POS[0], 0.56f, 0.56f, {0.89f, 0.29f, 0.29f, 1}, 7);
  });
  kit.EndFrame();
  EXPECT_EQ(castCalls, 1);
  // 64 floor squares, 4 wall bars, 3 pools, the cast and the obstacle; nothing of the room.
  EXPECT_EQ(SpritesAt(Vec2(CellPos(3, 3)), 0.44f, 0.44f), 0u);
  EXPECT_EQ(SpritesAt(Vec2(CellPos(2, 4) + Vec3(0, 0.07f, 0)), 0.92f, 0.8f), 0u);
  // The briefing brings its own obstacle at (0, -2.3), of the same size and 0.07 lift as the
  // room's wall, which is why the two are told apart by position.
  EXPECT_EQ(SpritesAt({0, -2.3f + 0.07f}, 0.92f, 0.8f), 1u);
  EXPECT_EQ(SpritesAt({0, -2.3f + 0.46f}, 0.92f, 0.05f), 0u);  // no top edge strip here
  EXPECT_TRUE(list.meshes.empty());
}

// ---- obstacles ----

struct ObstacleTest : GroundTest {
  // Draws a lone obstacle at the origin, without the room, so mesh counts here start from 0 and
  // not from 8.
  void Draw3(std::string_view id, int variant, const ThemeDef& T, Color accent) {
    Obstacle3(kit, id, {0, 0, 0}, variant, T, accent);
    kit.EndFrame();
  }
};

TEST_F(ObstacleTest, EveryThemeAndVariantHasAModelAndTheUnknownFallsBackToTheMuseum) {
  for (const ThemeDef& T : Themes::All())
    for (int variant = 0; variant < 3; ++variant) {
      Draw3(T.id, variant, T, T.art[0]);
      EXPECT_GE(list.meshes.size(), 2u) << T.id << " " << variant;
      for (const auto& m : list.meshes) EXPECT_NE(resources.Mesh(m.mesh), nullptr);
    }
  const ThemeDef& museum = Themes::Get("museum");
  Draw3("museum", 1, museum, museum.art[1]);
  const auto want = list.meshes;
  Draw3("nowhere", 1, museum, museum.art[1]);
  ASSERT_EQ(list.meshes.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(list.meshes[k].model, want[k].model);

  // Details have no museum fallback: an unknown theme draws none, unlike the 3D model above.
  DrawObstacleDetail(kit, "nowhere", {0, 0, 0}, 0, museum.art[0]);
  kit.EndFrame();
  EXPECT_TRUE(list.sprites.empty() && list.lines.empty());
}

TEST_F(ObstacleTest, WhichPiecesCarryTheThemeAndAccentColours) {
  ThemeDef a = Themes::Get("vault"), b = a;
  b.box = {0.1f, 0.9f, 0.1f, 1};
  b.boxTop = {0.9f, 0.1f, 0.9f, 1};
  // Returns the colours in draw order as a copy, so two results can be compared after the list has
  // been reused; a difference in any one piece makes them unequal.
  const auto colours = [&](std::string_view id, int variant, const ThemeDef& T, Color accent) {
    Draw3(id, variant, T, accent);
    std::vector<Color> out;
    for (const auto& m : list.meshes) out.push_back(m.color);
    return out;
  };
  // Gold bars keep their own colours whatever the theme's box.
  EXPECT_EQ(colours("vault", 0, a, {1, 0, 0, 1}), colours("vault", 0, b, {0, 0, 1, 1}));
  // The accent reaches warehouse variant 2 and museum variants 0 and 1, and nothing else.
  for (const ThemeDef& T : Themes::All())
    for (int variant = 0; variant < 3; ++variant) {
      // For example, museum variant 1 must differ between a red and a blue accent, while museum
      // variant 2 must come out the same.
      const bool carries = (T.id == "warehouse" && variant == 2) || (T.id == "museum" && variant < 2);
      EXPECT_EQ(colours(T.id, variant, T, {1, 0, 0, 1}) != colours(T.id, variant, T, {0, 0, 1, 1}), carries)
          << T.id << " " << variant;
    }
}

TEST_F(ObstacleTest, FlatDetailsByVariantAndNoneIn3D) {
  const auto count = [&](std::string_view id, int variant) {
    DrawObstacleDetail(kit, id, {0, 0, 0}, variant, {1, 0, 0, 1});
    kit.EndFrame();
    return list.sprites.size() + list.lines.size();
  };
  EXPECT_EQ(count("office", 1), 0u);
  EXPECT_EQ(count("office", 0), 3u);
  EXPECT_EQ(count("school", 0), 1u);
  // The list still holds the frame that the last count drew, so its sprite can be read here.
  EXPECT_EQ(list.sprites[0].color, Color(1, 0, 0, 0.9f));  // the accent, at alpha 0.9
  EXPECT_EQ(count("school", 2), 2u);
  // Both details counted for school variant 2 are therefore lines.
  EXPECT_TRUE(list.sprites.empty());

  S.WALLS = {Cell{2, 4}};
  S.themeId = "tech";
  Frame(true);
  // The LEDs are flat details, known by their width of 0.045; in 3D the same tech wall must not
  // add them.
  const auto leds = std::count_if(list.sprites.begin(), list.sprites.end(),
                                  [](const auto& s) { return std::abs(s.scale.x - 0.045f) < 1e-6f; });
  EXPECT_EQ(leds, 0);
  Frame(false);
  EXPECT_TRUE(std::none_of(list.meshes.begin(), list.meshes.end(), [](const auto&) { return true; }));
}

}  // namespace
}  // namespace Tessivar::Game
