// The stage's pieces of a new room, placed by ten spawners in a fixed order after the thieves.
#include <algorithm>
#include <cstdlib>

#include "core/duel/duel_cells.h"
#include "core/duel/duel_state.h"

namespace Tessivar::Core {

namespace {

using DuelCells::Manhattan;

// Fills a new room with people, belts and obstacles: each spawner clears its own list, then picks
// from the cells its filter leaves. The order of calls matters, because later filters ask about
// earlier pieces: the relic keeps off gates and pads, fog off the relic, shutters off the fog.
// People and belts have their own rules, while the other pieces first pass ChanceRoll. Gates,
// shutters and glass are placed on trial and taken back when AllReachable then fails.
template <typename List>
bool HoldsCell(const List& list, Cell cell) {
  return std::any_of(list.begin(), list.end(),
                     [cell](const auto& x) { return x.c == cell.c && x.r == cell.r; });
}

const StageDef& StageRow(const DuelState& s) { return s.CurStage(); }

// Every cell of the board in scan order, row by row.
template <typename Keep>
std::vector<Cell> Scan(Keep keep) {
  std::vector<Cell> cells;
  // Callers shuffle this list or sort it stably, so swapping the loops would change which cells
  // they pick.
  for (int r = 0; r < DuelData::N; ++r) {
    for (int c = 0; c < DuelData::N; ++c) {
      if (keep(Cell{c, r})) cells.push_back({c, r});
    }
  }
  return cells;
}

}  // namespace

// Reads and clears the override; without a true one, rolls the chance (no draw when it is 0 or less).
bool DuelState::ChanceRoll(std::optional<bool>& force, double chance) {
  // The override is spent before the mode is looked at, so a call outside normal mode uses it up
  // too. A held false does not forbid the piece; it falls through to the chance.
  const std::optional<bool> held = force;
  force.reset();
  if (mode != "normal") return false;
  if (held == true) return true;
  if (chance <= 0) return false;
  return rng->Next() <= chance;
}

// SpawnNpcs asks for this list again for each hostage or civilian, so that the IsPerson test sees
// those already placed.
std::vector<Cell> DuelState::OpenCells() {
  return Shuffle(Scan([this](Cell p) {
    return !IsWall(p.c, p.r) && !IsLeader(p.c, p.r) && !UnderThief(p.c, p.r) && !IsPerson(p.c, p.r) &&
           !IsDoor(p.c, p.r) && !(p == EMIT) && !(p == BASKET);
  }));
}

void DuelState::SpawnNpcs() {
  hostages.clear();
  civilians.clear();
  guards.clear();
  if (mode != "normal") return;
  const StageDef& stage = StageRow(*this);
  // Both draws are made before the override is looked at, so a forced room takes as many here as a
  // rolled one.
  const double a = rng->Next();
  const double b = rng->Next();
  bool civ = a < stage.civ;
  bool sec = b < stage.sec;
  if (ForceNpc) {
    civ = ForceNpc->civ;
    sec = ForceNpc->sec;
    ForceNpc.reset();
  }
  if (civ) {
    const int people = Rand(3) + 1;
    for (int i = 0; i < people; ++i) {
      // Below 0.25 the person is a hostage, otherwise a civilian, so about one in four is held.
      const double h = rng->Next();
      const std::vector<Cell> open = OpenCells();
      if (open.empty()) break;
      if (h < 0.25) {
        // A hostage prefers a cell at the board's edge or beside a wall. The edge test comes
        // first, so the neighbours passed to IsWall are on the board.
        auto nearWall = [this](Cell p) {
          if (p.c == 0 || p.c == N - 1 || p.r == 0 || p.r == N - 1) return true;
          return std::any_of(DuelData::DIRS.begin(), DuelData::DIRS.end(), [&](Dir d) {
            const Cell q = Step(p, d);
            return IsWall(q.c, q.r);
          });
        };
        const auto it = std::find_if(open.begin(), open.end(), nearWall);
        // The list is shuffled, so the first match is a random one; with no match, any open cell
        // serves.
        hostages.push_back(it != open.end() ? *it : open.front());
      } else {
        civilians.push_back(Walker(open.front(), nextPieceId_++));
      }
    }
  }
  if (sec) {
    // One or two guards. The cells of a single list are distinct, so guards cannot share one.
    const int want = Rand(2) + 1;
    for (Cell p : OpenCells()) {
      if (static_cast<int>(guards.size()) >= want) break;
      guards.push_back(Walker(p, nextPieceId_++));
    }
  }
}

void DuelState::GenBelts() {
  belts.clear();
  packages.clear();
  if (themeId != "warehouse" || mode != "normal") return;
  // Shuffling the rows keeps two belts off the same row, and the count of one or two stays within
  // the three rows.
  const std::vector<int> rows = Shuffle(std::vector<int>{2, 3, 4});
  const int count = Rand(2) + 1;
  for (int i = 0; i < count; ++i) {
    const int row = rows[static_cast<std::size_t>(i)];
    const int d = Rand(2);
    belts.push_back({.r = row, .dir = d == 1 ? 1 : -1, .c0 = 0, .c1 = N - 1});
    const int o = Rand(3);
    for (int c = 0; c < N; ++c) {
      // Packages stand three columns apart: with an offset of 1 they fall on columns 2, 5 and so
      // on. Their ids come from the same counter as the walkers' ids.
      if ((o + c) % 3 == 0) packages.push_back({.r = row, .c = c, .kind = Rand(3), .id = nextPieceId_++});
    }
  }
}

void DuelState::SpawnPortals() {
  teleports.clear();
  if (!ChanceRoll(ForcePortal, StageRow(*this).portal)) return;
  const std::vector<Cell> cands = Shuffle(Scan([this](Cell p) {
    return !IsWall(p.c, p.r) && !IsLeader(p.c, p.r) && !IsDoor(p.c, p.r) && !(p == EMIT) && !(p == BASKET) &&
           !UnderThief(p.c, p.r) && !IsPerson(p.c, p.r);
  }));
  if (cands.size() < 2) return;
  const Cell first = cands.front();
  // The second pad must be at least four steps from the first: with (1,1) first, (3,2) is refused
  // at distance 3 and (3,3) passes at 4. No other first cell is tried, so the room gets two pads
  // or none.
  const auto second =
      std::find_if(cands.begin() + 1, cands.end(), [first](Cell p) { return Manhattan(p, first) > 3; });
  if (second == cands.end()) return;
  teleports = {{.id = "0", .c = first.c, .r = first.r}, {.id = "0", .c = second->c, .r = second->r}};
}

void DuelState::SpawnGates() {
  oneways.clear();
  if (!ChanceRoll(ForceGate, StageRow(*this).gate)) return;
  const std::size_t want = rng->Next() < 0.4 ? 2 : 1;
  const std::vector<Cell> cands = Shuffle(Scan([this](Cell p) {
    return !Blocked(p.c, p.r) && !IsDoor(p.c, p.r) && !(p == EMIT) && !(p == BASKET) &&
           !UnderThief(p.c, p.r) && !IsPerson(p.c, p.r) && !IsPad(p.c, p.r);
  }));
  const std::vector<Dir> dirs(DuelData::DIRS.begin(), DuelData::DIRS.end());
  auto offOrBlocked = [this](Cell q) {
    return q.c < 0 || q.c >= N || q.r < 0 || q.r >= N || Blocked(q.c, q.r);
  };
  for (Cell p : cands) {
    if (oneways.size() >= want) break;
    for (Dir d : Shuffle(dirs)) {
      // A gate needs a free cell before and behind it along its direction: one at (3,3) pointing
      // along +x needs both (2,3) and (4,3).
      if (offOrBlocked({p.c - d.dx, p.r - d.dy}) || offOrBlocked(Step(p, d))) continue;
      // The gate must be in the list while AllReachable runs, or the check would not cover it. The
      // first direction that passes is kept and ends the search for this cell.
      oneways.push_back({.c = p.c, .r = p.r, .dir = d});
      if (AllReachable()) break;
      oneways.pop_back();
    }
  }
}

void DuelState::SpawnRelic() {
  relic.reset();
  relicTaken = false;
  relicCarrier.reset();
  relicRecovered = false;
  // Assassin rooms have no relic, and the override is dropped so that it does not fire in a later
  // room.
  if (assassinMode) {
    ForceRelic.reset();
    return;
  }
  if (!ChanceRoll(ForceRelic, StageRow(*this).relic)) return;
  const DistMap dm = Bfs(std::nullopt);
  std::vector<Cell> cands = Scan([&](Cell p) {
    return !Blocked(p.c, p.r) && !IsDoor(p.c, p.r) && !(p == EMIT) && !(p == BASKET) &&
           !UnderThief(p.c, p.r) && !IsPerson(p.c, p.r) && !IsPad(p.c, p.r) && GateAt(p.c, p.r) == nullptr &&
           dm.Has(p);
  });
  // The cells farthest from the doors are tried first. The filter's dm.Has(p) ensures that each
  // has a distance, and equal ones keep scan order.
  std::stable_sort(cands.begin(), cands.end(), [&dm](Cell a, Cell b) { return dm.At(a) > dm.At(b); });
  for (Cell p : cands) {
    // Each thief but the decoys must be able to walk to the relic; decoys never take it as their
    // goal. If no cell passes, the room stays without one.
    const DistMap toRelic = Bfs(p);
    if (std::all_of(robbers.begin(), robbers.end(),
                    [&toRelic](const ThiefPtr& t) { return t->decoy || toRelic.Has(t->c, t->r); })) {
      relic = p;
      return;
    }
  }
}

void DuelState::SpawnFog() {
  fog.clear();
  fogLit.reset();
  fogLitUntil = 0;
  if (!ChanceRoll(ForceFog, StageRow(*this).fog)) return;
  auto excl = [this](Cell p) {
    return IsWall(p.c, p.r) || GateAt(p.c, p.r) != nullptr || IsPad(p.c, p.r) || (relic && *relic == p) ||
           IsDoor(p.c, p.r) || p == EMIT || p == BASKET;
  };
  std::vector<Cell> centres;
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 6; ++c) {
      if (!excl({c, r})) centres.push_back({c, r});
    }
  }
  if (centres.empty()) return;
  const Cell centre = Shuffle(centres).front();
  fogCenter = centre;
  // The radius runs from 1.5 to 1.9, its square from 2.25 to 3.61. A diagonal neighbour, at 2, is
  // inside and a cell two steps straight away, at 4, is outside, so the patch never outgrows the
  // centre and its eight neighbours.
  fogRadius = 1.5 + 0.4 * rng->Next();
  const double r2 = fogRadius * fogRadius;
  fog = Scan([&](Cell p) {
    const int dc = p.c - centre.c, dr = p.r - centre.r;
    return !excl(p) && static_cast<double>(dc * dc + dr * dr) <= r2;
  });
}

