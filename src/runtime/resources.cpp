#include "runtime/resources.h"

#include <cmath>
#include <numbers>

namespace Tessivar::Runtime {

namespace {

template <typename T>
std::uint32_t Append(std::vector<std::optional<T>>& table, T data) {
  table.push_back(std::move(data));
  return static_cast<std::uint32_t>(table.size());  // ids are never reused
}

template <typename T>
const T* Lookup(const std::vector<std::optional<T>>& table, std::uint32_t id) {
  if (id == 0 || id > table.size() || !table[id - 1]) return nullptr;
  return &*table[id - 1];
}

// Builds meshes face by face; every triangle is turned to be clockwise seen from its outside, the
// side its vertex normals point to.
struct MeshBuilder {
  MeshData mesh;

  std::uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = mesh.positions[a];
    const Vec3 facing = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    const Vec3 outside = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(facing, outside) < 0) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
  }

  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A surface of revolution about y: `ring(t)` gives (radius, height, normal radial part, normal y)
  // for t from 0 (bottom) to 1 (top).
  template <typename Profile>
  void Revolve(int sides, int rings, Profile profile) {
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int j = 0; j <= rings; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(rings);
      const Vec4 p = profile(t);
      for (int i = 0; i <= sides; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(sides);
        const float angle = u * 2 * std::numbers::pi_v<float>;
        const float cx = std::cos(angle), cz = std::sin(angle);
        Vertex({p.x * cx, p.y, p.x * cz}, glm::normalize(Vec3{p.z * cx, p.w, p.z * cz}), {u, t});
      }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(sides + 1);
    for (int j = 0; j < rings; ++j) {
      for (int i = 0; i < sides; ++i) {
        const std::uint32_t a =
            first + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
        const std::uint32_t c = a + stride;
        // Skip the collapsed triangles at a pole.
        const bool bottomPole = profile(static_cast<float>(j) / static_cast<float>(rings)).x == 0;
        const bool topPole = profile(static_cast<float>(j + 1) / static_cast<float>(rings)).x == 0;
        if (!bottomPole) Triangle(a, a + 1, c + 1);
        if (!topPole) Triangle(a, c + 1, c);
      }
    }
  }

  void Disc(float y, float radius, float normalY, int sides) {
    const std::uint32_t centre = Vertex({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int i = 0; i <= sides; ++i) {
      const float angle = static_cast<float>(i) / static_cast<float>(sides) * 2 * std::numbers::pi_v<float>;
      const float cx = std::cos(angle), cz = std::sin(angle);
      Vertex({radius * cx, y, radius * cz}, {0, normalY, 0}, {0.5f + 0.5f * cx, 0.5f + 0.5f * cz});
    }
    for (int i = 0; i < sides; ++i) {
      Triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
    }
  }
};

constexpr int SIDES = 24;

MeshData MakeCube() {
  MeshBuilder b;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {-1.0f, 1.0f}) {
      const Vec3 n = axes[axis] * sign;
      const Vec3 u = axes[(axis + 1) % 3] * 0.5f;
      const Vec3 v = axes[(axis + 2) % 3] * 0.5f;
      const Vec3 c = n * 0.5f;
      b.Quad(b.Vertex(c - u - v, n, {0, 0}), b.Vertex(c + u - v, n, {1, 0}), b.Vertex(c + u + v, n, {1, 1}),
             b.Vertex(c - u + v, n, {0, 1}));
    }
  }
  return std::move(b.mesh);
}

MeshData MakeSphere() {
  MeshBuilder b;
  b.Revolve(SIDES, SIDES / 2, [](float t) {
    const float phi = (t - 0.5f) * std::numbers::pi_v<float>;
    const float r = t == 0 || t == 1 ? 0 : std::cos(phi);
    return Vec4{0.5f * r, 0.5f * std::sin(phi), r, std::sin(phi)};
  });
  return std::move(b.mesh);
}

MeshData MakeCapsule() {
  MeshBuilder b;
  constexpr int CAP_RINGS = 8;
  constexpr int RINGS = 2 * CAP_RINGS + 1;
  b.Revolve(SIDES, RINGS, [](float t) {
    // Rings 0..CAP_RINGS trace the lower half-sphere, the last CAP_RINGS the upper one.
    const float ring = t * RINGS;
    float phi, centre;
    if (ring <= CAP_RINGS) {
      phi = (ring / CAP_RINGS - 1) * std::numbers::pi_v<float> / 2;
      centre = -0.5f;
    } else {
      phi = (ring - CAP_RINGS - 1) / CAP_RINGS * std::numbers::pi_v<float> / 2;
      centre = 0.5f;
    }
    const float r = t == 0 || t == 1 ? 0 : std::cos(phi);
    return Vec4{0.5f * r, centre + 0.5f * std::sin(phi), r, std::sin(phi)};
  });
  return std::move(b.mesh);
}

MeshData MakeCylinder() {
  MeshBuilder b;
  b.Revolve(SIDES, 1, [](float t) { return Vec4{0.5f, 2 * t - 1, 1, 0}; });
  b.Disc(1, 0.5f, 1, SIDES);
  b.Disc(-1, 0.5f, -1, SIDES);
  return std::move(b.mesh);
}

}  // namespace

TextureId Resources::CreateTexture(TextureData data) { return Append(textures_, std::move(data)); }

void Resources::UpdateTexture(TextureId id, Image image) {
  if (id == 0 || id > textures_.size() || !textures_[id - 1]) return;
  TextureData& texture = *textures_[id - 1];
  texture.image = std::move(image);
  texture.version += 1;
}

void Resources::DestroyTexture(TextureId id) {
  if (id != 0 && id <= textures_.size()) textures_[id - 1].reset();
}

const TextureData* Resources::Texture(TextureId id) const { return Lookup(textures_, id); }

SpriteId Resources::CreateSprite(SpriteData data) { return Append(sprites_, data); }

const SpriteData* Resources::Sprite(SpriteId id) const { return Lookup(sprites_, id); }

MeshId Resources::CreateMesh(MeshData data) { return Append(meshes_, std::move(data)); }

void Resources::DestroyMesh(MeshId id) {
  if (id == 0 || id > meshes_.size()) return;
  // The built-in meshes are shared by everyone and stay.
  if (id == cube_ || id == sphere_ || id == capsule_ || id == cylinder_) return;
  meshes_[id - 1].reset();
}

const MeshData* Resources::Mesh(MeshId id) const { return Lookup(meshes_, id); }

MeshId Resources::Cube() { return cube_ ? cube_ : (cube_ = CreateMesh(MakeCube())); }
MeshId Resources::Sphere() { return sphere_ ? sphere_ : (sphere_ = CreateMesh(MakeSphere())); }
MeshId Resources::Capsule() { return capsule_ ? capsule_ : (capsule_ = CreateMesh(MakeCapsule())); }
MeshId Resources::Cylinder() { return cylinder_ ? cylinder_ : (cylinder_ = CreateMesh(MakeCylinder())); }

std::size_t Resources::TextureCount() const {
  std::size_t n = 0;
  for (const auto& t : textures_) n += t.has_value();
  return n;
}

std::size_t Resources::MeshCount() const {
  std::size_t n = 0;
  for (const auto& m : meshes_) n += m.has_value();
  return n;
}

}  // namespace Tessivar::Runtime
