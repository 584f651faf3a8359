/*
 * Checks the resource store from two sides: the life of its handles and the geometry of its
 * built-in meshes. The handle tests create, update and destroy entries in a fresh store and look
 * them up again, expecting null for a zero, unknown or destroyed handle. The geometry test runs
 * once for each row of the table at the end, which pairs a function of the store with the size and
 * volume its mesh should have. There a loop over vertices gathers the bounds, then a loop over
 * triangles gathers the volume and the directed edges.
 */
#include "runtime/resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace Tessivar::Runtime {
namespace {

TEST(Resources, HandlesFindTheirDataUntilDestroyedAndAreNeverReused) {
  Resources res;
  EXPECT_EQ(res.Texture(0), nullptr);
  EXPECT_EQ(res.Texture(5), nullptr);
  const TextureId a = res.CreateTexture({.image = Image(2, 2)});
  const TextureId b = res.CreateTexture({.image = Image(4, 1), .filter = Filter::Point});
  ASSERT_NE(a, 0u);
  ASSERT_NE(a, b);
  EXPECT_EQ(res.Texture(b)->filter, Filter::Point);
  EXPECT_EQ(res.TextureCount(), 2u);

  const std::uint32_t version = res.Texture(a)->version;
  res.UpdateTexture(a, Image(8, 8));
  EXPECT_EQ(res.Texture(a)->image.width, 8);
  // The handle stays the same through an update, so the growing version is what shows that the
  // picture behind it has changed.
  EXPECT_GT(res.Texture(a)->version, version);

  res.DestroyTexture(a);
  EXPECT_EQ(res.Texture(a), nullptr);
  res.UpdateTexture(a, Image(1, 1));  // a stale handle is ignored
  res.DestroyTexture(a);
  // Two textures were made and one was destroyed twice: the repeat must not be counted, so b alone
  // remains.
  EXPECT_EQ(res.TextureCount(), 1u);
  const TextureId c = res.CreateTexture({.image = Image(1, 1)});
  EXPECT_NE(c, a);
  EXPECT_EQ(res.Texture(a), nullptr);

  const SpriteId s = res.CreateSprite({.texture = b, .pixels = {0, 0, 4, 1}, .pixelsPerUnit = 32});
  EXPECT_EQ(res.Sprite(s)->pixelsPerUnit, 32);
  EXPECT_EQ(res.Sprite(0), nullptr);

  const MeshId m = res.CreateMesh({.positions = {{0, 0, 0}}});
  EXPECT_EQ(res.MeshCount(), 1u);
  res.DestroyMesh(m);
  EXPECT_EQ(res.Mesh(m), nullptr);
  EXPECT_EQ(res.MeshCount(), 0u);
}

TEST(Resources, PrimitivesAreMadeOnceAndMadeAgainAfterBeingDestroyed) {
  Resources res;
  const MeshId cube = res.Cube();
  EXPECT_EQ(res.Cube(), cube);
  EXPECT_NE(res.Sphere(), cube);
  res.DestroyMesh(cube);
  const MeshId again = res.Cube();
  // The store must forget a remembered primitive when its mesh is destroyed; a kept handle would
  // make Cube() return one that finds nothing.
  EXPECT_NE(again, cube);
  ASSERT_NE(res.Mesh(again), nullptr);
  EXPECT_EQ(res.Mesh(again)->triangles.size(), 36u);
}

struct Primitive {
  const char* name;
  // A pointer to member, so a row can name a shape before any store exists; the test calls it on a
  // store of its own.
  MeshId (Resources::*make)();
  float radius;  // of the widest horizontal section
  float halfHeight;
  double volume;
  double tolerance;  // share of the volume: round shapes are approximated by facets
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Primitive. Without it a failing row is printed as raw bytes.
void PrintTo(const Primitive& p, std::ostream* os) { *os << p.name; }

class PrimitiveTest : public ::testing::TestWithParam<Primitive> {};

// Closed, outward-wound, of the right size: checked through the signed volume (positive only when
// every face is wound clockwise seen from outside in the game's left-handed frame, which with the
// plain cross-product formula means cross(b - a, c - a) points outward), through edge pairing
// (each edge is walked once in each direction), and through the normals.
TEST_P(PrimitiveTest, IsAClosedSolidWoundOutward) {
  const Primitive& p = GetParam();
  Resources res;
  const MeshData& mesh = *res.Mesh((res.*p.make)());
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
  ASSERT_EQ(mesh.triangles.size() % 3, 0u);
  ASSERT_GT(mesh.triangles.size(), 0u);

  // Starts inside out, so the first vertex replaces both bounds.
  Vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    lo = glm::min(lo, mesh.positions[i]);
    hi = glm::max(hi, mesh.positions[i]);
    EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-5f);
    EXPECT_GE(mesh.uvs[i].x, 0.0f);
    EXPECT_LE(mesh.uvs[i].x, 1.0f);
    EXPECT_GE(mesh.uvs[i].y, 0.0f);
    EXPECT_LE(mesh.uvs[i].y, 1.0f);
  }
  EXPECT_NEAR(hi.y, p.halfHeight, 1e-6f);
  EXPECT_NEAR(lo.y, -p.halfHeight, 1e-6f);
  EXPECT_NEAR(hi.x, p.radius, 1e-6f);
  EXPECT_NEAR(lo.x, -p.radius, 1e-3f);
  EXPECT_NEAR(hi.z, p.radius, 1e-3f);
  EXPECT_NEAR(lo.z, -p.radius, 1e-3f);

