// The widgets inside the frame loop: they take the pointers before the game, draw after it, and a
// reload asked for by a button empties them once its handler has returned.
#include "runtime/ui/widget_hooks.h"

#include <gtest/gtest.h>

#include "tests/support/test_host.h"

namespace Tessivar::Runtime {
namespace {

using TestSupport::TestEngine;

// One canvas with a button in the middle of the screen; a click reloads the scene.
struct ButtonGame : App {
  int creates = 0;
  int clicks = 0;
  bool takenInFrame = false;

  void Create(Context& context) override {
    ++creates;
    UiNode& canvas = context.ui.CreateCanvas("menu", 10);
    UiNode& node = canvas.CreateChild("btn");
    node.anchorMin = node.anchorMax = node.pivot = {0.5f, 0.5f};
    node.size = {200, 80};
    node.AddImage().color = {0.2f, 0.3f, 0.8f, 1};
    node.AddButton().onClick = [this, &context] {
      ++clicks;
      context.RequestReload();
    };
  }
  void Frame(Context& context) override {
    for (const Pointer& p : context.pointers) takenInFrame = takenInFrame || context.ui.PointerTaken(p.id);
  }
};

TEST(WidgetHooks, AClickRunsBeforeTheGameAndItsReloadRebuildsTheCanvases) {
  ButtonGame game;
  TestEngine engine(game);
  engine.host.SetScreen(400, 800);
  engine.Frame();
  ASSERT_EQ(engine.ui->CanvasCount(), 1u);
  EXPECT_FALSE(engine.draw.ui.empty());  // the widgets drew into the frame

  engine.Tap({200, 400});
  EXPECT_TRUE(game.takenInFrame);
  EXPECT_EQ(game.clicks, 1);
  EXPECT_EQ(game.creates, 2);
  EXPECT_EQ(engine.ui->CanvasCount(), 1u);  // the old canvas went, the new one stands
  EXPECT_NE(engine.ui->Find("btn"), nullptr);

  engine.Frame();
  EXPECT_FALSE(engine.draw.ui.empty());
  engine.Tap({20, 20});  // beside the button
  EXPECT_EQ(game.clicks, 1);
}

}  // namespace
}  // namespace Tessivar::Runtime
