// The main game's frame and boot on the test host: the rules, the effects, the draw list and the
// interface, without the GPU. The counters say what the renderer would submit for that frame, from
// one offscreen draw of it after the timed loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/random.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "tests/core/duel/duel_test_support.h"
#include "tests/support/offscreen.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game {
namespace {

using TestSupport::TestEngine;

// A game on a notched phone, in the 3D view, stored at a stage and level.
struct Game {
  GameController app{[] { return std::make_unique<Core::SeededRng>(7); }};
  TestEngine engine{app};

  Game(int stage, int level) {
    engine.host.screen = {.width = 390, .height = 844, .dpi = 460, .safeArea = {0, 34, 390, 763}};
    engine.settings->SetInt("use3d", 1);
    engine.settings->SetString("duel_campaign", Core::DuelTest::CampTextSeen(stage, level));
  }
  void Tap(const Runtime::UiNode* node) {
    if (node == nullptr || !node->ActiveInHierarchy()) return;
    const Runtime::Rect r = node->ScreenRect();
    engine.Tap({r.x + r.width / 2, r.y + r.height / 2});
    engine.Frames(2);
  }
  Hud& H() { return *app.State().hud; }
  // Keeps the room busy: fires whenever it may, and opens a finished room again.
  void KeepBusy() {
    const ControllerFields& f = app.State();
    if (f.storyText) Tap(H().dStoryBtn);
    if (f.endButton && f.clearHoldAt < 0) Tap(H().dEnd);
    if (f.draft) Tap(H().dDraft[0]);
    if (f.showcase) Tap(H().dShowBtn);
    if (!f.endButton && app.Duel()->FireAllowed(f.nowMs)) Tap(H().dFire);
  }
};

void Frame(benchmark::State& state) {
  // A late boss room: many pieces, figures and obstacles, with beams and their effects.
  Game g(8, 9);
  g.engine.Frames(3);
  g.Tap(g.H().tStart);
  g.engine.Frames(60);
  int n = 0;
  for (auto _ : state) {
    if (++n % 30 == 0) {
      state.PauseTiming();
      g.KeepBusy();
      state.ResumeTiming();
    }
    g.engine.Frame();
    benchmark::DoNotOptimize(g.engine.draw.sprites.data());
  }
  // What this frame asks of the GPU.
  g.KeepBusy();
  g.engine.Frames(3);
  const ControllerFields& f = g.app.State();
  state.SetLabel(std::string(f.titleMode ? "title " : "") + (f.endButton ? "end " : "") +
                 (f.showcase ? "shop " : "") + (f.draft ? "draft " : "") + (f.storyText ? "story " : ""));
  state.counters["sprites"] = static_cast<double>(g.engine.draw.sprites.size());
  state.counters["meshes"] = static_cast<double>(g.engine.draw.meshes.size());
  state.counters["ui_quads"] = static_cast<double>(g.engine.draw.ui.size());
  std::string error;
  if (auto renderer = TestSupport::OffscreenRenderer::Create(&error)) {
    renderer->Render(g.engine.draw, g.engine.resources, 390, 844);
    const Runtime::Renderer::Stats& stats = renderer->LastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
  } else {
    state.SetLabel("no offscreen renderer: " + error);
  }
}
BENCHMARK(Frame)->Unit(benchmark::kMillisecond)->MinTime(2);

// From a fresh game to its first draw list: the controller's Init, the sounds, the interface.
void Boot(benchmark::State& state) {
  for (auto _ : state) {
    auto g = std::make_unique<Game>(0, 0);
    g->engine.Frame();
    benchmark::DoNotOptimize(g->engine.draw.sprites.data());
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(Boot)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace Tessivar::Game
