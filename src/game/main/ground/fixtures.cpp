// The fixed and slowly changing pieces that lie below the moving figures: conveyor belts, teleport
// pads, one-way gates, prisms, blockers, glass panes, shutters, the relic and ice walls.
#include <cmath>

#include "game/main/board_camera.h"
#include "game/main/ground/ground_layers.h"
#include "game/main/ground/ground_paint.h"
#include "game/main/ground/marks.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

namespace Ground {

// Paints each belt as a dark strip over all eight columns of its row, with one amber chevron per
// cell showing the direction. The clock is not read, so the belts do not animate.
void DrawBelts(const GroundView& v) {
  for (const Core::DuelState::Belt& belt : v.S.belts) {
    // A dir of zero counts as forward. d mirrors the chevron: with d = 1 its tip sits at x + 0.12
    // and its tails at x - 0.12, and with d = -1 the two swap.
    const float d = belt.dir >= 0 ? 1.0f : -1.0f;
    for (int k = 0; k < 8; ++k) {  // the whole row, whatever the belt spans
      const Vec3 p = CellPos(F(k), F(belt.r));
      v.kit.Draw(v.kit.sqSprite, p, 1, 0.72f, {0.1f, 0.11f, 0.13f, 1}, 1);
      const Vec3 chevron[] = {p + P(-0.12f * d, 0.1f), p + P(0.12f * d, 0), p + P(-0.12f * d, -0.1f)};
      v.kit.DrawPath(chevron, {0.79f, 0.54f, 0.23f, 0.5f}, 0.05f, 2);
    }
  }
}

void DrawTeleports(const GroundView& v) {
  DrawKit& kit = v.kit;
  for (const Core::Teleport& pad : v.S.teleports) {
    const Vec3 p = CellPos(F(pad.c), F(pad.r));
    kit.Draw(kit.circSprite, p, 0.66f, 0.66f, {0.06f, 0.03f, 0.12f, 0.92f}, 2);
    kit.Draw(kit.ringSprite, p, 0.72f, 0.72f, {0.72f, 0.4f, 1, 0.95f}, 3);
    kit.Draw(kit.ringSprite, p, 0.5f, 0.5f, {0.45f, 0.85f, 1, 0.85f}, 3);
    // The cell adds a fixed phase so that neighbouring pads do not turn in step: row 1, column 0
    // starts 1 radian on, while row 0, column 1 starts 3 radians on.
    const float base = 2.6f * v.t + F(pad.r + 3 * pad.c);
    for (int i = 0; i < 3; ++i) {
      // The orbit radius swings between 0.14 and 0.26, with each dot one radian further through
      // the swing than the one before.
      const float radius = 0.2f + 0.06f * std::sin(1.7f * base + F(i));
      // 2.094 is close to a third of a full turn in radians, so the three dots stay evenly spaced
      // while base carries them round.
      const float angle = base + 2.094f * F(i);
      kit.Draw(kit.circSprite, p + radius * P(std::cos(angle), std::sin(angle)), 0.085f, 0.085f,
               {0.8f, 0.62f, 1, 0.95f}, 4);
    }
    kit.Draw(kit.circSprite, p, 0.1f, 0.1f, {0.9f, 0.95f, 1, 0.9f}, 4);
  }
}

namespace {

constexpr Color GATE_POST{0.52f, 0.6f, 0.72f, 1}, GATE_LAMP{0.29f, 0.87f, 0.5f, 1};

// A gate post with its lamp on top.
void DrawGatePost(const GroundView& v, Vec3 post) {
  DrawKit& kit = v.kit;
  if (v.use3D) {
    // The centre height 0.34 is half the post's height of 0.68, so its foot meets the board; the
    // lamp, 0.1 high and centred at 0.73, rests on its top.
    kit.M3(kit.meshCyl, post, 0.34f, 0.2f, 0.2f, 0.68f, GATE_POST, 0, true, false);
    kit.M3(kit.meshSphere, post, 0.73f, 0.1f, 0.1f, 0.1f, GATE_LAMP, 0, true, false);
  } else {
    kit.Draw(kit.rrSprite, post, 0.22f, 0.3f, GATE_POST, 4);
    kit.Draw(kit.circSprite, post + P(0, 0.12f), 0.07f, 0.07f, GATE_LAMP, 5);
  }
}

// A chevron running along the allowed step u (n across it), fading in and out at the ends of its run.
void DrawGateChevron(DrawKit& kit, Vec3 p, Vec3 u, Vec3 n, float phase) {
  // phase runs from 0 to 1. Alpha climbs over the first 0.15, holds at 1 and falls over the last
  // 0.2, so a phase of 0.9 gives 0.5. The fade hides the jump when the phase wraps back to 0.
  const float alpha = phase < 0.15f ? phase / 0.15f : phase > 0.8f ? (1 - phase) / 0.2f : 1.0f;
  // The tip travels from 0.17 behind the cell's centre to 0.41 ahead of it.
  const Vec3 tip = p + (0.58f * phase - 0.17f) * u;
  const Vec3 chevron[] = {tip - 0.2f * u + 0.16f * n, tip, tip - 0.2f * u - 0.16f * n};
  kit.DrawPath(chevron, WithAlpha(GATE_LAMP, alpha), 0.06f, 4);
}

}  // namespace

void DrawGates(const GroundView& v) {
  DrawKit& kit = v.kit;
  for (const Core::DuelState::Gate& gate : v.S.oneways) {
    const Vec3 p = CellPos(F(gate.c), F(gate.r));
    const float dx = F(gate.dir.dx), dr = F(gate.dir.dy);
    // Rows count downwards while world y points up, hence the minus. A step of one row down (dx 0,
    // dr 1) gives u = (0, -1) and n = (1, 0); the two are perpendicular for any step.
    const Vec3 u = P(dx, -dr), n = P(dr, dx);  // the allowed step in world axes, and across it
    kit.Draw(kit.rrSprite, p, 0.94f, 0.94f, {0.2f, 0.42f, 0.3f, 0.3f}, 2);
    for (float side : {1.0f, -1.0f}) DrawGatePost(v, p + side * 0.4f * n);
    // The bar lies across the entry side, 0.34 back from the centre. Its angle is that of n: a
    // step to the right gives 90 degrees and stands the bar upright, a step down gives 0.
    kit.Draw(kit.rrSprite, p - 0.34f * u, 0.74f, 0.07f, {0.36f, 0.42f, 0.52f, 0.9f}, 3,
             glm::degrees(std::atan2(dx, dr)));
    // Taking off the floor keeps the phase from 0 up to 1, and w sets the two chevrons half a run
    // apart: at t = 1 they stand at 0.9 and 0.4. One run takes about 1.1 seconds.
    for (float w : {0.0f, 0.5f}) DrawGateChevron(kit, p, u, n, w + 0.9f * v.t - std::floor(w + 0.9f * v.t));
  }
}

void DrawPrisms(const GroundView& v) {
  DrawKit& kit = v.kit;
  for (const Core::Cell& cell : v.S.prisms) {
    const Vec3 p = CellPos(F(cell.c), F(cell.r));
    if (v.use3D) {
      kit.M3(kit.meshCyl, p, 0.1f, 0.46f, 0.46f, 0.2f, {0.08f, 0.08f, 0.13f, 1}, 0, true, false);
      // A cube on its corner, spinning about the board's up axis.
      const Quat spin = glm::angleAxis(glm::radians(30 * v.t + 45), Vec3(0, 0, -1)) *
                        glm::angleAxis(glm::radians(-45.0f), Vec3(1, 0, 0));
      // The right-hand factor of spin acts first, so the cube is tilted and then turned about the
      // upright axis; swapped, the axis itself would lean. At 30 degrees a second a full turn
      // takes 12 seconds.
      kit.M3Q(kit.meshCube, p, 0.52f, {0.3f, 0.3f, 0.3f}, spin, {0.94f, 0.96f, 1, 1}, false);
    } else {
      // The flat prism is three squares turned into diamonds, each smaller and one order higher,
      // so the larger ones remain visible as rims.
      kit.Draw(kit.sqSprite, p, 0.56f, 0.56f, {0.05f, 0.05f, 0.09f, 0.75f}, 2, 45);
      kit.Draw(kit.sqSprite, p, 0.44f, 0.44f, {0.94f, 0.96f, 1, 0.92f}, 3, 45);
      kit.Draw(kit.sqSprite, p, 0.26f, 0.26f, {0.7f, 0.88f, 1, 0.9f}, 4, 45);
      kit.DrawLine(p + P(-0.1f, 0.16f), p + P(0.06f, 0.02f), {1, 1, 1, 0.85f}, 0.03f, 4);
    }
    // The three colours a split beam leaves in.
    kit.Draw(kit.circSprite, p + P(0, 0.44f), 0.09f, 0.09f, *BeamCol('B'), 4);
    // BeamCol's result is dereferenced without a test, so a letter used here must be one it has a
    // colour for.
    kit.Draw(kit.circSprite, p + P(0.4f, -0.22f), 0.09f, 0.09f, *BeamCol('R'), 4);
    kit.Draw(kit.circSprite, p + P(-0.4f, -0.22f), 0.09f, 0.09f, *BeamCol('G'), 4);
  }
}

void DrawBlockers(const GroundView& v) {
  DrawKit& kit = v.kit;
  // The slabs overlap a little in height, the body spanning 0.02 to 0.58 and the lid 0.57 to 0.63,
  // so no gap shows between them.
  constexpr Block BLOCKS[] = {
      {CUBE, {0, 0}, 0.02f, 0.86f, 0.86f, 0.06f, {0.55f, 0.14f, 0.14f, 1}},
      {CUBE, {0, 0}, 0.3f, 0.62f, 0.62f, 0.56f, {0.13f, 0.14f, 0.18f, 1}},
      {CUBE, {0, 0}, 0.6f, 0.66f, 0.66f, 0.06f, {0.3f, 0.33f, 0.4f, 1}},
  };
  constexpr Mark FLAT[] = {
      Spr(SQ, {0, 0}, {0.86f, 0.86f}, {0.55f, 0.14f, 0.14f, 0.55f}, 2),
      Spr(SQ, {0, 0}, {0.62f, 0.62f}, {0.13f, 0.14f, 0.18f, 0.96f}, 3),
      Spr(SQ, {0, 0}, {0.62f, 0.1f}, {0.3f, 0.33f, 0.4f, 0.95f}, 4),
  };
  for (const Core::Cell& cell : v.S.blockers) {
    const Vec3 p = CellPos(F(cell.c), F(cell.r));
    if (v.use3D) {
      DrawBlocks(kit, BLOCKS, p);
    } else {
      DrawMarks(kit, FLAT, p);
    }
    // Both views get three parallel slashes, each falling 0.52 from left to right. For k = 1 the
    // line runs from 0.48 above the centre to 0.04 below it.
    for (int k = -1; k <= 1; ++k)
      kit.DrawLine(p + P(-0.26f, 0.22f * F(k) + 0.26f), p + P(0.26f, 0.22f * F(k) - 0.26f),
                   {0.92f, 0.32f, 0.28f, 0.85f}, 0.045f, 5);
  }
}

void DrawGlass(const GroundView& v) {
  DrawKit& kit = v.kit;
  // The body rises from the board to 0.84 at a faint alpha of 0.34. The rims and corner posts are
  // denser, 0.55 to 0.75, so that the pane's edges can be made out.
  constexpr Block PANE[] = {
      {CUBE, {0, 0}, 0.42f, 0.9f, 0.88f, 0.84f, {0.46f, 0.93f, 0.8f, 0.34f}, true},
      {CUBE, {0, 0}, 0.855f, 0.94f, 0.92f, 0.05f, {0.72f, 1, 0.92f, 0.75f}, true},
      {CUBE, {0, 0}, 0.03f, 0.94f, 0.92f, 0.05f, {0.72f, 1, 0.92f, 0.65f}, true},
      {CUBE, {0.45f, 0.44f}, 0.42f, 0.07f, 0.07f, 0.84f, {0.72f, 1, 0.92f, 0.55f}, true},
      {CUBE, {-0.45f, 0.44f}, 0.42f, 0.07f, 0.07f, 0.84f, {0.72f, 1, 0.92f, 0.55f}, true},
      {CUBE, {0.45f, -0.44f}, 0.42f, 0.07f, 0.07f, 0.84f, {0.72f, 1, 0.92f, 0.55f}, true},
      {CUBE, {-0.45f, -0.44f}, 0.42f, 0.07f, 0.07f, 0.84f, {0.72f, 1, 0.92f, 0.55f}, true},
  };
  for (const Core::Cell& cell : v.S.glass) {
    const Vec3 p = CellPos(F(cell.c), F(cell.r));
    if (v.use3D) {
      DrawBlocks(kit, PANE, p);
      CellFootprint(kit, p, {0.55f, 1, 0.88f, 0.85f});
      kit.DrawLine(p + P(-0.25f, -0.06f), p + P(0.2f, 0.3f), {1, 1, 1, 0.3f}, 0.035f, 3);
    } else {
      kit.Draw(kit.rrSprite, p, 0.9f, 0.9f, {0.46f, 0.93f, 0.8f, 0.34f}, 2);
      kit.DrawLine(p + P(-0.25f, -0.3f), p + P(0.25f, 0.3f), {1, 1, 1, 0.35f}, 0.04f, 3);
      kit.DrawLine(p + P(0, -0.32f), p + P(0.34f, 0.1f), {1, 1, 1, 0.22f}, 0.03f, 3);
    }
  }
}

void DrawShutters(const GroundView& v) {
  DrawKit& kit = v.kit;
  constexpr Color PANEL{0.26f, 0.3f, 0.36f, 1}, SLAT{0.55f, 0.61f, 0.71f, 1}, AMBER{1, 0.81f, 0.35f, 1};
  constexpr Block FRAME[] = {
      {CUBE, {0.44f, 0}, 0.44f, 0.08f, 0.86f, 0.88f, {0.42f, 0.47f, 0.55f, 1}},
      {CUBE, {-0.44f, 0}, 0.44f, 0.08f, 0.86f, 0.88f, {0.42f, 0.47f, 0.55f, 1}},
      {CUBE, {0, 0}, 0.9f, 0.98f, 0.3f, 0.06f, AMBER},
  };
  constexpr Block DOWN[] = {{CUBE, {0, 0}, 0.42f, 0.84f, 0.24f, 0.8f, PANEL}};
  for (const Core::DuelState::Shutter& sh : v.S.shutters) {
    const Vec3 p = CellPos(F(sh.c), F(sh.r));
    // Asked of the duel state on each draw, so nothing here has to follow the shutter's changes.
    // In 3D the frame stands either way and only the panel depends on the answer.
    const bool closed = v.S.ShutterClosedAt(sh.c, sh.r);
    if (v.use3D) {
      DrawBlocks(kit, FRAME, p);
      if (closed) DrawBlocks(kit, DOWN, p);
    } else if (closed) {
      kit.Draw(kit.rrSprite, p, 0.92f, 0.92f, WithAlpha(PANEL, 0.95f), 2);
      for (int k = -1; k <= 1; ++k)
        kit.DrawLine(p + P(0.22f * F(k), 0.38f), p + P(0.22f * F(k), -0.38f), SLAT, 0.05f, 3);
      for (float s : {1.0f, -1.0f})
        kit.DrawLine(p + P(-0.46f, s * 0.46f), p + P(0.46f, s * 0.46f), AMBER, 0.04f, 3);
    } else {
      // An open shutter in 2D leaves just two faint side rails, and the floor shows between them.
      for (float s : {1.0f, -1.0f})
        kit.DrawLine(p + P(s * 0.42f, 0.42f), p + P(s * 0.42f, -0.42f), WithAlpha(SLAT, 0.55f), 0.06f, 2);
    }
  }
}

void DrawRelic(const GroundView& v) {
  // This test must come first because the position below is read through relic. Once the relic is
  // taken, its ring goes too.
  if (!v.S.relic || v.S.relicTaken) return;
  DrawKit& kit = v.kit;
  constexpr Color AMBER{1, 0.82f, 0.24f, 1};
  const Vec3 p = CellPos(F(v.S.relic->c), F(v.S.relic->r));
  // The sine moves the alpha between 0.3 and 0.45, one pulse in about 3.1 seconds; at its peak
  // (0.3 + 0.5) * 0.25 + 0.25 = 0.45.
  const float alpha = (0.3f * std::sin(2 * v.t) + 0.5f) * 0.25f + 0.25f;
  kit.Draw(kit.ringSprite, p, 0.62f, 0.62f, WithAlpha(AMBER, alpha), 3);
  if (v.use3D) {
    constexpr Block RELIC[] = {
        {CYL, {0, 0}, 0.14f, 0.4f, 0.4f, 0.28f, {0.45f, 0.4f, 0.3f, 1}},
        {SPHERE, {0, 0}, 0.44f, 0.3f, 0.3f, 0.36f, AMBER},
        {CUBE, {0, 0}, 0.66f, 0.1f, 0.1f, 0.1f, {1, 0.9f, 0.45f, 1}},
    };
    DrawBlocks(kit, RELIC, p);
  } else {
    kit.Draw(kit.circSprite, p, 0.34f, 0.42f, AMBER, 4);
    kit.Draw(kit.sqSprite, p + P(0, 0.24f), 0.12f, 0.08f, AMBER, 4);
  }
}

void DrawIceWalls(const GroundView& v) {
  DrawKit& kit = v.kit;
  for (const Core::DuelState::IceWall& w : v.S.iceWalls) {
    const Vec3 p = CellPos(F(w.c), F(w.r));
    if (v.use3D) {
      // IceAlpha caps ttl at 3, so a wall keeps its look until its last three counts and then
      // thins: 0.68 at 3 or more, 0.56 at 2, 0.44 at 1.
      kit.M3(kit.meshCube, p, 0.4f, 0.86f, 0.84f, 0.8f, {0.49f, 0.83f, 0.99f, IceAlpha(w.ttl, 0.32f, 0.12f)},
             0, true, true);
      kit.M3(kit.meshCube, p, 0.82f, 0.9f, 0.88f, 0.05f, {0.8f, 0.94f, 1, 0.7f}, 0, true, true);
    } else {
      kit.Draw(kit.rrSprite, p, 0.86f, 0.84f, {0.49f, 0.83f, 0.99f, IceAlpha(w.ttl, 0.3f, 0.14f)}, 4);
    }
    CellFootprint(kit, p, {0.62f, 0.9f, 1, 0.85f});
    constexpr Mark FLAKE[] = {
        Line({-0.18f, 0}, {0.18f, 0}, {1, 1, 1, 0.8f}, 0.035f, 5),
        Line({0, -0.18f}, {0, 0.18f}, {1, 1, 1, 0.8f}, 0.035f, 5),
        Line({-0.13f, -0.13f}, {0.13f, 0.13f}, {1, 1, 1, 0.6f}, 0.03f, 5),
        Line({-0.13f, 0.13f}, {0.13f, -0.13f}, {1, 1, 1, 0.6f}, 0.03f, 5),
    };
    DrawMarks(kit, FLAKE, p);
  }
}

}  // namespace Ground

using Ground::P;

// The corners run clockwise from the upper left, and the last line returns to the first corner to
// close the square. Order 5 puts the outline above the glass streak, which uses 3.
void CellFootprint(DrawKit& kit, Vec3 p, Color col) {
  constexpr float H = 0.44f;
  const Vec3 a = p + P(-H, H), b = p + P(H, H), c = p + P(H, -H), d = p + P(-H, -H);
  kit.DrawLine(a, b, col, 0.045f, 5);
  kit.DrawLine(b, c, col, 0.045f, 5);
  kit.DrawLine(c, d, col, 0.045f, 5);
  kit.DrawLine(d, a, col, 0.045f, 5);
}

}  // namespace Tessivar::Game
