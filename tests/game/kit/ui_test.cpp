/*
 * Checks the sizing rules, the generated panel sprite and the text filter of the UI kit. The
 * layout tests turn a screen and its safe area into a scale and offsets, then convert between
 * pixels and canvas units by that scale to compare edges and spans. The filter tests feed strings
 * with emoji to Ui::Safe and expect symbols, translated words or nothing in their place. Two
 * pieces of state outlive a call: the visible width stored by RememberVisible and the current
 * language, which the fixture resets before each filter test.
 */
#include <gtest/gtest.h>

#include "core/text/loc.h"
#include "game/kit/ui.h"

namespace Tessivar::Game {
namespace {

// KF multiplies by 1.2 and rounds: 9 gives 10.8, so 11, and 12 gives 14.4, so 14. The upper end of
// a button's range is that size.
TEST(Ui, FontSizesAndBestFitRanges) {
  const std::pair<int, int> table[] = {{9, 11},  {10, 12}, {13, 16}, {16, 19}, {20, 24},
                                       {24, 29}, {30, 36}, {0, 0},   {5, 6},   {12, 14}};
  for (const auto& [design, size] : table) EXPECT_EQ(Ui::KF(design), size) << design;
  EXPECT_EQ(Ui::ButtonFontRange(9).min, 8);
  EXPECT_EQ(Ui::ButtonFontRange(9).max, 11);
  EXPECT_EQ(Ui::ButtonFontRange(10).min, 9);
  EXPECT_EQ(Ui::ButtonFontRange(10).max, 12);
  // KF(5) is only 6, so here the floor of 8 decides.
  EXPECT_EQ(Ui::ButtonFontRange(5).min, 8);  // never below 8
  EXPECT_EQ(Ui::ButtonFontRange(30).min, 26);
}

// The column's span on the canvas, from its offsets on a canvas of screen / scale units.
float Width(const Ui::Offsets& o, float canvasW) { return canvasW + o.max.x - o.min.x; }
// min is measured from the lower left corner and max from the upper right, so an inset at the far
// side is negative. On a canvas 100 high, min.y = 10 and max.y = -10 leave 80.
float Height(const Ui::Offsets& o, float canvasH) { return canvasH + o.max.y - o.min.y; }

TEST(Ui, FitInPortraitIsBoundByTheWidth) {
  const Runtime::Vec2 screen{1080, 2310};
  const Ui::Fitted fit = Ui::FitLayout(screen, {0, 0, 1080, 2310}, 0.31f, 200);
  // The smaller of two limits wins. The width allows 1080 / 440 = 2.45 and the height 2310 * 0.31
  // / 260 = 2.75, so the width decides.
  const float f = 1080.0f / 440;
  EXPECT_FLOAT_EQ(fit.scale, f);
  EXPECT_FLOAT_EQ(fit.safeRoot.min.x, 0);
  EXPECT_FLOAT_EQ(fit.safeRoot.min.y, 0);
  EXPECT_NEAR(fit.safeRoot.max.x, 0, 1e-3f);
  EXPECT_NEAR(fit.safeRoot.max.y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(fit.visibleW, 440);
  EXPECT_FLOAT_EQ(fit.visibleH, 2310 / f);
  EXPECT_FLOAT_EQ(fit.hudHeight, fit.visibleH);
  EXPECT_FALSE(fit.leftRoot);
  EXPECT_FALSE(fit.rightRoot);

  // A notch and a home bar: the column keeps to the safe area; the height limit binds at last.
  const Ui::Fitted notch = Ui::FitLayout(screen, {0, 60, 1080, 900}, 0.31f, 200, 100, 120);
  // With 900 pixels of safe height the second limit drops to about 1.07, below the 2.45 of the
  // width, and takes over.
  const float g = 900 * 0.31f / 260;
  EXPECT_FLOAT_EQ(notch.scale, g);
  // Offsets are in canvas units, so pixel sizes are divided by the scale before they are compared.
  const float cw = screen.x / g, ch = screen.y / g;
  EXPECT_NEAR(Width(notch.safeRoot, cw), 440, 1e-3f);
  EXPECT_NEAR(notch.safeRoot.min.x, (1080 - 440 * g) / 2 / g, 1e-3f);  // centred in the safe width
  EXPECT_NEAR(Height(notch.safeRoot, ch), 900 / g, 1e-3f);
  EXPECT_NEAR(notch.centerRoot.min.y, 60 / g, 1e-3f);
  EXPECT_NEAR(Height(notch.centerRoot, ch), 900 / g, 1e-3f);
  // A side column exists only when a width was passed for it; the first call passed none and got
  // neither. The assertion must come before the optionals are dereferenced.
  ASSERT_TRUE(notch.leftRoot && notch.rightRoot);
  EXPECT_NEAR(notch.leftRoot->min.x, 0, 1e-4f);
  EXPECT_NEAR(Width(*notch.leftRoot, cw), 100, 1e-3f);
  EXPECT_NEAR(Width(*notch.rightRoot, cw), 120, 1e-3f);
  EXPECT_NEAR(cw + notch.rightRoot->max.x, (1080 - 12.96f) / g, 1e-3f);  // pad from the right edge
}

TEST(Ui, FitInLandscapeHugsTheRightEdge) {
  const Runtime::Vec2 screen{2400, 1080};
  const Ui::Fitted fit = Ui::FitLayout(screen, {0, 0, 2400, 1080}, 0.31f, 200);
  const float pad = 28.8f;
  // Half the column plus the pad takes 26 % of the width: 624 - 28.8 = 595.2 pixels, so the scale
  // is 1190.4 / 440, about 2.71. The height limit used in portrait would give 1.29 and does not
  // apply here.
  const float f = 2 * (0.26f * 2400 - pad) / 440;
  EXPECT_NEAR(fit.scale, f, 1e-5f);
  const float left = 2400 - pad - 440 * f, bottom = (1080 - 260 * f) / 2;
  EXPECT_NEAR(fit.safeRoot.min.x * f, left, 1e-2f);
  EXPECT_NEAR(fit.safeRoot.min.y * f, bottom, 1e-2f);
  EXPECT_NEAR(Width(fit.safeRoot, 2400 / f), 440, 1e-3f);
  EXPECT_NEAR(Height(fit.safeRoot, 1080 / f), 260, 1e-3f);
  // In landscape the HUD is as high as the column, whereas in portrait it takes the whole visible
  // height.
  EXPECT_NEAR(fit.hudHeight, 260, 1e-3f);
  EXPECT_NEAR(fit.visibleW, 2400 / f, 1e-3f);
  EXPECT_NEAR(fit.visibleH, 1080 / f, 1e-3f);
  // The centre column is centred on the whole width.
  EXPECT_NEAR(fit.centerRoot.min.x, (2400 / f - 440) / 2, 1e-3f);
  EXPECT_NEAR(Width(fit.centerRoot, 2400 / f), 440, 1e-3f);

  const Ui::Fitted sides = Ui::FitLayout(screen, {0, 0, 2400, 1080}, 0.31f, 200, 300, 0);
  ASSERT_TRUE(sides.leftRoot);
  EXPECT_NEAR(sides.leftRoot->min.x * f, 28.8f, 1e-2f);  // 1.2 % in from the left
  EXPECT_FALSE(sides.rightRoot);
}

TEST(Ui, DegenerateSizesStayFinite) {
  const Ui::Fitted fit = Ui::FitLayout({0, 0}, {0, 0, 0, 0}, 0.31f, 200);
  EXPECT_GT(fit.scale, 0);
  EXPECT_TRUE(std::isfinite(fit.safeRoot.max.x) && std::isfinite(fit.visibleH));
  // A scale of 0 is raised to 0.0001 before the division, so an empty screen gives a huge but
  // finite height.
  EXPECT_FLOAT_EQ(Ui::CanvasH(100, 0), 100 / 0.0001f);
  EXPECT_FLOAT_EQ(Ui::CanvasH(100, 2), 50);
}

TEST(Ui, CentredPanelWidths) {
  // The panel gets the wanted width, limited to the visible width less 16 but never under 240: 200
  // - 16 = 184 becomes 240, 440 - 16 = 424 limits 790, and 300 fits as it is.
  EXPECT_FLOAT_EQ(Ui::CenterMaxW(790, 200), 240);
  EXPECT_FLOAT_EQ(Ui::CenterMaxW(790, 440), 424);
  EXPECT_FLOAT_EQ(Ui::CenterMaxW(300, 440), 300);
  // Must run before VisibleW() and the one-argument CenterMaxW, which read the width stored here.
  Ui::RememberVisible(Ui::FitLayout({1080, 2310}, {0, 0, 1080, 2310}, 0.31f, 200));
  EXPECT_FLOAT_EQ(Ui::VisibleW(), 440);
  EXPECT_FLOAT_EQ(Ui::CenterMaxW(790), 424);
}

// 440 and 440.0001 differ by about 2e-7 of their size and count as equal; 440.01 differs by 2e-5
// and does not. There is no absolute margin, so even 1e-30 is not equal to 0.
TEST(Ui, SizesCompareWithARelativeTolerance) {
  EXPECT_TRUE(Ui::Approximately(0, 0));
  EXPECT_TRUE(Ui::Approximately(440, 440.0001f));
  EXPECT_FALSE(Ui::Approximately(440, 440.01f));
  EXPECT_FALSE(Ui::Approximately(0, 1e-30f));
}

TEST(Ui, PanelIsOpaqueInsideWithARoundedSoftEdge) {
  const Runtime::Image panel = Ui::PanelImage();
  ASSERT_EQ(panel.width, 32);
  ASSERT_EQ(panel.height, 32);
  const auto alpha = [&](int x, int y) { return panel.At(x, y)[3]; };
  // Alpha is 10.5 less the distance from the pixel's centre to a square from 10.5 to 21.5, clamped
  // to 0 to 1. Pixel (15, 0) is 10 away and gets 0.5, hence 127; (15, 1) is 9 away and is opaque.
  for (int i = 10; i <= 21; ++i) EXPECT_EQ(alpha(i, i), 255);
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(31, 31), 0);
  EXPECT_EQ(alpha(15, 0), 127);  // one pixel of soft edge
  EXPECT_EQ(alpha(0, 15), 127);
  EXPECT_EQ(alpha(15, 1), 255);
  EXPECT_EQ(alpha(3, 3), 153);  // √98 ≈ 9.9 from the square: alpha 0.6
  EXPECT_EQ(alpha(2, 2), 0);
  // Clear pixels are white too, so blending one with its neighbour changes the alpha and not the
  // colour.
  EXPECT_EQ(panel.At(0, 0)[0], 255);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_EQ(alpha(x, y), alpha(31 - x, 31 - y));
  }
  Runtime::Resources res;
  const Runtime::SpriteData& sprite = *res.Sprite(Ui::MakePanelSprite(res));
  // A border of 12 takes in the whole rounded corner, which ends before pixel 10, so the part that
  // stretches has no curve in it.
  EXPECT_EQ(sprite.border, (std::array<float, 4>{12, 12, 12, 12}));
  EXPECT_EQ(sprite.pixelsPerUnit, 32);
  EXPECT_EQ(res.Texture(sprite.texture)->image.rgba, panel.rgba);
}

struct SafeFixture : ::testing::Test {
  // The expected words below are Chinese, and one test switches the language, so it is set anew
  // before each test.
  void SetUp() override { Core::Loc::Set("zh"); }
};
using Safe = SafeFixture;

// A text with nothing to replace is returned untouched, outer spaces included. Trimming happens
// only when the filter has work to do.
TEST_F(Safe, TextsWithoutEmojiComeBackAsTheyAre) {
  for (const char* s : {"", "  plain  ", "★ 残り 3 ◆", "Привет ", "\u26A0 warn", "a\u3000"}) {
    EXPECT_FALSE(Ui::NeedsSafe(s)) << s;
    EXPECT_EQ(Ui::Safe(s), s);
  }
}

TEST_F(Safe, EmojiBecomeSymbolsOrWordsAndTheRestGoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"\U0001FA9E\U0001FA9E", "镜子×2"},
      {" \U0001FA9E ", "镜子"},
      {"\U0001FA9E\U0001FA9E\U0001FA9E", "镜子×2镜子"},
      {"\U0001F512 3", "锁定 3"},
      {"\U0001F9CA\U0001F9CA x", "❄❄ x"},
      {"  A\U0001F600  ", "A"},
      {"\U0001F600 hi \U0001F600", "hi"},
      {"\u26A0\uFE0F warn", "⚠ warn"},
      {"\u2620", "✕"},
      {"\u26E9 Ruins", "Ruins"},
      {"\U0001F3DB", ""},
      {"\u3000\U0001F32B\u00A0", "雾"},
      {"\U0001F6A8 \U0001F4B0 100", "⚠ ₩ 100"},
      {"1\uFE0F\u20E3", "1\u20E3"},  // the keycap mark is not a selector: it stays
  };
  for (const auto& [in, out] : cases) {
    EXPECT_TRUE(Ui::NeedsSafe(in)) << in;
    EXPECT_EQ(Ui::Safe(in), out) << in;
  }
  EXPECT_EQ(Ui::SafeTable().size(), 43u);
}

