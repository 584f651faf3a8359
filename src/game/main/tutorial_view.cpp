/*
 * Draws the tutorial board and runs a shot in two stages. TutorialFire asks the rules for the
 * result at once but stores it in the TutorialShot with the time at which the beams finish
 * growing. ResolveTutorialFire, meant for that time, turns the stored result into arrests, effects
 * and a status line. RenderTutorial draws the frame from the rules' state, the effects and the
 * shot, with flat sprites or lit meshes depending on use3D. The set of fallen robbers in Effects
 * links the stages: resolving fills it, and drawing skips the standing figures it names.
 */
#include "game/main/tutorial_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/beam/engine.h"
#include "core/text/loc.h"
#include "core/tutorial/tutorial_state.h"
#include "game/kit/themes.h"
#include "game/main/board/pieces.h"
#include "game/main/effects.h"
#include "game/main/figures.h"
#include "game/main/model.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr Color PRISM{0.66f, 0.33f, 0.97f, 1};
constexpr Color SHIELD{0.68f, 0.75f, 0.84f, 1};
constexpr PersonLook TUT_HOSTAGE{{0.5f, 0.75f, 0.58f, 1}, {0.75f, 0.9f, 0.8f, 1}};

Vec2 At(Core::Cell cell, int n) { return Vec2(CellPosN(cell.c, cell.r, n)); }
// A linear mix that includes alpha: t = 0 gives a, t = 1 gives b.
Color Toward(Color a, Color b, float t) { return a + (b - a) * t; }

// White and unknown letters fall back to the ordinary thief colour.
Color RobberColour(const Core::RobberDef& rb) {
  if (rb.color != Core::WHITE) {
    if (auto c = BeamCol(rb.color)) return *c;
  }
  return THIEF_COL;
}

// The splitter stone: a cube tilted back about the board's x axis, then turned 45 degrees.
void Splitter3(Vec2 p, DrawKit& kit) {
  const Quat rot = glm::angleAxis(PI / 4, Vec3(0, 0, 1)) * glm::angleAxis(-PI / 4, Vec3(1, 0, 0));
  kit.M3Q(kit.meshCube, {p, 0}, 0.36f, Vec3(0.34f), rot, PRISM, false);
}

void DrawFloorAndFrame(int n, const ThemeDef& T, bool use3D, DrawKit& kit) {
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      DrawPiece(kit, {.shape = Shape::Square,
                      .at = At({c, r}, n),
                      .size = Sq(1),
                      .col = (r + c) % 2 == 0 ? T.floorA : T.floorB,
                      .order = 0});
    }
  }
  if (use3D) {
    WallsT3(n, T, kit);
    return;
  }
  // Half the bar's width of 0.22 is added so that its inner edge meets the floor's edge, and the
  // extra length fills the corners. For n = 7 the bar is centred at 3.61, starts at 3.5 and is
  // 7.44 long.
  const float h = static_cast<float>(n) / 2 + 0.11f, len = static_cast<float>(n) + 0.44f;
  // clang-format off
  const Piece bars[] = {
      {.shape = Shape::Square, .at = {0, h}, .size = {len, 0.22f}, .col = T.wall, .order = 2},
      {.shape = Shape::Square, .at = {0, -h}, .size = {len, 0.22f}, .col = T.wall, .order = 2},
      {.shape = Shape::Square, .at = {-h, 0}, .size = {0.22f, len}, .col = T.wall, .order = 2},
      {.shape = Shape::Square, .at = {h, 0}, .size = {0.22f, len}, .col = T.wall, .order = 2},
  };
  // clang-format on
  DrawModel(kit, bars);
}

