// The main scene's controller: it owns the duel and tutorial rules, the sounds, the effects, the
// board views and the interface, turns touches and button presses into rules calls and drives the
// rules' clocks frame by frame. Drawing, the HUD and the effects are classes of their own that get
// what they need as arguments.
#pragma once

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/kit/ads.h"
#include "game/main/controller_fields.h"
#include "game/main/hud/hud.h"
#include "game/main/palette.h"
#include "runtime/app.h"
#include "runtime/context.h"

namespace Tessivar::Game {

class GameController final : public Runtime::App, public HudActions, private ControllerFields {
 public:
  // ---- constants of the presentation ----
  static constexpr float BGM_VOL = 0.165f;
  static constexpr float HUD_FRAC = 0.31f;
  static constexpr float TOUCH_ELEV3 = 0.42f;
  // Read by nothing: the title keeps the stealth button hidden (hud_title.cpp).
  static constexpr bool STEALTH_ENABLED = false;
  static constexpr Color THIEF_COL{0.89f, 0.29f, 0.29f, 1};

  // The rules' random source for each scene; none gives the live one, seeded from the clock.
  using RngFactory = std::function<std::unique_ptr<Core::IRng>()>;

  GameController() = default;
  explicit GameController(RngFactory makeRng) : makeRng_(std::move(makeRng)) {}
  ~GameController() override;

  // ---- the engine's hooks ----
  void BeforeFirstScene(Runtime::Context& context) override;  // BootPing
  void Create(Runtime::Context& context) override;            // logs and runs Init
  void Frame(Runtime::Context& context) override;             // the frame step

  // Saves the settings, locks portrait and reloads the scene, so a fresh controller starts at its title.
  static void ExitToTitle(Runtime::Context& context);
  // The view the stealth mode shares with the main one.
  static bool Use3D() { return use3D_; }

  // ---- read-only views for tests and the HUD ----
  const Core::DuelState* Duel() const { return S.get(); }
  const Core::TutorialState* Tutorial() const { return TS.get(); }
  const ControllerFields& State() const { return *this; }
  // What the HUD reads this frame: the snapshot that each frame's sync hands it.
  HudInputs Inputs() const;
  bool Rush() const { return S && S->mode == "rush"; }
  const ThemeDef& TH() const;

  // ---- actions of the interface (the HUD's buttons) ----
  void StartCampaign() override;
  void StartTutorial() override;
  void EnterStealth() override;
  void WipeTapped() override;
  void LangTapped() override;
  void ItemPressed(const Core::ItemDef& it) override;
  void WeaponPressed(const Core::WeaponDef& w) override;
  void FirePressed() override;
  void OnFireDown() override;
  void OnFireUp() override;
  void ColorPressed() override;
  void NewRoom() override;
  void ExitToTitle() override { ExitToTitle(*ctx_); }
  void EnterTutorial() override;
  void EndPressed() override;
  void End2Pressed() override;
  void DismissStory() override;
  void DraftPicked(int k) override;
  void RerollPressed() override;
  void ShopPressed(const Core::ItemDef& it) override;
  void CloseShowcase() override;
  void TutSelect(std::string_view kind) override;
  void TutBack() override;
  void TutFwd() override;
  void TutFire() override;
  void TutReset() override;
  void ExitTutorial() override;

  // ---- mode switches ----
  void EnterRush();
  void ExitRush();

  // ---- room flow ----
  void ResetPresentation();
  void ResolveFire();
  void HandleTick(const Core::TickResult& tr);
  void AfterClear(bool campaignDone, const std::optional<std::string>& btn, int reward);
  void UpdateDanger();
  void RushNextRoom();
  void Arrest(std::string text, Color col = CAPTURE_STAMP_COL);

  // ---- board input ----
  Runtime::Vec3 ScreenToBoard(Runtime::Vec2 sp) const;
  std::string MirrorBlockMsg(Core::DuelState::MirrorBlock why) const;
  float AimAngle() const;
  Runtime::Vec2 AimDirWorld() const;

  // ---- sound ----
  void Sfx(std::string_view name);
  void UpdateMusic();

 private:
  void Init();
  void BootLog();
  void MakeSounds();
  void BuildUi();
  float Now() const { return ctx_->time.timeSinceStart; }
  float Dt() const { return ctx_->time.deltaTime; }
  bool OverlayUp() const;

  // The frame step's pieces.
  void StepDuel();
  void RunClocks();
  void ApplyFxCamera();
  void DrawDuel();
  void DrawTitle();
  void SyncHud();

  // The pointer on the board.
  struct PointerNow {
    bool active = false, down = false, up = false;
    Runtime::Vec2 sp{0, 0};
  };
  PointerNow PointerState();
  bool TiltDragAndTap(Runtime::Vec2& tapSp);
  void IdlePointer();
  void HandleInput();
  void HandleTutorialInput();

  Runtime::Context* ctx_ = nullptr;
  RngFactory makeRng_;
  // The ad service outlives scene reloads.
  std::unique_ptr<Ads> ads_;
  static inline bool use3D_ = true;
  // The pointer the board follows, with what is known of it across frames.
  int followId_ = -1;
  // The camera of the last frame drawn: the board the player sees, zoom effects included. Touches
  // are read through it, since the next frame's fit has not yet been zoomed when input runs.
  std::optional<Runtime::Camera> shownCamera_;
  bool followIgnored_ = false;  // it began on a widget
  bool followNoTap_ = false;    // it began behind an overlay
  Runtime::Vec2 followPos_{0, 0};
};

}  // namespace Tessivar::Game
