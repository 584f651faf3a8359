// Plain records of a beam puzzle on a square board: what the beam engine reads and what it reports.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessivar::Core {

// A board cell: column c from the left edge, row r from the top edge.
struct Cell {
  int c = 0;
  int r = 0;
  constexpr Cell() = default;
  constexpr Cell(int column, int row) : c(column), r(row) {}
  friend constexpr bool operator==(Cell, Cell) = default;
  friend constexpr bool operator<(Cell a, Cell b) { return a.c != b.c ? a.c < b.c : a.r < b.r; }
};

// A direction [dx, dy] on the board; y grows downward.
struct Dir {
  int dx = 0;
  int dy = 0;
  friend constexpr bool operator==(Dir, Dir) = default;
};

constexpr Dir RIGHT{1, 0};
constexpr Dir DOWN{0, 1};
constexpr Dir LEFT{-1, 0};
constexpr Dir UP{0, -1};

constexpr Cell Step(Cell cell, Dir d) { return {cell.c + d.dx, cell.r + d.dy}; }

// A side of a figure, for shields and side mirrors; None stands for "no such side".
enum class Side : std::uint8_t { None, Top, Bottom, Left, Right };

std::string_view SideName(Side side);   // "top", "bottom", "left", "right"; "" for None
Side ParseSide(std::string_view name);  // the inverse; anything else gives None

// Beam and figure colours are the letters 'W' (white, any colour), 'R', 'G' and 'B'.
using Color = char;
constexpr Color WHITE = 'W';

// A beam source. The beam first tests (c, r); the emitter itself sits one cell behind it.
struct Emitter {
  int c = 0;
  int r = 0;
  Dir dir;
  Color color = WHITE;
};

// A robber as the engine sees it. With a non-empty patrol path it stands on path[tick mod L].
struct RobberDef {
  int c = 0;
  int r = 0;
  Side shield = Side::None;
  Color color = WHITE;
  Side mirror = Side::None;
  std::vector<Cell> path;
};

// A piece fixed in the level, by its glyph ('/', '\\', 'O', 'S', 'B', 'r', 'g', 'b').
struct FixedMirror {
  int c = 0;
  int r = 0;
  char type = 0;
};

// A teleport pad; exactly two pads sharing an id form a working pair.
struct Teleport {
  std::string id;
  int c = 0;
  int r = 0;
};

// A redirector cell: a beam leaves it in `dir`.
struct Redirect {
  int c = 0;
  int r = 0;
  Dir dir;
};

// One beam puzzle. Empty lists stand for absent ones.
struct Level {
  int n = 0;
  std::vector<Emitter> emitters;
  std::vector<RobberDef> robbers;
  std::vector<Cell> walls;
  std::vector<Cell> hostages;
  std::vector<FixedMirror> fixedMirrors;
  std::vector<Teleport> teleports;
  std::vector<Cell> prisms;
  std::vector<Redirect> redirects;
  bool pierce = false;
};

// One traced beam segment: the cells in travel order and the colour it ended with.
struct Beam {
  std::vector<Cell> path;
  Color color = WHITE;
};

// The outcome of one shot.
struct SimResult {
  bool solved = false;
  int killedCount = 0;
  int total = 0;
  bool hitHost = false;
  std::vector<Beam> beams;
  std::vector<bool> killed;  // by index in Level::robbers

  bool Killed(int i) const { return i >= 0 && i < static_cast<int>(killed.size()) && killed[i]; }
};

// Pieces placed by the player, cell -> glyph, in the order they were first placed.
class PieceMap {
 public:
  using Entry = std::pair<Cell, char>;

  std::optional<char> Get(Cell cell) const {
    auto it = Find(cell);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
  }
  bool Has(Cell cell) const { return Find(cell) != entries_.end(); }
  void Set(Cell cell, char glyph) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [cell](const Entry& e) { return e.first == cell; });
    if (it == entries_.end()) {
      entries_.emplace_back(cell, glyph);
    } else {
      it->second = glyph;
    }
  }
  bool Remove(Cell cell) {
    auto it = Find(cell);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  friend bool operator==(const PieceMap&, const PieceMap&) = default;

 private:
  std::vector<Entry>::const_iterator Find(Cell cell) const {
    return std::find_if(entries_.begin(), entries_.end(), [cell](const Entry& e) { return e.first == cell; });
  }
  std::vector<Entry> entries_;
};

}  // namespace Tessivar::Core
