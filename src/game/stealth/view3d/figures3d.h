// The stealth board's figures in 3D: every thief and the agent as a small toy put together from
// primitive meshes and floor sprites, with a floating label. Each figure is a table of pieces drawn
// by one loop; nothing carries over from one pass to the next.
#pragma once

#include <optional>
#include <string_view>

#include "core/stealth/stealth_state.h"
#include "game/stealth/view3d/scene3d.h"

namespace Tessivar::Game::Stealth {

Color ThiefColor(Core::ThiefType t);
std::string_view TypeTag(Core::ThiefType t);
bool SameC(const std::optional<Core::SPt>& p, int c, int r);

// The state look of a thief: ring colour, label colour and label word.
struct ThiefLook {
  Color ring;
  Color label;
  std::string_view word;
};
ThiefLook LookOf(const Core::SThief& t);

void Thief3St(Scene3D& v, const Core::SThief& t);
void AgentSt(Scene3D& v, const Core::StealthState& s);
// The extra pieces of a thief's type, around p at scale k.
void ThiefFeature(Scene3D& v, const Core::SThief& t, Vec3 p, float k, Color body, Vec3 fwd, float yaw);

}  // namespace Tessivar::Game::Stealth