void DuelState::SpawnShutters() {
  shutters.clear();
  shutterCounter = 0;
  if (!ChanceRoll(ForceShutter, StageRow(*this).shutter)) return;
  const std::vector<Cell> cands = Shuffle(Scan([this](Cell p) {
    return !IsWall(p.c, p.r) && GateAt(p.c, p.r) == nullptr && !IsFogCell(p.c, p.r) && !IsPad(p.c, p.r) &&
           !(relic && *relic == p) && !UnderThief(p.c, p.r) && !IsDoor(p.c, p.r) && !(p == EMIT) &&
           !(p == BASKET);
  }));
  const std::size_t want = static_cast<std::size_t>(Rand(2) + 1);
  for (Cell p : cands) {
    if (shutters.size() >= want) break;
    shutters.push_back({.c = p.c, .r = p.r, .phase = Rand(2)});
    // The new shutter must leave the room reachable with the counter at 0 and at 1, since phases
    // differ between shutters. The counter returns to 0 before the next try.
    shutterCounter = 0;
    bool ok = AllReachable();
    if (ok) {
      shutterCounter = 1;
      ok = AllReachable();
    }
    shutterCounter = 0;
    if (!ok) shutters.pop_back();
  }
}

void DuelState::SpawnPrisms() {
  prisms.clear();
  if (!ChanceRoll(ForcePrism, StageRow(*this).prism)) return;
  const std::vector<Cell> cands = Scan([this](Cell p) {
    return !IsWall(p.c, p.r) && GateAt(p.c, p.r) == nullptr && !IsFogCell(p.c, p.r) &&
           !ShutterClosedAt(p.c, p.r) && !IsPad(p.c, p.r) && !(relic && *relic == p) &&
           !UnderThief(p.c, p.r) && !IsDoor(p.c, p.r) && !(p == EMIT) && !(p == BASKET) &&
           !(DualEmit() && p == *EMIT2);
  });
  if (cands.empty()) return;
  prisms = {Shuffle(cands).front()};
}

