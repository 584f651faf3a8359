/*
 * Builds people, thieves, falling figures, doors, mirrors and emitters from short arrays of
 * primitive pieces and hands each array to DrawModel with the shared kit. Most figures choose by
 * use3D_ between a flat version, layered by sorting order, and a solid one, placed by elevation.
 * The methods ending in 3 draw the solid form without testing the flag, except Dying3, which holds
 * both. Hostages, civilians and guards draw a person first and then add their gear, so the gear's
 * offsets, orders and walking bob have to fit the person beneath.
 */
#include "game/main/figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/main/effects.h"
#include "game/main/model.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

namespace {

constexpr Color SKIN{0.72f, 0.62f, 0.52f, 1};
constexpr Color ROPE{0.58f, 0.4f, 0.15f, 1};

// Angles stay in degrees up to here; walk phases are radians and go straight to std::sin.
float Rad(float deg) { return deg * std::numbers::pi_v<float> / 180; }
Quat AboutX(float deg) { return glm::angleAxis(Rad(deg), Vec3(1, 0, 0)); }
Quat AboutY(float deg) { return glm::angleAxis(Rad(deg), Vec3(0, 1, 0)); }
Quat AboutZ(float deg) { return glm::angleAxis(Rad(deg), Vec3(0, 0, 1)); }
float Smooth01(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  return 3 * a * a - 2 * a * a * a;
}

// A standing mesh's footprint (along the edge, along u) turned into the board's x and y.
Vec2 EdgeFootprint(Vec2 u, float alongEdge, float alongU) {
  // u lies along an axis, so 0.5 separates the two cases: for u = (1, 0), 0.14 along the edge and
  // 0.3 along u give (0.3, 0.14).
  return std::abs(u.x) > 0.5f ? Vec2{alongU, alongEdge} : Vec2{alongEdge, alongU};
}

}  // namespace

// Even and odd indices get two different greens. The head is the body colour moved 55% of the way
// to white, so a red of 0.44 becomes 0.748; alpha is kept.
PersonLook CivilianLook(int idx) {
  const Color body = idx % 2 == 0 ? Color{0.44f, 0.72f, 0.49f, 1} : Color{0.55f, 0.8f, 0.58f, 1};
  const auto light = [](float v) { return v + 0.55f * (1 - v); };
  return {body, {light(body.x), light(body.y), light(body.z), body.w}};
}

// Unit vector pointing out of a side, with the board's y upwards. Whatever is not Left, Right or
// Top counts as the bottom.
Vec3 SideVec(Core::Side side) {
  switch (side) {
    case Core::Side::Left:
      return {-1, 0, 0};
    case Core::Side::Right:
      return {1, 0, 0};
    case Core::Side::Top:
      return {0, 1, 0};
    default:
      return {0, -1, 0};
  }
}

// The length along runs parallel to the side and across is the thickness, so plates on the left
// and right swap x and y. With R = 0.6 the plate's centre lies 0.3 + 0.14 = 0.44 from p in 3D and
// 0.42 in the flat view. The solid plate spans heights 0.02 to 0.82.
Piece SidePlate(Vec2 p, float R, Core::Side side, float along, float across, Color col, bool use3D) {
  const Vec2 v(SideVec(side));
  const bool horizontal = side == Core::Side::Left || side == Core::Side::Right;
  const Vec2 size = horizontal ? Vec2{across, along} : Vec2{along, across};
  if (use3D) {
    return {.shape = Shape::Cube,
            .at = p + (0.5f * R + 0.14f) * v,
            .size = size,
            .col = col,
            .elev = 0.42f,
            .h = 0.8f};
  }
  return {.shape = Shape::Rounded, .at = p + (0.5f * R + 0.12f) * v, .size = size, .col = col, .order = 8};
}

Piece ShieldPlate(Vec2 p, float R, Core::Side side, bool use3D) {
  return SidePlate(p, R, side, use3D ? 0.56f : 0.52f, 0.1f, {0.68f, 0.75f, 0.84f, 1}, use3D);
}

// ---- people ----

void Figures::DrawPerson(float c, float r, PersonLook look, int order) {
  // Cell centres run from -3.5 at index 0 to 3.5 at index 7. Rows count downwards while y grows
  // upwards, hence the opposite signs: column 2, row 1 lies at (-1.5, 2.5). Fractions place a
  // person between cells.
  DrawPersonAt({c - 3.5f, 3.5f - r}, look, order, 0);
}

