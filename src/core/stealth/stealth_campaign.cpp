/*
 * Carries supplies, score and perks from one room to the next in Camp, and turns perk levels into
 * the limits in TU and SC that the rules read. The live counters such as RockLeft belong to the
 * current room and are loaded from Camp when a room is finished being built.
 */
#include <algorithm>

#include "core/stealth/stealth_state.h"

namespace Tessivar::Core {

// Each value is worked out afresh from its base, so repeated calls do not add up. The floor of 1
// matters at high levels: fuse at 3 would otherwise give a bomb time of 0.
void StealthState::ApplyPerks() {
  const auto P = [this](std::string_view id) { return Camp.Perk(id); };
  TU.gunshot = 4 - P("silencer");
  SC.bump = 200 + 100 * P("cuff");
  TU.heat = std::max(1, 3 - P("soft"));
  TU.rockR = 3 + P("lure");
  TU.bombTtl = std::max(1, 3 - P("fuse"));
  TU.unlock = 3 + P("lockpick");
  TU.linger = 2 + P("scout");
}

bool StealthState::AdvanceRoom() {
  // Only the plan's supplies matter here, but making it again spends its draws.
  const RoomPlan plan = StealthData::Plan(*B, RoomNo, *rng);
  // Leftovers and the grant add up: leaving room 3 with one rock gives 1 + 2 = 3.
  Camp.rocks = RockLeft + plan.supRocks;
  Camp.traps = TrapLeft + plan.supTraps;
  Camp.ice = IceLeft + plan.supIce;
  Camp.total += Score;
  if (RoomNo + 1 < SG::ROOMS) {
    Camp.room = RoomNo + 1;
  } else {
    Camp.b += 1;
    Camp.room = 0;
    Camp.rocks = 3;
    Camp.traps = 2;
    Camp.ice = 2;
    Camp.perks.clear();
    // Needed after clearing the perks, or their limits would stay in force.
    ApplyPerks();
  }
  return RoomNo + 1 > 9;
}

void StealthState::RetryRoom() {
  Camp.rocks = Sup0Rocks;
  Camp.traps = Sup0Traps;
  Camp.ice = Sup0Ice;
  Camp.bombs = Sup0Bombs;
}

// Supplies go into Camp, not the live counters. AdvanceRoom overwrites rocks, traps and ice there,
// so a pick must come after it to count.
void StealthState::TakePerk(std::string_view id) {
  if (id == "rocks") {
    Camp.rocks += 3;
  } else if (id == "bombs") {
    Camp.bombs += 2;
  } else if (id == "traps") {
    Camp.traps += 2;
  } else if (id == "ice") {
    Camp.ice += 2;
  } else {
    auto it =
        std::find_if(Camp.perks.begin(), Camp.perks.end(), [id](const auto& p) { return p.first == id; });
    if (it == Camp.perks.end()) {
      Camp.perks.emplace_back(std::string(id), 1);
    } else {
      it->second += 1;
    }
  }
  ApplyPerks();
}

std::vector<StealthData::Perk> StealthState::DrawPerks() {
  std::vector<StealthData::Perk> pool;
  for (const StealthData::Perk& p : StealthData::PERKS()) {
    if (p.stack == 0 || Camp.Perk(p.id) < p.stack) pool.push_back(p);
  }
  std::vector<StealthData::Perk> offer;
  // Each drawn perk leaves the pool, so the offer has no repeats and is shorter than three when
  // the pool is.
  for (int k = 0; k < 3 && !pool.empty(); ++k) {
    const int i = Rand(static_cast<int>(pool.size()));
    offer.push_back(pool[i]);
    pool.erase(pool.begin() + i);
  }
  return offer;
}

}  // namespace Tessivar::Core
