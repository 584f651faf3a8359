// Room skeletons: emitters and doors, cover walls, the first thief's start, the thieves and their doors.
#include <algorithm>
#include <cstdlib>

#include "core/duel/duel_cells.h"
#include "core/duel/duel_state.h"
#include "core/duel/one_shot.h"

namespace Tessivar::Core {

namespace {

using DuelCells::Index;
using DuelCells::Manhattan;
using DuelCells::OnBoard;

bool Has(const std::vector<Cell>& list, Cell c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// MakeThieves indexes this with Rand(4), so the size and that number must change together.
constexpr std::array<Side, 4> SIDES = {Side::Top, Side::Bottom, Side::Left, Side::Right};

// Both ends are inclusive: GenRoom rejects only distances below `lo` or above `hi`.
struct Window {
  int lo, hi;
};

// An emitter on an edge of the board, firing across it: sides 0 and 1 are the left and right edges,
// 2 and 3 the top and bottom; `pos` 0 … 5 leaves the corners free.
struct EdgeSpot {
  Cell cell;
  Dir dir;
};

// Adding 1 turns positions 0 to 5 into cells 1 to 6. Opposite edges have numbers that differ only
// in the lowest bit, and PlaceEmitters relies on this pairing.
EdgeSpot EdgeEmitter(int side, int pos) {
  switch (side) {
    case 0:
      return {.cell = {0, pos + 1}, .dir = RIGHT};
    case 1:
      return {.cell = {DuelData::N - 1, pos + 1}, .dir = LEFT};
    case 2:
      return {.cell = {pos + 1, 0}, .dir = DOWN};
    default:
      return {.cell = {pos + 1, DuelData::N - 1}, .dir = UP};
  }
}

// The walking distance from the start to a door that suits the stage.
Window DoorWindow(int k) {
  // Later stages use nearer windows, so their thieves have a shorter way to a door.
  if (k <= 2) return {7, 12};
  if (k <= 4) return {6, 11};
  return {5, 9};
}

// Whether the emitter's beam, with no mirror placed, passes the start or a cell beside it.
bool StartInLine(const DuelState& s, const std::vector<Cell>& walls, Cell start) {
  Level level;
  // The level is built by hand from the candidate walls because the room is still only a proposal.
  // Only the first emitter takes part.
  level.n = DuelData::N;
  level.emitters = {{.c = s.EMIT.c, .r = s.EMIT.r, .dir = s.EMIT_DIR}};
  level.walls = walls;
  const SimResult sim = Engine::Simulate(level, 0);
  return std::any_of(sim.beams.begin(), sim.beams.end(), [start](const Beam& beam) {
    return std::any_of(beam.path.begin(), beam.path.end(),
                       [start](Cell p) { return Manhattan(p, start) <= 1; });
  });
}

}  // namespace

// The emitter has to be placed before the doors, since PlaceDoors measures its distances from it.
// The fixed layout also clears the second emitter, which could otherwise remain from an earlier
// room.
void DuelState::SetupEndpoints() {
  if (FixedEndpoints || mode == "basket") {
    EMIT = {0, 1};
    EMIT_DIR = RIGHT;
    doors = {Cell{7, 6}};
    EMIT2.reset();
    EMIT2_DIR.reset();
    return;
  }
  PlaceEmitters();
  PlaceDoors();
}

void DuelState::PlaceEmitters() {
  const int side = Rand(4);
  const int pos = Rand(6);
  const EdgeSpot first = EdgeEmitter(side, pos);
  EMIT = first.cell;
  EMIT_DIR = first.dir;
  EMIT2.reset();
  EMIT2_DIR.reset();
  const StageDef& stage = CurStage();
  const std::optional<bool> forceDual = ForceDual;
  // The override is copied and cleared at once, so it affects one room at most, even in a mode
  // that ignores it.
  ForceDual.reset();
  bool dual = false;
  if (mode == "normal") {
    if (forceDual == true) {
      dual = true;
    } else if (stage.dual > 0) {
      // A stage without a dual chance makes no draw here, which leaves the random sequence
      // untouched.
      dual = rng->Next() <= stage.dual;
    }
  }
  if (!dual) return;
  const int p = Rand(6);
  // The second emitter stands on the opposite edge.
  const EdgeSpot second = EdgeEmitter(side ^ 1, p);
  Cell e2 = second.cell;
  const Dir d2 = second.dir;
  // Two beams on one line would make the second emitter pointless.
  if (d2.dy == 0 && e2.r == EMIT.r) e2.r = e2.r == 1 ? 2 : e2.r - 1;
  // On a tie the second emitter moves one cell down the axis, or from 1 to 2: column 4 becomes 3
  // and column 1 becomes 2. It therefore stays between 1 and 6, off the corners. Rows follow the
  // same rule above.
  if (d2.dx == 0 && e2.c == EMIT.c) e2.c = e2.c == 1 ? 2 : e2.c - 1;
  EMIT2 = e2;
  EMIT2_DIR = d2;
}

// Two doors on the edge, from a shuffle of its cells: away from the emitter and from each other if
// the edge allows, else any two but the emitter's cell.
void DuelState::PlaceDoors() {
  std::vector<Cell> edge;
  for (int i = 0; i < N; ++i) {
    edge.push_back({i, 0});
    edge.push_back({i, N - 1});
  }
  // Starts at 1 and stops before N - 1 because the first loop has already added the corners. Each
  // edge cell is listed once and so has the same chance in the shuffle.
  for (int i = 1; i < N - 1; ++i) {
    edge.push_back({0, i});
    edge.push_back({N - 1, i});
  }
  const std::vector<Cell> order = Shuffle(edge);
  doors.clear();
  for (Cell c : order) {
    if (doors.size() >= 2) break;
    if (Manhattan(c, EMIT) < 4) continue;
    if (std::all_of(doors.begin(), doors.end(), [c](Cell d) { return Manhattan(c, d) >= 4; }))
      doors.push_back(c);
  }
  // The second pass drops the distance rules and only fills up what the first left open. It reuses
  // the shuffled order, so the choice stays random.
  for (Cell c : order) {
    if (doors.size() >= 2) break;
    if (!(c == EMIT) && !Has(doors, c)) doors.push_back(c);
  }
}

// Searches from all doors at once, so the result is the number of steps to the nearest one. The
// walls are a parameter so that a layout can be tested before it is adopted. The basket blocks
// like a wall. Nothing is returned for a start off the board or cut off from every door.
std::optional<int> DuelState::BfsDistW(const std::vector<Cell>& walls, int sc, int sr) const {
  std::array<int, 64> dist;
  dist.fill(-1);
  std::array<bool, 64> wall{};
  for (Cell w : walls) {
    if (OnBoard(w)) wall[Index(w)] = true;
  }
  if (OnBoard(BASKET)) wall[Index(BASKET)] = true;
  std::array<Cell, 64> queue;
  int head = 0, tail = 0;
  for (Cell d : doors) {
    // A door listed twice is queued only once.
    if (!OnBoard(d) || dist[Index(d)] >= 0) continue;
    dist[Index(d)] = 0;
    queue[static_cast<std::size_t>(tail++)] = d;
  }
  while (head < tail) {
    const Cell p = queue[static_cast<std::size_t>(head++)];
    const int d = dist[Index(p)];
    for (Dir dir : DuelData::DIRS) {
      const Cell q = Step(p, dir);
      if (!OnBoard(q)) continue;
      const auto qi = Index(q);
      if (wall[qi] || dist[qi] >= 0) continue;
      // The distance is set when a cell is queued, not when it is taken out, so no cell enters
      // twice and 64 places are enough.
      dist[qi] = d + 1;
      queue[static_cast<std::size_t>(tail++)] = q;
    }
  }
  if (!OnBoard({sc, sr})) return std::nullopt;
  const int d = dist[Index({sc, sr})];
  if (d < 0) return std::nullopt;
  return d;
}

bool DuelState::OneShottable(const std::vector<Cell>& walls, Cell start) const {
  return OneShot::Fast(
      {.walls = walls, .start = start, .emit = EMIT, .emitDir = EMIT_DIR, .basket = BASKET, .doors = doors});
}

// Draws a start and walls up to 60 times and keeps the first room that passes every test. The
// caller must be ready for an empty result when none does.
std::optional<DuelState::Room> DuelState::GenRoom() {
  const CampaignState camp = LoadCamp();
  // The same level test as in NextIsBoss; the two have to agree, or the shop would block purchases
  // before the wrong room.
  const bool bossRoom = mode == "normal" && camp.level + 1 == ReqOf(camp.stage);
  const int k = mode == "normal" ? StageIdx() : 0;
  const Window window = DoorWindow(k);
  for (int attempt = 0; attempt < 60; ++attempt) {
    const Cell start = RoomStart(bossRoom);
    const std::vector<Cell> walls = CoverWalls(start, k);
    const std::optional<int> d = BfsDistW(walls, start.c, start.r);
    if (!d) continue;
    // A boss room needs a way to a door but may have any distance, because RoomStart places the
    // boss by its distance from the emitter.
    if (!bossRoom && (*d < window.lo || *d > window.hi)) continue;
    if (StartInLine(*this, walls, start)) continue;
    if (OneShottable(walls, start)) continue;
    return Room{.walls = walls, .start = start};
  }
  return std::nullopt;
}

// The boss starts on one of the six inner cells farthest from the emitter; a thief in the left part
// of the board.
Cell DuelState::RoomStart(bool bossRoom) {
  if (bossRoom) {
    std::vector<Cell> cells;
    for (int c = 1; c <= 6; ++c) {
      for (int r = 1; r <= 6; ++r) {
        if (!(Cell{c, r} == BASKET) && !IsDoor(c, r)) cells.push_back({c, r});
      }
    }
    // The stable sort keeps cells of equal distance in column order, so the six candidates depend
    // only on the emitter, the doors and the basket.
    std::stable_sort(cells.begin(), cells.end(),
                     [this](Cell a, Cell b) { return Manhattan(a, EMIT) > Manhattan(b, EMIT); });
    return cells[static_cast<std::size_t>(Rand(std::min(6, static_cast<int>(cells.size()))))];
  }
  // Gives columns 1 to 3 and rows 2 to 5, so the cell above the start, where CoverWalls puts a
  // wall, is still on the board.
  const int x = Rand(3);
  const int y = Rand(4);
  return {x + 1, y + 2};
}

// Cover above the start and beside it, then more walls scattered over the inner board (more on the
// later stages); none on the start, the emitter, a door or the basket.
std::vector<Cell> DuelState::CoverWalls(Cell start, int k) {
  std::vector<Cell> walls;
  std::bitset<64> taken;
  // Skips cells that are taken or reserved, so a wall never appears twice. A skipped draw is not
  // repeated, which makes the counts below upper limits.
  auto put = [&](Cell c) {
    if (!OnBoard(c) || taken[Index(c)] || c == EMIT || IsDoor(c.c, c.r) || c == BASKET) {
      return;
    }
    taken[Index(c)] = true;
    walls.push_back(c);
  };
  put({start.c, start.r - 1});
  put(Rand(2) == 1 ? Cell{start.c - 1, start.r} : Cell{start.c + 1, start.r});
  // This makes 5 to 8 extra tries, or 7 to 10 in the normal mode when `k` is above 4.
  const int extra = Rand(4) + (mode == "normal" && k > 4 ? 7 : 5);
  for (int i = 0; i < extra; ++i) {
    const int x = Rand(6);
    const int y = Rand(6);
    put({x + 1, y + 1});
  }
  // `put` does not refuse the start itself, so a scattered wall that fell on it is removed here.
  std::erase(walls, start);
  return walls;
}

// Starts in columns 1 and 2, rows 2 to 5, with 3 to 5 tries for walls between 2 and 6. A room is
// kept when the way to the door takes 4 to 11 steps.
DuelState::Room DuelState::GenBasketRoom() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::vector<Cell> walls;
    std::bitset<64> taken;
    const int x0 = Rand(2);
    const int y0 = Rand(4);
    const Cell start{x0 + 1, y0 + 2};
    const int n = Rand(3) + 3;
    for (int i = 0; i < n; ++i) {
      const int x = Rand(5);
      const int y = Rand(5);
      const Cell c{x + 2, y + 2};
      // Coordinates from 2 to 6 are always on the board, so Index needs no OnBoard test first.
      if (taken[Index(c)] || c == EMIT || IsDoor(c.c, c.r) || c == BASKET) {
        continue;
      }
      taken[Index(c)] = true;
      walls.push_back(c);
    }
    std::erase(walls, start);
    const std::optional<int> d = BfsDistW(walls, start.c, start.r);
    if (d && *d >= 4 && *d <= 11) return Room{.walls = walls, .start = start};
  }
  // After 50 failed attempts an empty room is returned, so the caller always gets one. Its start
  // differs from the basket mode's door at 7, 6 by 8 steps.
  return Room{.walls = {}, .start = {1, 4}};
}