// o is the body's order: shadow, feet and outline take o - 1 and the head o + 1, so anything worn
// over a person needs at least o + 2. Only the flat version uses it.
void Figures::DrawPersonAt(Vec2 p, PersonLook look, int o, float walk) {
  if (use3D_) {
    Person3(p, look, walk);
    return;
  }
  // The feet swing by w in opposite directions, while body and head rise by its absolute value,
  // twice in each cycle. The shadow stays at y, and a walk of 0 is the standing pose.
  const float x = p.x, y = p.y, w = std::sin(walk);
  const float yb = y + 0.035f * std::abs(w);
  const Color feet = Scaled(look.body, 0.4f, 1);
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Disc, .at = {x + 0.02f, y - 0.1f}, .size = {0.36f, 0.3f}, .col = {0, 0, 0, 0.16f}, .order = o - 1},
      {.shape = Shape::Disc, .at = {x - 0.11f, y - 0.36f + 0.07f * w}, .size = {0.1f, 0.075f}, .col = feet, .order = o - 1},
      {.shape = Shape::Disc, .at = {x + 0.11f, y - 0.36f - 0.07f * w}, .size = {0.1f, 0.075f}, .col = feet, .order = o - 1},
      {.shape = Shape::Disc, .at = {x, yb + 0.02f}, .size = {0.47f, 0.62f}, .col = {0, 0, 0, 0.33f}, .order = o - 1},
      {.shape = Shape::Ball, .at = {x, yb - 0.06f}, .size = {0.4f, 0.42f}, .col = look.body, .order = o},
      {.shape = Shape::Ball, .at = {x, yb + 0.19f}, .size = Sq(0.28f), .col = look.head, .order = o + 1},
  };
  // clang-format on
  DrawModel(kit_, parts);
}

// Elevations give the middle of a piece: the body spans 0.06 to 0.78 and the head 0.69 to 1.03,
// overlapping so that no gap shows. The shadow's order 3 is within FLOOR_DECAL_MAX_ORDER, which
// keeps it under see-through pieces.
void Figures::Person3(Vec2 p, PersonLook look, float walk) {
  // b lifts the body and head but not the feet. Civilian3 and Guard3 work out the same bob for
  // their gear, so a change here has to be made there too.
  const float x = p.x, y = p.y, w = std::sin(walk), b = 0.05f * std::abs(w);
  const Color feet = Scaled(look.body, 0.35f, 1);
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Disc, .at = {x + 0.02f, y - 0.02f}, .size = {0.44f, 0.36f}, .col = {0, 0, 0, 0.22f}, .order = 3},
      {.shape = Shape::Sphere, .at = {x - 0.1f, y + 0.08f * w}, .size = Sq(0.15f), .col = feet, .elev = 0.06f, .h = 0.1f},
      {.shape = Shape::Sphere, .at = {x + 0.1f, y - 0.08f * w}, .size = Sq(0.15f), .col = feet, .elev = 0.06f, .h = 0.1f},
      {.shape = Shape::Capsule, .at = p, .size = Sq(0.46f), .col = look.body, .elev = 0.42f + b, .h = 0.72f},
      {.shape = Shape::Sphere, .at = p, .size = Sq(0.34f), .col = look.head, .elev = 0.86f + b, .h = 0.34f},
  };
  // clang-format on
  DrawModel(kit_, parts);
}

void Figures::DrawHostageFigure(Vec2 p) {
  if (use3D_) {
    Hostage3(p);
    return;
  }
  DrawPersonAt(p, HOSTAGE_LOOK, 6, 0);
  const float x = p.x, y = p.y;
  // clang-format off
  const Piece ropes[] = {
      {.shape = Shape::Line, .at = {x - 0.17f, y + 0.05f}, .col = ROPE, .order = 8, .to = {x + 0.17f, y - 0.24f}, .width = 0.055f},
      {.shape = Shape::Line, .at = {x + 0.17f, y + 0.05f}, .col = ROPE, .order = 8, .to = {x - 0.17f, y - 0.24f}, .width = 0.055f},
      {.shape = Shape::Line, .at = {x - 0.18f, y - 0.1f}, .col = ROPE, .order = 8, .to = {x + 0.18f, y - 0.1f}, .width = 0.05f},
  };
  // clang-format on
  DrawModel(kit_, ropes);
}

// The ropes lie on the side of lower y, at 0.24 from the centre, just outside the body's radius of
// 0.23. The level rope reaches 0.27 and the crossed ones 0.2675, so their front faces do not
// coincide. With a walk of 0 there is no bob to follow.
void Figures::Hostage3(Vec2 p) {
  Person3(p, HOSTAGE_LOOK, 0);
  const float x = p.x, y = p.y;
  // The rope's X stands upright across the body, in the plane along the board's x.
  // clang-format off
  const Piece ropes[] = {
      {.shape = Shape::Cube, .at = {x, y - 0.24f}, .col = ROPE, .elev = 0.46f, .direct = true, .scale = {0.48f, 0.055f, 0.055f}, .rot = AboutY(32)},
      {.shape = Shape::Cube, .at = {x, y - 0.24f}, .col = ROPE, .elev = 0.46f, .direct = true, .scale = {0.48f, 0.055f, 0.055f}, .rot = AboutY(-32)},
      {.shape = Shape::Cube, .at = {x, y - 0.245f}, .col = ROPE, .elev = 0.3f, .direct = true, .scale = {0.46f, 0.05f, 0.05f}},
  };
  // clang-format on
  DrawModel(kit_, ropes);
}

