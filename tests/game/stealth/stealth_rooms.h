// Stealth rooms set up by hand for the screen's tests, pictures and gallery: thieves placed where
// wanted, a room emptied down to its doors, and the few rooms several of them stage alike.
#pragma once

#include <cstddef>
#include <vector>

#include "core/stealth/stealth_state.h"

namespace Tessivar::Game::Testing {

inline Core::SThief Thief(int c, int r, int dir, Core::ThiefType type = Core::ThiefType::Normal) {
  Core::SThief t;
  t.c = c, t.r = r, t.dir = dir, t.type = type;
  return t;
}

// Takes every board element out of the room; the doors, the agent and the thieves stay.
inline void ClearBoard(Core::StealthState& s) {
  s.Obstacles.clear(), s.Hides.clear(), s.Portals.clear(), s.Rocks.clear(), s.Traps.clear();
  s.Bombs.clear(), s.Cams.clear(), s.Belts.clear(), s.Ice.clear(), s.Smoke.clear(), s.smokeTtl.clear();
}

// What a staged room holds besides the agent.
struct StagedRoom {
  int agC = 3, agR = 3, agDir = 0;
  std::vector<Core::SThief> thieves;
  Core::OpKind op = Core::OpKind::Sweep;
};

// Empties the current room and puts the agent and the given thieves in it, the doors where the
// room had them.
inline void Stage(Core::StealthState& s, const StagedRoom& room) {
  ClearBoard(s);
  s.agC = room.agC, s.agR = room.agR, s.agDir = room.agDir;
  s.Thieves = room.thieves;
  for (std::size_t i = 0; i < s.Thieves.size(); ++i) s.Thieves[i].id = static_cast<int>(i);
  s.Total = static_cast<int>(room.thieves.size());
  s.Escaped = 0;
  s.Op = room.op;
  s.Cleared = false;
  s.EverAlert = false, s.EverFired = false;
}

// A room whose one thief stands with its back to the agent, right in front, next to the far door:
// an arrest clears it and two steps ahead leave by that door.
inline void StageWinnable(Core::StealthState& s) {
  const int r = s.Next->r;
  Stage(s, {.agC = 5, .agR = r, .agDir = 0, .thieves = {Thief(6, r, 0)}, .op = Core::OpKind::Sweep});
}

// A timed room with no turn left, its one thief out of reach: the next wait loses it.
inline void StageLastTurn(Core::StealthState& s) {
  Stage(s, {.agC = 3, .agR = 3, .agDir = 0, .thieves = {Thief(0, 0, 1)}, .op = Core::OpKind::Timed});
  s.TurnLimit = 0;
}

// Every thief type at once: a plain one, an alerted shield, a dash looking into a cell, a smoke
// thief with the loot, the bruiser who is the target, a blink and a boss.
inline std::vector<Core::SThief> ShowcaseThieves() {
  using Core::ThiefType;
  Core::SThief shield = Thief(4, 1, 2, ThiefType::Shield);
  shield.alert = true;
  Core::SThief dash = Thief(5, 3, 3, ThiefType::Dash);
  dash.investC = 4, dash.investR = 4;
  Core::SThief smoke = Thief(6, 5, 2, ThiefType::Smoke);
  smoke.loot = true;
  Core::SThief bruiser = Thief(3, 6, 0, ThiefType::Bruiser);
  bruiser.target = true;
  Core::SThief boss = Thief(5, 6, 2);
  boss.boss = true;
  return {Thief(2, 1, 1), shield, dash, smoke, bruiser, Thief(1, 4, 3, ThiefType::Blink), boss};
}

// Every board element at once, around the showcase's thieves. Hiding places are the caller's, as
// one of them goes beside the agent at the entry door.
inline void PlaceShowcaseElements(Core::StealthState& s) {
  s.Obstacles = {{3, 3}, {3, 4}, {6, 1}};
  s.Ice = {{.c = 4, .r = 5, .ttl = 3}};
  s.Smoke = {{6, 4}}, s.smokeTtl = {2};
  s.Traps = {{2, 5}};
  s.Bombs = {{.c = 4, .r = 3, .ttl = 2}};
  s.Portals = {{0, 7}, {7, 0}};
  s.Cams = {{.c = 0, .r = 0, .dir = 0}};
  s.Belts = {{.r = 2, .dir = 1}};
}

}  // namespace Tessivar::Game::Testing
