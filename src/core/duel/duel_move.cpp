// The thieves' step, with the move choice that dodges the beam, and the room's smaller clocks.
#include <algorithm>
#include <cstdlib>

#include "core/duel/duel_cells.h"
#include "core/duel/duel_state.h"
#include "core/duel/duel_status.h"
#include "core/text/loc.h"

namespace Tessivar::Core {

namespace {

using DuelCells::Index;
using DuelCells::Manhattan;
using DuelCells::OnBoard;
using DuelStatus::ORANGE;
using DuelStatus::RED;

struct Candidate {
  Cell cell;
  int d = 0;
  double score = 0;
  bool lane = false;
};

void SortByScore(std::vector<Candidate>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
}

}  // namespace

double DuelState::Evasion() const {
  if (mode == "rush") return 0.65;
  if (mode != "normal") return 0.35;
  const CampaignState camp = LoadCamp();
  const int s = camp.done ? 9 : camp.stage;
  const int l = std::clamp(camp.level, 0, 9);
  const double e = CHAL ? CHAL->ev : 0;
  const double base = s < 5 ? 0.15 + 0.14 * s : 0.76 + 0.06 * (s - 5);
  const double cap = assassinMode ? EV_MAX_ASSASSIN : EV_MAX;
  return std::min(cap, base + l * 0.02 + e);
}

int DuelState::Exposure(int c, int r) const {
  int open = 0;
  for (Dir d : DuelData::DIRS) {
    Cell p{c, r};
    while (true) {
      p = Step(p, d);
      if (!OnBoard(p)) {
        ++open;
        break;
      }
      if (Blocked(p.c, p.r)) break;
    }
  }
  return open;
}

void DuelState::GrabRelic(Thief& t) {
  relicTaken = true;
  for (const ThiefPtr& p : robbers) {
    if (p.get() == &t) relicCarrier = p;
  }
  t.carrier = true;
  t.bestDist = 99;
  t.staleness = 0;
  Ev("relicGrab", relic->c, relic->r);
}

bool DuelState::RobberStep(Thief& t, const std::vector<Beam>& beams) {
  const double ev = Evasion();
  const double distW = 30 - 14 * ev;
  const double coverW = 18 * ev + 4;
  const double litW = 20 * ev + 3;
  const double laneW = 24 * ev + 12;
  const double stallPen = 26 - 16 * ev;
  const double jitter = std::max(JITTER_BASE, 14 * ev);

  std::bitset<64> lit;
  for (const Beam& b : beams) {
    for (Cell p : b.path) {
      if (OnBoard(p)) lit[Index(p)] = true;
    }
  }

  const bool forRelic = relic.has_value() && !relicTaken && !t.decoy;
  const bool rushing = !forRelic && t.boss && !assassinMode && Bfs(EMIT).Has(t.c, t.r);
  DistMap dm;
  if (forRelic) {
    dm = Bfs(*relic);
  } else if (assassinMode) {
    dm = Bfs(std::nullopt);
  } else if (rushing) {
    dm = Bfs(EMIT);
  } else if (!doors.empty()) {
    const int n = static_cast<int>(doors.size());
    dm = Bfs(doors[static_cast<std::size_t>(std::clamp(t.targetDoor, 0, n - 1))]);
  } else {
    dm = Bfs(std::nullopt);
  }
  if (!forRelic && !rushing && !assassinMode && !dm.Has(t.c, t.r)) dm = Bfs(std::nullopt);
  const std::optional<int> cur = dm.Get(t.c, t.r);

  std::bitset<64> lane;
  {
    Level level;
    level.n = 8;
    level.emitters = {{.c = EMIT.c, .r = EMIT.r, .dir = EMIT_DIR}};
    level.walls = WALLS;
    for (const Beam& b : Engine::Simulate(level, 0).beams) {
      for (Cell p : b.path) {
        if (OnBoard(p)) lane[Index(p)] = true;
      }
    }
  }

  auto collect = [&](bool fp, bool relaxed) {
    std::vector<Candidate> out;
    for (Dir dir : DuelData::DIRS) {
      const Cell n = Step(t.cell(), dir);
      if (!OnBoard(n) || Blocked(n.c, n.r)) continue;
      const ThiefPtr other = ThiefAt(n.c, n.r);
      if (other && other.get() != &t) continue;
      if (!CanPass(t.c, t.r, n.c, n.r) || !dm.Has(n)) continue;
      const int d = dm.At(n);
      if (!relaxed && cur && d > *cur + 1) continue;
      if (fp && d >= t.bestDist) continue;
      const bool onLane = lane[Index(n)];
      double score = distW * d + coverW * Exposure(n.c, n.r);
      if (lit[Index(n)]) score += litW;
      if (onLane) score += laneW * (rushing ? (d < 4 ? 0.0 : 0.5) : 1.0);
      if (cur && d >= *cur) score += stallPen;
      const auto belt = std::find_if(belts.begin(), belts.end(), [&n](const Belt& b) { return b.r == n.r; });
      if (belt != belts.end()) {
        const Cell b{n.c + belt->dir, n.r};
        if (OnBoard(b) && dm.Has(b) && dm.At(b) > d) score += 22.0 * (dm.At(b) - d);
      }
      score += rng->Next() * jitter;
      out.push_back({.cell = n, .d = d, .score = score, .lane = onLane});
    }
    return out;
  };
  auto withoutLane = [](const std::vector<Candidate>& list) {
    std::vector<Candidate> out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out),
                 [](const Candidate& c) { return !c.lane; });
    return out;
  };

  std::vector<Candidate> source = collect(t.staleness > 2, false);
  if (source.empty()) source = collect(false, false);

  std::vector<Candidate> pick;
  if (rushing) {
    pick = source;
  } else {
    const std::vector<Candidate> off = withoutLane(source);
    if (!lane[Index(t.cell())]) {
      if (tickNo <= EARLY_LANE_TICKS) {
        pick = off;
      } else {
        const bool closerOff =
            cur && std::any_of(off.begin(), off.end(), [&](const Candidate& c) { return c.d < *cur; });
        const bool closerLane = cur && std::any_of(source.begin(), source.end(),
                                                   [&](const Candidate& c) { return c.lane && c.d < *cur; });
        pick = (closerLane && !closerOff) || off.empty() ? source : off;
      }
    } else {
      pick = off;
      if (pick.empty()) pick = withoutLane(collect(false, true));
      if (pick.empty()) pick = source;
    }
  }
  if (pick.empty()) return false;

  SortByScore(pick);
  const Candidate& best = pick.front();
  if (best.d < t.bestDist) {
    t.bestDist = best.d;
    t.staleness = 0;
  } else {
    ++t.staleness;
  }
  t.c = best.cell.c;
  t.r = best.cell.r;

  if (forRelic) {
    if (t.cell() == *relic) GrabRelic(t);
    return false;
  }
  if (rushing) return Manhattan(t.cell(), EMIT) < 2;
  return ReachedGoal(t, dm);
}