// Spreads out from LEADER around walls and the basket and returns the reachable cell that takes
// the most steps. LEADER must be on the board, since it is used as an index without a test.
std::optional<Cell> DuelState::FarFromLeader() const {
  std::array<int, 64> dist;
  dist.fill(-1);
  std::array<Cell, 64> queue;
  int head = 0, tail = 0;
  dist[Index(LEADER)] = 0;
  queue[static_cast<std::size_t>(tail++)] = LEADER;
  while (head < tail) {
    const Cell p = queue[static_cast<std::size_t>(head++)];
    for (Dir dir : DuelData::DIRS) {
      const Cell q = Step(p, dir);
      if (!OnBoard(q) || IsWall(q.c, q.r) || q == BASKET) continue;
      const auto qi = Index(q);
      if (dist[qi] >= 0) continue;
      dist[qi] = dist[Index(p)] + 1;
      queue[static_cast<std::size_t>(tail++)] = q;
    }
  }
  std::optional<Cell> best;
  int bestD = -1;
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) {
      const Cell cell{c, r};
      if (cell == EMIT || cell == LEADER) continue;
      // Has to match the layout of Index, which filled the array.
      const int d = dist[static_cast<std::size_t>(r * N + c)];
      // Unreached cells hold -1 and can never beat the starting value of -1. The strict comparison
      // keeps the first cell in row order on a tie.
      if (d > bestD) {
        bestD = d;
        best = cell;
      }
    }
  }
  return bestD >= 0 ? best : std::nullopt;
}