  using Key = std::tuple<long, long, long>;
  // Edges are matched by place, not by index, because neighbouring faces may keep separate
  // vertices where normals or uvs differ. Rounding to ten-thousandths hides float noise: 0.5 and
  // 0.500001 both give 5000.
  const auto key = [](Vec3 v) {
    return Key{std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
  };
  std::map<std::pair<Key, Key>, int> edges;
  double volume = 0;
  for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
    const std::uint32_t ia = mesh.triangles[t], ib = mesh.triangles[t + 1], ic = mesh.triangles[t + 2];
    ASSERT_LT(std::max({ia, ib, ic}), mesh.positions.size());
    const Vec3 a = mesh.positions[ia], b = mesh.positions[ib], c = mesh.positions[ic];
    const Vec3 face = glm::cross(b - a, c - a);
    // This length is twice the triangle's area. Without an area there is no facing to compare with
    // the normals below.
    ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
    const Vec3 smooth = mesh.normals[ia] + mesh.normals[ib] + mesh.normals[ic];
    EXPECT_GT(glm::dot(face, smooth), 0.0f) << "triangle " << t / 3 << " faces inward";
    // Signed volume of the tetrahedron from the origin to this triangle. For the unit cube each of
    // 12 triangles gives 1/2 * 0.5 / 3 = 1/12, which adds up to 1.
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    ++edges[{key(a), key(b)}];
    ++edges[{key(b), key(c)}];
    ++edges[{key(c), key(a)}];
  }
  EXPECT_NEAR(volume, p.volume, p.volume * p.tolerance);
  for (const auto& [edge, count] : edges) {
    // A count of 2 means two triangles run along the edge in the same direction, so one of them is
    // flipped or doubled.
    ASSERT_EQ(count, 1) << "an edge walked twice the same way";
    const auto reverse = edges.find({edge.second, edge.first});
    ASSERT_NE(reverse, edges.end()) << "an open edge";
  }
}

constexpr double PI = std::numbers::pi;
// The capsule is a cylinder of height 1 with two half balls of radius 0.5: 0.785 + 0.524 = 1.309.
// The last argument turns each row's name into the end of its test name, so names must be unique
// and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Builtin, PrimitiveTest,
    ::testing::Values(Primitive{"cube", &Resources::Cube, 0.5f, 0.5f, 1.0, 1e-6},
                      Primitive{"sphere", &Resources::Sphere, 0.5f, 0.5f, PI / 6, 0.03},
                      Primitive{"capsule", &Resources::Capsule, 0.5f, 1.0f, PI * 0.25 + PI / 6, 0.03},
                      Primitive{"cylinder", &Resources::Cylinder, 0.5f, 1.0f, PI * 0.25 * 2, 0.03}),
    [](const ::testing::TestParamInfo<Primitive>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace Tessivar::Runtime
