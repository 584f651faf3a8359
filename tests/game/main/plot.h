// A small CPU picture of a frame's draw list, to look at the board views without a GPU: an
// orthographic view straight down or tilted up the board, meshes shaded flat with a depth buffer,
// sprites textured from their CPU images and lines as strips, layered by sorting order.
#pragma once

#include <string>

#include "runtime/draw_list.h"
#include "runtime/resources.h"

namespace Tessivar::Game::Test {

struct PlotView {
  float tiltDeg = 0;  // 0: straight down; otherwise the camera looks into the board and up it
  float halfHeight = 5;
  float centreY = 0;  // the view's centre, in its own up axis
  int width = 520;
  int height = 560;
};

// Writes a PNG; returns false when it cannot.
bool PlotDrawList(const Runtime::DrawList& list, const Runtime::Resources& resources, const PlotView& view,
                  const std::string& path);

}  // namespace Tessivar::Game::Test
