#include "runtime/resources.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

namespace Tessivar::Runtime {
namespace {

// Handles are positions + 1 and are never handed out again, so a stale handle finds nothing
// rather than someone else's data.
template <typename T>
std::uint32_t Add(std::vector<std::optional<T>>& slots, T data) {
  slots.emplace_back(std::move(data));
  return static_cast<std::uint32_t>(slots.size());
}

template <typename T>
T* Find(std::vector<std::optional<T>>& slots, std::uint32_t id) {
  if (id == 0 || id > slots.size() || !slots[id - 1]) return nullptr;
  return &*slots[id - 1];
}

template <typename T>
const T* Find(const std::vector<std::optional<T>>& slots, std::uint32_t id) {
  if (id == 0 || id > slots.size() || !slots[id - 1]) return nullptr;
  return &*slots[id - 1];
}

template <typename T>
std::size_t Live(const std::vector<std::optional<T>>& slots) {
  return static_cast<std::size_t>(
      std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s.has_value(); }));
}

// Winding. The game's frame is left-handed (x right, y up, z away from the viewer), and a front
// face is one whose corners run clockwise as the viewer sees it. In numbers: for a triangle
// (a, b, c), cross(b - a, c - a) points out of the solid. The renderer culls by this rule.

constexpr int AROUND = 32;  // segments around the y axis
constexpr float TAU = 2 * std::numbers::pi_v<float>;

// One circle of a surface of revolution: its radius and height, the normal's radial and vertical
// parts, and the texture row.
struct Ring {
  float radius;
  float y;
  float normalRadial;
  float normalY;
  float v;
};

std::uint32_t Index(const MeshData& mesh) { return static_cast<std::uint32_t>(mesh.positions.size()); }

// Sweeps rings, listed from the bottom up, around the y axis. A ring of radius 0 is a pole and
// gets one triangle per segment instead of two. The seam is doubled so that u runs 0 to 1.
void Lathe(MeshData& mesh, const std::vector<Ring>& rings) {
  const std::uint32_t first = Index(mesh);
  for (const Ring& ring : rings) {
    for (int s = 0; s <= AROUND; ++s) {
      const float angle = TAU * static_cast<float>(s) / AROUND;
      const float cs = std::cos(angle), sn = std::sin(angle);
      mesh.positions.emplace_back(ring.radius * cs, ring.y, ring.radius * sn);
      mesh.normals.emplace_back(ring.normalRadial * cs, ring.normalY, ring.normalRadial * sn);
      mesh.uvs.emplace_back(static_cast<float>(s) / AROUND, ring.v);
    }
  }
  const auto at = [first](std::size_t k, int s) {
    return first + static_cast<std::uint32_t>(k * (AROUND + 1) + static_cast<std::size_t>(s));
  };
  for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
    for (int s = 0; s < AROUND; ++s) {
      const std::uint32_t a = at(k, s), b = at(k, s + 1), c = at(k + 1, s), d = at(k + 1, s + 1);
      if (rings[k].radius > 0) mesh.triangles.insert(mesh.triangles.end(), {a, c, b});
      if (rings[k + 1].radius > 0) mesh.triangles.insert(mesh.triangles.end(), {b, c, d});
    }
  }
}

// A flat disc closing a cylinder at height y, facing up (+1) or down (-1). Texture coordinates are
// the disc seen from outside, so neither cap is mirrored.
void Cap(MeshData& mesh, float radius, float y, float facing) {
  const std::uint32_t centre = Index(mesh);
  mesh.positions.emplace_back(0, y, 0);
  mesh.normals.emplace_back(0, facing, 0);
  mesh.uvs.emplace_back(0.5f, 0.5f);
  for (int s = 0; s <= AROUND; ++s) {
    const float angle = TAU * static_cast<float>(s) / AROUND;
    const float x = radius * std::cos(angle), z = radius * std::sin(angle);
    mesh.positions.emplace_back(x, y, z);
    mesh.normals.emplace_back(0, facing, 0);
    mesh.uvs.emplace_back(0.5f + facing * x, 0.5f + z);
  }
  for (int s = 0; s < AROUND; ++s) {
    const std::uint32_t p = centre + 1 + static_cast<std::uint32_t>(s), q = p + 1;
    if (facing > 0) {
      mesh.triangles.insert(mesh.triangles.end(), {centre, q, p});
    } else {
      mesh.triangles.insert(mesh.triangles.end(), {centre, p, q});
    }
  }
}

// Rings of a half sphere of radius r centred at height cy, from latitude `from` to `to` (radians,
// -pi/2 the south pole), with `bands` steps. Poles get an exact radius of 0.
void HalfSphereRings(std::vector<Ring>& rings, float r, float cy, float from, float to, int bands, float yMin,
                     float yMax) {
  for (int k = 0; k <= bands; ++k) {
    const float lat = from + (to - from) * static_cast<float>(k) / static_cast<float>(bands);
    const bool pole = std::abs(std::abs(lat) - std::numbers::pi_v<float> / 2) < 1e-6f;
    const float cl = pole ? 0.0f : std::cos(lat), sl = pole ? (lat > 0 ? 1.0f : -1.0f) : std::sin(lat);
    const float y = cy + r * sl;
    rings.push_back(
        {.radius = r * cl, .y = y, .normalRadial = cl, .normalY = sl, .v = (y - yMin) / (yMax - yMin)});
  }
}

