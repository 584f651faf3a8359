/*
 * Turns rule events and shots into sounds, particles, rings and a few countdown timers. FxFor
 * picks sounds and strengths for an event, BurstSt, FlashSt and PunchSt store the visual part, and
 * StepFx ages it until FxActive reports nothing left. Button flashes are a separate list that
 * StepDirFx steps on its own.
 */
#include "game/stealth/stealth_fx.h"

#include <algorithm>
#include <cmath>

#include "game/stealth/stealth_widgets.h"

namespace Tessivar::Game::Stealth {

namespace {

// Puts the middle of an 8 x 8 board at the origin, with rows growing toward negative y: cell (0,
// 0) lands at (-3.5, 3.5) and cell (7, 7) at (3.5, -3.5).
Vec3 FloorPoint(int c, int r) { return {static_cast<float>(c) - 3.5f, 3.5f - static_cast<float>(r), 0}; }

constexpr Color DIR_FLASH_SPAN{0.25f, 0.49f, 0.7f, 0.05f};  // from the rest colour up to (.45, .72, 1, 1)

}  // namespace

void StealthFx::FxFor(const Core::SEv& e, const Core::StealthState& s) {
  const std::string& t = e.t;
  if (t == "capture") {
    // A capture without `how`, or with a value not tested here, takes the last and mildest branch.
    const std::string how = e.how.value_or("");
    if (how == "bump") {
      audio_.SfxSt("capture"), audio_.SfxSt("boss");
      BurstSt(e.c, e.r, Palettes::Gold, 20, 1);
      PunchSt(1);
    } else if (how == "trap") {
      audio_.SfxSt("trap"), audio_.SfxSt("capture");
      BurstSt(e.c, e.r, Palettes::Trap, 16, 1);
      PunchSt(0.7f);
    } else {
      audio_.SfxSt("capture");
      BurstSt(e.c, e.r, Palettes::Gold, 14, 1);
      PunchSt(0.6f);
    }
  } else if (t == "boom") {
    audio_.SfxSt("break"), audio_.SfxSt("boss");
    BurstSt(e.c, e.r, Palettes::Boom, 26, 1);
    FlashSt(0.7f, {1, 0.6f, 0.2f, 1});
    PunchSt(1);
  } else if (t == "debris") {
    BurstSt(e.c, e.r, Palettes::Dust, 6, 0);
  } else if (t == "escaped") {
    audio_.SfxSt("escape");
    BurstSt(e.c, e.r, Palettes::Red, 10, 0);
    FlashSt(0.6f, {1, 0.3f, 0.3f, 1});
  } else if (t == "bonus") {
    audio_.SfxSt("capture");
    // The burst rises at the agent's cell, not at the event's.
    BurstSt(s.agC, s.agR, Palettes::Gold, 12, 0);
  } else if (t == "escape") {
    audio_.SfxSt("escape"), audio_.SfxSt("boss");
    FlashSt(1, {1, 0.2f, 0.2f, 1});
  } else if (t == "alert") {
    audio_.SfxSt("siren");
    FlashSt(1, {1, 0.25f, 0.25f, 1});
  } else if (t == "camCaught") {
    audio_.SfxSt("siren");
    FlashSt(1, {1, 0.35f, 0.2f, 1});
  } else if (t == "opFail") {
    audio_.SfxSt("escape");
    FlashSt(0.8f, {1, 0.3f, 0.2f, 1});
  } else if (t == "secured") {
    audio_.SfxSt("capture");
  } else if (t == "smoke" || t == "calm") {
    audio_.SfxSt("freeze");
  } else if (t == "picking" || t == "shove" || t == "shieldBlock" || t == "placeBomb") {
    audio_.SfxSt("hit");
  } else if (t == "placeTrap") {
    audio_.SfxSt("trap");
  }
}

void StealthFx::BurstSt(int c, int r, std::span<const Color> cols, int n, float ring) {
  // The flat view leaves before a random value is drawn. In 3D each particle takes six values and
  // a colour index from the engine's random source, which the rules share, so changing their
  // number or order shifts the rules' sequence too.
  if (!use3D_ || cols.empty()) return;
  const Vec3 centre = FloorPoint(c, r);
  for (int i = 0; i < n; ++i) {
    float u[6];
    for (float& v : u) v = context_.Random();
    const int k = context_.RandomRange(0, static_cast<int>(cols.size()));
    const float angle = 6.2832f * u[0];
    const float speed = 1.6f + 2.6f * u[1];
    FxP p;
    p.elev = 0.55f + 0.35f * u[2];
    p.ve = 2.2f + 2.4f * u[3];
    p.life = 0.5f + 0.35f * u[4];
    p.size = 0.09f + 0.08f * u[5];
    p.vx = std::cos(angle) * speed * 0.5f;
    p.vy = std::sin(angle) * speed * 0.5f;
    p.life0 = 0.85f;
    p.col = cols[static_cast<std::size_t>(k)];
    p.bx = centre.x;
    p.by = centre.y;
    fxParts.push_back(p);
  }
  // `ring` is only a switch: a value above 0 adds one ring in the first colour, whatever its size.
  if (ring > 0) fxRings.push_back({.bx = centre.x, .by = centre.y, .t = 0, .col = cols[0]});
}

void StealthFx::ShootFx(std::string_view wpn, const Core::StealthState& s) {
  beamCells.clear();
  for (const Core::SPt p : s.BeamCells()) {
    beamCells.push_back(p);
    // The thief's own cell is added before the loop stops: with a thief on the third cell the beam
    // has three cells. A "shot" passes through and keeps them all.
    if (wpn != "shot" && s.ThiefAt(p.c, p.r)) break;
  }
  beamWpn = std::string(wpn);
  beamCol = wpn == "laser"  ? Color{1, 0.35f, 0.3f, 1}
            : wpn == "shot" ? Color{1, 0.78f, 0.35f, 1}
                            : Color{1, 0.92f, 0.62f, 1};
  beamT = 1;
  PunchSt(0.35f);
}

void StealthFx::FlashSt(float amt, Color col) {
  // The stronger flash sets the strength but the newest sets the colour: 0.6 in red over 0.7 in
  // orange leaves 0.7 in red.
  flashT = std::max(flashT, amt);
  flashCol = col;
}

void StealthFx::PunchSt(float amt) { punchT = std::max(punchT, amt); }

void StealthFx::RockFlyFx(int c, int r, const Core::StealthState& s) {
  rockA = FloorPoint(s.agC, s.agR);
  rockB = FloorPoint(c, r);
  rockT = 1;
}

void StealthFx::StepFx(float dt) {
  // Runs backwards, so that erasing an entry does not shift one still to be visited.
  for (std::size_t i = fxParts.size(); i-- > 0;) {
    FxP& p = fxParts[i];
    p.ve -= 7.5f * dt;
    p.elev += p.ve * dt;
    p.life -= dt;
    bool bounced = false;
    if (p.elev < 0.04f) {
      p.elev = 0.04f;
      // A bounce gives back 32% of the falling speed: -3 becomes 0.96.
      p.ve = -0.32f * p.ve;
      bounced = true;
    }
    if (p.life <= 0) {
      fxParts.erase(fxParts.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    p.bx += p.vx * dt;
    p.by += p.vy * dt;
    const float drag = bounced ? 0.92f * 0.6f : 0.92f;
    p.vx *= drag;
    p.vy *= drag;
  }
  for (std::size_t i = fxRings.size(); i-- > 0;) {
    fxRings[i].t += dt;
    if (fxRings[i].t >= 0.5f) fxRings.erase(fxRings.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const auto down = [](float& timer, float by) {
    if (timer > 0) timer = std::max(0.0f, timer - by);
  };
  // Starting from 1, these timers run out after 0.3, 0.45, 0.32 and 0.5 s in this order. A flash
  // begun at 0.6 is gone after 0.3 s.
  down(beamT, dt / 0.3f);
  down(rockT, dt / 0.45f);
  down(punchT, dt / 0.32f);
  down(flashT, 2 * dt);
}

bool StealthFx::FxActive() const {
  return !fxParts.empty() || !fxRings.empty() || punchT > 0.001f || flashT > 0.001f || beamT > 0.001f ||
         rockT > 0.001f;
}

void StealthFx::DirPressFx(Runtime::UiNode& button) {
  if (!button.Image()) return;
  dirFx_.emplace_back(&button, 1.0f);
}

void StealthFx::StepDirFx(float dt) {
  for (std::size_t i = dirFx_.size(); i-- > 0;) {
    auto& [node, v] = dirFx_[i];
    v -= dt / 0.18f;
    // The button may have been destroyed since its press; its entry is then dropped without
    // writing a colour.
    const bool gone = node->Destroyed() || !node->Image();
    if (v <= 0 || gone) {
      // The exact rest colour is written at the end, so no trace of the flash stays on the button.
      if (!gone) node->Image()->color = BUTTON_REST;
      dirFx_.erase(dirFx_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    node->Image()->color = BUTTON_REST + std::clamp(v, 0.0f, 1.0f) * DIR_FLASH_SPAN;
  }
}

}  // namespace Tessivar::Game::Stealth
