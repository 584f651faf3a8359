// Pictures of the stealth board in 3D, drawn by the real renderer offscreen with the platform's
// fonts, on a desktop screen and a notched phone held sideways. Between them the rooms show every
// thief type, every board element, the three placement previews and shots in flight. Written under
// pictures/stealth3d/ for looking at. Each is held to what it shows: the room is drawn again without
// its thieves, its effects or the tool in hand, and the picture must differ where they stand.
#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/camera_math.h"
#include "tests/game/stealth/view3d/view3d_fixture.h"
#include "tests/runtime/ui/support/picture.h"
#include "tests/support/offscreen.h"
#include "tests/support/offscreen_suite.h"
#include "tests/support/screens.h"

namespace Tessivar::Game::Stealth::Testing {
namespace {

using Screen = TestSupport::LandscapeScreen;
constexpr const auto& SCREENS = TestSupport::LANDSCAPE_SCREENS;

// Every thief type and board element at once, with a bomb ready to place in front of the agent.
void Showcase(View3DFixture& f) {
  f.Put(Game::Testing::ShowcaseThieves());
  Core::StealthState& s = f.s;
  s.agC = 1, s.agR = s.Entry ? s.Entry->r : 3, s.agDir = 0;
  s.Hides = {{2, 3}, {1, 2}};
  Game::Testing::PlaceShowcaseElements(s);
  s.Weapon = "bomb";
}

class StealthPictures3D : public TestSupport::OffscreenSuite<::testing::TestWithParam<int>> {
 protected:
  void SetUp() override {
    OffscreenSuite::SetUp();
    if (IsSkipped()) return;
    if (!fonts.Usable()) GTEST_SKIP() << "no fonts";
    const Screen& sc = SCREENS[GetParam()];
    f = std::make_unique<View3DFixture>(sc.width, sc.height, &fonts);
    f->screen.safeArea.x = sc.notch;
    f->screen.safeArea.width -= sc.notch;
    f->ui.SetLanguage("ko");
  }

  // Draws the room as it stands at `t` with the effects `fx`.
  Runtime::Image Render(const FakeFx& fx, float t) {
    f->Draw(fx, t);
    f->ui.BeginFrame(ScreenSize(), {}, 0);
    f->ui.Draw(f->list);
    return offscreen_->Render(f->list, f->resources, f->screen.width, f->screen.height);
  }

  Runtime::Image Shoot(const std::string& what, const FakeFx& fx, float t) {
    Runtime::Image image = Render(fx, t);
    std::filesystem::create_directories("pictures/stealth3d");
    const std::string path = "pictures/stealth3d/" + what + "_" + SCREENS[GetParam()].name + ".png";
    EXPECT_TRUE(TestSupport::WritePng(image, path));
    std::fprintf(stderr, "picture: %s\n", std::filesystem::absolute(path).c_str());
    return image;
  }

  // Pixels around where the last drawn camera shows the point `elev` above `p` on the floor that
  // differ clearly between two pictures of the room.
  int Changed(const Runtime::Image& a, const Runtime::Image& b, Vec3 p, float elev) const {
    const Vec3 at = Runtime::WorldToScreen(f->list.camera, ScreenSize(), p + Vec3(0, 0, -elev));
    const int half = f->screen.height / 60;
    int n = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y) {
      for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
        if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
        const glm::ivec4 d = glm::abs(TestSupport::PixelAt(a, x, y) - TestSupport::PixelAt(b, x, y));
        n += std::max({d.x, d.y, d.z}) > 40 ? 1 : 0;
      }
    }
    return n;
  }
  // Whether the point shows a clear difference: a few pixels of the square around it.
  bool Differs(const Runtime::Image& a, const Runtime::Image& b, Vec3 p, float elev) const {
    return Changed(a, b, p, elev) >= 3;
  }

  Vec2 ScreenSize() const {
    return {static_cast<float>(f->screen.width), static_cast<float>(f->screen.height)};
  }

  Runtime::Testing::FontGlyphs fonts;
  std::unique_ptr<View3DFixture> f;
};

TEST_P(StealthPictures3D, EveryThiefAndBoardElementWithABombToPlace) {
  Showcase(*f);
  f->Init();
  const Runtime::Image image = Shoot("room_all", {}, 0.3f);
  // The corners show the clear colour.
  const glm::ivec4 corner = TestSupport::PixelAt(image, 2, image.height - 3);
  EXPECT_NEAR(corner.x, 13, 3);
  EXPECT_NEAR(corner.z, 18, 3);
  // Each thief stands on its own cell, and the bomb's preview lies in front of the agent.
  const std::vector<SThief> thieves = f->s.Thieves;
  f->s.Thieves.clear();
  const Runtime::Image empty = Render({}, 0.3f);
  for (const SThief& t : thieves) EXPECT_TRUE(Differs(image, empty, Bp(t.c, t.r), 0.4f)) << t.c << "," << t.r;
  f->s.Thieves = thieves;
  f->s.Weapon = "gun";
  const Runtime::Image unarmed = Render({}, 0.3f);
  EXPECT_TRUE(Differs(image, unarmed, Bp(f->s.agC + 1, f->s.agR), 0));
}