constexpr float HALF_PI = std::numbers::pi_v<float> / 2;

MeshData MakeCube() {
  // Each face: its outward normal and the direction that is up on it seen from outside.
  struct Face {
    Vec3 normal;
    Vec3 up;
  };
  constexpr Face FACES[] = {
      {.normal = {1, 0, 0}, .up = {0, 1, 0}}, {.normal = {-1, 0, 0}, .up = {0, 1, 0}},
      {.normal = {0, 1, 0}, .up = {0, 0, 1}}, {.normal = {0, -1, 0}, .up = {0, 0, -1}},
      {.normal = {0, 0, 1}, .up = {0, 1, 0}}, {.normal = {0, 0, -1}, .up = {0, 1, 0}},
  };
  MeshData mesh;
  for (const Face& face : FACES) {
    // Seen from outside the viewer looks along -normal; in a left-handed frame right = up x forward.
    const Vec3 right = glm::cross(face.up, -face.normal);
    const std::uint32_t first = Index(mesh);
    const Vec2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};  // clockwise from the bottom-left
    for (const Vec2& k : corners) {
      mesh.positions.push_back(0.5f * (face.normal + k.x * right + k.y * face.up));
      mesh.normals.push_back(face.normal);
      mesh.uvs.emplace_back(0.5f + 0.5f * k.x, 0.5f + 0.5f * k.y);
    }
    mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  return mesh;
}

MeshData MakeSphere() {
  std::vector<Ring> rings;
  HalfSphereRings(rings, 0.5f, 0, -HALF_PI, HALF_PI, 16, -0.5f, 0.5f);
  MeshData mesh;
  Lathe(mesh, rings);
  return mesh;
}

MeshData MakeCapsule() {
  // Two half spheres of radius 0.5 at heights -0.5 and 0.5; the band between their equators is
  // the straight part.
  std::vector<Ring> rings;
  HalfSphereRings(rings, 0.5f, -0.5f, -HALF_PI, 0, 8, -1, 1);
  HalfSphereRings(rings, 0.5f, 0.5f, 0, HALF_PI, 8, -1, 1);
  MeshData mesh;
  Lathe(mesh, rings);
  return mesh;
}

MeshData MakeCylinder() {
  MeshData mesh;
  Lathe(mesh, {{.radius = 0.5f, .y = -1, .normalRadial = 1, .normalY = 0, .v = 0},
               {.radius = 0.5f, .y = 1, .normalRadial = 1, .normalY = 0, .v = 1}});
  Cap(mesh, 0.5f, 1, 1);
  Cap(mesh, 0.5f, -1, -1);
  return mesh;
}

MeshId Builtin(Resources& resources, MeshId& cached, MeshData (*make)()) {
  if (cached == 0 || resources.Mesh(cached) == nullptr) cached = resources.CreateMesh(make());
  return cached;
}

}  // namespace

std::uint64_t Resources::NextSerial() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

TextureId Resources::CreateTexture(TextureData data) { return Add(textures_, std::move(data)); }

void Resources::UpdateTexture(TextureId id, Image image) {
  TextureData* texture = Find(textures_, id);
  if (!texture) return;
  texture->image = std::move(image);
  ++texture->version;
}

void Resources::DestroyTexture(TextureId id) {
  if (Find(textures_, id)) textures_[id - 1].reset();
}

const TextureData* Resources::Texture(TextureId id) const { return Find(textures_, id); }

SpriteId Resources::CreateSprite(SpriteData data) { return Add(sprites_, data); }

void Resources::DestroySprite(SpriteId id) {
  if (Find(sprites_, id)) sprites_[id - 1].reset();
}

const SpriteData* Resources::Sprite(SpriteId id) const { return Find(sprites_, id); }

MeshId Resources::CreateMesh(MeshData data) { return Add(meshes_, std::move(data)); }

void Resources::DestroyMesh(MeshId id) {
  if (Find(meshes_, id)) meshes_[id - 1].reset();
}

const MeshData* Resources::Mesh(MeshId id) const { return Find(meshes_, id); }

MeshId Resources::Cube() { return Builtin(*this, cube_, MakeCube); }
MeshId Resources::Sphere() { return Builtin(*this, sphere_, MakeSphere); }
MeshId Resources::Capsule() { return Builtin(*this, capsule_, MakeCapsule); }
MeshId Resources::Cylinder() { return Builtin(*this, cylinder_, MakeCylinder); }

std::size_t Resources::TextureCount() const { return Live(textures_); }
std::size_t Resources::SpriteCount() const { return Live(sprites_); }
std::size_t Resources::MeshCount() const { return Live(meshes_); }

}  // namespace Tessivar::Runtime
