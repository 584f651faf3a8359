#include "runtime/camera_math.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Tessivar::Runtime {
namespace {

constexpr float DEG = 0.017453292f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tilted board camera: it looks along (0, sin t, cos t), into the board and up it.
Camera Tilted(float degrees, float distance, Vec3 focus) {
  Camera camera;
  camera.rotation = glm::angleAxis(-degrees * DEG, Vec3(1, 0, 0));
  camera.position = focus - distance * CameraForward(camera);
  camera.nearPlane = 1;
  camera.farPlane = 260;
  return camera;
}

TEST(CameraMath, FlatCameraIsNotMirrored) {
  Camera camera;  // at (0, 0, -10), looking along +z, half-height 5
  const float aspect = 0.5f;
  struct Case {
    Vec3 world;
    Vec3 viewport;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0.5f, 0.5f, 10}},
      {{1, 0, 0}, {0.7f, 0.5f, 10}},  // x to the right
      {{0, 5, 0}, {0.5f, 1.0f, 10}},  // y up
      {{-2.5f, -5, 3}, {0, 0, 13}},   // depth does not move a point in an orthographic view
  };
  for (const Case& c : cases) ExpectNear(WorldToViewport(camera, aspect, c.world), c.viewport);
  ExpectNear(WorldToScreen(camera, {440, 880}, {1, 0, 0}), {308, 440, 10});
}

TEST(CameraMath, TiltedCameraLooksUpTheBoardAndHeightRisesOnScreen) {
  const Camera camera = Tilted(36, 30, {0, -0.15f, 0});
  ExpectNear(camera.position, {0, -17.7836f, -24.2705f}, 1e-3f);
  ExpectNear(CameraForward(camera), {0, 0.5878f, 0.8090f});
  ExpectNear(CameraUp(camera), {0, 0.8090f, -0.5878f});
  const float aspect = 16.0f / 9;
  const Vec3 near = WorldToViewport(camera, aspect, {0, -3, 0});
  const Vec3 far = WorldToViewport(camera, aspect, {0, 3, 0});
  const Vec3 raised = WorldToViewport(camera, aspect, {0, -3, -1});
  const Vec3 right = WorldToViewport(camera, aspect, {2, -3, 0});
  EXPECT_GT(far.y, near.y);
  EXPECT_GT(raised.y, near.y);  // height is −z
  EXPECT_GT(right.x, near.x);
  EXPECT_GT(far.z, near.z);  // the far side is further from the camera
}

TEST(CameraMath, CustomProjectionWidensThePicture) {
  Camera camera = Tilted(36, 30, {0, 0, 0});
  camera.halfHeight = 4;
  const float aspect = 2;
  const float stretch = 1.5f;
  camera.customProjection = true;
  camera.projection = OrthographicProjection(-aspect * 4 / stretch, aspect * 4 / stretch, -4, 4,
                                             camera.nearPlane, camera.farPlane);
  const Vec3 stretched = WorldToViewport(camera, aspect, {2, 0, 0});
  camera.customProjection = false;
  const Vec3 plain = WorldToViewport(camera, aspect, {2, 0, 0});
  EXPECT_NEAR(stretched.x - 0.5f, (plain.x - 0.5f) * stretch, 1e-5f);
  EXPECT_NEAR(stretched.y, plain.y, 1e-5f);
}

TEST(CameraMath, ScreenMappingsInvertEachOther) {
  const Vec2 screen{1280, 720};
  for (const Camera& camera : {Camera{}, Tilted(36, 30, {0.4f, -0.2f, 0}), Tilted(10, 30, {0, 0, 0})}) {
    for (const Vec3 world : {Vec3(0, 0, 0), Vec3(3.5f, -3.5f, 0), Vec3(-4.9f, 4.9f, -0.42f)}) {
      const Vec3 s = WorldToScreen(camera, screen, world);
      ExpectNear(ScreenToWorld(camera, screen, s), world, 1e-3f);
      // The ray through the pixel passes through the point.
      const Ray ray = ScreenPointToRay(camera, screen, Vec2(s));
      const Vec3 toPoint = world - ray.origin;
      ExpectNear(ray.origin + ray.direction * glm::dot(toPoint, ray.direction), world, 1e-3f);
      ExpectNear(ray.direction, CameraForward(camera));  // orthographic: every ray is parallel
    }
  }
}

TEST(CameraMath, RayMeetsTheTouchPlaneUnderTheTappedPiece) {
  // A piece's touch surface at height 0.42 above a cell: tapping where it shows finds the cell.
  const Camera camera = Tilted(36, 30, {0, 0, 0});
  const Vec2 screen{440, 950};
  const Vec3 piece{1.5f, 2.5f, -0.42f};
  const Ray ray = ScreenPointToRay(camera, screen, Vec2(WorldToScreen(camera, screen, piece)));
  const float t = (-0.42f - ray.origin.z) / ray.direction.z;
  ExpectNear(ray.origin + t * ray.direction, piece, 1e-3f);
}

}  // namespace
}  // namespace Tessivar::Runtime
