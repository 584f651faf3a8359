// A small CPU plot of a draw list seen straight from above: sprites sampled from their textures,
// lines as thick segments, meshes as their footprints (lowest tops first) over the floor decals.
// Enough to look at a flat layout before a GPU renderer is at hand.
#pragma once

#include <string>

#include "runtime/draw_list.h"
#include "runtime/image.h"
#include "runtime/resources.h"

namespace Tessivar::Game::Testing {

// World x and y from -halfExtent to +halfExtent, `pixelsPerUnit` pixels a unit; rows from the bottom.
Runtime::Image PlotTopDown(const Runtime::DrawList& list, const Runtime::Resources& resources,
                           float halfExtent, int pixelsPerUnit, Runtime::Color background);
bool WritePng(const Runtime::Image& image, const std::string& path);

}  // namespace Tessivar::Game::Testing