void DrawWallsAndStones(const Core::TutorialLevel& lv, const ThemeDef& T, bool use3D, DrawKit& kit) {
  const int n = lv.n;
  const Color lid = Toward(T.boxTop, {1, 1, 1, 1}, 0.1f);
  for (Core::Cell w : lv.walls) {
    const Vec2 p = At(w, n);
    // clang-format off
    if (use3D) {
      // elev is the centre's height, so the body spans 0 to 0.62 and the wider lid rests on it
      // from 0.62 to 0.67.
      const Piece box[] = {
          {.shape = Shape::Cube, .at = p, .size = {0.88f, 0.8f}, .col = T.box, .elev = 0.31f, .h = 0.62f},
          {.shape = Shape::Cube, .at = p, .size = {0.92f, 0.84f}, .col = lid, .elev = 0.645f, .h = 0.05f},
      };
      DrawModel(kit, box);
    } else {
      const Piece box[] = {
          {.shape = Shape::Rounded, .at = p, .size = {0.88f, 0.84f}, .col = T.box, .order = 4},
          {.shape = Shape::Rounded, .at = {p.x, p.y + 0.1f}, .size = {0.74f, 0.42f}, .col = T.boxTop, .order = 5},
      };
      DrawModel(kit, box);
    }
    // clang-format on
  }
  // These figures get time 0 rather than the frame's time.
  Figures fig(kit, use3D, 0);
  for (Core::Cell h : lv.hostages) fig.DrawPersonAt(At(h, n), TUT_HOSTAGE, 6, 0);
  for (const Core::Teleport& t : lv.teleports) {
    DrawPiece(kit, {.shape = Shape::Ring,
                    .at = At({t.c, t.r}, n),
                    .size = Sq(0.6f),
                    .col = {0.3f, 0.83f, 0.77f, 0.9f},
                    .order = 3});
  }
  for (const Core::FixedMirror& m : lv.fixedStones) {
    const Vec2 p = At({m.c, m.r}, n);
    // 'S' is a splitter and 'O' a ring; a stone of another type draws nothing here.
    if (m.type == 'S') {
      if (use3D) {
        Splitter3(p, kit);
      } else {
        DrawPiece(kit, {.shape = Shape::Square,
                        .at = p,
                        .size = Sq(0.5f),
                        .col = WithAlpha(PRISM, 0.9f),
                        .order = 4,
                        .turn = 45});
      }
    } else if (m.type == 'O') {
      DrawPiece(
          kit,
          {.shape = Shape::Ring, .at = p, .size = Sq(0.6f), .col = {0.94f, 0.65f, 0.23f, 1}, .order = 4});
    }
  }
}

void DrawRobbers(const Core::TutorialState& TS, const Core::TutorialLevel& lv, const Effects& fx,
                 Figures& fig, DrawKit& kit) {
  const int n = lv.n;
  for (std::size_t i = 0; i < lv.robbers.size(); ++i) {
    const Core::RobberDef& rb = lv.robbers[i];
    // The path's dots come before the fallen check, so they stay on the board after the robber is
    // arrested.
    for (Core::Cell c : rb.path) {
      DrawPiece(kit,
                {.shape = Shape::Disc, .at = At(c, n), .size = Sq(0.1f), .col = {1, 1, 1, 0.2f}, .order = 3});
    }
    if (fx.tutFallenIdx.contains(static_cast<int>(i))) continue;
    // Uses the same tick as ResolveTutorialFire, so an arrest lands where the robber was drawn.
    const Vec2 p = At(Core::Engine::RobberPos(rb, TS.fireTick), n);
    fig.DrawThiefBody(p, THIEF_R, RobberColour(rb), 1, 7, false, 0, 0);
    // The white ring marks a robber whose colour BeamCol knows, in addition to the body's tint.
    if (rb.color != Core::WHITE && BeamCol(rb.color)) {
      DrawPiece(kit, {.shape = Shape::Ring, .at = p, .size = Sq(0.78f), .col = WHITE_COL, .order = 11});
    }
    if (rb.shield == Core::Side::None) continue;
    if (fig.use3D()) {
      // A plate lying on the floor would hide behind the body when the side faces away from the
      // camera; standing, as the duel's thieves carry it, it shows on every side.
      DrawPiece(kit, ShieldPlate(p, THIEF_R, rb.shield, true));
    } else {
      // A shield on the left or right is a tall, narrow bar; one on the other sides is wide and
      // flat.
      const bool across = rb.shield == Core::Side::Left || rb.shield == Core::Side::Right;
      DrawPiece(kit, {.shape = Shape::Rounded,
                      .at = p + 0.38f * Vec2(SideVec(rb.shield)),
                      .size = across ? Vec2{0.1f, 0.52f} : Vec2{0.52f, 0.1f},
                      .col = SHIELD,
                      .order = 8});
    }
  }
}

