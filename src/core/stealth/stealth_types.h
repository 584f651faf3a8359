// The small records of the stealth rules: board constants, thief types, operations, the things on the
// board, score values, tuning, campaign progress and the event record each command returns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessivar::Core {

namespace SG {
constexpr int N = 8;
constexpr int ROOMS = 10;
// Step per direction number as {column step, row step}: 0 right, 1 down, 2 left, 3 up (row 0 on top).
constexpr std::array<std::array<int, 2>, 4> DIRS = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
}  // namespace SG

enum class ThiefType : std::uint8_t { Normal = 0, Shield = 1, Dash = 2, Smoke = 3, Bruiser = 4, Blink = 5 };

// The extra condition of a room.
enum class OpKind : std::uint8_t {
  Sweep = 0,
  Silent = 1,
  NoOneLeaves = 2,
  Target = 3,
  Timed = 4,
  GhostOp = 5
};

struct SThief {
  int id = 0;  // index in the room's thief list at creation; stays when others leave
  int c = 0;
  int r = 0;
  int dir = 0;
  ThiefType type = ThiefType::Normal;
  bool alert = false;
  bool loot = false;
  bool target = false;
  bool boss = false;
  int heat = 0;
  int blk = 0;
  int linger = 0;
  int lockLeft = -1;  // -1: not picking the emergency exit's lock
  int investC = -1;   // -1: nothing to investigate
  int investR = -1;

  bool Investigating() const { return investC >= 0; }
};

struct SCam {
  int c = 0;
  int r = 0;
  int dir = 0;
};

// A belt covers its whole row; dir is a column step (+1 or -1), not a direction number.
struct SBelt {
  int r = 0;
  int dir = 0;
};

struct SIce {
  int c = 0;
  int r = 0;
  int ttl = 0;
};

struct SPt {
  int c = 0;
  int r = 0;
  constexpr SPt() = default;
  constexpr SPt(int column, int row) : c(column), r(row) {}
  friend constexpr bool operator==(SPt, SPt) = default;
};

struct SBomb {
  int c = 0;
  int r = 0;
  int ttl = 0;
};

struct StealthScore {
  int fire = 100;
  int bump = 200;
  int trap = 100;
  int struggle = 200;
  int clear = 300;
  int loot = 250;
  int escape = -200;
  int ghost = 500;
  int silent = 300;
};

struct StealthTuning {
  static constexpr int BOMB_TTL = 3;
  int gunshot = 4;
  int unlock = 3;
  int heat = 3;
  int rockR = 3;
  int bombTtl = BOMB_TTL;
  int linger = 2;
  bool strictEscape = false;
};

struct StealthCamp {
  int b = 0;
  int room = 0;
  int rocks = 3;
  int traps = 3;
  int ice = 2;
  int bombs = 2;
  int total = 0;
  // Perk levels in the order the ids were first taken; the supply perks never enter.
  std::vector<std::pair<std::string, int>> perks;

  int Perk(std::string_view id) const {
    for (const auto& [key, level] : perks) {
      if (key == id) return level;
    }
    return 0;
  }
};

struct SEv {
  std::string t;
  int c = 0;
  int r = 0;
  int n = 0;
  std::optional<std::string> how;
  std::optional<std::string> msg;

  explicit SEv(std::string kind) : t(std::move(kind)) {}
};

}  // namespace Tessivar::Core
