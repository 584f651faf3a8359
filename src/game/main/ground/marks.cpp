/*
 * Turns table rows into sprite and line calls on the kit. DrawThemeMarks filters rows by exact
 * theme name and hands each match to DrawMarks, which shifts it by the origin and settles its
 * colour.
 */
#include "game/main/ground/marks.h"

namespace Tessivar::Game {

void DrawMarks(DrawKit& kit, std::span<const Mark> marks, Vec3 origin, Color accent) {
  for (const Mark& m : marks) {
    const Color color = m.accent ? Color(Vec3(accent), m.color.w) : m.color;
    if (m.kind == Mark::Kind::Line) {
      kit.DrawLine(origin + Vec3(m.a, 0), origin + Vec3(m.b, 0), color, m.width, m.order);
    } else {
      kit.Draw(kit.*m.sprite, origin + Vec3(m.a, 0), m.b.x, m.b.y, color, m.order, m.rot);
    }
  }
}

void DrawThemeMarks(DrawKit& kit, std::span<const ThemedMark> rows, std::string_view theme, Vec3 origin) {
  // No accent is passed on, so a row with the accent flag comes out white here.
  for (const ThemedMark& row : rows)
    if (row.theme == theme) DrawMarks(kit, std::span(&row.mark, 1), origin);
}

}  // namespace Tessivar::Game
