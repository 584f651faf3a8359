// The life of a duel room on screen: opening and resetting it, the briefing, the FIRE press with its
// beam flight and resolution, each thief step's outcome, the clear panel, the end buttons with the
// rewarded-ad retry of a failed boss, the upgrade draft and the item shop's showcase.

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/beam/engine.h"
#include "core/text/loc.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

namespace {

using Core::Loc::T;

// Carries a duel room from opening to its end panel. FirePressed computes the beam for show and
// sets a timer, ResolveFire applies the shot when the timer runs out, and HandleTick applies what
// the rules' clocks bring. Both lead through AfterClear to the end button, whose press opens the
// upgrade draft, starts the ad wait or opens the next room. In a running time attack, clears and
// losses skip the panels and go straight on through RushNextRoom.
constexpr Color FAIL_RED{0.94f, 0.36f, 0.35f, 1};
constexpr Color BOSS_GOLD{1, 0.82f, 0.24f, 1};

}  // namespace

void GameController::Arrest(std::string text, Color col) { fx->Arrest(std::move(text), col); }

void GameController::NewRoom() {
  // Must be cleared before ResetPresentation, which updates the music.
  baseTrackAfterBoss = false;
  // The new game comes first because ResetPresentation reads its theme, mode and level name.
  S->NewGame();
  ResetPresentation();
  std::optional<std::string> story = S->TakeStory();
  // Set after the reset, which would clear it. The story is taken from the rules even when the
  // title or tutorial keeps it from being shown.
  if (story && !titleMode && !tutorialMode) storyText = std::move(story);
  if (S->bossActive && S->mode == "normal" && !titleMode && !tutorialMode && !storyText) {
    // Stages count from zero, so with ten stages the final one is index 9.
    Arrest(S->Camp().stage >= Core::DuelData::STAGE_COUNT - 1 ? T("boss.final") : T("boss.start"), BOSS_GOLD);
    status = T("boss.intro", {S->bossWeaponName()});
    statusColor = "#ffd23d";
    Sfx("boss");
  }
}

void GameController::ResetPresentation() {
  endButton.reset();
  draft.reset();
  pendingItem.reset();
  storyText.reset();
  showcase.reset();
  pendingDraft = false;
  adUntil = -1;
  camera.ApplyThemeCamera(ctx_->draw, ctx_->resources, TH(), S->themeId, false);
  UpdateMusic();
  tutShot.tutRes.reset();
  clocks.Reset();
  dangerNear = false;
  fx->ResetRoom();
  fx->simScale = 1;
  pieces.beamStart = -99;
  // -1 means no timer is running; the frame step acts only on values above zero.
  fireResolveAt = -1;
  tutShot.tutResolveAt = -1;
  clearHoldAt = -1;
  pieces.motion.Clear();
  status = S->mode == "basket" ? T("basket.title") : T("st.levelstart", {S->LevelName()});
  statusColor = "#e7e9ee";
  if (S->mode == "normal") {
    fx->sirenLife = 1.6f;
    Sfx("siren");
  }
}

void GameController::DismissStory() {
  storyText.reset();
  fx->sirenLife = 1;
  Sfx("siren");
}

void GameController::FirePressed() {
  if (S->over || fireResolveAt > 0) return;
  const bool normal = S->mode == "normal";
  if (normal && (S->weapon == "trap" || S->weapon == "freeze")) return;
  if (normal && S->weapon == "shotgun" && S->shotgunLeft <= 0) {
    status = T("st.shotgun.out");
    statusColor = "#E24B4A";
    return;
  }
  if (!S->FireAllowed(nowMs)) {
    // Milliseconds left turned into seconds: ready at 12500 with the time at 11300 shows 1.2.
    status = T("st.reload.cd", {Core::Loc::OneDecimal((S->fireReadyAt - nowMs) / 1000.0)});
    statusColor = "#f0a53a";
    return;
  }
  Sfx("fire");
  // One cell behind the emitter, in world units where cell (c, r) is centred at (c - 3.5, 3.5 -
  // r). An emitter at column 0, row 3 facing (1, 0) puts the flash at (-4.5, 0.5), just off the
  // board.
  fx->muzzlePos = {static_cast<float>(S->EMIT.c - S->EMIT_DIR.dx) - 3.5f,
                   3.5f - static_cast<float>(S->EMIT.r - S->EMIT_DIR.dy), 0};
  fx->muzzleCol = BeamColorOf(*S, std::nullopt);
  fx->muzzleLife = 1;
  // This run only feeds the drawing and the flight time. The shot's effect on the room comes from
  // S->Fire in ResolveFire.
  S->lastSim = Core::Engine::Simulate(S->BuildLevel(), S->pm, 0);
  pieces.motion.Snap();
  pieces.beamStart = Now();
  float longest = 0;
  for (const Core::Beam& beam : S->lastSim->beams) longest = std::max(longest, PathLength(beam.path));
  // The shot resolves when the longest beam has been drawn at BEAM_SPEED, but never later than
  // BEAM_GROW_MAX seconds from now.
  fireResolveAt = Now() + std::min(longest / BoardPiecesState::BEAM_SPEED, BoardPiecesState::BEAM_GROW_MAX);
}

