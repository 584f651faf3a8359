// The crowded room the board's pictures start from: thieves of the kinds that draw differently,
// people and marks around them, three mirrors bending the emitter's beam, and an arrest and a
// shot's flash in flight. Each picture adds its own theme, walls and extras.
#pragma once

#include "core/duel/duel_state.h"
#include "game/main/board_camera.h"
#include "game/main/effects.h"
#include "game/main/palette.h"
#include "tests/core/duel/duel_test_support.h"

namespace Tessivar::Game::Testing {

// The basket, two doors, five thieves (a red one, a shielded boss, a mirrored chameleon, a limping
// decoy and a blinking carrier that splits), a hostage, two civilians, a guard, a body, a trap, a
// bomb, and the pistol's beam from the emitter bent by two of the three mirrors.
inline void CrowdTheRoom(Core::DuelTest::BareRoom& room) {
  Core::DuelState& s = room.s;
  s.BASKET = {4, 6};
  s.doors = {Core::Cell{7, 6}, Core::Cell{3, 0}};
  auto a = room.Add(1, 4);
  a->color = 'R';
  auto b = room.Add(4, 3);
  b->boss = true;
  b->hp = 3;
  b->shield = Core::Side::Left;
  auto c = room.Add(6, 4);
  c->chameleon = true;
  c->color = 'G';
  c->mirror = Core::Side::Bottom;
  auto d = room.Add(2, 6);
  d->decoy = true;
  d->limp = true;
  auto e = room.Add(5, 2);
  e->blink = true;
  e->splits = 1;
  e->carrier = true;
  s.hostages = {{0, 6}};
  s.civilians = {Core::Walker(3, 5, 1), Core::Walker(6, 6, 2)};
  s.guards = {Core::Walker(1, 2, 3)};
  s.corpses = {{5, 7}};
  s.traps = {{2, 4}};
  s.bombs = {{.c = 6, .r = 3, .ttl = 2}};
  s.pm.Set({4, 1}, '\\');
  s.pm.Set({4, 4}, '/');
  s.pm.Set({1, 6}, '/');
  Core::SimResult sim;
  sim.beams = {Core::Beam{.path = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 4}}}};
  s.lastSim = sim;
  s.weapon = "pistol";
}

// A thief arrested and falling at (2, 1) and the emitter's muzzle flash, a moment after the shot.
inline void EffectsInFlight(Effects& fx) {
  fx.SpawnCapture(2, 1);
  fx.SpawnFallenAt(CellPos(2, 1), THIEF_COL, false);
  fx.fallen[0].t = 0.3f;
  fx.muzzlePos = CellPos(-1, 1);
  fx.muzzleCol = Hex("#ff6b3d");
  fx.muzzleLife = 0.6f;
  fx.StepFx(0.08f, false);
}

}  // namespace Tessivar::Game::Testing
