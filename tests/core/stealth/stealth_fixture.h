// Helpers for the stealth rules' tests: random sources that count or script their draws, and an
// empty room to set up by hand, on its own or with calm thieves.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/stealth/stealth_state.h"

namespace Tessivar::Core {

class CountingRng final : public IRng {
 public:
  explicit CountingRng(std::int64_t seed) : inner(seed) {}
  double Next() override {
    ++draws;
    return inner.Next();
  }
  SeededRng inner;
  int draws = 0;
};

// Hands out the queued values, then `rest` for ever; counts every draw.
class ScriptRng final : public IRng {
 public:
  explicit ScriptRng(std::vector<double> values = {}, double rest = 0.0)
      : queue(values.begin(), values.end()), fallback(rest) {}
  double Next() override {
    ++draws;
    if (queue.empty()) return fallback;
    const double x = queue.front();
    queue.pop_front();
    return x;
  }
  std::deque<double> queue;
  double fallback;
  int draws = 0;
};

// A room with nothing in it but the three doors and the agent on the entry door facing right.
inline void EmptyRoom(StealthState& s, SPt entry = {0, 3}, SPt next = {7, 3}, SPt escape = {3, 0}) {
  s.Entry = entry;
  s.Next = next;
  s.Escape = escape;
  s.agC = entry.c;
  s.agR = entry.r;
  s.agDir = 0;
  s.Op = OpKind::Sweep;
}

// An empty room whose thieves stay calm and stand still: its source is stuck at 0.9, and a wander
// draw of 0.8 or more does nothing.
struct CalmRoom {
  ScriptRng rng{{}, 0.9};
  StealthState s{rng};
  CalmRoom() { EmptyRoom(s); }
};

inline SThief& AddThief(StealthState& s, int c, int r, int dir = 0, ThiefType type = ThiefType::Normal) {
  SThief t;
  t.id = static_cast<int>(s.Thieves.size());
  t.c = c;
  t.r = r;
  t.dir = dir;
  t.type = type;
  s.Thieves.push_back(t);
  s.Total = static_cast<int>(s.Thieves.size());
  return s.Thieves.back();
}

inline std::vector<std::string> Kinds(const StealthState& s) {
  std::vector<std::string> out;
  for (const SEv& e : s.Events) out.push_back(e.t);
  return out;
}

}  // namespace Tessivar::Core
