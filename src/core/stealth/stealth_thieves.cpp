/*
 * Plays the thieves' part of a turn and keeps their alert state. ThiefPhase lets the thieves act,
 * spreads alerts to those nearby, cools them down and then ages ice and smoke, in that order. A
 * calm thief wanders or walks to a cell it investigates, while an alert one runs from the agent or
 * makes for the emergency exit and picks its lock. ThiefEnter can capture the thief and so remove
 * it from the list, after which the reference passed in must not be used.
 */
#include <algorithm>
#include <cstdlib>

#include "core/stealth/stealth_state.h"

namespace Tessivar::Core {

SThief* StealthState::FindThief(int id) {
  for (SThief& t : Thieves) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

void StealthState::ThiefPhase() {
  std::vector<int> order;
  for (const SThief& t : Thieves) order.push_back(t.id);
  // Ids are walked instead of references because a trap or an escape erases thieves from the
  // vector and shifts the rest, so each act looks its thief up again.
  for (int id : order) {
    const SThief* now = FindThief(id);
    if (!now) continue;
    // Counted when its own turn comes: a Dash thief alerted earlier in this phase runs twice.
    const int acts = now->alert && now->type == ThiefType::Dash ? 2 : 1;
    for (int k = 0; k < acts; ++k) {
      SThief* t = FindThief(id);
      if (Over || !t) break;
      ThiefAct(*t);
    }
  }

  // Nobody leaves the list during the spread, so indexes stay put; an alert raised here spreads on
  // only from thieves later in the order.
  for (std::size_t a = 0; a < Thieves.size(); ++a) {
    if (!Thieves[a].alert) continue;
    for (SThief& b : Thieves) {
      if (!b.alert && Manh(Thieves[a].c, Thieves[a].r, b.c, b.r) <= 2) AlertThief(b, false);
    }
  }

  CoolDown();

  for (int i = static_cast<int>(Ice.size()) - 1; i >= 0; --i) {
    if (--Ice[i].ttl <= 0) Ice.erase(Ice.begin() + i);
  }
  // Walking backwards keeps an erase from skipping an entry, and both vectors lose the same index
  // so that each cell keeps its own countdown.
  for (int i = static_cast<int>(Smoke.size()) - 1; i >= 0; --i) {
    if (--smokeTtl[i] <= 0) {
      Smoke.erase(Smoke.begin() + i);
      smokeTtl.erase(smokeTtl.begin() + i);
    }
  }
}

void StealthState::ThiefAct(SThief& t) {
  // Entering the exit sets lockLeft to TU.unlock. From 3, the next two acts leave 2 and 1 and the
  // third escapes. EscapeThief may erase this thief, so t is not touched afterwards.
  if (t.lockLeft >= 0) {
    t.dir = 0;
    const int before = t.lockLeft;
    t.lockLeft -= 1;
    if (before <= 1) {
      EscapeThief(t);
    } else {
      SEv e("picking");
      e.c = t.c;
      e.r = t.r;
      e.n = t.lockLeft;
      Ev(std::move(e));
    }
    return;
  }
  if (!t.alert) {
    if (Sees(t)) {
      AlertThief(t, false);
    } else {
      WanderOrInvestigate(t);
      return;
    }
  }
  if (t.type == ThiefType::Bruiser && Manh(t.c, t.r, agC, agR) == 1) {
    // The agent is pushed one cell straight on: a thief at (2,3) and an agent at (3,3) give (4,3).
    // If that cell is not free, the thief goes on to flee.
    const int tc = 2 * agC - t.c, tr = 2 * agR - t.r;
    if (InGrid(tc, tr) && !Solid(tc, tr) && !ThiefAt(tc, tr)) {
      t.dir = DirIndex(agC - t.c, agR - t.r);
      AgentEnter(tc, tr);
      Ev("shove", tc, tr);
      return;
    }
  }
  if (t.type == ThiefType::Blink) {
    t.blk += 1;
    // Every third alert act that gets this far tries a jump. It sets the position without
    // ThiefEnter, so cells with a trap, portal or door are left out. With nowhere to land, the
    // thief runs as usual.
    if (t.blk % 3 == 0) {
      std::vector<SPt> landing;
      for (int c = 0; c < SG::N; ++c) {
        for (int r = 0; r < SG::N; ++r) {
          if (PassThief(c, r) && !TrapAt(c, r) && PortalAt(c, r) < 0 && !IsDoor(c, r) &&
              Manh(c, r, agC, agR) >= 3) {
            landing.emplace_back(c, r);
          }
        }
      }
      if (!landing.empty()) {
        const SPt to = landing[Rand(static_cast<int>(landing.size()))];
        Ev("blink", to.c, to.r);
        t.c = to.c;
        t.r = to.r;
        return;
      }
    }
  }
  FleeOrHead(t);
}

void StealthState::WanderOrInvestigate(SThief& t) {
  if (!t.Investigating()) {
    // One draw decides the act: below 0.45 a step, from there up to 0.8 a random facing, otherwise
    // nothing.
    const double u = rng->Next();
    if (u < 0.45) {
      std::vector<int> ways;
      for (int k = 0; k < 4; ++k) {
        const int c = t.c + SG::DIRS[k][0], r = t.r + SG::DIRS[k][1];
        if (PassThief(c, r) && !IsDoor(c, r)) ways.push_back(k);
      }
      if (!ways.empty()) {
        const int k = ways[Rand(static_cast<int>(ways.size()))];
        ThiefMoveTo(t, t.c + SG::DIRS[k][0], t.r + SG::DIRS[k][1], k);
      }
    } else if (u < 0.8) {
      t.dir = Rand(4);
    }
    return;
  }
  if (t.c == t.investC && t.r == t.investR) {
    t.linger += 1;
    if (t.linger > TU.linger) {
      t.linger = 0;
      const int c = t.investC, r = t.investR;
      t.investC = t.investR = -1;
      Ev("investDone", c, r);
    }
    return;
  }
  // Distances are measured from the target, so a neighbour with a smaller value than the thief's
  // own is a step nearer. Without one the search is dropped.
  const StealthDist m = Bfs(t.investC, t.investR);
  const std::optional<int> own = D(m, t.c, t.r);
  int best = -1, bestD = 0;
  for (int k = 0; k < 4; ++k) {
    const int c = t.c + SG::DIRS[k][0], r = t.r + SG::DIRS[k][1];
    if (!PassThief(c, r)) continue;
    const std::optional<int> d = D(m, c, r);
    if (!d || (own && *d >= *own)) continue;
    if (best < 0 || *d < bestD) {
      best = k;
      bestD = *d;
    }
  }
  if (best < 0) {
    t.investC = t.investR = -1;
    return;
  }
  ThiefMoveTo(t, t.c + SG::DIRS[best][0], t.r + SG::DIRS[best][1], best);
}

void StealthState::FleeOrHead(SThief& t) {
  const StealthDist fromAgent = Bfs(agC, agR);
  const int ac = agC, ar = agR;
  // The agent's cell is refused so that the way to the exit never leads through the agent. Escape
  // must hold a cell here.
  const StealthDist toExit = Bfs(Escape->c, Escape->r, [ac, ar](int c, int r) { return c == ac && r == ar; });
  const std::optional<int> ownA = D(fromAgent, t.c, t.r);
  const std::optional<int> ownE = D(toExit, t.c, t.r);
  const bool heading = ownA && ownE && *ownE < *ownA;

  int best = -1;
  double bestScore = 0;
  for (int k = 0; k < 4; ++k) {
    const int c = t.c + SG::DIRS[k][0], r = t.r + SG::DIRS[k][1];
    if (!PassThief(c, r)) continue;
    const std::optional<int> dist = heading ? D(toExit, c, r) : D(fromAgent, c, r);
    if (!dist) continue;
    const int key = heading ? *dist : -*dist;
    // The lowest score wins, which is why the distance from the agent is negated. For draws
    // between 0 and 1 the noise stays below one step, so it only splits ties: distances 5 and 3
    // score near -5 and -3.
    const double score = key + rng->Next() * 0.3;
    if (best < 0 || score < bestScore) {
      best = k;
      bestScore = score;
    }
  }
  const int bc = best < 0 ? 0 : t.c + SG::DIRS[best][0];
  const int br = best < 0 ? 0 : t.r + SG::DIRS[best][1];
  // A fleeing thief whose best step leads nearer to the agent stays put and turns to face it. The
  // dereference holds because fleeing picks best only among cells that fromAgent reached.
  const bool cornered = best < 0 || (!heading && ownA && *D(fromAgent, bc, br) < *ownA);
  if (cornered) {
    const int dx = agC - t.c, dy = agR - t.r;
    if (std::abs(dy) > std::abs(dx)) {
      t.dir = dy > 0 ? 1 : 3;
    } else {
      t.dir = dx > 0 ? 0 : 2;
    }
    return;
  }
  ThiefMoveTo(t, bc, br, best);
}

bool StealthState::ThiefMoveTo(SThief& t, int c, int r, int d) {
  t.dir = d;
  // True means the thief was caught or began on the lock. After a catch t no longer refers to it,
  // so the belt step must not run.
  if (ThiefEnter(t, c, r)) return true;
  const SBelt* belt = BeltAt(t.r);
  if (!belt) return false;
  const int nc = t.c + belt->dir;
  if (!PassThief(nc, t.r)) return false;
  return ThiefEnter(t, nc, t.r);
}

bool StealthState::ThiefEnter(SThief& t, int c, int r) {
  t.c = c;
  t.r = r;
  if (const SPt* trap = TrapAt(c, r)) {
    Traps.erase(Traps.begin() + (trap - Traps.data()));
    Capture(t, "trap");
    return true;
  }
  if (const int i = PortalAt(c, r); i >= 0) {
    const SPt other = Portals[1 - i];
    if (!ThiefAt(other.c, other.r) && !(other.c == agC && other.r == agR)) {
      t.c = other.c;
      t.r = other.r;
      Ev("warp", t.c, t.r);
    }
  }
  if (t.alert && Same(Escape, t.c, t.r) && t.lockLeft < 0) {
    t.lockLeft = TU.unlock;
    SEv e("picking");
    e.c = t.c;
    e.r = t.r;
    e.n = t.lockLeft;
    Ev(std::move(e));
    return true;
  }
  return false;
}

int StealthState::DirIndex(int dc, int dr) {
  for (int i = 0; i < 4; ++i) {
    if (SG::DIRS[i][0] == dc && SG::DIRS[i][1] == dr) return i;
  }
  return 0;
}

bool StealthState::Sees(const SThief& t) const {
  if (HideAt(agC, agR)) return false;
  // An adjacent agent is noticed in any direction, even in smoke. Farther off, smoke stops the
  // line before its own cell is tested.
  if (Manh(t.c, t.r, agC, agR) == 1) return true;
  int c = t.c + SG::DIRS[t.dir][0], r = t.r + SG::DIRS[t.dir][1];
  while (InGrid(c, r) && !Solid(c, r) && !SmokeAt(c, r)) {
    if (c == agC && r == agR) return true;
    c += SG::DIRS[t.dir][0];
    r += SG::DIRS[t.dir][1];
  }
  return false;
}

std::vector<SPt> StealthState::ViewCells(const SThief& t) const {
  std::vector<SPt> cells;
  for (const auto& d : SG::DIRS) {
    const int c = t.c + d[0], r = t.r + d[1];
    if (InGrid(c, r) && !Solid(c, r)) cells.emplace_back(c, r);
  }
  int c = t.c + SG::DIRS[t.dir][0], r = t.r + SG::DIRS[t.dir][1];
  while (InGrid(c, r) && !Solid(c, r) && !SmokeAt(c, r)) {
    cells.emplace_back(c, r);
    c += SG::DIRS[t.dir][0];
    r += SG::DIRS[t.dir][1];
  }
  return cells;
}

void StealthState::AlertThief(SThief& t, bool silent) {
  // Heat is renewed even for a thief already alert, but the event and the smoke come only on the
  // change from calm.
  t.heat = TU.heat;
  if (t.alert) return;
  t.alert = true;
  EverAlert = true;
  if (!silent) Ev("alert", t.c, t.r);
  if (t.type == ThiefType::Smoke) SpawnSmoke(t.c, t.r);
}

void StealthState::AlertNear(int c, int r, int range) {
  for (SThief& t : Thieves) {
    if (Manh(t.c, t.r, c, r) <= range) AlertThief(t, false);
  }
}

void StealthState::AlertAll() {
  for (SThief& t : Thieves) AlertThief(t, true);
  Ev("alarm");
}

void StealthState::SpawnSmoke(int c, int r) {
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      const int sc = c + dc, sr = r + dr;
      if (!InGrid(sc, sr) || Solid(sc, sr) || SmokeAt(sc, sr)) continue;
      Smoke.emplace_back(sc, sr);
      smokeTtl.push_back(5);
    }
  }
  Ev("smoke", c, r);
}

void StealthState::CoolDown() {
  for (SThief& t : Thieves) {
    if (!t.alert) continue;
    if (Sees(t)) {
      t.heat = TU.heat;
      continue;
    }
    // With TU.heat at 3, a thief that cannot see the agent goes 2, 1, 0 and calms in the third
    // phase, losing any progress on the lock.
    t.heat -= 1;
    if (t.heat > 0) continue;
    t.alert = false;
    t.heat = 0;
    t.investC = t.investR = -1;
    if (t.lockLeft >= 0) {
      t.lockLeft = -1;
      Ev("giveUp", t.c, t.r);
    } else {
      Ev("calm", t.c, t.r);
    }
  }
}

}  // namespace Tessivar::Core
