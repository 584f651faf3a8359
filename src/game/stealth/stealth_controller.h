// The stealth mode's screen: it owns the stealth rules and every widget, sound and effect of the
// mode. Adding one starts the mode: on its first frame it waits for a landscape screen, then loads
// the saved campaign, builds the saved room and the screen, and draws. Every command comes from a
// button; the exit saves the campaign and hands back to the main game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/stealth/stealth_state.h"
#include "game/stealth/stealth_audio.h"
#include "game/stealth/stealth_fx.h"
#include "game/stealth/stealth_widgets.h"
#include "runtime/context.h"

namespace Tessivar::Game {

// The rules' random source for this mode: the engine's shared random value, so that the particle
// bursts of the effects also move the rules' sequence.
class EngineRng final : public Core::IRng {
 public:
  explicit EngineRng(Runtime::Context& context) : context_(context) {}
  double Next() override;

 private:
  Runtime::Context& context_;
};

// The 3D board, when that view is on. It lives beside the flat board and gets the rules to draw.
class StealthView3D {
 public:
  virtual ~StealthView3D() = default;
  // Once at start-up, after the widgets exist: the scene, the camera and the bottom controls.
  virtual void Init(Stealth::StealthWidgets& widgets) = 0;
  // One full drawing pass of the board and the effects.
  virtual void Draw(const Core::StealthState& s, const Stealth::StealthFx& fx) = 0;
  // The drawing passes made so far.
  virtual int Passes() const = 0;
};

class StealthController {
 public:
  static constexpr int LANDSCAPE_WAIT_FRAMES = 180;
  // Set when the main view hands the screen over and cleared by its exit to the title; the game
  // never reads it, only the tests and the fuzzer do.
  static inline bool Active = false;

  struct Options {
    bool use3D = false;
    // The main game's way back to its title: saves, turns the screen and reloads the scene.
    std::function<void()> exitToTitle;
    // Makes the 3D view; without it the 3D view draws nothing but the canvas.
    std::function<std::unique_ptr<StealthView3D>(Runtime::Context&)> makeView3D;
  };

  // Creates the scene object "stealth"; nothing else happens before the first frame.
  StealthController(Runtime::Context& context, Options options);
  ~StealthController();
  StealthController(const StealthController&) = delete;
  StealthController& operator=(const StealthController&) = delete;

  // Once a frame: the start-up while it lasts, then music, press flashes and the arrest button,
  // and in the 3D view the moving parts.
  void Frame();

  // The commands of the controls.
  void Do(std::string_view act);
  void ArrestPressed();
  void WeaponPressed(int row);
  void ToggleMusicSt();
  void ExitPressed();
  void OverPressed();
  void PerkPressed(int i);

  // The refresh after a change: the flat board, the HUD and the weapon buttons.
  void Redraw();
  void Consume(const Core::SEv& e);
  void ShowOver();
  void ShowPerks();

  bool Booted() const { return S_ != nullptr; }
  Core::StealthState* State() { return S_.get(); }
  const std::string& Status() const { return status_; }
  const std::vector<Core::StealthData::Perk>& Offered() const { return offered_; }
  Stealth::StealthWidgets& Widgets() { return w_; }
  Stealth::StealthAudio& Audio() { return audio_; }
  Stealth::StealthFx& Fx() { return fx_; }
  const StealthView3D* View3D() const { return view3d_.get(); }
  // Board drawings so far, in either view: one per redraw, and per moving 3D frame.
  int BoardPasses() const { return boardPasses_; }

 private:
  // One step of the start-up; true once the mode is built.
  bool BootStep();
  bool NeedsMotion3D() const;
  void DrawBoard();
  // The full-screen flash of the 3D view, over the controls and under the world labels.
  void EnsureFlash();

  Runtime::Context& context_;
  Options options_;
  EngineRng rng_;
  std::unique_ptr<Core::StealthState> S_;
  Stealth::StealthActions actions_;
  Stealth::StealthWidgets w_;
  Stealth::StealthAudio audio_;
  Stealth::StealthFx fx_;
  std::unique_ptr<StealthView3D> view3d_;
  std::string status_;
  std::vector<Core::StealthData::Perk> offered_;
  bool started_ = false;
  bool booted_ = false;
  int waited_ = 0;
  int boardPasses_ = 0;
  int drawnW_ = 0, drawnH_ = 0;  // the screen size of the last 3D pass
};

}  // namespace Tessivar::Game
