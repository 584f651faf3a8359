// What one 3D pass draws for each board element, thief type and the agent, read from the draw
// list and the labels.
#include "game/stealth/view3d/board3d.h"

#include <gtest/gtest.h>

#include "game/kit/themes.h"
#include "game/stealth/view3d/figures3d.h"
#include "tests/game/stealth/view3d/view3d_fixture.h"

namespace Tessivar::Game::Stealth::Testing {
namespace {

constexpr Color SIGHT{1, 0.58f, 0.24f, 0.28f};
constexpr Color CAM_VIEW{1, 0.3f, 0.3f, 0.34f};
constexpr Color HIDE{0.22f, 0.85f, 0.6f, 0.35f};
constexpr Color TRAP{0.95f, 0.3f, 0.3f, 0.85f};

bool HasText(const std::vector<std::string>& texts, const std::string& want) {
  return std::find(texts.begin(), texts.end(), want) != texts.end();
}

class Board3D : public ::testing::Test {
 protected:
  void SetUp() override { f.Init(); }
  // The meshes and sprites one element adds to an otherwise empty room.
  std::pair<int, int> Added(const std::function<void()>& place) {
    f.Draw();
    const auto meshes = f.list.meshes.size(), sprites = f.list.sprites.size();
    place();
    f.Draw();
    return {static_cast<int>(f.list.meshes.size() - meshes),
            static_cast<int>(f.list.sprites.size() - sprites)};
  }
  View3DFixture f;
};

TEST_F(Board3D, EachElementDrawsItsPieces) {
  const ThemeDef& T = TH3(f.s);
  struct Case {
    const char* what;
    std::function<void(Core::StealthState&)> place;
    int meshes, sprites;
  };
  const Case cases[] = {
      {"obstacle: shadow, block and lid",
       [](auto& s) {
         s.Obstacles = {{5, 5}};
       },
       2, 1},
      {"ice wall", [](auto& s) { s.Ice = {{.c = 5, .r = 5, .ttl = 2}}; }, 1, 0},
      {"smoke",
       [](auto& s) {
         s.Smoke = {{5, 5}}, s.smokeTtl = {2};
       },
       1, 0},
      {"portal: disc and ring",
       [](auto& s) {
         s.Portals = {{5, 5}, {6, 6}};
       },
       2, 2},
      {"hiding place",
       [](auto& s) {
         s.Hides = {{5, 5}};
       },
       0, 1},
      {"trap",
       [](auto& s) {
         s.Traps = {{5, 5}};
       },
       0, 1},
      {"bomb: shadow, body, cap, ring", [](auto& s) { s.Bombs = {{.c = 5, .r = 5, .ttl = 3}}; }, 2, 2},
      {"camera: body, lens, lamp and its view", [](auto& s) { s.Cams = {{.c = 7, .r = 7, .dir = 2}}; }, 3,
       -1},
      {"belt: nothing", [](auto& s) { s.Belts = {{.r = 5, .dir = 0}}; }, 0, 0},
  };
  for (const Case& c : cases) {
    f.Empty();
    const auto [meshes, sprites] = Added([&] { c.place(f.s); });
    EXPECT_EQ(meshes, c.meshes) << c.what;
    if (c.sprites >= 0) {
      EXPECT_EQ(sprites, c.sprites) << c.what;
    }
  }
  f.Empty();
  f.s.Obstacles = {{5, 5}};
  f.Draw();
  EXPECT_EQ(f.MeshesOf(T.box), 1);
  EXPECT_EQ(f.MeshesOf(T.boxTop), 1);
  // Eight wall pieces in the theme's wall colour, its cap and its darker near wall.
  EXPECT_EQ(f.MeshesOf(T.wall), 3);
}

TEST_F(Board3D, SightAndCameraFields) {
  f.Put({Thief(5, 3, 2)});
  f.s.Cams = {{.c = 0, .r = 3, .dir = 0}};
  f.s.agC = 0, f.s.agR = 6;
  f.Draw();
  // The camera's red covers the thief's orange on the cells both see.
  const auto camCells = f.s.CamCells(f.s.Cams[0]);
  EXPECT_EQ(f.SpritesOf(CAM_VIEW), static_cast<int>(camCells.size()));
  const int thiefOnly = f.SpritesOf(SIGHT);
  // A thief in smoke sees nothing.
  f.s.Smoke = {{5, 3}}, f.s.smokeTtl = {2};
  f.Draw();
  EXPECT_GT(thiefOnly, 0);
  EXPECT_EQ(f.SpritesOf(SIGHT), 0);
}

TEST_F(Board3D, FloorMarksStackByOrder) {
  f.Put({Thief(5, 3, 2)});
  const auto seen = f.s.ViewCells(f.s.Thieves[0]);
  ASSERT_FALSE(seen.empty());
  const Core::SPt cell = seen.back();
  f.s.Hides = {cell};
  f.s.Traps = {cell};
  f.Draw();
  const Vec3 p = Bp(cell.c, cell.r);
  std::vector<std::pair<int, Color>> onCell;
  for (const SpriteDraw& d : f.list.sprites)
    if (glm::all(glm::epsilonEqual(d.position, p, 1e-5f))) onCell.push_back({d.order, d.color});
  ASSERT_GE(onCell.size(), 3u);
  EXPECT_EQ(onCell[0], std::make_pair(2, SIGHT));
  EXPECT_EQ(onCell[1], std::make_pair(3, HIDE));
  EXPECT_EQ(onCell[2], std::make_pair(4, TRAP));
}

TEST_F(Board3D, DoorsByKindAndTheClearedRoom) {
  ASSERT_TRUE(f.s.Next && f.s.Entry);
  f.Draw();
  const Color locked{0.3f, 0.32f, 0.38f, 1}, open{0.15f, 0.72f, 0.55f, 1}, entry{0.34f, 0.36f, 0.42f, 1};
  EXPECT_EQ(f.MeshesOf(locked), 1);
  EXPECT_EQ(f.MeshesOf(entry), 1);
  EXPECT_TRUE(HasText(f.MarkTexts(), "잠김 — 도둑을 처리하라"));
  f.s.Cleared = true;
  f.Draw(0.3f);
  EXPECT_EQ(f.MeshesOf(locked), 0);
  EXPECT_EQ(f.MeshesOf(open), 1);
  EXPECT_TRUE(HasText(f.MarkTexts(), "▶ 다음 방 — 여기로!"));
  const float e = std::sin(4.2f * 0.3f) * 0.5f + 0.5f;
  EXPECT_EQ(f.SpritesOf({0.2f, 1, 0.7f, 0.85f - 0.4f * e}), 1);
  if (f.s.Escape) {
    EXPECT_EQ(f.MeshesOf({0.6f, 0.22f, 0.22f, 1}), 1);
    EXPECT_TRUE(HasText(f.MarkTexts(), "비상구"));  // the door emoji is filtered out
  }
}

TEST_F(Board3D, BombPulseQuickensAsTheFuseRunsDown) {
  for (int ttl : {1, 3}) {
    f.s.Bombs = {{.c = 5, .r = 5, .ttl = ttl}};
    const float t = 0.4f;
    f.Draw(t);
    const float k = std::sin(t * static_cast<float>(6 - ttl)) * 0.5f + 0.5f;
    EXPECT_EQ(f.MeshesOf({0.5f + 0.5f * k, 0.1f + 0.2f * k, 0.1f + 0.1f * k, 1}), 1) << ttl;
    EXPECT_TRUE(HasText(f.MarkTexts(), std::to_string(ttl) + "턴"));
  }
}

TEST_F(Board3D, PlacementPreview) {
  const Color freeBase{0.4f, 1, 0.7f, 0.18f}, blockedBase{1, 0.3f, 0.3f, 0.18f};
  const Color trapGhost{0.95f, 0.5f, 0.5f, 0.5f};
  f.s.Weapon = "trap";
  f.s.TrapLeft = 0;  // the stock is not considered
  f.Draw();
  EXPECT_EQ(f.SpritesOf(freeBase), 1);
  EXPECT_EQ(f.MeshesOf(trapGhost), 1);
  // Facing a thief, a portal, an obstacle or a bomb: only the red target.
  const std::function<void()> blockers[] = {
      [&] { f.Put({Thief(4, 3, 0)}); },  [&] { f.s.Portals = {{4, 3}, {0, 0}}; },
      [&] { f.s.Obstacles = {{4, 3}}; }, [&] { f.s.Bombs = {{.c = 4, .r = 3, .ttl = 2}}; },
      [&] { f.s.Traps = {{4, 3}}; },
  };
  for (const auto& block : blockers) {
    f.Empty();
    f.s.Weapon = "ice";
    block();
    f.Draw();
    EXPECT_EQ(f.SpritesOf(blockedBase), 1);
    EXPECT_EQ(f.SpritesOf({1, 0.3f, 0.3f, 0.5f}), 1);
    EXPECT_EQ(f.MeshesOf({0.55f, 0.85f, 0.99f, 0.35f}), 0);
  }
  // Facing out of the board, or with the room over: nothing.
  f.Empty();
  f.s.Weapon = "bomb";
  f.s.agC = 7, f.s.agR = 3, f.s.agDir = 0;
  f.Draw();
  EXPECT_EQ(f.SpritesOf(freeBase) + f.SpritesOf(blockedBase), 0);
  f.s.agC = 3;
  f.s.Over = "clear";
  f.Draw();
  EXPECT_EQ(f.SpritesOf(freeBase), 0);
  EXPECT_EQ(f.MeshesOf({0.8f, 0.75f, 0.8f, 0.45f}), 0);
  f.s.Over.reset();
  f.Draw();
  EXPECT_EQ(f.MeshesOf({0.8f, 0.75f, 0.8f, 0.45f}), 1);
  EXPECT_TRUE(f.list.meshes.back().material == Runtime::MaterialKind::Lit);  // the agent comes after
}

TEST_F(Board3D, ThiefTypesAddTheirFeatures) {
  // Fifteen pieces of every thief, then its type's, drawn before the agent.
  struct Case {
    ThiefType type;
    int meshes;  // of the whole figure
    int glass;
  };
  const Case cases[] = {{ThiefType::Normal, 11, 0},        {ThiefType::Shield, 15, 1},
                        {ThiefType::Dash, 15, 3},          {ThiefType::Smoke, 15, 1},
                        {ThiefType::Bruiser, 16, 0},       {ThiefType::Blink, 14, 3},
                        {static_cast<ThiefType>(9), 11, 0}};
  f.Draw();
  const auto baseMeshes = f.list.meshes.size();
  int baseGlass = 0;
  for (const MeshDraw& m : f.list.meshes) baseGlass += m.material == Runtime::MaterialKind::Glass;
  for (const Case& c : cases) {
    f.Put({Thief(5, 5, 1, c.type)});
    f.Draw();
    int glass = 0;
    for (const MeshDraw& m : f.list.meshes) glass += m.material == Runtime::MaterialKind::Glass;
    EXPECT_EQ(static_cast<int>(f.list.meshes.size() - baseMeshes), c.meshes) << static_cast<int>(c.type);
    EXPECT_EQ(glass - baseGlass, c.glass) << static_cast<int>(c.type);
    EXPECT_EQ(f.MeshesOf(ThiefColor(c.type)), 2) << "body and cap";
  }
  EXPECT_EQ(ThiefColor(static_cast<ThiefType>(9)), Color(0.88f, 0.3f, 0.3f, 1));
  EXPECT_EQ(TypeTag(static_cast<ThiefType>(9)), "");
  // The derived colours of the smoke hood and the bruiser's bulk and fists.
  f.Put({Thief(5, 5, 1, ThiefType::Smoke), Thief(2, 5, 1, ThiefType::Bruiser)});
  f.Draw();
  EXPECT_EQ(f.MeshesOf({0.35f, 0.364f, 0.42f, 1}), 1);
  EXPECT_EQ(f.MeshesOf({0.7776f, 0.2592f, 0.2592f, 1}), 3);
  EXPECT_EQ(f.MeshesOf({0.504f, 0.168f, 0.168f, 1}), 2);
}

TEST_F(Board3D, ThiefLabelsAndStateColours) {
  SThief shield = Thief(5, 5, 1, ThiefType::Shield);
  shield.alert = true;
  shield.investC = 1, shield.investR = 1;  // alert wins
  shield.loot = true;
  SThief blink = Thief(2, 5, 1, ThiefType::Blink);
  blink.investC = 0, blink.investR = 0;
  SThief plain = Thief(5, 1, 1);
  plain.boss = true;
  f.Put({shield, blink, plain});
  f.Draw();
  const auto texts = f.MarkTexts();
  EXPECT_TRUE(HasText(texts, "경계·방패장물"));
  EXPECT_TRUE(HasText(texts, "조사·블링크"));
  EXPECT_EQ(f.SpritesOf({1, 0.28f, 0.28f, 0.95f}), 1);  // alert ring
  EXPECT_EQ(f.SpritesOf({1, 0.78f, 0.22f, 0.95f}), 1);  // investigating ring
  EXPECT_EQ(f.MeshesOf({0.95f, 0.8f, 0.25f, 1}), 1);    // the loot
  // A calm plain boss has no label; its ring is 1.28 times larger.
  EXPECT_EQ(texts.size(), 5u);  // two thieves, the agent and two doors
  bool bigRing = false;
  for (const SpriteDraw& d : f.list.sprites)
    bigRing |= glm::all(glm::epsilonEqual(d.position, Bp(5, 1), 1e-5f)) &&
               std::abs(d.scale.x - 1.12f * 1.28f) < 1e-4f;
  EXPECT_TRUE(bigRing);
}

TEST_F(Board3D, FacingRightTurnsArrowsAndFeet) {
  f.Put({Thief(3, 5, 0)});
  f.Draw();
  const Vec3 p = Bp(3, 5);
  bool arrow = false, leftFoot = false, rightFoot = false, box = false;
  for (const SpriteDraw& d : f.list.sprites)
    arrow |= glm::all(glm::epsilonEqual(d.position, p + Vec3(1.15f, 0, 0), 1e-5f)) &&
             glm::all(glm::epsilonEqual(d.rotation * Vec3(0, 1, 0), Vec3(1, 0, 0), 1e-4f));
  for (const MeshDraw& m : f.list.meshes) {
    const Vec3 at(m.model[3]);
    leftFoot |= glm::all(glm::epsilonEqual(Vec3(at.x, at.y, 0), p + Vec3(0, 0.11f, 0), 1e-5f));
    rightFoot |= glm::all(glm::epsilonEqual(Vec3(at.x, at.y, 0), p - Vec3(0, 0.11f, 0), 1e-5f));
    box |= glm::all(glm::epsilonEqual(Vec3(at.x, at.y, 0), p + Vec3(0.3f, 0, 0), 1e-5f));
  }
  EXPECT_TRUE(arrow);
  EXPECT_TRUE(leftFoot);
  EXPECT_TRUE(rightFoot);
  EXPECT_TRUE(box);
}

TEST_F(Board3D, TheAgentHidesInGreen) {
  f.Draw();
  EXPECT_TRUE(HasText(f.MarkTexts(), "★"));
  EXPECT_EQ(f.MeshesOf({0.16f, 0.5f, 0.82f, 1}), 1);
  f.s.Hides = {{f.s.agC, f.s.agR}};
  f.Draw();
  EXPECT_TRUE(HasText(f.MarkTexts(), "은신"));
  EXPECT_EQ(f.MeshesOf({0.14f, 0.62f, 0.46f, 1}), 1);
  EXPECT_FALSE(SameC(std::nullopt, 0, 0));
}

TEST_F(Board3D, ShotsInFlight) {
  FakeFx fx;
  fx.beamCells = {{4, 3}, {5, 3}, {6, 3}};
  f.Draw(fx, 0);
  const auto base = f.list.meshes.size();
  // A bolt half way with its trail and the muzzle flash.
  fx.beamT = 0.9f;
  f.Draw(fx, 0);
  EXPECT_EQ(f.list.meshes.size() - base, 3u);
  // The spread: one bolt and trail to each cell; the flash is over.
  fx.beamWpn = "shot";
  fx.beamT = 0.5f;
  f.Draw(fx, 0);
  EXPECT_EQ(f.list.meshes.size() - base, 6u);
  // The laser: two bars and the end sphere, and the flash.
  fx.beamWpn = "laser";
  fx.beamT = 1;
  f.Draw(fx, 0);
  EXPECT_EQ(f.list.meshes.size() - base, 4u);
  // No cells: nothing, not even the flash.
  fx.beamCells.clear();
  f.Draw(fx, 0);
  EXPECT_EQ(f.list.meshes.size(), base);
}

}  // namespace
}  // namespace Tessivar::Game::Stealth::Testing
