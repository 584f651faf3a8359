// Shop items and their use in a room, weapons, the upgrade draft with its reroll, and throws.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/duel/duel_cells.h"
#include "core/duel/duel_state.h"
#include "core/text/loc.h"

namespace Tessivar::Core {

using DuelCells::OnBoard;

// The inventory is a flat list with one entry per piece, so the stock of an item is the number of
// times its id occurs.
int DuelState::InvCount(std::string_view id) const {
  return static_cast<int>(std::count(Run.inv.begin(), Run.inv.end(), id));
}

// The checks run in a fixed order and the first that fails is the answer. Nothing is paid until
// all have passed, and the run is saved last so that it includes the new piece. The limit
// STOCK_MAX applies to each id separately.
DuelState::ShopResult DuelState::BuyItemForNext(std::string_view id) {
  if (NextIsBoss()) return ShopResult::BossNext;
  if (InvCount(id) >= STOCK_MAX) return ShopResult::LimitReached;
  const ItemDef* item = DuelData::ItemById(id);
  const int price = item ? item->price : 0;
  if (Money() < price) return ShopResult::NoMoney;
  AddMoney(-price);
  Run.inv.emplace_back(id);
  SaveRun();
  return ShopResult::Bought;
}

// Removes a single entry and leaves other pieces of the same id in place. With none in stock it
// returns false and saves nothing.
bool DuelState::ConsumeInv(std::string_view id) {
  const auto it = std::find(Run.inv.begin(), Run.inv.end(), id);
  if (it == Run.inv.end()) return false;
  Run.inv.erase(it);
  SaveRun();
  return true;
}

// The placement rule shared by shop items, throws and trap shots. OnBoard comes first so that the
// later tests are not asked about cells outside the board.
bool DuelState::IsItemCell(int c, int r) const {
  const Cell p{c, r};
  return OnBoard(p) && !IsWall(c, r) && !(p == EMIT) && !IsDoor(c, r) && !(p == BASKET) &&
         !UnderThief(c, r) && std::find(traps.begin(), traps.end(), p) == traps.end() && !IsIce(c, r);
}

// Counts the door's own cell and its direct neighbours. A diagonal neighbour is 2 steps away and
// does not count.
bool DuelState::NearDoor(int c, int r) const {
  return std::any_of(doors.begin(), doors.end(),
                     [c, r](Cell d) { return std::abs(d.c - c) + std::abs(d.r - r) <= 1; });
}

// Stock is checked before the cell, and the piece is consumed only once the placement is accepted,
// so a refused cell costs nothing.
DuelState::ItemResult DuelState::UseItemAt(std::string_view id, int c, int r) {
  if (over) return ItemResult::RoundOver;
  if (BossLockout()) return ItemResult::BossRoom;
  if (InvCount(id) == 0) return ItemResult::NoStock;
  bool bad = !IsItemCell(c, r);
  // On top of the common cell rule, one trap and one bomb may lie in the room at a time, a trap
  // must keep off the doors, and IceFull limits the ice.
  if (id == "trap") bad = bad || !traps.empty() || NearDoor(c, r);
  if (id == "ice") bad = bad || IceFull();
  if (id == "bomb") bad = bad || !bombs.empty();
  if (bad) return ItemResult::BadCell;
  ConsumeInv(id);
  if (id == "ice") {
    iceWalls.push_back({.c = c, .r = r, .ttl = IceTtl()});
    Ev("ice", c, r);
  } else if (id == "bomb") {
    bombs.push_back({.c = c, .r = r, .ttl = BOMB_TTL});
    Ev("bombSet", c, r);
  } else {
    traps.push_back({c, r});
    Ev("trapSet", c, r);
  }
  return ItemResult::Used;
}

DuelState::ItemResult DuelState::UseRapid() {
  if (over) return ItemResult::RoundOver;
  // BadCell has no cell to refer to here. It tells the caller that rapid fire cannot start now,
  // because a boss is active or it is already running.
  if (bossActive || rapidFire) return ItemResult::BadCell;
  if (InvCount("rapid") == 0) return ItemResult::NoStock;
  ConsumeInv("rapid");
  rapidFire = true;
  rapidLeft = RAPID_SHOTS;
  // Clears any cooldown still running, so the first rapid shot does not wait for the previous one.
  fireReadyAt = 0;
  Ev("rapid", EMIT.c, EMIT.r);
  return ItemResult::Used;
}

// Ownership is tested first, so buying a weapon again never charges for it. The stage lock comes
// before the price, so a locked weapon reports Locked even when the money is short too.
DuelState::BuyResult DuelState::BuyWeapon(std::string_view id) {
  const WeaponDef* w = DuelData::WeaponById(id);
  std::vector<std::string> owned = Owned();
  if (std::find(owned.begin(), owned.end(), id) != owned.end()) return BuyResult::AlreadyOwned;
  const int unlock = w ? w->unlock : 0;
  const int price = w ? w->price : 0;
  if (MaxStage() < unlock) return BuyResult::Locked;
  if (Money() < price) return BuyResult::NoMoney;
  AddMoney(-price);
  owned.emplace_back(id);
  SaveOwned(owned);
  return BuyResult::Bought;
}

bool DuelState::SelectWeapon(std::string_view id) {
  if (mode == "normal" && bossActive) return false;
  if (id == "artifact") return false;
  // Only the normal mode counts shotgun shots; elsewhere owning the weapon is enough.
  if (id == "shotgun" && mode == "normal" && shotgunLeft <= 0) return false;
  const std::vector<std::string> owned = Owned();
  if (std::find(owned.begin(), owned.end(), id) == owned.end()) return false;
  weapon = std::string(id);
  // The stored simulation was made before the switch, so it must not be reused for the new weapon.
  lastSim.reset();
  return true;
}

// A single draw fixes the mix: two commons with a rare, two commons with a curse, or three
// commons. The cards are pointers into the upgrade tables, not copies. Adding or moving a random
// draw here changes the draft that a given generator state produces.
std::vector<const UpgradeDef*> DuelState::DraftUpgrades() {
  const double x = rng->Next();
  auto pool = [this](std::span<const UpgradeDef> cards, bool filter) {
    std::vector<const UpgradeDef*> out;
    for (const UpgradeDef& u : cards) {
      // Cards that slow are left out once Run.step has reached its maximum. Curses are requested
      // without this filter and stay in their pool.
      if (!(filter && u.slows && Run.step >= STEP_SLOW_MAX)) out.push_back(&u);
    }
    return out;
  };
  const std::vector<const UpgradeDef*> commons = pool(DuelData::UP_COMMON(), true);
  std::vector<const UpgradeDef*> picked;
  auto take = [&picked](const std::vector<const UpgradeDef*>& shuffled, std::size_t n) {
    // A pool smaller than `n` gives all it has, so a draft may hold fewer than three cards.
    for (std::size_t i = 0; i < n && i < shuffled.size(); ++i) picked.push_back(shuffled[i]);
  };
  if (x < DuelData::DRAFT_RARE_BELOW) {
    take(Shuffle(commons), 2);
    take(Shuffle(pool(DuelData::UP_RARE(), true)), 1);
  } else if (x < DuelData::DRAFT_CURSE_BELOW) {
    take(Shuffle(commons), 2);
    take(Shuffle(pool(DuelData::UP_CURSE(), false)), 1);
  } else {
    take(Shuffle(commons), 3);
  }
  // Shuffled again because the rare or curse was added last and would otherwise always take the
  // final slot.
  return Shuffle(picked);
}

// The price rises by one base amount per reroll: with a base of 10 it is 10, then 20, then 30.
int DuelState::RerollCost() const { return DuelData::REROLL_BASE + DuelData::REROLL_BASE * rerollCount; }

// Only pays and counts; new cards come from a separate DraftUpgrades call. The cost is read before
// the count goes up.
bool DuelState::Reroll() {
  const int cost = RerollCost();
  if (Money() < cost) return false;
  AddMoney(-cost);
  ++rerollCount;
  return true;
}

void DuelState::ApplyUpgrade(const UpgradeDef& u) {
  // Some upgrades may carry no function, and calling an empty one would fail. Saving afterwards
  // stores what the upgrade changed.
  if (u.apply) u.apply(*this);
  SaveRun();
}

bool DuelState::NextIsBoss() const {
  if (mode != "normal") return false;
  const CampaignState camp = LoadCamp();
  // `level` counts cleared rooms, so `level + 1` is the room to be played. If ReqOf gives 5, this
  // holds once 4 are cleared.
  return !camp.done && camp.level + 1 == ReqOf(camp.stage);
}

// Walks from the emitter in steps of 0.05 cell and returns the last cell before a wall, the basket
// or the edge. A direction of 3, 4 has length 5 and moves 0.03 and 0.04 per step. EMIT as a result
// means that there is no direction or no cell to land on.
Cell DuelState::ThrowPreview(double dx, double dy) const {
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len < 1e-6) return EMIT;
  const double ux = dx / len, uy = dy / len;
  double x = EMIT.c, y = EMIT.r;
  Cell last = EMIT;
  // 400 steps cover 20 cells, longer than the board's diagonal, so the ray meets an obstacle or
  // the edge before the loop runs out.
  for (int step = 1; step <= 400; ++step) {
    x += ux * 0.05;
    y += uy * 0.05;
    const Cell p{static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))};
    if (!OnBoard(p) || IsWall(p.c, p.r) || p == BASKET) return last;
    last = p;
  }
  return last;
}

