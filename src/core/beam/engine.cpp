#include "core/beam/engine.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Tessivar::Core {

std::string_view SideName(Side side) {
  switch (side) {
    case Side::Top:
      return "top";
    case Side::Bottom:
      return "bottom";
    case Side::Left:
      return "left";
    case Side::Right:
      return "right";
    case Side::None:
      break;
  }
  return "";
}

Side ParseSide(std::string_view name) {
  if (name == "top") return Side::Top;
  if (name == "bottom") return Side::Bottom;
  if (name == "left") return Side::Left;
  if (name == "right") return Side::Right;
  return Side::None;
}

namespace Engine {
namespace {

// Boards up to this many cells keep their working tables on the stack.
constexpr int SMALL_CELLS = 256;

// A fixed array for small boards, a heap array for larger ones.
template <typename T>
class Scratch {
 public:
  Scratch(int size, T fill) {
    if (size > SMALL_CELLS) {
      heap_ = std::make_unique<T[]>(static_cast<std::size_t>(size));
      data_ = heap_.get();
    } else {
      data_ = small_.data();
    }
    std::fill(data_, data_ + size, fill);
  }
  T& operator[](int i) { return data_[i]; }
  const T& operator[](int i) const { return data_[i]; }

 private:
  std::array<T, SMALL_CELLS> small_;
  std::unique_ptr<T[]> heap_;
  T* data_;
};

enum CellFlag : std::uint8_t { WALL = 1, HOSTAGE = 2, PRISM = 4, PAD = 8, REDIRECT = 16 };

constexpr int NO_ROBBER = -1;

int ColorIndex(Color color) {
  switch (color) {
    case 'R':
      return 1;
    case 'G':
      return 2;
    case 'B':
      return 3;
    default:
      return 0;
  }
}

int DirIndex(Dir d) {
  if (d.dx == 1) return 0;
  if (d.dy == 1) return 1;
  if (d.dx == -1) return 2;
  return 3;
}

Side ArrivalSide(Dir d) {
  if (d.dx == -1) return Side::Right;
  if (d.dx == 1) return Side::Left;
  if (d.dy == 1) return Side::Top;
  return Side::Bottom;
}

struct QBeam {
  Cell cell;  // the next cell to test
  Dir dir;
  Color color;
  std::vector<Cell> path;
};

std::vector<Cell> PathFrom(Cell origin) {
  std::vector<Cell> path;
  path.reserve(12);
  path.push_back(origin);
  return path;
}

// The per-shot lookup tables, one entry per cell.
struct Board {
  int n;
  Scratch<std::uint8_t> flags;
  Scratch<char> piece;
  Scratch<std::int16_t> robber;    // index into Level::robbers, or NO_ROBBER
  Scratch<std::int16_t> partner;   // the linked pad's index in Level::teleports
  Scratch<std::uint8_t> redirect;  // direction index

  explicit Board(int size)
      : n(size),
        flags(size * size, 0),
        piece(size * size, 0),
        robber(size * size, NO_ROBBER),
        partner(size * size, 0),
        redirect(size * size, 0) {}

