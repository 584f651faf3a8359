// The thieves of the duel board: each body with its markers (colour, traits, boss crown and life,
// plates, relic), and the slow-motion after-images they leave.
#include <cmath>

#include "core/duel/duel_state.h"
#include "game/main/board_layers.h"
#include "game/main/effects.h"
#include "game/main/figures.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

using Core::DuelState;
using Core::Thief;

namespace {

constexpr Color GOLD{1, 0.82f, 0.24f, 1};

// Beam colour of the thief when it has one. Both a white thief and a colour that BeamCol has no
// entry for fall through to the mode's plain colour, so the caller gets a usable colour either
// way.
Color ThiefColour(const DuelState& S, const Thief& t) {
  if (t.color != Core::WHITE) {
    if (auto c = BeamCol(t.color)) return *c;
  }
  return S.assassinMode ? ASSASSIN_COL : THIEF_COL;
}

// The order is R to G to B and back to R. The default also catches values outside the three, so
// the result is one of R, G or B whatever comes in, which ThiefMarkers counts on when it
// dereferences the BeamCol of it.
Core::Color NextInCycle(Core::Color c) {
  switch (c) {
    case 'R':
      return 'G';
    case 'G':
      return 'B';
    default:
      return 'R';
  }
}

}  // namespace

// A ghost swells and fades as its life runs from 1 to 0: at 1 it is 0.85 R wide with alpha 0.26,
// at 0.5 it is 0.975 R with 0.13, at 0 it is 1.1 R and invisible. Life is only read here, not
// counted down.
void DrawGhosts(const Effects& fx, bool use3D, DrawKit& kit) {
  for (const Ghost& g : fx.ghosts) {
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Ball, .at = Vec2(g.p), .size = Sq(g.R * (0.85f + 0.25f * (1 - g.life))), .col = WithAlpha(g.col, 0.26f * g.life), .order = 6, .facing = use3D, .elev = 0.45f});
    // clang-format on
  }
}