void DrawEmitters(const Core::TutorialLevel& lv, Figures& fig, DrawKit& kit) {
  for (const Core::Emitter& e : lv.emitters) {
    // Rows grow downwards while the board's y grows upwards, so dy changes sign. A beam going down
    // has dy = 1, which gives (0, -1) and a turn of -90 degrees.
    const Vec2 in{static_cast<float>(e.dir.dx), static_cast<float>(-e.dir.dy)};
    // One cell back against the beam's direction: an emitter at column 0 firing right is drawn at
    // column -1, just outside the board.
    const Vec2 q = At({e.c - e.dir.dx, e.r - e.dir.dy}, lv.n);
    const float th = std::atan2(in.y, in.x) * 180 / PI;
    if (fig.use3D()) {
      fig.Emitter3(q, in, th, 0.3f);
    } else {
      DrawPiece(kit, {.shape = Shape::Triangle,
                      .at = q + 0.36f * in,
                      .size = {0.34f, 0.42f},
                      .col = {0.94f, 0.65f, 0.23f, 1},
                      .order = 6,
                      .turn = th});
    }
  }
}

// Draws what the player has placed, by glyph; an unknown glyph is skipped.
void DrawPlaced(const Core::TutorialState& TS, int n, Figures& fig, DrawKit& kit) {
  const bool d3 = fig.use3D();
  for (const auto& [cell, glyph] : TS.pm) {
    const Vec2 p = At(cell, n);
    // clang-format off
    switch (glyph) {
      case '/':
      case '\\': {
        if (d3) {
          fig.Mirror3(p, glyph == '/', 1);
          break;
        }
        const float turn = glyph == '/' ? 45.0f : -45.0f;
        const Piece plate[] = {
            {.shape = Shape::Rounded, .at = p, .size = {0.84f, 0.14f}, .col = {0.29f, 0.62f, 1, 1}, .order = 8, .turn = turn},
            {.shape = Shape::Rounded, .at = p, .size = {0.8f, 0.05f}, .col = {0.85f, 0.94f, 1, 1}, .order = 9, .turn = turn},
        };
        DrawModel(kit, plate);
        break;
      }
      case 'S':
        if (d3) {
          Splitter3(p, kit);
        } else {
          DrawPiece(kit, {.shape = Shape::Square, .at = p, .size = Sq(0.5f), .col = PRISM, .order = 8, .turn = 45});
        }
        break;
      case 'B':
        // One entry serves both views: the cube is drawn from elev and h, the sprite from order,
        // and each call leaves the other's fields unused.
        DrawPiece(kit, {.shape = d3 ? Shape::Cube : Shape::Rounded, .at = p, .size = Sq(d3 ? 0.62f : 0.7f), .col = {0.25f, 0.45f, 0.85f, 1}, .order = 8, .elev = 0.3f, .h = 0.6f});
        break;
      case 'r':
      case 'g':
      case 'b': {
        // The lower-case glyph becomes the beam letter, 'r' to 'R', for which BeamCol has a
        // colour, so the dereference holds for these three cases.
        const Color c = *BeamCol(static_cast<Core::Color>(glyph - 'a' + 'A'));
        if (d3) {
          DrawPiece(kit, {.shape = Shape::Cube, .at = p, .size = {0.58f, 0.14f}, .col = WithAlpha(c, 0.55f), .elev = 0.36f, .h = 0.72f, .glass = true});
        } else {
          DrawPiece(kit, {.shape = Shape::Rounded, .at = p, .size = Sq(0.6f), .col = c, .order = 8});
        }
        break;
      }
      default:
        break;
    }
    // clang-format on
  }
}

