// Arbitrary stored settings handed to the whole game on the test host: it must boot, play a few
// frames with some taps, go through the tutorial and the stealth mode, and save a document that
// reads back. The input is the saved text itself, JSON or not; a few bytes at its end also pick
// the taps, so that the same input always plays the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/duel/duel_state.h"
#include "core/text/loc.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "game/stealth/stealth_controller.h"
#include "runtime/ui/node.h"
#include "tests/support/test_host.h"

namespace {

using namespace Tessivar;
using TestSupport::TestEngine;

// A pointer's path over the screen from the input's bytes, wrapping round.
class Taps {
 public:
  Taps(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  Runtime::Vec2 Next(const Runtime::ScreenInfo& screen) {
    const float x = Byte() / 255.0f * static_cast<float>(screen.width);
    const float y = Byte() / 255.0f * static_cast<float>(screen.height);
    return {x, y};
  }

 private:
  float Byte() { return size_ == 0 ? 128.0f : static_cast<float>(data_[at_++ % size_]); }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void Press(TestEngine& engine, const Runtime::UiNode* node) {
  if (node == nullptr || !node->ActiveInHierarchy()) return;
  const Runtime::Rect r = node->ScreenRect();
  engine.Tap({r.x + r.width / 2, r.y + r.height / 2});
  engine.Frames(2);
}

void Play(TestEngine& engine, Taps& taps, int count) {
  for (int i = 0; i < count; ++i) {
    engine.Tap(taps.Next(engine.host.screen));
    engine.Frames(3);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // What the last input left behind in the process-wide state.
  Core::Loc::Set("en");
  Game::StealthController::Active = false;

  Game::GameController app{[] { return std::make_unique<Core::SeededRng>(7); }};
  TestEngine engine{
      app, TestEngine::Options{.savedSettings = std::string(reinterpret_cast<const char*>(data), size)}};
  engine.host.SetScreen(390, 844);
  engine.Frames(3);
  Taps taps(data, size);

  Game::Hud* hud = app.State().hud.get();
  if (hud == nullptr) std::abort();
  Press(engine, hud->tStart);
  Play(engine, taps, 4);
  app.FirePressed();
  engine.Frames(60);

  // The tutorial, a few taps in it, and back.
  app.StartTutorial();
  engine.Frames(2);
  Play(engine, taps, 3);
  app.TutFire();
  engine.Frames(30);
  app.ExitTutorial();
  engine.Frames(2);

  // The stealth mode on a landscape screen, and back to the title through a reload.
  app.EnterStealth();
  engine.host.SetScreen(844, 390);
  engine.Frames(4);
  Play(engine, taps, 3);
  Game::GameController::ExitToTitle(*engine.context);
  engine.host.SetScreen(390, 844);
  engine.Frames(3);

  // The saved document reads back as JSON whatever was stored before.
  if (!engine.settings->Save()) std::abort();
  const std::string saved = engine.host.storage.text.value_or("");
  if (!nlohmann::json::accept(saved)) std::abort();
  return 0;
}
