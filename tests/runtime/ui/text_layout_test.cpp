/*
 * Checks LayoutText through the positions of the glyphs it places, using fake metrics with fixed
 * widths so that each expected number can be worked out by hand. Lay runs the layout at 10 pixels
 * in a box 100 high, and Lines turns the placed glyphs back into readable text. The tests cover
 * line breaking, alignment, line spacing and odd input; y grows upwards, so later lines have
 * smaller pen.y.
 */
#include "runtime/ui/text_layout.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <string>
#include <vector>

#include "fake_glyphs.h"

namespace Tessivar::Runtime {
namespace {

using Testing::FakeGlyphs;

// The laid-out lines as texts, top to bottom (spaces inside a line are not placed, so words are
// joined by '_' where a gap is).
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> lines;
  // No pen sits at this height, so the first glyph always opens a line.
  float lastY = 1e9f, lastEnd = 0;
  for (const PlacedGlyph& g : layout.glyphs) {
    if (g.pen.y != lastY) {
      lines.emplace_back();
      lastY = g.pen.y;
    } else if (g.pen.x > lastEnd + 0.01f) {
      // The gap test runs only within a line, so the indent of a centred or right-aligned line
      // adds no '_'. The 0.01 absorbs float rounding.
      lines.back() += "_";
    }
    utf8::append(static_cast<char32_t>(g.codePoint), std::back_inserter(lines.back()));
    lastEnd = g.pen.x + FakeGlyphs::Width(g.codePoint, layout.pixelSize);
  }
  return lines;
}

TextLayout Lay(std::string_view text, float width, TextAlign align = TextAlign::UpperLeft,
               float spacing = 1) {
  Testing::FakeMetrics metrics;
  return LayoutText(DecodeUtf8(text), {width, 100}, {.pixelSize = 10, .align = align, .lineSpacing = spacing},
                    metrics);
}

struct WrapCase {
  const char* name;
  const char* text;
  float width;  // Latin letters are 5 pixels, CJK and Hangul 10, a space 2.5
  std::vector<std::string> lines;
  // True only in the rows where a single word is wider than the line and has to be split.
  bool brokeWord = false;
};

TEST(TextLayout, WrapsAtSpacesAndBetweenCjkCharacters) {
  // Widths are chosen so that a wrong break would show. In "latin words", "aaa bbb" takes 15 + 2.5
  // + 15 = 32.5 of 40 and "ccc" would bring it to 50. In the full stop row five kana fill the 50
  // exactly, so the last one moves down with the stop.
  const WrapCase cases[] = {
      {"latin words", "aaa bbb ccc", 40, {"aaa_bbb", "ccc"}},
      {"spaces hang past the edge", "aaaa bbbb", 20, {"aaaa", "bbbb"}},
      {"a hard break", "ab\ncd", 100, {"ab", "cd"}},
      {"cyrillic like latin", "Привет мир", 30, {"Привет", "мир"}},
      {"japanese between characters", "あいうえおかき", 50, {"あいうえお", "かき"}},
      {"a full stop never starts a line", "あいうえお。かきく", 50, {"あいうえ", "お。かきく"}},
      {"nor small kana", "あいちょう", 30, {"あい", "ちょう"}},
      {"nor the long vowel mark", "あいカー", 30, {"あい", "カー"}},
      {"an opening bracket never ends one", "あいう「えお」", 40, {"あいう", "「えお」"}},
      {"a chinese comma stays with its word", "你好，世界", 20, {"你", "好，", "世界"}},
      {"korean wraps at spaces", "가나다 라마바", 40, {"가나다", "라마바"}},
      {"latin beside chinese breaks between", "abc你好", 25, {"abc你", "好"}},
      {"ascii closing punctuation after cjk", "你好!", 20, {"你", "好!"}},
      {"a compound breaks after its hyphen", "ab cdef-ghij", 40, {"ab_cdef-", "ghij"}},
      {"a cyrillic or accented one too", "ÄÖ-Üß", 15, {"ÄÖ-", "Üß"}},
      {"a leading minus stays with its word", "aa -bbb", 20, {"aa", "-bbb"}},
      {"a hyphen before a number holds", "ab x-12", 25, {"ab", "x-12"}},
      {"a word wider than the line", "가나다라마바", 40, {"가나다라", "마바"}, true},
      {"a latin word wider than the line", "abcdefgh", 20, {"abcd", "efgh"}, true},
      {"no width: one line", "aaa bbb ccc", 0, {"aaa_bbb_ccc"}},
  };
  for (const WrapCase& c : cases) {
    const TextLayout layout = Lay(c.text, c.width);
    EXPECT_EQ(Lines(layout), c.lines) << c.name;
    EXPECT_EQ(layout.brokeWord, c.brokeWord) << c.name;
    // Lines counts from the pens, so this checks the layout's own count separately.
    EXPECT_EQ(layout.lineCount, static_cast<int>(c.lines.size())) << c.name;
  }
}

TEST(TextLayout, TrailingSpacesDoNotCountTowardsTheLineWidth) {
  // "ab" is 10 wide and the three spaces add 7.5. Were they counted, the line would start at 12 -
  // 17.5 = -5.5 instead of 2.
  const TextLayout layout = Lay("ab   cd", 12, TextAlign::UpperRight);
  ASSERT_EQ(Lines(layout), (std::vector<std::string>{"ab", "cd"}));
  EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, 2);  // "ab" ends flush with the right edge
  EXPECT_FLOAT_EQ(layout.width, 10);
}

