#include "runtime/ui/ui_system.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <cmath>
#include <functional>

#include <string>
#include <vector>

#include "fake_glyphs.h"

namespace Tessivar::Runtime {
namespace {

// An 800 x 600 screen with one canvas at scale 2, so the canvas is 400 x 300 units.
class UiTest : public ::testing::Test {
 protected:
  UiTest() : ui(glyphs, resources), canvas(ui.CreateCanvas("hud", 100)) {
    canvas.Canvas()->scaleFactor = 2;
    Frame({});
  }

  void Frame(std::vector<Pointer> pointers, float dt = 0.016f) { ui.BeginFrame({800, 600}, pointers, dt); }
  static Pointer At(Pointer::Phase phase, float x, float y, int id = 1) {
    return {.phase = phase, .id = id, .position = {x, y}};
  }

  // A button covering screen pixels x 100..300, y 100..200, counting what it reports.
  UiNode& MakeButton(UiNode& parent, std::string name = "btn") {
    UiNode& node = parent.CreateChild(name);
    node.anchorMin = node.anchorMax = {0, 0};
    node.pivot = {0, 0};
    node.anchoredPosition = {50, 50};
    node.size = {100, 50};
    node.AddImage();
    UiButton& b = node.AddButton();
    b.onClick = [this, &node] { events.push_back("click " + node.Name()); };
    b.onPress = [this, &node] { events.push_back("press " + node.Name()); };
    b.onRelease = [this, &node] { events.push_back("release " + node.Name()); };
    return node;
  }

