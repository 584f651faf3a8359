// A seeded monkey on the test host: it taps buttons and the screen, drags, turns and resizes the
// screen and waits, at random, in every language and in both views, and now and then walks into
// the stealth mode. The game must not crash, must keep a duel and one canvas of each kind, and
// whatever it stores must read back. The quick run covers each language and view once with a short
// walk; QUORVANE_MONKEY_SECONDS=N keeps walking new seeds for N seconds, and QUORVANE_MONKEY_SEED
// replays a single seed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/duel/duel_state.h"
#include "core/text/loc.h"
#include "game/main/game_controller.h"
#include "game/stealth/stealth_controller.h"
#include "runtime/ui/node.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game {
namespace {

using TestSupport::TestEngine;

struct Walk {
  std::uint32_t seed = 1;
  std::string_view lang = "en";
  bool use3D = true;
  int steps = 40;
};

// Every button that a finger could press now, in the canvases of both modes.
void CollectButtons(const Runtime::UiNode& node, std::vector<const Runtime::UiNode*>& out) {
  if (!node.ActiveInHierarchy()) return;
  const Runtime::UiButton* button = node.Button();
  if (button != nullptr && button->interactable) out.push_back(&node);
  for (const auto& child : node.Children()) CollectButtons(*child, out);
}

class Monkey {
 public:
  explicit Monkey(const Walk& walk)
      : walk_(walk),
        rng_(walk.seed),
        owner_(std::make_unique<GameController>(
            [seed = walk.seed] { return std::make_unique<Core::SeededRng>(seed); })),
        app_(*owner_),
        engine_(app_, TestEngine::Options{.seed = walk.seed, .savedSettings = Saved(walk)}) {
    engine_.host.SetScreen(390, 844);
    engine_.Frames(3);
  }

  // The game goes first: its stealth mode lets go of the context's canvases as it ends.
  ~Monkey() { owner_.reset(); }

  // Runs the walk; the first broken promise ends it with the last actions in the message.
  void Run() {
    for (int step = 0; step < walk_.steps; ++step) {
      Act();
      const std::string broken = Broken();
      if (!broken.empty()) {
        std::string trail;
        for (const std::string& line : trail_) trail += "\n  " + line;
        FAIL() << fmt::format("seed {} lang {} {} step {}: {}\nlast actions:{}", walk_.seed, walk_.lang,
                              walk_.use3D ? "3D" : "2D", step, broken, trail);
      }
    }
  }

