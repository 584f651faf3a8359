#include "tests/gallery/label_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/kit/ui_widgets.h"
#include "runtime/ui/nine_slice.h"
#include "runtime/ui/text_layout.h"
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

  // The label as best fit laid it out, in pixels from its rectangle's lower-left corner.
  Runtime::TextLayout LaidOut(Runtime::UiNode& label) {
    const Runtime::UiLabel& l = *label.Label();
    const float s = label.CanvasScale();
    const Runtime::Rect r = label.LocalRect();
    const Runtime::TextStyle style{
        .pixelSize = static_cast<int>(std::nearbyint(static_cast<float>(label.ShownFontSize()) * s)),
        .bold = l.bold,
        .align = l.align,
        .lineSpacing = l.lineSpacing};
    return Runtime::LayoutText(Runtime::DecodeUtf8(l.text), {r.width * s, r.height * s}, style, ui.Atlas());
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

// As the kit places it, a button's label keeps clear of the rounded ends whatever it holds: free to
// shrink as far as it must, a long word fills the label's width and rows of short words its width
// and height, and still their ink stays on the opaque panel. On every size of button the game has,
// from the pill-shaped ones to the small ones that are rounded all round, judged both by the
// panel's own test of a box and by the text check.
TEST_F(LabelCheckTest, TheKitKeepsAButtonsLabelClearOfItsRoundedEnds) {
  struct Size {
    float width, height;  // design units
  };
  const Size sizes[] = {{84, 30}, {92, 46}, {102, 44}, {170, 54}, {205, 34}, {420, 44}, {46, 30}, {52, 30}};
  const std::string texts[] = {
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ",  // one word, as wide as the label lets it be
      "AB CD EF",                    // two or three lines of short words
      "A B C D E F G H I J K L",     // lines that fill to within a letter of the label's width
  };
  for (const Size& size : sizes) {
    for (const std::string& text : texts) {
      Runtime::UiNode& button =
          Game::Ui::Btn(resources, *hud.safe, 10, 100, size.width, size.height, true, text, 30, [] {});
      Runtime::UiNode& label = *Game::Ui::BtnLabel(button);
      label.Label()->minSize = 1;
      const std::vector<LabelFault> faults = Check();
      for (const LabelFault& f : faults)
        ADD_FAILURE() << size.width << " x " << size.height << ": " << f.what;
      // The same through the panel's own test, glyph by glyph.
      const Runtime::Rect b = button.ScreenRect(), r = label.ScreenRect();
      const std::optional<Runtime::SlicedShape> shape = Runtime::SlicedShape::Of(
          resources, *resources.Sprite(button.Image()->sprite), b, b.width / button.LocalRect().width);
      ASSERT_TRUE(shape);
      const Runtime::TextLayout layout = LaidOut(label);
      EXPECT_GT(layout.glyphs.size(), 0u);
      for (const Runtime::PlacedGlyph& g : layout.glyphs) {
        const Runtime::GlyphBitmap& ink = ui.Atlas().Bitmap(g.codePoint, layout.pixelSize, layout.bold);
        // The centres of its pixels as drawn, the pen on a whole pixel.
        const Runtime::Rect box{
            std::nearbyint(r.x + g.pen.x) + static_cast<float>(ink.left) + 0.5f,
            std::nearbyint(r.y + g.pen.y) + static_cast<float>(ink.top - ink.height) + 0.5f,
            static_cast<float>(ink.width - 1), static_cast<float>(ink.height - 1)};
        EXPECT_TRUE(shape->InsideCorners(box))
            << size.width << " x " << size.height << " \"" << text << "\" at " << layout.pixelSize << " px";
      }
      button.Destroy();
    }
  }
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
