// The thieves of the duel board: each body with its markers (colour, traits, boss crown and life,
// plates, relic), and the slow-motion after-images they leave.
#include <cmath>

#include "core/duel/duel_state.h"
#include "game/main/board/layers.h"
#include "game/main/effects.h"
#include "game/main/figures.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

using Core::DuelState;
using Core::Thief;

namespace {

constexpr Color GOLD{1, 0.82f, 0.24f, 1};

Color ThiefColour(const DuelState& S, const Thief& t) {
  if (t.color != Core::WHITE) {
    if (auto c = BeamCol(t.color)) return *c;
  }
  return S.assassinMode ? ASSASSIN_COL : THIEF_COL;
}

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

// One thief's markers being laid out: its place and size, the view, and where they go.
struct Marks {
  const Thief& t;
  Vec2 p;
  float R;
  Color C;
  bool d3;
  float time;
  Core::Color beamColor;
  std::vector<Piece>& out;

  float top() const { return 2.35f * R; }                     // height of the badges above a 3D thief
  float crownBase() const { return p.y + 0.5f * R + 0.16f; }  // the crown's base in the flat view
};

// A ring lying on the floor in both views.
Piece Ring(Vec2 at, float size, Color col, int order) {
  return {.shape = Shape::Ring, .at = at, .size = Sq(size), .col = col, .order = order};
}

// Two spots in the colour a chameleon turns to next.
void NextColourSpots(const Marks& m) {
  const float x = m.p.x, y = m.p.y, R = m.R;
  const Color N = *BeamCol(NextInCycle(m.t.color));
  if (m.d3) {
    // clang-format off
    m.out.push_back({.shape = Shape::Sphere, .at = {x - 0.24f * R, y - 0.42f * R}, .size = {0.2f * R, 0.06f}, .col = N, .elev = 0.78f * R, .h = 0.2f * R});
    m.out.push_back({.shape = Shape::Sphere, .at = {x + 0.2f * R, y - 0.44f * R}, .size = {0.15f * R, 0.06f}, .col = N, .elev = 0.55f * R, .h = 0.15f * R});
    // clang-format on
  } else {
    // clang-format off
    m.out.push_back({.shape = Shape::Disc, .at = {x - 0.28f * R, y - 0.12f * R}, .size = Sq(0.22f * R), .col = WithAlpha(N, 0.75f), .order = 8});
    m.out.push_back({.shape = Shape::Disc, .at = {x + 0.2f * R, y - 0.3f * R}, .size = Sq(0.15f * R), .col = WithAlpha(N, 0.6f), .order = 8});
    // clang-format on
  }
}

// The faint twins either side of a thief that blinks.
void BlinkTwins(const Marks& m) {
  const float x = m.p.x, y = m.p.y, R = m.R;
  // clang-format off
  m.out.push_back({.shape = Shape::Disc, .at = {x - 0.75f * R, y}, .size = Sq(0.8f * R), .col = {0.49f, 0.83f, 0.99f, 0.12f}, .order = 6, .facing = m.d3, .elev = 0.45f});
  m.out.push_back({.shape = Shape::Disc, .at = {x + 0.75f * R, y}, .size = Sq(0.8f * R), .col = {0.75f, 0.52f, 0.99f, 0.12f}, .order = 6, .facing = m.d3, .elev = 0.45f});
  // clang-format on
}

// The crack down the middle of a thief that splits.
void SplitCrack(const Marks& m) {
  const float x = m.p.x, y = m.p.y, R = m.R;
  if (m.d3) {
    // clang-format off
    m.out.push_back({.shape = Shape::Cube, .at = {x, y - 0.47f * R}, .size = {0.035f, 0.02f}, .col = {0.91f, 0.82f, 1, 1}, .elev = 0.8f * R, .h = 1.05f * R});
    // clang-format on
  } else {
    // clang-format off
    m.out.push_back({.shape = Shape::Line, .at = {x, y + 0.5f * R}, .col = {0.91f, 0.82f, 1, 0.75f}, .order = 8, .to = {x, y - 0.5f * R}, .width = 0.035f});
    // clang-format on
  }
}

// The disc a shielded thief carries.
void ShieldDisc(const Marks& m) {
  const float x = m.p.x, y = m.p.y, R = m.R;
  if (m.d3) {
    // clang-format off
    m.out.push_back({.shape = Shape::Cylinder, .at = m.p, .size = Sq(0.95f * R), .col = {0.62f, 0.68f, 0.77f, 1}, .elev = 0.3f * R, .h = 0.22f * R});
    // clang-format on
  } else {
    // clang-format off
    m.out.push_back({.shape = Shape::Rounded, .at = {x, y - 0.22f * R}, .size = {0.95f * R, 0.22f * R}, .col = {0.62f, 0.68f, 0.77f, 0.9f}, .order = 8});
    // clang-format on
  }
}

// The pool of blood and the bandage of a limping thief.
void Limp(const Marks& m) {
  const float x = m.p.x, y = m.p.y, R = m.R;
  if (m.d3) {
    // clang-format off
    m.out.push_back({.shape = Shape::Cylinder, .at = m.p, .size = Sq(1.5f * R), .col = {0.85f, 0.16f, 0.16f, 1}, .elev = 0.02f, .h = 0.06f});
    m.out.push_back({.shape = Shape::Cylinder, .at = m.p, .size = Sq(1.05f * R), .col = {0.95f, 0.92f, 0.86f, 1}, .elev = 0.16f * R, .h = 0.16f * R});
    // clang-format on
  } else {
    // clang-format off
    m.out.push_back({.shape = Shape::Disc, .at = {x, y - 0.62f * R}, .size = Sq(1.5f * R), .col = {0.85f, 0.16f, 0.16f, 0.55f}, .order = 7});
    m.out.push_back({.shape = Shape::Rounded, .at = {x + 0.16f, y - 0.62f * R}, .size = {0.16f, 0.045f}, .col = {0.95f, 0.92f, 0.86f, 1}, .order = 9, .turn = 25});
    // clang-format on
  }
}

// The badge of a thief's own colour above it, ringed while the beam has that colour.
void ColourBadge(const Marks& m) {
  const float x = m.p.x, y = m.p.y, R = m.R;
  const Vec2 b = m.d3 ? m.p : Vec2{x, y + R + 0.3f};
  const float e = m.top() + 0.16f;
  // clang-format off
  m.out.push_back({.shape = Shape::Disc, .at = b, .size = Sq(0.21f), .col = WHITE_COL, .order = 9, .facing = m.d3, .elev = e});
  m.out.push_back({.shape = Shape::Disc, .at = b, .size = Sq(0.155f), .col = m.C, .order = m.d3 ? 10 : 9, .facing = m.d3, .elev = e});
  // clang-format on
  if (m.beamColor == m.t.color) {
    // clang-format off
    m.out.push_back({.shape = Shape::Ring, .at = b, .size = Sq(0.28f + 0.05f * std::sin(6 * m.time)), .col = {0.18f, 0.9f, 0.55f, 0.9f}, .order = m.d3 ? 10 : 9, .facing = m.d3, .elev = e});
    // clang-format on
  }
}

// A chameleon's three colour dots, its own colour large.
void ColourDots(const Marks& m) {
  const float x = m.p.x, y = m.p.y, R = m.R;
  constexpr Core::Color LETTERS[] = {'R', 'G', 'B'};
  for (int k = 0; k < 3; ++k) {
    const float dx = 0.13f * static_cast<float>(k - 1);
    const float size = m.t.color == LETTERS[k] ? 0.11f : 0.06f;
    // clang-format off
    m.out.push_back({.shape = Shape::Disc, .at = {x + dx, m.d3 ? y : y + 0.5f * R + 0.18f}, .size = Sq(size), .col = *BeamCol(LETTERS[k]), .order = 9, .facing = m.d3, .elev = m.top() + 0.14f});
    // clang-format on
  }
}

// A boss's crown.
void Crown(const Marks& m) {
  const float x = m.p.x, y = m.p.y, R = m.R, yc = m.crownBase();
  if (m.d3) {
    m.out.push_back(
        {.shape = Shape::Cylinder, .at = m.p, .size = Sq(0.34f), .col = GOLD, .elev = 2.02f * R, .h = 0.1f});
    // clang-format off
    m.out.push_back({.shape = Shape::Cube, .at = {x - 0.11f, y}, .size = Sq(0.07f), .col = GOLD, .elev = 2.02f * R + 0.09f, .h = 0.1f});
    m.out.push_back({.shape = Shape::Cube, .at = {x + 0.11f, y}, .size = Sq(0.07f), .col = GOLD, .elev = 2.02f * R + 0.09f, .h = 0.1f});
    m.out.push_back({.shape = Shape::Cube, .at = m.p, .size = Sq(0.07f), .col = GOLD, .elev = 2.02f * R + 0.11f, .h = 0.14f});
    // clang-format on
  } else {
    m.out.push_back({.shape = Shape::Square, .at = {x, yc}, .size = {0.34f, 0.1f}, .col = GOLD, .order = 8});
    // clang-format off
    m.out.push_back({.shape = Shape::Square, .at = {x - 0.1f, yc + 0.07f}, .size = {0.08f, 0.1f}, .col = GOLD, .order = 8});
    m.out.push_back({.shape = Shape::Square, .at = {x + 0.1f, yc + 0.07f}, .size = {0.08f, 0.1f}, .col = GOLD, .order = 8});
    // clang-format on
    m.out.push_back(
        {.shape = Shape::Square, .at = {x, yc + 0.09f}, .size = {0.08f, 0.14f}, .col = GOLD, .order = 8});
  }
}

// A boss's five life pips, lit for the hits it can still take.
void LifePips(const Marks& m) {
  const float x = m.p.x, y = m.p.y, yc = m.crownBase();
  for (int k = -2; k <= 2; ++k) {
    const Color pip = k + 2 < m.t.hp ? Color{1, 0.35f, 0.32f, 1} : Color{0.25f, 0.22f, 0.24f, 0.8f};
    const float px = x + 0.11f * static_cast<float>(k);
    // clang-format off
    m.out.push_back({.shape = Shape::Disc, .at = {px, m.d3 ? y : yc + 0.2f}, .size = Sq(0.055f), .col = pip, .order = 9, .facing = m.d3, .elev = m.top() + 0.34f});
    // clang-format on
  }
}

// The relic a carrier holds over its head, and its ring.
void Relic(const Marks& m) {
  const float x = m.p.x, y = m.p.y, R = m.R;
  // clang-format off
  m.out.push_back({.shape = Shape::Disc, .at = m.d3 ? m.p : Vec2{x, y + 0.5f * R + 0.2f}, .size = Sq(0.14f), .col = GOLD, .order = 9, .facing = m.d3, .elev = m.top() + 0.15f});
  // clang-format on
  m.out.push_back(Ring(m.p, R + 0.1f, {1, 0.82f, 0.24f, 0.8f}, 8));
}

// Markers are laid out in the order of the list below, each when its condition holds.
void ThiefMarkers(const DuelState& S, const Thief& t, Vec2 p, float R, Color C, const BoardFrame& f,
                  std::vector<Piece>& out) {
  const Marks m{
      .t = t, .p = p, .R = R, .C = C, .d3 = f.use3D, .time = f.time, .beamColor = S.beamColor, .out = out};
  const bool known = t.color != Core::WHITE && BeamCol(t.color).has_value();
  if (t.chameleon && t.color != Core::WHITE) NextColourSpots(m);
  if (t.blink) BlinkTwins(m);
  if (t.splits > 0) SplitCrack(m);
  if (t.shield != Core::Side::None) ShieldDisc(m);
  if (t.limp) Limp(m);
  if (t.boss) out.push_back(Ring(p, R + 0.14f, {1, 0.82f, 0.24f, 0.7f}, 8));
  if (known) out.push_back(Ring(p, R + 0.18f, WHITE_COL, 8));
  if (known && !t.chameleon) ColourBadge(m);
  if (t.chameleon) ColourDots(m);
  if (t.boss) {
    Crown(m);
    LifePips(m);
  }
  if (t.shield != Core::Side::None) out.push_back(ShieldPlate(p, R, t.shield, m.d3));
  if (t.mirror != Core::Side::None)
    out.push_back(SidePlate(p, R, t.mirror, m.d3 ? 0.52f : 0.48f, 0.07f, {0.8f, 0.93f, 1, 1}, m.d3));
  if (t.splits > 0) out.push_back(Ring(p, R + 0.2f, {0.75f, 0.52f, 0.99f, 0.7f}, 6));
  if (t.blink) out.push_back(Ring(p, R + 0.16f, {0.49f, 0.83f, 0.99f, 0.55f}, 6));
  if (t.carrier) Relic(m);
}

}  // namespace

