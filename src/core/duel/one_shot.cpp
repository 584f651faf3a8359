/*
 * Decides whether a thief at the layout's start cell can be hit by one shot, using up to two
 * mirrors and any of the basket's four directions. Exhaustive hands each placement to the beam
 * engine, while Fast asks the small Tracer, which packs the board into 64-bit masks. Both take
 * their candidate mirror cells from the same Blocks test and stop at the first hit. Tracer fixes
 * its masks when it is built, and each trace then reports the cells it crossed, from which Fast
 * picks where to try the next mirror.
 */
#include "core/duel/one_shot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "core/beam/engine.h"
#include "core/duel/duel_data.h"

namespace Tessivar::Core::OneShot {

namespace {

constexpr int N = DuelData::N;
constexpr std::array<Dir, 4> DIRS = DuelData::DIRS;
constexpr std::array<char, 2> GLYPHS = {'/', '\\'};

bool On(Cell c) { return c.c >= 0 && c.c < N && c.r >= 0 && c.r < N; }
int Index(Cell c) { return c.r * N + c.c; }
std::uint64_t Bit(int index) { return std::uint64_t{1} << index; }

bool Blocks(const Layout& layout, Cell cell) {
  return cell == layout.start || cell == layout.emit || cell == layout.basket ||
         std::find(layout.walls.begin(), layout.walls.end(), cell) != layout.walls.end() ||
         std::find(layout.doors.begin(), layout.doors.end(), cell) != layout.doors.end();
}

// Numbers the four unit directions 0 to 3 to pick a mask in Hits; whatever matches none of the
// first three tests counts as (0, -1).
int DirIndex(Dir d) {
  if (d.dx == 1) return 0;
  if (d.dy == 1) return 1;
  if (d.dx == -1) return 2;
  return 3;
}

// The default index -1 equals no board cell, so an empty Piece stands for "no mirror" without a
// separate flag.
struct Piece {
  int index = -1;
  char glyph = 0;
};

// The shot of the reduced level the search needs: one white beam, cover, one unshielded robber, the
// basket's redirect and up to two mirrors. It follows the beam engine's order of tests on each cell.
class Tracer {
 public:
  explicit Tracer(const Layout& layout) : emit_(layout.emit), dir_(layout.emitDir) {
    for (Cell w : layout.walls) {
      if (On(w)) walls_ |= Bit(Index(w));
    }
    start_ = On(layout.start) ? Index(layout.start) : -1;
    basket_ = On(layout.basket) ? Index(layout.basket) : -1;
    for (int i = 0; i < N * N; ++i) {
      if (!Blocks(layout, {i % N, i / N})) free_ |= Bit(i);
    }
  }

  std::uint64_t FreeCells() const { return free_; }

  // True when the beam reaches the robber; `path` gets every board cell the beam entered.
  bool Hits(Dir basketDir, Piece a, Piece b, std::uint64_t& path) const {
    // One mask per heading: a beam may cross a cell again on another heading, but the same cell
    // with the same heading means it is looping and will never arrive.
    std::array<std::uint64_t, 4> seen{};
    Cell cell = emit_;
    Dir dir = dir_;
    path = 0;
    while (On(cell)) {
      const int index = Index(cell);
      const std::uint64_t bit = Bit(index);
      std::uint64_t& seenDir = seen[static_cast<std::size_t>(DirIndex(dir))];
      if (seenDir & bit) return false;
      seenDir |= bit;
      // Marked before the wall test, so a wall that ends the beam is in the path as well; callers
      // mask the path with the free cells before using it.
      path |= bit;
      if (walls_ & bit) return false;
      if (index == start_) return true;
      const char glyph = index == a.index ? a.glyph : index == b.index ? b.glyph : 0;
      if (glyph == '/') {
        // With row 0 on top, a beam going right (1, 0) leaves '/' going up (0, -1) and leaves '\'
        // going down (0, 1).
        dir = {-dir.dy, -dir.dx};
      } else if (glyph == '\\') {
        dir = {dir.dy, dir.dx};
      }
      // The basket sets the heading outright, whichever way the beam came in.
      if (index == basket_) dir = basketDir;
      cell = Step(cell, dir);
    }
    return false;
  }

 private:
  Cell emit_;
  Dir dir_;
  std::uint64_t walls_ = 0;
  std::uint64_t free_ = 0;
  int start_ = -1;
  int basket_ = -1;
};

}  // namespace

bool Exhaustive(const Layout& layout) {
  std::vector<Cell> freeCells;
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) {
      if (!Blocks(layout, {c, r})) freeCells.push_back({c, r});
    }
  }
  Level base;
  base.n = N;
  base.emitters = {{.c = layout.emit.c, .r = layout.emit.r, .dir = layout.emitDir}};
  base.robbers = {{.c = layout.start.c, .r = layout.start.r}};
  base.walls = layout.walls;

  // Rewrites the redirect of the shared base level for each of the four basket directions, so a
  // placement without a hit costs four simulations.
  auto killable = [&](const PieceMap& pm) {
    for (Dir d : DIRS) {
      base.redirects = {{.c = layout.basket.c, .r = layout.basket.r, .dir = d}};
      if (Engine::Simulate(base, pm, 0).solved) return true;
    }
    return false;
  };

  if (killable(PieceMap{})) return true;
  for (Cell cell : freeCells) {
    for (char g : GLYPHS) {
      PieceMap pm;
      pm.Set(cell, g);
      if (killable(pm)) return true;
    }
  }
  for (std::size_t i = 0; i < freeCells.size(); ++i) {
    // Starting at i + 1 visits each pair of cells once; the two glyph loops still cover both ways
    // of sharing out different glyphs.
    for (std::size_t j = i + 1; j < freeCells.size(); ++j) {
      for (char g1 : GLYPHS) {
        for (char g2 : GLYPHS) {
          PieceMap pm;
          pm.Set(freeCells[i], g1);
          pm.Set(freeCells[j], g2);
          if (killable(pm)) return true;
        }
      }
    }
  }
  return false;
}

bool Fast(const Layout& layout) {
  const Tracer tracer(layout);
  const std::uint64_t freeCells = tracer.FreeCells();
  for (Dir basketDir : DIRS) {
    std::uint64_t path0 = 0;
    if (tracer.Hits(basketDir, {}, {}, path0)) return true;
    // Clearing the lowest set bit each round visits just the marked cells: 0b1010 yields index 1,
    // then index 3.
    for (std::uint64_t first = path0 & freeCells; first != 0; first &= first - 1) {
      const int a = std::countr_zero(first);
      for (char g1 : GLYPHS) {
        std::uint64_t path1 = 0;
        if (tracer.Hits(basketDir, {a, g1}, {}, path1)) return true;
        // The first mirror's cell lies on its own path, so it is taken out here: a cell holds one
        // mirror.
        for (std::uint64_t second = path1 & freeCells & ~Bit(a); second != 0; second &= second - 1) {
          const int b = std::countr_zero(second);
          for (char g2 : GLYPHS) {
            std::uint64_t path2 = 0;
            if (tracer.Hits(basketDir, {a, g1}, {b, g2}, path2)) return true;
          }
        }
      }
    }
  }
  return false;
}

}  // namespace Tessivar::Core::OneShot