  Testing::FakeGlyphs glyphs;
  Resources resources;
  UiSystem ui;
  UiNode& canvas;
  std::vector<std::string> events;
};

using Phase = Pointer::Phase;
using Events = std::vector<std::string>;

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndOffsets) {
  UiNode& panel = canvas.CreateChild("panel");
  panel.anchorMin = panel.anchorMax = {0, 1};  // hangs from the top-left
  panel.pivot = {0, 1};
  panel.size = {100, 50};
  panel.anchoredPosition = {10, -20};
  EXPECT_EQ(panel.LocalRect(), (Rect{10, 230, 100, 50}));
  EXPECT_EQ(panel.ScreenRect(), (Rect{20, 460, 200, 100}));

  // Stretched with insets: follows the parent's size.
  UiNode& inner = panel.CreateChild("inner");
  inner.anchorMin = {0, 0};
  inner.anchorMax = {1, 1};
  inner.SetOffsets({5, 4}, {-5, -4});
  EXPECT_EQ(inner.LocalRect(), (Rect{5, 4, 90, 42}));
  EXPECT_EQ(inner.OffsetMin(), (Vec2{5, 4}));
  EXPECT_EQ(inner.OffsetMax(), (Vec2{-5, -4}));
  panel.size = {200, 50};
  EXPECT_EQ(inner.LocalRect(), (Rect{5, 4, 190, 42}));

  // Scale works about the pivot and carries to the children.
  panel.scale = {2, 2};
  EXPECT_EQ(panel.ScreenRect(), (Rect{20, 360, 800, 200}));
  EXPECT_EQ(inner.ScreenRect(), (Rect{40, 376, 760, 168}));

  // The canvas spans the screen in its own units.
  EXPECT_EQ(canvas.LocalRect(), (Rect{0, 0, 400, 300}));
}

TEST_F(UiTest, SiblingsKeepCreationOrderUntilMovedAndAreFoundByName) {
  UiNode& a = canvas.CreateChild("a");
  UiNode& b = canvas.CreateChild("b");
  UiNode& c = canvas.CreateChild("c");
  c.CreateChild("label");
  EXPECT_EQ(b.SiblingIndex(), 1);
  c.SetAsFirstSibling();
  EXPECT_EQ(c.SiblingIndex(), 0);
  EXPECT_EQ(a.SiblingIndex(), 1);
  a.SetAsLastSibling();
  EXPECT_EQ(canvas.Children().back().get(), &a);

  EXPECT_EQ(ui.Find("label"), c.Child("label"));
  EXPECT_EQ(canvas.Child("label"), nullptr);  // not a direct child
  EXPECT_EQ(canvas.Find("label"), c.Child("label"));
  EXPECT_EQ(ui.Find("hud"), &canvas);

  ui.Destroy("c");
  EXPECT_EQ(ui.Find("label"), nullptr);
  EXPECT_EQ(canvas.Children().size(), 2u);
}

TEST_F(UiTest, ActiveFlagsHideWholeBranches) {
  UiNode& panel = canvas.CreateChild("panel");
  UiNode& child = panel.CreateChild("child");
  child.AddImage();
  panel.active = false;
  EXPECT_TRUE(child.active);
  EXPECT_FALSE(child.ActiveInHierarchy());
  DrawList draw;
  ui.Draw(draw);
  EXPECT_TRUE(draw.ui.empty());
  panel.active = true;
  ui.Draw(draw);
  EXPECT_EQ(draw.ui.size(), 1u);
}

TEST_F(UiTest, AReleaseOverTheSameButtonClicks) {
  MakeButton(canvas);
  Frame({At(Phase::Down, 150, 150)});
  EXPECT_EQ(events, (Events{"press btn"}));
  Frame({At(Phase::Move, 160, 160), At(Phase::Up, 160, 160)});
  EXPECT_EQ(events, (Events{"press btn", "release btn", "click btn"}));
}

TEST_F(UiTest, APressThatSlidesOffIsNoClickUnlessItComesBack) {
  UiNode& button = MakeButton(canvas);
  Frame({At(Phase::Down, 150, 150)});
  EXPECT_TRUE(button.Button()->Pressed());
  Frame({At(Phase::Move, 400, 400)});
  Frame({At(Phase::Up, 400, 400)});
  EXPECT_EQ(events, (Events{"press btn", "release btn"}));
  EXPECT_FALSE(button.Button()->Pressed());

  events.clear();
  Frame({At(Phase::Down, 150, 150), At(Phase::Move, 400, 400), At(Phase::Move, 150, 150),
         At(Phase::Up, 150, 150)});
  EXPECT_EQ(events, (Events{"press btn", "release btn", "click btn"}));

  events.clear();
  Frame({At(Phase::Down, 150, 150), At(Phase::Cancel, 150, 150)});
  EXPECT_EQ(events, (Events{"press btn", "release btn"}));
}

TEST_F(UiTest, TheTopmostTargetTakesThePointer) {
  UiNode& below = MakeButton(canvas, "below");
  // A label over the button is no target; a panel image over it is, and blocks it.
  UiNode& text = canvas.CreateChild("text");
  text.Stretch();
  text.AddLabel().text = "over";
  Frame({At(Phase::Down, 150, 150), At(Phase::Up, 150, 150)});
  EXPECT_EQ(events, (Events{"press below", "release below", "click below"}));

  events.clear();
  UiNode& overlay = canvas.CreateChild("overlay");
  overlay.Stretch();
  overlay.AddImage();
  Frame({At(Phase::Down, 150, 150, 7)});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ui.PointerOwner(7), &overlay);
  Frame({At(Phase::Up, 150, 150, 7)});
  EXPECT_TRUE(ui.PointerTaken(7));  // still reported in the frame it lifts in
  Frame({});
  EXPECT_FALSE(ui.PointerTaken(7));

  // A canvas of higher order lies over this one, whatever the creation order.
  overlay.active = false;
  UiNode& top = ui.CreateCanvas("top", 200);
  top.Canvas()->scaleFactor = 2;
  UiNode& upper = MakeButton(top, "upper");
  UiNode& low = ui.CreateCanvas("low", 50);
  MakeButton(low, "lower");
  Frame({At(Phase::Down, 150, 150), At(Phase::Up, 150, 150)});
  EXPECT_EQ(events, (Events{"press upper", "release upper", "click upper"}));
  EXPECT_EQ(ui.HitTest({150, 150}), &upper);
  top.active = false;
  EXPECT_EQ(ui.HitTest({150, 150}), &below);
  EXPECT_EQ(ui.HitTest({10, 10}), nullptr);
}

TEST_F(UiTest, PressesOnNoWidgetAreLeftToTheGame) {
  MakeButton(canvas);
  Frame({At(Phase::Down, 500, 500, 3)});
  EXPECT_FALSE(ui.PointerTaken(3));
  // A press that began off the buttons does not click one it is released over.
  Frame({At(Phase::Move, 150, 150, 3), At(Phase::Up, 150, 150, 3)});
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ui.PointerTaken(3));
}

TEST_F(UiTest, ADisabledButtonTakesThePointerButDoesNothing) {
  UiNode& button = MakeButton(canvas);
  button.Button()->interactable = false;
  Frame({At(Phase::Down, 150, 150)});
  Frame({At(Phase::Up, 150, 150)});
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(ui.PointerTaken(1));
}