void DrawTutorialBeams(const Core::TutorialState& TS, const TutorialShot& shot, int n, float time, bool use3D,
                       DrawKit& kit) {
  // TS.lastSim can outlive the shot, so the start time decides as well: after Clear it is -99 and
  // no beam is drawn.
  if (!TS.lastSim || shot.beamStart <= 0) return;
  // The length grown so far, applied to every beam from its own start, so short beams are complete
  // before long ones.
  const float reach = (time - shot.beamStart) * BoardPiecesState::BEAM_SPEED;
  std::vector<Vec3> pts;
  for (const Core::Beam& b : TS.lastSim->beams) {
    GrowPath(b.path, reach, n, pts);
    if (pts.size() < 2) continue;
    std::optional<Color> own;
    if (b.color != Core::WHITE) own = BeamCol(b.color);
    const Color col = own ? *own : *BeamCol(Core::WHITE);
    if (use3D) {
      for (Vec3& q : pts) q.z = -0.42f;
    }
    // A wide, faint line lies under a narrow, solid one. Orders 14 and 15 put both above the
    // vignette's 13, so it doesn't darken them.
    kit.DrawPath(pts, WithAlpha(col, 0.3f), 0.16f, 14);
    kit.DrawPath(pts, col, 0.08f, 15);
  }
}

}  // namespace

// Forgets the shot and its message. The negative times mean that nothing waits to resolve and no
// beam is shown; statusColor keeps its value.
void TutorialShot::Clear() {
  tutRes.reset();
  tutResolveAt = -1;
  beamStart = -99;
  status.clear();
}

// Centres an n by n board on the origin, with row 0 at the top. For n = 7, h is 3, so cell (0, 0)
// lies at (-3, 3) and cell (3, 3) at the origin; an even n puts the origin between cells.
Vec3 CellPosT(float c, float r, int n) {
  const float h = static_cast<float>(n - 1) / 2;
  return {c - h, h - r, 0};
}

// Starts a shot unless the level is solved or one is still in flight, so a second press can't
// replace a result that has yet to resolve.
void TutorialFire(Core::TutorialState& TS, Effects& fx, TutorialShot& shot, float now) {
  if (TS.solved || shot.InFlight()) return;
  const Core::TutorialLevel& lv = TS.Cur();
  fx.Play("fire");
  if (!lv.emitters.empty()) {
    // The muzzle flash has a single position, so the first emitter gets it even when the level has
    // several.
    const Core::Emitter& e = lv.emitters.front();
    fx.muzzlePos = CellPosN(e.c - e.dir.dx, e.r - e.dir.dy, lv.n);
  }
  fx.muzzleCol = *BeamCol(Core::WHITE);
  fx.muzzleLife = 1;
  shot.tutRes = TS.Fire();
  shot.beamStart = now;
  float L = 0;
  if (shot.tutRes) {
    for (const Core::Beam& b : shot.tutRes->beams) L = std::max(L, PathLength(b.path));
  }
  // The longest beam sets the wait, capped at BEAM_GROW_MAX. Without a result or beams L stays 0
  // and the shot is due at once.
  shot.tutResolveAt = now + std::min(L / BoardPiecesState::BEAM_SPEED, BoardPiecesState::BEAM_GROW_MAX);
}

