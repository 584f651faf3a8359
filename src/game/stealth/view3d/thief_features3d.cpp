// The pieces a thief's type adds to its figure: the shield with its window and rim and a helmet,
// the dasher's speed streaks, the smoker's hood, canister and cloud, the bruiser's bulk, shoulders
// and fists, the blinker's afterimages and aura.
#include "game/stealth/view3d/figures3d.h"

#include "game/main/model.h"
#include "game/stealth/view3d/figure_parts3d.h"

namespace Tessivar::Game::Stealth {
namespace {

using namespace FigureParts;
using Core::ThiefType;

// Shared by the shield's plate and the helmet, so the two read as one set.
constexpr Color SHIELD_GREY{0.66f, 0.71f, 0.8f, 1};
constexpr Color AFTERIMAGE{0.7f, 0.45f, 0.95f, 1};

void ShieldFeature(DrawKit& kit, Vec2 p, Vec2 f, float k, float yaw) {
  // With the yaw applied, size.x runs across the facing direction and size.y along it, which makes
  // the plate wide and thin. Its width and height grow with k but its distance does not: a boss's
  // plate is about 0.92 wide and still 0.48 ahead. The helmet is 0.4 * k wide so that it encloses
  // the head's 0.36 * k.
  const Piece pieces[] = {
      {.shape = Shape::Cube,
       .at = p + 0.48f * f,
       .size = {0.72f * k, 0.11f},
       .col = SHIELD_GREY,
       .turn = yaw,
       .elev = 0.46f * k,
       .h = 0.98f * k},
      {.shape = Shape::Cube,
       .at = p + 0.5f * f,
       .size = {0.4f * k, 0.03f},
       .col = {0.16f, 0.2f, 0.28f, 0.85f},
       .turn = yaw,
       .elev = 0.66f * k,
       .h = 0.22f * k,
       .glass = true},
      {.shape = Shape::Cube,
       .at = p + 0.49f * f,
       .size = {0.66f * k, 0.05f},
       .col = {0.85f, 0.88f, 0.93f, 1},
       .turn = yaw,
       .elev = 0.9f * k,
       .h = 0.06f},
      {.shape = Shape::Sphere,
       .at = p,
       .size = Sq(0.4f * k),
       .col = SHIELD_GREY,
       .elev = 0.98f * k,
       .h = 0.34f * k},
  };
  DrawModel(kit, pieces);
}

// Takes no k, so a boss of this type has streaks of the ordinary size.
void DashFeature(DrawKit& kit, Vec2 p, Vec2 f, float yaw) {
  for (int i = 1; i <= 3; ++i) {
    // The streaks trail at 0.28, 0.56 and 0.84 behind the thief with alphas 0.55, 0.275 and about
    // 0.18. Each is 0.52 long, more than the spacing, so neighbours overlap into one fading trail.
    const float fi = static_cast<float>(i);
    DrawPiece(kit, {.shape = Shape::Cube,
                    .at = p - 0.28f * fi * f,
                    .size = {0.1f, 0.52f},
                    .col = {1, 0.72f, 0.32f, 0.55f / fi},
                    .turn = yaw,
                    .elev = 0.52f,
                    .h = 0.62f,
                    .glass = true});
  }
  DrawPiece(kit, {.shape = Shape::Cube,
                  .at = p + 0.34f * f,
                  .size = {0.18f, 0.22f},
                  .col = {1, 0.85f, 0.4f, 1},
                  .turn = yaw,
                  .elev = 0.62f,
                  .h = 0.16f});
}

void SmokeFeature(DrawKit& kit, Vec2 p, Vec2 f, float k, Color body) {
  // The hood is wider than the head and dims blue less than red and green: the smoker's body
  // colour gives 0.35, 0.364, 0.42. The canister and its top share one spot behind the back and
  // must move together. The cloud is see-through so the figure still shows, and its 1.15 width
  // ignores k.
  const Piece pieces[] = {
      {.shape = Shape::Sphere,
       .at = p,
       .size = Sq(0.46f * k),
       .col = {body.x * 0.7f, body.y * 0.7f, body.z * 0.75f, 1},
       .elev = 0.98f * k,
       .h = 0.5f * k},
      {.shape = Shape::Cylinder,
       .at = p - 0.32f * f,
       .size = Sq(0.16f),
       .col = {0.35f, 0.38f, 0.42f, 1},
       .elev = 0.5f,
       .h = 0.5f},
      {.shape = Shape::Sphere,
       .at = p - 0.32f * f,
       .size = Sq(0.1f),
       .col = {0.7f, 0.72f, 0.75f, 1},
       .elev = 0.78f,
       .h = 0.1f},
      {.shape = Shape::Sphere,
       .at = p,
       .size = Sq(1.15f),
       .col = {0.55f, 0.57f, 0.6f, 0.3f},
       .elev = 0.62f,
       .h = 0.55f,
       .glass = true},
  };
  DrawModel(kit, pieces);
}

void BruiserFeature(DrawKit& kit, Vec2 p, Vec2 n, float k, Color body) {
  // Both shades derive from the body colour, so changing it in ThiefColor recolours the whole
  // figure; its red of 0.72 becomes about 0.78 on the bulk and 0.5 on the fists.
  const Color bulk = Scaled(body, 1.08f), fist = Scaled(body, 0.7f);
  // The bulk, 1.02 * k wide, surrounds the 0.5 * k body already drawn. Shoulders and fists come in
  // mirrored pairs along n, so the facing vector and yaw are not needed.
  const Piece pieces[] = {
      {.shape = Shape::Sphere, .at = p, .size = Sq(1.02f * k), .col = bulk, .elev = 0.52f * k, .h = 0.6f},
      {.shape = Shape::Sphere,
       .at = p - 0.46f * k * n,
       .size = Sq(0.42f * k),
       .col = bulk,
       .elev = 0.72f * k,
       .h = 0.38f},
      {.shape = Shape::Sphere,
       .at = p + 0.46f * k * n,
       .size = Sq(0.42f * k),
       .col = bulk,
       .elev = 0.72f * k,
       .h = 0.38f},
      {.shape = Shape::Sphere,
       .at = p - 0.62f * k * n,
       .size = Sq(0.24f * k),
       .col = fist,
       .elev = 0.4f,
       .h = 0.5f},
      {.shape = Shape::Sphere,
       .at = p + 0.62f * k * n,
       .size = Sq(0.24f * k),
       .col = fist,
       .elev = 0.4f,
       .h = 0.5f},
  };
  DrawModel(kit, pieces);
}

void BlinkFeature(DrawKit& kit, Vec2 p, Vec2 f) {
  // The first afterimage copies the size of an unscaled body; the second is smaller, fainter and
  // farther back, so the pair fades away behind the thief. None of these sizes follow k, so a boss
  // leaves ordinary ones.
  const Piece pieces[] = {
      {.shape = Shape::Capsule,
       .at = p - 0.42f * f,
       .size = Sq(0.5f),
       .col = WithAlpha(AFTERIMAGE, 0.28f),
       .elev = 0.45f,
       .h = 0.78f,
       .glass = true},
      {.shape = Shape::Capsule,
       .at = p - 0.74f * f,
       .size = Sq(0.46f),
       .col = WithAlpha(AFTERIMAGE, 0.15f),
       .elev = 0.45f,
       .h = 0.72f,
       .glass = true},
      {.shape = Shape::Sphere,
       .at = p,
       .size = Sq(0.95f),
       .col = {0.72f, 0.48f, 0.98f, 0.26f},
       .elev = 0.5f,
       .h = 0.95f,
       .glass = true},
  };
  DrawModel(kit, pieces);
}

}  // namespace

// Adds to a figure whose body and head are already drawn, using the same centre, scale and facing.
// Types without a case here add nothing and keep the plain figure.
void ThiefFeature(Scene3D& v, const Core::SThief& t, Vec3 p3, float k, Color body, Vec3 fwd, float yaw) {
  const Vec2 p = Xy(p3), f = Xy(fwd), n = RightOf(f);
  switch (t.type) {
    case ThiefType::Shield:
      ShieldFeature(v.kit, p, f, k, yaw);
      break;
    case ThiefType::Dash:
      DashFeature(v.kit, p, f, yaw);
      break;
    case ThiefType::Smoke:
      SmokeFeature(v.kit, p, f, k, body);
      break;
    case ThiefType::Bruiser:
      BruiserFeature(v.kit, p, n, k, body);
      break;
    case ThiefType::Blink:
      BlinkFeature(v.kit, p, f);
      break;
    default:
      break;
  }
}

}  // namespace Tessivar::Game::Stealth
