// The main game through the test host alone: touches on its buttons and its board, a virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/beam/engine.h"
#include "core/duel/duel_data.h"
#include "core/duel/duel_state.h"
#include "core/text/loc.h"
#include "game/kit/ui_widgets.h"
#include "game/main/board/pieces.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "runtime/camera_math.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game {
namespace {

using TestSupport::TestEngine;

// A game on the test host on a phone-sized portrait screen, started and past its first frame.
struct Game {
  // Seeded, so that every run plays the same rooms.
  GameController app{[] { return std::make_unique<Core::SeededRng>(7); }};
  TestEngine engine{app};

  explicit Game(std::optional<std::string> saved = std::nullopt)
      : engine(app, TestEngine::Options{.savedSettings = std::move(saved)}) {
    engine.host.SetScreen(390, 844);
    engine.Frames(3);
  }

  const Core::DuelState& S() const { return *app.Duel(); }
  const ControllerFields& F() const { return app.State(); }

  // Taps the centre of a widget's screen rectangle; fails when it is hidden.
  void TapNode(const Runtime::UiNode* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is hidden";
    const Runtime::Rect r = node->ScreenRect();
    engine.Tap({r.x + r.width / 2, r.y + r.height / 2});
    engine.Frames(2);
  }
  // Taps the screen point over a duel board cell.
  void TapCell(int c, int r) {
    const Runtime::Vec2 size{static_cast<float>(engine.host.screen.width),
                             static_cast<float>(engine.host.screen.height)};
    const Runtime::Vec3 board{static_cast<float>(c) - 3.5f, 3.5f - static_cast<float>(r),
                              GameController::Use3D() ? -GameController::TOUCH_ELEV3 : 0};
    const Runtime::Vec3 sp = Runtime::WorldToScreen(engine.draw.camera, size, board);
    engine.Tap({sp.x, sp.y});
    engine.Frames(2);
  }
  Hud& H() { return *app.State().hud; }
  void Seconds(double s) { engine.Frames(static_cast<int>(std::ceil(s * 60))); }
};

// A free cell for a mirror, or none.
std::optional<Core::Cell> FreeMirrorCell(const Core::DuelState& S) {
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      if (S.MirrorBlockAt(c, r) == Core::DuelState::MirrorBlock::Ok) return Core::Cell{c, r};
    }
  }
  return std::nullopt;
}

TEST(Controller, BootsToTheTitleWithARoomBehindIt) {
  Game g;
  EXPECT_TRUE(g.F().titleMode);
  EXPECT_TRUE(g.engine.host.Logged("[Quorvane] ping: before scene load"));
  EXPECT_TRUE(g.engine.host.Logged("[Quorvane] boot screen=390x844"));
  EXPECT_TRUE(g.engine.host.Logged("hud=True"));
  EXPECT_TRUE(g.engine.host.Logged("font=NULL sprites=True")) << "the test host's boxes have no name";
  ASSERT_NE(g.app.Duel(), nullptr);
  EXPECT_FALSE(g.S().robbers.empty());
  EXPECT_EQ(g.engine.host.lockedOrientation, Runtime::Orientation::Portrait);
  EXPECT_EQ(g.engine.context->FrameRateCap(), 60);
  EXPECT_NE(g.engine.scene.Find("pool"), nullptr);
  EXPECT_NE(g.engine.scene.Find("music"), nullptr);
  EXPECT_EQ(g.engine.host.audio.PlayingLoops(), std::vector<std::string>{"music_menu"});
  ASSERT_NE(g.H().tStealth, nullptr);
  EXPECT_FALSE(g.H().tStealth->ActiveInHierarchy());
}

