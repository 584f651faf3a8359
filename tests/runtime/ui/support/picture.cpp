/*
 * Finds fonts through fontconfig, rasterises their glyphs with FreeType, and blends UI quads into
 * an RGBA image on the CPU. Glyph and Metrics draw on one cache of faces in Fonts, filled on first
 * use and freed with the object; as they share the faces, both set the pixel size before reading
 * anything. Paint needs no fonts: it sorts quads, samples their textures and blends in floating
 * point, and its image can go to WritePng.
 */
#include "picture.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <stb/stb_image_write.h>

namespace Tessivar::Runtime::Testing {

struct FontGlyphs::Fonts {
  FT_Library library = nullptr;
  // A pattern that gave no face is kept as null, so it is not looked up again and readers must
  // expect null entries.
  std::map<std::string, FT_Face> faces;  // by fontconfig pattern

  FT_Face Face(const std::string& pattern) {
    const auto it = faces.find(pattern);
    if (it != faces.end()) return it->second;
    FT_Face face = nullptr;
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    // fontconfig returns its closest match, so the face may belong to another family than the one
    // named.
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcChar8* file = nullptr;
    int index = 0;
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(found, FC_INDEX, 0, &index);
      if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) face = nullptr;
    }
    // The file name belongs to this pattern, which therefore has to outlive the FT_New_Face call.
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(want);
    faces[pattern] = face;
    return face;
  }

  std::vector<FT_Face> Chain(bool bold, std::string_view language) {
    // Matched by prefix: "zh-TW" gives SC, while an empty or unlisted language gives JP.
    const std::string region = language.starts_with("ko") ? "KR" : language.starts_with("zh") ? "SC" : "JP";
    std::vector<FT_Face> chain;
    if (FT_Face f = Face("Noto Sans CJK " + region + (bold ? ":weight=bold" : ""))) chain.push_back(f);
    if (FT_Face f = Face("Symbola")) chain.push_back(f);
    return chain;
  }
};

FontGlyphs::FontGlyphs() : fonts_(std::make_unique<Fonts>()) {
  FcInit();
  FT_Init_FreeType(&fonts_->library);
}

FontGlyphs::~FontGlyphs() {
  // Faces go before the library, because FT_Done_FreeType frees those still open and they would
  // then be released twice.
  for (auto& [pattern, face] : fonts_->faces) {
    if (face) FT_Done_Face(face);
  }
  FT_Done_FreeType(fonts_->library);
}

bool FontGlyphs::Usable() const { return !fonts_->Chain(false, "ja").empty(); }

std::optional<GlyphBitmap> FontGlyphs::Glyph(char32_t codePoint, int pixelSize, bool bold,
                                             std::string_view language) {
  for (FT_Face face : fonts_->Chain(bold, language)) {
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 means this font lacks the character, so the next face is tried.
    if (index == 0) continue;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    GlyphBitmap g;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // FreeType counts in 64ths of a pixel: 640 is an advance of 10.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    // Rows are copied one at a time because the pitch may differ from the width, and copied at all
    // because the next glyph loaded into this face overwrites the slot.
    for (int row = 0; row < g.height; ++row) {
      std::copy_n(slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch, g.width,
                  g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.width);
    }
    return g;
  }
  return std::nullopt;
}

FontMetrics FontGlyphs::Metrics(int pixelSize, bool bold, std::string_view language) {
  const std::vector<FT_Face> chain = fonts_->Chain(bold, language);
  if (chain.empty()) return {};
  // Only the first face is measured, even for text whose glyphs come from the fallback. FreeType's
  // descender is negative below the baseline, hence the changed sign.
  FT_Face face = chain.front();
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  const FT_Size_Metrics& m = face->size->metrics;
  return {.ascent = static_cast<float>(m.ascender) / 64.0f,
          .descent = static_cast<float>(-m.descender) / 64.0f,
          .lineHeight = static_cast<float>(m.height) / 64.0f};
}

namespace {

Color Sample(const Image& image, float u, float v) {
  const float x = u * static_cast<float>(image.width) - 0.5f;
  const float y = v * static_cast<float>(image.height) - 0.5f;
  // Texel centres lie at halves, so in an image 4 wide u = 0.5 gives x = 1.5, an even mix of
  // texels 1 and 2. At u = 0, x is -0.5; floor gives -1, which clamps to texel 0, where a plain
  // cast would give 0 and a negative weight.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int px, int py) {
    px = std::clamp(px, 0, image.width - 1);
    py = std::clamp(py, 0, image.height - 1);
    const std::uint8_t* p = image.At(px, py);
    return Color{p[0], p[1], p[2], p[3]} / 255.0f;
  };
  return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx),
                  fy);
}

}  // namespace

Image Paint(const std::vector<UiQuad>& quads, const Resources& resources, int width, int height,
            Color background) {
  std::vector<Color> pixels(static_cast<std::size_t>(width) * height, background);
  std::vector<const UiQuad*> order;
  for (const UiQuad& q : quads) order.push_back(&q);
  // Stable, so quads of equal canvasOrder stay in call order.
  std::stable_sort(order.begin(), order.end(),
                   [](const UiQuad* a, const UiQuad* b) { return a->canvasOrder < b->canvasOrder; });
  for (const UiQuad* q : order) {
    const TextureData* texture = q->texture ? resources.Texture(q->texture) : nullptr;
    // A pixel is painted when its centre lies in the rectangle, left edge included and right edge
    // not: x = 10.5 with width 2 covers pixels 10 and 11. Quads sharing an edge thus neither
    // overlap nor leave a gap, and one of zero size never reaches the divisions below.
    const int x0 = std::max(0, static_cast<int>(std::ceil(q->rect.x - 0.5f)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(q->rect.x + q->rect.width - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(q->rect.y - 0.5f)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(q->rect.y + q->rect.height - 0.5f)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        Color c = q->color;
        if (texture) {
          const float u = q->uv.x + (static_cast<float>(x) + 0.5f - q->rect.x) / q->rect.width * q->uv.width;
          const float v =
              q->uv.y + (static_cast<float>(y) + 0.5f - q->rect.y) / q->rect.height * q->uv.height;
          const Color t = Sample(texture->image, u, v);
          // An alphaOnly texture holds coverage in its first channel, which scales the alpha and
          // leaves the colour alone.
          c = q->alphaOnly ? Color{c.x, c.y, c.z, c.w * t.x} : c * t;
        }
        Color& dst = pixels[static_cast<std::size_t>(y) * width + x];
        dst = Color{Vec3(c) * c.w + Vec3(dst) * (1 - c.w), c.w + dst.w * (1 - c.w)};
      }
    }
  }
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color c = glm::clamp(pixels[static_cast<std::size_t>(y) * width + x], Color{0}, Color{1});
      std::uint8_t* p = image.At(x, y);
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255));
    }
  }
  return image;
}

std::string WritePng(const Image& image, const std::string& name) {
  std::filesystem::create_directories("pictures");
  const std::string path = std::filesystem::absolute("pictures/" + name).string();
  // PNG rows run from the top; ours from the bottom.
  stbi_flip_vertically_on_write(1);
  // The last argument is the row stride in bytes, four per pixel with no padding.
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0)
    return {};
  return path;
}

}  // namespace Tessivar::Runtime::Testing
