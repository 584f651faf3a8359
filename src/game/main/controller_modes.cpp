// Switches between the title, the campaign duel, the time attack, the tutorial and the stealth
// mode; the title's wipe and language buttons; the tutorial panel's buttons.
#include "core/text/loc.h"
#include "game/kit/lang_boot.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "game/stealth/stealth_controller.h"
#include "game/stealth/view3d/view3d_adapter.h"

namespace Tessivar::Game {

// Moves the player between screens by setting the mode flags that the frame step branches on, then
// rebuilding what the new screen needs. The flags are set before NewRoom, which reads them to
// decide on the briefing and boss intro. Stealth and the wipe leave through a scene reload
// instead, which returns the shared fields to their start values.
void GameController::StartCampaign() {
  titleMode = false;
  if (S->mode != "normal") S->SetMode("normal");
  NewRoom();
}

void GameController::StartTutorial() {
  titleMode = false;
  EnterTutorial();
}

void GameController::EnterTutorial() {
  tutorialMode = true;
  camera.floor3.active = false;
  // Entering after the last level was solved starts the tutorial over.
  if (TS->AllCleared()) TS->RestartAll();
  TS->ResetLevel();
  tutShot = TutorialShot{};
  fx->ResetForTutorial();
  fx->flash = 0;
  fx->muzzleLife = 0;
  fx->arrestLife = 0;
  status.clear();
  statusColor = "#e7e9ee";
}

void GameController::ExitTutorial() {
  tutorialMode = false;
  // EnterTutorial switched the 3D floor off, so it is built again for the duel's theme.
  if (use3D_) camera.BuildFloor3D(ctx_->resources, TH(), S->themeId, false);
  NewRoom();
}

void GameController::EnterRush() {
  titleMode = false;
  if (S->mode != "rush") {
    S->SetMode("rush");
  } else {
    // The mode is already right when a new run starts from rush, but the run still needs a fresh
    // room.
    S->NewGame();
  }
  ResetPresentation();
  rushScore = 0;
  rushOver = false;
  // The run lasts 60 seconds of engine time; StepDuel compares against this mark.
  rushEndAt = Now() + 60;
  rushBestCache = ctx_->settings.GetInt("rush_best", 0);
  // Follows ResetPresentation, which writes its own status.
  status = Core::Loc::T("rush.start");
  statusColor = "#f0a53a";
}

void GameController::ExitRush() {
  rushOver = false;
  S->SetMode("normal");
  // Runs after SetMode because it picks the status text and siren from the current mode.
  ResetPresentation();
  titleMode = true;
}

void GameController::EnterStealth() {
  ctx_->host.LockOrientation(Runtime::Orientation::LandscapeLeft);
  StealthController::Active = true;
  Runtime::Context& context = *ctx_;
  stealth = std::make_unique<StealthController>(
      context, StealthController::Options{.use3D = Use3D(),
                                          .exitToTitle = [&context] { ExitToTitle(context); },
                                          .makeView3D = Stealth::MakeView3D});
  // The stealth mode takes the screen; this controller's frame step stops.
  stealthRunning = true;
}

void GameController::ExitToTitle(Runtime::Context& context) {
  context.settings.Save();
  StealthController::Active = false;
  context.host.LockOrientation(Runtime::Orientation::Portrait);
  context.RequestReload();
}

void GameController::WipeTapped() {
  // The first tap only arms the wipe and the second one carries it out. Changing the language
  // disarms it.
  if (!wipeArmed) {
    wipeArmed = true;
    if (hud) hud->ShowWipeArmed();
    return;
  }
  for (const char* key : {"duel_campaign", "duel_maxstage", "duel_money", "duel_owned", "duel_run"}) {
    ctx_->settings.DeleteKey(key);
  }
  // Saved before the reload, so the deletions are stored when the scene starts again. The rush
  // record and camera tilt are not among the deleted keys.
  ctx_->settings.Save();
  ctx_->RequestReload();
}

void GameController::LangTapped() {
  LangBoot::Choose(ctx_->settings, LangBoot::Next());
  ctx_->ui.SetLanguage(Core::Loc::Lang());
  wipeArmed = false;
  // The rebuild waits for the next sync, so the button's own canvas outlives this click.
  if (hud) hud->RequestRebuild();
}

// ---- the tutorial panel ----

void GameController::TutSelect(std::string_view kind) { TS->selected = std::string(kind); }

void GameController::TutBack() { TS->TickBack(); }

void GameController::TutFwd() { TS->TickFwd(); }

void GameController::TutFire() {
  // One button has three roles: ignored during a shot, it fires while the level is unsolved and
  // moves on once it is solved. When Advance returns false, the tutorial ends.
  if (tutShot.InFlight()) return;
  if (!TS->solved) {
    TutorialFire(*TS, *fx, tutShot, Now());
    return;
  }
  if (!TS->Advance()) {
    ExitTutorial();
    return;
  }
  tutShot.Clear();
  status.clear();
  fx->fallen.clear();
  fx->tutFallenIdx.clear();
}

void GameController::TutReset() {
  TS->ResetLevel();
  tutShot.Clear();
  status.clear();
  fx->fallen.clear();
  fx->tutFallenIdx.clear();
}

}  // namespace Tessivar::Game
