// Each theme's cover obstacle in three variants: a few lit primitives in the 3D view, and small
// markings over the flat body in the 2D view. Nothing depends on time or chance, so a cell always
// shows the same object.
#pragma once

#include <string_view>

#include "game/main/draw_kit.h"

namespace Tessivar::Game {

struct ThemeDef;

// The 3D obstacle at p for the room's theme id (museum for an unknown id).
void Obstacle3(DrawKit& kit, std::string_view themeId, Vec3 p, int variant, const ThemeDef& theme,
               Color accent);
// The 2D markings drawn over the flat body (none for an unknown id).
void DrawObstacleDetail(DrawKit& kit, std::string_view themeId, Vec3 p, int variant, Color accent);

}  // namespace Tessivar::Game
