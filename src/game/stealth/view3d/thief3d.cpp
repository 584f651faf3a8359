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

// The feet, the body with its bands and the box in front.
void DrawBody(DrawKit& kit, Vec2 p, Vec2 f, Vec2 n, float k, float yaw, Color body) {
  const Color feet = Scaled(body, 0.35f);
  // The bands are 0.52 and 0.505 wide against the capsule's 0.5, because at its width or less they
  // would sink into it. Only the box takes the yaw: the other pieces are round in plan and look
  // the same at any turn.
  const Piece pieces[] = {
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
  };
  DrawModel(kit, pieces);
}

// The head, the cap and the eyes.
void DrawHead(DrawKit& kit, Vec2 p, Vec2 f, Vec2 n, float k, Color body) {
  // The head's pieces are placed from these two values; a boss, with k = 1.28, gets about 0.46 and
  // 1.18. The eyes sit 0.2 * k ahead, just past the head's half-width of 0.18 * k, so that they
  // stand out from it.
  const float head = 0.36f * k, headElev = 0.92f * k;
  const Piece pieces[] = {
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
  DrawModel(kit, pieces);
}

// The loot it carries and the ring of a target.
void DrawMarks(DrawKit& kit, const Core::SThief& t, Vec2 p, float k) {
  // The offset runs along the board's x axis and not the thief's side, so the loot stays on the
  // same side of the figure whichever way it faces. The box keeps its size on a boss; only the
  // distance grows with k.
  if (t.loot)
    DrawPiece(kit, {.shape = Shape::Cube,
                    .at = p + Vec2(0.3f * k, 0.05f),
                    .size = Sq(0.24f),
                    .col = LOOT,
                    .elev = 0.55f,
                    .h = 0.24f});
  // At size 1 it lies inside the state ring, which is 1.12 * k wide, so both can be seen together.
  if (t.target)
    DrawPiece(kit,
              {.shape = Shape::Ring, .at = p, .size = Sq(1), .col = TARGET_RING, .order = 5, .facing = true});
}

}  // namespace

void Thief3St(Scene3D& v, const Core::SThief& t) {
  const Vec2 p = Xy(Bp(t.c, t.r));
  // The same direction in two forms: f and n offset pieces from the cell's centre, while yaw turns
  // those that are not round. Both must come from t.dir, or a box would sit in front of the thief
  // yet point elsewhere.
  const Vec2 f = Xy(DirVec(t.dir));
  const Vec2 n = RightOf(f);
  const float yaw = DirYaw(t.dir);
  const float k = t.boss ? BOSS_SCALE : 1.0f;
  const Color body = ThiefColor(t.type);
  const ThiefLook look = LookOf(t);

  v.Shadow({p, 0});
  DrawPiece(
      v.kit,
      {.shape = Shape::Ring, .at = p, .size = Sq(1.12f * k), .col = look.ring, .order = 5, .facing = true});
  // The darkened colour gets its own alpha because the ring's varies with the state: a calm
  // thief's is 0.7, the other two 0.95.
  DrawFacingArrow(v.kit, p, f, k, yaw, WithAlpha(Scaled(look.ring, 0.45f), 0.95f), WHITE_ARROW);
  DrawBody(v.kit, p, f, n, k, yaw, body);
  DrawHead(v.kit, p, f, n, k, body);
  ThiefFeature(v, t, {p, 0}, k, body, {f, 0}, yaw);
  DrawMarks(v.kit, t, p, k);

  // State word, type tag and loot word are joined in that order, so an alert shield thief with
  // loot reads "경계·방패장물". A calm thief of a type without a tag and without loot has an empty text
  // and takes no label from the pool.
  std::string text(look.word);
  text += TypeTag(t.type);
  if (t.loot) text += "장물";
  if (!text.empty()) v.WorldLabel({p, 0}, 1.75f * k, text, LABEL_SIZE, look.label, false);
}

}  // namespace Tessivar::Game::Stealth
