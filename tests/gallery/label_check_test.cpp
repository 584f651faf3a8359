#include "tests/gallery/label_check.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/ui_widgets.h"
#include "tests/support/box_glyphs.h"

namespace Tessivar::Gallery {
namespace {

using Kind = LabelFault::Kind;

// A game button on a screen of canvas scale 1, its label a row of 10-pixel box glyphs: font size 20
// gives squares half its size wide, each advancing by its width, with no gaps between them.
class LabelCheckTest : public ::testing::Test {
 protected:
  LabelCheckTest() : hud(Game::Ui::MakeCanvas(ui)) {}

  // A button `width` pixels wide and 39 high: its ends are rounded from top to bottom, 37.5 pixels
  // deep on each side, with a soft rim of about two texels, some six pixels across at the sides.
  Runtime::UiNode& Button(const std::string& text, float width = 100) {
    Runtime::UiNode& button = Game::Ui::Btn(resources, *hud.safe, 100, 100, width, 30, true, text, 10, [] {});
    // Over the whole button, not kept clear of the ends as the kit places it: the check must judge
    // where the ink lies, whatever placed it there.
    Game::Ui::BtnLabel(button)->Stretch();
    Runtime::UiLabel& label = *Game::Ui::BtnLabel(button)->Label();
    label.bestFit = false;
    label.fontSize = 20;
    return button;
  }

  std::vector<LabelFault> Check() {
    Game::Ui::Fit(screen, *hud.canvas, *hud.safe, 0.31f, 200);
    ui.BeginFrame({440, 950}, {}, 0.016f);
    return CheckLabels(ui, resources, *hud.canvas, {440, 950}, glyphs, {}, {});
  }

  TestSupport::BoxGlyphs boxes;
  MissingGlyphs glyphs{boxes};
  Runtime::Resources resources;
  Runtime::UiSystem ui{glyphs, resources};
  Runtime::ScreenInfo screen{.width = 440, .height = 950, .safeArea = {0, 0, 440, 950}};
  Game::Ui::Canvas hud;
};

TEST_F(LabelCheckTest, AButtonLabelLeavesItsButtonWhenItsInkReachesIntoTheRoundedEnds) {
  // None of these texts leaves the button's rectangle.
  struct Case {
    const char* text;
    float width;
    std::size_t leaves;  // faults of kind LeavesButton
    const char* why;
  };
  const Case cases[] = {
      {"AB", 100, 0, "20 pixels in the middle, between the rounded ends"},
      {"ABCDEFGH", 100, 0, "80 pixels: into the corners, but on the opaque panel there"},
      {"ABCDEFGHIJ", 108, 1, "100 pixels, 4 from the sides: the outer glyphs lie on the rim"},
      {"ABCDEFGHIJ", 100, 1, "100 pixels, the rectangle's width: the outer glyphs stand off the panel"},
  };
  for (const Case& c : cases) {
    Runtime::UiNode& button = Button(c.text, c.width);
    std::size_t leaves = 0;
    for (const LabelFault& f : Check()) leaves += f.kind == Kind::LeavesButton ? 1 : 0;
    EXPECT_EQ(leaves, c.leaves) << c.text << ": " << c.why;
    button.Destroy();
  }
}

// Only a rounded panel has rounded ends: on a plain rectangle the same label keeps to its button.
TEST_F(LabelCheckTest, APlainButtonHasNoRoundedEnds) {
  Runtime::UiNode& button = Button("ABCDEFGHIJ");
  button.Image()->kind = Runtime::ImageKind::Plain;
  for (const LabelFault& f : Check()) ADD_FAILURE() << f.what;
}

// As the kit places it, a button's label keeps clear of the rounded ends: a text that would fill the
// button shrinks until its ink lies on the opaque panel.
TEST_F(LabelCheckTest, TheKitKeepsAButtonsLabelClearOfItsRoundedEnds) {
  Game::Ui::Btn(resources, *hud.safe, 100, 100, 100, 30, true, "ABCDEFGHIJ", 20, [] {});
  for (const LabelFault& f : Check()) ADD_FAILURE() << f.what;
}

// A label kept to one line wraps when its text takes two; others may take as many as they need.
TEST_F(LabelCheckTest, ALabelKeptToOneLineWrapsWhenItsTextTakesTwo) {
  Runtime::UiNode& label =
      Game::Ui::Lbl(*hud.safe, 0, 400, 100, 60, true, 10, {1, 1, 1, 1}, Runtime::TextAlign::UpperLeft, false);
  label.Label()->fontSize = 20;
  const auto wraps = [&](std::set<const Runtime::UiNode*> oneLine) {
    Game::Ui::Fit(screen, *hud.canvas, *hud.safe, 0.31f, 200);
    ui.BeginFrame({440, 950}, {}, 0.016f);
    std::size_t n = 0;
    for (const LabelFault& f : CheckLabels(ui, resources, *hud.canvas, {440, 950}, glyphs, {}, {}, oneLine))
      n += f.kind == Kind::Wraps ? 1 : 0;
    return n;
  };
  label.Label()->text = "ABCD EFGH";  // 90 pixels: one line
  EXPECT_EQ(wraps({&label}), 0u);
  label.Label()->text = "ABCD EFGH IJ";  // 120 pixels: the last word goes to a second line
  EXPECT_EQ(wraps({&label}), 1u);
  EXPECT_EQ(wraps({}), 0u);
}

}  // namespace
}  // namespace Tessivar::Gallery
