// Textures, sprites and meshes as the game creates them. Each keeps its CPU data, so the renderer
// can upload it lazily and rebuild everything after a lost GPU context.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/image.h"
#include "runtime/math.h"

namespace Tessivar::Runtime {

struct TextureData {
  Image image;
  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Clamp;
  std::uint32_t version = 1;  // raised on every change, so the renderer re-uploads
};

// A region of a texture shown as a quad: pixels (x, y from the bottom), pivot as a share of the
// region, pixels per world unit, and nine-slice borders in pixels (left, bottom, right, top).
struct SpriteData {
  TextureId texture = 0;
  Rect pixels;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  std::array<float, 4> border{0, 0, 0, 0};
};

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> triangles;  // three indices a triangle, clockwise seen from the front
};

class Resources {
 public:
  TextureId CreateTexture(TextureData data);
  void UpdateTexture(TextureId id, Image image);
  void DestroyTexture(TextureId id);
  const TextureData* Texture(TextureId id) const;

  SpriteId CreateSprite(SpriteData data);
  void DestroySprite(SpriteId id);
  const SpriteData* Sprite(SpriteId id) const;

  MeshId CreateMesh(MeshData data);
  void DestroyMesh(MeshId id);
  const MeshData* Mesh(MeshId id) const;

  // The built-in primitives: a unit cube, a sphere of diameter 1, a capsule and a cylinder of
  // diameter 1 and height 2, each centred on the origin with its axis along y, with normals and
  // texture coordinates, and wound like every mesh: clockwise seen from outside.
  MeshId Cube();
  MeshId Sphere();
  MeshId Capsule();
  MeshId Cylinder();

  // Unique to this object in the process, so that an id remembered for one Resources is never taken
  // for one of another that happens to live at the same address.
  std::uint64_t Serial() const { return serial_; }

  std::size_t TextureCount() const;
  std::size_t SpriteCount() const;
  std::size_t MeshCount() const;

 private:
  std::vector<std::optional<TextureData>> textures_;
  std::vector<std::optional<SpriteData>> sprites_;
  std::vector<std::optional<MeshData>> meshes_;
  MeshId cube_ = 0, sphere_ = 0, capsule_ = 0, cylinder_ = 0;
  std::uint64_t serial_ = NextSerial();
  static std::uint64_t NextSerial();
};

}  // namespace Tessivar::Runtime