// In 3D the briefing's empty room stands on the checkered floor quad, as the room does later.
TEST(Controller, TheBriefingRoomHasItsFloorIn3D) {
  Game g;
  if (!GameController::Use3D()) GTEST_SKIP() << "the flat view draws its own checker";
  g.TapNode(g.H().tStart);
  ASSERT_TRUE(g.F().storyText);
  const auto floors = [&] {
    return std::count_if(g.engine.draw.meshes.begin(), g.engine.draw.meshes.end(),
                         [](const Runtime::MeshDraw& m) { return m.floor; });
  };
  EXPECT_EQ(floors(), 1);
  g.TapNode(g.H().dStoryBtn);
  ASSERT_FALSE(g.F().storyText);
  EXPECT_EQ(floors(), 1);
}

// Title, start, a room; a mirror placed and taken back; a shot; a cleared room, the draft, the shop,
// the next room.
TEST(Controller, MainRoad) {
  Game g;
  g.TapNode(g.H().tStart);
  ASSERT_FALSE(g.F().titleMode);
  // The first level of a stage opens with its briefing; the room waits behind it.
  if (g.F().storyText) {
    const int step = g.S().tickNo;
    g.Seconds(4);
    EXPECT_EQ(g.S().tickNo, step) << "the clocks stand still behind the briefing";
    g.TapNode(g.H().dStoryBtn);
  }
  ASSERT_FALSE(g.F().storyText);

  // A mirror: placed by a tap on its cell, turned, removed.
  const std::optional<Core::Cell> free = FreeMirrorCell(g.S());
  ASSERT_TRUE(free);
  g.TapCell(free->c, free->r);
  EXPECT_EQ(g.S().pm.Get(*free), std::optional<char>('/'));
  EXPECT_EQ(g.engine.host.audio.OneShots().back(), "trap");
  g.TapCell(free->c, free->r);
  EXPECT_EQ(g.S().pm.Get(*free), std::optional<char>('\\'));
  g.TapCell(free->c, free->r);
  EXPECT_FALSE(g.S().pm.Has(*free));

  // Fire: the beam flies, the clocks pause, then the shot resolves.
  g.TapNode(g.H().dFire);
  EXPECT_TRUE(g.S().lastSim.has_value());
  g.Seconds(0.7);
  EXPECT_LT(g.F().fireResolveAt, 0);

  // Keep firing straight along the emitter's row; a room that ends badly is opened again from its
  // end button, until one is cleared and its clear panel leads to the draft.
  const int levelBefore = g.S().Camp().level;
  for (int i = 0; i < 3000 && !g.F().pendingDraft; ++i) {
    if (g.F().endButton && g.F().clearHoldAt < 0) {
      g.TapNode(g.H().dEnd);
      if (g.F().storyText) g.TapNode(g.H().dStoryBtn);
      continue;
    }
    if (!g.F().endButton && g.S().FireAllowed(g.F().nowMs)) g.TapNode(g.H().dFire);
    g.Seconds(0.1);
  }
  ASSERT_TRUE(g.F().pendingDraft) << "no room was cleared";
  EXPECT_EQ(g.S().Camp().level, levelBefore + 1);
  EXPECT_FALSE(g.F().clearTitle.empty());
  // The clear panel's button opens the draft; a card opens the next room behind the item shop.
  g.TapNode(g.H().dEnd);
  ASSERT_TRUE(g.F().draft.has_value());
  EXPECT_EQ(g.F().draft->size(), 3u);
  g.TapNode(g.H().dDraft[0]);
  EXPECT_FALSE(g.F().draft.has_value());
  ASSERT_TRUE(g.F().showcase.has_value());
  EXPECT_EQ(*g.F().showcase, g.S().weapon);
  EXPECT_FALSE(g.S().over);

  // An item the wallet can't pay looks disabled, and a tap on it is refused in the shop's own line.
  const auto& items = Core::DuelData::ITEMS();
  const auto dear =
      std::find_if(items.begin(), items.end(), [&](const auto& it) { return it.price > g.S().Money(); });
  ASSERT_NE(dear, items.end()) << "every item is affordable with " << g.S().Money();
  const Runtime::UiNode& item = *g.H().dShop[static_cast<std::size_t>(dear - items.begin())];
  EXPECT_EQ(item.Image()->color * item.Button()->CurrentTint(),
            Ui::BUTTON_COLOR * item.Button()->tints.disabled);
  const int money = g.S().Money();
  g.TapNode(&item);
  g.engine.Frames(2);  // the shop line follows every fourth frame
  EXPECT_EQ(g.H().dShopLbl->Label()->text, Core::Loc::T("shop.poor", {dear->price}));
  EXPECT_TRUE(g.H().dShopLbl->ActiveInHierarchy());
  EXPECT_EQ(g.S().Money(), money);
  EXPECT_EQ(g.S().InvCount(dear->id), 0);
}

