/*
 * Carries out what the agent does: turning and stepping, firing, throwing a rock and placing a
 * trap, bomb or ice. The actions read the agent's cell and heading from agC, agR and agDir and
 * report their outcome through Ev. TryMove, ThrowRock and TryPlace return true when the action
 * took effect, and false for a mere turn, a refusal or the exit. BeamCells, ShieldBlocks, RockLand
 * and RockLures change nothing, so they can be asked about an action before it is carried out.
 */
#include <algorithm>

#include "core/stealth/stealth_state.h"

namespace Tessivar::Core {

bool StealthState::TryMove(int d) {
  // A new heading costs its own call: the agent turns first and steps only when the same direction
  // is given again.
  if (d != agDir) {
    agDir = d;
    Ev("turn");
    return false;
  }
  const int c = agC + SG::DIRS[d][0];
  const int r = agR + SG::DIRS[d][1];
  // The far door is handled before ordinary floor, so the agent never stands on it; a thief on
  // that cell is dealt with as a thief further down.
  if (Same(Next, c, r) && !ThiefAt(c, r)) {
    if (Cleared) {
      Over = "clear";
      Ev("exit");
    } else {
      Ev("locked_next");
    }
    return false;
  }
  if (!InGrid(c, r) || Solid(c, r)) {
    Ev("blockedMove");
    return false;
  }
  SThief* t = ThiefAt(c, r);
  if (!t) {
    AgentEnter(c, r);
    return true;
  }
  // A thief looking the way the agent is stepping has its back to the agent and is caught at once.
  if (t->dir == d) {
    Capture(*t, "bump");
    return true;
  }
  // Otherwise the thief slips to a random free neighbour, or is caught when it has none. The agent
  // keeps its cell after a dodge, and PassThief rules that cell out as a way of escape.
  std::vector<int> ways;
  for (int k = 0; k < 4; ++k) {
    if (PassThief(t->c + SG::DIRS[k][0], t->r + SG::DIRS[k][1])) ways.push_back(k);
  }
  if (ways.empty()) {
    Capture(*t, "struggle");
    return true;
  }
  const int way = ways[Rand(static_cast<int>(ways.size()))];
  t->c += SG::DIRS[way][0];
  t->r += SG::DIRS[way][1];
  t->dir = way;
  // A thief startled off the emergency exit has stopped picking its lock.
  t->lockLeft = -1;
  AlertThief(*t, false);
  Ev("dodge", t->c, t->r);
  return true;
}

// Applies the warp first and the belt of the arrival row second, each at most once. The belt ride
// does not enter the new cell again, so being carried onto a portal does not warp. An occupied
// partner cell leaves the agent on the portal it stepped on.
void StealthState::AgentEnter(int c, int r) {
  agC = c;
  agR = r;
  if (const int k = PortalAt(c, r); k >= 0) {
    // Room generation leaves either two portals or none, so 1 - k is the other one.
    const SPt partner = Portals[1 - k];
    if (!ThiefAt(partner.c, partner.r)) {
      agC = partner.c;
      agR = partner.r;
      Ev("warp", agC, agR);
    }
  }
  if (const SBelt* belt = BeltAt(agR)) {
    const int nc = agC + belt->dir;
    if (InGrid(nc, agR) && !Solid(nc, agR) && !ThiefAt(nc, agR)) {
      agC = nc;
      Ev("ride");
    }
  }
}

// The shot covers three cells ahead, each dropped on its own when off the board or iced. The gun
// and laser walk a line that ends before the first blocking cell; cover stops the gun but not the
// laser. From column 2 with heading (1, 0) the gun reaches columns 3, 4 and 5, and smoke on column
// 4 leaves only column 3. Other weapons get no cells.
std::vector<SPt> StealthState::BeamCells() const {
  std::vector<SPt> cells;
  const int dc = SG::DIRS[agDir][0], dr = SG::DIRS[agDir][1];
  if (Weapon == "shot") {
    const int ac = agC + dc, ar = agR + dr;
    // The side step (-dr, dc) is the agent's right on a board whose row 0 is on top.
    const SPt ahead[] = {{ac, ar}, {ac - dr, ar + dc}, {ac + dr, ar - dc}};
    for (const SPt& p : ahead) {
      if (InGrid(p.c, p.r) && !IceAt(p.c, p.r)) cells.push_back(p);
    }
    return cells;
  }
  const bool gun = Weapon == "gun";
  if (!gun && Weapon != "laser") return cells;
  const int range = gun ? 3 : 4;
  for (int k = 1; k <= range; ++k) {
    const int c = agC + k * dc, r = agR + k * dr;
    if (!InGrid(c, r) || IceAt(c, r) || SmokeAt(c, r) || (gun && ObstacleAt(c, r))) break;
    cells.emplace_back(c, r);
  }
  return cells;
}

// The shield works only when the thief's heading is exactly opposite to the agent's; from the side
// or behind it gives no cover.
bool StealthState::ShieldBlocks(const SThief& t) const {
  return t.type == ThiefType::Shield && SG::DIRS[t.dir][0] == -SG::DIRS[agDir][0] &&
         SG::DIRS[t.dir][1] == -SG::DIRS[agDir][1];
}

void StealthState::Fire() {
  EverFired = true;
  const std::vector<SPt> cells = BeamCells();
  // Thieves are kept as copies, so the captures below do not depend on pointers into a list that
  // may change.
  std::optional<SThief> blocker;
  std::vector<SThief> hit;
  for (const SPt& p : cells) {
    const SThief* t = ThiefAt(p.c, p.r);
    if (!t) continue;
    if (ShieldBlocks(*t)) {
      blocker = *t;
    } else {
      hit.push_back(*t);
    }
    // A line weapon spends itself on the first thief, shielded or not, while the shot goes on to
    // its other cells.
    if (Weapon != "shot") break;
  }
  Ev("fire");
  if (blocker) Ev("shieldBlock", blocker->c, blocker->r);
  for (const SThief& t : hit) Capture(t, "fire");
  AlertNear(agC, agR, TU.gunshot);
}

// The rock flies up to three cells and lands on the last one before an edge or solid cell; thieves
// do not stop it. With a solid third cell it lands on the second, and with a solid first cell
// there is no landing at all.
std::optional<SPt> StealthState::RockLand() const {
  std::optional<SPt> land;
  int c = agC, r = agR;
  for (int k = 0; k < 3; ++k) {
    c += SG::DIRS[agDir][0];
    r += SG::DIRS[agDir][1];
    if (!InGrid(c, r) || Solid(c, r)) break;
    land = SPt(c, r);
  }
  return land;
}

bool StealthState::RockLures(const SThief& t, SPt land) const {
  return !t.alert && Manh(t.c, t.r, land.c, land.r) <= TU.rockR;
}

bool StealthState::ThrowRock() {
  if (RockLeft <= 0) {
    Ev("noItem");
    return false;
  }
  const std::optional<SPt> land = RockLand();
  if (!land) {
    Ev("blockedMove");
    return false;
  }
  // Stock is spent only once a landing cell is known, so a refused throw costs nothing.
  RockLeft -= 1;
  Rocks.push_back(*land);
  Ev("rock", land->c, land->r);
  int lured = 0;
  for (SThief& t : Thieves) {
    if (!RockLures(t, *land)) continue;
    t.investC = land->c;
    t.investR = land->r;
    t.linger = 0;
    Ev("curious", t.c, t.r);
    ++lured;
  }
  SEv e("lured");
  e.n = lured;
  Ev(std::move(e));
  return true;
}

bool StealthState::TryPlace() {
  const int c = agC + SG::DIRS[agDir][0];
  const int r = agR + SG::DIRS[agDir][1];
  // The cell is checked before the stock, so a bad cell reports blockedMove even when the supply
  // is empty.
  if (!InGrid(c, r) || Solid(c, r) || ThiefAt(c, r) || TrapAt(c, r) || PortalAt(c, r) >= 0 || IsDoor(c, r)) {
    Ev("blockedMove");
    return false;
  }
  // Each tool draws only on its own stock.
  if (Weapon == "trap") {
    if (TrapLeft <= 0) {
      Ev("noItem");
      return false;
    }
    TrapLeft -= 1;
    Traps.emplace_back(c, r);
    Ev("placeTrap", c, r);
    return true;
  }
  if (Weapon == "bomb") {
    if (BombLeft <= 0) {
      Ev("noItem");
      return false;
    }
    BombLeft -= 1;
    Bombs.push_back({.c = c, .r = r, .ttl = TU.bombTtl});
    Ev("placeBomb", c, r);
    return true;
  }
  // Any weapon other than trap or bomb ends up here and places ice.
  if (IceLeft <= 0) {
    Ev("noItem");
    return false;
  }
  IceLeft -= 1;
  Ice.push_back({.c = c, .r = r, .ttl = 6});
  Ev("placeIce", c, r);
  return true;
}

}  // namespace Tessivar::Core