// Throws do not touch the inventory; in the normal mode they cost cooldown instead. The failure is
// either a short code such as "cd" or a localised text, so callers have to handle both.
DuelState::ThrowResult DuelState::ThrowPlace(std::string_view kind, double dx, double dy, double nowMs) {
  auto fail = [](std::string why) {
    return ThrowResult{.ok = false, .c = 0, .r = 0, .fail = std::move(why)};
  };
  if (over) return fail("round");
  if (mode == "normal" && nowMs < fireReadyAt) return fail("cd");
  if (kind == "trap" && !traps.empty()) return fail(Loc::T("fail.trap.one"));
  if (kind == "ice" && IceFull()) return fail(Loc::T("fail.ice.two"));
  if (std::sqrt(dx * dx + dy * dy) < 1e-6) return fail("bad");
  const Cell land = ThrowPreview(dx, dy);
  if (land == EMIT) return fail(Loc::T("fail.nospot"));
  if (kind == "trap" && NearDoor(land.c, land.r)) return fail(Loc::T("fail.trap.door"));
  if (!IsItemCell(land.c, land.r)) return fail(Loc::T("fail.cell"));
  if (kind == "trap") {
    traps.push_back(land);
    Ev("trapSet", land.c, land.r);
  } else {
    iceWalls.push_back({.c = land.c, .r = land.r, .ttl = IceTtl()});
    Ev("ice", land.c, land.r);
  }
  // Set only after a successful placement, so a failed throw can be repeated at once.
  if (mode == "normal") fireReadyAt = nowMs + CdMs(kind == "trap" ? "trap" : "freeze");
  return ThrowResult{.ok = true, .c = land.c, .r = land.r, .fail = std::nullopt};
}