// Everything on the board that the rules' clocks move, and the clocks themselves.
struct Moving {
  std::vector<std::tuple<int, int, int, Core::Color>> thieves;  // id, cell, colour
  std::vector<Core::Cell> walkers, packages;
  int tickNo = 0, basketAngle = 0, shutterCounter = 0;
  Core::DuelClocks clocks;

  explicit Moving(const Game& g) : clocks(g.F().clocks) {
    const Core::DuelState& s = g.S();
    for (const Core::ThiefPtr& t : s.robbers) thieves.emplace_back(t->id, t->c, t->r, t->color);
    walkers.insert(walkers.end(), s.civilians.begin(), s.civilians.end());
    walkers.insert(walkers.end(), s.guards.begin(), s.guards.end());
    for (const auto& p : s.packages) packages.push_back({p.c, p.r});
    tickNo = s.tickNo;
    basketAngle = s.basketAngle;
    shutterCounter = s.shutterCounter;
  }
  // What differs from an earlier look, by name; empty when nothing does.
  std::string ChangedSince(const Moving& o) const {
    std::string out;
    const auto note = [&out](bool changed, const char* what) {
      if (changed) out += std::string(out.empty() ? "" : ", ") + what;
    };
    note(thieves != o.thieves, "thieves");
    note(walkers != o.walkers, "civilians or guards");
    note(packages != o.packages, "packages");
    note(tickNo != o.tickNo, "thief step count");
    note(basketAngle != o.basketAngle, "redirector");
    note(shutterCounter != o.shutterCounter, "shutters");
    note(clocks.stepAcc != o.clocks.stepAcc || clocks.beltAcc != o.clocks.beltAcc ||
             clocks.shutterAcc != o.clocks.shutterAcc || clocks.chamAcc != o.clocks.chamAcc ||
             clocks.npcAcc != o.clocks.npcAcc || clocks.spinAcc != o.clocks.spinAcc,
         "accumulators");
    return out;
  }
};

// While the beam flies the rules' clocks wait: no accumulator gathers time and nothing on the board
// moves, although the thieves' step falls due during the flight. They run again once it resolves.
TEST(Controller, TheClocksWaitWhileTheBeamFlies) {
  Game g;
  g.TapNode(g.H().tStart);
  if (g.F().storyText) g.TapNode(g.H().dStoryBtn);
  // A room whose beam crosses much of the board, so that its flight lasts a while.
  const auto longest = [&g] {
    float L = 0;
    for (const Core::Beam& b : Core::Engine::Simulate(g.S().BuildLevel(), g.S().pm, 0).beams) {
      L = std::max(L, PathLength(b.path));
    }
    return L;
  };
  for (int i = 0; i < 30 && longest() < 8; ++i) g.TapNode(g.H().dRoom);
  ASSERT_GE(longest(), 8);
  ASSERT_FALSE(g.F().storyText);
  const float due = static_cast<float>(g.S().StepEff());
  for (int i = 0; i < 600 && g.F().clocks.stepAcc < due - 120; ++i) g.engine.Frame();
  ASSERT_LT(g.F().clocks.stepAcc, due - 100);
  const int tick = g.S().tickNo;

  const Runtime::Rect r = g.H().dFire->ScreenRect();
  const Runtime::Vec2 fire{r.x + r.width / 2, r.y + r.height / 2};
  g.engine.Down(fire);
  g.engine.Frame();
  const Moving before(g);
  g.engine.Up(fire);  // the button fires on its release
  g.engine.Frame();
  ASSERT_GT(g.F().fireResolveAt, 0) << "the shot is in flight";
  int inFlight = 0;
  while (g.F().fireResolveAt > 0 && inFlight < 60) {
    EXPECT_EQ(Moving(g).ChangedSince(before), "") << "frame " << inFlight << " of the flight";
    g.engine.Frame();
    ++inFlight;
  }
  ASSERT_GE(inFlight, 8) << "a beam long enough for the thieves' step to fall due in its flight";
  ASSERT_LT(g.F().fireResolveAt, 0);
  g.Seconds(0.5);
  EXPECT_GT(g.S().tickNo, tick) << "the clocks run on after the shot";
}