void DrawGhosts(const Effects& fx, bool use3D, DrawKit& kit) {
  for (const Ghost& g : fx.ghosts) {
    // clang-format off
    DrawPiece(kit, {.shape = Shape::Ball, .at = Vec2(g.p), .size = Sq(g.R * (0.85f + 0.25f * (1 - g.life))), .col = WithAlpha(g.col, 0.26f * g.life), .order = 6, .facing = use3D, .elev = 0.45f});
    // clang-format on
  }
}

void DrawThieves(const DuelState& S, Effects& fx, BoardPiecesState& st, const BoardFrame& f, Figures& fig,
                 DrawKit& kit) {
  for (const Core::ThiefPtr& tp : S.robbers) {
    const Thief& t = *tp;
    const MoverKey key{MoverKey::Kind::Thief, t.id};
    const Vec3 p3 = st.motion.Smooth(key, At3(t.cell()), 10, f.dt, fx.simScale);
    const Vec2 p(p3);
    const float R = t.boss ? BOSS_R : THIEF_R;
    const Color C = ThiefColour(S, t);
    if (fx.ghostTick && !t.decoy) fx.ghosts.push_back({.p = p3, .R = R, .life = 1, .col = C});
    fig.DrawThiefBody(p, R, C, t.decoy ? 0.4f : 1.0f, 7, S.assassinMode, st.motion.WalkOf(key),
                      st.motion.FaceOf(key));
    st.scratch.clear();
    ThiefMarkers(S, t, p, R, C, f, st.scratch);
    DrawModel(kit, st.scratch);
  }
}

}  // namespace Tessivar::Game
