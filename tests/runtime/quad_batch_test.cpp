/*
 * Checks the triangles built for polylines and the places an atlas packer hands out. The polyline
 * tests probe the geometry with points that must or must not be covered, so they do not depend on
 * how it is split into triangles.
 */
#include "runtime/render/quad_batch.h"

#include <gtest/gtest.h>

namespace Tessivar::Runtime {
namespace {

// Positive when c lies to the left of the line from a to b, seen with x right and y up; z is
// ignored.
float Cross2(Vec3 a, Vec3 b, Vec3 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Whether a point of the plane z = 0 lies in one of the triangles.
bool Covered(const QuadGeometry& g, Vec3 p) {
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const Vec3 a = g.vertices[g.indices[i]].position, b = g.vertices[g.indices[i + 1]].position,
               c = g.vertices[g.indices[i + 2]].position;
    // The point is inside unless the signs are mixed, so either winding works and a point on an
    // edge counts as covered.
    const float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    if (!(negative && positive)) return true;
  }
  return false;
}

// How far the geometry reaches out from a corner, counting only what belongs to the corner.
float Reach(const QuadGeometry& g, Vec3 corner) {
  float reach = 0;
  for (const QuadVertex& v : g.vertices) {
    const float d = glm::distance(v.position, corner);
    // The cases' other points are at least 2 away, so this leaves out the vertices at the far
    // ends.
    if (d < 1) reach = std::max(reach, d);
  }
  return reach;
}

const Vec3 VIEW{0, 0, 1};

TEST(Polyline, CornersAreJoinedWithoutGapsOrSpikes) {
  struct Case {
    const char* what;
    std::vector<Vec3> points;
    Vec3 outerCorner;  // just outside the bend, which a joint must fill
  };
  const Case cases[] = {
      {"right angle", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, {2.04f, -0.04f, 0}},
      {"gentle", {{0, 0, 0}, {2, 0, 0}, {4, 0.5f, 0}}, {2, -0.09f, 0}},
      {"hairpin", {{0, 0, 0}, {2, 0, 0}, {0, 0.3f, 0}}, {2.004f, 0, 0}},  // bevelled: no long mitre
  };
  for (const Case& c : cases) {
    QuadGeometry g;
    AppendPolyline(g, c.points, 0.2f, VIEW, {1, 1, 1, 1}, {0, 0});
    EXPECT_TRUE(Covered(g, c.outerCorner)) << c.what;
    // A full square corner reaches 0.1 * 1.414, about 0.14, from the bend.
    EXPECT_LT(Reach(g, c.points[1]), 0.3f) << c.what << ": the joint spikes out";
    // 0.09 is just inside the half width of 0.1: the joint must not narrow the segment.
    EXPECT_TRUE(Covered(g, (c.points[0] + c.points[1]) * 0.5f + Vec3(0, 0.09f, 0))) << c.what;
  }
}

TEST(Polyline, EndsAreSquareAndDegenerateInputDrawsNothingOrWhatRemains) {
  QuadGeometry g;
  AppendPolyline(g, std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, 0.5f, VIEW, {1, 1, 1, 1}, {0, 0});
  EXPECT_TRUE(Covered(g, {0.01f, 0.24f, 0}));
  EXPECT_FALSE(Covered(g, {-0.01f, 0, 0}));
  EXPECT_FALSE(Covered(g, {0.5f, 0.26f, 0}));

  // Collects three inputs without a visible direction; a triangle from any one of them fails the
  // check.
  QuadGeometry none;
  AppendPolyline(none, std::vector<Vec3>{{1, 1, 0}}, 0.5f, VIEW, {1, 1, 1, 1}, {0, 0});
  AppendPolyline(none, std::vector<Vec3>{{1, 1, 0}, {1, 1, 0}}, 0.5f, VIEW, {1, 1, 1, 1}, {0, 0});
  AppendPolyline(none, std::vector<Vec3>{{1, 1, 0}, {1, 1, 5}}, 0.5f, VIEW, {1, 1, 1, 1}, {0, 0});  // end-on
  EXPECT_TRUE(none.indices.empty());

  QuadGeometry repeated;
  AppendPolyline(repeated, std::vector<Vec3>{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 0.5f, VIEW,
                 {1, 1, 1, 1}, {0, 0});
  EXPECT_TRUE(Covered(repeated, {0.5f, 0.2f, 0}));
}

TEST(AtlasPacker, KeepsABorderAndReportsAFullPage) {
  AtlasPacker packer(100);
  const auto a = packer.Place(48, 48);
  const auto b = packer.Place(48, 48);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, glm::ivec2(1, 1));
  // Each place takes its size plus a border of 1 on both sides: 48 uses 50, so the second starts
  // at 50 + 1.
  EXPECT_EQ(*b, glm::ivec2(51, 1));
  const auto c = packer.Place(10, 10);  // no room on the first shelf: a new one above
  ASSERT_TRUE(c);
  EXPECT_EQ(*c, glm::ivec2(1, 51));
  // 99 + 2 is wider than the page of 100.
  EXPECT_FALSE(packer.Place(99, 10));
  // Beside c it needs 12 + 92 across, and on a new shelf 62 + 42 upwards: both exceed 100.
  EXPECT_FALSE(packer.Place(90, 40));
  packer.Reset();
  // 98 + 2 fills the page exactly, which works only if Reset freed all of it.
  EXPECT_EQ(packer.Place(98, 98), glm::ivec2(1, 1));
}

}  // namespace
}  // namespace Tessivar::Runtime
