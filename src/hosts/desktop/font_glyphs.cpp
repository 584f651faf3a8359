/*
 * Finds a face for a character through fontconfig and draws it with FreeType into a bitmap of one
 * coverage byte per pixel. Glyph walks the chain for the language's region and weight, then asks
 * Fallback, which searches a list of installed scalable fonts built on first need. Both get their
 * faces from Open, whose map owns them; chains and fallbacks hold plain pointers into it. Answers
 * are kept until destruction, failures included. A face has one current pixel size, so SetSize
 * must come before loading a glyph or reading metrics.
 */
#include "hosts/desktop/font_glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tuple>

namespace Tessivar::Desktop {

// Owns one FreeType face; a null face marks a file that could not be used. sizedAt is the size
// last set, 0 before the first, so that a run of glyphs in one size skips the FreeType call.
struct FontGlyphs::Face {
  FT_Face face = nullptr;
  std::string file;
  bool bold = false;  // the face itself is bold
  int sizedAt = 0;
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
  }
  bool SetSize(int pixelSize) {
    if (sizedAt == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    // Recorded only after success, so a refused size is tried again next time.
    sizedAt = pixelSize;
    return true;
  }
};

namespace {

struct RegionFace {
  const char* family;
  const char* language;  // "zh" alone matches fonts of no Chinese
};
// Indexed by the value of Region, so the rows must keep the order of that enum: JP, KR, SC, TC.
constexpr RegionFace REGION_FACES[] = {
    {.family = "Noto Sans CJK JP", .language = "ja"},
    {.family = "Noto Sans CJK KR", .language = "ko"},
    {.family = "Noto Sans CJK SC", .language = "zh-cn"},
    {.family = "Noto Sans CJK TC", .language = "zh-tw"},
};
constexpr const char* SYMBOL_FAMILY = "Symbola";

bool IsColour(FcPattern* pattern) {
  FcBool colour = FcFalse;
  return FcPatternGetBool(pattern, FC_COLOR, 0, &colour) == FcResultMatch && colour == FcTrue;
}

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

FontGlyphs::FontGlyphs() {
  FcInit();
  FT_Library library = nullptr;
  // library_ stays null when FreeType does not start; Open then refuses each file and no glyph is
  // found.
  if (FT_Init_FreeType(&library) == 0) library_ = library;
}

FontGlyphs::~FontGlyphs() {
  // Faces must be released while the library still exists, and the lists that point at them are
  // emptied before they go.
  fallbacks_.clear();
  chains_.clear();
  faces_.clear();
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

FontGlyphs::Region FontGlyphs::RegionOf(std::string_view language) {
  const std::string tag = Lower(language);
  if (tag.starts_with("ko")) return Region::KR;
  if (tag.starts_with("zh")) {
    // Script or territory decides: "zh-Hant" and "zh-HK" give TC, while "zh" and "zh-CN" give SC.
    const bool traditional = tag.find("hant") != std::string::npos || tag.find("-tw") != std::string::npos ||
                             tag.find("-hk") != std::string::npos || tag.find("-mo") != std::string::npos;
    return traditional ? Region::TC : Region::SC;
  }
  // Languages without a region of their own, such as "en", use the Japanese form as well.
  return Region::JP;
}

FontGlyphs::Face* FontGlyphs::Open(const std::string& file, int index, bool bold) {
  // The lookup inserts an empty slot on the first request. A filled slot answers from then on,
  // even with a null face, so a file that failed is not opened again.
  auto& slot = faces_[{file, index}];
  if (slot) return slot->face != nullptr ? slot.get() : nullptr;
  slot = std::make_unique<Face>();
  slot->file = file;
  slot->bold = bold;
  if (library_ == nullptr ||
      FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), index, &slot->face) != 0) {
    slot->face = nullptr;
    return nullptr;
  }
  // A face of fixed bitmaps cannot take an arbitrary pixel size, and without a Unicode character
  // map the code points could not be looked up in it.
  if (!FT_IS_SCALABLE(slot->face) || FT_Select_Charmap(slot->face, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(slot->face);
    slot->face = nullptr;
    return nullptr;
  }
  return slot.get();
}

// The installed face of exactly this family, bold when asked and the family has a bold face.
FontGlyphs::Face* FontGlyphs::Find(const char* family, const char* language, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (language != nullptr) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // fontconfig expects both substitutions before a match: first the configured rules, then
  // defaults for what the pattern leaves unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;

  Face* face = nullptr;
  FcChar8* matchedFamily = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  // fontconfig answers every request with its closest font; anything but the family asked for is
  // someone else's fallback, not ours.
  if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
      Lower(reinterpret_cast<const char*>(matchedFamily)) == Lower(family) && !IsColour(match) &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // The weight is that of the match, not of the request, so a family without a bold face yields
    // its regular face marked as not bold. The file name belongs to the match, which is why Open
    // runs before the match is destroyed.
    face = Open(reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_DEMIBOLD);
  }
  FcPatternDestroy(match);
  return face;
}

const std::vector<FontGlyphs::Face*>& FontGlyphs::Chain(Region region, bool bold) {
  const auto key = std::make_pair(region, bold);
  if (const auto found = chains_.find(key); found != chains_.end()) return found->second;
  std::vector<Face*> chain;
  const RegionFace& text = REGION_FACES[static_cast<int>(region)];
  if (Face* face = Find(text.family, text.language, bold)) chain.push_back(face);
  // A bold chain also holds the regular face, for characters the bold one lacks. When the family
  // has no bold face both searches give the same pointer, and the count keeps it from being listed
  // twice.
  if (bold) {
    if (Face* face = Find(text.family, text.language, false);
        face != nullptr && !std::count(chain.begin(), chain.end(), face)) {
      chain.push_back(face);
    }
  }
  if (Face* face = Find(SYMBOL_FAMILY, nullptr, false)) chain.push_back(face);
  // Entries of a std::map do not move, so the returned reference stays valid when other chains are
  // added later.
  return chains_[key] = chain;
}

FontGlyphs::Face* FontGlyphs::Fallback(char32_t codePoint) {
  if (const auto found = fallbacks_.find(codePoint); found != fallbacks_.end()) return found->second;
  // Listing the fonts and their characters is slow, so it waits for the first character that no
  // chain holds and happens once.
  if (!installed_) {
    installed_.emplace();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_CHARSET, FC_COLOR, FC_SCALABLE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, fields);
    FcObjectSetDestroy(fields);
    FcPatternDestroy(pattern);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
      FcPattern* font = fonts->fonts[i];
      FcChar8* file = nullptr;
      FcCharSet* chars = nullptr;
      if (IsColour(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
          FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) {
        continue;
      }
      Candidate candidate{.file = reinterpret_cast<const char*>(file), .index = 0, .ranges = {}};
      FcPatternGetInteger(font, FC_INDEX, 0, &candidate.index);
      // Keep the character map as ranges: fontconfig's own sets die with the list.
      FcChar32 map[FC_CHARSET_MAP_SIZE];
      FcChar32 next = 0;
      for (FcChar32 base = FcCharSetFirstPage(chars, map, &next); base != FC_CHARSET_DONE;
           base = FcCharSetNextPage(chars, map, &next)) {
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
          for (int bit = 0; bit < 32; ++bit) {
            if ((map[word] & (1u << bit)) == 0) continue;
            // A page covers 256 code points in eight words of 32 bits: with base 0x400, word 1 and
            // bit 3 give 0x400 + 35 = 0x423.
            const char32_t c = base + static_cast<char32_t>(word * 32 + bit);
            // Code points arrive in ascending order, so one that directly follows the last end
            // extends that range and any other opens a new pair: 65, 66, 67, 97 becomes {65, 67,
            // 97, 97}.
            if (!candidate.ranges.empty() && candidate.ranges.back() + 1 == c) {
              candidate.ranges.back() = c;
            } else {
              candidate.ranges.push_back(c);
              candidate.ranges.push_back(c);
            }
          }
        }
      }
      installed_->push_back(std::move(candidate));
    }
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    // A stable order, so that the same character always comes from the same font.
    std::sort(installed_->begin(), installed_->end(), [](const Candidate& a, const Candidate& b) {
      return std::tie(a.file, a.index) < std::tie(b.file, b.index);
    });
  }
  Face* chosen = nullptr;
  for (const Candidate& candidate : *installed_) {
    bool has = false;
    for (std::size_t i = 0; i + 1 < candidate.ranges.size() && !has; i += 2) {
      has = candidate.ranges[i] <= codePoint && codePoint <= candidate.ranges[i + 1];
    }
    if (!has) continue;
    chosen = Open(candidate.file, candidate.index, false);
    // The face has the last word over fontconfig's character map: if it does not open or has no
    // glyph for the character, the search goes on with the next font.
    if (chosen != nullptr && FT_Get_Char_Index(chosen->face, codePoint) != 0) break;
    chosen = nullptr;
  }
  // A null result is stored too, so a character that no font has is searched for only once.
  return fallbacks_[codePoint] = chosen;
}

