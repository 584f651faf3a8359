// Sprites and lines in batches over the atlas, by sorting order then call order, depth-tested but
// writing no depth.
#include <algorithm>

#include "runtime/camera_math.h"
#include "runtime/render/renderer_impl.h"

namespace Tessivar::Runtime {

namespace {

struct Item {
  int order;
  std::uint32_t called;    // the draws' own call order; equal (0) when nobody stamped them
  std::uint32_t sequence;  // sprites first, then lines, each in list order
};

// The sprites and lines of one part of the layers, the floor's decals or everything above them, in the
// order they are drawn.
std::vector<Item> LayerItems(const DrawList& list, bool decals) {
  std::vector<Item> items;
  items.reserve(list.sprites.size() + list.lines.size());
  auto inPart = [&](int layer) { return (layer <= list.decalMaxOrder) == decals; };
  for (std::size_t i = 0; i < list.sprites.size(); ++i) {
    if (!inPart(list.sprites[i].order)) continue;
    items.push_back({list.sprites[i].order, list.sprites[i].sequence, static_cast<std::uint32_t>(i)});
  }
  for (std::size_t i = 0; i < list.lines.size(); ++i) {
    if (!inPart(list.lines[i].order)) continue;
    items.push_back(
        {list.lines[i].order, list.lines[i].sequence, static_cast<std::uint32_t>(list.sprites.size() + i)});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.called < b.called;
  });
  return items;
}

}  // namespace

void Renderer::Impl::SpritePass(const DrawList& list, const Resources& resources, const Mat4& viewProjection,
                                bool decals) {
  const std::vector<Item> items = LayerItems(list, decals);
  // Set before the batch fills: a full atlas page draws it part way (FlushSprites).
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  EnableBlendOver();
  spriteViewProjection = viewProjection;
  quads.Clear();
  runs.clear();
  const Vec3 view = CameraForward(list.camera);
  for (const Item& item : items) {
    if (item.sequence < list.sprites.size()) {
      AppendSprite(list.sprites[item.sequence], resources);
    } else {
      AppendLine(list, list.lines[item.sequence - list.sprites.size()], view);
    }
  }
  FlushSprites();
}

void Renderer::Impl::FlushSprites() {
  stats.spriteBatches += DrawQuads(spriteViewProjection, false);
  quads.Clear();
  runs.clear();
}

void Renderer::Impl::AppendSprite(const SpriteDraw& draw, const Resources& resources) {
  const SpriteData* sprite = resources.Sprite(draw.sprite);
  if (!sprite) return;
  const TextureData* texture = resources.Texture(sprite->texture);
  if (!texture) return;
  const SpritePicture picture = Picture(resources, sprite->texture, *texture);
  const Rect& px = sprite->pixels;
  const Vec2 size = Vec2(px.width, px.height) / sprite->pixelsPerUnit;
  const Vec2 low = -sprite->pivot * size * draw.scale;
  const Vec2 high = (1.0f - sprite->pivot) * size * draw.scale;
  const Vec3 corners[4] = {
      draw.position + draw.rotation * Vec3(low.x, low.y, 0),
      draw.position + draw.rotation * Vec3(high.x, low.y, 0),
      draw.position + draw.rotation * Vec3(high.x, high.y, 0),
      draw.position + draw.rotation * Vec3(low.x, high.y, 0),
  };
  const Vec2 uvLow = picture.uvOrigin + Vec2(px.x, px.y) * picture.uvScale;
  const Vec2 uvHigh = picture.uvOrigin + Vec2(px.x + px.width, px.y + px.height) * picture.uvScale;
  const Vec2 uvs[4] = {uvLow, {uvHigh.x, uvLow.y}, uvHigh, {uvLow.x, uvHigh.y}};
  Vec4 uvBox = ANY_UV;
  if (picture.texture == atlas) {
    // Half a texel in from the rectangle's edge, where filtering reads no texel outside it.
    const Vec2 inset = 0.5f * picture.uvScale;
    const Vec2 inner = uvLow + inset;
    uvBox = Vec4(inner, glm::max(inner, uvHigh - inset));
  }
  BeginRun(picture.texture, false, {});
  AppendQuad(quads, corners, uvs, draw.color, uvBox);
  EndRun();
}

// In the atlas when it fits there, else in a texture of its own.
SpritePicture Renderer::Impl::Picture(const Resources& resources, TextureId id, const TextureData& texture) {
  if (const std::optional<AtlasEntry> entry = InAtlas(resources, id)) {
    const float page = static_cast<float>(packer.Size());
    return {atlas, Vec2(1.0f / page), Vec2(entry->corner) / page};
  }
  const GLuint own = Texture(resources, id);
  return {own, 1.0f / Vec2(texture.image.width, texture.image.height), Vec2(0)};
}

void Renderer::Impl::AppendLine(const DrawList& list, const LineDraw& line, const Vec3& view) {
  if (line.firstPoint + line.pointCount > list.linePoints.size()) return;
  BeginRun(atlas, false, {});
  AppendPolyline(quads, std::span(list.linePoints).subspan(line.firstPoint, line.pointCount), line.width,
                 view, line.color, whiteUv);
  EndRun();
}

}  // namespace Tessivar::Runtime