void Figures::DrawCivilianFigure(Vec2 p, int idx, float walk) {
  if (use3D_) {
    Civilian3(p, idx, walk);
    return;
  }
  DrawPersonAt(p, CivilianLook(idx), 6, walk);
  const float x = p.x, y = p.y;
  // clang-format off
  const Piece bag[] = {
      {.shape = Shape::Rounded, .at = {x + 0.27f, y - 0.25f}, .size = {0.14f, 0.17f}, .col = {0.64f, 0.45f, 0.26f, 1}, .order = 8},
      {.shape = Shape::Line, .at = {x + 0.27f, y - 0.13f}, .col = {0.4f, 0.27f, 0.13f, 1}, .order = 9, .to = {x + 0.27f, y - 0.18f}, .width = 0.03f},
  };
  // clang-format on
  DrawModel(kit_, bag);
}

void Figures::Civilian3(Vec2 p, int idx, float walk) {
  Person3(p, CivilianLook(idx), walk);
  // Matches the bob in Person3, so the bag rises with the body. At rest it spans 0.11 to 0.33 and
  // its handle starts just above, at 0.345.
  const float b = 0.05f * std::abs(std::sin(walk));
  const Vec2 at{p.x + 0.3f, p.y - 0.05f};
  // clang-format off
  const Piece bag[] = {
      {.shape = Shape::Cube, .at = at, .size = {0.16f, 0.1f}, .col = {0.64f, 0.45f, 0.26f, 1}, .elev = 0.22f + b, .h = 0.22f},
      {.shape = Shape::Cube, .at = at, .size = {0.1f, 0.02f}, .col = {0.4f, 0.27f, 0.13f, 1}, .elev = 0.37f + b, .h = 0.05f},
  };
  // clang-format on
  DrawModel(kit_, bag);
}

void Figures::DrawGuardFigure(Vec2 p, float walk) {
  if (use3D_) {
    Guard3(p, walk);
    return;
  }
  // The person takes orders 5 to 7; the broad pieces at 8 cover it and the smaller ones at 9 lie
  // on those.
  DrawPersonAt(p, GUARD_LOOK, 6, walk);
  const float x = p.x, y = p.y;
  // clang-format off
  const Piece kit[] = {
      {.shape = Shape::Rounded, .at = {x, y - 0.11f}, .size = {0.31f, 0.17f}, .col = {1, 0.83f, 0.15f, 1}, .order = 8},
      {.shape = Shape::Line, .at = {x - 0.15f, y - 0.11f}, .col = {0.62f, 0.65f, 0.7f, 1}, .order = 9, .to = {x + 0.15f, y - 0.11f}, .width = 0.035f},
      {.shape = Shape::Rounded, .at = {x, y + 0.34f}, .size = {0.27f, 0.13f}, .col = {0.12f, 0.19f, 0.34f, 1}, .order = 8},
      {.shape = Shape::Rounded, .at = {x, y + 0.265f}, .size = {0.36f, 0.06f}, .col = {0.07f, 0.11f, 0.21f, 1}, .order = 9},
      {.shape = Shape::Disc, .at = {x, y + 0.345f}, .size = Sq(0.06f), .col = {1, 0.82f, 0.24f, 1}, .order = 9},
  };
  // clang-format on
  DrawModel(kit_, kit);
}

// The wide cylinder is 0.5 across against the body's 0.46; any narrower than the body and it would
// vanish inside. The upper one starts at 1.02, just below the top of the head at 1.03, so no gap
// opens. The flat disc and the small sphere are shifted toward lower y, the side where Thief3 puts
// the eyes.
void Figures::Guard3(Vec2 p, float walk) {
  Person3(p, GUARD_LOOK, walk);
  const float x = p.x, y = p.y, b = 0.05f * std::abs(std::sin(walk));
  // clang-format off
  const Piece kit[] = {
      {.shape = Shape::Cylinder, .at = p, .size = Sq(0.5f), .col = {1, 0.83f, 0.15f, 1}, .elev = 0.4f + b, .h = 0.26f},
      {.shape = Shape::Cylinder, .at = p, .size = Sq(0.3f), .col = {0.12f, 0.19f, 0.34f, 1}, .elev = 1.07f + b, .h = 0.1f},
      {.shape = Shape::Cylinder, .at = {x, y - 0.05f}, .size = Sq(0.44f), .col = {0.07f, 0.11f, 0.21f, 1}, .elev = 1.02f + b, .h = 0.035f},
      {.shape = Shape::Sphere, .at = {x, y - 0.155f}, .size = Sq(0.07f), .col = {1, 0.82f, 0.24f, 1}, .elev = 0.97f + b, .h = 0.07f},
  };
  // clang-format on
  DrawModel(kit_, kit);
}

