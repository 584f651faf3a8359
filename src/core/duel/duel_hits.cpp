// Hits on thieves, the bosses' phases, and clearing a room with the campaign's progression.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/duel/duel_cells.h"
#include "core/duel/duel_state.h"
#include "core/duel/duel_status.h"
#include "core/text/loc.h"

namespace Tessivar::Core {

namespace {

using DuelCells::Manhattan;
using DuelCells::OnBoard;
using DuelStatus::GOLD;
using DuelStatus::GREEN;
using DuelStatus::PURPLE;
using DuelStatus::RED;

// Either result may be null, since a hit can be reported through a tick, a shot, or neither. The
// status goes to whichever result was given.
void SetStatus(TickResult* tr, FireResult* fr, const std::string& status, std::string_view colour) {
  if (tr) {
    tr->status = status;
    tr->statusColor = std::string(colour);
  }
  if (fr) {
    fr->status = status;
    fr->statusColor = std::string(colour);
  }
}

int RoundEven(double v) {
  const double rounded = std::nearbyint(v);
  return static_cast<int>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

// Returns true only when the hit takes the last hp and the thief leaves the room. A popped decoy,
// a split and a soaked hit all return false. The caller must hold its own pointer and not pass a
// reference into `robbers`, because `t` is still read after the erase.
bool DuelState::HitThief(const ThiefPtr& t, TickResult* tr, FireResult* fr) {
  const auto remove = [this](const ThiefPtr& x) { std::erase(robbers, x); };
  if (t->decoy) {
    remove(t);
    Ev("decoyPop", t->c, t->r);
    SetStatus(tr, fr, Loc::T("st.decoy"), PURPLE);
    return false;
  }
  // A split uses up the whole hit, so hp stays as it was. A thief with splits 1 leaves children
  // with splits 0, and the next hit on one of those reaches the hp count below.
  if (t->splits > 0) {
    SplitThief(t, tr, fr);
    return false;
  }
  // MakeThieves gives ordinary thieves 1 hp, so they are captured here at once. A boss starts with
  // 5, so its first four hits leave 4, 3, 2 and 1 and go on to BossHit, and the fifth captures it.
  --t->hp;
  if (t->hp <= 0) {
    remove(t);
    // Catching the carrier sets the flag that DoCapture later turns into the relic bonus.
    if (relicCarrier == t) {
      relicRecovered = true;
      relicCarrier.reset();
      Ev("relicBack", t->c, t->r);
    }
    Ev("capture", t->c, t->r);
    return true;
  }

  BossHit(*t, tr, fr);
  return false;
}

// A boss soaks the hit: at 4 and 2 hp left it vanishes in smoke and calls help, at 3 it lowers
// shutters, at 1 it rages.
void DuelState::BossHit(Thief& t, TickResult* tr, FireResult* fr) {
  Ev("bossSoak", t.c, t.r);
  // Outside the normal mode the id stays empty, so it matches no stage below: no help is called,
  // and the shutter count is the general one.
  const std::string stageId = mode == "normal" ? std::string(CurStage().id) : "";
  switch (t.hp) {
    case 4:
    case 2: {
      const int hpLeft = t.hp;
      // The boss moves before BossHelp runs, so a minion is placed around the boss's new cell and
      // not the one it was hit on.
      BossVanish(t, hpLeft == 4 ? DuelData::BOSS_SMOKE : DuelData::BOSS_SMOKE_LAST);
      SetStatus(tr, fr, Loc::T("st.boss.smoke", {hpLeft, BossHelp(t, stageId, hpLeft)}), GOLD);
      break;
    }
    case 3: {
      BossVanish(t, DuelData::BOSS_SMOKE);
      const int placed =
          LowerShutters(stageId == "fab" ? DuelData::BOSS_SHUTTERS_FAB : DuelData::BOSS_SHUTTERS);
      SetStatus(tr, fr, Loc::T("st.boss.shutter", {placed}), GOLD);
      break;
    }
    case 1:
      t.frenzy = true;
      SetStatus(tr, fr, Loc::T("st.boss.frenzy"), RED);
      break;
    // Reached with more than 4 hp left, which a boss that starts at 5 never has after a hit.
    default:
      SetStatus(tr, fr, Loc::T("st.boss.hit", {t.hp}), GOLD);
      break;
  }
  // Runs after every phase. Taking the maximum keeps a longer stun that is already running from
  // being cut to 1.
  if (ArtFx("stun")) t.stun = std::max(t.stun, 1);
}

// The help a boss calls as it vanishes, by stage: a minion, a hologram decoy, or on the last stage
// each in turn; the text that names it, empty when none comes.
std::string DuelState::BossHelp(const Thief& boss, const std::string& stageId, int hpLeft) {
  std::string text;
  // On the lair stage the hp decides: 4 left brings a minion here, 2 left brings the decoy below.
  if (stageId == "school" || stageId == "summit" || (stageId == "lair" && hpLeft == 4)) {
    SpawnMinion(boss, false);
    text = Loc::T(stageId == "summit" ? "st.boss.assassin2" : "st.boss.minion");
  }
  if (stageId == "tech" || (stageId == "lair" && hpLeft == 2)) {
    SpawnMinion(boss, true);
    text = Loc::T("st.boss.holo");
  }
  return text;
}

// Up to `target` shutters on free inner cells, within 80 tries; how many came down.
int DuelState::LowerShutters(int target) {
  int placed = 0;
  // The cap on tries ends the loop on a crowded board, so the result can be below `target`, even
  // 0. BossHit shows the number that really came down.
  for (int tries = 0; tries < 80 && placed < target; ++tries) {
    const int c = Rand(6) + 1;
    const int r = Rand(6) + 1;
    const Cell p{c, r};
    const bool hasShutter = std::any_of(shutters.begin(), shutters.end(),
                                        [p](const Shutter& s) { return s.c == p.c && s.r == p.r; });
    if (IsWall(c, r) || IsDoor(c, r) || p == EMIT || p == BASKET || hasShutter || UnderThief(c, r)) continue;
    shutters.push_back({.c = c, .r = r, .phase = Rand(2)});
    ++placed;
  }
  return placed;
}

// Replaces the thief with up to two children, trying its own cell first and then its neighbours.
// The parent is erased before the search, otherwise UnderThief would report its own cell as
// occupied.
void DuelState::SplitThief(const ThiefPtr& t, TickResult* tr, FireResult* fr) {
  std::erase(robbers, t);
  const DistMap dm = Bfs(std::nullopt);
  std::vector<Cell> cells = {t->cell()};
  for (Dir d : DuelData::DIRS) cells.push_back(Step(t->cell(), d));
  int made = 0;
  auto child = [&](Cell at) {
    ThiefPtr kid = MakeThief(at.c, at.r);
    // One split fewer for each generation is what ends the chain. A thief with splits 2 yields two
    // children with 1, and those yield up to four with 0.
    kid->splits = t->splits - 1;
    kid->isSplitChild = true;
    robbers.push_back(kid);
    ++made;
  };
  for (Cell p : cells) {
    if (made >= 2) break;
    if (!OnBoard(p) || Blocked(p.c, p.r) || !dm.Has(p) || UnderThief(p.c, p.r)) continue;
    child(p);
  }
  // With no suitable cell, a single child still appears on the parent's cell without further
  // checks, so a split never simply deletes the thief.
  if (made == 0) child(t->cell());
  Ev("split", t->c, t->r);
  SetStatus(tr, fr, Loc::T("st.split", {RealCount()}), PURPLE);
}

// Gathers every free cell 1 to 4 steps from `near`, then draws once among them. When there is
// none, nothing is spawned and no event is sent.
void DuelState::SpawnMinion(const Thief& near, bool decoy) {
  std::vector<Cell> cands;
  for (int c = 0; c < N; ++c) {
    for (int r = 0; r < N; ++r) {
      const Cell p{c, r};
      const int d = Manhattan(p, near.cell());
      if (Blocked(c, r) || IsDoor(c, r) || IsLeader(c, r) || p == EMIT || p == BASKET || UnderThief(c, r) ||
          d < 1 || d > 4) {
        continue;
      }
      cands.push_back(p);
    }
  }
  if (cands.empty()) return;
  const Cell at = cands[static_cast<std::size_t>(Rand(static_cast<int>(cands.size())))];
  ThiefPtr minion = MakeThief(at.c, at.r);
  minion->decoy = decoy;
  if (!doors.empty()) {
    std::vector<int> reach;
    for (std::size_t i = 0; i < doors.size(); ++i) {
      // Searching from each door leaves only doors with a way to the spawn cell, and one of these
      // is drawn. If none connects, the target is door 0, which exists because the list is not
      // empty here.
      if (Bfs(doors[i]).Has(at)) reach.push_back(static_cast<int>(i));
    }
    minion->targetDoor =
        reach.empty() ? 0 : reach[static_cast<std::size_t>(Rand(static_cast<int>(reach.size())))];
  }
  robbers.push_back(minion);
  Ev("minion", at.c, at.r);
}

// Moves the boss to a random free cell more than 5 steps from the emitter, then lays fog around
// it. If no cell qualifies, the boss stays put and the fog falls around its present place.
void DuelState::BossVanish(Thief& t, int fogN) {
  std::vector<Cell> cands;
  for (int c = 0; c < N; ++c) {
    for (int r = 0; r < N; ++r) {
      const Cell p{c, r};
      if (Blocked(c, r) || IsDoor(c, r) || p == EMIT || p == BASKET || UnderThief(c, r) || IsLeader(c, r) ||
          Manhattan(p, EMIT) <= 5) {
        continue;
      }
      cands.push_back(p);
    }
  }
  if (!cands.empty()) {
    const Cell to = cands[static_cast<std::size_t>(Rand(static_cast<int>(cands.size())))];
    t.c = to.c;
    t.r = to.r;
    // Both values described progress from the cell just left. 99 is larger than any walking
    // distance on a board of 64 cells.
    t.bestDist = 99;
    t.staleness = 0;
    Ev("bossVanish", t.c, t.r);
  }
  int added = 0;
  for (int tries = 0; tries < 80 && added < fogN; ++tries) {
    // Offsets run from -2 to 2, so the fog lands in the 5 by 5 square centred on the boss, its own
    // cell included. Tries that hit an unsuitable or already fogged cell are lost, so fewer than
    // `fogN` may appear.
    const int dc = Rand(5) - 2;
    const int dr = Rand(5) - 2;
    const Cell p{t.c + dc, t.r + dr};
    if (!OnBoard(p) || IsWall(p.c, p.r) || IsDoor(p.c, p.r) || p == EMIT || IsFogCell(p.c, p.r)) continue;
    fog.push_back(p);
    ++added;
  }
}

// The flag makes repeated calls harmless: a second one would otherwise store the zeroed level as
// the retry level. For the same reason the old level is kept before it is cleared. Stage and loot
// are not changed.
void DuelState::BossFail() {
  if (bossFailed) return;
  bossFailed = true;
  CampaignState camp = LoadCamp();
  bossRetryLevel = camp.level;
  camp.level = 0;
  SaveCamp(camp);
}

void DuelState::DoCapture(TickResult* tr, FireResult* fr) {
  const int base = StageRewardVal();
  // With a base of 50, a recovered relic, Run.reward 2, Run.bonus 10 and no challenge, the bonus
  // is 30, the pay 100 and the total 140. A challenge multiplies only the pay, not the relic bonus
  // or Run.bonus.
  const int relicBonus = relicRecovered ? RoundEven(base * 0.6) : 0;
  const int mul = CHAL ? CHAL->rewardMul : 1;
  const int pay = RoundEven(Run.reward * base * mul);
  // The first cast makes the whole sum long long, so it cannot overflow before the clamp brings it
  // back into int range.
  const int reward = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(Run.bonus) + relicBonus + pay, INT_MIN, INT_MAX));
  // Paid before CaptureThief, which sets the money to the stage bonus when a stage ends. In the
  // other order the room's reward would be added on top of that settlement.
  AddMoney(reward);
  const CaptureOutcome outcome = CaptureThief();
  over = true;
  traps.clear();

