/*
 * Checks the Ui helpers that build a HUD canvas and its widgets by running them on a real
 * UiSystem. The fixture fits one canvas to a 1080 by 2310 portrait screen before each test body,
 * and the tests add widgets under its safe node, then read back fields, rects, clicks and layout
 * counts. Two tests do without the fixture, since one needs its own camera and the other has to
 * replace the Resources object itself.
 */
#include "game/kit/ui_widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/box_glyphs.h"

namespace Tessivar::Game {
namespace {

using Runtime::UiNode;
using TestSupport::BoxGlyphs;

class UiWidgetsTest : public ::testing::Test {
 protected:
  // hud comes last among the members because MakeCanvas needs a finished ui; the first Frame then
  // gives the canvas its scale.
  UiWidgetsTest() : hud(Ui::MakeCanvas(ui)) { Frame({}); }
  // Fits before BeginFrame, so that pointers meet the current layout. The size passed to
  // BeginFrame repeats the one in screen, and the two must stay equal.
  void Frame(std::vector<Runtime::Pointer> pointers) {
    Ui::Fit(screen, *hud.canvas, *hud.safe, 0.31f, 200);
    ui.BeginFrame({1080, 2310}, pointers, 0.016f);
  }

  BoxGlyphs glyphs;
  Runtime::Resources resources;
  Runtime::UiSystem ui{glyphs, resources};
  Runtime::ScreenInfo screen{.width = 1080, .height = 2310, .safeArea = {0, 0, 1080, 2310}};
  Ui::Canvas hud;
};

TEST_F(UiWidgetsTest, TheCanvasIsFittedAndFoundByName) {
  EXPECT_EQ(ui.Find("hud"), hud.canvas);
  EXPECT_EQ(ui.Find("safe"), hud.safe);
  EXPECT_EQ(hud.canvas->Canvas()->sortingOrder, 100);
  const float f = 1080.0f / 440;
  EXPECT_FLOAT_EQ(hud.canvas->Canvas()->scaleFactor, f);
  const Runtime::Rect safe = hud.safe->ScreenRect();
  EXPECT_NEAR(safe.x, 0, 1e-3f);
  EXPECT_NEAR(safe.width, 1080, 1e-2f);
  EXPECT_NEAR(safe.height, 2310, 1e-2f);
  EXPECT_NEAR(Ui::CanvasH(screen, *hud.canvas), 2310 / f, 1e-3f);
}

// A stand-in screen, while set, replaces the screen's size and safe area in every fit.
TEST_F(UiWidgetsTest, AScreenOverrideStandsInForTheScreen) {
  ASSERT_FALSE(Ui::ScreenOverride());
  Ui::SetScreenOverride(Runtime::Rect{0, 0, 2000, 1000});
  EXPECT_TRUE(Ui::Landscape(screen)) << "the portrait screen reads as the landscape stand-in";
  Ui::Fit(screen, *hud.canvas, *hud.safe, 0.31f, 200);
  const float f = hud.canvas->Canvas()->scaleFactor;
  // At 2000 by 1000 the width term is 496 / 440 = 1.127 and the height term 952 / 260 = 3.66, so
  // the width decides and the scale is about 2.25.
  EXPECT_FLOAT_EQ(f, 2 * std::min((0.26f * 2000 - 24) / 440, (1000 - 48) / 260.0f));
  EXPECT_NEAR(Ui::CanvasH(screen, *hud.canvas), 1000 / f, 1e-3f);
  // The override lives outside the fixture, so left set it would carry over into later tests of
  // the same process.
  Ui::SetScreenOverride(std::nullopt);
  EXPECT_FALSE(Ui::Landscape(screen));
  Ui::Fit(screen, *hud.canvas, *hud.safe, 0.31f, 200);
  EXPECT_FLOAT_EQ(hud.canvas->Canvas()->scaleFactor, 1080.0f / 440);
}

// Capture mode draws the canvas through the camera given to MakeCanvas, 10 units in front of it, and
// gives that camera back its own projection; off, the canvas is an overlay again.
TEST(UiWidgets, CaptureModeSwitchesTheCanvasToTheCamera) {
  BoxGlyphs glyphs;
  Runtime::Resources resources;
  Runtime::UiSystem ui{glyphs, resources};
  Runtime::Camera camera;
  camera.customProjection = true;
  const Ui::Canvas hud = Ui::MakeCanvas(ui, &camera);
  Ui::CaptureMode(hud.canvas, true);
  EXPECT_EQ(hud.canvas->Canvas()->cameraPlane, 10);
  EXPECT_FALSE(camera.customProjection);
  Ui::CaptureMode(hud.canvas, false);
  EXPECT_EQ(hud.canvas->Canvas()->cameraPlane, 0);
  Ui::CaptureMode(nullptr, true);   // no canvas: nothing
  Ui::CaptureMode(hud.safe, true);  // not a canvas: nothing
  EXPECT_EQ(hud.safe->Canvas(), nullptr);
}

TEST_F(UiWidgetsTest, PlaceWorksInDesignUnitsFromTheTopOrTheBottom) {
  UiNode& top = Ui::Place(hud.safe->CreateChild("a"), 10, 20, 100, 30, true);
  EXPECT_EQ(top.anchorMin, (Runtime::Vec2{0, 1}));
  EXPECT_EQ(top.pivot, (Runtime::Vec2{0, 1}));
  // Vertical design values grow by 1.3: height 30 becomes 39 and offset 20 becomes 26, negative
  // because it runs down from a top anchor.
  EXPECT_FLOAT_EQ(top.size.y, 39);
  EXPECT_FLOAT_EQ(top.anchoredPosition.y, -26);
  const float canvasH = Ui::CanvasH(screen, *hud.canvas);
  EXPECT_NEAR(top.LocalRect().y, canvasH - 26 - 39, 1e-3f);  // its top edge 26 units below the top

  UiNode& bottom = Ui::Place(hud.safe->CreateChild("b"), 10, 20, 100, 30, false);
  EXPECT_EQ(bottom.anchorMin, (Runtime::Vec2{0, 0}));
  EXPECT_NEAR(bottom.LocalRect().y + bottom.LocalRect().height, 26, 1e-4f);  // top edge 26 above the bottom
}

TEST_F(UiWidgetsTest, ButtonsClickAndCarryTheirBestFitLabel) {
  int clicks = 0;
  UiNode& b = Ui::Btn(resources, *hud.safe, 100, 170, 240, 46, false, "Start", 9, [&] { ++clicks; });
  EXPECT_EQ(b.Name(), "btn");
  ASSERT_NE(Ui::BtnLabel(b), nullptr);
  const Runtime::UiLabel& label = *Ui::BtnLabel(b)->Label();
  EXPECT_EQ(label.text, "Start");
  EXPECT_EQ(label.minSize, 8);
  EXPECT_EQ(label.maxSize, 11);
  EXPECT_TRUE(label.bestFit);
  EXPECT_EQ(b.Image()->kind, Runtime::ImageKind::Sliced);
  EXPECT_EQ(b.Image()->color, Ui::BUTTON_COLOR);

  const Runtime::Rect r = b.ScreenRect();
  const Runtime::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  // Press and release arrive in one frame under the same id, and that still has to count as one
  // click.
  Frame({{.phase = Runtime::Pointer::Phase::Down, .id = 0, .position = centre},
         {.phase = Runtime::Pointer::Phase::Up, .id = 0, .position = centre}});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui.PointerTaken(0));
}

TEST_F(UiWidgetsTest, SettersWriteOnlyRealChanges) {
  UiNode& l =
      Ui::Lbl(*hud.safe, 10, 4, 420, 22, true, 15, {1, 1, 1, 1}, Runtime::TextAlign::UpperLeft, false);
  EXPECT_EQ(l.Name(), "lbl");
  EXPECT_EQ(l.Label()->fontSize, 18);
  EXPECT_FALSE(l.touchTarget);

  Ui::Set(l, "Money 100");
  Runtime::DrawList draw;
  ui.Draw(draw);
  Ui::Set(l, "Money 100");
  // A float near 420 cannot hold the extra 0.0000001, so this is the same width again, and SetSize
  // repeats the size the label already has. The second Draw must therefore reuse the first layout.
  Ui::SetW(l, 420.0000001f);
  Ui::SetSize(l, 420, 22 * Ui::KY);
  ui.Draw(draw);
  EXPECT_EQ(l.LayoutCount(), 1);

  Ui::Set(l, "  \U0001F4B0 100 ");  // filtered: the money bag becomes ₩, and the text is trimmed
  EXPECT_EQ(l.Label()->text, "₩ 100");
  Ui::SetW(l, 300);
  EXPECT_FLOAT_EQ(l.size.x, 300);
  EXPECT_FLOAT_EQ(l.size.y, 22 * Ui::KY);

  Ui::Show(l, false);
  EXPECT_FALSE(l.active);
  UiNode& panel = Ui::Panel(*hud.safe, "duel");
  EXPECT_EQ(panel.anchorMax, (Runtime::Vec2{1, 1}));
  EXPECT_EQ(panel.LocalRect().width, hud.safe->LocalRect().width);
}

// A sprite remembered for one Resources is not handed out for a later one at the same address,
// where the same id may name some other sprite.
TEST(UiWidgets, PanelSpriteIsMadeAgainForANewResourcesAtTheSameAddress) {
  std::optional<Runtime::Resources> resources;
  resources.emplace();
  Ui::PanelSprite(*resources);
  // The optional keeps its value in place, so this destroys the first Resources and builds the
  // next at the same address.
  resources.emplace();
  // Takes an early id for a plain sprite, so that a panel id kept from the first Resources could
  // resolve to this one; the border check tells them apart.
  resources->CreateSprite({.texture = resources->CreateTexture({.image = Runtime::Image(2, 2)})});
  const Runtime::SpriteData* panel = resources->Sprite(Ui::PanelSprite(*resources));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->border[0], 12.0f) << "the panel's nine-slice sprite, not another one";
}

}  // namespace
}  // namespace Tessivar::Game