 private:
  static std::string Saved(const Walk& walk) {
    return fmt::format(R"({{"lang":"{}","use3d":{}}})", walk.lang, walk.use3D ? 1 : 0);
  }

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float Float(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  Runtime::Vec2 AnyPoint() {
    return {Float(0, static_cast<float>(engine_.host.screen.width)),
            Float(0, static_cast<float>(engine_.host.screen.height))};
  }
  void Note(std::string line) {
    trail_.push_back(std::move(line));
    if (trail_.size() > 24) trail_.pop_front();
  }

  void Act() {
    const int roll = Int(0, 99);
    if (roll < 40) {
      std::vector<const Runtime::UiNode*> buttons;
      for (const char* canvas : {"hud", "stealth-ui"}) {
        if (const Runtime::UiNode* root = engine_.ui->Find(canvas)) CollectButtons(*root, buttons);
      }
      if (buttons.empty()) return Wait();
      const Runtime::UiNode& node =
          *buttons[static_cast<std::size_t>(Int(0, static_cast<int>(buttons.size()) - 1))];
      const Runtime::Rect r = node.ScreenRect();
      Note(fmt::format("press {}", node.Name()));
      engine_.Tap({r.x + r.width / 2, r.y + r.height / 2});
      engine_.Frames(Int(1, 4));
    } else if (roll < 60) {
      const Runtime::Vec2 at = AnyPoint();
      Note(fmt::format("tap {:.0f},{:.0f}", at.x, at.y));
      engine_.Tap(at);
      engine_.Frames(Int(1, 4));
    } else if (roll < 75) {
      Drag();
    } else if (roll < 80) {
      Resize();
    } else if (roll < 98) {
      Wait();
    } else if (!app_.State().stealthRunning && !StealthController::Active) {
      Note("enter stealth");
      app_.EnterStealth();
      engine_.Frames(2);
    } else {
      Note("exit to title");
      GameController::ExitToTitle(*engine_.context);
      engine_.Frames(2);
    }
  }

  void Drag() {
    const int id = Int(0, 1);
    Runtime::Vec2 at = AnyPoint();
    const int moves = Int(1, 12);
    Note(fmt::format("drag {} from {:.0f},{:.0f} in {} moves", id, at.x, at.y, moves));
    engine_.Down(at, id);
    engine_.Frame();
    for (int i = 0; i < moves; ++i) {
      at += Runtime::Vec2(Float(-60, 60), Float(-60, 60));
      engine_.Move(at, id);
      engine_.Frame();
    }
    engine_.Up(at, id);
    engine_.Frame();
  }

  void Resize() {
    static constexpr int SIZES[][2] = {{390, 844}, {844, 390},   {1280, 720}, {720, 1280},
                                       {320, 480}, {2048, 1536}, {1, 1}};
    const auto& size = SIZES[Int(0, static_cast<int>(std::size(SIZES)) - 1)];
    Note(fmt::format("screen {}x{}", size[0], size[1]));
    engine_.host.SetScreen(size[0], size[1]);
    if (Int(0, 2) == 0) {  // a notch and a home bar
      engine_.host.screen.safeArea = {0, 34, static_cast<float>(size[0]), static_cast<float>(size[1]) - 81};
    }
    engine_.Frames(Int(1, 3));
  }

  void Wait() {
    const int frames = Int(1, 90);
    const double step = Int(0, 9) == 0 ? 0.5 : 1.0 / 60;  // now and then a stall
    Note(fmt::format("wait {} frames of {:.3f} s", frames, step));
    engine_.Frames(frames, step);
  }

  // The first promise the game no longer keeps, or nothing.
  std::string Broken() const {
    if (app_.Duel() == nullptr) return "no duel";
    if (engine_.ui->CanvasCount() > 2) return fmt::format("{} canvases", engine_.ui->CanvasCount());
    if (engine_.host.storage.text && !nlohmann::json::accept(*engine_.host.storage.text)) {
      return "the stored settings do not read back";
    }
    for (const Runtime::SpriteDraw& s : engine_.draw.sprites) {
      if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y) || !std::isfinite(s.position.z)) {
        return "a sprite drawn at a point that is not a number";
      }
    }
    return {};
  }

  Walk walk_;
  std::mt19937 rng_;
  std::unique_ptr<GameController> owner_;
  GameController& app_;
  TestEngine engine_;
  std::deque<std::string> trail_;
};

// Runs one walk with the process-wide state put back first, as at a fresh start.
void Walk1(const Walk& walk) {
  Core::Loc::Set("en");
  StealthController::Active = false;
  Monkey(walk).Run();
}

long EnvNumber(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::strtol(value, nullptr, 10) : 0;
}

TEST(Monkey, EveryLanguageInBothViews) {
  if (const long seed = EnvNumber("QUORVANE_MONKEY_SEED"); seed > 0) {
    const auto s = static_cast<std::uint32_t>(seed);
    Walk1({.seed = s,
           .lang = Core::Loc::CODES[s % Core::Loc::CODES.size()],
           .use3D = s % 2 == 0,
           .steps = 400});
    return;
  }
  const long seconds = EnvNumber("QUORVANE_MONKEY_SECONDS");
  std::uint32_t seed = 1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  do {
    for (std::string_view lang : Core::Loc::CODES) {
      for (bool use3D : {false, true}) {
        Walk1({.seed = seed, .lang = lang, .use3D = use3D, .steps = seconds > 0 ? 400 : 25});
        if (HasFatalFailure() || HasFailure()) return;
        ++seed;
      }
    }
  } while (std::chrono::steady_clock::now() < until);
  if (seconds > 0) std::printf("monkey: %u walks of 400 steps\n", seed - 1);
}

}  // namespace
}  // namespace Tessivar::Game