TEST(Controller, APressOnAButtonNeverBecomesABoardTap) {
  Game g;
  g.TapNode(g.H().tStart);
  if (g.F().storyText) g.TapNode(g.H().dStoryBtn);
  const std::size_t placed = g.S().pm.Count();
  // Press on "new room", slide onto the board and release there.
  const Runtime::Rect r = g.H().dRoom->ScreenRect();
  const Runtime::Vec2 on{r.x + r.width / 2, r.y + r.height / 2};
  g.engine.Down(on);
  g.engine.Frame();
  g.engine.Move({195, 600});
  g.engine.Frame();
  g.engine.Up({195, 600});
  g.engine.Frames(2);
  EXPECT_EQ(g.S().pm.Count(), placed);
}

TEST(Controller, ExitSavesAndARestartResumes) {
  std::string saved;
  int stage = 0, level = 0;
  {
    Game g;
    g.TapNode(g.H().tStart);
    stage = g.S().Camp().stage;
    level = g.S().Camp().level;
    if (g.F().storyText) g.TapNode(g.H().dStoryBtn);
    g.TapNode(g.H().dExitBtn);
    g.engine.Frames(2);
    EXPECT_TRUE(g.F().titleMode) << "the reload starts a fresh scene at its title";
    saved = g.engine.host.storage.text.value_or("");
  }
  Game again(saved);
  EXPECT_EQ(again.S().Camp().stage, stage);
  EXPECT_EQ(again.S().Camp().level, level);
}

TEST(Controller, WipeNeedsTwoTapsAndKeepsTheLanguage) {
  Game g;
  g.engine.settings->SetString("duel_money", "777");
  g.engine.settings->SetString("duel_tutorial", "3");
  g.engine.settings->Save();
  g.TapNode(g.H().tWipe);
  EXPECT_TRUE(g.F().wipeArmed);
  EXPECT_EQ(g.S().Money(), 777);
  g.TapNode(g.H().tWipe);
  g.engine.Frames(2);
  EXPECT_NE(g.S().Money(), 777) << "the wallet starts afresh";
  EXPECT_TRUE(g.engine.settings->HasKey("duel_tutorial"));
  EXPECT_FALSE(g.F().wipeArmed);
}

TEST(Controller, LanguageButtonSwitchesAndRebuilds) {
  Game g;
  const std::string before(Core::Loc::Lang());
  g.TapNode(g.H().tWipe);
  g.TapNode(g.H().tLang);
  g.engine.Frames(2);
  EXPECT_NE(std::string(Core::Loc::Lang()), before);
  EXPECT_EQ(g.engine.settings->GetString("lang", ""), std::string(Core::Loc::Lang()));
  EXPECT_FALSE(g.F().wipeArmed);
  EXPECT_EQ(g.engine.context->ui.CanvasCount(), 1u);
  Core::Loc::Set("en");
}

}  // namespace
}  // namespace Tessivar::Game

