// The main scene's state as plain fields: what a fresh scene starts from. The controller keeps them
// as a base so that a scene reload puts every one back to its initial value in one assignment.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/duel/duel_clocks.h"
#include "core/duel/duel_state.h"
#include "core/tutorial/tutorial_state.h"
#include "game/kit/settings_store.h"
#include "game/kit/system_rng.h"
#include "game/main/board/pieces.h"
#include "game/main/board_camera.h"
#include "game/main/draw_kit.h"
#include "game/main/effects.h"
#include "game/main/hud/hud.h"
#include "game/main/tutorial_view.h"
#include "game/stealth/stealth_controller.h"
#include "runtime/audio_players.h"

namespace Tessivar::Game {

struct ControllerFields {
  // ---- the rules and their services ----
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<Core::IRng> rng;
  std::unique_ptr<Core::DuelState> S;
  std::unique_ptr<Core::TutorialState> TS;

  // ---- screens ----
  bool titleMode = true;
  bool tutorialMode = false;

  // ---- clocks: rules time in ms, accumulators toward each world clock ----
  double nowMs = 0;
  Core::DuelClocks clocks;

  // ---- the shot, the clear hold and the room's outcome ----
  float fireResolveAt = -1;  // engine seconds; -1 when no shot is in flight
  float clearHoldAt = -1;
  bool chDone = false;
  std::optional<std::string> chBtn;
  int chReward = 0;
  bool dangerNear = false;
  std::string status;
  std::string statusColor = "#e7e9ee";
  std::optional<std::string> endButton;  // while set, the room stands still
  std::optional<std::vector<const Core::UpgradeDef*>> draft;
  bool pendingDraft = false;
  std::string clearTitle, clearSub;
  std::optional<std::string> storyText;
  std::optional<std::string> showcase;  // weapon id of the item shop's showcase
  std::optional<std::string> shopMsg;
  std::optional<std::string> pendingItem;
  bool aiming = false;
  float aimT = 0;
  bool wipeArmed = false;

  // ---- time attack ----
  float rushEndAt = 0;
  int rushScore = 0, rushBestCache = 0;
  bool rushOver = false;

  // ---- the rewarded-ad wait ----
  float adUntil = -1;
  std::shared_ptr<std::atomic<bool>> adDone = std::make_shared<std::atomic<bool>>(false);

  // ---- sound ----
  std::map<std::string, Runtime::SoundId, std::less<>> sfxClips;
  std::map<std::string, Runtime::SoundId, std::less<>> musicClips;
  Runtime::VoiceId musicVoice = 0;
  std::string musicTheme;
  bool baseTrackAfterBoss = false;

  // ---- views ----
  std::unique_ptr<Effects> fx;
  std::unique_ptr<DrawKit> kit;
  BoardCamera camera;
  BoardPiecesState pieces;
  TutorialShot tutShot;
  std::unique_ptr<Hud> hud;
  std::unique_ptr<StealthController> stealth;
  bool stealthRunning = false;  // the stealth mode has the screen

  // ---- the pointer on the board ----
  bool gridPress = false;
  Runtime::Vec2 pressSp{0, 0};
  float pressLastY = 0;
  bool pressDragged = false;
};

}  // namespace Tessivar::Game