  bool On(Cell c) const { return c.c >= 0 && c.c < n && c.r >= 0 && c.r < n; }
  int Index(Cell c) const { return c.r * n + c.c; }
  // Fills the tables from the level, with the robbers where they stand at `fireTick` and the placed
  // pieces over the fixed ones.
  void Load(const Level& level, const PieceMap& pm, int fireTick);
  void PairPads(const std::vector<Teleport>& pads);  // the pads of a two-pad group link to each other
};

constexpr std::array<Dir, 4> DIRS = {RIGHT, DOWN, LEFT, UP};

}  // namespace

std::string Key(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }

Color Filter(char glyph) {
  switch (glyph) {
    case 'r':
      return 'R';
    case 'g':
      return 'G';
    case 'b':
      return 'B';
    default:
      return 0;
  }
}

Cell RobberPos(const RobberDef& robber, int fireTick) {
  const int length = static_cast<int>(robber.path.size());
  if (length > 0) return robber.path[((fireTick % length) + length) % length];
  return {robber.c, robber.r};
}

SimResult Simulate(const Level& level, int fireTick) { return Simulate(level, PieceMap{}, fireTick); }

namespace {

void Board::Load(const Level& level, const PieceMap& pm, int fireTick) {
  for (int i = 0; i < static_cast<int>(level.robbers.size()); ++i) {
    const Cell at = RobberPos(level.robbers[i], fireTick);
    if (On(at)) robber[Index(at)] = static_cast<std::int16_t>(i);
  }
  for (Cell w : level.walls) {
    if (On(w)) flags[Index(w)] |= WALL;
  }
  for (Cell h : level.hostages) {
    if (On(h)) flags[Index(h)] |= HOSTAGE;
  }
  for (const FixedMirror& f : level.fixedMirrors) {
    if (On({f.c, f.r})) piece[Index({f.c, f.r})] = f.type;
  }
  for (const auto& [cell, glyph] : pm) {
    if (On(cell)) piece[Index(cell)] = glyph;
  }
  PairPads(level.teleports);
  for (const Redirect& rd : level.redirects) {
    if (On({rd.c, rd.r})) {
      flags[Index({rd.c, rd.r})] |= REDIRECT;
      redirect[Index({rd.c, rd.r})] = static_cast<std::uint8_t>(DirIndex(rd.dir));
    }
  }
  for (Cell p : level.prisms) {
    if (On(p)) flags[Index(p)] |= PRISM;
  }
}

void Board::PairPads(const std::vector<Teleport>& pads) {
  // Group by id in the order the ids first appear; only a group of exactly two pads links, and a
  // later group overwrites an earlier one's link on a shared cell.
  for (std::size_t first = 0; first < pads.size(); ++first) {
    const auto sameId = [&](std::size_t j) { return pads[j].id == pads[first].id; };
    bool seen = false;
    for (std::size_t j = 0; j < first && !seen; ++j) seen = sameId(j);
    if (seen) continue;
    std::size_t group[2] = {first, first};
    int size = 1;
    for (std::size_t j = first + 1; j < pads.size(); ++j) {
      if (!sameId(j)) continue;
      if (size < 2) group[1] = j;
      ++size;
    }
    if (size != 2) continue;
    for (int k = 0; k < 2; ++k) {
      const Cell here{pads[group[k]].c, pads[group[k]].r};
      if (!On(here)) continue;
      flags[Index(here)] |= PAD;
      partner[Index(here)] = static_cast<std::int16_t>(group[1 - k]);
    }
  }
}

// One shot's tracing: the board, the segments still to trace, and the result so far.
struct Trace {
  const Level& level;
  const Board& board;
  SimResult& result;
  Scratch<std::uint16_t> visited;  // one bit per (cell, direction, colour)
  std::vector<QBeam> queue;

