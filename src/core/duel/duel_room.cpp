// Creating the duel state, building a new room, switching modes and the boss retry.
#include <algorithm>

#include "core/duel/duel_state.h"

namespace Tessivar::Core {

namespace {

constexpr std::array<Side, 4> SIDES = {Side::Top, Side::Bottom, Side::Left, Side::Right};
constexpr std::array<Color, 3> COLORS = {'R', 'G', 'B'};

// A generated room is rebuilt when a hostage or the leader stands in the first cells of a beam: every
// shot would touch it, so the room could not be won.
constexpr int ROOM_BUILDS_MAX = 8;

// A trait's chance: a forced answer, used once, or the stage's.
double TraitChance(std::optional<bool>& force, double fromStage) {
  const std::optional<bool> held = force;
  force.reset();
  if (held) return *held ? 1.0 : 0.0;
  return fromStage;
}

}  // namespace

void DuelState::NewGame() {
  for (int build = 1;; ++build) {
    BuildRoom();
    if (build == ROOM_BUILDS_MAX) return;
    std::vector<Cell> blocked = {EMIT, Step(EMIT, EMIT_DIR)};
    if (DualEmit()) {
      blocked.push_back(*EMIT2);
      blocked.push_back(Step(*EMIT2, *EMIT2_DIR));
    }
    auto inLine = [&blocked](Cell p) {
      return std::find(blocked.begin(), blocked.end(), p) != blocked.end();
    };
    const bool hopeless =
        std::any_of(hostages.begin(), hostages.end(), inLine) || (assassinMode && inLine(LEADER));
    if (!hopeless) return;
  }
}

void DuelState::BuildRoom() {
  const bool normal = mode == "normal";
  // 1. The campaign, restarted once it is finished.
  if (normal) RestartFinishedCampaign();
  // The previous room's walking obstacles must not shape the new room's pieces.
  iceWalls.clear();
  corpses.clear();
  glass.clear();
  shutters.clear();
  shutterCounter = 0;

  // 2.-3. Emitters, doors and the layout.
  SetupEndpoints();
  Room room = LayOutRoom();

  // 4.-7. Boss set-up.
  const CampaignState camp = LoadCamp();
  const StageDef& stage = CurStage();
  SetUpBoss(camp, stage, normal);

  // 8. Challenge.
  DrawChallenge(normal);

  // 9.-10. Walls and the leader.
  WALLS = room.walls;
  assassinMode = normal && stage.special == "assassin";
  if (assassinMode) {
    LEADER = {6, 3};
    std::erase(WALLS, LEADER);
    if (const auto far = FarFromLeader()) room.start = *far;
  }

  // 11.-13. Thieves.
  PlaceThieves(room, stage, normal);

  // 14. Traits: five rolls, each drawing whether or not it can fire.
  RollTraits(stage, normal);

  // 15.-16. Pieces and target doors.
  SpawnNpcs();
  GenBelts();
  SpawnPortals();
  SpawnGates();
  SpawnRelic();
  SpawnFog();
  SpawnShutters();
  SpawnPrisms();
  SpawnBlockers();
  SpawnGlass();
  AssignTargets();

  // 17.-19. A clean play state, the first wallet and the weapon.
  ResetPlayState();
}

void DuelState::RestartFinishedCampaign() {
  CampaignState camp = LoadCamp();
  if (camp.done || camp.stage >= DuelData::STAGE_COUNT) {
    camp = CampaignState{};
    SaveCamp(camp);
  }
  themeId = std::string(
      DuelData::STAGES()[static_cast<std::size_t>(std::min(camp.stage, DuelData::STAGE_COUNT - 1))].theme);
}

// The basket mode's room, else a generated one, else the fixed first room.
DuelState::Room DuelState::LayOutRoom() {
  if (mode == "basket") return GenBasketRoom();
  if (auto generated = GenRoom()) return std::move(*generated);
  return Room{.walls = std::vector<Cell>(WALLS0.begin(), WALLS0.end()), .start = START};
}

void DuelState::SetUpBoss(const CampaignState& camp, const StageDef& stage, bool normal) {
  bossActive = normal && camp.level + 1 == ReqOf(camp.stage);
  const BossWeapon& bw = DuelData::BossWeaponOf(camp.stage);
  bossFx = bossActive ? std::optional<std::string>(std::string(bw.fx)) : std::nullopt;
  bossWeaponIdx = bw.idx;
  bossTrail.clear();
  if (bossActive) {
    if (stage.id == "museum") ForceRelic = true;
    if (stage.id == "office") ForceGate = true;
    if (stage.id == "ruins") ForcePortal = true;
  }
  lvlRamp = DuelData::LEVEL_RAMP_MS * std::clamp(camp.level, 0, StageDef::LEVELS - 1);
}

// About three in ten of the campaign's rooms, the bosses' aside, carry a challenge; a forced one
// replaces the draw.
void DuelState::DrawChallenge(bool normal) {
  CHAL.reset();
  if (normal && !bossActive && rng->Next() < DuelData::CHALLENGE_CHANCE) {
    const auto& table = DuelData::CHALLENGES();
    CHAL = Shuffle(std::vector<ChallengeDef>(table.begin(), table.end())).front();
  }
  if (ForceChalSet) {
    CHAL = ForceChal;
    ForceChalSet = false;
    ForceChal.reset();
  }
}

void DuelState::PlaceThieves(const Room& room, const StageDef& stage, bool normal) {
  double shieldRate = 0;
  if (ForceShield) {
    shieldRate = *ForceShield ? 1 : 0;
    ForceShield.reset();
  } else if (normal && !bossActive) {
    shieldRate = stage.shield > 0 ? stage.shield : DuelData::SHIELD_CHANCE;
  }
  const int count = normal ? std::max(1, stage.gang) : 1;
  const int decoys = normal && !assassinMode ? stage.decoy : 0;
  robbers = MakeThieves(room, count, bossActive, shieldRate, decoys);
  if (bossActive && (stage.id == "vault" || stage.id == "lair") && !robbers.empty()) {
    robbers.front()->shield = SIDES[static_cast<std::size_t>(Rand(4))];
  }
}

// Colour, side mirror, split, chameleon and blink, in that order: each roll draws whether it fires,
// then one thief among those that qualify.
void DuelState::RollTraits(const StageDef& stage, bool normal) {
  const bool plain = normal && !assassinMode;
  const bool plainNoBoss = plain && !bossActive;
  auto roll = [&](double p, auto qualifies, auto apply) {
    if (!(rng->Next() < p)) return;
    std::vector<ThiefPtr> q;
    for (const ThiefPtr& t : robbers) {
      if (qualifies(*t)) q.push_back(t);
    }
    if (q.empty()) return;
    apply(*q[static_cast<std::size_t>(Rand(static_cast<int>(q.size())))]);
  };
  roll(
      TraitChance(ForceColor, plain ? stage.color : 0), [](const Thief& t) { return !t.decoy; },
      [this](Thief& t) {
        t.color = COLORS[static_cast<std::size_t>(Rand(3))];
        t.shield = Side::None;
      });
  roll(
      TraitChance(ForceReflect, plain ? stage.reflect : 0),
      [](const Thief& t) { return !t.decoy && t.color == WHITE; },
      [this](Thief& t) {
        t.mirror = SIDES[static_cast<std::size_t>(Rand(4))];
        t.shield = Side::None;
      });
  roll(
      TraitChance(ForceSplit, plainNoBoss ? stage.split : 0),
      [](const Thief& t) { return !t.decoy && t.color == WHITE && t.mirror == Side::None; },
      [](Thief& t) {
        t.shield = Side::None;
        t.splits = 1;
      });
  roll(
      TraitChance(ForceCham, plain ? stage.chameleon : 0),
      [](const Thief& t) { return !t.decoy && t.color == WHITE && t.mirror == Side::None && t.splits == 0; },
      [this](Thief& t) {
        t.chameleon = true;
        t.color = COLORS[static_cast<std::size_t>(Rand(3))];
        t.shield = Side::None;
      });
  roll(
      TraitChance(ForceBlink, plainNoBoss ? stage.blink : 0),
      [](const Thief& t) {
        return !t.decoy && t.color == WHITE && t.mirror == Side::None && t.splits == 0 && !t.chameleon;
      },
      [](Thief& t) {
        t.shield = Side::None;
        t.blink = true;
        t.blinkCd = DuelData::BLINK_STEPS;
      });
}

void DuelState::ResetPlayState() {
  pm.Clear();
  traps.clear();
  iceWalls.clear();
  corpses.clear();
  bombs.clear();
  lastSim.reset();
  over = false;
  fireReadyAt = 0;
  rapidFire = false;
  rapidLeft = 0;
  bossFailed = false;
  shotgunLeft = 1;
  tickNo = 0;
  OpenWallet();
  if (bossActive) {
    weapon = "artifact";
  } else {
    const std::vector<std::string> owned = Owned();
    if (weapon == "artifact" || std::find(owned.begin(), owned.end(), weapon) == owned.end())
      weapon = "pistol";
  }
}

void DuelState::SetMode(std::string_view m) {
  mode = std::string(m);
  MMAX = mode == "basket" ? 1 : 2;
  BASKET = mode == "basket" ? Cell{4, 4} : Cell{5, 5};
  NewGame();
}

void DuelState::BossRetryWithAd() {
  CampaignState camp = LoadCamp();
  camp.level = bossRetryLevel;
  SaveCamp(camp);
}

}  // namespace Tessivar::Core
