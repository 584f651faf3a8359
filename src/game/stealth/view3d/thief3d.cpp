// A thief in 3D: shadow, state ring, facing arrow, feet, body with its bands, front box, head, cap
// and eyes, then its type's features, the loot it carries, the target ring and its label.
#include "game/stealth/view3d/figures3d.h"

#include <string>

#include "game/main/model.h"
#include "game/stealth/view3d/figure_parts3d.h"

namespace Tessivar::Game::Stealth {
namespace {

using namespace FigureParts;

constexpr Color BAND{0.93f, 0.9f, 0.86f, 1};
constexpr Color EYE{0.99f, 0.99f, 1, 1};
constexpr Color WHITE_ARROW{1, 1, 1, 0.95f};
constexpr Color LOOT{0.95f, 0.8f, 0.25f, 1};
constexpr Color TARGET_RING{1, 0.85f, 0.2f, 0.95f};
constexpr float BOSS_SCALE = 1.28f;

}  // namespace

void Thief3St(Scene3D& v, const Core::SThief& t) {
  const Vec2 p = Xy(Bp(t.c, t.r));
  const Vec2 f = Xy(DirVec(t.dir));
  const Vec2 n = RightOf(f);
  const float yaw = DirYaw(t.dir);
  const float k = t.boss ? BOSS_SCALE : 1.0f;
  const Color body = ThiefColor(t.type);
  const Color feet = Scaled(body, 0.35f);
  const ThiefLook look = LookOf(t);
  const float head = 0.36f * k, headElev = 0.92f * k;

  const Piece pieces[] = {
      {.shape = Shape::Disc,
       .at = p + Vec2(0.03f, -0.04f),
       .size = {0.6f, 0.42f},
       .col = SHADOW,
       .order = 1,
       .facing = true},
      {.shape = Shape::Ring, .at = p, .size = Sq(1.12f * k), .col = look.ring, .order = 5, .facing = true},
      {.shape = Shape::Triangle,
       .at = p + ARROW_AHEAD * k * f,
       .size = {0.66f * k, 0.54f * k},
       .col = Alpha(Scaled(look.ring, 0.45f), 0.95f),
       .order = 4,
       .turn = yaw,
       .facing = true},
      {.shape = Shape::Triangle,
       .at = p + ARROW_AHEAD * k * f,
       .size = {0.52f * k, 0.42f * k},
       .col = WHITE_ARROW,
       .order = 6,
       .turn = yaw,
       .facing = true},
      {.shape = Shape::Sphere,
       .at = p + 0.11f * k * n,
       .size = Sq(0.16f * k),
       .col = feet,
       .elev = 0.06f,
       .h = 0.11f},
      {.shape = Shape::Sphere,
       .at = p - 0.11f * k * n,
       .size = Sq(0.16f * k),
       .col = feet,
       .elev = 0.06f,
       .h = 0.11f},
      {.shape = Shape::Capsule,
       .at = p,
       .size = Sq(0.5f * k),
       .col = body,
       .elev = 0.45f * k,
       .h = 0.78f * k},
      {.shape = Shape::Cylinder, .at = p, .size = Sq(0.52f * k), .col = BAND, .elev = 0.4f * k, .h = 0.07f},
      {.shape = Shape::Cylinder, .at = p, .size = Sq(0.505f * k), .col = BAND, .elev = 0.56f * k, .h = 0.07f},
      {.shape = Shape::Cube,
       .at = p + 0.3f * k * f,
       .size = Sq(0.16f * k),
       .col = {0.86f, 0.78f, 0.5f, 1},
       .turn = yaw,
       .elev = 0.5f * k,
       .h = 0.14f},
      {.shape = Shape::Sphere,
       .at = p,
       .size = Sq(head),
       .col = {0.24f, 0.18f, 0.26f, 1},
       .elev = headElev,
       .h = head},
      {.shape = Shape::Sphere,
       .at = p - 0.1f * k * f,
       .size = Sq(0.92f * head),
       .col = {0.09f, 0.07f, 0.1f, 1},
       .elev = headElev + 0.03f,
       .h = 0.8f * head},
      {.shape = Shape::Sphere,
       .at = p,
       .size = Sq(0.94f * head),
       .col = body,
       .elev = headElev + 0.12f * k,
       .h = 0.52f * head},
      {.shape = Shape::Sphere,
       .at = p + 0.2f * k * f + 0.085f * k * n,
       .size = {0.13f * k, 0.1f},
       .col = EYE,
       .elev = headElev + 0.02f,
       .h = 0.1f},
      {.shape = Shape::Sphere,
       .at = p + 0.2f * k * f - 0.085f * k * n,
       .size = {0.13f * k, 0.1f},
       .col = EYE,
       .elev = headElev + 0.02f,
       .h = 0.1f},
  };
  DrawModel(v.kit, pieces);
  ThiefFeature(v, t, {p, 0}, k, body, {f, 0}, yaw);
  if (t.loot)
    DrawPiece(v.kit, {.shape = Shape::Cube,
                      .at = p + Vec2(0.3f * k, 0.05f),
                      .size = Sq(0.24f),
                      .col = LOOT,
                      .elev = 0.55f,
                      .h = 0.24f});
  if (t.target)
    DrawPiece(v.kit,
              {.shape = Shape::Ring, .at = p, .size = Sq(1), .col = TARGET_RING, .order = 5, .facing = true});

  std::string text(look.word);
  text += TypeTag(t.type);
  if (t.loot) text += "장물";
  if (!text.empty()) v.WorldLabel({p, 0}, 1.75f * k, text, LABEL_SIZE, look.label, false);
}

}  // namespace Tessivar::Game::Stealth
