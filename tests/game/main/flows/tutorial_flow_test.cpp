// The thirteen tutorial puzzles solved on the tutorial screen by taps alone, and the way on into
// the campaign.
#include <string>
#include <string_view>
#include <vector>

#include "core/text/loc.h"
#include "flow_game.h"
#include "game/main/palette.h"

namespace Tessivar::Game::Flows {
namespace {

struct Piece {
  char glyph;
  Core::Cell cell;
};

struct Solution {
  int tick;  // steps of the fire moment before the shot
  std::vector<Piece> pieces;
};

// One winning placement per puzzle, in playing order.
const Solution SOLUTIONS[] = {
    {0, {{'\\', {1, 1}}, {'\\', {1, 3}}}},
    {0, {{'/', {1, 0}}, {'\\', {5, 0}}, {'/', {1, 2}}}},
    {0, {{'/', {0, 1}}, {'/', {3, 1}}, {'\\', {0, 5}}}},
    {0, {{'/', {6, 3}}, {'\\', {3, 6}}}},
    {0, {{'\\', {1, 1}}, {'\\', {1, 3}}}},
    {0, {{'/', {1, 0}}, {'S', {6, 0}}, {'/', {1, 3}}}},
    {0, {{'\\', {6, 1}}, {'/', {6, 5}}}},
    {0, {{'\\', {3, 1}}, {'B', {3, 4}}}},
    {0, {{'\\', {1, 1}}, {'r', {1, 2}}, {'\\', {1, 3}}}},
    {0, {{'\\', {3, 4}}, {'/', {6, 4}}}},
    {2, {{'\\', {3, 1}}}},
    {0, {{'/', {1, 3}}, {'/', {1, 1}}, {'/', {7, 6}}, {'\\', {7, 1}}}},
    {0, {{'\\', {2, 2}}, {'\\', {5, 5}}}},
};

std::size_t KindIndex(char glyph) {
  switch (glyph) {
    case 'S':
      return 1;  // splitter
    case 'B':
      return 2;  // blocker
    case 'r':
    case 'g':
    case 'b':
      return 3;  // filter
    default:
      return 0;  // mirror
  }
}

// Selects the piece's kind with its inventory button, then taps the cell until it shows the glyph.
void Place(FlowGame& g, Piece piece) {
  const std::size_t kind = KindIndex(piece.glyph);
  if (g.TS().selected != Hud::INV_KINDS[kind]) {
    ASSERT_TRUE(g.TapNode(g.H().uInv[kind])) << piece.glyph;
  }
  ASSERT_EQ(g.TS().selected, Hud::INV_KINDS[kind]);
  for (int taps = 0; taps < 4 && g.TS().pm.Get(piece.cell) != piece.glyph; ++taps) {
    g.TapTutorialCell(piece.cell.c, piece.cell.r);
  }
  ASSERT_EQ(g.TS().pm.Get(piece.cell), piece.glyph) << "at " << piece.cell.c << "," << piece.cell.r;
}

// Presses the fire button and waits for the beam to arrive.
void FireAndWait(FlowGame& g) {
  ASSERT_TRUE(g.TapNode(g.H().uFire));
  for (int i = 0; i < 120 && g.F().tutShot.InFlight(); ++i) g.engine.Frame();
  ASSERT_FALSE(g.F().tutShot.InFlight());
  g.engine.Frames(4);  // the button's label follows every fourth frame
}

TEST(TutorialFlow, ThirteenPuzzlesByTapsThenTheCampaign) {
  for (const bool use3D : {true, false}) {
    SCOPED_TRACE(use3D ? "3D" : "flat");
    FlowGame g(use3D ? std::nullopt : std::optional<std::string>(R"({"use3d":0})"));
    ASSERT_EQ(GameController::Use3D(), use3D);
    ASSERT_TRUE(g.TapNode(g.H().tTutorial));
    ASSERT_TRUE(g.F().tutorialMode);
    ASSERT_FALSE(g.F().titleMode);

    for (std::size_t level = 0; level < std::size(SOLUTIONS); ++level) {
      SCOPED_TRACE("puzzle " + std::to_string(level));
      const Solution& s = SOLUTIONS[level];
      ASSERT_EQ(g.TS().LevelIdx(), static_cast<int>(level));
      ASSERT_FALSE(g.TS().solved);
      // A step forward and back again shows the stepping buttons work; then the puzzle's moment.
      if (FlowGame::Shown(g.H().uFwd)) {
        ASSERT_TRUE(g.TapNode(g.H().uFwd));
        ASSERT_EQ(g.TS().fireTick, 1 % g.TS().Period());
        ASSERT_TRUE(g.TapNode(g.H().uBack));
        ASSERT_EQ(g.TS().fireTick, 0);
      }
      for (int t = 0; t < s.tick; ++t) ASSERT_TRUE(g.TapNode(g.H().uFwd));
      ASSERT_EQ(g.TS().fireTick, s.tick);

      // The first piece, then the reset button clears the board again.
      Place(g, s.pieces.front());
      if (HasFatalFailure()) return;
      ASSERT_TRUE(g.TapNode(g.H().uReset));
      EXPECT_EQ(g.TS().pm.Count(), 0u);
      for (int t = 0; t < s.tick; ++t) ASSERT_TRUE(g.TapNode(g.H().uFwd));

      for (const Piece& p : s.pieces) {
        Place(g, p);
        if (HasFatalFailure()) return;
      }
      FireAndWait(g);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(g.TS().solved) << "the shot did not solve it";
      const std::string label = Ui::BtnLabel(*g.H().uFire)->Label()->text;
      EXPECT_EQ(label, Ui::Safe(level < 12 ? Core::Loc::T("btn.nextlevel") : Core::Loc::T("tut.done")));
      ASSERT_TRUE(g.TapNode(g.H().uFire));  // the next puzzle, or out of the tutorial after the last
    }

    EXPECT_TRUE(g.TS().AllCleared());
    EXPECT_EQ(g.engine.settings->GetString("duel_tutorial", ""), "13");
    EXPECT_FALSE(g.F().tutorialMode);
    EXPECT_FALSE(g.F().titleMode);
    // The campaign's first room is open, and a mirror can be laid in it.
    g.Live();
    EXPECT_FALSE(g.S().over);
    EXPECT_FALSE(g.F().endButton);
    EXPECT_TRUE(FlowGame::Shown(g.H().dFire));
  }
}

// From the title into the tutorial, and its first puzzle solved by taps and a shot.
void SolveTheFirstPuzzle(FlowGame& g) {
  ASSERT_TRUE(g.TapNode(g.H().tTutorial));
  for (const Piece& p : SOLUTIONS[0].pieces) Place(g, p);
  FireAndWait(g);
  ASSERT_TRUE(g.TS().solved);
}

// A solved shot's stamp punches the camera in the tutorial as it does in the duel.
TEST(TutorialFlow, ASolvedShotPunchesTheCamera) {
  for (const bool use3D : {true, false}) {
    SCOPED_TRACE(use3D ? "3D" : "flat");
    FlowGame g(use3D ? std::nullopt : std::optional<std::string>(R"({"use3d":0})"));
    SolveTheFirstPuzzle(g);
    if (::testing::Test::HasFatalFailure()) return;
    const float punch = g.F().fx->punchT;
    ASSERT_GT(punch, 0.5f);
    const float fitted = use3D ? g.F().camera.cam3Size : g.F().camera.camBaseSize;
    EXPECT_NEAR(g.engine.draw.camera.halfHeight, fitted * (1 - 0.05f * punch), 1e-4f);
    g.Seconds(0.5);
    EXPECT_NEAR(g.engine.draw.camera.halfHeight, use3D ? g.F().camera.cam3Size : g.F().camera.camBaseSize,
                1e-5f);
  }
}

// The labels on show under `node` that read `text`.
void ShownLabels(const Runtime::UiNode& node, const std::string& text,
                 std::vector<const Runtime::UiNode*>& out) {
  if (!node.active) return;
  if (node.Label() != nullptr && node.Label()->text == text) out.push_back(&node);
  for (const auto& child : node.Children()) ShownLabels(*child, text, out);
}

// A solved puzzle stamps the arrest over the board, as a cleared room does, and the stamp fades.
TEST(TutorialFlow, ASolvedPuzzleShowsTheStampOverTheBoard) {
  for (const bool use3D : {true, false}) {
    SCOPED_TRACE(use3D ? "3D" : "flat");
    FlowGame g(use3D ? std::nullopt : std::optional<std::string>(R"({"use3d":0})"));
    SolveTheFirstPuzzle(g);
    if (::testing::Test::HasFatalFailure()) return;

    const std::string text = Ui::Safe(Core::Loc::T("stamp.capture"));
    std::vector<const Runtime::UiNode*> shown;
    ShownLabels(*g.H().canvas, text, shown);
    ASSERT_EQ(shown.size(), 2u) << "the stamp and its shadow";
    const Runtime::UiNode& stamp = *shown.back();  // the shadow lies under it
    EXPECT_EQ(Runtime::Vec3(stamp.Label()->color), Runtime::Vec3(CAPTURE_STAMP_COL));
    EXPECT_GT(stamp.Label()->color.w, 0.5f);
    // Its middle lies over the board.
    const float half = static_cast<float>(g.TS().Cur().n) / 2;
    const Runtime::Vec2 low = g.ScreenOf({-half, -half, 0}), high = g.ScreenOf({half, half, 0});
    const Runtime::Rect r = stamp.ScreenRect();
    const Runtime::Vec2 mid{r.x + r.width / 2, r.y + r.height / 2};
    EXPECT_GT(mid.x, low.x);
    EXPECT_LT(mid.x, high.x);
    EXPECT_GT(mid.y, low.y);
    EXPECT_LT(mid.y, high.y);

    g.Seconds(1);
    shown.clear();
    ShownLabels(*g.H().canvas, text, shown);
    EXPECT_TRUE(shown.empty());
  }
}

// Reset and the next puzzle clear the status line; the hint that comes back keeps the colour of the
// last outcome: orange after a miss, green after a solve.
TEST(TutorialFlow, TheHintTakesTheLastOutcomesColour) {
  FlowGame g;
  ASSERT_TRUE(g.TapNode(g.H().tTutorial));
  const auto hint = [&] {
    g.engine.Frames(4);  // the label's text follows every fourth frame
    const Runtime::UiNode& label = *g.H().uStatus;
    EXPECT_EQ(label.Label()->text, Ui::Safe(Core::Loc::T("tut.tip", {g.TS().Cur().tip()})));
    return label.Label()->color;
  };
  EXPECT_EQ(hint(), Hex("#e7e9ee"));
  FireAndWait(g);  // nothing placed: a miss
  ASSERT_FALSE(g.TS().solved);
  ASSERT_TRUE(g.TapNode(g.H().uReset));
  EXPECT_EQ(hint(), Hex("#f0a53a"));
  for (const Piece& p : SOLUTIONS[0].pieces) Place(g, p);
  FireAndWait(g);
  ASSERT_TRUE(g.TS().solved);
  ASSERT_TRUE(g.TapNode(g.H().uFire));
  ASSERT_EQ(g.TS().LevelIdx(), 1);
  EXPECT_EQ(hint(), Hex("#22c493"));
}

// The back-to-game button leaves a puzzle half done; the tutorial picks it up where it was left.
TEST(TutorialFlow, BackToTheGameAndInAgainKeepsTheLevel) {
  FlowGame g;
  ASSERT_TRUE(g.TapNode(g.H().tTutorial));
  for (const Piece& p : SOLUTIONS[0].pieces) Place(g, p);
  FireAndWait(g);
  ASSERT_TRUE(g.TapNode(g.H().uFire));
  ASSERT_EQ(g.TS().LevelIdx(), 1);
  ASSERT_TRUE(g.TapNode(g.H().uExit));
  EXPECT_FALSE(g.F().tutorialMode);
  g.Live();
  ASSERT_TRUE(g.TapNode(g.H().dTutBtn));
  EXPECT_TRUE(g.F().tutorialMode);
  EXPECT_EQ(g.TS().LevelIdx(), 1);
  EXPECT_EQ(g.TS().pm.Count(), 0u);
}

}  // namespace
}  // namespace Tessivar::Game::Flows
