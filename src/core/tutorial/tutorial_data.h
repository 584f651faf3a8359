// The 13 fixed tutorial puzzles, in playing order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/beam/types.h"

namespace Tessivar::Core {

struct TutorialLevel {
  int idx = 0;
  bool final = false;
  int n = 0;
  int invMirror = 0;
  int invSplitter = 0;
  int invBlocker = 0;
  int invFilter = 0;
  std::vector<Emitter> emitters;
  std::vector<RobberDef> robbers;
  std::vector<Cell> walls;
  std::vector<Cell> hostages;
  std::vector<FixedMirror> fixedStones;
  std::vector<Teleport> teleports;

  // Localized texts, looked up as "tut." + idx + suffix.
  std::string name() const;
  std::string company() const;
  std::string stolen() const;
  std::string part() const;
  std::string story() const;
  std::string tip() const;

  // The beam engine's level for this puzzle.
  Level ToLevel() const;
};

namespace TutorialData {
constexpr int COUNT = 13;
const std::array<TutorialLevel, COUNT>& LEVELS();
}  // namespace TutorialData

}  // namespace Tessivar::Core