// The strip sits 0.245 from the centre, just beyond the body's radius of 0.23, and needs no bob
// because the person stands still.
void Figures::Leader3(Vec2 p) {
  Person3(p, LEADER_LOOK, 0);
  // clang-format off
  DrawPiece(kit_, {.shape = Shape::Cube, .at = {p.x, p.y - 0.245f}, .size = {0.09f, 0.03f}, .col = {0.55f, 0.15f, 0.2f, 1}, .elev = 0.5f, .h = 0.3f});
  // clang-format on
}

// The shadow's order 4 is the last that still counts as floor, and the strip's 6 lies above that
// range. Body and head each clear the floor by 0.01: the head's middle is at 0.12 and its radius
// is 0.11.
void Figures::Corpse3(Vec2 p) {
  const float x = p.x, y = p.y;
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Disc, .at = {x, y - 0.05f}, .size = {0.6f, 0.34f}, .col = {0, 0, 0, 0.22f}, .order = 4},
      // Lying: 0.26 high, 0.56 long along the board's y before the turn.
      {.shape = Shape::Capsule, .at = {x - 0.06f, y - 0.02f}, .size = {0.3f, 0.26f}, .col = {0.52f, 0.54f, 0.58f, 1}, .turn = 80, .elev = 0.14f, .h = 0.56f, .lying = true},
      {.shape = Shape::Sphere, .at = {x + 0.25f, y + 0.04f}, .size = Sq(0.22f), .col = SKIN, .elev = 0.12f, .h = 0.22f},
      {.shape = Shape::Rounded, .at = {x - 0.02f, y - 0.2f}, .size = {0.46f, 0.06f}, .col = {0.94f, 0.86f, 0.3f, 0.85f}, .order = 6},
  };
  // clang-format on
  DrawModel(kit_, parts);
}

// ---- thieves ----

void Figures::DrawThiefBody(Vec2 p, float R, Color col, float a, int o, bool hooded, float walk, float face) {
  // The order o is dropped here: the solid version is placed by elevation and gives its shadow the
  // fixed order 3.
  if (use3D_) {
    Thief3(p, R, col, a, hooded, walk, face);
    return;
  }
  // Sizes are fractions of R, and h is the head's diameter. The eyes are placed from xe, which
  // moves by 9% of h per unit of face while the head stays put, so the figure seems to look
  // sideways.
  const float x = p.x, y = p.y, w = std::sin(walk), h = 0.62f * R;
  const float yb = y + 0.07f * R * std::abs(w);
  const float y2 = yb + 0.18f * R;
  const float xe = x + 0.09f * h * face;
  // clang-format off
  const Piece body[] = {
      {.shape = Shape::Disc, .at = {x + 0.03f, y - 0.05f}, .size = {0.96f * R, 0.9f * R}, .col = {0, 0, 0, 0.18f * a}, .order = o - 1},
      {.shape = Shape::Disc, .at = {x - 0.3f * R, y - 0.72f * R + 0.17f * R * w}, .size = {0.2f * R, 0.15f * R}, .col = {0.14f, 0.14f, 0.18f, a}, .order = o - 1},
      {.shape = Shape::Disc, .at = {x + 0.3f * R, y - 0.72f * R - 0.17f * R * w}, .size = {0.2f * R, 0.15f * R}, .col = {0.14f, 0.14f, 0.18f, a}, .order = o - 1},
      {.shape = Shape::Disc, .at = {x, yb}, .size = Sq(1.09f * R), .col = {0, 0, 0, 0.38f * a}, .order = o - 1},
      {.shape = Shape::Ball, .at = {x, yb}, .size = Sq(R), .col = WithAlpha(col, a), .order = o},
  };
  // clang-format on
  DrawModel(kit_, body);
  // Either head fills orders o + 1 to o + 3, as face, covering and eyes, so an overlay needs o +
  // 4. The stripes of the unhooded thief share the body's order o and come after it in the draw
  // list.
  if (hooded) {
    // clang-format off
    const Piece head[] = {
        {.shape = Shape::Ball, .at = {x, y2}, .size = Sq(h), .col = {0.2f, 0.15f, 0.22f, a}, .order = o + 1},
        {.shape = Shape::Ball, .at = {x, y2 + 0.16f * h}, .size = {1.15f * h, 0.95f * h}, .col = Scaled(col, 0.4f, a), .order = o + 2},
        {.shape = Shape::Disc, .at = {xe - 0.18f * h, y2 - 0.06f * h}, .size = Sq(0.13f * h), .col = {1, 0.85f, 0.85f, a}, .order = o + 3},
        {.shape = Shape::Disc, .at = {xe + 0.18f * h, y2 - 0.06f * h}, .size = Sq(0.13f * h), .col = {1, 0.85f, 0.85f, a}, .order = o + 3},
    };
    // clang-format on
    DrawModel(kit_, head);
  } else {
    // clang-format off
    const Piece head[] = {
        {.shape = Shape::Rounded, .at = {x, yb - 0.1f * R}, .size = {0.9f * R, 0.13f * R}, .col = {0.08f, 0.08f, 0.11f, 0.38f * a}, .order = o},
        {.shape = Shape::Rounded, .at = {x, yb - 0.36f * R}, .size = {0.64f * R, 0.13f * R}, .col = {0.08f, 0.08f, 0.11f, 0.38f * a}, .order = o},
        {.shape = Shape::Ball, .at = {x, y2}, .size = Sq(h), .col = {0.87f, 0.72f, 0.58f, a}, .order = o + 1},
        {.shape = Shape::Rounded, .at = {x, y2 - 0.02f * h}, .size = {0.96f * h, 0.34f * h}, .col = {0.13f, 0.13f, 0.17f, a}, .order = o + 2},
        {.shape = Shape::Disc, .at = {xe - 0.18f * h, y2 - 0.02f * h}, .size = Sq(0.13f * h), .col = {1, 1, 1, a}, .order = o + 3},
        {.shape = Shape::Disc, .at = {xe + 0.18f * h, y2 - 0.02f * h}, .size = Sq(0.13f * h), .col = {1, 1, 1, a}, .order = o + 3},
        {.shape = Shape::Rounded, .at = {x, y2 + 0.34f * h}, .size = {0.9f * h, 0.36f * h}, .col = Scaled(col, 0.45f, a), .order = o + 2},
    };
    // clang-format on
    DrawModel(kit_, head);
  }
}

