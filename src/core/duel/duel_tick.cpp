// The thieves' clock: bombs burn, ice melts, every thief takes its step, thieves meet guards, decoys
// leave, traps spring, and the room ends when the last thief is caught or one gets out.
#include <algorithm>

#include "core/duel/duel_cells.h"
#include "core/duel/duel_state.h"
#include "core/duel/duel_status.h"
#include "core/text/loc.h"

namespace Tessivar::Core {

using DuelCells::Manhattan;
using DuelStatus::ORANGE;
using DuelStatus::RED;

// The order matters: ice that runs out opens its cell before the thieves walk, and arrivals are
// only noted during the walk, then judged once everyone has moved and the traps have sprung.
TickResult DuelState::RobberTick() {
  TickResult result;
  TickBombs(result);  // fuses burn even after the room has ended
  if (over) return result;
  MeltIce();
  ++tickNo;
  const Arrivals arrivals = MoveThieves();
  ResolveGuardMeetings();
  LetDecoysOut();
  SpringTraps(result);
  EndOnArrivals(result, arrivals);
  return result;
}

void DuelState::ResolveGuardMeetings() {
  // Going backwards lets a guard be erased without skipping one not yet visited.
  for (std::size_t i = guards.size(); i-- > 0;) {
    const Cell g = guards[i];
    // A distance of 1 or less covers the guard's own cell and its four neighbours; decoys count as
    // well.
    const auto killer = std::find_if(robbers.begin(), robbers.end(),
                                     [g](const ThiefPtr& t) { return Manhattan(t->cell(), g) <= 1; });
    if (killer == robbers.end()) continue;
    guards.erase(guards.begin() + static_cast<std::ptrdiff_t>(i));
    // The corpse blocks its cell, so later distance maps lead around it.
    corpses.push_back(g);
    (*killer)->stun = 1;
    Ev("guardDown", g.c, g.r);
  }
}

// A bomb with ttl 2 burns to 1 on the first tick and goes off on the second. The blast is a
// square: R = 1 covers 9 cells, and those off the board simply match nothing.
void DuelState::TickBombs(TickResult& result) {
  bool boom = false;
  for (std::size_t i = bombs.size(); i-- > 0;) {
    Bomb& bomb = bombs[i];
    if (--bomb.ttl > 0) continue;
    // Copied because the erase below invalidates the reference.
    const Bomb b = bomb;
    bombs.erase(bombs.begin() + static_cast<std::ptrdiff_t>(i));
    const int R = Run.blastR;
    for (int dc = -R; dc <= R; ++dc) {
      for (int dr = -R; dr <= R; ++dr) {
        const Cell p{b.c + dc, b.r + dr};
        std::erase(WALLS, p);
        for (const ThiefPtr& t : robbers) {
          if (t->cell() == p && !t->decoy) {
            // The larger value wins, so a blast never shortens a longer stun.
            t->stun = std::max(t->stun, BOMB_STUN);
            t->limp = true;
          }
        }
      }
    }
    Ev("bombBoom", b.c, b.r);
    boom = true;
  }
  if (boom) {
    result.status = Loc::T("st.bomb");
    result.statusColor = std::string(ORANGE);
  }
}

void DuelState::MeltIce() {
  for (IceWall& ice : iceWalls) --ice.ttl;
  std::erase_if(iceWalls, [](const IceWall& ice) { return ice.ttl <= 0; });
}

DuelState::Arrivals DuelState::MoveThieves() {
  Arrivals arrivals;
  // The walk goes over a copy, so changes to robbers on the way cannot upset the loop, and the
  // shared pointers keep each thief alive.
  const std::vector<ThiefPtr> moving = robbers;
  const bool warehouseBoss = mode == "normal" && CurStage().id == "warehouse";
  for (const ThiefPtr& tp : moving) {
    Thief& t = *tp;
    // A stun of 2 costs two whole ticks, during which the blink countdown stands still too.
    if (t.stun >= 1) {
      --t.stun;
      continue;
    }
    if (t.blink) {
      // The jump takes the place of this tick's step.
      if (--t.blinkCd <= 0) {
        BlinkThief(t);
        t.blinkCd = DuelData::BLINK_STEPS;
        continue;
      }
    }
    const Cell before = t.cell();
    WalkThief(t, arrivals);
    const bool moved = !(t.cell() == before);
    // A limping thief rests one tick after each tick in which it moved: step, rest, step.
    if (t.limp && moved) t.stun = std::max(t.stun, 1);
    // Cells already in fog are left out, because the trail later erases its old cells from fog and
    // would take fog it had not laid.
    if (t.boss && mode == "normal" && moved && warehouseBoss && !IsDoor(before.c, before.r) &&
        !(before == EMIT) && !IsFogCell(before.c, before.r)) {
      LeaveFogTrail(before);
    }
  }
  return arrivals;
}

void DuelState::WalkThief(Thief& t, Arrivals& arrivals) {
  const std::vector<Beam> noBeams;
  const std::vector<Beam>& beams = lastSim ? lastSim->beams : noBeams;
  bool reached = RobberStep(t, beams);
  // The second step is skipped once the first has reached the goal, so the thief does not walk on
  // from there.
  if (!reached && t.frenzy) reached = RobberStep(t, beams);
  if (!reached) return;
  if (t.decoy) {
    // Only flagged here; LetDecoysOut removes it after the walk, and a decoy's arrival never ends
    // the room.
    t.outFlag = true;
  } else if (t.boss && Manhattan(t.cell(), EMIT) <= 1 && !IsDoor(t.c, t.r)) {
    // A boss that arrives beside the emitter, but not on a door, brings it down instead of
    // escaping.
    arrivals.emitterDown = true;
  } else {
    arrivals.escaped = true;
    // Or-ed, so a later thief without the relic does not clear the mark.
    arrivals.relic = arrivals.relic || t.carrier;
  }
}

void DuelState::LeaveFogTrail(Cell left) {
  fog.push_back(left);
  bossTrail.push_back(left);
  // The oldest cell goes first and leaves both lists, which keeps the fog in step with the trail.
  while (bossTrail.size() > static_cast<std::size_t>(DuelData::BOSS_TRAIL)) {
    const Cell old = bossTrail.front();
    bossTrail.erase(bossTrail.begin());
    std::erase(fog, old);
  }
}

void DuelState::LetDecoysOut() {
  std::vector<ThiefPtr> kept;
  for (const ThiefPtr& t : robbers) {
    if (t->outFlag) {
      Ev("decoyOut", t->c, t->r);
    } else {
      kept.push_back(t);
    }
  }
  robbers = std::move(kept);
}

void DuelState::SpringTraps(TickResult& result) {
  for (std::size_t i = traps.size(); i-- > 0;) {
    const Cell trap = traps[i];
    const ThiefPtr t = ThiefAt(trap.c, trap.r);
    // A decoy leaves the trap armed; a real thief uses it up.
    if (!t || t->decoy) continue;
    traps.erase(traps.begin() + static_cast<std::ptrdiff_t>(i));
    t->limp = true;
    // Set after this tick's walk, so a stun of 2 costs the next two ticks. The limp remains
    // afterwards.
    t->stun = std::max(t->stun, TRAP_STUN);
    Ev("trap", t->c, t->r);
    result.status = Loc::T("st.trap");
    result.statusColor = std::string(ORANGE);
  }
}

void DuelState::EndOnArrivals(TickResult& result, const Arrivals& arrivals) {
  const bool normal = mode == "normal";
  // The cases exclude each other: with no real thief left the room is won, and a fallen emitter
  // outranks an escape in the same tick.
  if (RealCount() == 0) {
    DoCapture(&result, nullptr);
  } else if (arrivals.emitterDown) {
    EmitterDown(result, normal);
  } else if (arrivals.escaped) {
    ThiefOut(result, normal, arrivals.relic);
  }
}

void DuelState::EmitterDown(TickResult& result, bool normal) {
  result.agentDown = true;
  if (bossActive) BossFail();
  // Capped at the balance, so the fine never exceeds what the wallet holds.
  const int fine = std::min(Money(), DuelData::EMITTER_DOWN_FINE);
  if (normal) AddMoney(-fine);
  over = true;
  result.status = Loc::T(bossActive ? "st.emitdown.boss" : "st.emitdown", {fine});
  result.statusColor = std::string(RED);
}

void DuelState::ThiefOut(TickResult& result, bool normal, bool relicMark) {
  result.escaped = true;
  result.relicFled = relicMark;
  if (bossActive && normal) BossFail();
  // The relic's fine is taken before the escape fine is worked out, so the second is capped by
  // what is left: if the first empties the wallet, the second is 0.
  result.relicFine = relicMark ? std::min(Money(), DuelData::RELIC_FINE) : 0;
  if (result.relicFine > 0) AddMoney(-result.relicFine);
  const int fine = normal ? std::min(Money(), DuelData::ESCAPE_FINE) : 0;
  if (fine > 0) AddMoney(-fine);
  over = true;
  // The first match picks the text. A failed boss comes before the relic, so its text also gets
  // the sum of both fines.
  if (!normal) {
    result.status = Loc::T("st.fled.rush");
  } else if (bossFailed) {
    result.status = Loc::T("st.fled.boss", {fine + result.relicFine});
  } else if (relicMark) {
    result.status = Loc::T("st.fled.relic", {fine + result.relicFine});
  } else if (assassinMode) {
    result.status = Loc::T("st.fled.assassin", {fine});
  } else {
    result.status = Loc::T("st.fled", {fine});
  }
  result.statusColor = std::string(RED);
}

}  // namespace Tessivar::Core
