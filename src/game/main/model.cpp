/*
 * Turns table entries into draw calls. DrawModel walks a table in order and DrawPiece picks the
 * call for each entry, looking up the kit's sprite or mesh by shape; a shape of the wrong kind
 * yields id 0.
 */
#include "game/main/model.h"

namespace Tessivar::Game {

SpriteId SpriteOf(const DrawKit& kit, Shape shape) {
  switch (shape) {
    case Shape::Square:
      return kit.sqSprite;
    case Shape::Disc:
      return kit.circSprite;
    case Shape::Rounded:
      return kit.rrSprite;
    case Shape::Ring:
      return kit.ringSprite;
    case Shape::Triangle:
      return kit.triSprite;
    case Shape::Vignette:
      return kit.vignetteSprite;
    case Shape::Ball:
      return kit.ballSprite;
    case Shape::Box:
      return kit.boxShadeSprite;
    default:
      return 0;
  }
}

MeshId MeshOf(const DrawKit& kit, Shape shape) {
  switch (shape) {
    case Shape::Cube:
      return kit.meshCube;
    case Shape::Sphere:
      return kit.meshSphere;
    case Shape::Capsule:
      return kit.meshCapsule;
    case Shape::Cylinder:
      return kit.meshCyl;
    default:
      return 0;
  }
}

// Relies on the meshes standing last in Shape: a sprite added after Cube would be drawn as a mesh.
bool IsMesh(Shape shape) { return shape >= Shape::Cube; }

// Line is tested first, since it is no mesh and would otherwise reach the sprite calls with id 0.
// A direct mesh ignores size, h, turn and lying, and facing matters for sprites alone.
void DrawPiece(DrawKit& kit, const Piece& piece) {
  if (piece.shape == Shape::Line) {
    kit.DrawLine({piece.at, 0}, {piece.to, 0}, piece.col, piece.width, piece.order);
  } else if (IsMesh(piece.shape) && piece.direct) {
    kit.M3Q(MeshOf(kit, piece.shape), {piece.at, 0}, piece.elev, piece.scale, piece.rot, piece.col,
            piece.glass);
  } else if (IsMesh(piece.shape)) {
    kit.M3(MeshOf(kit, piece.shape), {piece.at, 0}, piece.elev, piece.size.x, piece.size.y, piece.h,
           piece.col, piece.turn, !piece.lying, piece.glass);
  } else if (piece.facing) {
    kit.DrawBB(SpriteOf(kit, piece.shape), {piece.at, 0}, piece.elev, piece.size.x, piece.size.y, piece.col,
               piece.order, piece.turn);
  } else {
    kit.Draw(SpriteOf(kit, piece.shape), {piece.at, 0}, piece.size.x, piece.size.y, piece.col, piece.order,
             piece.turn);
  }
}

void DrawModel(DrawKit& kit, std::span<const Piece> pieces) {
  for (const Piece& piece : pieces) DrawPiece(kit, piece);
}

}  // namespace Tessivar::Game
