// The small vocabulary the ground layer's files draw with: colour blends, board points and raised
// blocks. Internal to the ground layer.
#pragma once

#include <span>

#include "game/main/ground/ground.h"
#include "game/main/palette.h"

namespace Tessivar::Game::Ground {

inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color GOLD{0.88f, 0.72f, 0.29f, 1};

inline Color Lerp(Color a, Color b, float k) { return a + (b - a) * k; }
inline Color Light(Color c, float k) { return Lerp(c, WHITE, k); }
inline Color Dark(Color c, float k) { return Lerp(c, {0, 0, 0, 1}, k); }
// A point of the board plane.
inline Vec3 P(float x, float y) { return {x, y, 0}; }
inline float F(int v) { return static_cast<float>(v); }

// The pale light of the soft pools on the floor, tinted by the theme's top face.
inline Color PoolColour(Color boxTop, float alpha) { return WithAlpha(Lerp(WHITE, boxTop, 0.35f), alpha); }

// A raised piece: a standing primitive on the board, centred `elev` above it.
struct Block {
  MeshId DrawKit::*mesh;
  Vec2 offset;
  float elev, sx, sy, h;
  Color color;
  bool glass = false;
};

inline constexpr MeshId DrawKit::*CUBE = &DrawKit::meshCube;
inline constexpr MeshId DrawKit::*CYL = &DrawKit::meshCyl;
inline constexpr MeshId DrawKit::*SPHERE = &DrawKit::meshSphere;

inline void DrawBlocks(DrawKit& kit, std::span<const Block> blocks, Vec3 p) {
  for (const Block& b : blocks)
    kit.M3(kit.*b.mesh, p + Vec3(b.offset, 0), b.elev, b.sx, b.sy, b.h, b.color, 0, true, b.glass);
}

// A flat bar of the 2D walls.
struct Bar {
  Vec2 at, size;
  Color color;
};

inline void DrawBars(DrawKit& kit, std::span<const Bar> bars, int order) {
  for (const Bar& b : bars) kit.Draw(kit.sqSprite, Vec3(b.at, 0), b.size.x, b.size.y, b.color, order);
}

}  // namespace Tessivar::Game::Ground