void Figures::Thief3(Vec2 p, float R, Color col, float a, bool hooded, float walk, float face) {
  // Proportions are written for a thief of radius THIEF_R, where k = 1; twice the radius gives k =
  // 2. The bob, the foot swing and the height of the feet are not scaled.
  const float x = p.x, y = p.y, w = std::sin(walk), k = R / THIEF_R, b = 0.05f * std::abs(w);
  // One flag serves every mesh of the figure, so body, head and eyes change material together; the
  // shadow simply fades with a.
  const bool g = a < 0.95f;  // decoys are see-through
  // E is the height of the head's middle and s its diameter: with k = 1 and no bob the head spans
  // 0.74 to 1.1.
  const float E = 0.92f * k + b, s = 0.36f * k;
  // An offset of 0.46 s puts the eyes almost on the surface of a head whose radius is 0.5 s; face
  // slides both sideways together.
  const Vec2 eyeL{x + 0.04f * face - 0.065f * k, y - 0.46f * s};
  const Vec2 eyeR{x + 0.04f * face + 0.065f * k, y - 0.46f * s};
  // The belts are 0.52 k and 0.505 k wide against the body's 0.5 k, so both stand out from it.
  const Color belt{0.93f, 0.9f, 0.86f, 0.95f * a};
  const Color feet = Scaled(col, 0.35f, a);
  // clang-format off
  const Piece body[] = {
      {.shape = Shape::Disc, .at = {x + 0.02f, y - 0.02f}, .size = {0.5f * k, 0.4f * k}, .col = {0, 0, 0, 0.24f * a}, .order = 3},
      {.shape = Shape::Sphere, .at = {x - 0.11f * k, y + 0.08f * w}, .size = Sq(0.16f * k), .col = feet, .elev = 0.06f, .h = 0.11f, .glass = g},
      {.shape = Shape::Sphere, .at = {x + 0.11f * k, y - 0.08f * w}, .size = Sq(0.16f * k), .col = feet, .elev = 0.06f, .h = 0.11f, .glass = g},
      {.shape = Shape::Capsule, .at = p, .size = Sq(0.5f * k), .col = WithAlpha(col, a), .elev = 0.45f * k + b, .h = 0.78f * k, .glass = g},
      {.shape = Shape::Cylinder, .at = p, .size = Sq(0.52f * k), .col = belt, .elev = 0.38f * k + b, .h = 0.075f * k, .glass = g},
      {.shape = Shape::Cylinder, .at = p, .size = Sq(0.505f * k), .col = belt, .elev = 0.56f * k + b, .h = 0.075f * k, .glass = g},
      {.shape = Shape::Sphere, .at = p, .size = Sq(s), .col = {0.2f, 0.15f, 0.22f, a}, .elev = E, .h = s, .glass = g},
  };
  // clang-format on
  DrawModel(kit_, body);
  // The hood is larger than the head and set back by 0.035, which lets the eyes come through its
  // front. With k = 1 and face = 0 they reach 0.19 from the centre, where the hood's surface is at
  // about 0.17; a deeper hood would swallow them.
  if (hooded) {
    const Color eye{0.95f, 0.25f, 0.25f, a};
    // clang-format off
    const Piece head[] = {
        {.shape = Shape::Sphere, .at = {x, y + 0.035f}, .size = {1.18f * s, 1.24f * s}, .col = {0.13f, 0.1f, 0.16f, a}, .elev = E + 0.045f, .h = 1.1f * s, .glass = g},
        {.shape = Shape::Sphere, .at = eyeL, .size = {0.075f * k, 0.05f}, .col = eye, .elev = E + 0.01f, .h = 0.05f, .glass = g},
        {.shape = Shape::Sphere, .at = eyeR, .size = {0.075f * k, 0.05f}, .col = eye, .elev = E + 0.01f, .h = 0.05f, .glass = g},
    };
    // clang-format on
    DrawModel(kit_, head);
  } else {
    const Color eye{0.96f, 0.96f, 0.98f, a};
    // clang-format off
    const Piece head[] = {
        {.shape = Shape::Sphere, .at = p, .size = Sq(0.94f * s), .col = WithAlpha(col, a), .elev = E + 0.12f * k, .h = 0.52f * s, .glass = g},
        {.shape = Shape::Sphere, .at = eyeL, .size = {0.085f * k, 0.06f}, .col = eye, .elev = E + 0.01f, .h = 0.07f, .glass = g},
        {.shape = Shape::Sphere, .at = eyeR, .size = {0.085f * k, 0.06f}, .col = eye, .elev = E + 0.01f, .h = 0.07f, .glass = g},
    };
    // clang-format on
    DrawModel(kit_, head);
  }
}

