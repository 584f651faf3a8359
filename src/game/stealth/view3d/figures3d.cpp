/*
 * Turns thieves and the agent into meshes, floor sprites and a label, from the state passed in. A
 * position p, a facing f and its right-hand vector n place the pieces, so the tables need no case
 * per direction. Thief3St takes colours from the type and the alert state, draws the common body,
 * then hands the same position, scale and facing to ThiefFeature for what marks the type; loot,
 * target ring and label follow. The type switches fall back to a plain thief, so a new type needs
 * its own entry in each to stand out.
 */
#include "game/stealth/view3d/figures3d.h"

#include <string>

#include "game/main/model.h"

namespace Tessivar::Game::Stealth {
namespace {

using Core::ThiefType;

constexpr Color SHADOW{0, 0, 0, 0.24f};
constexpr Color BAND{0.93f, 0.9f, 0.86f, 1};
constexpr Color EYE{0.99f, 0.99f, 1, 1};
constexpr Color WHITE_ARROW{1, 1, 1, 0.95f};
constexpr Color LOOT{0.95f, 0.8f, 0.25f, 1};
constexpr Color TARGET_RING{1, 0.85f, 0.2f, 0.95f};
constexpr Color AGENT_BODY{0.16f, 0.5f, 0.82f, 1};
constexpr Color AGENT_HIDDEN{0.14f, 0.62f, 0.46f, 1};
constexpr Color AGENT_LABEL{0.5f, 0.88f, 1, 1};
constexpr Color SHIELD_GREY{0.66f, 0.71f, 0.8f, 1};
constexpr Color AFTERIMAGE{0.7f, 0.45f, 0.95f, 1};
constexpr int LABEL_SIZE = 26;
// Multiplies most of a boss's sizes and offsets: the body goes from 0.5 to 0.64 wide and the arrow
// from 1.15 to about 1.47 cells ahead. Parts written without k stay the same size on a boss.
constexpr float BOSS_SCALE = 1.28f;
constexpr float ARROW_AHEAD = 1.15f;

// Sets alpha to 1 whatever came in, so a translucent result needs Alpha applied afterwards.
// Channels are not clamped, which matters for a k above 1.
Color Scaled(Color c, float k) { return {c.x * k, c.y * k, c.z * k, 1}; }
Color Alpha(Color c, float a) { return {c.x, c.y, c.z, a}; }
Vec2 Xy(Vec3 v) { return {v.x, v.y}; }
// The side vector to the right of a facing.
Vec2 RightOf(Vec2 f) { return {f.y, -f.x}; }

}  // namespace

// Gives the base colour from which Thief3St and ThiefFeature also derive feet, hood and fists, so
// a change here carries through the figure.
Color ThiefColor(ThiefType t) {
  switch (t) {
    case ThiefType::Shield:
      return {0.42f, 0.5f, 0.72f, 1};
    case ThiefType::Dash:
      return {0.95f, 0.55f, 0.2f, 1};
    case ThiefType::Smoke:
      return {0.5f, 0.52f, 0.56f, 1};
    case ThiefType::Bruiser:
      return {0.72f, 0.24f, 0.24f, 1};
    case ThiefType::Blink:
      return {0.6f, 0.35f, 0.85f, 1};
    default:
      return {0.88f, 0.3f, 0.3f, 1};
  }
}

// The tags are string literals, so the returned view stays valid after the call. The leading dot
// parts the tag from the state word in front of it.
std::string_view TypeTag(ThiefType t) {
  switch (t) {
    case ThiefType::Shield:
      return "·방패";
    case ThiefType::Dash:
      return "·질주";
    case ThiefType::Smoke:
      return "·연막";
    case ThiefType::Bruiser:
      return "·덩치";
    case ThiefType::Blink:
      return "·블링크";
    default:
      return "";
  }
}

// An empty optional matches no cell; the test on p comes first so that it is not dereferenced when
// empty.
bool SameC(const std::optional<Core::SPt>& p, int c, int r) { return p && p->c == c && p->r == r; }

// The order is the priority: a thief that is both alert and investigating shows as alert. The calm
// look has an empty word, which lets Thief3St leave the label out.
ThiefLook LookOf(const Core::SThief& t) {
  if (t.alert) return {{1, 0.28f, 0.28f, 0.95f}, {1, 0.35f, 0.35f, 1}, "경계"};
  if (t.Investigating()) return {{1, 0.78f, 0.22f, 0.95f}, {1, 0.78f, 0.25f, 1}, "조사"};
  return {{0.45f, 0.6f, 0.85f, 0.7f}, {0.65f, 0.72f, 0.85f, 1}, ""};
}

// Draws the common figure first, then the type's pieces, the markers and the label. A boss differs
// only by the scale k.
void Thief3St(Scene3D& v, const Core::SThief& t) {
  const Vec2 p = Xy(Bp(t.c, t.r));
  const Vec2 f = Xy(DirVec(t.dir));
  const Vec2 n = RightOf(f);
  const float yaw = DirYaw(t.dir);
  const float k = t.boss ? BOSS_SCALE : 1.0f;
  const Color body = ThiefColor(t.type);
  // Feet are the body colour at 35%, so a Dash thief's 0.95 red becomes about 0.33.
  const Color feet = Scaled(body, 0.35f);
  const ThiefLook look = LookOf(t);
  // The hood, cap and eyes are measured from these two values, so the head can be moved or resized
  // here and they follow. For a boss they come to about 0.46 and 1.18.
  const float head = 0.36f * k, headElev = 0.92f * k;

  // The floor sprites are layered by order: shadow 1, dark arrow 4, state ring 5, white arrow 6.
  // The larger arrow has to stay below the smaller, or the outline would cover the fill. Scaled
  // drops the ring's alpha, so Alpha puts 0.95 back. The two bands, 0.52 and 0.505 wide, must stay
  // wider than the 0.5 body or they would sink into it. The eyes lie 0.2 ahead of a head whose
  // radius is 0.18, which makes them stand out from it.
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
  // Passes the floor vectors on as Vec3 with z at 0; ThiefFeature takes x and y back out and works
  // out the right-hand vector again.
  ThiefFeature(v, t, {p, 0}, k, body, {f, 0}, yaw);
  // The loot is offset along the board's axes and not along the facing, so it stays on the same
  // side as the thief turns.
  if (t.loot)
    DrawPiece(v.kit, {.shape = Shape::Cube,
                      .at = p + Vec2(0.3f * k, 0.05f),
                      .size = Sq(0.24f),
                      .col = LOOT,
                      .elev = 0.55f,
                      .h = 0.24f});
  // At size 1 this ring fits inside the state ring of 1.12, so both can be seen at once; on a boss
  // the outer one grows to about 1.43.
  if (t.target)
    DrawPiece(v.kit,
              {.shape = Shape::Ring, .at = p, .size = Sq(1), .col = TARGET_RING, .order = 5, .facing = true});

  // Joins state word, type tag and loot word in that order. An alert Shield thief with loot reads
  // "경계·방패장물", a calm Dash thief just "·질주".
  std::string text(look.word);
  text += TypeTag(t.type);
  if (t.loot) text += "장물";
  // A calm thief of a plain type without loot ends up with an empty text and gets no label. The
  // height follows k, 1.75 or 2.24 for a boss, to clear the larger head.
  if (!text.empty()) v.WorldLabel({p, 0}, 1.75f * k, text, LABEL_SIZE, look.label, false);
}

// Adds to the finished body without replacing any of it, so each case must be big enough, or far
// enough out, to show around the capsule and head. Types without a case add nothing.
void ThiefFeature(Scene3D& v, const Core::SThief& t, Vec3 p3, float k, Color body, Vec3 fwd, float yaw) {
  const Vec2 p = Xy(p3), f = Xy(fwd), n = RightOf(f);
  switch (t.type) {
    case ThiefType::Shield: {
      // The plate's width and height follow k but its distance ahead does not: it stays 0.48 from
      // the centre while the width goes from 0.72 to about 0.92 on a boss. The window and the top
      // strip lie within 0.02 of that distance, so all three have to move together. The last
      // sphere is a helmet over the head.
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
      DrawModel(v.kit, pieces);
      break;
    }
    case ThiefType::Dash: {
      // Three streaks trail behind at 0.28, 0.56 and 0.84 cells with alphas 0.55, 0.275 and about
      // 0.18. Counting from 1 keeps the first off the body's centre and the division by fi valid.
      for (int i = 1; i <= 3; ++i) {
        const float fi = static_cast<float>(i);
        DrawPiece(v.kit, {.shape = Shape::Cube,
                          .at = p - 0.28f * fi * f,
                          .size = {0.1f, 0.52f},
                          .col = {1, 0.72f, 0.32f, 0.55f / fi},
                          .turn = yaw,
                          .elev = 0.52f,
                          .h = 0.62f,
                          .glass = true});
      }
      DrawPiece(v.kit, {.shape = Shape::Cube,
                        .at = p + 0.34f * f,
                        .size = {0.18f, 0.22f},
                        .col = {1, 0.85f, 0.4f, 1},
                        .turn = yaw,
                        .elev = 0.62f,
                        .h = 0.16f});
      break;
    }
    case ThiefType::Smoke: {
      // The hood is a darker body colour with a little more blue kept, 0.75 against 0.7. The
      // canister and its cap share the offset of 0.32 behind the thief, and the wide glass sphere
      // wraps the figure in haze without hiding it.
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
      DrawModel(v.kit, pieces);
      break;
    }
    case ThiefType::Bruiser: {
      // The factor 1.08 brightens the body: its red of 0.72 becomes about 0.78, still below 1. The
      // fists are darkened from the same colour so they read apart from the shoulders.
      const Color bulk = Scaled(body, 1.08f), fist = Scaled(body, 0.7f);
      // Shoulders and fists are mirrored along n, at 0.46 and 0.62 to each side, so a change to
      // one side needs the same on the other. The offsets follow k, putting a boss's fists about
      // 0.79 out.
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
      DrawModel(v.kit, pieces);
      break;
    }
    case ThiefType::Blink: {
      // The afterimages are placed behind the facing, not on cells the thief has left, so no past
      // position is needed. The farther one is smaller and fainter, 0.15 against 0.28, which makes
      // the trail fade away.
      const Piece pieces[] = {
          {.shape = Shape::Capsule,
           .at = p - 0.42f * f,
           .size = Sq(0.5f),
           .col = Alpha(AFTERIMAGE, 0.28f),
           .elev = 0.45f,
           .h = 0.78f,
           .glass = true},
          {.shape = Shape::Capsule,
           .at = p - 0.74f * f,
           .size = Sq(0.46f),
           .col = Alpha(AFTERIMAGE, 0.15f),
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
      DrawModel(v.kit, pieces);
      break;
    }
    default:
      break;
  }
}

// Works as Thief3St does but at one fixed size, with no ring and no type pieces.
void AgentSt(Scene3D& v, const Core::StealthState& s) {
  const Vec2 p = Xy(Bp(s.agC, s.agR));
  const Vec2 f = Xy(DirVec(s.agDir));
  const Vec2 n = RightOf(f);
  const float yaw = DirYaw(s.agDir);
  const bool hidden = s.AgentHidden();
  // Being hidden changes this colour and the label text; the feet follow because they are scaled
  // from it. Gun, skin, hair and arrow stay as they are.
  const Color body = hidden ? AGENT_HIDDEN : AGENT_BODY;
  const Color feet = Scaled(body, 0.35f);
  // Shadow and arrow use the same layer orders as a thief's, so the fill again lies over its
  // outline. The gun's three cubes sit in a line along f, with the muzzle reaching furthest, to
  // 0.69.
  const Piece pieces[] = {
      {.shape = Shape::Disc,
       .at = p + Vec2(0.03f, -0.04f),
       .size = {0.6f, 0.42f},
       .col = SHADOW,
       .order = 1,
       .facing = true},
      {.shape = Shape::Triangle,
       .at = p + ARROW_AHEAD * f,
       .size = {0.66f, 0.54f},
       .col = {0.04f, 0.26f, 0.4f, 0.95f},
       .order = 4,
       .turn = yaw,
       .facing = true},
      {.shape = Shape::Triangle,
       .at = p + ARROW_AHEAD * f,
       .size = {0.52f, 0.42f},
       .col = {0.6f, 0.95f, 1, 1},
       .order = 6,
       .turn = yaw,
       .facing = true},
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
  // Unlike a thief's, this label is always drawn, and it hangs higher, at 2.15 against 1.75.
  v.WorldLabel({p, 0}, 2.15f, hidden ? "은신" : "★", LABEL_SIZE, AGENT_LABEL, false);
}

}  // namespace Tessivar::Game::Stealth