std::optional<Runtime::GlyphBitmap> FontGlyphs::Render(Face& face, unsigned glyphIndex, int pixelSize) {
  if (!face.SetSize(pixelSize)) return std::nullopt;
  if (FT_Load_Glyph(face.face, glyphIndex, FT_LOAD_DEFAULT) != 0) return std::nullopt;
  FT_GlyphSlot slot = face.face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
  const FT_Bitmap& bitmap = slot->bitmap;
  Runtime::GlyphBitmap glyph;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // FreeType counts the advance in 64ths of a pixel: 832 / 64 = 13 pixels.
  glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
  // A blank glyph such as a space has no pixels: coverage stays empty, the loop does not run, and
  // the advance alone carries its width.
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  for (int row = 0; row < glyph.height; ++row) {
    // Source rows lie abs(pitch) bytes apart, which can be more than the width; the copy packs
    // them tightly. A negative pitch means the buffer begins with the bottom row, so with height
    // 10 output row 0 is read from row 9.
    const int from = bitmap.pitch >= 0 ? row : glyph.height - 1 - row;
    std::memcpy(&glyph.coverage[static_cast<std::size_t>(row) * glyph.width],
                bitmap.buffer + static_cast<std::ptrdiff_t>(from) * std::abs(bitmap.pitch),
                static_cast<std::size_t>(glyph.width));
  }
  return glyph;
}

