// The people and larger pieces of the board, as flat sprites or as lit primitive meshes: the person
// (leader, hostage, civilian, guard), the thief with its walk, facing and hood, an arrested thief
// falling, the corpse, the exit door, the player's mirror and the beam emitter's turret.
#pragma once

#include "core/beam/types.h"
#include "game/main/draw_kit.h"

namespace Tessivar::Game {

struct Fallen;
struct Piece;

// Person colours, body and head.
struct PersonLook {
  Color body;
  Color head;
};
inline constexpr PersonLook LEADER_LOOK{{0.79f, 0.6f, 0.23f, 1}, {0.94f, 0.85f, 0.63f, 1}};
inline constexpr PersonLook HOSTAGE_LOOK{{0.9f, 0.76f, 0.35f, 1}, {0.95f, 0.86f, 0.63f, 1}};
inline constexpr PersonLook GUARD_LOOK{{0.16f, 0.25f, 0.42f, 1}, {0.79f, 0.64f, 0.48f, 1}};
// Civilians alternate two looks by their place in the rules' list.
PersonLook CivilianLook(int idx);

inline constexpr float THIEF_R = 0.56f;
inline constexpr float BOSS_R = 0.69f;
inline constexpr float FALL_SEC = 0.55f;

// Where the emitter's beam leaves the turret: the muzzle base m, the inward direction e and the
// muzzle's height E (0 in the flat view).
struct Muzzle {
  Vec2 m{0};
  Vec2 e{0};
  float E = 0;
};

// Draws figures in the flat or the 3D view, at engine time `time` (seconds).
class Figures {
 public:
  Figures(DrawKit& kit, bool use3D, float time) : kit_(kit), use3D_(use3D), time_(time) {}

  void DrawPerson(float c, float r, PersonLook look, int order);  // at a duel cell, standing still
  void DrawPersonAt(Vec2 p, PersonLook look, int order, float walk);
  void Person3(Vec2 p, PersonLook look, float walk);
  void DrawHostageFigure(Vec2 p);
  void DrawCivilianFigure(Vec2 p, int idx, float walk);
  void DrawGuardFigure(Vec2 p, float walk);
  void Hostage3(Vec2 p);
  void Civilian3(Vec2 p, int idx, float walk);
  void Guard3(Vec2 p, float walk);
  void Leader3(Vec2 p);
  void Corpse3(Vec2 p);

  void DrawThiefBody(Vec2 p, float R, Color col, float alpha, int order, bool hooded, float walk, float face);
  void Thief3(Vec2 p, float R, Color col, float alpha, bool hooded, float walk, float face);
  void Dying3(const Fallen& f);

  void Door3(Vec2 centre, Vec2 u);
  void Mirror3(Vec2 p, bool slash, float rise);
  Muzzle DrawEmitter(Core::Cell cell, Core::Dir dir);
  void Emitter3(Vec2 q, Vec2 e, float angle, float base);

  bool use3D() const { return use3D_; }
  float time() const { return time_; }

 private:
  DrawKit& kit_;
  bool use3D_;
  float time_;
};

// The outward vector of a figure's side: left, right, top (up the board) or bottom.
Vec3 SideVec(Core::Side side);

// A plate carried on one side of a thief of radius R standing at p: `along` spans the side (x for
// top and bottom, y for left and right), `across` is its thickness; a standing cube in 3D, a
// rounded sprite on the floor in the flat view.
Piece SidePlate(Vec2 p, float R, Core::Side side, float along, float across, Color col, bool use3D);
// The shield on a shielded thief's side.
Piece ShieldPlate(Vec2 p, float R, Core::Side side, bool use3D);

}  // namespace Tessivar::Game
