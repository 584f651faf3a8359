// The briefing backdrop: an empty themed room with its walls, three light pools, the cast standing
// at their marks and one obstacle, which the briefing's name tags point at.
#include "game/kit/themes.h"
#include "game/main/ground/ground_layers.h"
#include "game/main/ground/ground_paint.h"
#include "game/main/ground/obstacles.h"

namespace Tessivar::Game {
namespace {

using namespace Ground;

void DrawBriefingRoom(const GroundView& v) {
  if (v.use3D) {
    Walls3(v.kit, v.T);
  } else {
    DrawCheckerSquares(v);
    PlainWalls2(v.kit, v.T);  // no shades, highlights or wall decoration
  }
}

// One pool over each row of the cast.
void DrawBriefingPools(const GroundView& v) {
  const Color pool = PoolColour(v.T.boxTop, 0.1f);
  v.kit.Draw(v.kit.circSprite, P(0, 2.7f), 7, 2.3f, pool, 1);
  v.kit.Draw(v.kit.circSprite, P(0, 0.2f), 7, 2.3f, pool, 1);
  v.kit.Draw(v.kit.circSprite, P(0, -2.3f), 4, 1.9f, pool, 1);
}

// A variant-0 obstacle in the theme's first accent, without drop shadow or top edge strip.
void DrawBriefingObstacle(const GroundView& v) {
  const Vec3 q = INTRO_POS[4];
  const Color accent = v.T.art.empty() ? WHITE : v.T.art[0];
  if (v.use3D) {
    Obstacle3(v.kit, v.S.themeId, q, 0, v.T, accent);
  } else {
    DrawObstacleBody(v.kit, v.T, q, 0, accent, false);
    DrawObstacleDetail(v.kit, v.S.themeId, q, 0, accent);
  }
}

}  // namespace

void RenderStoryIntro(const GroundView& v, const std::function<void()>& drawCast) {
  DrawBriefingRoom(v);
  DrawBriefingPools(v);
  if (drawCast) drawCast();
  DrawBriefingObstacle(v);
}

}  // namespace Tessivar::Game
