// The agent in 3D: shadow, facing arrow, feet, body, the gun with its barrel, muzzle and grip,
// head, hair and visor, green while hidden, and its label.
#include "game/stealth/view3d/figures3d.h"

#include "game/main/model.h"
#include "game/stealth/view3d/figure_parts3d.h"

namespace Tessivar::Game::Stealth {
namespace {

using namespace FigureParts;

// The two body colours stand in for each other on one capsule, and the feet are scaled from
// whichever is picked, so hiding recolours both together.
constexpr Color AGENT_BODY{0.16f, 0.5f, 0.82f, 1};
constexpr Color AGENT_HIDDEN{0.14f, 0.62f, 0.46f, 1};
constexpr Color AGENT_LABEL{0.5f, 0.88f, 1, 1};

}  // namespace

// Places the pieces by offsets from p along f (ahead) and n (right), so one table serves all
// facings. With f at (0, 1), n is (1, 0).
void AgentSt(Scene3D& v, const Core::StealthState& s) {
  const Vec2 p = Xy(Bp(s.agC, s.agR));
  const Vec2 f = Xy(DirVec(s.agDir));
  const Vec2 n = RightOf(f);
  const float yaw = DirYaw(s.agDir);
  const bool hidden = s.AgentHidden();
  const Color body = hidden ? AGENT_HIDDEN : AGENT_BODY;
  const Color feet = Scaled(body, 0.35f);
  v.Shadow({p, 0});
  DrawFacingArrow(v.kit, p, f, 1, yaw, {0.04f, 0.26f, 0.4f, 0.95f}, {0.6f, 0.95f, 1, 1});
  // The cubes carry yaw, since without it they would stay square to the board as the agent turns.
  // The barrel, 0.5 long and centred 0.4 ahead, covers 0.15 to 0.65 cells; the muzzle, 0.14 long
  // at 0.62, reaches 0.69 and so shows past the tip. Move the two together.
  const Piece pieces[] = {
      {.shape = Shape::Sphere, .at = p + 0.1f * n, .size = Sq(0.15f), .col = feet, .elev = 0.06f, .h = 0.1f},
      {.shape = Shape::Sphere, .at = p - 0.1f * n, .size = Sq(0.15f), .col = feet, .elev = 0.06f, .h = 0.1f},
      {.shape = Shape::Capsule, .at = p, .size = Sq(0.48f), .col = body, .elev = 0.44f, .h = 0.74f},
      {.shape = Shape::Cube,
       .at = p + 0.4f * f,
       .size = {0.12f, 0.5f},
       .col = {0.3f, 0.34f, 0.4f, 1},
       .turn = yaw,
       .elev = 0.52f,
       .h = 0.12f},
      {.shape = Shape::Cube,
       .at = p + 0.62f * f,
       .size = {0.09f, 0.14f},
       .col = {0.85f, 0.9f, 1, 1},
       .turn = yaw,
       .elev = 0.52f,
       .h = 0.09f},
      {.shape = Shape::Cube,
       .at = p + 0.18f * f,
       .size = {0.15f, 0.14f},
       .col = {0.18f, 0.2f, 0.24f, 1},
       .turn = yaw,
       .elev = 0.49f,
       .h = 0.13f},
      {.shape = Shape::Sphere,
       .at = p + 0.04f * f,
       .size = Sq(0.34f),
       .col = {0.93f, 0.8f, 0.68f, 1},
       .elev = 0.88f,
       .h = 0.34f},
      {.shape = Shape::Sphere,
       .at = p - 0.17f * f,
       .size = {0.3f, 0.26f},
       .col = {0.14f, 0.11f, 0.1f, 1},
       .elev = 0.89f,
       .h = 0.28f},
      {.shape = Shape::Cube,
       .at = p + 0.17f * f,
       .size = {0.28f, 0.06f},
       .col = {0.08f, 0.1f, 0.14f, 1},
       .turn = yaw,
       .elev = 0.91f,
       .h = 0.1f},
  };
  DrawModel(v.kit, pieces);
  // The label floats at 2.15, well clear of the head centred at 0.88, and its text repeats the
  // hidden state that the body colour shows.
  v.WorldLabel({p, 0}, 2.15f, hidden ? "은신" : "★", LABEL_SIZE, AGENT_LABEL, false);
}

}  // namespace Tessivar::Game::Stealth