// As f.t grows to FALL_SEC, c eases from 0, upright, to 1, on the floor, and stays there. StepFx
// advances f.t on the slowed clock, so slow motion stretches the fall. In 3D the rotation is
// blended by slerp and each height separately, the head's from 1.55 R down to 0.13, while the
// shadow fades in with c.
void Figures::Dying3(const Fallen& f) {
  const float R = f.boss ? BOSS_R : THIEF_R, h = 0.62f * R;
  const float c = Smooth01(f.t / FALL_SEC);
  const float x = f.p.x, y = f.p.y;
  // The flat body goes from R by 1.6 R to 1.5 R by 0.5 R while turning 74 degrees; the head slides
  // from 0.72 R above the centre to 0.26 beside it.
  if (!use3D_) {
    // clang-format off
    const Piece parts[] = {
        {.shape = Shape::Rounded, .at = {x, y}, .size = {R * (1 + 0.5f * c), R * (1.6f - 1.1f * c)}, .col = f.col, .order = 8, .turn = 74 * c},
        {.shape = Shape::Disc, .at = {x + 0.26f * c, y + 0.72f * R * (1 - c)}, .size = Sq(h), .col = SKIN, .order = 9},
    };
    // clang-format on
    DrawModel(kit_, parts);
    return;
  }
  // From upright, as a standing mesh, to lying on the floor turned 74 degrees.
  const Quat rot = glm::slerp(AboutX(-90), AboutZ(74), c);
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Disc, .at = {x, y}, .size = {0.62f + 0.5f * c, 0.34f}, .col = {0, 0, 0, 0.22f * c}, .order = 4},
      {.shape = Shape::Capsule, .at = {x, y}, .col = f.col, .elev = h + (0.16f - h) * c, .direct = true, .scale = {0.92f * R, 1.05f * R, 0.86f * R}, .rot = rot},
      {.shape = Shape::Sphere, .at = {x + 0.26f * c, y + 0.05f * c}, .size = Sq(h), .col = SKIN, .elev = 1.55f * R + (0.13f - 1.55f * R) * c, .h = h},
  };
  // clang-format on
  DrawModel(kit_, parts);
}

// ---- doors, mirrors, emitters ----

