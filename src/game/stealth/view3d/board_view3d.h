// The stealth screen's 3D view: set up once, then one full drawing pass of the board and the
// effects whenever the screen asks for one. A pass replaces the last; between passes the scene
// stays as drawn, so a still board costs no drawing.
#pragma once

#include "core/stealth/stealth_state.h"
#include "game/stealth/view3d/board3d.h"
#include "game/stealth/view3d/fx3d.h"
#include "game/stealth/view3d/scene3d.h"

namespace Tessivar::Game::Stealth {

class BoardView3D {
 public:
  BoardView3D(Runtime::Scene& scene, Runtime::UiSystem& ui, Runtime::Resources& resources,
              Runtime::DrawList& list)
      : scene_(scene, ui, resources, list) {}

  // The scene set-up, then the bottom controls moved to the board's near edge.
  void Init(const Runtime::ScreenInfo& screen, const HudRefs& hud) {
    scene_.Init3DSt(screen, hud);
    scene_.AlignBottomHud3D();
  }

  // One pass: `fx` is the screen's effect state (see fx3d.h), t the clock in seconds. The labels
  // are placed for `screen` as it is now; the camera keeps its start-up fit.
  template <class Fx>
  void Draw(const Core::StealthState& s, const Fx& fx, float t, const Runtime::ScreenInfo& screen) {
    scene_.SetScreen(screen);
    BeginPass(s, fx.punchT);
    DrawBoard3D(scene_, s, t);
    DrawFx(scene_, fx, s);
    EndPass();
  }

  int Passes() const { return passes_; }
  Scene3D& scene() { return scene_; }
  const Scene3D& scene() const { return scene_; }

 private:
  void BeginPass(const Core::StealthState& s, float punchT);
  void EndPass();

  Scene3D scene_;
  int passes_ = 0;
};

}  // namespace Tessivar::Game::Stealth
