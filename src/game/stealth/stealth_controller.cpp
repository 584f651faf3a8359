/*
 * Connects the buttons to the stealth rules and shows the outcome. A move or a shot goes through
 * Do, which calls the rules' Act, feeds the events through Consume into effects and the status
 * line, then redraws board and HUD. Frame drives the start-up, the music and the press flashes,
 * and in the 3D view redraws while something moves. S_ stays null until BootStep has finished
 * waiting, so the commands test it first.
 */
#include "game/stealth/stealth_controller.h"

#include "game/kit/ui_widgets.h"
#include "game/stealth/stealth_camp.h"
#include "game/stealth/stealth_hud.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Game {

using namespace Stealth;
namespace SD = Core::StealthData;

double EngineRng::Next() {
  // The engine's value includes 1; the rules want [0, 1).
  const double v = static_cast<double>(context_.Random());
  // The replacement is the largest float below 1. With 1 itself, scaling by a count n and rounding
  // down would give n, one past the last index.
  return v >= 1.0 ? 0.99999994039535522 : v;
}

// Members are initialised in the order of their declaration, so options_ and audio_ exist before
// fx_ is built from them. use3D is read from options_ because the parameter has been moved from by
// then.
StealthController::StealthController(Runtime::Context& context, Options options)
    : context_(context),
      options_(std::move(options)),
      rng_(context),
      audio_(context.scene, context.audio, context.settings),
      fx_(context, audio_, options_.use3D) {
  context_.scene.Create("stealth");
  actions_.direction = [this](int dir, UiNode& button) {
    fx_.DirPressFx(button);
    Do("dir:" + std::to_string(dir));
  };
  actions_.wait = [this] { Do("wait"); };
  actions_.fire = [this] { Do("fire"); };
  actions_.arrest = [this] { ArrestPressed(); };
  actions_.weapon = [this](int row) { WeaponPressed(row); };
  actions_.music = [this] { ToggleMusicSt(); };
  actions_.exit = [this] { ExitPressed(); };
  actions_.over = [this] { OverPressed(); };
  actions_.perk = [this](int i) { PerkPressed(i); };
}

StealthController::~StealthController() {
  // The buttons call back into this object; take them away with it. Both are found by name, so
  // this is safe after a reload has emptied the scene and the canvases already.
  context_.ui.Destroy("stealth-ui");
  context_.scene.Destroy("stealth");
}

bool StealthController::BootStep() {
  const Runtime::ScreenInfo& screen = context_.screen;
  // A screen that stays upright holds the start back for 180 frames at most; the mode then starts
  // anyway.
  if (screen.width < screen.height && waited_ < LANDSCAPE_WAIT_FRAMES) {
    waited_ += 1;
    return false;
  }
  S_ = std::make_unique<Core::StealthState>(rng_);
  LoadCamp(context_.settings, S_->Camp);
  // The perks come from the campaign just loaded, and are applied before the room is built.
  S_->ApplyPerks();
  S_->NewRoom(S_->Camp.b, S_->Camp.room);
  w_ = BuildStealthUi(context_.ui, context_.resources, screen, options_.use3D,
                      static_cast<int>(SD::WEAPONS().size()), actions_);
  audio_.InitAudioSt();
  audio_.InitMusicSt();
  // Drawn as it is: the emoji filter would leave the speaker blank.
  if (w_.musBtnLbl) w_.musBtnLbl->Label()->text = std::string(audio_.MusicLabel());
  if (options_.use3D && options_.makeView3D) {
    view3d_ = options_.makeView3D(context_);
    if (view3d_) view3d_->Init(w_);
    EnsureFlash();
  }
  Redraw();
  return true;
}

