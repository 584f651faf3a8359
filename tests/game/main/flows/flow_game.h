// The main game on the test host, driven only as a player drives it: taps on the widgets it shows and
// on the board cells under the camera, with the clock advanced frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/duel/duel_state.h"
#include "core/random.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "game/main/tutorial_view.h"
#include "runtime/camera_math.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game::Flows {

using TestSupport::TestEngine;

struct FlowGame {
  static constexpr double FRAME = 1.0 / 60;

  GameController app;
  TestEngine engine;

  explicit FlowGame(std::optional<std::string> saved = std::nullopt, std::uint32_t seed = 7,
                    Runtime::AdService* ads = nullptr)
      : app([seed] { return std::make_unique<Core::SeededRng>(seed); }),
        engine(app, TestEngine::Options{.savedSettings = std::move(saved)}) {
    engine.host.SetScreen(390, 844);
    if (ads != nullptr) engine.host.ads = ads;
    engine.Frames(3);
  }

  const Core::DuelState& S() const { return *app.Duel(); }
  const Core::TutorialState& TS() const { return *app.Tutorial(); }
  const ControllerFields& F() const { return app.State(); }
  Hud& H() { return *app.State().hud; }

  static bool Shown(const Runtime::UiNode* node) { return node != nullptr && node->ActiveInHierarchy(); }

  // Taps the centre of a widget's screen rectangle; false when it is hidden. Some labels and
  // buttons follow the state only every fourth frame, so the tap is followed by four.
  bool TapNode(const Runtime::UiNode* node) {
    if (!Shown(node)) return false;
    const Runtime::Rect r = node->ScreenRect();
    engine.Tap({r.x + r.width / 2, r.y + r.height / 2});
    engine.Frames(4);
    return true;
  }

  // The screen point over a board point, at the height the board's touches are read at.
  Runtime::Vec2 ScreenOf(Runtime::Vec3 board) const {
    const Runtime::Vec2 size{static_cast<float>(engine.host.screen.width),
                             static_cast<float>(engine.host.screen.height)};
    board.z = GameController::Use3D() ? -GameController::TOUCH_ELEV3 : 0;
    const Runtime::Vec3 sp = Runtime::WorldToScreen(engine.draw.camera, size, board);
    return {sp.x, sp.y};
  }
  void TapAt(Runtime::Vec2 sp) {
    engine.Tap(sp);
    engine.Frame();
  }
  // A cell of the duel's 8 × 8 board.
  void TapCell(int c, int r) {
    TapAt(ScreenOf({static_cast<float>(c) - 3.5f, 3.5f - static_cast<float>(r), 0}));
  }
  // A cell of the tutorial's n × n board.
  void TapTutorialCell(int c, int r) {
    TapAt(ScreenOf(CellPosT(static_cast<float>(c), static_cast<float>(r), TS().Cur().n)));
  }

  void Seconds(double s) { engine.Frames(static_cast<int>(std::ceil(s / FRAME))); }

  // Closes the briefing and the item shop's showcase, so the room's clocks run.
  void Live() {
    for (int i = 0; i < 4; ++i) {
      if (TapNode(H().dStoryBtn)) continue;
      if (TapNode(H().dShowBtn)) continue;
      return;
    }
  }
};

}  // namespace Tessivar::Game::Flows