void DuelState::BlinkThief(Thief& t) {
  const DistMap dm = Bfs(std::nullopt);
  const int d = dm.Get(t.c, t.r).value_or(99);
  std::vector<Cell> landing, near;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const Cell p{c, r};
      if (Blocked(c, r) || !dm.Has(p) || dm.At(p) < 2 || p == EMIT || IsDoor(c, r)) continue;
      // Its own cell counts as free only when nobody else stands there too.
      if (std::any_of(robbers.begin(), robbers.end(),
                      [&](const ThiefPtr& o) { return o.get() != &t && o->cell() == p; })) {
        continue;
      }
      landing.push_back(p);
      if (dm.At(p) >= d - 1 && dm.At(p) <= d) near.push_back(p);
    }
  }
  const std::vector<Cell>& from = near.empty() ? landing : near;
  if (from.empty()) return;
  const Cell to = from[static_cast<std::size_t>(Rand(static_cast<int>(from.size())))];
  Ev("blinkOut", t.c, t.r);
  t.c = to.c;
  t.r = to.r;
  t.bestDist = 99;
  Ev("blinkIn", t.c, t.r);
}

void DuelState::ResolveGuardMeetings() {
  for (std::size_t i = guards.size(); i-- > 0;) {
    const Cell g = guards[i];
    const auto killer = std::find_if(robbers.begin(), robbers.end(),
                                     [g](const ThiefPtr& t) { return Manhattan(t->cell(), g) <= 1; });
    if (killer == robbers.end()) continue;
    guards.erase(guards.begin() + static_cast<std::ptrdiff_t>(i));
    corpses.push_back(g);
    (*killer)->stun = 1;
    Ev("guardDown", g.c, g.r);
  }
}