void GameController::ResolveFire() {
  // Cleared before Fire, so a shot that yields no result still frees the controls and the clocks.
  fireResolveAt = -1;
  const std::optional<Core::FireResult> fired = S->Fire(nowMs);
  if (!fired) return;
  const Core::FireResult& fr = *fired;
  if (fr.status) {
    status = *fr.status;
    statusColor = fr.statusColor.value_or("#e7e9ee");
  }
  fx->ProcessEvents(S->DrainEvents(), *S);
  if (fr.hitHost) {
    fx->flash = 1;
    Sfx("escape");
  }
  if (fr.hostageDown) {
    // The label follows bossFailed, the same flag EndPressed uses to choose between the ad and a
    // new room.
    endButton = S->bossFailed ? T("btn.adretry") : T("btn.redeploy");
    Arrest(T("end.hostage"), Hex("#E24B4A"));
    fx->sirenLife = 1;
  }
  if (fr.civKilled > 0) Sfx("break");
  if (fr.broke) Sfx("break");
  if (fr.iced > 0) Sfx("freeze");
  if (fr.capturedNow > 0 && !fr.levelCleared) Sfx("hit");
  if (fr.levelCleared) {
    if (!Rush() || rushOver) {
      Arrest(S->assassinMode ? T("stamp.assassin") : T("stamp.capture"));
      chBtn = fr.clearBtn;
      chDone = fr.campaignDone;
      chReward = fr.reward;
      // The stamp stays up for 0.85 seconds before StepDuel passes the stored outcome to
      // AfterClear.
      clearHoldAt = Now() + 0.55f + 0.3f;
    } else {
      rushScore += 1;
      Arrest(T("rush.nth", {rushScore}));
      status = T("rush.score", {rushScore});
      statusColor = "#22c493";
      // Leaves the score message in place, because RushNextRoom does not touch the status.
      RushNextRoom();
    }
  }
  UpdateDanger();
}

// Runs as a callback inside clocks.Step. Unlike a shot, a clear reached here opens its panel at
// once, with no hold. In a running time attack, a hit or an escape costs only the room, not
// points.
void GameController::HandleTick(const Core::TickResult& tr) {
  if (tr.status) {
    status = *tr.status;
    statusColor = tr.statusColor.value_or("#e7e9ee");
  }
  fx->ProcessEvents(S->DrainEvents(), *S);
  const bool runningRush = Rush() && !rushOver;
  if (tr.levelCleared) {
    AfterClear(tr.campaignDone, tr.clearBtn, tr.reward);
    Arrest(S->assassinMode ? T("stamp.assassin") : T("stamp.capture"));
  }
  if (tr.agentDown) {
    if (!runningRush) {
      endButton = S->bossFailed ? T("btn.adretry") : T("btn.levelagain");
      Sfx("boss");
      Sfx("escape");
      const Color cols[] = {Hex("#E24B4A"), Hex("#ffd23d"), {1, 1, 1, 1}};
      fx->SpawnBurst(S->EMIT.c, S->EMIT.r, cols, 20, true, Hex("#E24B4A"));
      Arrest(T("end.systemdown"), FAIL_RED);
      fx->flash = 1;
    } else {
      status = T("end.hit");
      statusColor = "#E24B4A";
      Sfx("escape");
      fx->flash = 0.7f;
      RushNextRoom();
    }
  }
  if (tr.escaped) {
    if (!runningRush) {
      endButton = S->bossFailed ? T("btn.adretry") : S->assassinMode ? T("btn.opagain") : T("btn.levelagain");
      Sfx("escape");
      const Color cols[] = {Hex("#E24B4A"), Hex("#ff8a80"), {1, 1, 1, 1}};
      const Core::Cell door = S->DOOR();
      fx->SpawnBurst(door.c, door.r, cols, 16, true, Hex("#E24B4A"));
      Arrest(S->assassinMode ? T("end.assassinated") : T("end.escaped"), FAIL_RED);
      fx->flash = 0.7f;
    } else {
      status = T("end.miss");
      statusColor = "#E24B4A";
      Sfx("escape");
      fx->flash = 0.5f;
      RushNextRoom();
    }
  }
  UpdateDanger();
}

