// The layers of the duel board's pass after the ground, one function each; RenderAfterIce
// (pieces.cpp) draws them in their fixed order. Only the board pass's own files include this.
#pragma once

#include "core/beam/types.h"
#include "game/main/board/pieces.h"
#include "game/main/board_camera.h"
#include "game/main/draw_kit.h"
#include "game/main/model.h"

namespace Tessivar::Core {
class DuelState;
}  // namespace Tessivar::Core

namespace Tessivar::Game {

class Effects;
class Figures;

// The centre of a duel cell on the board plane.
inline Vec2 At(Core::Cell cell) {
  return Vec2(CellPos(static_cast<float>(cell.c), static_cast<float>(cell.r)));
}
inline Vec3 At3(Core::Cell cell) { return CellPos(static_cast<float>(cell.c), static_cast<float>(cell.r)); }

// ---- props.cpp: pieces that do not walk ----

void DrawTraps(const Core::DuelState& S, DrawKit& kit);
void DrawBombs(const Core::DuelState& S, const BoardFrame& f, DrawKit& kit);
void DrawCorpses(const Core::DuelState& S, Figures& fig, DrawKit& kit);
void DrawDoors(const Core::DuelState& S, Figures& fig, DrawKit& kit);
void DrawPackages(const Core::DuelState& S, const Effects& fx, BoardPiecesState& st, const BoardFrame& f,
                  DrawKit& kit);
void DrawFog(const Core::DuelState& S, const BoardFrame& f, DrawKit& kit);
void DrawRedirector(const Core::DuelState& S, bool use3D, DrawKit& kit);

// ---- people.cpp: the leader, hostages, civilians and guards ----

void DrawLeader(const Core::DuelState& S, const BoardFrame& f, Figures& fig, DrawKit& kit);
void DrawHostages(const Core::DuelState& S, const BoardFrame& f, Figures& fig, DrawKit& kit);
void DrawPeople(const Core::DuelState& S, const Effects& fx, BoardPiecesState& st, const BoardFrame& f,
                Figures& fig);

// ---- thieves.cpp: the thieves, their markers and their after-images ----

void DrawGhosts(const Effects& fx, bool use3D, DrawKit& kit);
void DrawThieves(const Core::DuelState& S, Effects& fx, BoardPiecesState& st, const BoardFrame& f,
                 Figures& fig, DrawKit& kit);
}  // namespace Tessivar::Game
