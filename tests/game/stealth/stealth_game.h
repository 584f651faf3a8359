// The whole game on the test host, handed to the stealth mode by the main controller's own entry,
// in the flat or the 3D view as the stored setting chooses. The exit goes back through the main
// game's title, so what follows it is the real title.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/random.h"
#include "core/stealth/stealth_state.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "game/stealth/stealth_controller.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game::Testing {

using Runtime::UiNode;

struct StealthStart {
  bool use3D = false;
  std::optional<std::string> saved;  // what the storage holds at start
  int width = 1280, height = 720;
  float leftInset = 0;  // a notch on the left of the sideways screen
  Runtime::GlyphSource* glyphs = nullptr;
};

class StealthGame {
 public:
  explicit StealthGame(const StealthStart& start)
      : app(std::make_unique<GameController>([] { return std::make_unique<Core::SeededRng>(7); })),
        engine(std::make_unique<TestSupport::TestEngine>(
            *app, TestSupport::TestEngine::Options{
                      .seed = 777, .hooks = {}, .glyphs = start.glyphs, .savedSettings = start.saved})) {
    engine->settings->SetInt("use3d", start.use3D ? 1 : 0);
    engine->host.SetScreen(390, 844);
    engine->Frames(3);
    app->EnterStealth();
    // The host turns the screen as the mode asked.
    engine->host.SetScreen(start.width, start.height);
    engine->host.screen.safeArea.x = start.leftInset;
    engine->host.screen.safeArea.width -= start.leftInset;
    engine->Frame();
  }
  ~StealthGame() {
    // The controllers hold the engine's context; they go first.
    app.reset();
    engine.reset();
  }
  StealthGame(const StealthGame&) = delete;
  StealthGame& operator=(const StealthGame&) = delete;

  StealthController* Stealth() const { return app->State().stealth.get(); }
  StealthController& C() const { return *Stealth(); }
  Core::StealthState& S() const { return *C().State(); }
  Stealth::StealthWidgets& W() const { return C().Widgets(); }
  Runtime::Settings& Stored() const { return *engine->settings; }

  // A tap on the middle of a widget that is on show, then a frame for the release to click.
  bool Tap(const UiNode* node) {
    if (node == nullptr || !node->ActiveInHierarchy()) return false;
    const Runtime::Rect r = node->ScreenRect();
    engine->Tap({r.x + r.width / 2, r.y + r.height / 2});
    engine->Frame();
    return true;
  }
  static std::string Text(const UiNode* label) { return label && label->Label() ? label->Label()->text : ""; }

  std::unique_ptr<GameController> app;
  std::unique_ptr<TestSupport::TestEngine> engine;
};

}  // namespace Tessivar::Game::Testing
