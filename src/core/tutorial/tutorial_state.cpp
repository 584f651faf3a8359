/*
 * Holds the progress and the board of one tutorial run. Tap edits the pieces, the tick methods
 * move the moment of the shot, Fire simulates it, and Advance stores the next level and clears the
 * board. The level is read from the store whenever it is needed, not cached, so a change of the
 * stored number has to be paired with ResetLevel or the old pieces remain on the new level. An
 * accepted tap or a tick step drops the last result, because it no longer describes the board.
 */
#include "core/tutorial/tutorial_state.h"

#include <algorithm>

#include "core/text/parse.h"

namespace Tessivar::Core {

namespace {

constexpr std::string_view KEY = "duel_tutorial";

std::string_view GlyphGroup(char glyph) {
  switch (glyph) {
    case '/':
    case '\\':
      return "mirror";
    case 'S':
      return "splitter";
    case 'B':
      return "blocker";
    case 'r':
    case 'g':
    case 'b':
      return "filter";
    default:
      return "?";
  }
}

// An unlisted kind counts as the filter here and in Stock, so the two have to change together.
char FirstGlyph(std::string_view kind) {
  if (kind == "mirror") return '/';
  if (kind == "splitter") return 'S';
  if (kind == "blocker") return 'B';
  return 'r';
}

// The next glyph when a placed piece is tapped, or 0 when the tap removes it.
char Cycled(char glyph) {
  switch (glyph) {
    case '/':
      return '\\';
    case 'r':
      return 'g';
    case 'g':
      return 'b';
    // A splitter or blocker goes at its second tap, a mirror at its third and a filter, after r, g
    // and b, at its fourth.
    default:
      return 0;
  }
}

template <typename List>
bool Holds(const List& list, Cell cell) {
  return std::any_of(list.begin(), list.end(), [cell](const auto& x) { return Cell{x.c, x.r} == cell; });
}

}  // namespace

// A stored value below 0 would index outside the level table; it counts as 0.
int TutorialState::Stored() const {
  const auto text = store->Get(KEY);
  const int value = text ? ParseInt(*text).value_or(0) : 0;
  return std::max(value, 0);
}

// After the last level the store holds 13; capping it at 12 keeps Cur inside the table.
int TutorialState::LevelIdx() const { return std::min(Stored(), TutorialData::COUNT - 1); }

void TutorialState::SaveLevel(int i) { store->Set(KEY, std::to_string(i)); }

const TutorialLevel& TutorialState::Cur() const { return TutorialData::LEVELS()[LevelIdx()]; }

bool TutorialState::AllCleared() const { return Stored() >= TutorialData::COUNT; }

void TutorialState::ResetLevel() {
  pm.Clear();
  lastSim.reset();
  fireTick = 0;
  solved = false;
}

int TutorialState::Stock(std::string_view kind) const {
  const TutorialLevel& level = Cur();
  if (kind == "mirror") return level.invMirror;
  if (kind == "splitter") return level.invSplitter;
  if (kind == "blocker") return level.invBlocker;
  return level.invFilter;
}

int TutorialState::Left(std::string_view kind) const {
  const auto used =
      std::count_if(pm.begin(), pm.end(), [kind](const auto& e) { return GlyphGroup(e.second) == kind; });
  return Stock(kind) - static_cast<int>(used);
}

bool TutorialState::HasKind(std::string_view kind) const { return Stock(kind) > 0; }

bool TutorialState::Tap(int c, int r) {
  const TutorialLevel& level = Cur();
  if (c < 0 || c >= level.n || r < 0 || r >= level.n || solved) return false;
  const Cell cell{c, r};
  if (std::find(level.walls.begin(), level.walls.end(), cell) != level.walls.end()) return false;
  if (std::find(level.hostages.begin(), level.hostages.end(), cell) != level.hostages.end()) return false;
  if (Holds(level.fixedStones, cell) || Holds(level.teleports, cell) || Holds(level.emitters, cell))
    return false;
  for (const RobberDef& robber : level.robbers) {
    // Just the robber's cell at the current tick is refused; other cells of its path can take a
    // piece.
    if (Engine::RobberPos(robber, fireTick) == cell) return false;
  }
  if (const auto placed = pm.Get(cell)) {
    if (const char next = Cycled(*placed)) {
      pm.Set(cell, next);
    } else {
      pm.Remove(cell);
    }
    lastSim.reset();
    return true;
  }
  // Stock matters for a new piece alone: turning a placed one keeps its group, so the count in use
  // stays the same.
  if (Left(selected) < 1) return false;
  pm.Set(cell, FirstGlyph(selected));
  lastSim.reset();
  return true;
}

int TutorialState::Period() const { return Engine::Period(Cur().ToLevel()); }

void TutorialState::TickBack() {
  const int period = Period();
  // The remainder of a negative number is negative in C++: from tick 0 with a period of 6, -1 % 6
  // is -1, and adding 6 gives 5.
  fireTick = ((fireTick - 1) % period + period) % period;
  lastSim.reset();
}

void TutorialState::TickFwd() {
  fireTick = (fireTick + 1) % std::max(1, Period());
  lastSim.reset();
}

const std::optional<SimResult>& TutorialState::Fire() {
  if (solved) return lastSim;
  lastSim = Engine::Simulate(Cur().ToLevel(), pm, fireTick);
  solved = lastSim->solved;
  return lastSim;
}

bool TutorialState::Advance() {
  const int i = LevelIdx() + 1;
  if (i < TutorialData::COUNT) {
    SaveLevel(i);
    ResetLevel();
    return true;
  }
  // Storing 13 is what makes AllCleared true; the solved board is left as it is.
  SaveLevel(TutorialData::COUNT);
  return false;
}

void TutorialState::RestartAll() {
  SaveLevel(0);
  ResetLevel();
}

}  // namespace Tessivar::Core
