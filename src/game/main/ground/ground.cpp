/*
 * Paints the room's ground by running the layer's steps in one fixed sequence, all fed from the
 * same GroundView. The 3D flag chooses here only between the two kinds of wall; the other steps
 * run in both views and branch for themselves.
 */
#include "game/main/ground/ground.h"

#include "game/main/ground/ground_layers.h"

namespace Tessivar::Game {

using namespace Ground;

// The room's ground, bottom to top.
void RenderGround(const GroundView& v) {
  DrawFloor(v);
  DrawRugs(v);
  DrawTopBottomBorders(v);
  DrawStageProps(v);
  DrawLightPools(v);
  DrawEmitterGlow(v);
  DrawDoorGlows(v);
  DrawSpecks(v);
  DrawFloorExtras(v);
  DrawSideBorders(v);
  DrawGrid(v);
  if (v.use3D) {
    Walls3(v.kit, v.T);
  } else {
    Walls2(v.kit, v.T);
    DrawWallDecor(v.kit, v.T, v.t);
  }
  DrawBelts(v);
  DrawTeleports(v);
  DrawGates(v);
  DrawPrisms(v);
  DrawBlockers(v);
  DrawGlass(v);
  DrawShutters(v);
  DrawRelic(v);
  DrawObstacles(v);
  DrawIceWalls(v);
}

}  // namespace Tessivar::Game