  std::string status = outcome.msg;
  if (relicBonus > 0) status += Loc::T("st.relicbonus", {relicBonus});
  if (CHAL) status += " [" + CHAL->name() + " x" + std::to_string(CHAL->rewardMul) + "]";
  status += outcome.stageFinished ? Loc::T("st.settle", {outcome.stageBonus}) : Loc::T("st.reward", {reward});
  // Generic because the two result types share these field names but not a type. A null result is
  // skipped.
  auto fill = [&](auto* result) {
    if (!result) return;
    result->levelCleared = true;
    result->clearMsg = outcome.msg;
    result->clearBtn = outcome.btn;
    result->reward = reward;
    result->campaignDone = outcome.campaignDone;
    result->status = status;
    result->statusColor = std::string(GREEN);
  };
  fill(tr);
  fill(fr);
  if (outcome.campaignDone) {
    ResetRun();
  } else {
    // RerollCost grows with this count, so the next draft starts at the base price again.
    rerollCount = 0;
  }
  Run.autoIce = 0;
}

// Advances the saved campaign by one cleared room and returns the texts for it. Outside the normal
// mode it neither loads nor saves the campaign.
DuelState::CaptureOutcome DuelState::CaptureThief() {
  if (mode != "normal") {
    return {.msg = Loc::T("msg.rush.capture", {DuelData::REWARD}), .btn = Loc::T("btn.nextroom")};
  }
  CampaignState camp = LoadCamp();
  const auto& stages = DuelData::STAGES();
  // The finale saves a stage equal to STAGE_COUNT, one past the last entry, so the index has to be
  // clamped.
  const StageDef& stage =
      stages[static_cast<std::size_t>(std::clamp(camp.stage, 0, DuelData::STAGE_COUNT - 1))];
  ++camp.level;
  CaptureOutcome out{.msg = "", .btn = Loc::T("btn.nextlevel")};
  // `level` counts cleared rooms, so after the increment it is also the index of the next one. If
  // LEVELS were 5, going from 3 to 4 would name levels()[4], and going from 4 to 5 would finish
  // the stage.
  if (camp.level < StageDef::LEVELS) {
    out.msg = Loc::T("msg.levelclear", {stage.title(), camp.level, StageDef::LEVELS,
                                        stage.levels()[static_cast<std::size_t>(camp.level)]});
  } else {
    const std::string lootKey = stage.LootKey();
    // Loot is stored once per key, so replaying a stage does not raise the number shown in the
    // finale.
    if (std::find(camp.loot.begin(), camp.loot.end(), lootKey) == camp.loot.end())
      camp.loot.push_back(lootKey);
    ++camp.stage;
    camp.level = 0;
    BumpMaxStage(camp.stage);
    out.stageFinished = true;
    // `stage` has already moved on, so the stage just finished is one below it.
    out.stageBonus = DuelData::StageClearBonus(camp.stage - 1);
    SetMoney(out.stageBonus);
    if (camp.stage < DuelData::STAGE_COUNT) {
      out.msg = Loc::T("msg.stageclear",
                       {stage.title(), stage.loot(), stages[static_cast<std::size_t>(camp.stage)].title()});
      out.btn = Loc::T("btn.nextstage");
    } else {
      camp.done = true;
      out.msg = Loc::T("msg.finale", {static_cast<int>(camp.loot.size())});
      out.btn = Loc::T("btn.restart");
      out.campaignDone = true;
    }
  }
  SaveCamp(camp);
  return out;
}

}  // namespace Tessivar::Core
