// The campaign's fixed data: stages and their room-feature chances, weapons, boss weapons, shop items,
// room challenges, upgrade cards, and the records of a run's upgrades and of the campaign's progress.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/beam/types.h"

namespace Tessivar::Core {

class DuelState;

struct StageDef {
  static constexpr int LEVELS = 10;  // the tenth is the boss

  std::string_view id;
  std::string_view theme;
  double civ = 0, sec = 0;
  int gang = 1;
  double shield = 0, gate = 0, relic = 0, color = 0, blink = 0, prism = 0, reflect = 0, glass = 0, split = 0,
         fog = 0, portal = 0, shutter = 0, chameleon = 0, blocker = 0, dual = 0;
  int decoy = 0;
  std::string_view special;  // "assassin", or empty
  bool boss = false;

  std::string title() const;
  std::string story() const;
  std::string LootKey() const;
  std::string loot() const;
  // The ten level names in the current language. The names are looked up once per language; the array
  // handed out is the caller's own, so one taken before a language change keeps its texts.
  std::array<std::string, LEVELS> levels() const;
};

struct ChallengeDef {
  std::string_view id;
  int step = 0;   // added to the thief step interval
  double ev = 0;  // added to the thieves' evasion
  int rewardMul = 1;

  std::string name() const;
  std::string tip() const;
};

struct WeaponDef {
  std::string_view id;
  int price = 0;
  int unlock = 0;  // stages cleared before it can be bought

  std::string name() const;
  std::string desc() const;
};

struct UpgradeDef {
  std::string_view key;
  std::string_view rarity;  // "", "rare" or "curse"
  void (*apply)(DuelState&) = nullptr;
  bool slows = false;  // lengthens the thief step; leaves the draft once the run's step bonus is full

  std::string name() const;
};

struct ItemDef {
  std::string_view id;
  std::string_view icon;
  int price = 0;

  std::string name() const;
  std::string desc() const;
};

struct BossWeapon {
  int idx = 0;
  std::string_view fx;

