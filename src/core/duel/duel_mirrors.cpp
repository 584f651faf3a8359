// The player's mirrors and the beam colour.
#include <algorithm>

#include "core/duel/duel_state.h"

namespace Tessivar::Core {

// Turns the beam through the colours of BEAMCYCLE, going back to the front after the last colour
// or from an unlisted one, and governs where mirrors may stand. PlaceMirrorToggle changes a cell
// only when MirrorBlockAt answers Ok.
void DuelState::CycleBeamColor() {
  const auto it = std::find(BEAMCYCLE.begin(), BEAMCYCLE.end(), beamColor);
  beamColor = it == BEAMCYCLE.end() || it + 1 == BEAMCYCLE.end() ? BEAMCYCLE.front() : *(it + 1);
}

DuelState::MirrorBlock DuelState::MirrorBlockAt(int c, int r) const {
  const Cell cell{c, r};
  if (over) return MirrorBlock::RoundOver;
  if (c < 0 || c >= N || r < 0 || r >= N) return MirrorBlock::OutOfBoard;
  if (IsWall(c, r)) return MirrorBlock::Wall;
  if (IsIce(c, r)) return MirrorBlock::Ice;
  if (IsGlassCell(c, r)) return MirrorBlock::Glass;
  if (ShutterClosedAt(c, r)) return MirrorBlock::Shutter;
  if (IsCorpse(c, r)) return MirrorBlock::Corpse;
  if (IsLeader(c, r)) return MirrorBlock::Leader;
  if (cell == BASKET) return MirrorBlock::Basket;
  if (UnderThief(c, r)) return MirrorBlock::Thief;
  if (IsPad(c, r)) return MirrorBlock::Teleport;
  if (std::find(blockers.begin(), blockers.end(), cell) != blockers.end()) return MirrorBlock::Blocker;
  if (IsDoor(c, r)) return MirrorBlock::Door;
  if (cell == EMIT || (DualEmit() && cell == *EMIT2)) return MirrorBlock::Emitter;
  // A standing mirror is Ok before the limit is looked at, so at the maximum it can still be
  // turned or removed.
  if (pm.Has(cell)) return MirrorBlock::Ok;
  return Used() < MmaxEff() ? MirrorBlock::Ok : MirrorBlock::MaxMirrors;
}

bool DuelState::PlaceMirrorToggle(int c, int r) {
  if (MirrorBlockAt(c, r) != MirrorBlock::Ok) return false;
  const Cell cell{c, r};
  // Repeated calls on one cell go from empty to '/', then to '\', then to empty again.
  const std::optional<char> glyph = pm.Get(cell);
  if (!glyph) {
    pm.Set(cell, '/');
  } else if (*glyph == '/') {
    pm.Set(cell, '\\');
  } else {
    pm.Remove(cell);
  }
  // The stored shot belongs to the mirrors as they stood before this change.
  lastSim.reset();
  return true;
}

}  // namespace Tessivar::Core
