// A model on the board is a table of pieces: sprites lying on the board, sprites facing the camera,
// lines and lit meshes, each with its place, size, colour and sorting order. One loop draws a table.
#pragma once

#include <cstdint>
#include <span>

#include "game/main/draw_kit.h"

namespace Tessivar::Game {

enum class Shape : std::uint8_t {
  // sprites
  Square,
  Disc,
  Rounded,
  Ring,
  Triangle,
  Vignette,
  Ball,
  Box,
  // a line from `at` to `to`, `width` wide
  Line,
  // meshes
  Cube,
  Sphere,
  Capsule,
  Cylinder,
};

struct Piece {
  Shape shape = Shape::Square;
  Vec2 at{0};           // board position of the centre
  Vec2 size{1};         // sprites: width and height; meshes: footprint along the board's x and y
  Color col{1};         //
  int order = 0;        // sprites and lines
  float turn = 0;       // degrees about the vertical (counter-clockwise seen from above); a facing
                        // sprite turns about its own normal
  bool facing = false;  // a sprite that faces the camera, `elev` above the floor
  float elev = 0;       // meshes: height of the centre above the floor
  float h = 0;          // meshes: height (standing) or length along the board's y (lying)
  bool lying = false;   // a mesh that keeps its own axes instead of standing up
  bool glass = false;   // a see-through mesh
  Vec2 to{0};           // lines
  float width = 0;      // lines
  bool direct = false;  // a mesh placed by its own scale and rotation instead of footprint and turn
  Vec3 scale{1};
  Quat rot{1, 0, 0, 0};
};

// The same size in both directions.
inline Vec2 Sq(float s) { return {s, s}; }

SpriteId SpriteOf(const DrawKit& kit, Shape shape);
MeshId MeshOf(const DrawKit& kit, Shape shape);
bool IsMesh(Shape shape);

void DrawPiece(DrawKit& kit, const Piece& piece);
void DrawModel(DrawKit& kit, std::span<const Piece> pieces);

}  // namespace Tessivar::Game
