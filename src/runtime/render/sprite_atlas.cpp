// The atlas page that holds the smooth, clamped sprite pictures, so that sprites and lines of many
// pictures go out in one draw. It starts with a white block for lines.
#include <algorithm>

#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

void Renderer::Impl::CreateAtlas() {
  const int size = packer.Size();
  atlas = New(glGenTextures);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetFilter(GL_LINEAR);
  SetWrap(GL_CLAMP_TO_EDGE);
  const glm::ivec2 corner = RestartAtlasPage();
  TextureData whiteBlock;
  whiteBlock.image = Image(2, 2);
  std::fill(whiteBlock.image.rgba.begin(), whiteBlock.image.rgba.end(), 255);
  UploadToAtlas(whiteBlock, corner);
  whiteUv = (Vec2(corner) + 1.0f) / static_cast<float>(size);
}

// An empty page but for the white block's place, placed first so it is the same on every page.
glm::ivec2 Renderer::Impl::RestartAtlasPage() {
  packer.Reset();
  atlasEntries.clear();
  return *packer.Place(2, 2);
}

void Renderer::Impl::UploadToAtlas(const TextureData& texture, glm::ivec2 corner) {
  // Copy with the outermost pixels repeated one further, so filtering at the edge stays inside.
  const Image& image = texture.image;
  const int w = image.width + 2, h = image.height + 2;
  scratch.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - 1, 0, image.height - 1);
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(x - 1, 0, image.width - 1);
      std::copy_n(image.At(sx, sy), 4, &scratch[(static_cast<std::size_t>(y) * w + x) * 4]);
    }
  }
  glBindTexture(GL_TEXTURE_2D, atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x - 1, corner.y - 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                  scratch.data());
}

std::optional<AtlasEntry> Renderer::Impl::InAtlas(const Resources& resources, TextureId id) {
  const TextureData* data = resources.Texture(id);
  // Point-filtered or repeating pictures keep their own texture.
  if (!data || data->filter != Filter::Bilinear || data->wrap != Wrap::Clamp) return std::nullopt;
  const glm::ivec2 size{data->image.width, data->image.height};
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  auto found = atlasEntries.find(id);
  if (found != atlasEntries.end() && found->second.size == size) {
    if (found->second.version != data->version) {
      UploadToAtlas(*data, found->second.corner);
      found->second.version = data->version;
    }
    return found->second;
  }
  std::optional<glm::ivec2> corner = packer.Place(size.x, size.y);
  if (!corner) {
    // Full: draw what the pass has queued from the page before it is overwritten, then start it
    // again; pictures still in use come back as they are asked for.
    FlushSprites();
    RestartAtlasPage();
    corner = packer.Place(size.x, size.y);
    if (!corner) return std::nullopt;
  }
  UploadToAtlas(*data, *corner);
  return atlasEntries[id] = AtlasEntry{data->version, *corner, size};
}

}  // namespace Tessivar::Runtime