  void Follow(QBeam& beam);
  bool MeetRobber(int ri, Dir& dir, Color color);
  bool MeetPiece(char glyph, Cell cell, Dir& dir, Color& color);
};

// Follows one segment from its next cell until it leaves the board, stops, or hands on to segments it
// queues; the cells it tests go on its path.
void Trace::Follow(QBeam& beam) {
  Cell cell = beam.cell;
  Dir dir = beam.dir;
  if (!board.On(cell)) {
    beam.path.push_back(cell);
    return;
  }
  while (true) {
    const int index = board.Index(cell);
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << (DirIndex(dir) * 4 + ColorIndex(beam.color)));
    beam.path.push_back(cell);
    if (visited[index] & bit) return;
    visited[index] |= bit;
    const std::uint8_t flags = board.flags[index];
    if ((flags & WALL) && !level.pierce) return;
    if (flags & HOSTAGE) {
      result.hitHost = true;
      return;
    }
    const int ri = board.robber[index];
    const bool turnedByRobber = ri != NO_ROBBER && MeetRobber(ri, dir, beam.color);
    if (!turnedByRobber) {
      if (flags & PAD) {
        const Teleport& mate = level.teleports[board.partner[index]];
        const Cell partner{mate.c, mate.r};
        queue.push_back({Step(partner, dir), dir, beam.color, PathFrom(partner)});
        return;
      }
      if (flags & PRISM) {
        queue.push_back({{cell.c + dir.dx, cell.r + dir.dy}, dir, 'R', PathFrom(cell)});
        queue.push_back({{cell.c - dir.dy, cell.r + dir.dx}, {-dir.dy, dir.dx}, 'G', PathFrom(cell)});
        queue.push_back({{cell.c + dir.dy, cell.r - dir.dx}, {dir.dy, -dir.dx}, 'B', PathFrom(cell)});
        return;
      }
      if (MeetPiece(board.piece[index], cell, dir, beam.color)) return;
      if (flags & REDIRECT) dir = DIRS[board.redirect[index]];
    }
    cell = Step(cell, dir);
    if (!board.On(cell)) {
      beam.path.push_back(cell);
      return;
    }
  }
}

// A robber's side mirror turns the beam; otherwise a beam that misses its shield and matches its
// colour catches it. Whether the beam was turned.
bool Trace::MeetRobber(int ri, Dir& dir, Color color) {
  const RobberDef& rb = level.robbers[ri];
  const Side side = ArrivalSide(dir);
  if (rb.mirror == side) {
    dir = {-dir.dy, dir.dx};
    return true;
  }
  if (side != rb.shield && (rb.color == WHITE || rb.color == 0 || rb.color == color)) {
    if (!result.killed[ri]) {
      result.killed[ri] = true;
      ++result.killedCount;
    }
  }
  return false;
}

// What a piece does to the beam: mirrors turn it, a splitter also queues a branch to the left, a
// blocker stops it, a filter recolours it into a new segment. Whether this segment ends here.
bool Trace::MeetPiece(char glyph, Cell cell, Dir& dir, Color& color) {
  switch (glyph) {
    case '/':
      dir = {-dir.dy, -dir.dx};
      return false;
    case '\\':
      dir = {dir.dy, dir.dx};
      return false;
    case 'O':
      dir = {-dir.dy, dir.dx};
      return false;
    case 'S':
      queue.push_back({{cell.c - dir.dy, cell.r + dir.dx}, {-dir.dy, dir.dx}, color, PathFrom(cell)});
      return false;
    case 'B':
      return true;
    case 'r':
    case 'g':
    case 'b':
      color = Filter(glyph);
      queue.push_back({Step(cell, dir), dir, color, PathFrom(cell)});
      return true;
    default:
      return false;
  }
}

}  // namespace

SimResult Simulate(const Level& level, const PieceMap& pm, int fireTick) {
  SimResult result;
  result.total = static_cast<int>(level.robbers.size());
  result.killed.assign(level.robbers.size(), false);
  const int n = std::max(level.n, 0);
  Board board(n);
  board.Load(level, pm, fireTick);

  Trace trace{.level = level, .board = board, .result = result, .visited = {n * n, 0}, .queue = {}};
  trace.queue.reserve(16);
  for (const Emitter& e : level.emitters) {
    trace.queue.push_back({{e.c, e.r}, e.dir, e.color, PathFrom({e.c - e.dir.dx, e.r - e.dir.dy})});
  }
  for (std::size_t head = 0; head < trace.queue.size() && head < static_cast<std::size_t>(MAX_SEGMENTS);
       ++head) {
    QBeam beam = std::move(trace.queue[head]);
    trace.Follow(beam);
    result.beams.push_back({std::move(beam.path), beam.color});
  }

  result.solved = result.killedCount == result.total && !result.hitHost;
  return result;
}

namespace {
int Gcd(int a, int b) {
  while (b != 0) {
    const int t = a % b;
    a = b;
    b = t;
  }
  return a;
}
int Lcm(int a, int b) { return a / Gcd(a, b) * b; }
}  // namespace

int Period(const Level& level) {
  int period = 1;
  for (const RobberDef& rb : level.robbers) {
    if (!rb.path.empty()) period = Lcm(period, static_cast<int>(rb.path.size()));
  }
  return period;
}

}  // namespace Engine
}  // namespace Tessivar::Core