void Figures::Door3(Vec2 centre, Vec2 u) {
  const Vec2 n{-u.y, u.x};
  // Everything hangs on q, 0.58 from the given centre along u. Along n the posts cover 0.37 to
  // 0.51 on each side, the leaf reaches 0.39 and so tucks into them, and the top beam ends flush
  // with their outer edges.
  const Vec2 q = centre + 0.58f * u;
  const Color frame{0.08f, 0.21f, 0.16f, 1};
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Cube, .at = q + 0.44f * n, .size = EdgeFootprint(u, 0.14f, 0.3f), .col = frame, .elev = 0.52f, .h = 1.04f},
      {.shape = Shape::Cube, .at = q - 0.44f * n, .size = EdgeFootprint(u, 0.14f, 0.3f), .col = frame, .elev = 0.52f, .h = 1.04f},
      {.shape = Shape::Cube, .at = q, .size = EdgeFootprint(u, 1.02f, 0.3f), .col = frame, .elev = 1.07f, .h = 0.1f},
      {.shape = Shape::Cube, .at = q, .size = EdgeFootprint(u, 0.78f, 0.3f), .col = {0.13f, 0.77f, 0.58f, 1}, .elev = 0.47f, .h = 0.94f},
      {.shape = Shape::Sphere, .at = q - 0.1f * u + 0.22f * n, .size = Sq(0.07f), .col = {0.9f, 1, 0.95f, 1}, .elev = 0.47f, .h = 0.07f},
  };
  // clang-format on
  DrawModel(kit_, parts);
}

// The factor rise scales heights but not the footprint, so a mirror can grow out of the floor: at
// 0.5 the slab is 0.42 high. The rail keeps its thickness and rides on top at H.
void Figures::Mirror3(Vec2 p, bool slash, float rise) {
  const float th = slash ? 45.0f : -45.0f;
  const float H = 0.84f * rise;
  // Points along the slab's normal. The strips are 0.015 thick and centred 0.031 out, so they
  // reach 0.0385, slightly past the glass surface at 0.035; any further in and the slab would
  // enclose them.
  const Vec2 across = 0.031f * Vec2{-std::sin(Rad(th)), std::cos(Rad(th))};
  const Color face{0.85f, 0.94f, 1, 1};
  // A glass slab with lit face strips and a lit top rail.
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Cube, .at = p, .size = {0.92f, 0.07f}, .col = {0.29f, 0.62f, 1, 1}, .turn = th, .elev = H / 2, .h = H, .glass = true},
      {.shape = Shape::Cube, .at = p + across, .size = {0.82f, 0.015f}, .col = face, .turn = th, .elev = H / 2, .h = 0.7f * rise},
      {.shape = Shape::Cube, .at = p - across, .size = {0.82f, 0.015f}, .col = face, .turn = th, .elev = H / 2, .h = 0.7f * rise},
      {.shape = Shape::Cube, .at = p, .size = {0.94f, 0.09f}, .col = {0.2f, 0.42f, 0.75f, 1}, .turn = th, .elev = H + 0.025f, .h = 0.05f},
  };
  // clang-format on
  DrawModel(kit_, parts);
}

