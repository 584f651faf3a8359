// The ten visual themes, one per campaign stage: floor, wall and cover colours and the accent
// colours of decorations. The views look the current room's theme up by stage id.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math.h"

namespace Tessivar::Game {

struct ThemeDef {
  std::string_view id;    // the stage id
  std::string_view icon;  // one emoji, UTF-8; no screen of the main game shows it
  Runtime::Color floorA;  // the board's checkered floor
  Runtime::Color floorB;
  Runtime::Color wall;
  Runtime::Color box;               // body of the cover obstacles
  Runtime::Color boxTop;            // their top face
  std::vector<Runtime::Color> art;  // accents of decorations: two, or four for "museum"

  // Looked up on every call, so they follow the language.
  std::string Name() const;
  std::string Obstacle() const;  // the localized name of the theme's cover obstacle
};

namespace Themes {

// All ten, in stage order.
std::span<const ThemeDef> All();
// The theme of `id`, or none.
const ThemeDef* Find(std::string_view id);
// The theme of `id`, or the museum's when there is none.
const ThemeDef& Get(std::string_view id);
// "#" and six hexadecimal digits as an opaque colour; anything else gives (0, 0, 0, 0).
Runtime::Color H(std::string_view hex);

}  // namespace Themes
}  // namespace Tessivar::Game
