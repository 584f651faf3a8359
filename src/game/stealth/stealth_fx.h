// The stealth screen's event effects: the sounds of each rules event, particle bursts and floor
// rings, the shot in flight, a thrown rock, the screen flash and punch, and the press flash of the
// direction buttons. This holds their state and steps it; the 3D view draws it. The flat view
// shows none of it but the sounds and the press flash.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/stealth/stealth_state.h"
#include "game/stealth/stealth_audio.h"
#include "runtime/context.h"
#include "runtime/math.h"
#include "runtime/ui/node.h"

namespace Tessivar::Game::Stealth {

using Runtime::Color;
using Runtime::Vec3;

namespace Palettes {
constexpr std::array<Color, 3> Gold = {{{1, 0.82f, 0.25f, 1}, {1, 0.55f, 0.24f, 1}, {1, 0.94f, 0.70f, 1}}};
constexpr std::array<Color, 3> Trap = {{{1, 0.40f, 0.35f, 1}, {1, 0.70f, 0.30f, 1}, {1, 1, 1, 1}}};
constexpr std::array<Color, 2> Red = {{{1, 0.32f, 0.32f, 1}, {1, 0.60f, 0.40f, 1}}};
constexpr std::array<Color, 3> Boom = {
    {{1, 0.65f, 0.20f, 1}, {1, 0.35f, 0.15f, 1}, {0.50f, 0.45f, 0.40f, 1}}};
constexpr std::array<Color, 2> Dust = {{{0.72f, 0.66f, 0.55f, 1}, {0.85f, 0.80f, 0.70f, 1}}};
constexpr std::array<Color, 2> Cool = {{{0.50f, 0.80f, 1, 1}, {0.75f, 0.90f, 1, 1}}};
}  // namespace Palettes

struct FxP {
  float bx = 0, by = 0;  // on the floor plane
  float elev = 0;
  float vx = 0, vy = 0, ve = 0;
  float life = 0;
  float life0 = 0.85f;
  float size = 0;
  Color col{1};
};

struct FxRing {
  float bx = 0, by = 0;
  float t = 0;
  Color col{1};
};

class StealthFx {
 public:
  StealthFx(Runtime::Context& context, StealthAudio& audio, bool use3D)
      : context_(context), audio_(audio), use3D_(use3D) {}

  // The sound and effect of one rules event.
  void FxFor(const Core::SEv& e, const Core::StealthState& s);
  // n particles at a cell in colours drawn from `cols`, and a ring when `ring` > 0; nothing in the
  // flat view. Each particle draws from the engine's random value, which the rules also use.
  void BurstSt(int c, int r, std::span<const Color> cols, int n, float ring);
  // Takes the cells of the shot about to be fired, before the rules change the board.
  void ShootFx(std::string_view wpn, const Core::StealthState& s);
  void FlashSt(float amt, Color col);
  void PunchSt(float amt);
  void RockFlyFx(int c, int r, const Core::StealthState& s);
  void StepFx(float dt);
  bool FxActive() const;

  void DirPressFx(Runtime::UiNode& button);
  void StepDirFx(float dt);

  std::vector<FxP> fxParts;
  std::vector<FxRing> fxRings;
  float punchT = 0;
  float flashT = 0;
  Color flashCol{1, 0.25f, 0.25f, 1};
  std::vector<Core::SPt> beamCells;
  float beamT = 0;
  std::string beamWpn = "gun";
  Color beamCol{1, 1, 1, 1};
  float rockT = 0;
  Vec3 rockA{0}, rockB{0};

 private:
  Runtime::Context& context_;
  StealthAudio& audio_;
  bool use3D_;
  std::vector<std::pair<Runtime::UiNode*, float>> dirFx_;
};

}  // namespace Tessivar::Game::Stealth