TEST_P(StealthPictures3D, AClearedRoomWithABoltInFlightAndATrapOnAThief) {
  Core::StealthState& s = f->s;
  f->Put({Thief(6, 2, 2, ThiefType::Shield)});
  s.agC = 2, s.agR = 2, s.agDir = 0;
  s.Cleared = true;
  s.Weapon = "trap";  // facing a free cell
  s.Obstacles = {{4, 5}, {5, 5}};
  f->Init();
  FakeFx fx;
  fx.beamCells = {{3, 2}, {4, 2}, {5, 2}, {6, 2}};
  fx.beamT = 0.7f;
  fx.beamCol = {1, 0.92f, 0.62f, 1};
  fx.punchT = 0.3f;
  for (int i = 0; i < 14; ++i) {
    const float a = static_cast<float>(i) * 0.45f;
    fx.fxParts.push_back({.bx = -1.5f + 0.5f * std::cos(a),
                          .by = -1.5f + 0.5f * std::sin(a),
                          .elev = 0.3f + 0.05f * static_cast<float>(i % 5),
                          .life = 0.6f,
                          .size = 0.12f,
                          .col = {1, 0.82f, 0.25f, 1}});
  }
  fx.fxRings.push_back({.bx = -1.5f, .by = -1.5f, .t = 0.15f, .col = {1, 0.82f, 0.25f, 1}});
  const Runtime::Image image = Shoot("room_bolt", fx, 0.2f);
  // Halfway along: the bolt at (4, 2), a piece of the burst round (-1.5, -1.5), and the trap's preview
  // on the free cell ahead. The punch's zoom stays in both pictures.
  FakeFx still;
  still.punchT = fx.punchT;
  const Runtime::Image quiet = Render(still, 0.2f);
  EXPECT_TRUE(Differs(image, quiet, Bp(4, 2), 0.55f));
  EXPECT_TRUE(Differs(image, quiet, Vec3(-1.0f, -1.5f, 0), 0.3f));
  EXPECT_FALSE(Differs(image, quiet, Bp(6, 6), 0.55f));  // nothing flies there
  s.Weapon = "gun";
  EXPECT_TRUE(Differs(image, Render(fx, 0.2f), Bp(3, 2), 0));
}

TEST_P(StealthPictures3D, ALaserAcrossTheRoomAndIceBlockedByAPortal) {
  Core::StealthState& s = f->s;
  f->Put({Thief(6, 4, 2, ThiefType::Bruiser), Thief(2, 6, 3, ThiefType::Blink)});
  s.Thieves[0].alert = true;
  s.agC = 1, s.agR = 4, s.agDir = 0;
  s.Hides = {{1, 4}};  // the agent hides
  s.Portals = {{2, 4}, {5, 1}};
  s.Weapon = "ice";
  s.Ice = {{.c = 4, .r = 1, .ttl = 2}};
  s.Bombs = {{.c = 3, .r = 6, .ttl = 1}};
  f->Init();
  FakeFx fx;
  fx.beamCells = {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}};
  fx.beamT = 0.8f;
  fx.beamWpn = "laser";
  fx.rockT = 0.5f;
  fx.rockA = Bp(1, 4), fx.rockB = Bp(4, 7);
  const Runtime::Image image = Shoot("room_laser", fx, 1.1f);
  // The laser across the row, the stone at the top of its arc halfway to (4, 7), and the ice's preview
  // on the portal ahead, which blocks it.
  const Runtime::Image quiet = Render({}, 1.1f);
  EXPECT_TRUE(Differs(image, quiet, Bp(4, 4), 0.55f));
  EXPECT_TRUE(Differs(image, quiet, (Bp(1, 4) + Bp(4, 7)) / 2.0f, 1.5f));
  EXPECT_FALSE(Differs(image, quiet, Bp(5, 1), 0.55f));
  s.Weapon = "gun";
  // Blocked, it is a ring round the portal; its near side is clear of the laser above the row.
  EXPECT_TRUE(Differs(image, Render(fx, 1.1f), Bp(2, 4) + Vec3(0, -0.42f, 0), 0));
}

TEST_P(StealthPictures3D, AShotgunSpreadAndAnIcePreview) {
  Core::StealthState& s = f->s;
  f->Put({Thief(5, 3, 1, ThiefType::Dash), Thief(4, 5, 2, ThiefType::Smoke)});
  s.agC = 3, s.agR = 3, s.agDir = 2;
  s.Weapon = "ice";
  s.Cams = {{.c = 7, .r = 7, .dir = 2}};
  f->Init();
  FakeFx fx;
  fx.beamCells = {{2, 3}, {1, 3}, {0, 3}};
  fx.beamT = 0.85f;
  fx.beamWpn = "shot";
  fx.beamCol = {1, 0.78f, 0.35f, 1};
  const Runtime::Image image = Shoot("room_shot", fx, 0.5f);
  // The bolts on their way left, and the ice's preview on the cell ahead.
  const Runtime::Image quiet = Render({}, 0.5f);
  EXPECT_TRUE(Differs(image, quiet, (Bp(3, 3) + Bp(2, 3)) / 2.0f, 0.55f));
  EXPECT_FALSE(Differs(image, quiet, Bp(5, 6), 0.55f));
  s.Weapon = "gun";
  EXPECT_TRUE(Differs(image, Render(fx, 0.5f), Bp(2, 3), 0));
}

INSTANTIATE_TEST_SUITE_P(Screens, StealthPictures3D, ::testing::Values(0, 1));

}  // namespace
}  // namespace Tessivar::Game::Stealth::Testing