namespace Tessivar::Game {
namespace {

// The hidden stealth button's action hands the screen to the stealth mode, whose 3D view hides the
// main view's objects; its exit comes back to a working title.
TEST(Controller, EnteringStealthIn3DAndLeavingIt) {
  Game g;
  ASSERT_TRUE(GameController::Use3D());
  g.app.EnterStealth();
  g.engine.host.SetScreen(1280, 720);
  g.engine.Frames(10);
  const Runtime::Scene::Object* pool = g.engine.scene.Find("pool");
  ASSERT_NE(pool, nullptr);
  EXPECT_FALSE(pool->active) << "the 3D stealth view hides the main drawing pool";
  EXPECT_FALSE(g.engine.draw.meshes.empty()) << "the stealth board is drawn in 3D";
  EXPECT_TRUE(StealthController::Active);
  GameController::ExitToTitle(*g.engine.context);
  g.engine.host.SetScreen(390, 844);
  g.engine.Frames(3);
  EXPECT_FALSE(StealthController::Active);
  EXPECT_TRUE(g.F().titleMode);
  const Runtime::UiNode* hud = g.engine.ui->Find("hud");
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->ActiveInHierarchy()) << "the title's canvas is back and shown";
}

}  // namespace
}  // namespace Tessivar::Game

namespace Tessivar::Game {
namespace {

// A game started straight into the boss room of the first stage, its briefing already seen.
struct BossGame : Game {
  BossGame() {
    engine.settings->SetString("duel_campaign", "stage=0;level=9;done=0;loot=;story=0");
    TapNode(H().tStart);
  }
  // Lets the room run, without a shot, until it is lost.
  void WaitForTheLoss() {
    for (int i = 0; i < 600 && !F().endButton; ++i) Seconds(0.5);
  }
};

// The end button of a lost boss starts the ad wait in its own click; the release of that press
// must not leave the board deaf to the next touches once the room is back.
TEST(Controller, TheBoardTakesTapsAfterAnAdRetry) {
  BossGame g;
  ASSERT_TRUE(g.S().bossActive);
  ASSERT_FALSE(g.F().storyText);
  g.WaitForTheLoss();
  ASSERT_TRUE(g.S().bossFailed);
  ASSERT_TRUE(g.F().endButton);
  g.TapNode(g.H().dEnd);  // no ad is ready: the retry follows at once
  ASSERT_FALSE(g.F().endButton);
  ASSERT_TRUE(g.S().bossActive) << "the boss room is back";
  const std::optional<Core::Cell> free = FreeMirrorCell(g.S());
  ASSERT_TRUE(free);
  g.TapCell(free->c, free->r);
  EXPECT_TRUE(g.S().pm.Has(*free)) << "the first tap after the retry is a board tap";
}

// A vertical drag on the 3D board tilts the camera also while a lost room's end button is up; the
// stored tilt changes when the drag ends, and the press is no tap.
TEST(Controller, ADragBehindTheEndButtonStillTiltsTheBoard) {
  BossGame g;
  ASSERT_TRUE(GameController::Use3D());
  g.WaitForTheLoss();
  ASSERT_TRUE(g.F().endButton);
  const float before = g.F().camera.tilt3;
  const float H = static_cast<float>(g.engine.host.screen.height);
  const float x = static_cast<float>(g.engine.host.screen.width) / 2;
  const float y0 = 0.85f * H;
  g.engine.Down({x, y0});
  g.engine.Frame();
  g.engine.Move({x, y0 - 0.03f * H});  // past the threshold: the drag starts
  g.engine.Frame();
  g.engine.Move({x, y0 - 0.13f * H});  // a further tenth of the screen: 9 degrees
  g.engine.Frame();
  EXPECT_NEAR(g.F().camera.tilt3, before - 0.03f * 90 - 9, 0.01f);
  EXPECT_FALSE(g.engine.settings->HasKey("tilt3")) << "stored only when the drag ends";
  g.engine.Up({x, y0 - 0.13f * H});
  g.engine.Frame();
  EXPECT_NEAR(g.engine.settings->GetFloat("tilt3", 0), g.F().camera.tilt3, 0.001f);
}

}  // namespace
}  // namespace Tessivar::Game
