/*
 * Runs one command from start to end. Act clears the events, carries out the command and, if it
 * cost a turn, lets the thieves act, ticks the bombs, counts the turn, runs the cameras and last
 * checks the room's operation. Captures and escapes change the score and the thief list, and both
 * can lead to RoomSecured, which pays its bonuses once. Over ends the room and makes Act refuse
 * further commands, while Cleared leaves it running.
 */
#include <algorithm>

#include "core/stealth/stealth_state.h"
#include "core/text/parse.h"

namespace Tessivar::Core {

void StealthState::Act(std::string_view a) {
  if (Over) return;
  Events.clear();
  bool turn = false;
  if (a.starts_with("dir:")) {
    const std::optional<int> d = ParseInt(a.substr(4));
    // Anything but a plain direction number is a command of no known form.
    const bool plain = d && *d >= 0 && *d <= 3 && a.size() == 5;
    if (!plain) return;
    turn = TryMove(*d);
  } else if (a == "wait") {
    Ev("wait");
    turn = true;
  } else if (a == "fire") {
    // Placing and throwing report whether they cost a turn, while a shot with another weapon
    // always does.
    if (Weapon == "trap" || Weapon == "ice" || Weapon == "bomb") {
      turn = TryPlace();
    } else if (Weapon == "rock") {
      turn = ThrowRock();
    } else {
      Fire();
      turn = true;
    }
  } else if (a.starts_with("weapon:")) {
    const std::string_view id = a.substr(7);
    for (const StealthWeapon& w : StealthData::WEAPONS()) {
      if (w.id != id) continue;
      if (Unlocked(w)) {
        Weapon = w.id;
      } else {
        Ev("locked");
      }
      break;
    }
  }
  if (!turn || Over) return;
  ThiefPhase();
  BombTick();
  // Counted before the cameras, which turn by its parity, and before CheckOp, so a TurnLimit of 20
  // allows turn 20 and fails turn 21.
  Turns += 1;
  CamTick();
  CheckOp();
}

void StealthState::CheckOp() {
  if (Over) return;
  bool failed = false;
  switch (Op) {
    case OpKind::Sweep:
      break;
    case OpKind::Silent:
      failed = EverFired;
      break;
    case OpKind::NoOneLeaves:
      failed = Escaped > 0;
      break;
    case OpKind::Target:
      failed = TargetGone;
      // Once the target is caught the room is secured, even with other thieves still inside.
      if (!failed && !Cleared &&
          std::none_of(Thieves.begin(), Thieves.end(), [](const SThief& t) { return t.target; })) {
        RoomSecured();
      }
      break;
    case OpKind::Timed:
      failed = Turns > TurnLimit;
      break;
    case OpKind::GhostOp:
      failed = EverAlert;
      break;
  }
  if (!failed) return;
  Over = "fail";
  SEv e("opFail");
  e.msg = std::string(Ops::FailMsg(Op));
  Ev(std::move(e));
}

void StealthState::Capture(SThief t, std::string_view how) {
  // t is a copy, so the list entry can go first, and the AlertNear below no longer reaches the
  // caught thief.
  std::erase_if(Thieves, [&t](const SThief& x) { return x.id == t.id; });
  const int points = how == "bump"       ? SC.bump
                     : how == "trap"     ? SC.trap
                     : how == "struggle" ? SC.struggle
                                         : SC.fire;
  Score += points;
  SEv e("capture");
  e.c = t.c;
  e.r = t.r;
  e.n = points;
  e.how = std::string(how);
  Ev(std::move(e));
  if (t.loot) {
    Score += SC.loot;
    LootGone = true;
    SEv l("lootRecover");
    l.c = t.c;
    l.r = t.r;
    l.n = SC.loot;
    Ev(std::move(l));
  }
  // A scuffle is heard nearby; a gunshot's own noise is dealt with by the shot.
  if (how == "bump" || how == "struggle" || how == "trap") AlertNear(t.c, t.r, 2);
  if (Thieves.empty()) RoomSecured();
}

void StealthState::RoomSecured() {
  if (Cleared) return;
  Cleared = true;
  Score += SC.clear;
  const auto bonus = [this](int points, const char* kind) {
    Score += points;
    SEv e("bonus");
    e.n = points;
    e.msg = kind;
    Ev(std::move(e));
  };
  // A single escape costs both bonuses. With the default scores, a room without alert, shot or
  // escape pays 300 + 500 + 300 = 1100.
  if (!EverAlert && Escaped == 0) {
    Ghost = true;
    bonus(SC.ghost, "ghost");
  }
  if (!EverFired && Escaped == 0) {
    Silent = true;
    bonus(SC.silent, "silent");
  }
  Ev("secured");
}

void StealthState::EscapeThief(SThief t) {
  // Under strictEscape, or when the thief carries the loot, the room fails at once and the thief
  // stays in the list.
  if (TU.strictEscape || t.loot) {
    Over = "fail";
    SEv e("escape");
    e.c = t.c;
    e.r = t.r;
    if (t.loot) e.msg = "loot";
    Ev(std::move(e));
    return;
  }
  std::erase_if(Thieves, [&t](const SThief& x) { return x.id == t.id; });
  Escaped += 1;
  Score += SC.escape;
  if (t.target) TargetGone = true;
  SEv e("escaped");
  e.c = t.c;
  e.r = t.r;
  e.n = SC.escape;
  Ev(std::move(e));
  if (!Thieves.empty()) return;
  // With a Total of 3, one capture and two escapes still secure the room, but three escapes fail
  // it.
  if (Escaped < Total) {
    RoomSecured();
  } else {
    Over = "fail";
    Ev("allGone");
  }
}

void StealthState::BombTick() {
  for (int i = static_cast<int>(Bombs.size()) - 1; i >= 0; --i) {
    Bombs[i].ttl -= 1;
    if (Bombs[i].ttl > 0) continue;
    const SBomb bomb = Bombs[i];
    Bombs.erase(Bombs.begin() + i);
    Ev("boom", bomb.c, bomb.r);
    // A k of -1 is the bomb's own cell, and 0 to 3 are its neighbours.
    for (int k = -1; k < 4; ++k) {
      const int c = k < 0 ? bomb.c : bomb.c + SG::DIRS[k][0];
      const int r = k < 0 ? bomb.r : bomb.r + SG::DIRS[k][1];
      if (!InGrid(c, r) || Solid(c, r) || IsDoor(c, r) || ThiefAt(c, r) || (c == agC && r == agR) ||
          HideAt(c, r) || TrapAt(c, r) || PortalAt(c, r) >= 0) {
        continue;
      }
      // Debris never cuts the agent off from the far door.
      Obstacles.emplace_back(c, r);
      // The piece is laid first so that the path check counts it along with the debris already
      // kept.
      if (AgentCanReachNext()) {
        Ev("debris", c, r);
      } else {
        Obstacles.pop_back();
      }
    }
    AlertNear(bomb.c, bomb.r, TU.gunshot);
  }
}

bool StealthState::AgentCanReachNext() const {
  return D(Bfs(agC, agR), Next->c, Next->r).has_value() && EveryCellLeadsOut(agC, agR);
}

std::vector<SPt> StealthState::CamCells(const SCam& m) const {
  std::vector<SPt> cells;
  int c = m.c, r = m.r;
  // The view reaches three cells at most and leaves out the camera's own. Smoke is not tested, so
  // it does not shorten the view.
  for (int k = 0; k < 3; ++k) {
    c += SG::DIRS[m.dir][0];
    r += SG::DIRS[m.dir][1];
    if (!InGrid(c, r) || Solid(c, r)) break;
    cells.emplace_back(c, r);
  }
  return cells;
}

bool StealthState::CamSees(const SCam& m) const {
  if (AgentHidden()) return false;
  const std::vector<SPt> cells = CamCells(m);
  return std::find(cells.begin(), cells.end(), SPt(agC, agR)) != cells.end();
}

void StealthState::CamTick() {
  if (std::any_of(Cams.begin(), Cams.end(), [this](const SCam& m) { return CamSees(m); })) {
    Ev("camCaught");
    AlertAll();
  }
  // Cameras turn after the check and only on odd turns, so the facing set after turn 1 serves
  // turns 2 and 3.
  if (Turns % 2 == 1) {
    for (SCam& m : Cams) m.dir = (m.dir + 1) % 4;
  }
}

}  // namespace Tessivar::Core
