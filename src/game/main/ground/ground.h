// The duel room's ground layer: floor, marks and props, walls and their decoration, and the fixed
// or slowly changing pieces below the moving figures (belts, pads, gates, prisms, blockers, glass,
// shutters, the relic, cover obstacles, ice walls); and the briefing's empty themed room. Both
// views: flat sprites in 2D; in 3D the same sprites lie on the floor and raised pieces are meshes.
#pragma once

#include <array>
#include <functional>

#include "core/duel/duel_state.h"
#include "game/main/draw_kit.h"

namespace Tessivar::Game {

struct ThemeDef;

// What every drawing step of the ground layer reads.
struct GroundView {
  const Core::DuelState& S;
  const ThemeDef& T;
  float t;  // the engine clock in seconds, for the few animated details
  bool use3D;
  DrawKit& kit;
};

// Where the briefing places its cast: thief, hostage, civilian, guard, cover obstacle.
inline constexpr std::array<Vec3, 5> INTRO_POS = {
    Vec3(-1.9f, 2.7f, 0), Vec3(1.9f, 2.7f, 0), Vec3(-1.9f, 0.2f, 0), Vec3(1.9f, 0.2f, 0), Vec3(0, -2.3f, 0)};

// The room up to and including the ice walls; the pieces, figures and overlays follow.
void RenderGround(const GroundView& v);
// The briefing backdrop: an empty room, light pools, the cast (drawn by `drawCast`, standing
// still at INTRO_POS) and a variant-0 obstacle.
void RenderStoryIntro(const GroundView& v, const std::function<void()>& drawCast);

void DrawStageProps(const GroundView& v);
void Walls3(DrawKit& kit, const ThemeDef& T);
void DrawWallDecor(DrawKit& kit, const ThemeDef& T, float t);  // 2D only
// A square outline of half-size 0.44 around p, at p's z.
void CellFootprint(DrawKit& kit, Vec3 p, Color col);
inline float IceAlpha(int ttl, float baseA, float per) {
  return static_cast<float>(std::min(ttl, 3)) * per + baseA;
}

// Which variant and accent the obstacle on cell (c, r) gets: the same layout always looks the same.
int ObstacleVariant(int c, int r);
Color ObstacleAccent(const ThemeDef& T, int c, int r);

}  // namespace Tessivar::Game