std::optional<Runtime::GlyphBitmap> FontGlyphs::Glyph(char32_t codePoint, int pixelSize, bool bold,
                                                      std::string_view language) {
  if (pixelSize <= 0) return std::nullopt;
  for (Face* face : Chain(RegionOf(language), bold)) {
    // Index 0 is FreeType's missing glyph and sends the search to the next face. The first face
    // that has the character decides the result, even when rendering it fails.
    if (const FT_UInt index = FT_Get_Char_Index(face->face, codePoint))
      return Render(*face, index, pixelSize);
  }
  if (Face* face = Fallback(codePoint)) {
    return Render(*face, FT_Get_Char_Index(face->face, codePoint), pixelSize);
  }
  return std::nullopt;
}

Runtime::FontMetrics FontGlyphs::Metrics(int pixelSize, bool bold, std::string_view language) {
  const std::vector<Face*>& chain = Chain(RegionOf(language), bold);
  // Without a usable face or size the metrics are estimated: 100 pixels gives an ascent of 88, a
  // descent of 12 and a line height of 120. A negative size counts as 0.
  if (chain.empty() || pixelSize <= 0 || !chain.front()->SetSize(pixelSize)) {
    const auto size = static_cast<float>(std::max(pixelSize, 0));
    return {.ascent = size * 0.88f, .descent = size * 0.12f, .lineHeight = size * 1.2f};
  }
  // These values are also in 64ths of a pixel. FreeType's descender is negative below the
  // baseline, so it is negated: -384 becomes a descent of 6.
  const FT_Size_Metrics& metrics = chain.front()->face->size->metrics;
  return {.ascent = static_cast<float>(metrics.ascender) / 64.0f,
          .descent = static_cast<float>(-metrics.descender) / 64.0f,
          .lineHeight = static_cast<float>(metrics.height) / 64.0f};
}

bool FontGlyphs::Usable() {
  // The letter is really drawn, not just looked up, so a font that opens but yields no pixels does
  // not pass.
  const std::optional<Runtime::GlyphBitmap> glyph = Glyph(U'A', 32, false, "en");
  return glyph && !glyph->coverage.empty();
}

std::string FontGlyphs::FontName(std::string_view language) {
  const std::vector<Face*>& chain = Chain(RegionOf(language), false);
  if (chain.empty() || chain.front()->face == nullptr || chain.front()->face->family_name == nullptr)
    return {};
  return chain.front()->face->family_name;
}

std::string FontGlyphs::TextFaceName(std::string_view language) {
  const std::vector<Face*>& chain = Chain(RegionOf(language), false);
  return chain.empty() ? std::string("none") : chain.front()->file;
}

}  // namespace Tessivar::Desktop
