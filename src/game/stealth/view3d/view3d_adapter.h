// Joins the 3D board view to the stealth screen, which asks for one when the 3D view is on.
#pragma once

#include <memory>

#include "game/stealth/stealth_controller.h"

namespace Tessivar::Game::Stealth {

std::unique_ptr<StealthView3D> MakeView3D(Runtime::Context& context);

}  // namespace Tessivar::Game::Stealth
