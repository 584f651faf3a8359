// The camera's matrices and its mappings between the world, the viewport (0 … 1 from the
// bottom-left) and the screen (pixels from the bottom-left). Pure arithmetic: no GPU needed, so
// touch handling and camera fitting work the same in tests.
//
// Frames: the world is left-handed (x right, y up, z away from the viewer). View space is the
// camera's own frame of the same handedness: x right, y up, z along the view. A projection maps view
// space to clip space with depth −1 at the near plane and +1 at the far plane.
#pragma once

#include "runtime/draw_list.h"
#include "runtime/math.h"

namespace Tessivar::Runtime {

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length
};

Vec3 CameraForward(const Camera& camera);  // rotation × (0, 0, 1)
Vec3 CameraUp(const Camera& camera);       // rotation × (0, 1, 0)

// World to view space.
Mat4 ViewMatrix(const Camera& camera);
// An orthographic projection of the box [left, right] × [bottom, top] × [near, far] in view space.
Mat4 OrthographicProjection(float left, float right, float bottom, float top, float nearPlane,
                            float farPlane);
// The camera's own orthographic projection for a screen of that aspect (width / height), or its
// custom one when it has one.
Mat4 ProjectionMatrix(const Camera& camera, float aspect);
Mat4 ViewProjection(const Camera& camera, float aspect);

// x and y in viewport units, z the distance in front of the camera along its view (world units).
Vec3 WorldToViewport(const Camera& camera, float aspect, Vec3 world);
// x and y in pixels, z as above.
Vec3 WorldToScreen(const Camera& camera, Vec2 screenSize, Vec3 world);
// The world point at screen pixel (x, y) and distance z in front of the camera.
Vec3 ScreenToWorld(const Camera& camera, Vec2 screenSize, Vec3 screen);
// The ray from the near plane through a screen pixel.
Ray ScreenPointToRay(const Camera& camera, Vec2 screenSize, Vec2 screen);

}  // namespace Tessivar::Runtime