// Consumes the stored result, so a second call for the same shot does nothing.
void ResolveTutorialFire(const Core::TutorialState& TS, Effects& fx, TutorialShot& shot) {
  std::optional<Core::SimResult> res = std::move(shot.tutRes);
  // A moved-from optional still holds a value, so without this reset the shot would look
  // unresolved and be processed again.
  shot.tutRes.reset();
  shot.tutResolveAt = -1;
  if (!res) return;
  const Core::TutorialLevel& lv = TS.Cur();
  // The arrest lands on the robber where it stands on this board, whatever its size.
  auto arrest = [&](std::size_t i) {
    const Core::Cell at = Core::Engine::RobberPos(lv.robbers[i], TS.fireTick);
    const Vec3 q = CellPosN(at.c, at.r, lv.n);
    fx.SpawnCaptureAt(q);
    fx.SpawnFallenAt(q, THIEF_COL, false);
    // From here on DrawRobbers leaves out the standing figure, and the entry spawned above shows
    // the fall instead.
    fx.tutFallenIdx.insert(static_cast<int>(i));
  };
  // The order of the tests matters: a solved shot arrests every robber without asking Killed, and
  // a hit hostage arrests nobody, even if robbers were hit too.
  if (res->solved) {
    fx.Play("capture");
    for (std::size_t i = 0; i < lv.robbers.size(); ++i) arrest(i);
    fx.Arrest(Core::Loc::T("stamp.capture"), CAPTURE_STAMP_COL);
    const std::string x =
        lv.final ? Core::Loc::T("tut.final.msg") : Core::Loc::T("tut.evidence", {lv.part()});
    shot.status = Core::Loc::T("tut.captured", {x});
    shot.statusColor = "#22c493";
  } else if (res->hitHost) {
    fx.Play("escape");
    fx.flash = 1;
    shot.status = Core::Loc::T("tut.hostage");
    shot.statusColor = "#E24B4A";
  } else if (res->killedCount == 0) {
    shot.status = Core::Loc::T("tut.miss", {res->total});
    shot.statusColor = "#f0a53a";
  } else {
    fx.Play("hit");
    for (std::size_t i = 0; i < lv.robbers.size(); ++i) {
      if (res->Killed(static_cast<int>(i))) arrest(i);
    }
    // The last number is the robbers still free: two of three hit gives 2, 3 and 1.
    shot.status = Core::Loc::T("tut.partial", {res->killedCount, res->total, res->total - res->killedCount});
    shot.statusColor = "#f0a53a";
  }
}

void RenderTutorial(const Core::TutorialState& TS, const ThemeDef& T, const Effects& fx,
                    const TutorialShot& shot, float time, bool use3D, DrawKit& kit) {
  const Core::TutorialLevel& lv = TS.Cur();
  Figures fig(kit, use3D, time);
  DrawFloorAndFrame(lv.n, T, use3D, kit);
  DrawWallsAndStones(lv, T, use3D, kit);
  for (const Fallen& f : fx.fallen) fig.Dying3(f);
  DrawRobbers(TS, lv, fx, fig, kit);
  DrawEmitters(lv, fig, kit);
  DrawPlaced(TS, lv.n, fig, kit);
  DrawTutorialBeams(TS, shot, lv.n, time, use3D, kit);
  // Its order of 13 lays the shade over the board and figures but under the beams, although they
  // are submitted earlier.
  DrawPiece(
      kit, {.shape = Shape::Vignette, .at = {0, 0}, .size = Sq(13.5f), .col = {0, 0, 0, 0.42f}, .order = 13});
  DrawEffects(fx, use3D, 0.56f, kit);
  // Ends the kit's frame, so it must follow every draw call above.
  kit.EndFrame();
}

// Stands four walls around the floor. Each elev is half of h, so they rest on the floor; the one
// at -h is lower, 0.3 against 0.52, and slightly darker.
void WallsT3(int n, const ThemeDef& T, DrawKit& kit) {
  // For n = 7 the walls are centred at 3.61 with outer faces at 3.72, and a length of 7.88 reaches
  // 3.94 each way, so they cross at the corners and leave no gap.
  const float h = static_cast<float>(n) / 2 + 0.11f, len = static_cast<float>(n) + 0.88f;
  const Color front = Toward(T.wall, {0, 0, 0, 1}, 0.1f);
  // clang-format off
  const Piece walls[] = {
      {.shape = Shape::Cube, .at = {0, h}, .size = {len, 0.22f}, .col = T.wall, .elev = 0.26f, .h = 0.52f},
      {.shape = Shape::Cube, .at = {-h, 0}, .size = {0.22f, len}, .col = T.wall, .elev = 0.26f, .h = 0.52f},
      {.shape = Shape::Cube, .at = {h, 0}, .size = {0.22f, len}, .col = T.wall, .elev = 0.26f, .h = 0.52f},
      {.shape = Shape::Cube, .at = {0, -h}, .size = {len, 0.22f}, .col = front, .elev = 0.15f, .h = 0.3f},
  };
  // clang-format on
  DrawModel(kit, walls);
}

}  // namespace Tessivar::Game
