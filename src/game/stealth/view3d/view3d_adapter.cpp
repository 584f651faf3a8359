/*
 * Puts BoardView3D behind the StealthView3D interface, so the screen can own the view without
 * knowing its class. Init hands over the widgets, and Draw forwards the state with the current
 * time and screen. The context is held by reference and must outlive the view.
 */
#include "game/stealth/view3d/view3d_adapter.h"

#include "game/stealth/view3d/board_view3d.h"

namespace Tessivar::Game::Stealth {

namespace {

class View3D final : public StealthView3D {
 public:
  explicit View3D(Runtime::Context& context)
      : context_(context), view_(context.scene, context.ui, context.resources, context.draw) {}

  void Init(StealthWidgets& w) override {
    view_.Init(context_.screen, {.root = w.root,
                                 .padRT = w.padRT,
                                 .waitRT = w.waitRT,
                                 .fireRT = w.fireRT,
                                 .arrestRT = w.arrestRT,
                                 .overP = w.overP,
                                 .perksP = w.perksP});
  }
  void Draw(const Core::StealthState& s, const StealthFx& fx) override {
    // Time and screen are read from the context at each call, so a changed screen size reaches the
    // view.
    view_.Draw(s, fx, context_.time.timeSinceStart, context_.screen);
  }
  int Passes() const override { return view_.Passes(); }

 private:
  Runtime::Context& context_;
  BoardView3D view_;
};

}  // namespace

std::unique_ptr<StealthView3D> MakeView3D(Runtime::Context& context) {
  return std::make_unique<View3D>(context);
}

}  // namespace Tessivar::Game::Stealth