// Builds the list without touching `robbers`. WALLS must already hold the walls of `room`, because
// the free cells are measured against that member. The first thief takes the room's start; the
// others and the decoys get random free cells.
std::vector<ThiefPtr> DuelState::MakeThieves(const Room& room, int count, bool boss, double shieldRate,
                                             int decoyCount) {
  std::vector<ThiefPtr> made;
  auto mk = [&](Cell at, int hp, bool decoy) {
    ThiefPtr t = MakeThief(at.c, at.r);
    t->hp = hp;
    // The flag follows from the hp, so any thief made with more than 1 hp counts as a boss.
    t->boss = hp > 1;
    t->decoy = decoy;
    // Decoys never carry a shield, and the short circuit means that they make no draw for one.
    if (!decoy && rng->Next() < shieldRate) t->shield = SIDES[static_cast<std::size_t>(Rand(4))];
    made.push_back(t);
  };
  auto freeCells = [&]() {
    std::vector<Cell> cells;
    for (int r = 0; r < N; ++r) {
      for (int c = 0; c < N; ++c) {
        const Cell cell{c, r};
        if (IsWall(c, r) || (assassinMode && cell == LEADER) || IsDoor(c, r) || cell == EMIT ||
            cell == BASKET) {
          continue;
        }
        // `made` grows with each thief, so the free cells are worked out afresh before every
        // placement.
        if (std::any_of(made.begin(), made.end(), [cell](const ThiefPtr& t) { return t->cell() == cell; })) {
          continue;
        }
        const std::optional<int> d = BfsDistW(WALLS, c, r);
        // Keeps extra thieves from starting almost at a door: the nearest has to be 5 to 12 steps
        // away.
        if (d && *d >= 5 && *d <= 12) cells.push_back(cell);
      }
    }
    return Shuffle(cells);
  };
  // 5 hp gives BossHit its four phases, at 4, 3, 2 and 1 left.
  mk(room.start, boss ? 5 : 1, false);
  for (int i = 1; i < count; ++i) {
    const std::vector<Cell> cells = freeCells();
    // On a crowded board the room simply gets fewer thieves than asked for.
    if (cells.empty()) break;
    mk(cells.front(), 1, false);
  }
  for (int i = 0; i < decoyCount; ++i) {
    const std::vector<Cell> cells = freeCells();
    if (cells.empty()) break;
    mk(cells.front(), 1, true);
  }
  return made;
}

// Needs both the doors and `robbers` in place. One distance map per door is computed up front and
// shared by all thieves. Each thief draws among the doors whose map has its cell, and takes door 0
// when there is none.
void DuelState::AssignTargets() {
  if (assassinMode || doors.empty()) return;
  std::vector<DistMap> maps;
  for (Cell d : doors) maps.push_back(Bfs(d));
  for (const ThiefPtr& t : robbers) {
    std::vector<int> reach;
    for (std::size_t i = 0; i < maps.size(); ++i) {
      if (maps[i].Has(t->c, t->r)) reach.push_back(static_cast<int>(i));
    }
    t->targetDoor = reach.empty() ? 0 : reach[static_cast<std::size_t>(Rand(static_cast<int>(reach.size())))];
  }
}

}  // namespace Tessivar::Core
