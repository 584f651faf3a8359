// The room's smaller clocks: belts carry packages and thieves, shutters turn, chameleons change colour,
// civilians and guards wander, and the basket spins.
#include <algorithm>

#include "core/duel/duel_cells.h"
#include "core/duel/duel_state.h"

namespace Tessivar::Core {

using DuelCells::OnBoard;

void DuelState::BeltTick() {
  if (over) return;
  // When two belts share a row, the last one in the list wins; a row without a belt gives null,
  // and whatever stands there stays put.
  auto beltOn = [this](int row) -> const Belt* {
    const Belt* found = nullptr;
    for (const Belt& b : belts) {
      if (b.r == row) found = &b;
    }
    return found;
  };
  for (Package& p : packages) {
    const Belt* b = beltOn(p.r);
    if (!b) continue;
    // Packages wrap round the belt: with c0 = 2, c1 = 5 and dir = 1, one at column 5 reaches 6 and
    // goes back to 2.
    p.c += b->dir;
    if (p.c > b->c1) p.c = b->c0;
    if (p.c < b->c0) p.c = b->c1;
  }
  for (const ThiefPtr& t : robbers) {
    const Belt* b = beltOn(t->r);
    if (!b) continue;
    const Cell to{t->c + b->dir, t->r};
    // Unlike a package, a thief never wraps; a blocked or occupied target cell leaves it where it
    // is for this tick.
    if (!OnBoard(to) || Blocked(to.c, to.r) || !CanPass(t->c, t->r, to.c, to.r)) continue;
    const ThiefPtr other = ThiefAt(to.c, to.r);
    if (other && other != t) continue;
    t->c = to.c;
  }
}

void DuelState::ShutterTick() {
  if (over) return;
  lastSim.reset();
  ++shutterCounter;
}

void DuelState::ChamTick() {
  if (over) return;
  for (const ThiefPtr& t : robbers) {
    if (!t->chameleon) continue;
    switch (t->color) {
      case 'R':
        t->color = 'G';
        break;
      case 'G':
        t->color = 'B';
        break;
      // B goes back to R, and so does any colour outside the cycle.
      default:
        t->color = 'R';
        break;
    }
  }
}

void DuelState::MoveWander(Cell& e, bool isGuardNpc) {
  if (rng->Next() < DuelData::WANDER_STAY) return;
  const std::vector<Dir> dirs = Shuffle(std::vector<Dir>(DuelData::DIRS.begin(), DuelData::DIRS.end()));
  for (Dir d : dirs) {
    const Cell q = Step(e, d);
    if (!OnBoard(q) || IsWall(q.c, q.r) || IsLeader(q.c, q.r) || IsCorpse(q.c, q.r) || IsDoor(q.c, q.r) ||
        q == EMIT || q == BASKET) {
      continue;
    }
    // The walker is told apart from the others by address, so callers must pass the element of the
    // vector itself, not a copy.
    if (std::any_of(guards.begin(), guards.end(), [&](const Cell& g) { return &g != &e && g == q; }))
      continue;
    // Guards skip this test and may step onto a civilian or hostage; NpcTick calls
    // ResolveGuardMeetings once everybody has moved.
    if (!isGuardNpc) {
      if (std::any_of(civilians.begin(), civilians.end(),
                      [&](const Cell& p) { return &p != &e && p == q; })) {
        continue;
      }
      if (std::find(hostages.begin(), hostages.end(), q) != hostages.end()) continue;
    }
    e = q;
    return;
  }
}

void DuelState::NpcTick() {
  if (over) return;
  for (Cell& civ : civilians) MoveWander(civ, false);
  for (std::size_t i = 0; i < guards.size(); ++i) MoveWander(guards[i], true);
  ResolveGuardMeetings();
}

void DuelState::SpinBasket() {
  if (over) return;
  // Stays within 0 to 3, the index BuildLevel uses into DIRS.
  basketAngle = (basketAngle + 1) % 4;
}

}  // namespace Tessivar::Core