// Every row of the filter's table, each emoji between two letters: a symbol, a word or nothing.
TEST_F(Safe, EveryEmojiOfTheTable) {
  const std::pair<std::string, std::string> rows[] = {
      {"\U0001FA9E\U0001FA9E", Core::Loc::T("safe.mirror") + "×2"},
      {"\U0001F9CA", "❄"},
      {"\U0001FAA4", "◆"},
      {"\U0001F4AB", "✧"},
      {"\U0001F512", Core::Loc::T("safe.lock")},
      {"\U0001F504", "↻"},
      {"\U0001F519", "◀"},
      {"\U0001F3AF", "◎"},
      {"\U0001F393", "★"},
      {"\U0001F381", "◆"},
      {"\U0001F392", "◈"},
      {"\U0001F3C1", "★"},
      {"\U0001F6A8", "⚠"},
      {"\U0001F451", "♛"},
      {"\U0001F4B0", "₩"},
      {"\U0001F4B5", "₩"},
      {"\U0001F4A1", "※"},
      {"\U0001F534", "●"},
      {"\U0001F7E2", "●"},
      {"\U0001F535", "●"},
      {"\U0001F537", "◆"},
      {"\U0001F7E6", "■"},
      {"\U0001F3A8", "◐"},
      {"\U0001FA9E", Core::Loc::T("safe.mirror")},
      {"\U0001F52E", "◉"},
      {"\U0001F3FA", "◈"},
      {"\U0001F48E", "◆"},
      {"\U0001F4A5", "✕"},
      {"\U0001F4CD", "▶"},
      {"\U0001F32B", Core::Loc::T("safe.fog")},
      {"\U0001F40C", "▼"},
      {"\U0001F608", "▼"},
      {"\U0001F98A", "◆"},
      {"\U0001FA78", "▼"},
      {"\U0001F3DB", ""},
      {"\U0001F3E2", ""},
      {"\U0001F3E6", ""},
      {"\U0001F3ED", ""},
      {"\U0001F4BB", ""},
      {"\U0001F52C", ""},
      {"\U0001F576", ""},
      {"\u26E9", ""},
      {"\u2620", "✕"},
  };
  // The letters on both sides keep trimming out of the result, so an empty replacement must give
  // exactly "ab". That is the case for eight of the ten theme icons; the school and the summit
  // have symbols.
  ASSERT_EQ(Ui::SafeTable().size(), std::size(rows));
  for (const auto& [find, replacement] : rows)
    EXPECT_EQ(Ui::Safe("a" + find + "b"), "a" + replacement + "b") << find;
}

TEST_F(Safe, TheWordsFollowALanguageChange) {
  EXPECT_EQ(Ui::Safe("\U0001F32B"), "雾");
  Core::Loc::Set("ko");
  const std::string fog = Core::Loc::T("safe.fog");
  // If both languages had the same word, the next check would pass without showing that the filter
  // followed the change.
  ASSERT_NE(fog, "雾");
  EXPECT_EQ(Ui::Safe("\U0001F32B"), fog);
  EXPECT_EQ(Ui::Safe("\U0001FA9E\U0001FA9E"), Core::Loc::T("safe.mirror") + "×2");
  EXPECT_EQ(Ui::Safe("\U0001F512"), Core::Loc::T("safe.lock"));
  Core::Loc::Set("zh");
  EXPECT_EQ(Ui::Safe("\U0001FA9E"), "镜子");
}

}  // namespace
}  // namespace Tessivar::Game
