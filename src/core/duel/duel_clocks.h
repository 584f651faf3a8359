// The room's clocks as a frame loop runs them: six accumulators of frame time, one for each clock of
// the rules, stepped together so that every caller fires them in the same order and on the same
// conditions. The periods are the campaign data's; the thieves' step waits `StepEff()`.
#pragma once

#include <algorithm>

#include "core/duel/duel_data.h"
#include "core/duel/duel_state.h"

namespace Tessivar::Core {

// `Ms` is the number type the caller keeps its milliseconds in; the sums are made in it.
template <typename Ms>
struct DuelClocksOf {
  Ms stepAcc = 0, beltAcc = 0, shutterAcc = 0, chamAcc = 0, npcAcc = 0, spinAcc = 0;

  void Reset() { *this = {}; }
  friend bool operator==(const DuelClocksOf&, const DuelClocksOf&) = default;

  // Adds `ms` to every accumulator, then fires each clock that is due, in this order: the basket, the
  // belts, the shutters, the colour changes, the civilians and guards, the thieves. A clock fires only
  // while the room has what it moves; the accumulator of one that does not keeps growing. A firing
  // clock starts its own accumulator again from 0 and drops the remainder. `walked()` runs right after
  // the civilians' and guards' step, `stepped(result)` right after the thieves' step, so that the
  // caller takes each step's events before the next clock fires.
  template <typename Walked, typename Stepped>
  void Step(DuelState& s, Ms ms, Walked&& walked, Stepped&& stepped) {
    stepAcc += ms;
    beltAcc += ms;
    shutterAcc += ms;
    chamAcc += ms;
    npcAcc += ms;
    spinAcc += ms;
    if (spinAcc >= static_cast<Ms>(DuelData::SPIN_MS)) {
      spinAcc = 0;
      s.SpinBasket();
    }
    if (!s.belts.empty() && beltAcc >= static_cast<Ms>(DuelData::BELT_MS)) {
      beltAcc = 0;
      s.BeltTick();
    }
    if (!s.shutters.empty() && shutterAcc >= static_cast<Ms>(DuelData::SHUTTER_MS)) {
      shutterAcc = 0;
      s.ShutterTick();
    }
    const bool chameleon =
        std::any_of(s.robbers.begin(), s.robbers.end(), [](const ThiefPtr& t) { return t->chameleon; });
    if (chameleon && chamAcc >= static_cast<Ms>(DuelData::CHAM_MS)) {
      chamAcc = 0;
      s.ChamTick();
    }
    if ((!s.civilians.empty() || !s.guards.empty()) && npcAcc >= static_cast<Ms>(DuelData::NPC_MS)) {
      npcAcc = 0;
      s.NpcTick();
      walked();
    }
    if (stepAcc >= static_cast<Ms>(s.StepEff())) {
      stepAcc = 0;
      stepped(s.RobberTick());
    }
  }
};

// The game's frame loop keeps its accumulators in single precision.
using DuelClocks = DuelClocksOf<float>;

}  // namespace Tessivar::Core