void DuelState::SpawnBlockers() {
  blockers.clear();
  if (!ChanceRoll(ForceBlocker, StageRow(*this).blocker)) return;
  const std::vector<Cell> cands = Scan([this](Cell p) {
    // Beyond the usual exclusions, the distance test keeps the emitter's four neighbours clear, so
    // a blocker cannot stand in the beam's first cell. A second emitter gets the same room.
    return !IsWall(p.c, p.r) && GateAt(p.c, p.r) == nullptr && !IsFogCell(p.c, p.r) &&
           !ShutterClosedAt(p.c, p.r) && !HoldsCell(prisms, p) && !IsPad(p.c, p.r) &&
           !(relic && *relic == p) && !UnderThief(p.c, p.r) && !IsDoor(p.c, p.r) && !(p == EMIT) &&
           !(p == BASKET) && !HoldsCell(hostages, p) && Manhattan(p, EMIT) > 1 &&
           !(DualEmit() && Manhattan(p, *EMIT2) <= 1);
  });
  if (cands.empty()) return;
  blockers = {Shuffle(cands).front()};
}

void DuelState::SpawnGlass() {
  glass.clear();
  if (!ChanceRoll(ForceGlass, StageRow(*this).glass)) return;
  const std::vector<Cell> cands = Shuffle(Scan([this](Cell p) {
    return !IsWall(p.c, p.r) && GateAt(p.c, p.r) == nullptr && !IsFogCell(p.c, p.r) &&
           !ShutterClosedAt(p.c, p.r) && !HoldsCell(prisms, p) && !IsPad(p.c, p.r) &&
           !(relic && *relic == p) && !UnderThief(p.c, p.r) && !IsDoor(p.c, p.r) && !(p == EMIT) &&
           !(p == BASKET);
  }));
  const std::size_t want = static_cast<std::size_t>(Rand(3) + 1);
  for (Cell p : cands) {
    if (glass.size() >= want) break;
    // Each pane is tested together with those already kept, so panes that are harmless alone
    // cannot close the room between them.
    glass.push_back(p);
    if (!AllReachable()) glass.pop_back();
  }
}

}  // namespace Tessivar::Core
