/*
 * Builds the camera's view and projection matrices and uses them in both directions: from the
 * world to the viewport and the screen, and back through the inverse of the combined matrix.
 * WorldToScreen returns the distance along the camera's view as z, not the clip depth, and
 * ScreenToWorld expects that same distance, so the result of one can be fed to the other.
 */
#include "runtime/camera_math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Tessivar::Runtime {

namespace {

// A screen without height counts as square, which avoids a division by zero.
float AspectOf(Vec2 screenSize) { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f; }

// The world point at a position in normalised device coordinates.
Vec3 Unproject(const Camera& camera, float aspect, Vec2 ndc, float ndcDepth) {
  const Mat4 inverse = glm::inverse(ViewProjection(camera, aspect));
  const Vec4 p = inverse * Vec4(ndc, ndcDepth, 1);
  // The camera's own orthographic projection leaves w at 1, but a custom perspective one does not.
  return Vec3(p) / p.w;
}

}  // namespace

Vec3 CameraForward(const Camera& camera) { return camera.rotation * Vec3(0, 0, 1); }
Vec3 CameraUp(const Camera& camera) { return camera.rotation * Vec3(0, 1, 0); }

Mat4 ViewMatrix(const Camera& camera) {
  // The camera's frame is the world's frame turned and moved, so the view is its inverse.
  const Mat4 rotation = glm::mat4_cast(glm::conjugate(camera.rotation));
  // The translation applies first, then the turn. The conjugate equals the inverse only for a unit
  // quaternion, so the camera's rotation must be normalised.
  return glm::translate(rotation, -camera.position);
}

Mat4 OrthographicProjection(float left, float right, float bottom, float top, float nearPlane,
                            float farPlane) {
  // glm indexes the column first, so m[3] holds the offsets. With near 0 and far 10, depth 0 maps
  // to -1 and depth 10 to 1. Opposite sides of the box must differ.
  Mat4 m(1);
  m[0][0] = 2 / (right - left);
  m[1][1] = 2 / (top - bottom);
  m[2][2] = 2 / (farPlane - nearPlane);  // +z is away from the viewer: no sign flip
  m[3][0] = -(right + left) / (right - left);
  m[3][1] = -(top + bottom) / (top - bottom);
  m[3][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return m;
}

Mat4 ProjectionMatrix(const Camera& camera, float aspect) {
  if (camera.customProjection) return camera.projection;
  const float h = camera.halfHeight;
  // A half height of 5 at aspect 0.5 shows a box 5 wide and 10 high.
  return OrthographicProjection(-aspect * h, aspect * h, -h, h, camera.nearPlane, camera.farPlane);
}

Mat4 ViewProjection(const Camera& camera, float aspect) {
  return ProjectionMatrix(camera, aspect) * ViewMatrix(camera);
}

Vec3 WorldToViewport(const Camera& camera, float aspect, Vec3 world) {
  const Vec4 clip = ViewProjection(camera, aspect) * Vec4(world, 1);
  const Vec3 ndc = Vec3(clip) / clip.w;
  // Measured in world units whatever the projection, and negative behind the camera.
  const float depth = glm::dot(world - camera.position, CameraForward(camera));
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

Vec3 WorldToScreen(const Camera& camera, Vec2 screenSize, Vec3 world) {
  const Vec3 v = WorldToViewport(camera, AspectOf(screenSize), world);
  return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

Ray ScreenPointToRay(const Camera& camera, Vec2 screenSize, Vec2 screen) {
  const float aspect = AspectOf(screenSize);
  const Vec2 ndc = screen / screenSize * 2.0f - 1.0f;
  const Vec3 nearPoint = Unproject(camera, aspect, ndc, -1);
  const Vec3 farPoint = Unproject(camera, aspect, ndc, 1);
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 ScreenToWorld(const Camera& camera, Vec2 screenSize, Vec3 screen) {
  const Ray ray = ScreenPointToRay(camera, screenSize, Vec2(screen));
  // Walk along the ray to the plane at distance z in front of the camera.
  const Vec3 forward = CameraForward(camera);
  const float along = glm::dot(ray.direction, forward);
  const float start = glm::dot(ray.origin - camera.position, forward);
  // The distance still to go is divided by the ray's progress along the view: from 1 to 5 at 0.8
  // takes a step of 5. A ray parallel to the plane never reaches it, so its origin is returned.
  const float t = along != 0 ? (screen.z - start) / along : 0;
  return ray.origin + ray.direction * t;
}

}  // namespace Tessivar::Runtime
