// The steps of the ground layer, one file per part of the room: the floor (floor.cpp), its props
// (stage_props.cpp), the walls (walls.cpp), the fixed pieces (fixtures.cpp), the cover obstacles
// (cover.cpp) and the briefing backdrop (briefing.cpp). Internal to the ground layer; ground.cpp
// puts them in order.
#pragma once

#include "game/main/ground/ground.h"

namespace Tessivar::Game::Ground {

// ---- floor.cpp ----
Color CheckerColour(const ThemeDef& T, int row, int col);
void DrawCheckerSquares(const GroundView& v);
void DrawFloor(const GroundView& v);  // the checker in 2D and the floor marks
void DrawRugs(const GroundView& v);
void DrawTopBottomBorders(const GroundView& v);
void DrawSideBorders(const GroundView& v);
void DrawLightPools(const GroundView& v);
void DrawEmitterGlow(const GroundView& v);
void DrawDoorGlows(const GroundView& v);
void DrawSpecks(const GroundView& v);
void DrawFloorExtras(const GroundView& v);
void DrawGrid(const GroundView& v);

// ---- walls.cpp ----
void Walls2(DrawKit& kit, const ThemeDef& T);
void PlainWalls2(DrawKit& kit, const ThemeDef& T);  // the four bars alone, for the briefing

// ---- fixtures.cpp ----
void DrawBelts(const GroundView& v);
void DrawTeleports(const GroundView& v);
void DrawGates(const GroundView& v);
void DrawPrisms(const GroundView& v);
void DrawBlockers(const GroundView& v);
void DrawGlass(const GroundView& v);
void DrawShutters(const GroundView& v);
void DrawRelic(const GroundView& v);
void DrawIceWalls(const GroundView& v);

// ---- cover.cpp ----
// The flat obstacle body, bottom to top; `edge` adds variant 0's top edge strip.
void DrawObstacleBody(DrawKit& kit, const ThemeDef& T, Vec3 p, int variant, Color accent, bool edge);
void DrawObstacles(const GroundView& v);

}  // namespace Tessivar::Game::Ground
