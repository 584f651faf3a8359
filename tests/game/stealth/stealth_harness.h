// The stealth screen on the test host, entered the way the main game enters it: a scene whose
// creation adds the controller, with the widgets wired into the frame loop. The exit reloads the
// scene into a stand-in title that does not enter again.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/stealth/stealth_state.h"
#include "game/kit/ui_widgets.h"
#include "game/stealth/stealth_controller.h"
#include "runtime/ui/ui_system.h"
#include "tests/game/stealth/stealth_rooms.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game::Testing {

using Runtime::Context;
using Runtime::UiNode;
using Runtime::Vec2;

class StealthApp : public Runtime::App {
 public:
  bool enter = true;
  int exits = 0;
  int titles = 0;
  std::unique_ptr<StealthController> stealth;
  std::optional<Ui::Canvas> hud;  // the main view's canvas, left beneath the stealth screen

  void Create(Context& c) override {
    stealth.reset();
    hud = Ui::MakeCanvas(c.ui);
    if (!enter) {
      titles += 1;
      return;
    }
    enter = false;  // the next creation is the title the exit returns to
    c.host.LockOrientation(Runtime::Orientation::LandscapeLeft);
    stealth = std::make_unique<StealthController>(c, StealthController::Options{.use3D = false,
                                                                                .exitToTitle =
                                                                                    [this, &c] {
                                                                                      exits += 1;
                                                                                      c.settings.Save();
                                                                                      c.RequestReload();
                                                                                    },
                                                                                .makeView3D = nullptr});
  }
  void Frame(Context&) override {
    if (stealth) stealth->Frame();
  }
};

class StealthHarness {
 public:
  StealthHarness(int width, int height, std::optional<std::string> saved = std::nullopt,
                 Runtime::GlyphSource* glyphs = nullptr, float leftInset = 0)
      : engine(app, {.seed = 777, .hooks = {}, .savedSettings = std::move(saved)}) {
    engine.host.SetScreen(width, height);
    engine.host.screen.safeArea.x = leftInset;
    engine.host.screen.safeArea.width -= leftInset;
    if (glyphs) engine.host.glyphs = glyphs;
    ui = std::make_unique<Runtime::UiSystem>(engine.host.Glyphs(), engine.resources);
    Runtime::FrameHooks hooks;
    hooks.input = [this](Context& c) {
      ui->BeginFrame({static_cast<float>(c.screen.width), static_cast<float>(c.screen.height)}, c.pointers,
                     c.time.deltaTime);
    };
    hooks.output = [this](Context& c) { ui->Draw(c.draw); };
    hooks.reload = [this](Context&) { ui->Clear(); };
    engine.context = std::make_unique<Context>(engine.host, engine.scene, engine.resources, engine.draw,
                                               *engine.settings, *ui, engine.audio, engine.random);
    engine.loop = std::make_unique<Runtime::FrameLoop>(app, *engine.context, std::move(hooks));
  }
  ~StealthHarness() {
    // The controller's canvas lives in the widgets; let it go first.
    app.stealth.reset();
  }

  StealthController& C() { return *app.stealth; }
  Core::StealthState& S() { return *app.stealth->State(); }
  Stealth::StealthWidgets& W() { return app.stealth->Widgets(); }

  // A tap on the middle of a widget, then a frame for the release to click.
  void Tap(UiNode& node) {
    const Runtime::Rect r = node.ScreenRect();
    engine.Tap({r.x + r.width / 2, r.y + r.height / 2});
    engine.Frame();
  }
  std::string Text(UiNode* label) const { return label && label->Label() ? label->Label()->text : ""; }

  StealthApp app;
  TestSupport::TestEngine engine;
  std::unique_ptr<Runtime::UiSystem> ui;
};

}  // namespace Tessivar::Game::Testing