void GameController::AfterClear(bool campaignDone, const std::optional<std::string>& btn, int reward) {
  // A beaten boss switches the music back while the panel is up; the flag lasts until NewRoom.
  if (S->bossActive) {
    baseTrackAfterBoss = true;
    UpdateMusic();
  }
  if (campaignDone) {
    endButton = btn.value_or(T("btn.restart"));
    // Returns without setting pendingDraft, so the button opens a new room instead of an upgrade
    // draft.
    return;
  }
  pendingDraft = true;
  ClearTexts texts = ClearPanelTexts(S->Camp(), S->bossActive, reward);
  clearTitle = std::move(texts.title);
  clearSub = std::move(texts.sub);
  endButton = T("btn.pickreward");
}

void GameController::EndPressed() {
  // The order of these checks matters. Presses during the ad wait are ignored, a finished time
  // attack leaves for the title, and a due draft opens before a new room can start.
  if (adUntil > 0) return;
  if (rushOver) {
    ExitRush();
    return;
  }
  if (pendingDraft) {
    pendingDraft = false;
    endButton.reset();
    draft = S->DraftUpgrades();
    return;
  }
  if (!S->bossFailed) {
    NewRoom();
    return;
  }
  std::atomic_thread_fence(std::memory_order_seq_cst);
  // An answer left from an earlier ad would end the new wait on its first frame. Clearing comes
  // before ShowRewarded, so an early answer to this ad is not wiped.
  adDone->store(false, std::memory_order_seq_cst);
  // Frame gives up waiting after 90 seconds if no answer comes.
  adUntil = Now() + 90;
  endButton = T("ad.playing");
  status = T("ad.prompt");
  statusColor = "#ffd23d";
  // The flag outlives this scene, so an answer after a reload lands harmlessly.
  std::shared_ptr<std::atomic<bool>> flag = adDone;
  ads_->ShowRewarded([flag] {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    flag->store(true, std::memory_order_seq_cst);
  });
}

void GameController::End2Pressed() {
  if (adUntil > 0) return;
  // Opens a room without the ad, hence without the BossRetryWithAd call.
  NewRoom();
}

void GameController::DraftPicked(int k) {
  if (!draft || k < 0 || k >= static_cast<int>(draft->size())) return;
  // Fetched and applied before NewRoom, which resets the draft that holds this pointer.
  const Core::UpgradeDef* card = (*draft)[static_cast<std::size_t>(k)];
  S->ApplyUpgrade(*card);
  NewRoom();
  // Set after NewRoom, whose reset clears the showcase.
  showcase = S->weapon;
  shopMsg.reset();
}

void GameController::RerollPressed() {
  // Read before the reroll, so the refusal names the price that was asked.
  const int cost = S->RerollCost();
  if (S->Reroll()) {
    draft = S->DraftUpgrades();
    return;
  }
  status = T("draft.rerollpoor", {cost});
  statusColor = "#E24B4A";
}

void GameController::CloseShowcase() { showcase.reset(); }

void GameController::UpdateDanger() {
  dangerNear = false;
  if (S->over) return;
  const Core::DistMap d = S->Bfs(std::nullopt);
  for (const Core::ThiefPtr& t : S->robbers) {
    if (t->decoy) continue;
    const std::optional<int> dist = d.Get(t->c, t->r);
    // Distances of 0, 1 or 2 raise the alarm. Decoys are skipped, and a thief whose cell has no
    // distance in the map does not count.
    if (dist && *dist < 3) {
      dangerNear = true;
      return;
    }
  }
}

// A lighter reset than ResetPresentation: status, siren and flash stay, so the message of the room
// just finished remains readable in the next one.
void GameController::RushNextRoom() {
  S->NewGame();
  clocks.Reset();
  pieces.beamStart = -99;
  fireResolveAt = -1;
  pendingItem.reset();
  dangerNear = false;
  pieces.motion.Clear();
}

// ---- the weapon and shop buttons ----

void GameController::WeaponPressed(const Core::WeaponDef& w) {
  // The shot timer goes along so the press can be judged against a beam in flight. With no line
  // returned, the status stays as it was.
  if (std::optional<StatusLine> line = WeaponPress(*S, w, fireResolveAt)) {
    status = std::move(line->text);
    statusColor = std::move(line->color);
  }
}

void GameController::ShopPressed(const Core::ItemDef& it) {
  ShopOutcome out = ShopPress(*S, it);
  // Replaced on each press, so a message from an earlier purchase does not linger.
  shopMsg = std::move(out.message);
  if (out.playHit) Sfx("hit");
}

}  // namespace Tessivar::Game
