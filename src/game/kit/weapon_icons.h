// The four weapon icons of the HUD, drawn from rectangles, diagonal strips and discs into
// 128 × 64 pictures, and made into sprites once.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/image.h"
#include "runtime/resources.h"

namespace Tessivar::Game::WeaponIcons {

constexpr int W = 128;  // pixels
constexpr int H = 64;
inline const Runtime::Color BODY{0.85f, 0.87f, 0.92f, 1};
inline const Runtime::Color DARK{0.42f, 0.46f, 0.55f, 1};
inline const Runtime::Color GOLD{1, 0.82f, 0.3f, 1};

// The icon of "pistol", "shotgun", "heavy" or "artifact"; any other id gets the pistol's.
Runtime::Image Draw(std::string_view id);

// The icons as sprites: 4 × 2 units (32 pixels a unit), pivot at the centre, bilinear.
class Sprites {
 public:
  explicit Sprites(Runtime::Resources& resources);
  // The sprite of `id`, or the pistol's.
  Runtime::SpriteId Get(std::string_view id) const;
  // Every sprite still in `resources`.
  bool AllIn(const Runtime::Resources& resources) const;

 private:
  std::map<std::string, Runtime::SpriteId, std::less<>> byId_;
};

// The icons made once for `resources` and handed out again to every interface built on it.
const Sprites& Shared(Runtime::Resources& resources);

}  // namespace Tessivar::Game::WeaponIcons
