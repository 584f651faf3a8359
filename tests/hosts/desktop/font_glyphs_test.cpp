/*
 * Checks the glyphs that FontGlyphs makes from the installed fonts. The first test sets sample
 * lines in several scripts by hand, pen and baseline included, and writes them to a PNG for a
 * person to look at. The second compares glyphs of one character across languages and weights,
 * then checks the metrics and the font family chosen for each language.
 */
#include <gtest/gtest.h>

#include <utf8.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/desktop/font_glyphs.h"

#include <stb/stb_image_write.h>  // its code comes with the test support

namespace Tessivar::Desktop {
namespace {

struct Line {
  std::string text;
  std::string language;
  bool bold = false;
};

// Every line the screens need, in the language whose regional forms it wants.
const std::vector<Line> LINES = {
    {.text = "Quorvane: Mirror, beam & thief 0123", .language = "en"},
    {.text = "Bold: Größe, Élan, Ñandú", .language = "de", .bold = true},
    {.text = "Зеркало и луч — Ёж", .language = "ru"},
    {.text = "거울과 빛줄기, 도둑 잡기", .language = "ko"},
    {.text = "鏡と光線、泥棒を捕まえろ。直骨", .language = "ja"},
    {.text = "镜子与光束，抓住小偷。直骨", .language = "zh"},
    {.text = "↩ ↺ ↻ ⏱ ⏳ ◈ ♛ ⚡ ⚪ ✅ ✕ ✧ ❄ ❓ ❗", .language = "en"},
    {.text = "★ ◆ ● ■ ◐ ◎ ▶ ◀ ▼ ⚠ ₩ ※ 🔊 🔇", .language = "ko"},
};

// Glyph takes one code point at a time, so the UTF-8 text is widened first; malformed UTF-8 makes
// utf8to32 throw.
std::u32string Decode(const std::string& text) {
  std::u32string result;
  utf8::utf8to32(text.begin(), text.end(), std::back_inserter(result));
  return result;
}

TEST(FontGlyphs, EveryCharacterOfTheScreensHasAGlyphAndTheLineIsWrittenToAPicture) {
  FontGlyphs glyphs;
  ASSERT_TRUE(glyphs.Usable());
  constexpr int SIZE = 30, WIDTH = 760, PADDING = 10;
  const int lineHeight = static_cast<int>(glyphs.Metrics(SIZE, false, "en").lineHeight) + 6;
  const int height = lineHeight * static_cast<int>(LINES.size()) + 2 * PADDING;
  // Three bytes a pixel, all 255, so the page starts white and the ink darkens it.
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(WIDTH) * height * 3, 255);

  int baseline = PADDING + static_cast<int>(glyphs.Metrics(SIZE, false, "en").ascent);
  for (const Line& line : LINES) {
    float pen = PADDING;
    for (char32_t c : Decode(line.text)) {
      const std::optional<Runtime::GlyphBitmap> glyph = glyphs.Glyph(c, SIZE, line.bold, line.language);
      ASSERT_TRUE(glyph.has_value()) << "no glyph for U+" << std::hex << static_cast<unsigned>(c);
      EXPECT_GT(glyph->advance, 0) << std::hex << static_cast<unsigned>(c);
      // A space must still advance the pen, but it has no ink to look for.
      if (c != U' ') {
        EXPECT_TRUE(
            std::any_of(glyph->coverage.begin(), glyph->coverage.end(), [](auto v) { return v > 128; }))
            << "empty glyph for U+" << std::hex << static_cast<unsigned>(c);
        // At size 30 a glyph may be at most 45 pixels high.
        EXPECT_LE(glyph->height, SIZE * 3 / 2) << std::hex << static_cast<unsigned>(c);
      }
      for (int y = 0; y < glyph->height; ++y) {
        for (int x = 0; x < glyph->width; ++x) {
          // The glyph's top counts upward from the baseline while picture rows count downward, so
          // a top of 22 puts row 0 of the glyph 22 rows above the baseline.
          const int px = static_cast<int>(pen) + glyph->left + x, py = baseline - glyph->top + y;
          // Keeps a glyph that reaches over the edge from writing outside the buffer; a line that
          // is too long is reported by the pen check after it.
          if (px < 0 || px >= WIDTH || py < 0 || py >= height) continue;
          const std::uint8_t ink = glyph->coverage[static_cast<std::size_t>(y) * glyph->width + x];
          for (int channel = 0; channel < 3; ++channel) {
            std::uint8_t& pixel = picture[(static_cast<std::size_t>(py) * WIDTH + px) * 3 + channel];
            // Coverage 255 gives black and 0 leaves the pixel as it was. Taking the minimum keeps
            // the darker value where neighbouring glyphs overlap.
            pixel = static_cast<std::uint8_t>(std::min<int>(pixel, 255 - ink));
          }
        }
      }
      pen += glyph->advance;
    }
    EXPECT_LT(pen, WIDTH) << line.text;
    baseline += lineHeight;
  }
  // A missing glyph ends the test before this point, so no new picture is written then; failed
  // EXPECT checks still let it through.
  ASSERT_NE(stbi_write_png("glyph_lines.png", WIDTH, height, 3, picture.data(), WIDTH * 3), 0);
}

TEST(FontGlyphs, HanTakesTheFormOfTheLanguageAndBoldIsHeavier) {
  FontGlyphs glyphs;
  // Sums the coverage of a glyph, as a measure of its weight that does not depend on its outline.
  auto ink = [](const Runtime::GlyphBitmap& glyph) {
    long total = 0;
    for (std::uint8_t v : glyph.coverage) total += v;
    return total;
  };
  // 乳 and 侵 are drawn differently in Japan, Korea and China.
  for (char32_t han : {U'乳', U'侵'}) {
    const auto ja = glyphs.Glyph(han, 48, false, "ja"), zh = glyphs.Glyph(han, 48, false, "zh-CN"),
               ko = glyphs.Glyph(han, 48, false, "ko-KR");
    ASSERT_TRUE(ja && zh && ko);
    EXPECT_NE(ja->coverage, zh->coverage);
    EXPECT_NE(ja->coverage, ko->coverage);
    EXPECT_NE(ko->coverage, zh->coverage);
  }
  const auto regular = glyphs.Glyph(U'B', 48, false, "en"), bold = glyphs.Glyph(U'B', 48, true, "en");
  ASSERT_TRUE(regular && bold);
  // Bold needs over a quarter more ink: if regular sums to 1000, bold must exceed 1250.
  EXPECT_GT(ink(*bold), ink(*regular) * 5 / 4);
  // Symbola has no bold face; bold symbols come out regular rather than missing.
  EXPECT_TRUE(glyphs.Glyph(U'⚡', 48, true, "en").has_value());

  const Runtime::FontMetrics metrics = glyphs.Metrics(40, false, "ko");
  EXPECT_GT(metrics.ascent, 30);
  EXPECT_GT(metrics.descent, 4);
  EXPECT_GE(metrics.lineHeight, 40);
  EXPECT_FALSE(glyphs.Glyph(U'\uE000', 20, false, "en").has_value()) << "no font has a private-use character";
  // The family each language's text is set in, by its region, for the start-up log.
  EXPECT_EQ(glyphs.FontName("ko"), "Noto Sans CJK KR");
  EXPECT_EQ(glyphs.FontName("zh-CN"), "Noto Sans CJK SC");
  EXPECT_EQ(glyphs.FontName("en"), "Noto Sans CJK JP");
}

}  // namespace
}  // namespace Tessivar::Desktop
