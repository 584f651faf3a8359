/*
 * Draws a stealth state as one pass over the board, reading the state and changing nothing in it.
 * DrawBoard3D sets the order: sight is first gathered into a per-cell map and laid on the floor,
 * then come walls and cell objects, then bombs, the preview, cameras and figures. Movement such as
 * the pulsing rings is worked out from the clock t alone, so the same state and t give the same
 * picture. PlaceBlocked is shared with callers that need the placement rule.
 */
#include "game/stealth/view3d/board3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/kit/themes.h"
#include "game/main/ground/ground.h"
#include "game/stealth/view3d/figures3d.h"

namespace Tessivar::Game::Stealth {
namespace {

using Core::StealthState;

// The alphas below 1 let the floor show through where marks overlap; only PORTAL_DISC is opaque.
constexpr Color THIEF_SIGHT{1, 0.58f, 0.24f, 0.28f};
constexpr Color CAMERA_VIEW{1, 0.3f, 0.3f, 0.34f};
constexpr Color HIDE_TINT{0.22f, 0.85f, 0.6f, 0.35f};
constexpr Color TRAP_DOT{0.95f, 0.3f, 0.3f, 0.85f};
constexpr Color ICE{0.55f, 0.85f, 0.99f, 0.55f};
constexpr Color SMOKE{0.62f, 0.64f, 0.68f, 0.5f};
constexpr Color PORTAL_DISC{0.1f, 0.05f, 0.15f, 1};
constexpr Color PORTAL_RING{0.66f, 0.33f, 0.97f, 0.9f};

// NOT_SEEN has to stay 0, because BuildViewMap relies on a zero-filled array for the cells nobody
// sees.
enum : std::uint8_t { NOT_SEEN = 0, THIEF_SEES = 1, CAMERA_SEES = 2 };
using ViewMap = std::array<std::uint8_t, Core::SG::N * Core::SG::N>;

// A thief in smoke sees nothing; a camera's view covers a thief's.
ViewMap BuildViewMap(const StealthState& s) {
  ViewMap view{};
  for (const Core::SThief& t : s.Thieves) {
    if (s.SmokeAt(t.c, t.r)) continue;
    for (const Core::SPt& p : s.ViewCells(t)) view[static_cast<std::size_t>(p.c * 8 + p.r)] = THIEF_SEES;
  }
  // Cameras are written second so that they overwrite the thieves' marks; swapping the loops would
  // turn shared cells into thief sight. Smoke is not tested for a camera's own cell.
  for (const Core::SCam& m : s.Cams) {
    for (const Core::SPt& p : s.CamCells(m)) view[static_cast<std::size_t>(p.c * 8 + p.r)] = CAMERA_SEES;
  }
  return view;
}

void FloorMarks(Scene3D& v, const StealthState& s) {
  const ViewMap view = BuildViewMap(s);
  for (int r = 0; r < Core::SG::N; ++r) {
    for (int c = 0; c < Core::SG::N; ++c) {
      const Vec3 p = Bp(c, r);
      // The index is column times 8 plus row, as in BuildViewMap; cell (2, 5) is entry 21. Writer
      // and reader must agree on it.
      const std::uint8_t seen = view[static_cast<std::size_t>(c * 8 + r)];
      if (seen != NOT_SEEN)
        v.Decal(v.sqSp, p, 0.98f, 0.98f, seen == THIEF_SEES ? THIEF_SIGHT : CAMERA_VIEW, 2);
      // The tests are independent, so one cell can carry sight, hiding and trap marks at once.
      // Their sizes shrink from 0.98 to 0.9 to 0.5, so a later mark leaves the rim of an earlier
      // one in view.
      if (s.HideAt(c, r)) v.Decal(v.sqSp, p, 0.9f, 0.9f, HIDE_TINT, 3);
      if (s.TrapAt(c, r)) v.Decal(v.circSp, p, 0.5f, 0.5f, TRAP_DOT, 4);
    }
  }
}

void BoardObjects(Scene3D& v, const StealthState& s, const ThemeDef& T, float t) {
  DrawKit& kit = v.kit;
  for (int r = 0; r < Core::SG::N; ++r) {
    for (int c = 0; c < Core::SG::N; ++c) {
      const Vec3 p = Bp(c, r);
      if (s.ObstacleAt(c, r)) {
        v.Shadow(p);
        // Each solid body here has an elevation of half its height, 0.24 for 0.48 or 0.3 for 0.6,
        // so change the two together.
        v.M3(kit.meshCube, p, 0.24f, 0.72f, 0.72f, 0.48f, T.box);
        v.M3(kit.meshCube, p, 0.49f, 0.74f, 0.74f, 0.03f, T.boxTop);
      }
      if (s.IceAt(c, r)) v.M3(kit.meshCube, p, 0.3f, 0.86f, 0.86f, 0.6f, ICE, 0, true, true);
      if (s.SmokeAt(c, r)) v.M3(kit.meshSphere, p, 0.4f, 1.1f, 1.1f, 0.8f, SMOKE, 0, true, true);
      // PortalAt gives a negative number for a cell with no portal; 0 is a valid portal.
      if (s.PortalAt(c, r) >= 0) {
        v.M3(kit.meshCyl, p, 0.02f, 0.7f, 0.7f, 0.04f, PORTAL_DISC);
        v.Decal(v.ringSp, p, 0.8f, 0.8f, PORTAL_RING, 3);
      }
      if (s.IsDoor(c, r)) Door3(v, s, c, r, t);
    }
  }
}

struct DoorLook {
  Color block;
  const char* label;  // none for the entry
  Color labelCol;
  int labelSize;
};

// The escape door is tested first, so it wins if both doors share a cell. A door that is neither
// gets a null label, and its label colour and size are then never read.
DoorLook LookOfDoor(const StealthState& s, int c, int r) {
  if (SameC(s.Escape, c, r)) return {{0.6f, 0.22f, 0.22f, 1}, "🚪 비상구", {1, 0.55f, 0.5f, 1}, 20};
  if (SameC(s.Next, c, r)) {
    if (s.Cleared) return {{0.15f, 0.72f, 0.55f, 1}, "▶ 다음 방 — 여기로!", {0.35f, 1, 0.72f, 1}, 26};
    return {{0.3f, 0.32f, 0.38f, 1}, "잠김 — 도둑을 처리하라", {0.72f, 0.75f, 0.82f, 1}, 20};
  }
  return {{0.34f, 0.36f, 0.42f, 1}, nullptr, {}, 0};
}

// Moves each channel the fraction k of its way to 1: 0.6 with k = 0.25 becomes 0.7. The result is
// opaque whatever alpha came in.
Color TowardWhite(Color c, float k) {
  return {c.x + (1 - c.x) * k, c.y + (1 - c.y) * k, c.z + (1 - c.z) * k, 1};
}

}  // namespace

bool PlaceBlocked(const StealthState& s, int c, int r) {
  return s.Solid(c, r) || s.ThiefAt(c, r) || s.TrapAt(c, r) || s.PortalAt(c, r) >= 0 || s.IsDoor(c, r);
}

void Door3(Scene3D& v, const StealthState& s, int c, int r, float t) {
  const Vec3 p = Bp(c, r);
  const DoorLook look = LookOfDoor(s, c, r);
  v.M3(v.kit.meshCube, p, 0.24f, 0.78f, 0.5f, 0.48f, look.block);
  v.M3(v.kit.meshCube, p, 0.5f, 0.8f, 0.52f, 0.03f, TowardWhite(look.block, 0.25f));
  // Repeats the precedence of LookOfDoor, so the ring appears only with the open-door label. It
  // swells from 1 to 1.5 while its alpha falls from 0.85 to 0.45.
  if (SameC(s.Next, c, r) && !SameC(s.Escape, c, r) && s.Cleared) {
    const float e = std::sin(4.2f * t) * 0.5f + 0.5f;
    v.Decal(v.ringSp, p, 1 + 0.5f * e, 1 + 0.5f * e, {0.2f, 1, 0.7f, 0.85f - 0.4f * e}, 6);
  }
  if (look.label) v.WorldLabel(p, 1.15f, look.label, look.labelSize, look.labelCol, true);
}

void Cam3(Scene3D& v, const Core::SCam& m) {
  const Vec3 p = Bp(m.c, m.r), f = DirVec(m.dir);
  v.M3(v.kit.meshCube, p, 0.9f, 0.34f, 0.3f, 0.26f, {0.25f, 0.26f, 0.3f, 1});
  v.M3(v.kit.meshCyl, p + 0.22f * f, 0.9f, 0.14f, 0.14f, 0.18f, {0.1f, 0.1f, 0.12f, 1}, DirYaw(m.dir), false);
  v.M3(v.kit.meshSphere, p + 0.3f * f, 0.92f, 0.08f, 0.08f, 0.08f, {1, 0.3f, 0.3f, 1});
  v.WorldLabel(p, 1.5f, "CCTV", 18, {1, 0.5f, 0.5f, 1}, false);
}

void Bomb3(Scene3D& v, const Core::SBomb& b, float t) {
  const Vec3 p = Bp(b.c, b.r);
  v.Shadow(p);
  // The pulse quickens as the turns run out: sin runs at 3 radians a second with ttl 3 and at 5
  // with ttl 1.
  const float k = std::clamp(std::sin(t * static_cast<float>(6 - b.ttl)) * 0.5f + 0.5f, 0.0f, 1.0f);
  v.M3(v.kit.meshCyl, p, 0.12f, 0.5f, 0.5f, 0.34f, {0.22f, 0.2f, 0.24f, 1});
  v.M3(v.kit.meshCyl, p, 0.3f, 0.52f, 0.52f, 0.06f, {0.5f + 0.5f * k, 0.1f + 0.2f * k, 0.1f + 0.1f * k, 1});
  v.Decal(v.ringSp, p, 0.95f, 0.95f, {1, 0.35f, 0.2f, 0.5f + 0.45f * k}, 5);
  v.WorldLabel(p, 1, std::to_string(b.ttl) + "턴", 22, {1, 0.6f, 0.35f, 1}, false);
}

void PlacePreview(Scene3D& v, const StealthState& s, float t) {
  // The mask keeps the index within 0 to 3, so a direction of 5 reads as 1.
  const auto& step = Core::SG::DIRS[static_cast<std::size_t>(s.agDir & 3)];
  const int c = s.agC + step[0], r = s.agR + step[1];
  // The bounds test comes before PlaceBlocked, so the state is not asked about a cell off the
  // board.
  if (c < 0 || c >= Core::SG::N || r < 0 || r >= Core::SG::N) return;
  const Vec3 p = Bp(c, r);
  const bool blocked = PlaceBlocked(s, c, r);
  const Vec3 base = blocked ? Vec3(1, 0.3f, 0.3f) : Vec3(0.4f, 1, 0.7f);
  // A free cell pulses between 0.55 and 0.95; a blocked one holds steady at 0.5 and gets no ghost
  // of the object.
  const float ringA = blocked ? 0.5f : 0.55f + 0.4f * (std::sin(5 * t) * 0.5f + 0.5f);
  v.Decal(v.sqSp, p, 0.92f, 0.92f, {base, 0.18f}, 2);
  v.Decal(v.ringSp, p, 0.9f, 0.9f, {base, ringA}, 6);
  if (blocked) return;
  if (s.Weapon == "bomb") {
    v.M3(v.kit.meshCyl, p, 0.12f, 0.5f, 0.5f, 0.34f, {0.8f, 0.75f, 0.8f, 0.45f}, 0, true, true);
  } else if (s.Weapon == "trap") {
    v.M3(v.kit.meshCyl, p, 0.04f, 0.5f, 0.5f, 0.08f, {0.95f, 0.5f, 0.5f, 0.5f}, 0, true, true);
  } else {
    // DrawBoard3D calls in for bomb, trap or ice only, so this branch is ice, at the size of the
    // real block.
    v.M3(v.kit.meshCube, p, 0.3f, 0.86f, 0.86f, 0.6f, {0.55f, 0.85f, 0.99f, 0.35f}, 0, true, true);
  }
}

void DrawBoard3D(Scene3D& v, const StealthState& s, float t) {
  const ThemeDef& T = TH3(s);
  FloorMarks(v, s);
  Walls3(v.kit, T);
  BoardObjects(v, s, T, t);
  for (const Core::SBomb& b : s.Bombs) Bomb3(v, b, t);
  const std::string& w = s.Weapon;
  if (!s.Over && (w == "bomb" || w == "trap" || w == "ice")) PlacePreview(v, s, t);
  for (const Core::SCam& m : s.Cams) Cam3(v, m);
  for (const Core::SThief& thief : s.Thieves) Thief3St(v, thief);
  AgentSt(v, s);
}

}  // namespace Tessivar::Game::Stealth