void DuelState::TickBombs(TickResult& result) {
  bool boom = false;
  for (std::size_t i = bombs.size(); i-- > 0;) {
    Bomb& bomb = bombs[i];
    if (--bomb.ttl > 0) continue;
    const Bomb b = bomb;
    bombs.erase(bombs.begin() + static_cast<std::ptrdiff_t>(i));
    const int R = Run.blastR;
    for (int dc = -R; dc <= R; ++dc) {
      for (int dr = -R; dr <= R; ++dr) {
        const Cell p{b.c + dc, b.r + dr};
        std::erase(WALLS, p);
        for (const ThiefPtr& t : robbers) {
          if (t->cell() == p && !t->decoy) {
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

TickResult DuelState::RobberTick() {
  TickResult result;
  TickBombs(result);  // fuses burn even after the room has ended
  if (over) return result;

  for (IceWall& ice : iceWalls) --ice.ttl;
  std::erase_if(iceWalls, [](const IceWall& ice) { return ice.ttl <= 0; });

  ++tickNo;
  bool escaped = false, relicMark = false, emitterDown = false;
  const std::vector<Beam> noBeams;
  const std::vector<ThiefPtr> moving = robbers;
  const bool warehouseBoss = mode == "normal" && CurStage().id == "warehouse";
  for (const ThiefPtr& tp : moving) {
    Thief& t = *tp;
    if (t.stun >= 1) {
      --t.stun;
      continue;
    }
    if (t.blink) {
      if (--t.blinkCd <= 0) {
        BlinkThief(t);
        t.blinkCd = 3;
        continue;
      }
    }
    const Cell before = t.cell();
    const std::vector<Beam>& beams = lastSim ? lastSim->beams : noBeams;
    bool reached = RobberStep(t, beams);
    if (!reached && t.frenzy) reached = RobberStep(t, beams);
    if (reached) {
      if (t.decoy) {
        t.outFlag = true;
      } else if (t.boss && Manhattan(t.cell(), EMIT) <= 1 && !IsDoor(t.c, t.r)) {
        emitterDown = true;
      } else {
        escaped = true;
        relicMark = relicMark || t.carrier;
      }
    }
    const bool moved = !(t.cell() == before);
    if (t.limp && moved) t.stun = std::max(t.stun, 1);
    if (t.boss && mode == "normal" && moved && warehouseBoss && !IsDoor(before.c, before.r) &&
        !(before == EMIT) && !IsFogCell(before.c, before.r)) {
      fog.push_back(before);
      bossTrail.push_back(before);
      while (bossTrail.size() > 5) {
        const Cell old = bossTrail.front();
        bossTrail.erase(bossTrail.begin());
        std::erase(fog, old);
      }
    }
  }

  ResolveGuardMeetings();

  std::vector<ThiefPtr> kept;
  for (const ThiefPtr& t : robbers) {
    if (t->outFlag) {
      Ev("decoyOut", t->c, t->r);
    } else {
      kept.push_back(t);
    }
  }
  robbers = std::move(kept);

  for (std::size_t i = traps.size(); i-- > 0;) {
    const Cell trap = traps[i];
    const ThiefPtr t = ThiefAt(trap.c, trap.r);
    if (!t || t->decoy) continue;
    traps.erase(traps.begin() + static_cast<std::ptrdiff_t>(i));
    t->limp = true;
    t->stun = std::max(t->stun, TRAP_STUN);
    Ev("trap", t->c, t->r);
    result.status = Loc::T("st.trap");
    result.statusColor = std::string(ORANGE);
  }

  const bool normal = mode == "normal";
  if (RealCount() == 0) {
    DoCapture(&result, nullptr);
  } else if (emitterDown) {
    result.agentDown = true;
    if (bossActive) BossFail();
    const int fine = std::min(Money(), 300);
    if (normal) AddMoney(-fine);
    over = true;
    result.status = Loc::T(bossActive ? "st.emitdown.boss" : "st.emitdown", {fine});
    result.statusColor = std::string(RED);
  } else if (escaped) {
    result.escaped = true;
    result.relicFled = relicMark;
    if (bossActive && normal) BossFail();
    result.relicFine = relicMark ? std::min(Money(), 250) : 0;
    if (result.relicFine > 0) AddMoney(-result.relicFine);
    const int fine = normal ? std::min(Money(), 200) : 0;
    if (fine > 0) AddMoney(-fine);
    over = true;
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
  return result;
}

void DuelState::BeltTick() {
  if (over) return;
  auto beltOn = [this](int row) -> const Belt* {
    const Belt* found = nullptr;
    for (const Belt& b : belts) {
      if (b.r == row) found = &b;
    }
    return found;
  };
  for (Package& p : packages) {
    const Belt* b = beltOn(p.r);
    if (!b) continue;
    p.c += b->dir;
    if (p.c > b->c1) p.c = b->c0;
    if (p.c < b->c0) p.c = b->c1;
  }
  for (const ThiefPtr& t : robbers) {
    const Belt* b = beltOn(t->r);
    if (!b) continue;
    const Cell to{t->c + b->dir, t->r};
    if (!OnBoard(to) || Blocked(to.c, to.r) || !CanPass(t->c, t->r, to.c, to.r)) continue;
    const ThiefPtr other = ThiefAt(to.c, to.r);
    if (other && other != t) continue;
    t->c = to.c;
  }
}

void DuelState::ShutterTick() {
  if (over) return;
  lastSim.reset();
  ++shutterCounter;
}

void DuelState::ChamTick() {
  if (over) return;
  for (const ThiefPtr& t : robbers) {
    if (!t->chameleon) continue;
    switch (t->color) {
      case 'R':
        t->color = 'G';
        break;
      case 'G':
        t->color = 'B';
        break;
      default:
        t->color = 'R';
        break;
    }
  }
}

void DuelState::MoveWander(Cell& e, bool isGuardNpc) {
  if (rng->Next() < 0.25) return;
  const std::vector<Dir> dirs = Shuffle(std::vector<Dir>(DuelData::DIRS.begin(), DuelData::DIRS.end()));
  for (Dir d : dirs) {
    const Cell q = Step(e, d);
    if (!OnBoard(q) || IsWall(q.c, q.r) || IsLeader(q.c, q.r) || IsCorpse(q.c, q.r) || IsDoor(q.c, q.r) ||
        q == EMIT || q == BASKET) {
      continue;
    }
    if (std::any_of(guards.begin(), guards.end(), [&](const Cell& g) { return &g != &e && g == q; }))
      continue;
    if (!isGuardNpc) {
      if (std::any_of(civilians.begin(), civilians.end(),
                      [&](const Cell& p) { return &p != &e && p == q; })) {
        continue;
      }
      if (std::find(hostages.begin(), hostages.end(), q) != hostages.end()) continue;
    }
    e = q;
    return;
  }
}

void DuelState::NpcTick() {
  if (over) return;
  for (Cell& civ : civilians) MoveWander(civ, false);
  for (std::size_t i = 0; i < guards.size(); ++i) MoveWander(guards[i], true);
  ResolveGuardMeetings();
}

void DuelState::SpinBasket() {
  if (over) return;
  basketAngle = (basketAngle + 1) % 4;
}

}  // namespace Tessivar::Core