// The markers of one thief, in drawing order, each when its condition holds.
void ThiefMarkers(const DuelState& S, const Thief& t, Vec2 p, float R, Color C, const BoardFrame& f,
                  std::vector<Piece>& out) {
  const bool d3 = f.use3D;
  const float x = p.x, y = p.y;
  // When this holds, ThiefColour took the beam colour for the same thief, so C below is the colour
  // to show in the badge and not the mode's fallback.
  const bool known = t.color != Core::WHITE && BeamCol(t.color).has_value();
  const float top = 2.35f * R;  // height of the badges above a 3D thief
  // Two spots in the colour that follows the present one in the cycle. A white chameleon gets no
  // spots, though it still gets the three dots further down.
  if (t.chameleon && t.color != Core::WHITE) {
    const Color N = *BeamCol(NextInCycle(t.color));
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Sphere, .at = {x - 0.24f * R, y - 0.42f * R}, .size = {0.2f * R, 0.06f}, .col = N, .elev = 0.78f * R, .h = 0.2f * R});
      out.push_back({.shape = Shape::Sphere, .at = {x + 0.2f * R, y - 0.44f * R}, .size = {0.15f * R, 0.06f}, .col = N, .elev = 0.55f * R, .h = 0.15f * R});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Disc, .at = {x - 0.28f * R, y - 0.12f * R}, .size = Sq(0.22f * R), .col = WithAlpha(N, 0.75f), .order = 8});
      out.push_back({.shape = Shape::Disc, .at = {x + 0.2f * R, y - 0.3f * R}, .size = Sq(0.15f * R), .col = WithAlpha(N, 0.6f), .order = 8});
      // clang-format on
    }
  }
  // One faint disc on each side, 0.75 R from the centre; a ring near the end of the function
  // completes this marker.
  if (t.blink) {
    // clang-format off
    out.push_back({.shape = Shape::Disc, .at = {x - 0.75f * R, y}, .size = Sq(0.8f * R), .col = {0.49f, 0.83f, 0.99f, 0.12f}, .order = 6, .facing = d3, .elev = 0.45f});
    out.push_back({.shape = Shape::Disc, .at = {x + 0.75f * R, y}, .size = Sq(0.8f * R), .col = {0.75f, 0.52f, 0.99f, 0.12f}, .order = 6, .facing = d3, .elev = 0.45f});
    // clang-format on
  }
  // Any positive count gives the same stripe, so the number of splits left can't be read from it.
  if (t.splits > 0) {
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Cube, .at = {x, y - 0.47f * R}, .size = {0.035f, 0.02f}, .col = {0.91f, 0.82f, 1, 1}, .elev = 0.8f * R, .h = 1.05f * R});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Line, .at = {x, y + 0.5f * R}, .col = {0.91f, 0.82f, 1, 0.75f}, .order = 8, .to = {x, y - 0.5f * R}, .width = 0.035f});
      // clang-format on
    }
  }
  // This band tells only that there is a shield; the plate drawn further down shows which side it
  // covers.
  if (t.shield != Core::Side::None) {
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Cylinder, .at = p, .size = Sq(0.95f * R), .col = {0.62f, 0.68f, 0.77f, 1}, .elev = 0.3f * R, .h = 0.22f * R});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Rounded, .at = {x, y - 0.22f * R}, .size = {0.95f * R, 0.22f * R}, .col = {0.62f, 0.68f, 0.77f, 0.9f}, .order = 8});
      // clang-format on
    }
  }
  if (t.limp) {
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Cylinder, .at = p, .size = Sq(1.5f * R), .col = {0.85f, 0.16f, 0.16f, 1}, .elev = 0.02f, .h = 0.06f});
      out.push_back({.shape = Shape::Cylinder, .at = p, .size = Sq(1.05f * R), .col = {0.95f, 0.92f, 0.86f, 1}, .elev = 0.16f * R, .h = 0.16f * R});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Disc, .at = {x, y - 0.62f * R}, .size = Sq(1.5f * R), .col = {0.85f, 0.16f, 0.16f, 0.55f}, .order = 7});
      // Offset and size are fixed lengths, not multiples of R, so this strip stays the same size
      // on a boss while the disc under it grows.
      out.push_back({.shape = Shape::Rounded, .at = {x + 0.16f, y - 0.62f * R}, .size = {0.16f, 0.045f}, .col = {0.95f, 0.92f, 0.86f, 1}, .order = 9, .turn = 25});
      // clang-format on
    }
  }
  // The rings around the body each have their own margin over R: 0.1 carrier, 0.14 boss, 0.16
  // blink, 0.18 known colour, 0.2 splits. A thief with several traits therefore shows them as
  // separate circles; a new ring needs a margin of its own.
  if (t.boss)
    out.push_back(
        {.shape = Shape::Ring, .at = p, .size = Sq(R + 0.14f), .col = {1, 0.82f, 0.24f, 0.7f}, .order = 8});
  if (known)
    out.push_back({.shape = Shape::Ring, .at = p, .size = Sq(R + 0.18f), .col = WHITE_COL, .order = 8});
  // A chameleon is left out because its three dots already show the present colour; it also gets
  // no pulsing ring when the beam matches.
  if (known && !t.chameleon) {
    // In 3D the badge keeps the thief's ground position and is raised by elev; in the flat view it
    // is moved up the board by R + 0.3 instead.
    const Vec2 b = d3 ? p : Vec2{x, y + R + 0.3f};
    const float e = top + 0.16f;
    // clang-format off
    out.push_back({.shape = Shape::Disc, .at = b, .size = Sq(0.21f), .col = WHITE_COL, .order = 9, .facing = d3, .elev = e});
    // The smaller disc leaves a white rim. In the flat view both discs have order 9, so this one
    // has to stay after the white one in the list.
    out.push_back({.shape = Shape::Disc, .at = b, .size = Sq(0.155f), .col = C, .order = d3 ? 10 : 9, .facing = d3, .elev = e});
    // clang-format on
    if (S.beamColor == t.color) {
      // clang-format off
      out.push_back({.shape = Shape::Ring, .at = b, .size = Sq(0.28f + 0.05f * std::sin(6 * f.time)), .col = {0.18f, 0.9f, 0.55f, 0.9f}, .order = d3 ? 10 : 9, .facing = d3, .elev = e});
      // clang-format on
    }
  }
  if (t.chameleon) {
    constexpr Core::Color LETTERS[] = {'R', 'G', 'B'};
    for (int k = 0; k < 3; ++k) {
      const float dx = 0.13f * static_cast<float>(k - 1);
      // The dot of the present colour is larger. With G the sizes are 0.06, 0.11, 0.06; a white
      // chameleon matches no letter and has three small dots.
      const float size = t.color == LETTERS[k] ? 0.11f : 0.06f;
      // clang-format off
      out.push_back({.shape = Shape::Disc, .at = {x + dx, d3 ? y : y + 0.5f * R + 0.18f}, .size = Sq(size), .col = *BeamCol(LETTERS[k]), .order = 9, .facing = d3, .elev = top + 0.14f});
      // clang-format on
    }
  }
  const float yc = y + 0.5f * R + 0.16f;  // the crown's base in the flat view
  if (t.boss) {
    if (d3) {
      out.push_back(
          {.shape = Shape::Cylinder, .at = p, .size = Sq(0.34f), .col = GOLD, .elev = 2.02f * R, .h = 0.1f});
      // clang-format off
      out.push_back({.shape = Shape::Cube, .at = {x - 0.11f, y}, .size = Sq(0.07f), .col = GOLD, .elev = 2.02f * R + 0.09f, .h = 0.1f});
      out.push_back({.shape = Shape::Cube, .at = {x + 0.11f, y}, .size = Sq(0.07f), .col = GOLD, .elev = 2.02f * R + 0.09f, .h = 0.1f});
      // The middle point is taller than the outer two, 0.14 against 0.1, and its elev is 0.02
      // higher to suit.
      out.push_back({.shape = Shape::Cube, .at = p, .size = Sq(0.07f), .col = GOLD, .elev = 2.02f * R + 0.11f, .h = 0.14f});
      // clang-format on
    } else {
      out.push_back({.shape = Shape::Square, .at = {x, yc}, .size = {0.34f, 0.1f}, .col = GOLD, .order = 8});
      // clang-format off
      out.push_back({.shape = Shape::Square, .at = {x - 0.1f, yc + 0.07f}, .size = {0.08f, 0.1f}, .col = GOLD, .order = 8});
      out.push_back({.shape = Shape::Square, .at = {x + 0.1f, yc + 0.07f}, .size = {0.08f, 0.1f}, .col = GOLD, .order = 8});
      // clang-format on
      out.push_back(
          {.shape = Shape::Square, .at = {x, yc + 0.09f}, .size = {0.08f, 0.14f}, .col = GOLD, .order = 8});
    }
    // Five life pips, centred on the thief from x - 0.22 to x + 0.22. In 3D they sit 0.18 above
    // the colour badge.
    for (int k = -2; k <= 2; ++k) {
      // k + 2 numbers the pips 0 to 4 from the left: with hp 3, pips 0, 1 and 2 are lit and 3 and
      // 4 are dim. More than 5 hp looks the same as 5.
      const Color pip = k + 2 < t.hp ? Color{1, 0.35f, 0.32f, 1} : Color{0.25f, 0.22f, 0.24f, 0.8f};
      const float px = x + 0.11f * static_cast<float>(k);
      // clang-format off
      out.push_back({.shape = Shape::Disc, .at = {px, d3 ? y : yc + 0.2f}, .size = Sq(0.055f), .col = pip, .order = 9, .facing = d3, .elev = top + 0.34f});
      // clang-format on
    }
  }
  // Plates on a side: `along` spans the side (x for top and bottom, y for left and right).
  auto plate = [&](Core::Side side, float along, float across, Color col) {
    const Vec3 v = SideVec(side);
    // True for the sides that lie along x, where the plate itself stands upright. Its two lengths
    // are swapped for that: a 3D shield on the left is 0.1 by 0.56, on the top 0.56 by 0.1.
    const bool horizontal = side == Core::Side::Left || side == Core::Side::Right;
    const Vec2 size = horizontal ? Vec2{across, along} : Vec2{along, across};
    if (d3) {
      // clang-format off
      out.push_back({.shape = Shape::Cube, .at = p + (0.5f * R + 0.14f) * Vec2(v), .size = size, .col = col, .elev = 0.42f, .h = 0.8f});
      // clang-format on
    } else {
      // clang-format off
      out.push_back({.shape = Shape::Rounded, .at = p + (0.5f * R + 0.12f) * Vec2(v), .size = size, .col = col, .order = 8});
      // clang-format on
    }
  };
  if (t.shield != Core::Side::None) plate(t.shield, d3 ? 0.56f : 0.52f, 0.1f, {0.68f, 0.75f, 0.84f, 1});
  if (t.mirror != Core::Side::None) plate(t.mirror, d3 ? 0.52f : 0.48f, 0.07f, {0.8f, 0.93f, 1, 1});
  if (t.splits > 0)
    // clang-format off
    out.push_back({.shape = Shape::Ring, .at = p, .size = Sq(R + 0.2f), .col = {0.75f, 0.52f, 0.99f, 0.7f}, .order = 6});
  // clang-format on
  if (t.blink)
    // clang-format off
    out.push_back({.shape = Shape::Ring, .at = p, .size = Sq(R + 0.16f), .col = {0.49f, 0.83f, 0.99f, 0.55f}, .order = 6});
  // clang-format on
  if (t.carrier) {
    // clang-format off
    out.push_back({.shape = Shape::Disc, .at = d3 ? p : Vec2{x, y + 0.5f * R + 0.2f}, .size = Sq(0.14f), .col = GOLD, .order = 9, .facing = d3, .elev = top + 0.15f});
    // clang-format on
    out.push_back(
        {.shape = Shape::Ring, .at = p, .size = Sq(R + 0.1f), .col = {1, 0.82f, 0.24f, 0.8f}, .order = 8});
  }
}