// Traces the beams through the present level and reports whether any passes a cell that `pm` has
// or the basket.
bool DuelState::TrapShotBlocked() const {
  const SimResult trace = Engine::Simulate(BuildLevel(), pm, 0);
  for (const Beam& beam : trace.beams) {
    for (Cell cell : beam.path) {
      if (pm.Has(cell) || cell == BASKET) return true;
    }
  }
  return false;
}

// Places at most one trap per call. Beams are tried in order until the end cell of one can take
// it, and the return value is 1 or 0.
int DuelState::PlaceTraps(const std::vector<Beam>& beams, FireResult* fr) {
  for (const Beam& beam : beams) {
    // The far end is the last cell of the segment that lies on the board.
    auto end = std::find_if(beam.path.rbegin(), beam.path.rend(),
                            [](Cell cell) { return DuelCells::OnBoard(cell); });
    // No cell of this path is on the board, so there is nothing to dereference.
    if (end == beam.path.rend()) continue;
    const Cell cell = *end;
    if (!IsItemCell(cell.c, cell.r) || NearDoor(cell.c, cell.r)) continue;
    if (std::find(traps.begin(), traps.end(), cell) != traps.end()) continue;
    traps.push_back(cell);
    Ev("trapSet", cell.c, cell.r);
    if (fr != nullptr) ++fr->trapsPlaced;
    return 1;
  }
  return 0;
}

}  // namespace Tessivar::Core
