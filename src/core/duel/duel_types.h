// The records a duel room is made of and reports with: its thieves and walkers, the events it hands to
// the screen, the results of a shot and of a thieves' tick, and walking distances over the board.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/beam/types.h"
#include "core/duel/duel_data.h"

namespace Tessivar::Core {

// A thief of the room. It is one object for its whole life and moves in place; `id` names it for the
// presentation.
struct Thief {
  int id = 0;
  int c = 0, r = 0;
  int hp = 1;
  bool boss = false;
  bool frenzy = false;
  bool limp = false;
  int bestDist = 99;
  int staleness = 0;
  int stun = 0;
  Side shield = Side::None;
  Color color = WHITE;  // 'W' for none
  Side mirror = Side::None;
  bool decoy = false;
  bool carrier = false;
  bool chameleon = false;
  bool blink = false;
  int blinkCd = 0;
  int splits = 0;
  int targetDoor = 0;
  bool isSplitChild = false;
  bool outFlag = false;

  Cell cell() const { return {c, r}; }
};
using ThiefPtr = std::shared_ptr<Thief>;

// A civilian or a guard: a cell that walks. Like a thief it is one object for its life and moves in
// place; `id` names it for the presentation and plays no part in the rules.
struct Walker : Cell {
  int id = 0;
  constexpr Walker() = default;
  constexpr Walker(int column, int row, int ident = 0) : Cell(column, row), id(ident) {}
  constexpr Walker(Cell cell, int ident = 0)
      : Cell(cell), id(ident) {}  // NOLINT(google-explicit-constructor)
};

struct GameEvent {
  std::string kind;
  int c = 0, r = 0;
  std::optional<std::string> data;
};

struct FireResult {
  SimResult sim;
  bool hitHost = false;
  int hostFine = 0;
  bool hostageDown = false;
  int civFine = 0;
  int civKilled = 0;
  int guardFine = 0;
  int guardsKilled = 0;
  bool broke = false;
  int capturedNow = 0;
  bool levelCleared = false;
  std::optional<std::string> clearMsg;
  std::optional<std::string> clearBtn;
  bool campaignDone = false;
  int reward = 0;
  std::optional<Color> colorMiss;
  bool reflectMiss = false;
  int iced = 0;
  int trapsPlaced = 0;
  std::optional<std::string> status;
  std::optional<std::string> statusColor;
};

struct TickResult {
  bool escaped = false;
  bool relicFled = false;
  int relicFine = 0;
  bool agentDown = false;
  bool levelCleared = false;
  std::optional<std::string> clearMsg;
  std::optional<std::string> clearBtn;
  bool campaignDone = false;
  int reward = 0;
  int trapCaptures = 0;
  std::optional<std::string> status;
  std::optional<std::string> statusColor;
};

// Walking distances over the 8 × 8 board; a cell without a distance cannot reach the seeds.
class DistMap {
 public:
  static constexpr int NONE = -1;
  DistMap() { d_.fill(NONE); }
  bool Has(int c, int r) const { return On(c, r) && d_[Index(c, r)] != NONE; }
  bool Has(Cell cell) const { return Has(cell.c, cell.r); }
  std::optional<int> Get(int c, int r) const {
    if (!Has(c, r)) return std::nullopt;
    return d_[Index(c, r)];
  }
  std::optional<int> Get(Cell cell) const { return Get(cell.c, cell.r); }
  int At(Cell cell) const { return d_[Index(cell.c, cell.r)]; }
  void Set(Cell cell, int d) { d_[Index(cell.c, cell.r)] = static_cast<std::int8_t>(d); }
  bool Empty() const;

 private:
  static constexpr int N = DuelData::N;
  static bool On(int c, int r) { return c >= 0 && c < N && r >= 0 && r < N; }
  static int Index(int c, int r) { return r * N + c; }
  std::array<std::int8_t, N * N> d_;
};

}  // namespace Tessivar::Core