// For each thief the smoothed position is found first, and the ghost, the body and the markers all
// use it, so they stay together while the thief glides between cells.
void DrawThieves(const DuelState& S, Effects& fx, BoardPiecesState& st, const BoardFrame& f, Figures& fig,
                 DrawKit& kit) {
  for (const Core::ThiefPtr& tp : S.robbers) {
    const Thief& t = *tp;
    // Motion is looked up by kind and id, not by place in the list, so a thief keeps its own when
    // others before it are removed.
    const MoverKey key{MoverKey::Kind::Thief, t.id};
    const Vec3 p3 = st.motion.Smooth(key, At3(t.cell()), 10, f.dt, fx.simScale);
    const Vec2 p(p3);
    const float R = t.boss ? BOSS_R : THIEF_R;
    const Color C = ThiefColour(S, t);
    // Ghosts are added only on frames with ghostTick set, and decoys leave none. Each stores its
    // own position, size and colour, so it stays where the thief was drawn.
    if (fx.ghostTick && !t.decoy) fx.ghosts.push_back({.p = p3, .R = R, .life = 1, .col = C});
    // Only the body is told about the decoy, through 0.4 in place of 1; ThiefMarkers doesn't look
    // at that flag and draws a decoy's markers at full strength.
    fig.DrawThiefBody(p, R, C, t.decoy ? 0.4f : 1.0f, 7, S.assassinMode, st.motion.WalkOf(key),
                      st.motion.FaceOf(key));
    // ThiefMarkers only appends, so without this clear every thief would draw the markers of those
    // before it again. The one list is reused for all of them.
    st.scratch.clear();
    ThiefMarkers(S, t, p, R, C, f, st.scratch);
    DrawModel(kit, st.scratch);
  }
}

}  // namespace Tessivar::Game
