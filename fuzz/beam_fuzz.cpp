// Arbitrary boards for the beam engine and arbitrary texts for placeholder filling: neither may
// crash, read out of bounds or trace past its cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/beam/engine.h"
#include "core/text/loc.h"

namespace {

using namespace Tessivar::Core;

// Reads the input front to back without owning it. Past the end it yields zeros, so a record cut
// short still gets all its fields.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  bool Empty() const { return at_ >= size_; }
  int Coord(int n) { return static_cast<int>(Next() % (n + 2)) - 1; }  // one cell beyond each edge too
  Dir Direction() {
    constexpr Dir dirs[] = {RIGHT, DOWN, LEFT, UP};
    return dirs[Next() % 4];
  }
  Color Colour() { return "WRGB"[Next() % 4]; }
  Side Face() { return static_cast<Side>(Next() % 5); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  Level level;
  // Sizes run from 1 to 20. From 17 up the board has more than 256 cells (17 * 17 = 289), so the
  // engine's tables move from the stack to the heap.
  level.n = 1 + in.Next() % 20;
  level.pierce = in.Next() & 1;
  PieceMap pm;
  const int n = level.n;
  // Each pass takes at least the selector byte, so the loop ends.
  while (!in.Empty()) {
    switch (in.Next() % 9) {
      case 0:
        level.emitters.push_back({in.Coord(n), in.Coord(n), in.Direction(), in.Colour()});
        break;
      case 1: {
        RobberDef robber{in.Coord(n), in.Coord(n), in.Face(), in.Colour(), in.Face(), {}};
        for (int i = in.Next() % 4; i > 0; --i) robber.path.push_back({in.Coord(n), in.Coord(n)});
        level.robbers.push_back(robber);
        break;
      }
      case 2:
        level.walls.push_back({in.Coord(n), in.Coord(n)});
        break;
      case 3:
        level.hostages.push_back({in.Coord(n), in.Coord(n)});
        break;
      case 4:
        // The engine has no case for 'x', so a beam passes it unchanged.
        level.fixedMirrors.push_back({in.Coord(n), in.Coord(n), "/\\OSBrgbx"[in.Next() % 9]});
        break;
      case 5:
        // Three ids make groups of one, two or more pads likely; only exactly two link.
        level.teleports.push_back(
            {std::string(1, static_cast<char>('a' + in.Next() % 3)), in.Coord(n), in.Coord(n)});
        break;
      case 6:
        level.prisms.push_back({in.Coord(n), in.Coord(n)});
        break;
      case 7:
        level.redirects.push_back({in.Coord(n), in.Coord(n), in.Direction()});
        break;
      default:
        pm.Set({in.Coord(n), in.Coord(n)}, "/\\SBrgb"[in.Next() % 7]);
        break;
    }
  }
  // Ticks run from -128 to 127, which covers the negative wrap of patrols: with three path cells,
  // tick -128 gives -2, then index 1.
  const SimResult result = Engine::Simulate(level, pm, static_cast<int>(in.Next()) - 128);
  if (result.beams.size() > static_cast<std::size_t>(Engine::MAX_SEGMENTS)) std::abort();
  // Holds because a robber is counted only on its first hit.
  if (result.killedCount > result.total) std::abort();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)Loc::Format(text, {"a", 12, "c"});
  return 0;
}
