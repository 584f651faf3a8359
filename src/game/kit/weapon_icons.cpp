/*
 * Paints small weapon pictures from lists of simple shapes and turns them into sprites. Draw looks
 * up a list by id and applies its steps in order to a transparent image; each shape ends in Paint,
 * which clips to the picture. Sprites does this once for every icon and keeps the resulting sprite
 * ids. Shared holds one such set and rebuilds it when the resources change or have lost a sprite.
 */
#include "game/kit/weapon_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Tessivar::Game::WeaponIcons {
namespace {

using Runtime::Color;

// One drawing step. Later steps paint over earlier ones.
struct Step {
  // The kind decides which fields Apply reads: w and h for a rectangle, w, h and dy for a
  // diagonal, r for a disc. The makers R, D and C fill just those, and the rest stay 0.
  enum class Kind { Rect, Diagonal, Disc } kind;
  int x, y;
  int w = 0, h = 0;  // rectangle; a diagonal's strip is 1 × h, repeated w times
  int dy = 0;        // diagonal: rows climbed (+1) or fallen (-1) per column
  int r = 0;         // disc radius
  Color color;
};

// Rectangle: columns x … x + w − 1, rows y … y + h − 1.
Step R(int x, int y, int w, int h, Color c) {
  return {.kind = Step::Kind::Rect, .x = x, .y = y, .w = w, .h = h, .color = c};
}
// A strip `th` pixels tall that climbs or falls one row a column for `len` columns.
Step D(int x, int y, int dy, int len, int th, Color c) {
  return {.kind = Step::Kind::Diagonal, .x = x, .y = y, .w = len, .h = th, .dy = dy, .color = c};
}
// Disc: every pixel within r of (cx, cy).
Step C(int cx, int cy, int r, Color c) {
  return {.kind = Step::Kind::Disc, .x = cx, .y = cy, .r = r, .color = c};
}

const Color WHITE{1, 1, 1, 1};
const Color ORANGE{1, 0.7f, 0.28f, 1};
const Color RED{1, 0.36f, 0.28f, 1};
const Color STEEL{0.55f, 0.55f, 0.6f, 1};

struct Icon {
  std::string_view id;
  std::vector<Step> steps;
};

// clang-format off
const std::vector<Icon>& Icons() {
  // Built on the first call and kept. The pistol must stay first and keep its id: Find falls back
  // to the first entry, Sprites::Get to the id "pistol".
  static const std::vector<Icon> ICONS = {
      {.id = "pistol", .steps = {
          R(4, 26, 15, 10, DARK), R(19, 24, 45, 14, BODY), R(34, 13, 8, 12, DARK),  // grip and body
          R(64, 28, 36, 6, BODY),                                                   // barrel
          R(30, 40, 22, 7, DARK), R(38, 37, 6, 4, DARK),                            // sight
          R(100, 29, 16, 4, BODY), R(116, 30, 11, 2, WHITE)}},                      // muzzle and tip
      {.id = "shotgun", .steps = {
          R(6, 24, 14, 12, DARK), R(20, 20, 40, 20, BODY), R(34, 10, 9, 12, DARK),
          R(60, 24, 26, 6, BODY), R(60, 32, 26, 6, BODY), R(84, 22, 6, 20, DARK),   // twin barrels
          R(92, 29, 30, 4, ORANGE), D(92, 33, +1, 26, 4, ORANGE), D(92, 27, -1, 26, 4, ORANGE)}},  // spread
      {.id = "heavy", .steps = {
          R(4, 22, 16, 16, DARK), R(18, 18, 40, 26, glm::mix(BODY, DARK, 0.25f)), R(24, 44, 20, 5, DARK),
          R(36, 8, 10, 12, DARK), R(58, 24, 26, 14, BODY), R(84, 22, 5, 18, DARK),
          R(89, 27, 37, 8, RED),                                                    // the beam
          R(96, 18, 8, 26, STEEL), R(96, 27, 8, 8, RED), R(112, 18, 8, 26, STEEL), R(112, 27, 8, 8, RED)}},
      {.id = "artifact", .steps = {
          R(4, 24, 18, 14, {0.55f, 0.45f, 0.2f, 1}), R(20, 20, 50, 22, GOLD), R(70, 26, 34, 10, GOLD),
          R(104, 24, 6, 14, {0.7f, 0.55f, 0.2f, 1}),
          C(42, 31, 6, {0.36f, 0.95f, 0.79f, 1}), C(42, 31, 2, WHITE),             // the gem
          R(112, 29, 12, 4, {1, 0.95f, 0.75f, 1})}},
  };
  return ICONS;
}
// clang-format on

std::uint8_t Byte(float c) {
  // Clamping comes before the conversion, so a colour outside 0 to 1 cannot wrap round: 1.2 gives
  // 255. Halves round up, so 0.5 becomes 127.5 and then 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

void Paint(Runtime::Image& image, int x, int y, const Color& c) {
  // Pixels outside the picture are dropped, so a shape may overhang its edge. Inside, all four
  // channels are overwritten, alpha included; nothing is blended with the earlier step.
  if (x < 0 || x >= image.width || y < 0 || y >= image.height) return;
  std::uint8_t* p = image.At(x, y);
  for (int k = 0; k < 4; ++k) p[k] = Byte(c[k]);
}

void Fill(Runtime::Image& image, int x, int y, int w, int h, const Color& c) {
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) Paint(image, col, row, c);
  }
}

