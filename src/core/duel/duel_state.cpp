// The room's state: events, randomness, board predicates and walking distances.
#include "core/duel/duel_state.h"

#include <algorithm>
#include <cmath>

namespace Tessivar::Core {

namespace {

bool OnBoard(int c, int r) { return c >= 0 && c < DuelState::N && r >= 0 && r < DuelState::N; }

// Works for any list whose elements have c and r, so plain cells, ice walls, walkers and teleports
// share one test.
template <typename List>
bool HoldsCell(const List& list, int c, int r) {
  return std::any_of(list.begin(), list.end(), [c, r](const auto& x) { return x.c == c && x.r == r; });
}

}  // namespace

bool DistMap::Empty() const {
  return std::all_of(d_.begin(), d_.end(), [](std::int8_t d) { return d == NONE; });
}

// Only pointers to the two services are kept, so both must outlive the room. The run is loaded in
// the body, after store has been set.
DuelState::DuelState(IRng& random, IStore& storage) : rng(&random), store(&storage) { Run = LoadRun(); }

void DuelState::Ev(std::string_view kind, int c, int r) {
  Events.push_back({.kind = std::string(kind), .c = c, .r = r, .data = std::nullopt});
}

// The swap leaves Events empty, so each event is handed out once.
std::vector<GameEvent> DuelState::DrainEvents() {
  std::vector<GameEvent> drained;
  drained.swap(Events);
  return drained;
}

// Shuffle uses the result as an index, so Next() must stay at or above 0 and below 1: with n = 8,
// 0.99 gives 7.92 and so 7.
int DuelState::Rand(int n) { return static_cast<int>(std::floor(rng->Next() * n)); }

ThiefPtr DuelState::MakeThief(int c, int r) {
  auto t = std::make_shared<Thief>();
  t->id = nextThiefId_++;
  t->c = c;
  t->r = r;
  return t;
}

int DuelState::RealCount() const {
  return static_cast<int>(
      std::count_if(robbers.begin(), robbers.end(), [](const ThiefPtr& t) { return !t->decoy; }));
}

bool DuelState::ArtFx(std::string_view f) const {
  return weapon == "artifact" && bossFx.has_value() && (*bossFx == f || *bossFx == "all");
}

ThiefPtr DuelState::ThiefAt(int c, int r) const {
  for (const ThiefPtr& t : robbers) {
    if (t->c == c && t->r == r) return t;
  }
  return nullptr;
}

bool DuelState::IsWall(int c, int r) const { return HoldsCell(WALLS, c, r); }
bool DuelState::IsIce(int c, int r) const { return HoldsCell(iceWalls, c, r); }
bool DuelState::IsGuard(int c, int r) const { return HoldsCell(guards, c, r); }
bool DuelState::IsDoor(int c, int r) const { return HoldsCell(doors, c, r); }
bool DuelState::IsCorpse(int c, int r) const { return HoldsCell(corpses, c, r); }
bool DuelState::IsGlassCell(int c, int r) const { return HoldsCell(glass, c, r); }
bool DuelState::IsFogCell(int c, int r) const { return HoldsCell(fog, c, r); }
// LEADER holds a cell in every mode, so the mode has to be tested too.
bool DuelState::IsLeader(int c, int r) const { return assassinMode && LEADER == Cell{c, r}; }
bool DuelState::IsPad(int c, int r) const { return HoldsCell(teleports, c, r); }

bool DuelState::IsPerson(int c, int r) const {
  return HoldsCell(hostages, c, r) || HoldsCell(civilians, c, r) || HoldsCell(guards, c, r);
}

// Thieves, people, doors and teleports do not block a cell by themselves.
bool DuelState::Blocked(int c, int r) const {
  return IsWall(c, r) || IsIce(c, r) || IsLeader(c, r) || ShutterClosedAt(c, r) || IsGlassCell(c, r) ||
         IsCorpse(c, r) || BASKET == Cell{c, r};
}

bool DuelState::ShutterClosedAt(int c, int r) const {
  for (const Shutter& s : shutters) {
    if (s.c != c || s.r != r) continue;
    // An even sum means closed, so phases 0 and 1 take turns: at counter 3, phase 1 is closed and
    // phase 0 open.
    if ((shutterCounter + s.phase) % 2 != 0) return false;
    // A due shutter stays open while a thief or person is on its cell.
    return !UnderThief(c, r) && !IsPerson(c, r);
  }
  return false;
}

const DuelState::Gate* DuelState::GateAt(int c, int r) const {
  for (const Gate& g : oneways) {
    if (g.c == c && g.r == r) return &g;
  }
  return nullptr;
}

// A gate binds both entering and leaving its cell. With a gate of dir {1, 0} on (3, 4), the step
// from (2, 4) passes, but leaving for (3, 3) is the step {0, -1} and fails.
bool DuelState::CanPass(int fc, int fr, int tc, int tr) const {
  const Dir step{tc - fc, tr - fr};
  if (const Gate* from = GateAt(fc, fr); from != nullptr && !(from->dir == step)) return false;
  if (const Gate* to = GateAt(tc, tr); to != nullptr && !(to->dir == step)) return false;
  return true;
}

Cell DuelState::Goal() const { return assassinMode ? LEADER : DOOR(); }

bool DuelState::ReachedGoal(const Thief& t, const DistMap& dm) const {
  if (assassinMode) {
    // The leader's own cell is blocked, so standing next to it, at distance 1, counts as arrival.
    // This needs a map measured from the leader; a cell without a distance is never an arrival.
    const auto d = dm.Get(t.c, t.r);
    return d.has_value() && *d < 2;
  }
  return IsDoor(t.c, t.r);
}

// Searches outward from the goal, so each cell gets the steps a thief needs from there to the
// nearest seed. Seeds are not tested with Blocked, which lets the search start on the leader's
// cell.
DistMap DuelState::Bfs(std::optional<Cell> g) const {
  DistMap dm;
  // A cell is queued only when it first gets its distance, so 64 slots hold the whole board.
  std::array<Cell, 64> queue;
  int head = 0, tail = 0;
  auto seed = [&](Cell s) {
    if (!OnBoard(s.c, s.r) || dm.Has(s)) return;
    dm.Set(s, 0);
    queue[static_cast<std::size_t>(tail++)] = s;
  };
  if (g) {
    seed(*g);
  } else if (assassinMode) {
    seed(LEADER);
  } else {
    for (Cell d : doors) seed(d);
  }
  // The board's cells are tested once each, so the walls and pieces are looked up only once.
  std::array<std::int8_t, 64> blocked;
  // -1 marks a cell not looked up yet.
  blocked.fill(-1);
  auto isBlocked = [&](Cell q) {
    std::int8_t& b = blocked[static_cast<std::size_t>(q.r * N + q.c)];
    if (b < 0) b = Blocked(q.c, q.r) ? 1 : 0;
    return b == 1;
  };
  while (head < tail) {
    const Cell p = queue[static_cast<std::size_t>(head++)];
    const int d = dm.At(p);
    for (Dir dir : DuelData::DIRS) {
      const Cell q = Step(p, dir);
      // The thief walks from q to p, against the search, so gates are asked about that direction.
      if (!OnBoard(q.c, q.r) || dm.Has(q) || isBlocked(q) || !CanPass(q.c, q.r, p.c, p.r)) continue;
      dm.Set(q, d + 1);
      queue[static_cast<std::size_t>(tail++)] = q;
    }
  }
  return dm;
}

bool DuelState::AllReachable() const {
  const DistMap dm = Bfs(std::nullopt);
  return std::all_of(robbers.begin(), robbers.end(),
                     [&dm](const ThiefPtr& t) { return t->decoy || dm.Has(t->c, t->r); });
}

}  // namespace Tessivar::Core
