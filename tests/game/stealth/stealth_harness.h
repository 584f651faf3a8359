// The stealth screen on the test host, entered the way the main game enters it: a scene whose
// creation adds the controller, with the widgets wired into the frame loop. The exit reloads the
// scene into a stand-in title that does not enter again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/stealth/stealth_state.h"
#include "game/kit/ui_widgets.h"
#include "game/stealth/stealth_controller.h"
#include "runtime/ui/ui_system.h"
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

// What a staged room holds besides the agent.
struct StagedRoom {
  int agC = 3, agR = 3, agDir = 0;
  std::vector<Core::SThief> thieves;
  Core::OpKind op = Core::OpKind::Sweep;
};

// Empties the current room and puts the agent and the given thieves in it, the doors where the
// room had them.
inline void Stage(Core::StealthState& s, const StagedRoom& room) {
  s.Obstacles.clear(), s.Hides.clear(), s.Portals.clear(), s.Rocks.clear(), s.Traps.clear();
  s.Bombs.clear(), s.Cams.clear(), s.Belts.clear(), s.Ice.clear(), s.Smoke.clear(), s.smokeTtl.clear();
  s.agC = room.agC, s.agR = room.agR, s.agDir = room.agDir;
  s.Thieves = room.thieves;
  for (std::size_t i = 0; i < s.Thieves.size(); ++i) s.Thieves[i].id = static_cast<int>(i);
  s.Total = static_cast<int>(room.thieves.size());
  s.Escaped = 0;
  s.Op = room.op;
  s.Cleared = false;
  s.EverAlert = false, s.EverFired = false;
}

}  // namespace Tessivar::Game::Testing