void StealthController::Frame() {
  if (!booted_) booted_ = BootStep();
  if (w_.canvas) w_.canvas->Canvas()->scaleFactor = ScaleFac(context_.screen.width, context_.screen.height);
  const float dt = context_.time.deltaTime;
  audio_.UpdateMusicSt(dt, S_.get());
  fx_.StepDirFx(dt);
  UpdateArrestBtn(S_.get(), context_.time.timeSinceStart, w_);
  if (!options_.use3D || !view3d_) return;
  if (w_.flashImg) {
    // A flash of full strength has an alpha of 0.32. Setting it outside the motion check lets the
    // final 0 reach the image after the effects have ended.
    const Runtime::Color flash{fx_.flashCol.x, fx_.flashCol.y, fx_.flashCol.z, fx_.flashT * 0.32f};
    if (w_.flashImg->Image()->color != flash) w_.flashImg->Image()->color = flash;
  }
  if (NeedsMotion3D()) {
    fx_.StepFx(dt);
    DrawBoard();
  } else if (context_.screen.width != drawnW_ || context_.screen.height != drawnH_) {
    DrawBoard();  // a resized window: the labels follow their points again
  }
}

void StealthController::EnsureFlash() {
  if (w_.flashImg || !w_.root) return;
  w_.flashImg = &NewImg(*w_.root, {0, 0, 0, 0});
  w_.flashImg->Stretch();
}

void StealthController::DrawBoard() {
  if (options_.use3D) {
    if (view3d_) view3d_->Draw(*S_, fx_);
    drawnW_ = context_.screen.width;
    drawnH_ = context_.screen.height;
  } else {
    DrawFlatBoard(*S_, w_);
  }
  boardPasses_ += 1;
}

// Tells whether the 3D board must be redrawn without a command. Once the game is over only running
// effects count.
bool StealthController::NeedsMotion3D() const {
  if (!S_) return false;
  if (!S_->Over) {
    const std::string& w = S_->Weapon;
    if (S_->Cleared || !S_->Bombs.empty() || w == "bomb" || w == "trap" || w == "ice") return true;
    for (const Core::SThief& t : S_->Thieves) {
      if (!t.alert && t.Investigating()) return true;
    }
  }
  return fx_.FxActive();
}

void StealthController::Do(std::string_view act) {
  if (!S_ || S_->Over) return;
  const std::string w = S_->Weapon;
  const bool fire = act == "fire";
  const bool placed = w == "trap" || w == "ice";
  // The beam is traced before Act, against the thieves' places at the moment of firing. Rocks,
  // traps and ice get no beam.
  if (fire && !placed && w != "rock") fx_.ShootFx(w, *S_);
  S_->Act(act);
  if (fire) audio_.SfxSt(placed ? "trap" : w == "rock" ? "hit" : "fire");
  for (const Core::SEv& e : S_->Events) Consume(e);
  Redraw();
  if (S_->Over) ShowOver();
}

// An arrest is a step into the thief's cell, sent as the same command a direction button gives.
// With nobody ahead the rules are not asked to act; only the status line changes.
void StealthController::ArrestPressed() {
  if (!S_ || S_->Over) return;
  const auto& step = Core::SG::DIRS[static_cast<std::size_t>(S_->agDir & 3)];
  if (S_->ThiefAt(S_->agC + step[0], S_->agR + step[1])) {
    Do("dir:" + std::to_string(S_->agDir));
    return;
  }
  status_ = "포박할 도둑이 바로 앞에 없다 — 등 뒤로 붙어라";
  Redraw();
}

void StealthController::WeaponPressed(int row) {
  if (!S_) return;
  const auto& weapons = SD::WEAPONS();
  if (row < 0 || row >= static_cast<int>(weapons.size())) return;
  S_->Act("weapon:" + weapons[static_cast<std::size_t>(row)].id);
  Redraw();
}

void StealthController::ToggleMusicSt() {
  audio_.ToggleMusicSt();
  if (w_.musBtnLbl) w_.musBtnLbl->Label()->text = std::string(audio_.MusicLabel());
}

// While S_ is still null nothing is saved, and the stored campaign stays as it was. The save has
// to come before the callback, which leaves this screen.
void StealthController::ExitPressed() {
  if (S_) SaveCamp(context_.settings, S_->Camp);
  if (options_.exitToTitle) options_.exitToTitle();
}

void StealthController::Consume(const Core::SEv& e) {
  fx_.FxFor(e, *S_);
  // An event without a line leaves the status alone, so of several events in one turn the last one
  // with a line is shown.
  if (auto line = StatusAfter(e, *S_)) status_ = std::move(*line);
}

void StealthController::Redraw() {
  if (!S_ || !w_.root) return;
  DrawBoard();
  WriteHud(*S_, status_, w_);
}

}  // namespace Tessivar::Game