TEST_F(UiTest, TintsFadeBetweenStates) {
  UiNode& button = MakeButton(canvas);
  UiButton& b = *button.Button();
  b.tints.pressed = {0.5f, 0.5f, 0.5f, 1};
  b.fadeTime = 0.1f;
  button.Image()->color = {1, 0.5f, 1, 1};
  Frame({At(Phase::Down, 150, 150)});
  EXPECT_EQ(b.CurrentTint(), (Color{1, 1, 1, 1}));  // the fade starts now
  Frame({}, 0.05f);
  EXPECT_NEAR(b.CurrentTint().x, 0.75f, 1e-5f);
  Frame({}, 0.05f);
  EXPECT_NEAR(b.CurrentTint().x, 0.5f, 1e-5f);
  DrawList draw;
  ui.Draw(draw);
  ASSERT_EQ(draw.ui.size(), 1u);
  EXPECT_NEAR(draw.ui[0].color.y, 0.25f, 1e-5f);  // the image's colour times the tint
  // Tints above one brighten but never pass full intensity.
  b.tints.pressed = {1.45f, 1.45f, 1.55f, 1};
  b.fadeTime = 0;
  Frame({});
  ui.Draw(draw);
  EXPECT_EQ(draw.ui[0].color, (Color{1, 0.725f, 1, 1}));
}

TEST_F(UiTest, AClickMayDestroyItsOwnCanvas) {
  UiNode& button = MakeButton(canvas);
  button.Button()->onClick = [this] {
    ui.Destroy("hud");
    ui.CreateCanvas("hud", 100);
  };
  Frame({At(Phase::Down, 150, 150), At(Phase::Up, 150, 150)});
  ASSERT_NE(ui.Find("hud"), nullptr);
  EXPECT_EQ(ui.CanvasCount(), 1u);
  EXPECT_EQ(ui.Find("btn"), nullptr);
  Frame({});  // the old canvas is freed here
  ui.Clear();
  EXPECT_EQ(ui.CanvasCount(), 0u);
}

TEST_F(UiTest, ImagesArePlainSlicedOrKeepTheirAspect) {
  Image pixels(32, 16);
  const TextureId texture = resources.CreateTexture({.image = pixels});
  const SpriteId sprite = resources.CreateSprite(
      {.texture = texture, .pixels = {0, 0, 32, 16}, .pixelsPerUnit = 100, .border = {4, 4, 8, 4}});
  UiNode& node = canvas.CreateChild("img");
  node.anchorMin = node.anchorMax = node.pivot = {0, 0};
  node.size = {100, 100};
  UiImage& image = node.AddImage();
  image.sprite = sprite;
  DrawList draw;

  ui.Draw(draw);
  ASSERT_EQ(draw.ui.size(), 1u);
  EXPECT_EQ(draw.ui[0].rect, (Rect{0, 0, 200, 200}));
  EXPECT_EQ(draw.ui[0].uv, (Rect{0, 0, 1, 1}));
  EXPECT_EQ(draw.ui[0].texture, texture);

  image.preserveAspect = true;  // 2:1 inside a square, centred
  ui.Draw(draw);
  EXPECT_EQ(draw.ui[0].rect, (Rect{0, 50, 200, 100}));

  image.kind = ImageKind::Sliced;  // borders of 4 and 8 pixels are 4 and 8 units, 8 and 16 pixels
  ui.Draw(draw);
  ASSERT_EQ(draw.ui.size(), 9u);
  EXPECT_EQ(draw.ui[0].rect, (Rect{0, 0, 8, 8}));
  EXPECT_EQ(draw.ui[0].uv, (Rect{0, 0, 4.0f / 32, 4.0f / 16}));
  EXPECT_EQ(draw.ui[4].rect, (Rect{8, 8, 176, 184}));
  EXPECT_EQ(draw.ui[8].rect, (Rect{184, 192, 16, 8}));

  node.size = {6, 100};  // narrower than both side borders: they shrink alike, no middle is left
  ui.Draw(draw);
  ASSERT_EQ(draw.ui.size(), 6u);
  EXPECT_FLOAT_EQ(draw.ui[0].rect.width, 4);
  EXPECT_FLOAT_EQ(draw.ui[1].rect.width, 8);

  image.sprite = 0;  // no sprite: plain colour
  image.color = {1, 0, 0, 1};
  ui.Draw(draw);
  ASSERT_EQ(draw.ui.size(), 1u);
  EXPECT_EQ(draw.ui[0].texture, 0u);
  EXPECT_EQ(draw.ui[0].color, (Color{1, 0, 0, 1}));
}

