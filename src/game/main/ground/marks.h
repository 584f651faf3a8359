// Flat markings as table rows: a sprite or a line placed relative to an origin, so that a prop, a
// decoration or an obstacle's detail reads as a table drawn by one loop.
#pragma once

#include <span>
#include <string_view>

#include "game/main/draw_kit.h"

namespace Tessivar::Game {

struct Mark {
  enum class Kind : unsigned char { Sprite, Line };
  Kind kind = Kind::Sprite;
  SpriteId DrawKit::*sprite = &DrawKit::sqSprite;
  Vec2 a{0, 0};  // a sprite's centre, or a line's start
  Vec2 b{1, 1};  // a sprite's size, or a line's end
  Color color{1, 1, 1, 1};
  int order = 0;
  float rot = 0;        // sprites: degrees counter-clockwise
  float width = 0;      // lines
  bool accent = false;  // take the caller's accent colour, keeping this row's alpha
};

constexpr Mark Spr(SpriteId DrawKit::*sprite, Vec2 at, Vec2 size, Color color, int order, float rot = 0) {
  return {.sprite = sprite, .a = at, .b = size, .color = color, .order = order, .rot = rot};
}
constexpr Mark Line(Vec2 from, Vec2 to, Color color, float width, int order) {
  return {.kind = Mark::Kind::Line, .a = from, .b = to, .color = color, .order = order, .width = width};
}
constexpr Mark AccentSpr(SpriteId DrawKit::*sprite, Vec2 at, Vec2 size, float alpha, int order,
                         float rot = 0) {
  Mark m = Spr(sprite, at, size, {1, 1, 1, alpha}, order, rot);
  m.accent = true;
  return m;
}

constexpr SpriteId DrawKit::*SQ = &DrawKit::sqSprite;
constexpr SpriteId DrawKit::*CIRC = &DrawKit::circSprite;
constexpr SpriteId DrawKit::*RR = &DrawKit::rrSprite;
constexpr SpriteId DrawKit::*RING = &DrawKit::ringSprite;
constexpr SpriteId DrawKit::*BALL = &DrawKit::ballSprite;
constexpr SpriteId DrawKit::*BOXSHADE = &DrawKit::boxShadeSprite;

// A row of a per-theme table.
struct ThemedMark {
  std::string_view theme;
  Mark mark;
};

// Draws the rows in order, offset by `origin` (its z kept).
void DrawMarks(DrawKit& kit, std::span<const Mark> marks, Vec3 origin, Color accent = {1, 1, 1, 1});
// Draws the rows of one theme, in order.
void DrawThemeMarks(DrawKit& kit, std::span<const ThemedMark> rows, std::string_view theme, Vec3 origin);

}  // namespace Tessivar::Game