TEST(TextLayout, PlacesTheBlockByEachOfTheNineAlignments) {
  // One line "ab", 10 pixels wide, in a box 100 x 100; the fake font's line is 12 high with the
  // baseline 9 below its top.
  struct Case {
    TextAlign align;
    float x, baseline;
  };
  // Upper puts the baseline at 100 - 9 = 91. Middle centres the 12-high line, so its top is at 56
  // and the baseline at 47; Lower has the top at 12 and the baseline at 3. Centred, x is (100 -
  // 10) / 2 = 45.
  const Case cases[] = {
      {TextAlign::UpperLeft, 0, 91},  {TextAlign::UpperCenter, 45, 91},  {TextAlign::UpperRight, 90, 91},
      {TextAlign::MiddleLeft, 0, 47}, {TextAlign::MiddleCenter, 45, 47}, {TextAlign::MiddleRight, 90, 47},
      {TextAlign::LowerLeft, 0, 3},   {TextAlign::LowerCenter, 45, 3},   {TextAlign::LowerRight, 90, 3},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Lay("ab", 100, c.align);
    // Stops the test here on a wrong count, before glyphs[0] is read.
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, c.x) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, c.baseline) << static_cast<int>(c.align);
  }
}

TEST(TextLayout, LineSpacingStretchesTheStepBetweenLines) {
  const TextLayout single = Lay("aaa bbb", 20);
  const TextLayout spaced = Lay("aaa bbb", 20, TextAlign::UpperLeft, 1.5f);
  EXPECT_FLOAT_EQ(single.height, 24);  // two lines of 12
  EXPECT_FLOAT_EQ(spaced.height, 12 + 18);
  // The space is not placed, so glyph 3 is the first 'b', on the second line. Its step is 12 * 1.5
  // = 18, and the first line stays where it was.
  EXPECT_FLOAT_EQ(spaced.glyphs[0].pen.y - spaced.glyphs[3].pen.y, 18);
  EXPECT_FLOAT_EQ(spaced.glyphs[0].pen.y, single.glyphs[0].pen.y);
}

TEST(TextLayout, InvalidUtf8AndEmptyTextAreHarmless) {
  EXPECT_EQ(Lay("", 50).lineCount, 0);
  EXPECT_EQ(Lay("", 50).height, 0);
  // The literal is split because "\xffb" would be read as one hex escape.
  const TextLayout layout =
      Lay("a\xff"
          "b",
          50);
  EXPECT_EQ(layout.glyphs.size(), 3u);  // the bad byte becomes a replacement character
}

}  // namespace
}  // namespace Tessivar::Runtime