TEST_F(UiTest, CanvasesDrawByOrderAndTreesParentFirst) {
  UiNode& later = ui.CreateCanvas("later", 50);
  later.CreateChild("x").AddImage().color = {0, 0, 1, 1};
  UiNode& a = canvas.CreateChild("a");
  a.AddImage().color = {1, 0, 0, 1};
  a.CreateChild("a1").AddImage().color = {1, 1, 0, 1};
  canvas.CreateChild("b").AddImage().color = {0, 1, 0, 1};
  DrawList draw;
  ui.Draw(draw);
  ASSERT_EQ(draw.ui.size(), 4u);
  EXPECT_EQ(draw.ui[0].canvasOrder, 50);
  EXPECT_EQ(draw.ui[1].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(draw.ui[2].color, (Color{1, 1, 0, 1}));
  EXPECT_EQ(draw.ui[3].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(draw.ui[3].canvasOrder, 100);
  for (const UiQuad& q : draw.ui) EXPECT_EQ(q.cameraPlane, 0) << "overlays";
  // A canvas the camera draws hands its plane to every quad of it, and only of it.
  later.Canvas()->cameraPlane = 10;
  draw.Clear();
  ui.Draw(draw);
  ASSERT_EQ(draw.ui.size(), 4u);
  EXPECT_EQ(draw.ui[0].cameraPlane, 10);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(draw.ui[i].cameraPlane, 0);
}

// ---- Labels ----

class LabelTest : public UiTest {
 protected:
  // A label 100 x 40 canvas units (200 x 80 pixels) at the canvas's lower-left corner.
  LabelTest() : node(canvas.CreateChild("lbl")), label(node.AddLabel()) {
    node.anchorMin = node.anchorMax = node.pivot = {0, 0};
    node.size = {100, 40};
    label.fontSize = 10;  // 20 pixels: Latin letters 10 wide, a line 24 high
  }
  std::vector<UiQuad> Draw() {
    DrawList draw;
    ui.Draw(draw);
    return draw.ui;
  }
  UiNode& node;
  UiLabel& label;
};

TEST_F(LabelTest, GlyphsAreRasterisedAtScreenSizeOnWholePixels) {
  label.text = "ab";
  node.anchoredPosition = {0.3f, 0.2f};
  const std::vector<UiQuad> quads = Draw();
  ASSERT_EQ(quads.size(), 2u);
  for (const UiQuad& q : quads) {
    EXPECT_TRUE(q.alphaOnly);
    EXPECT_EQ(q.texture, ui.Atlas().Texture());
    EXPECT_EQ(q.rect.x, std::round(q.rect.x));
    EXPECT_EQ(q.rect.y, std::round(q.rect.y));
    EXPECT_EQ(q.rect.height, 14);  // the fake glyph of a 20-pixel font
  }
  EXPECT_EQ(quads[1].rect.x - quads[0].rect.x, 10);
  // The atlas holds the glyphs' coverage where the quads point.
  const TextureData* atlas = resources.Texture(ui.Atlas().Texture());
  ASSERT_NE(atlas, nullptr);
  const Rect uv = quads[0].uv;
  const int px = static_cast<int>(uv.x * static_cast<float>(atlas->image.width));
  const int py = static_cast<int>(uv.y * static_cast<float>(atlas->image.height));
  EXPECT_EQ(atlas->image.At(px, py)[0], 255);
  EXPECT_EQ(atlas->image.At(px - 1, py)[0], 0);  // the padding around it
}

TEST_F(LabelTest, LayoutIsKeptUntilSomethingItDependsOnChanges) {
  label.text = "hello world";
  Draw();
  Draw();
  EXPECT_EQ(node.LayoutCount(), 1);
  const int asked = glyphs.calls;
  node.anchoredPosition = {30, 30};  // moving is no change of layout
  label.color = {1, 0, 0, 1};
  Draw();
  EXPECT_EQ(node.LayoutCount(), 1);
  EXPECT_EQ(glyphs.calls, asked);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"text", [&] { label.text = "hello there"; }},
      {"size", [&] { label.fontSize = 12; }},
      {"width", [&] { node.size.x = 90; }},
      {"height", [&] { node.size.y = 30; }},
      {"bold", [&] { label.bold = true; }},
      {"alignment", [&] { label.align = TextAlign::MiddleCenter; }},
      {"line spacing", [&] { label.lineSpacing = 1.4f; }},
      {"canvas scale", [&] { canvas.Canvas()->scaleFactor = 3; }},
      {"language", [&] { ui.SetLanguage("ja"); }},
      {"glyphs", [&] { ui.RefreshGlyphs(); }},
  };
  int expected = 1;
  for (const Change& change : changes) {
    change.apply();
    Draw();
    EXPECT_EQ(node.LayoutCount(), ++expected) << change.what;
  }
  EXPECT_EQ(glyphs.lastLanguage, "ja");
  // Fresh glyphs are asked for, not only laid out from the old ones.
  const int before = glyphs.calls;
  ui.RefreshGlyphs();
  Draw();
  EXPECT_GT(glyphs.calls, before);
}

