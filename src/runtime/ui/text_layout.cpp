#include "runtime/ui/text_layout.h"

#include <algorithm>
#include <string>

#include <utf8.h>

namespace Tessivar::Runtime {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool InRange(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

bool IsHyphen(char32_t c) { return c == U'-' || c == U'\u2010'; }

// Letters of the alphabetic scripts the game writes in (Latin, Greek, Cyrillic, Hangul): what may
// stand on both sides of a compound's hyphen.
bool IsLetter(char32_t c) {
  return InRange(c, U'a', U'z') || InRange(c, U'A', U'Z') ||
         (InRange(c, U'\u00C0', U'\u024F') && c != U'\u00D7' && c != U'\u00F7') ||
         InRange(c, U'\u0370', U'\u052F') || InRange(c, U'\u1E00', U'\u1FFF') ||
         InRange(c, U'\uAC00', U'\uD7A3');
}

// Where a line may break between two neighbours that are not spaces; `beforeThat` is the one
// before `before` (0 at the line's start). A compound may break after its hyphen ("Prototyp-|Chip"),
// but a leading minus stays with its number or word.
bool CanBreakBetween(char32_t beforeThat, char32_t before, char32_t after) {
  if (NoBreakAfter(before) || NoBreakBefore(after)) return false;
  if (IsHyphen(before) && IsLetter(beforeThat) && IsLetter(after)) return true;
  return IsCjkBreakable(before) || IsCjkBreakable(after);
}

}  // namespace

bool IsCjkBreakable(char32_t c) {
  return InRange(c, U'\u3000', U'\u303F')     // CJK symbols and punctuation
         || InRange(c, U'\u3040', U'\u30FF')  // hiragana, katakana
         || InRange(c, U'\u31F0', U'\u31FF')  // katakana extensions
         || InRange(c, U'\u3400', U'\u4DBF')  // Han extension A
         || InRange(c, U'\u4E00', U'\u9FFF')  // Han
         || InRange(c, U'\uF900', U'\uFAFF')  // Han compatibility
         || InRange(c, U'\uFF00', U'\uFF9F')  // full-width forms and half-width katakana
         || InRange(c, U'\U00020000', U'\U0003FFFF');
}

bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view CLOSING =
      U"、。，．・：；？！）」』】〕〉》”’ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
      U"〙〗｝］｠〟ゝゞヽヾ々"
      U").,:;!?]}%";
  return CLOSING.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view OPENING = U"（「『【〔〈《“‘〘〖｛［｟〝([{";
  return OPENING.find(c) != std::u32string_view::npos;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
  std::u32string out;
  out.reserve(valid.size());
  utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
  return out;
}

namespace {

struct Line {
  std::size_t begin, end;  // code points, trailing spaces excluded
  float width;
};

// x[k]: the pen's distance from the paragraph's start before code point k.
std::vector<float> PenPositions(std::u32string_view text, const TextStyle& style, GlyphMetrics& glyphs) {
  std::vector<float> x(text.size() + 1, 0);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    x[k + 1] = x[k] + (c == U'\n' ? 0 : glyphs.Advance(c, style.pixelSize, style.bold));
  }
  return x;
}

// The lines, wrapped at `width` when it is positive; `brokeWord` is set when a word had to be split.
std::vector<Line> BreakLines(std::u32string_view text, const std::vector<float>& x, float width,
                             bool& brokeWord) {
  std::vector<Line> lines;
  const bool wrap = width > 0;
  const float limit = width + 0.01f;
  const auto emit = [&](std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(text[end - 1])) --end;
    lines.push_back({begin, end, x[end] - x[begin]});
  };

  std::size_t start = 0;    // of the current line
  std::size_t breakAt = 0;  // the last place the line may break, or `start` for none yet
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    if (c == U'\n') {
      emit(start, k);
      start = breakAt = k + 1;
      continue;
    }
    if (IsSpace(c)) {
      breakAt = k + 1;  // spaces may hang past the edge; they are trimmed
      continue;
    }
    if (k > start && !IsSpace(text[k - 1]) &&
        CanBreakBetween(k > start + 1 ? text[k - 2] : U'\0', text[k - 1], c)) {
      breakAt = k;
    }
    while (wrap && x[k + 1] - x[start] > limit && k > start) {
      if (breakAt > start) {
        emit(start, breakAt);
        start = breakAt;
        while (start < k && IsSpace(text[start])) ++start;
      } else {
        // A word wider than the line: break it where it overflows.
        brokeWord = true;
        emit(start, k);
        start = k;
      }
      breakAt = start;
    }
  }
  emit(start, text.size());
  return lines;
}

// Measures the block and places each line's glyphs by the alignment.
void PlaceLines(TextLayout& layout, std::u32string_view text, const std::vector<float>& x,
                const std::vector<Line>& lines, Vec2 box, const TextStyle& style, GlyphMetrics& glyphs) {
  const FontMetrics metrics = glyphs.Line(style.pixelSize, style.bold);
  const float step = metrics.lineHeight * style.lineSpacing;
  layout.lineCount = static_cast<int>(lines.size());
  layout.height = metrics.lineHeight + step * static_cast<float>(lines.size() - 1);
  for (const Line& line : lines) layout.width = std::max(layout.width, line.width);

  const int column = static_cast<int>(style.align) % 3;  // left, centre, right
  const int row = static_cast<int>(style.align) / 3;     // upper, middle, lower
  const float top = row == 0 ? box.y : row == 1 ? (box.y + layout.height) / 2 : layout.height;
  const float firstBaseline = top - (metrics.lineHeight + metrics.ascent - metrics.descent) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const float free = box.x - line.width;
    const float left = column == 0 ? 0 : column == 1 ? free / 2 : free;
    const float baseline = firstBaseline - step * static_cast<float>(i);
    for (std::size_t k = line.begin; k < line.end; ++k) {
      if (IsSpace(text[k])) continue;
      layout.glyphs.push_back({.codePoint = text[k], .pen = {left + x[k] - x[line.begin], baseline}});
    }
  }
}

}  // namespace

TextLayout LayoutText(std::u32string_view text, Vec2 box, const TextStyle& style, GlyphMetrics& glyphs) {
  TextLayout layout;
  layout.pixelSize = style.pixelSize;
  layout.bold = style.bold;
  if (text.empty() || style.pixelSize <= 0) return layout;
  const std::vector<float> x = PenPositions(text, style, glyphs);
  const std::vector<Line> lines = BreakLines(text, x, box.x, layout.brokeWord);
  PlaceLines(layout, text, x, lines, box, style, glyphs);
  return layout;
}

}  // namespace Tessivar::Runtime
