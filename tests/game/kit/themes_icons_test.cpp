/*
 * Pins the theme table and the generated weapon icons to exact values. Theme tests compare ids,
 * icons and colours with literals, then check the lookups, the hex parser and the texts that
 * depend on the language. Icon tests draw an image and probe single pixels or count those of one
 * colour through Pixel and Count, where a match means equality in all four channels. The last test
 * follows an icon from its id through the sprite and texture records back to the same pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/text/loc.h"
#include "game/kit/themes.h"
#include "game/kit/weapon_icons.h"

namespace Tessivar::Game {
namespace {

using Runtime::Color;

// Find gives null for an id it does not know, while Get falls back to the museum. Ids are matched
// with their case, so "Museum" is unknown. For known ids both return the same object, which the
// address comparison proves.
TEST(Themes, TenInStageOrderWithTheMuseumAsFallback) {
  const std::array<std::string_view, 10> ids = {"museum", "office", "vault", "ruins",  "warehouse",
                                                "school", "tech",   "fab",   "summit", "lair"};
  ASSERT_EQ(Themes::All().size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(Themes::All()[i].id, ids[i]);
    // The museum has four art colours and the other themes have two, so code indexing art beyond 1
    // must check the size first.
    EXPECT_EQ(Themes::All()[i].art.size(), i == 0 ? 4u : 2u);
    EXPECT_EQ(&Themes::Get(ids[i]), Themes::Find(ids[i]));
  }
  const ThemeDef& ruins = Themes::Get("ruins");
  EXPECT_EQ(ruins.floorA, Color(0x4e / 255.0f, 0x45 / 255.0f, 0x34 / 255.0f, 1));
  EXPECT_EQ(ruins.art[1], Themes::H("#9fb08a"));
  EXPECT_EQ(ruins.icon, "\u26E9");
  EXPECT_EQ(Themes::Get("lair").boxTop, Themes::H("#5f4f7e"));
  for (const char* unknown : {"", "Museum", "basket"}) {
    EXPECT_EQ(Themes::Find(unknown), nullptr);
    EXPECT_EQ(Themes::Get(unknown).id, "museum");
  }
}

// The table as the player sees it on the board, colour by colour, written as 0xRRGGBB.
TEST(Themes, EveryColourOfEveryTheme) {
  struct Row {
    std::string_view id, icon;
    std::uint32_t floorA, floorB, wall, box, boxTop;
    std::vector<std::uint32_t> art;
  };
  const Row rows[] = {
      {"museum",
       "\U0001F3DB",
       0x5e594c,
       0x544f44,
       0x6e4a52,
       0x6b5b45,
       0x8a7758,
       {0xd4a04a, 0x4a9eff, 0xe2685a, 0x57d3ac}},
      {"office", "\U0001F3E2", 0x2e3a48, 0x293441, 0x48596e, 0x4e5c6e, 0x687a92, {0x38bdf8, 0x7dd3fc}},
      {"vault", "\U0001F3E6", 0x3d3320, 0x372d1c, 0x64502a, 0x6e5a2e, 0x907438, {0xe0b84a, 0xf0d070}},
      {"ruins", "\U000026E9", 0x4e4534, 0x463e2f, 0x645640, 0x6e6248, 0x877455, {0xc9a95a, 0x9fb08a}},
      {"warehouse", "\U0001F3ED", 0x3d4145, 0x373b3f, 0x565c63, 0x6a5c42, 0x82704e, {0xc98a3a, 0x8a939c}},
      {"school", "\U0001F393", 0x4c3d29, 0x453724, 0x3e5a48, 0x4a6455, 0x5e7c68, {0x57d3ac, 0xd4c04a}},
      {"tech", "\U0001F4BB", 0x182334, 0x141e2d, 0x2b4058, 0x243550, 0x37536e, {0x38bdf8, 0x22c493}},
      {"fab", "\U0001F52C", 0x5c626b, 0x545a63, 0x7e8792, 0x6e767f, 0x939ca7, {0x7dd3fc, 0xe0e7ee}},
      {"summit", "\U0001F3AF", 0x49252e, 0x422029, 0x663040, 0x6e3844, 0x864452, {0xe2685a, 0xd4b04a}},
      {"lair", "\U0001F576", 0x251e33, 0x201a2c, 0x3e3356, 0x493d62, 0x5f4f7e, {0xa855f7, 0xe2685a}},
  };
  // Each byte is divided by 255 just as a colour is stored: 0x5e594c becomes 94, 89 and 76 over
  // 255, with alpha 1. The comparisons below are exact, without a tolerance.
  auto rgb = [](std::uint32_t v) {
    return Color(static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
                 static_cast<float>(v & 0xff) / 255.0f, 1);
  };
  ASSERT_EQ(Themes::All().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& want = rows[i];
    const ThemeDef& got = Themes::All()[i];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.icon, want.icon);
    EXPECT_EQ(got.floorA, rgb(want.floorA));
    EXPECT_EQ(got.floorB, rgb(want.floorB));
    EXPECT_EQ(got.wall, rgb(want.wall));
    EXPECT_EQ(got.box, rgb(want.box));
    EXPECT_EQ(got.boxTop, rgb(want.boxTop));
    // Stops the test when the sizes differ, since the loop below indexes got.art by the expected
    // size.
    ASSERT_EQ(got.art.size(), want.art.size());
    for (std::size_t k = 0; k < want.art.size(); ++k) EXPECT_EQ(got.art[k], rgb(want.art[k])) << "art " << k;
  }
}

// Every room's floor is a checker the player can see: its two squares differ by some levels of a
// colour channel (the closest pairs, of the vault and the warehouse, by six), and from a box on it.
TEST(Themes, EveryFloorIsAVisibleChecker) {
  for (const ThemeDef& theme : Themes::All()) {
    SCOPED_TRACE(theme.id);
    // Takes the largest difference over the three colour channels, in levels of 0 to 255, and
    // leaves alpha out. The vault's 0x3d3320 and 0x372d1c differ by 6, 6 and 4, which gives 6.
    auto apart = [](Color a, Color b) {
      const Runtime::Vec3 d = glm::abs(Runtime::Vec3(a) - Runtime::Vec3(b)) * 255.0f;
      return std::max({d.x, d.y, d.z});
    };
    // 4.5 lies between whole levels, so a difference of 5 passes and one of 4 fails whatever the
    // float rounding does.
    EXPECT_GE(apart(theme.floorA, theme.floorB), 4.5f);
    EXPECT_GE(apart(theme.floorA, theme.box), 4.5f);
    EXPECT_GE(apart(theme.floorB, theme.box), 4.5f);
  }
}

// The parser wants exactly '#' and six hex digits of either case, and trims nothing. A failure has
// alpha 0, which tells it apart from a valid black with alpha 1.
TEST(Themes, HexColoursParseOrGiveClear) {
  EXPECT_EQ(Themes::H("#FFffFF"), Color(1, 1, 1, 1));
  EXPECT_EQ(Themes::H("#000000"), Color(0, 0, 0, 1));
  EXPECT_EQ(Themes::H("#22c493"), Color(0x22 / 255.0f, 0xc4 / 255.0f, 0x93 / 255.0f, 1));
  for (const char* bad : {"", "#", "#12345", "#1234567", "123456", "#12345g", " #123456"}) {
    EXPECT_EQ(Themes::H(bad), Color(0, 0, 0, 0)) << bad;
  }
}

// The language is shared state that Obstacle() and Name() follow at the time of the call, so no
// text is fixed when the table is made. The test ends with "ko" set, so a test that expects
// certain words has to set its own language.
TEST(Themes, TextsFollowTheLanguage) {
  Core::Loc::Set("zh");
  EXPECT_EQ(Themes::Get("museum").Obstacle(), "展示柜");
  EXPECT_EQ(Themes::Get("museum").Name(), Core::Loc::T("theme.museum.name"));
  Core::Loc::Set("ko");
  EXPECT_NE(Themes::Get("museum").Obstacle(), "展示柜");
}

// Copies the four bytes so that they can be compared and printed as one value. At gives a pointer,
// so x and y must lie inside the image.
std::array<std::uint8_t, 4> Pixel(const Runtime::Image& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

int Count(const Runtime::Image& image, std::array<std::uint8_t, 4> rgba) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    // The comparison yields 0 or 1, which is added directly.
    for (int x = 0; x < image.width; ++x) n += Pixel(image, x, y) == rgba;
  }
  return n;
}

constexpr std::array<std::uint8_t, 4> CLEAR = {0, 0, 0, 0};
constexpr std::array<std::uint8_t, 4> WHITE = {255, 255, 255, 255};

TEST(WeaponIcons, PistolProbes) {
  const Runtime::Image pistol = WeaponIcons::Draw("pistol");
  ASSERT_EQ(pistol.width, 128);
  ASSERT_EQ(pistol.height, 64);
  // The white tip: row 30 and 31, columns 116 … 126; column 127 stays clear.
  for (int x = 116; x <= 126; ++x) EXPECT_EQ(Pixel(pistol, x, 30), WHITE) << x;
  for (int y = 0; y < 64; ++y) EXPECT_EQ(Pixel(pistol, 127, y), CLEAR) << y;
  // Eleven columns by two rows make 22, so the count also proves there is no white anywhere else.
  EXPECT_EQ(Count(pistol, WHITE), 22);
  // Row 0 is the bottom: the grip hangs below the body, the sight sits on top.
  const std::array<std::uint8_t, 4> dark = {107, 117, 140, 255};
  EXPECT_EQ(Pixel(pistol, 36, 13), dark);
  EXPECT_EQ(Pixel(pistol, 40, 46), dark);
  // One row below the lowest dark pixel of the grip, which fixes where the grip ends.
  EXPECT_EQ(Pixel(pistol, 36, 12), CLEAR);
  EXPECT_EQ(Pixel(pistol, 80, 28), (std::array<std::uint8_t, 4>{217, 222, 235, 255}));  // barrel
  EXPECT_EQ(Pixel(pistol, 80, 34), CLEAR);
  EXPECT_EQ(Pixel(pistol, 0, 0), CLEAR);
  // Any id without an icon draws the pistol.
  EXPECT_EQ(WeaponIcons::Draw("trap").rgba, pistol.rgba);
}

TEST(WeaponIcons, ShotgunRaysFanOutAndTheArtifactHasItsGem) {
  // The rays cover columns 92 to 117. In column 92 + i the upper one fills rows 33 + i to 36 + i
  // and the lower one rows 27 - i to 30 - i; the loop probes the first and last row of each.
  const Runtime::Image shotgun = WeaponIcons::Draw("shotgun");
  const std::array<std::uint8_t, 4> orange = {255, 179, 71, 255};
  // The upper ray climbs one row a column, the lower one falls, each 4 pixels tall.
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(Pixel(shotgun, 92 + i, 33 + i), orange);
    EXPECT_EQ(Pixel(shotgun, 92 + i, 36 + i), orange);
    EXPECT_EQ(Pixel(shotgun, 92 + i, 27 - i), orange);
    EXPECT_EQ(Pixel(shotgun, 92 + i, 30 - i), orange);
  }
  // One row above the upper ray at i = 20, so the ray is not taller than four pixels there.
  EXPECT_EQ(Pixel(shotgun, 92 + 20, 33 + 20 + 4), CLEAR);

  const Runtime::Image artifact = WeaponIcons::Draw("artifact");
  const std::array<std::uint8_t, 4> green = {92, 242, 201, 255};
  // A disc of radius 2 around a pixel covers 13 pixels and one of radius 6 covers 113. The white
  // one lies within the green one, so the two counts are added.
  EXPECT_EQ(Count(artifact, WHITE), 13);
  EXPECT_EQ(Count(artifact, green) + 13, 113);
  EXPECT_EQ(Pixel(artifact, 42, 31), WHITE);
  // Seen from (42, 31), this pixel is exactly 6 away and still green; (47, 35) is the root of 41,
  // about 6.4, away and already outside.
  EXPECT_EQ(Pixel(artifact, 48, 31), green);
  EXPECT_EQ(Pixel(artifact, 47, 35), (std::array<std::uint8_t, 4>{255, 209, 77, 255}));  // gold beyond r = 6

  const Runtime::Image heavy = WeaponIcons::Draw("heavy");
  const std::array<std::uint8_t, 4> mixed = {189, 196, 211, 255};  // a quarter from the body to the dark
  // Per channel: 217 - 110 / 4 = 189.5, 222 - 105 / 4 = 195.75 and 235 - 95 / 4 = 211.25, each
  // within one level of the expected byte.
  EXPECT_EQ(Pixel(heavy, 30, 30), mixed);
}

TEST(WeaponIcons, SpritesAreMadeOnceEach) {
  Runtime::Resources res;
  // The constructor creates all four textures, before any Get. Get then hands out existing ids,
  // and an unknown weapon shares the pistol's.
  const WeaponIcons::Sprites icons(res);
  EXPECT_EQ(res.TextureCount(), 4u);
  const Runtime::SpriteId pistol = icons.Get("pistol");
  EXPECT_EQ(icons.Get("pistol"), pistol);
  EXPECT_EQ(icons.Get("trap"), pistol);
  EXPECT_NE(icons.Get("heavy"), pistol);
  const Runtime::SpriteData& sprite = *res.Sprite(icons.Get("artifact"));
  // At 32 pixels per unit the 128 by 64 image is 4 by 2 units in size, centred on its pivot.
  EXPECT_EQ(sprite.pixelsPerUnit, 32);
  EXPECT_EQ(sprite.pixels, (Runtime::Rect{0, 0, 128, 64}));
  EXPECT_EQ(sprite.pivot, Runtime::Vec2(0.5f, 0.5f));
  const Runtime::TextureData& texture = *res.Texture(sprite.texture);
  EXPECT_EQ(texture.filter, Runtime::Filter::Bilinear);
  EXPECT_EQ(texture.image.rgba, WeaponIcons::Draw("artifact").rgba);
}

}  // namespace
}  // namespace Tessivar::Game
