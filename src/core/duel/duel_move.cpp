// How a thief chooses its step: its evasion, the goal it walks to, the cells it weighs (cover, the
// beam, the emitter's lane, belts) and the move it makes, or the blink that skips a step.
#include <algorithm>
#include <cstdlib>

#include "core/duel/duel_cells.h"
#include "core/duel/duel_state.h"

namespace Tessivar::Core {

namespace {

using DuelCells::Index;
using DuelCells::Manhattan;
using DuelCells::OnBoard;
using DuelCells::PathCells;

// How much a thief minds each thing about a cell it may step to; the more evasive, the more it minds
// the beam and the less the distance.
struct StepWeights {
  double dist = 0;
  double cover = 0;
  double lit = 0;
  double lane = 0;
  double stall = 0;
  double jitter = 0;
};

StepWeights WeightsFor(double ev) {
  return {.dist = 30 - 14 * ev,
          .cover = 18 * ev + 4,
          .lit = 20 * ev + 3,
          .lane = 24 * ev + 12,
          .stall = 26 - 16 * ev,
          .jitter = std::max(DuelState::JITTER_BASE, 14 * ev)};
}

// Where the thief walks this step: the relic, the emitter (a boss that can reach it and rushes), its
// door or any door, with the distances to it.
struct StepGoal {
  bool forRelic = false;
  bool rushing = false;
  DistMap dm;
  std::optional<int> cur;  // the thief's own distance, none when it cannot reach the goal
};

StepGoal GoalOf(const DuelState& s, const Thief& t) {
  StepGoal goal;
  goal.forRelic = s.relic.has_value() && !s.relicTaken && !t.decoy;
  goal.rushing = !goal.forRelic && t.boss && !s.assassinMode && s.Bfs(s.EMIT).Has(t.c, t.r);
  DistMap& dm = goal.dm;
  if (goal.forRelic) {
    dm = s.Bfs(*s.relic);
  } else if (s.assassinMode) {
    dm = s.Bfs(std::nullopt);
  } else if (goal.rushing) {
    dm = s.Bfs(s.EMIT);
  } else if (!s.doors.empty()) {
    const int n = static_cast<int>(s.doors.size());
    dm = s.Bfs(s.doors[static_cast<std::size_t>(std::clamp(t.targetDoor, 0, n - 1))]);
  } else {
    dm = s.Bfs(std::nullopt);
  }
  if (!goal.forRelic && !goal.rushing && !s.assassinMode && !dm.Has(t.c, t.r)) dm = s.Bfs(std::nullopt);
  goal.cur = dm.Get(t.c, t.r);
  return goal;
}

// The cells the emitter's beam crosses when no mirror stands in it.
std::bitset<64> EmptyLane(const DuelState& s) {
  Level level;
  level.n = DuelData::N;
  level.emitters = {{.c = s.EMIT.c, .r = s.EMIT.r, .dir = s.EMIT_DIR}};
  level.walls = s.WALLS;
  return PathCells(Engine::Simulate(level, 0).beams);
}

struct Candidate {
  Cell cell;
  int d = 0;
  double score = 0;
  bool lane = false;
};

// Everything one thief's step is weighed against.
struct StepContext {
  const DuelState& s;
  const Thief& t;
  StepWeights w;
  std::bitset<64> lit;  // cells the last shot's beams crossed
  const StepGoal& goal;
  std::bitset<64> lane;
};

// The free neighbours the thief may step to, each scored (lower is better) with one random draw for
// jitter, in the order of the directions. `fp` keeps only cells closer than its best so far, and
// `relaxed` lets it step more than one cell away from the goal.
std::vector<Candidate> Collect(const StepContext& x, bool fp, bool relaxed) {
  const DuelState& s = x.s;
  const Thief& t = x.t;
  const DistMap& dm = x.goal.dm;
  const std::optional<int>& cur = x.goal.cur;
  std::vector<Candidate> out;
  for (Dir dir : DuelData::DIRS) {
    const Cell n = Step(t.cell(), dir);
    if (!OnBoard(n) || s.Blocked(n.c, n.r)) continue;
    const ThiefPtr other = s.ThiefAt(n.c, n.r);
    if (other && other.get() != &t) continue;
    if (!s.CanPass(t.c, t.r, n.c, n.r) || !dm.Has(n)) continue;
    const int d = dm.At(n);
    if (!relaxed && cur && d > *cur + 1) continue;
    if (fp && d >= t.bestDist) continue;
    const bool onLane = x.lane[Index(n)];
    double score = x.w.dist * d + x.w.cover * s.Exposure(n.c, n.r);
    if (x.lit[Index(n)]) score += x.w.lit;
    if (onLane) score += x.w.lane * (x.goal.rushing ? (d < 4 ? 0.0 : 0.5) : 1.0);
    if (cur && d >= *cur) score += x.w.stall;
    const auto belt =
        std::find_if(s.belts.begin(), s.belts.end(), [&n](const DuelState::Belt& b) { return b.r == n.r; });
    if (belt != s.belts.end()) {
      const Cell b{n.c + belt->dir, n.r};
      if (OnBoard(b) && dm.Has(b) && dm.At(b) > d) score += 22.0 * (dm.At(b) - d);
    }
    score += s.rng->Next() * x.w.jitter;
    out.push_back({.cell = n, .d = d, .score = score, .lane = onLane});
  }
  return out;
}

std::vector<Candidate> WithoutLane(const std::vector<Candidate>& list) {
  std::vector<Candidate> out;
  std::copy_if(list.begin(), list.end(), std::back_inserter(out), [](const Candidate& c) { return !c.lane; });
  return out;
}

// The moves the thief chooses among. A rushing boss takes any; a thief off the lane stays off it early
// in the room, and later too unless only the lane brings it closer; a thief on the lane leaves it if
// it can.
std::vector<Candidate> Choices(const StepContext& x) {
  const std::optional<int>& cur = x.goal.cur;
  std::vector<Candidate> source = Collect(x, x.t.staleness > 2, false);
  if (source.empty()) source = Collect(x, false, false);
  if (x.goal.rushing) return source;

  std::vector<Candidate> off = WithoutLane(source);
  if (!x.lane[Index(x.t.cell())]) {
    if (x.s.tickNo <= DuelState::EARLY_LANE_TICKS) return off;
    const bool closerOff =
        cur && std::any_of(off.begin(), off.end(), [&](const Candidate& c) { return c.d < *cur; });
    const bool closerLane = cur && std::any_of(source.begin(), source.end(),
                                               [&](const Candidate& c) { return c.lane && c.d < *cur; });
    return (closerLane && !closerOff) || off.empty() ? source : off;
  }
  if (off.empty()) off = WithoutLane(Collect(x, false, true));
  if (off.empty()) return source;
  return off;
}

void SortByScore(std::vector<Candidate>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
}

}  // namespace

double DuelState::Evasion() const {
  if (mode == "rush") return DuelData::RUSH_EVASION;
  if (mode != "normal") return DuelData::MODE_EVASION;
  const CampaignState camp = LoadCamp();
  const int s = camp.done ? DuelData::STAGE_COUNT - 1 : camp.stage;
  const int l = std::clamp(camp.level, 0, StageDef::LEVELS - 1);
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
  const StepWeights weights = WeightsFor(Evasion());
  const std::bitset<64> lit = PathCells(beams);
  const StepGoal goal = GoalOf(*this, t);
  const StepContext context{
      .s = *this, .t = t, .w = weights, .lit = lit, .goal = goal, .lane = EmptyLane(*this)};

  std::vector<Candidate> pick = Choices(context);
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

  if (goal.forRelic) {
    if (t.cell() == *relic) GrabRelic(t);
    return false;
  }
  if (goal.rushing) return Manhattan(t.cell(), EMIT) < 2;
  return ReachedGoal(t, goal.dm);
}

void DuelState::BlinkThief(Thief& t) {
  const DistMap dm = Bfs(std::nullopt);
  const int d = dm.Get(t.c, t.r).value_or(99);
  std::vector<Cell> landing, near;
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) {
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

}  // namespace Tessivar::Core