TEST_F(LabelTest, BestFitTakesTheLargestSizeThatFits) {
  label.bestFit = true;
  label.minSize = 4;
  label.maxSize = 20;
  // At size s a letter is s pixels wide and a line 2.4 s high, in a box of 200 x 80 pixels.
  label.text = "aaaa";
  EXPECT_EQ(node.ShownFontSize(), 20);   // 80 pixels wide, one line of 48
  label.text = "aaaaaaaaaa aaaaaaaaaa";  // two ten-letter words
  // Two lines need 4.8 s <= 80 and 10 s <= 200: s = 16.
  EXPECT_EQ(node.ShownFontSize(), 16);
  label.text = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  EXPECT_EQ(node.ShownFontSize(), 4);  // nothing fits: the smallest size
  label.bestFit = false;
  EXPECT_EQ(node.ShownFontSize(), 10);
}

TEST_F(LabelTest, PreferredHeightIsInCanvasUnitsAtTheFontSize) {
  label.text = "aaaaaaaa bbbbbbbb cccc";            // 20-pixel letters are 10 wide: the line holds 2 words
  EXPECT_FLOAT_EQ(node.PreferredHeight(), 2 * 12);  // two lines of 24 pixels, at scale 2
  label.lineSpacing = 1.5f;
  EXPECT_FLOAT_EQ(node.PreferredHeight(), 12 + 18);
  label.bestFit = true;  // best fit does not change what the text wants
  label.maxSize = 30;
  EXPECT_FLOAT_EQ(node.PreferredHeight(), 12 + 18);
  label.text = "";
  EXPECT_FLOAT_EQ(node.PreferredHeight(), 0);
}

TEST_F(LabelTest, EachGlyphIsRasterisedOnceAndMissingOnesAreSkipped) {
  label.text = "aaa aaa";
  Draw();
  const std::size_t once = ui.Atlas().Rasterised();
  EXPECT_EQ(once, 2u);  // 'a' and the space
  UiNode& other = canvas.CreateChild("other");
  other.AddLabel() = label;
  Draw();
  EXPECT_EQ(ui.Atlas().Rasterised(), once);

  label.text = "a\u25A1a";  // no font has the middle one
  EXPECT_EQ(Draw().size(), 2u + 6u);
}

TEST_F(LabelTest, ScaledLabelsStretchTheirGlyphs) {
  label.text = "a";
  node.scale = {2, 2};
  const std::vector<UiQuad> quads = Draw();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].rect.height, 28);
}

TEST_F(LabelTest, AFullAtlasGrowsAndKeepsEveryQuadRight) {
  // Many large distinct glyphs: the atlas must grow, and quads made before must still match.
  label.fontSize = 60;
  node.size = {400, 300};
  std::u32string text;
  for (char32_t c = 0x4E00; c < 0x4E00 + 200; ++c) text += c;
  label.text = utf8::utf32to8(text);
  const std::vector<UiQuad> quads = Draw();
  EXPECT_GT(ui.Atlas().Height(), 512);
  const TextureData* atlas = resources.Texture(ui.Atlas().Texture());
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->image.height, ui.Atlas().Height());
  for (const UiQuad& q : quads) {
    const int px = static_cast<int>(q.uv.x * static_cast<float>(atlas->image.width) + 0.5f);
    const int py = static_cast<int>(q.uv.y * static_cast<float>(atlas->image.height) + 0.5f);
    ASSERT_EQ(atlas->image.At(px, py)[0], 255);
  }
}

}  // namespace
}  // namespace Tessivar::Runtime