  std::string name() const;
  std::string sname() const;
  std::string desc() const;
};

// The run's upgrades and held items, kept from one room to the next.
struct RunState {
  int mirror = 0;
  int step = 0;
  int freeze = 0;
  int autoIce = 0;
  int bonus = 0;
  double reward = 1.0;
  int blastR = 1;
  std::vector<std::string> inv;
  friend bool operator==(const RunState&, const RunState&) = default;
};

// The campaign's progress; the store holds the only copy.
struct CampaignState {
  int stage = 0;  // 10 once every stage is cleared
  int level = 0;
  std::vector<std::string> loot;
  bool done = false;
  std::vector<int> storySeen;
  friend bool operator==(const CampaignState&, const CampaignState&) = default;
};

namespace DuelData {

constexpr int N = 8;
constexpr int STEP_MS = 2800;
constexpr int REWARD = 80;
constexpr int REWARD_SLOPE = 15;
constexpr int REROLL_BASE = 120;
constexpr int STAGE_BONUS_BASE = 500;
constexpr int STAGE_BONUS_STEP = 100;
constexpr int BELT_MS = 700;
constexpr int SHUTTER_MS = 1500;
constexpr int CHAM_MS = 1200;
constexpr int NPC_MS = 1000;
constexpr int SPIN_MS = 450;
constexpr int PIECE_KINDS = 10;
constexpr int STAGE_COUNT = 10;

// The thieves' step interval in milliseconds. In the campaign it starts at STEP_BASE_MS and shortens
// by LEVEL_RAMP_MS a level and STEP_STAGE_MS a stage, never below STEP_FLOOR_MS; an assassin room
// walks at ASSASSIN_STEP_MS, never below ASSASSIN_STEP_FLOOR_MS, and the time attack at RUSH_STEP_MS.
constexpr int STEP_BASE_MS = 1650;
constexpr int LEVEL_RAMP_MS = 32;
constexpr int STEP_STAGE_MS = 100;
constexpr int STEP_FLOOR_MS = 900;
constexpr int ASSASSIN_STEP_MS = 3200;
constexpr int ASSASSIN_STEP_FLOOR_MS = 2200;
constexpr int RUSH_STEP_MS = 1400;

// The reload after a shot in milliseconds: RELOAD_BASE_MS, in the campaign plus RELOAD_STAGE_MS a
// stage, times the weapon's factor; with the rapid module outside a boss fight, RAPID_RELOAD_MS.
constexpr double RELOAD_BASE_MS = 2000.0;
constexpr double RELOAD_STAGE_MS = 111.0;
constexpr double RAPID_RELOAD_MS = 350.0;
constexpr double SHOTGUN_RELOAD = 1.25;
constexpr double HEAVY_RELOAD = 1.45;
constexpr double ARTIFACT_RELOAD = 1.15;
constexpr double ARTIFACT_RAPID_RELOAD = 0.75;  // the boss weapon with the "rapid" effect

// What a shot costs for a body it wrongly touches, each fine capped by the wallet.
constexpr int HOSTAGE_FINE = 200;
constexpr int LEADER_FINE = 100;
constexpr int GUARD_FINE = 150;     // a body
constexpr int CIVILIAN_FINE = 100;  // a body

// What a lost room costs, each fine capped by the wallet: a thief out of a door, a relic carrier
// besides, a thief at the emitter.
constexpr int ESCAPE_FINE = 200;
constexpr int RELIC_FINE = 250;
constexpr int EMITTER_DOWN_FINE = 300;

// The wallet a new player opens with.
constexpr int OPENING_WALLET = 300;

// How long a shot lights the smoke it passes, in milliseconds; the warehouse boss's weapon lights all
// of it, for longer.
constexpr int FOG_LIT_MS = 1600;
constexpr int FOG_LIT_CARGO_MS = 2600;

// At most ICE_MAX ice walls stand at once, each for ICE_STEPS thief steps plus the run's freeze bonus.
constexpr std::size_t ICE_MAX = 2;
constexpr int ICE_STEPS = 3;

// The heavy gun burns through up to this many cover walls on a shot's way.
constexpr int HEAVY_BURN = 2;

// A blinking thief teleports on every so many of its own steps.
constexpr int BLINK_STEPS = 3;

// The boss's answers to a hit: the smoke cells it vanishes in (more at its last vanish, on two hit
// points left), the shutters it lowers (more on the fab stage), and the length of the warehouse boss's
// smoke trail.
constexpr int BOSS_SMOKE = 6;
constexpr int BOSS_SMOKE_LAST = 10;
constexpr int BOSS_SHUTTERS = 2;
constexpr int BOSS_SHUTTERS_FAB = 4;
constexpr int BOSS_TRAIL = 5;

// Chances, each compared with one draw: a campaign room carries a challenge; a thief carries a shield
// on a stage that names no chance of its own; a civilian or guard stands still for a tick. A draft
// draw below DRAFT_RARE_BELOW brings a rare card, below DRAFT_CURSE_BELOW a curse.
constexpr double CHALLENGE_CHANCE = 0.3;
constexpr double SHIELD_CHANCE = 0.15;
constexpr double WANDER_STAY = 0.25;
constexpr double DRAFT_RARE_BELOW = 0.3;
constexpr double DRAFT_CURSE_BELOW = 0.45;

// The thieves' evasion in the time attack, and in the other modes outside the campaign.
constexpr double RUSH_EVASION = 0.65;
constexpr double MODE_EVASION = 0.35;

constexpr std::array<Dir, 4> DIRS = {RIGHT, DOWN, LEFT, UP};

constexpr WeaponDef BOSS_WEAPON = {.id = "artifact", .price = 0, .unlock = 0};

const std::array<BossWeapon, STAGE_COUNT>& BOSS_WEAPONS();
const std::array<StageDef, STAGE_COUNT>& STAGES();
const std::array<WeaponDef, 3>& WEAPONS();
const std::array<ItemDef, 4>& ITEMS();
const std::array<ChallengeDef, 5>& CHALLENGES();
std::span<const UpgradeDef> UP_COMMON();
std::span<const UpgradeDef> UP_RARE();
std::span<const UpgradeDef> UP_CURSE();

// What the wallet is set to when a stage is cleared.
int StageClearBonus(int clearedStage);
// The loot piece won on a level; stages and levels past the last use the last.
std::string PieceName(int stage, int levelIdx);
const BossWeapon& BossWeaponOf(int stage);

const WeaponDef* WeaponById(std::string_view id);
const ItemDef* ItemById(std::string_view id);

}  // namespace DuelData

}  // namespace Tessivar::Core
