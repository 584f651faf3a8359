// The frame step: the camera fit, slow motion, the rules' time, the screen on show and, on the duel
// screen, the pending shot, the clear panel's hold, the time attack's clock and the world clocks.
#include <atomic>

#include "core/text/loc.h"
#include "game/kit/themes.h"
#include "game/main/figures.h"
#include "game/main/game_controller.h"
#include "game/main/ground/ground.h"
#include "game/main/hud/hud.h"

namespace Tessivar::Game {

// Advances one frame and picks a single screen to run: stealth, title, tutorial, ad wait or duel.
// The camera fit, slow motion and rules' time come first because the screens after stealth share
// them. A duel frame settles due timers, runs the clocks, takes input, steps effects, then draws
// and syncs the HUD, so the picture shows the results of that same frame. Screens without board
// input call IdlePointer instead, which keeps the finger tracking consistent across screen
// changes.
void GameController::Frame(Runtime::Context& context) {
  ctx_ = &context;
  if (!S) Init();
  if (stealthRunning) {
    stealth->Frame();
    return;
  }
  const float dt = Dt();
  const float now = Now();

  camera.FitCamera(context.draw, {.screen = context.screen, .title = titleMode});
  // Runs before RunClocks, which multiplies its step by simScale.
  fx->UpdateSimScale();
  // Turns seconds into milliseconds, so a dt of 0.016 adds 16. simScale is not applied, so reload
  // times do not stretch with the slow motion.
  nowMs += static_cast<double>(dt) * 1000.0;
  if (aiming) aimT += dt;

  if (titleMode) {
    IdlePointer();
    fx->StepFx(dt, false);
    DrawTitle();
    SyncHud();
    return;
  }

  if (tutorialMode) {
    if (tutShot.tutResolveAt > 0 && now >= tutShot.tutResolveAt) {
      ResolveTutorialFire(*TS, *fx, tutShot);
    }
    HandleTutorialInput();
    fx->StepFx(dt, true);
    ApplyFxCamera();
    RenderTutorial(*TS, TH(), *fx, tutShot, now, use3D_, *kit);
    SyncHud();
    return;
  }

  if (adUntil > 0) {
    IdlePointer();
    fx->StepFx(dt, false);
    DrawDuel();
    SyncHud();
    const bool done = adDone->load(std::memory_order_seq_cst);
    // The wait ends when the ad's callback has set the flag or when the deadline passes, whichever
    // is first. Until then the room is drawn but its clocks stand still.
    if (!done && now < adUntil) return;
    adUntil = -1;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    adDone->store(false, std::memory_order_seq_cst);
    S->BossRetryWithAd();
    NewRoom();
    // Set after NewRoom, whose ResetPresentation would overwrite the status line.
    status = Core::Loc::T("ad.done");
    statusColor = "#22c493";
    return;
  }

  StepDuel();
}

void GameController::StepDuel() {
  const float now = Now();
  if (fireResolveAt > 0 && now >= fireResolveAt) ResolveFire();
  if (clearHoldAt > 0 && now >= clearHoldAt) {
    // Cleared before the call, so the clear panel opens once for each hold.
    clearHoldAt = -1;
    AfterClear(chDone, chBtn, chReward);
  }
  if (Rush() && !rushOver && !titleMode && now >= rushEndAt) {
    rushOver = true;
    if (rushScore > rushBestCache) {
      rushBestCache = rushScore;
      ctx_->settings.SetInt("rush_best", rushScore);
    }
    // Built after the best score is updated, so a new record shows as both score and best.
    endButton = Core::Loc::T("rush.end", {rushScore, rushBestCache});
    Arrest(Core::Loc::T("rush.timeup"), {1, 0.82f, 0.24f, 1});
    Sfx("siren");
  }
  // Thieves do not move while a beam is in flight; fireResolveAt is back at -1 once ResolveFire
  // has run.
  if (!S->over && !OverlayUp() && fireResolveAt < 0) RunClocks();
  HandleInput();
  fx->StepFx(Dt(), false);
  DrawDuel();
  SyncHud();
}

// The rules' clocks, slowed with the effects; each step's events are taken before the next clock fires.
void GameController::RunClocks() {
  // With a dt of 0.016 and a simScale of 0.5 the rules advance 8 ms.
  const float d = Dt() * 1000.0f * fx->simScale;
  const auto walked = [this] { fx->ProcessEvents(S->DrainEvents(), *S); };
  const auto stepped = [this](const Core::TickResult& tr) { HandleTick(tr); };
  clocks.Step(*S, d, walked, stepped);
}

void GameController::DrawTitle() { DrawDuel(); }

void GameController::ApplyFxCamera() {
  Runtime::Context& c = *ctx_;
  // Punch and slow motion move the fitted camera, on every screen.
  Runtime::Camera& cam = c.draw.camera;
  const float aspect =
      c.screen.height > 0 ? static_cast<float>(c.screen.width) / static_cast<float>(c.screen.height) : 1;
  if (use3D_) {
    // The camera's forward direction in world space: its rotation applied to the z axis.
    const Runtime::Vec3 f = camera.Rotation3() * Runtime::Vec3(0, 0, 1);
    const Runtime::Vec3 focus = fx->Focus3D(camera.cam3Focus);
    camera.ApplyOrtho3(cam, fx->HalfHeight3D(camera.cam3Size), aspect);
    // Backs away from the focus along the view direction. Under an orthographic projection this
    // keeps the focus centred and does not change its size.
    cam.position = focus - f * BoardCamera::ODIST3;
  } else {
    cam.halfHeight = fx->FlatSize(camera.camBaseSize);
    const Runtime::Vec2 centre = fx->FlatCentre({cam.position.x, cam.position.y});
    cam.position.x = centre.x;
    cam.position.y = centre.y;
  }
  kit->camRotation = cam.rotation;
  // Next frame's input runs before drawing, when FitCamera has already refitted the draw camera.
  // ScreenToBoard uses this copy so a tap lands on the cell the player saw.
  shownCamera_ = cam;
}

void GameController::DrawDuel() {
  ApplyFxCamera();
  const ThemeDef& T = TH();
  const GroundView view{.S = *S, .T = T, .t = Now(), .use3D = use3D_, .kit = *kit};
  if (storyText && !titleMode) {
    // The cast stands still at its marks, one of each kind the briefing's tags name.
    RenderStoryIntro(view, [&] {
      Figures fig(*kit, use3D_, Now());
      const auto at = [](int i) { return Runtime::Vec2{INTRO_POS[i].x, INTRO_POS[i].y}; };
      fig.DrawThiefBody(at(0), THIEF_R, THIEF_COL, 1, 7, S->CurStage().special == "assassin", 0, 0);
      fig.DrawHostageFigure(at(1));
      fig.DrawCivilianFigure(at(2), 0, 0);
      fig.DrawGuardFigure(at(3), 0);
    });
    camera.floor3.Draw(*kit);  // the 3D floor stays up outside the tutorial, briefing included
    kit->EndFrame();
    return;
  }
  RenderGround(view);
  camera.floor3.Draw(*kit);
  const Runtime::Vec2 aim = AimDirWorld();
  const BoardFrame frame{.time = Now(),
                         .dt = Dt(),
                         .nowMs = nowMs,
                         .use3D = use3D_,
                         .aiming = aiming,
                         .aimDir = aim,
                         .panelUp = draft.has_value() || endButton.has_value(),
                         .dangerNear = dangerNear,
                         .adUntil = adUntil};
  RenderAfterIce(*S, *fx, pieces, frame, *kit);
}

void GameController::SyncHud() {
  if (hud) hud->Sync(Inputs());
}

}  // namespace Tessivar::Game