void Apply(Runtime::Image& image, const Step& s) {
  switch (s.kind) {
    case Step::Kind::Rect:
      Fill(image, s.x, s.y, s.w, s.h, s.color);
      break;
    case Step::Kind::Diagonal:
      // For D(92, 33, +1, 26, 4) the columns run from 92 to 117, and the last strip starts at row
      // 33 + 25 = 58 and ends at row 61, still inside the 64 rows.
      for (int i = 0; i < s.w; ++i) Fill(image, s.x + i, s.y + i * s.dy, 1, s.h, s.color);
      break;
    case Step::Kind::Disc:
      for (int dy = -s.r; dy <= s.r; ++dy) {
        for (int dx = -s.r; dx <= s.r; ++dx) {
          // Comparing squares avoids a root and includes the rim: r = 2 paints 13 pixels.
          if (dx * dx + dy * dy <= s.r * s.r) Paint(image, s.x + dx, s.y + dy, s.color);
        }
      }
      break;
  }
}

const Icon& Find(std::string_view id) {
  const std::vector<Icon>& icons = Icons();
  const auto it = std::find_if(icons.begin(), icons.end(), [id](const Icon& icon) { return icon.id == id; });
  return it != icons.end() ? *it : icons.front();
}

}  // namespace

Runtime::Image Draw(std::string_view id) {
  Runtime::Image image(W, H);  // transparent
  for (const Step& step : Find(id).steps) Apply(image, step);
  return image;
}

Sprites::Sprites(Runtime::Resources& resources) {
  for (const Icon& icon : Icons()) {
    // The texture id is not kept; the map holds just the sprite ids, which are also all that AllIn
    // checks.
    const Runtime::TextureId texture = resources.CreateTexture({.image = Draw(icon.id)});
    byId_.emplace(std::string(icon.id),
                  resources.CreateSprite({.texture = texture, .pixels = {0, 0, W, H}, .pixelsPerUnit = 32}));
  }
}

Runtime::SpriteId Sprites::Get(std::string_view id) const {
  const auto it = byId_.find(id);
  return it != byId_.end() ? it->second : byId_.at("pistol");
}

bool Sprites::AllIn(const Runtime::Resources& resources) const {
  return std::all_of(byId_.begin(), byId_.end(),
                     [&resources](const auto& entry) { return resources.Sprite(entry.second) != nullptr; });
}

const Sprites& Shared(Runtime::Resources& resources) {
  static std::optional<Sprites> made;
  static std::uint64_t madeIn = 0;
  // The serial is compared before AllIn runs, so old ids are not looked up in other resources.
  // Rebuilding replaces the set in place: a reference returned earlier then shows the new set, but
  // a sprite id copied out of it does not follow.
  if (!made || madeIn != resources.Serial() || !made->AllIn(resources)) {
    made.emplace(resources);
    madeIn = resources.Serial();
  }
  return *made;
}

}  // namespace Tessivar::Game::WeaponIcons
