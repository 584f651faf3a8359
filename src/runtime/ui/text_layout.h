// Lays a text out in lines inside a box: wrapping at spaces, after the hyphen of a compound and
// between Chinese and Japanese characters, keeping closing punctuation off the start of a line and
// opening punctuation off its end, breaking a word only when it is wider than the line. Works in
// pixels at one font size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/host.h"
#include "runtime/math.h"

namespace Tessivar::Runtime {

enum class TextAlign : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// What layout needs to know of the glyphs at a pixel size.
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  // Pixels the pen moves on after the glyph; 0 for a code point no font has.
  virtual float Advance(char32_t codePoint, int pixelSize, bool bold) = 0;
  virtual FontMetrics Line(int pixelSize, bool bold) = 0;
};

struct TextStyle {
  int pixelSize = 14;
  bool bold = false;
  TextAlign align = TextAlign::UpperLeft;
  float lineSpacing = 1;  // times the font's line height
};

struct PlacedGlyph {
  char32_t codePoint = 0;
  Vec2 pen{0, 0};  // the glyph's origin on its baseline, pixels from the box's lower-left corner
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // without spaces and line breaks
  int pixelSize = 0;
  bool bold = false;
  int lineCount = 0;
  float width = 0;         // of the widest line
  float height = 0;        // of all lines: the first line's height plus a line step for each further one
  bool brokeWord = false;  // a word wider than the box had to be split
  // The text fits the box: its height does and no word was split.
  bool Fits(Vec2 box) const { return !brokeWord && height <= box.y + 0.01f; }
};

// Classes of code points for line breaking.
bool IsCjkBreakable(char32_t c);  // Han, kana and their punctuation: a line may break beside them
bool NoBreakBefore(char32_t c);   // closing punctuation and small kana never start a line
bool NoBreakAfter(char32_t c);    // opening punctuation never ends a line

// Decodes UTF-8, replacing invalid sequences.
std::u32string DecodeUtf8(std::string_view text);

// Lays `text` out in a box of `box` pixels. Lines wrap at the box's width (when it is positive) and
// at '\n'; the block is placed by the alignment and may run beyond the box's height.
TextLayout LayoutText(std::u32string_view text, Vec2 box, const TextStyle& style, GlyphMetrics& glyphs);

}  // namespace Tessivar::Runtime