// Draws the emitter one step behind the cell, against dir, and returns its muzzle point, direction
// and height. For column 0, row 3, firing right, q is (-4.5, 0.5) and the muzzle (-3.88, 0.5), so
// the housing stands outside the board. The offsets expect dir to be a single step along an axis,
// because e is not normalised.
Muzzle Figures::DrawEmitter(Core::Cell cell, Core::Dir dir) {
  // Rows count downwards, so dy changes sign: a dir of (0, -1) becomes e = (0, 1) and th = 90
  // degrees.
  const Vec2 e{static_cast<float>(dir.dx), static_cast<float>(-dir.dy)};
  const float th = std::atan2(e.y, e.x) * 180 / std::numbers::pi_v<float>;
  const Vec2 q = Vec2{static_cast<float>(cell.c) - 3.5f, 3.5f - static_cast<float>(cell.r)} - e;
  Muzzle out{.m = q + 0.62f * e, .e = e, .E = 0};
  if (use3D_) {
    const float B = e.y > 0.5f ? 0.24f : 0.5f;  // on the bottom edge, firing up the board
    Emitter3(q, e, th, B);
    // Has to equal T in Emitter3, or the lights below would leave the barrel's axis.
    out.E = B + 0.26f;
  } else {
    const Vec2 side = 0.12f * Vec2{-e.y, e.x};
    const Color fin{0.1f, 0.1f, 0.12f, 1};
    // clang-format off
    const Piece parts[] = {
        {.shape = Shape::Rounded, .at = q - 0.1f * e, .size = {0.94f, 0.46f}, .col = {0.16f, 0.15f, 0.17f, 1}, .order = 5, .turn = th},
        {.shape = Shape::Rounded, .at = q - 0.1f * e, .size = {0.86f, 0.34f}, .col = {0.24f, 0.23f, 0.27f, 1}, .order = 6, .turn = th},
        {.shape = Shape::Rounded, .at = q + 0.34f * e, .size = {0.52f, 0.24f}, .col = {0.3f, 0.3f, 0.35f, 1}, .order = 6, .turn = th},
        {.shape = Shape::Rounded, .at = q + 0.18f * e, .size = {0.05f, 0.3f}, .col = fin, .order = 7, .turn = th},
        {.shape = Shape::Rounded, .at = q + 0.32f * e, .size = {0.05f, 0.3f}, .col = fin, .order = 7, .turn = th},
        {.shape = Shape::Rounded, .at = q + 0.46f * e, .size = {0.05f, 0.3f}, .col = fin, .order = 7, .turn = th},
        {.shape = Shape::Rounded, .at = out.m, .size = {0.14f, 0.34f}, .col = {0.12f, 0.12f, 0.14f, 1}, .order = 7, .turn = th},
        {.shape = Shape::Rounded, .at = out.m + side, .size = {0.1f, 0.05f}, .col = fin, .order = 7, .turn = th},
        {.shape = Shape::Rounded, .at = out.m - side, .size = {0.1f, 0.05f}, .col = fin, .order = 7, .turn = th},
    };
    // clang-format on
    DrawModel(kit_, parts);
  }
  // The glow swings between 0.08 and 0.16 across. The red light at the back keeps its size and
  // varies its alpha between 0.2 and 0.9 at a slower rhythm.
  const float g = 0.16f * (0.75f + 0.25f * std::sin(4.2f * time_));
  // Both views share these lights: in 3D they face the camera at the barrel's height, while in the
  // flat view out.E stays 0 and the orders 7 to 9 stack them over the housing.
  const Vec2 tip = out.m + 0.05f * e;
  // clang-format off
  const Piece lights[] = {
      {.shape = Shape::Disc, .at = tip, .size = Sq(g), .col = {1, 0.6f, 0.25f, 0.9f}, .order = 8, .facing = use3D_, .elev = out.E},
      {.shape = Shape::Disc, .at = tip, .size = Sq(0.07f), .col = {1, 0.92f, 0.75f, 1}, .order = 9, .facing = use3D_, .elev = out.E},
      {.shape = Shape::Disc, .at = q - 0.3f * e, .size = Sq(0.09f), .col = {0.95f, 0.3f, 0.28f, 0.55f + 0.35f * std::sin(2.6f * time_)}, .order = 7, .facing = use3D_, .elev = out.E + 0.1f},
  };
  // clang-format on
  DrawModel(kit_, lights);
  return out;
}

// B is the height of the housing's base, and the rest is stacked from it: the housing reaches B +
// 0.4 and the lid starts at B + 0.395, slightly sunk in. The barrel runs from q to q + 0.72 e, and
// the block around its tip covers 0.61 to 0.75.
void Figures::Emitter3(Vec2 q, Vec2 e, float th, float B) {
  const float T = B + 0.26f;
  const Color fin{0.1f, 0.1f, 0.12f, 1};
  // clang-format off
  const Piece parts[] = {
      {.shape = Shape::Cube, .at = q - 0.1f * e, .size = {0.94f, 0.46f}, .col = {0.16f, 0.15f, 0.17f, 1}, .turn = th, .elev = B + 0.2f, .h = 0.4f},
      {.shape = Shape::Cube, .at = q - 0.1f * e, .size = {0.5f, 0.3f}, .col = {0.24f, 0.23f, 0.27f, 1}, .turn = th, .elev = B + 0.44f, .h = 0.09f},
      // Lying along the board's y, turned a quarter less so that it points along e.
      {.shape = Shape::Cylinder, .at = q + 0.36f * e, .size = Sq(0.15f), .col = {0.3f, 0.3f, 0.35f, 1}, .turn = th - 90, .elev = T, .h = 0.72f, .lying = true},
      {.shape = Shape::Cube, .at = q + 0.18f * e, .size = {0.05f, 0.3f}, .col = fin, .turn = th, .elev = T, .h = 0.16f},
      {.shape = Shape::Cube, .at = q + 0.33f * e, .size = {0.05f, 0.3f}, .col = fin, .turn = th, .elev = T, .h = 0.16f},
      {.shape = Shape::Cube, .at = q + 0.48f * e, .size = {0.05f, 0.3f}, .col = fin, .turn = th, .elev = T, .h = 0.16f},
      {.shape = Shape::Cube, .at = q + 0.68f * e, .size = {0.14f, 0.3f}, .col = {0.12f, 0.12f, 0.14f, 1}, .turn = th, .elev = T, .h = 0.22f},
  };
  // clang-format on
  DrawModel(kit_, parts);
}

}  // namespace Tessivar::Game
