/*
 * Answers what stands on a cell and how far cells lie apart, and supplies the random draw and
 * event helpers the other rules use. The lookups build on each other: Solid joins cover, ice and
 * bombs, PassThief adds the thieves and the agent, and Bfs walks whatever is not Solid. They read
 * the live lists on each call, so an answer holds only until the room changes.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "core/stealth/stealth_state.h"

namespace Tessivar::Core {

namespace {

// The return type follows the list's constness, which lets both ThiefAt overloads share it. The
// pointer leads into the list itself, so adding or removing elements can invalidate it.
template <typename List>
auto FirstOn(List& list, int c, int r) -> decltype(&list.front()) {
  for (auto& x : list) {
    if (x.c == c && x.r == r) return &x;
  }
  return nullptr;
}

}  // namespace

StealthState::StealthState(IRng& random) : rng(&random) {}

// Spends exactly one draw and clamps the result to 0..n-1; a draw of 0.99 with n = 4 gives
// floor(3.96) = 3. n must be at least 1, so callers check for an empty list first.
int StealthState::Rand(int n) {
  const double x = rng->Next();
  const int k = static_cast<int>(std::floor(x * n));
  if (k < 0) return 0;
  if (k >= n) return n - 1;
  return k;
}

void StealthState::Ev(std::string t, int c, int r) {
  SEv e(std::move(t));
  e.c = c;
  e.r = r;
  Events.push_back(std::move(e));
}

int StealthState::Manh(int ac, int ar, int bc, int br) { return std::abs(ac - bc) + std::abs(ar - br); }

bool StealthState::ObstacleAt(int c, int r) const { return FirstOn(Obstacles, c, r) != nullptr; }
bool StealthState::IceAt(int c, int r) const { return FirstOn(Ice, c, r) != nullptr; }
const SBomb* StealthState::BombAt(int c, int r) const { return FirstOn(Bombs, c, r); }
bool StealthState::Solid(int c, int r) const { return ObstacleAt(c, r) || IceAt(c, r) || BombAt(c, r); }
bool StealthState::SmokeAt(int c, int r) const { return FirstOn(Smoke, c, r) != nullptr; }
bool StealthState::HideAt(int c, int r) const { return FirstOn(Hides, c, r) != nullptr; }
const SThief* StealthState::ThiefAt(int c, int r) const { return FirstOn(Thieves, c, r); }
SThief* StealthState::ThiefAt(int c, int r) { return FirstOn(Thieves, c, r); }
const SPt* StealthState::TrapAt(int c, int r) const { return FirstOn(Traps, c, r); }

// Gives the index rather than a pointer because callers find the partner as 1 - k.
int StealthState::PortalAt(int c, int r) const {
  for (std::size_t i = 0; i < Portals.size(); ++i) {
    if (Portals[i].c == c && Portals[i].r == r) return static_cast<int>(i);
  }
  return -1;
}

// A belt fills its whole row, so the column plays no part.
const SBelt* StealthState::BeltAt(int r) const {
  for (const SBelt& b : Belts) {
    if (b.r == r) return &b;
  }
  return nullptr;
}

bool StealthState::IsDoor(int c, int r) const {
  return Same(Entry, c, r) || Same(Next, c, r) || Same(Escape, c, r);
}

bool StealthState::PassThief(int c, int r) const {
  return InGrid(c, r) && !Solid(c, r) && !ThiefAt(c, r) && !(c == agC && r == agR);
}

bool StealthState::CanDodge(const SThief& t) const {
  for (const auto& d : SG::DIRS) {
    if (PassThief(t.c + d[0], t.r + d[1])) return true;
  }
  return false;
}

// Breadth-first, so the first distance written to a cell is the shortest. Cells are keyed column
// first: (2, 5) is 2 * 8 + 5 = 21. The start gets 0 without being tested, and thieves do not block
// the search unless extraBlock says so.
StealthDist StealthState::Bfs(int sc, int sr, const std::function<bool(int, int)>& extraBlock) const {
  StealthDist m;
  std::deque<int> queue;
  const int start = sc * 8 + sr;
  m.d[start] = 0;
  queue.push_back(start);
  while (!queue.empty()) {
    const int k = queue.front();
    queue.pop_front();
    const int c = k / 8, r = k % 8;
    for (const auto& d : SG::DIRS) {
      const int nc = c + d[0], nr = r + d[1];
      if (!InGrid(nc, nr) || Solid(nc, nr)) continue;
      const int nk = nc * 8 + nr;
      if (m.Has(nk)) continue;
      if (extraBlock && extraBlock(nc, nr)) continue;
      // Distances on 64 cells end at 63, which fits the 8-bit entry.
      m.d[nk] = static_cast<std::int8_t>(m.d[k] + 1);
      queue.push_back(nk);
    }
  }
  return m;
}

std::optional<int> StealthState::D(const StealthDist& m, int c, int r) {
  const int k = c * 8 + r;
  if (k < 0 || k >= 64 || !m.Has(k)) return std::nullopt;
  return m.d[k];
}

bool StealthState::Reachable(int c, int r) const {
  // D checks only the combined key, and (1, -1) would pass as key 7, the cell (0, 7); the
  // coordinates must be tested first.
  if (!InGrid(c, r)) return false;
  return D(Bfs(agC, agR), c, r).has_value();
}

}  // namespace Tessivar::Core
