// The tutorial's rules without a screen: the level reached, the pieces placed, the moment of the shot.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/beam/engine.h"
#include "core/store.h"
#include "core/tutorial/tutorial_data.h"

namespace Tessivar::Core {

class TutorialState {
 public:
  explicit TutorialState(IStore& progress) : store(&progress) {}

  IStore* store;
  PieceMap pm;
  int fireTick = 0;
  std::string selected = "mirror";  // "mirror", "splitter", "blocker" or "filter"
  bool solved = false;
  std::optional<SimResult> lastSim;

  int LevelIdx() const;  // the stored level, 0 … 12
  void SaveLevel(int i);
  const TutorialLevel& Cur() const;
  bool AllCleared() const;
  void ResetLevel();
  int Left(std::string_view kind) const;
  bool HasKind(std::string_view kind) const;
  bool Tap(int c, int r);
  int Period() const;
  void TickBack();
  void TickFwd();
  // The shot's result; once solved, the winning result (or none if a tick step cleared it) again.
  const std::optional<SimResult>& Fire();
  bool Advance();
  void RestartAll();

 private:
  int Stored() const;
  int Stock(std::string_view kind) const;
};

}  // namespace Tessivar::Core
