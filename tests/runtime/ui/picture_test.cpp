// Pictures of buttons and wrapped text with the platform's fonts, painted on the CPU, with a few
// probes of what a player would see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/ui/ui_system.h"
#include "support/picture.h"

namespace Tessivar::Runtime {
namespace {

// Slightly see-through, so the background adds a little to the brightness that the Buttons test
// expects.
constexpr Color BUTTON{0.2f, 0.23f, 0.3f, 0.92f};
constexpr Color BACKGROUND{0.07f, 0.08f, 0.10f, 1};
constexpr Color TEXT{0.91f, 0.92f, 0.94f, 1};

// The rounded panel: white, opaque in the middle, with a soft rounded edge of radius 10.5.
SpriteId PanelSprite(Resources& resources) {
  Image image(32, 32);
  for (int i = 0; i < 32; ++i) {
    for (int j = 0; j < 32; ++j) {
      // The distance beyond the inner square of texels 10 to 21, zero inside it. Row 0 at column
      // 16 gives dy = 10, dx = 0 and an alpha of 0.5; the corner gives a distance of 14.1, beyond
      // 10.5, and an alpha of 0.
      const float dy = static_cast<float>(std::max({0, 10 - i, i - 21}));
      const float dx = static_cast<float>(std::max({0, 10 - j, j - 21}));
      const float a = std::clamp(10.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = image.At(j, i);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(255 * a);
    }
  }
  const TextureId texture = resources.CreateTexture({.image = image});
  // The curve ends 10 texels in, so a border of 12 holds each corner whole and the parts stretched
  // by slicing are of one colour.
  return resources.CreateSprite(
      {.texture = texture, .pixels = {0, 0, 32, 32}, .pixelsPerUnit = 32, .border = {12, 12, 12, 12}});
}

class PictureTest : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests need not ask for the fonts
  // themselves.
  void SetUp() override {
    if (!fonts.Usable()) GTEST_SKIP() << "no CJK font on this machine";
  }

  // Top-left placement in canvas units, y measured down from the parent's top.
  static UiNode& Placed(UiNode& parent, std::string_view name, float x, float yTop, float w, float h) {
    UiNode& node = parent.CreateChild(name);
    // Both anchors and the pivot sit at the parent's top left. The y axis points up here, so a
    // distance down from the top is negated below: yTop = 20 becomes -20.
    node.anchorMin = node.anchorMax = node.pivot = {0, 1};
    node.size = {w, h};
    node.anchoredPosition = {x, -yTop};
    return node;
  }

  // Returns the node rather than the label, so that a test can reach both its rectangle and,
  // through Label(), its text settings.
  UiNode& Label(UiNode& parent, std::string text, float x, float yTop, float w, float h, int size,
                TextAlign align = TextAlign::UpperLeft) {
    UiNode& node = Placed(parent, "lbl", x, yTop, w, h);
    UiLabel& label = node.AddLabel();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = TEXT;
    label.align = align;
    return node;
  }

  // The panel is on the node itself and the text on a child stretched over it, so the middle of
  // the label is the middle of the button.
  UiNode& Button(UiNode& parent, std::string text, float x, float yTop, float w, float h, int size) {
    UiNode& node = Placed(parent, "btn", x, yTop, w, h);
    UiImage& image = node.AddImage();
    image.sprite = panel;
    image.kind = ImageKind::Sliced;
    image.color = BUTTON;
    UiButton& button = node.AddButton();
    // A normal tint of all ones leaves the BUTTON colour as it is, which the expected brightness
    // in the Buttons test rests on. The pressed tint goes above one to brighten the face.
    button.tints = {.normal = {1, 1, 1, 1},
                    .highlighted = {1.15f, 1.15f, 1.2f, 1},
                    .pressed = {1.45f, 1.45f, 1.55f, 1},
                    .disabled = {0.55f, 0.55f, 0.55f, 0.6f}};
    button.fadeTime = 0.06f;
    UiNode& labelNode = node.CreateChild("label");
    labelNode.Stretch();
    UiLabel& label = labelNode.AddLabel();
    label.text = std::move(text);
    label.color = TEXT;
    label.align = TextAlign::MiddleCenter;
    label.bestFit = true;
    label.maxSize = size;
    // The text may shrink to 72 percent of its size but not below 8: size 20 gives 14.4 and so 14,
    // size 14 gives 10.
    label.minSize = std::max(8, static_cast<int>(std::nearbyint(static_cast<float>(size) * 0.72f)));
    label.fontSize = size;
    return node;
  }

  Image Shoot(const std::string& name, int width, int height) {
    // Lays the canvas out for this screen before drawing. Tests that build their nodes just before
    // the shot rely on it, and read ScreenRect only afterwards.
    ui.BeginFrame({static_cast<float>(width), static_cast<float>(height)}, {}, 1);
    DrawList draw;
    ui.Draw(draw);
    Image image = Testing::Paint(draw.ui, resources, width, height, BACKGROUND);
    std::fprintf(stderr, "picture: %s\n", Testing::WritePng(image, name).c_str());
    return image;
  }

  // The mean of red, green and blue from 0 to 1; alpha is ignored.
  static float Brightness(const Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return static_cast<float>(p[0] + p[1] + p[2]) / (3 * 255.0f);
  }

  // Pixels in a screen rectangle brighter than the background.
  static int Lit(const Image& image, Rect r) {
    // The right and bottom ends are left out, so two halves of a button share no pixel. Nothing
    // here clips the rectangle, so callers must keep it inside the image.
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        // Adds 1 or 0. With the threshold at 0.5 a button face of about 0.23 does not count, while
        // text of about 0.92 does.
        n += Brightness(image, x, y) > 0.5f;
      }
    }
    return n;
  }

  // The order of these members matters: ui is built from fonts and resources, and panel is made in
  // resources, so both must come first. Destruction runs the other way, and ui goes before what it
  // was given.
  Testing::FontGlyphs fonts;
  Resources resources;
  UiSystem ui{fonts, resources};
  SpriteId panel = PanelSprite(resources);
};

TEST_F(PictureTest, Buttons) {
  // A 440-unit column at scale 1.5 on a 660 x 900 screen.
  UiNode& canvas = ui.CreateCanvas("hud", 100);
  canvas.Canvas()->scaleFactor = 1.5f;
  ui.SetLanguage("ja");
  UiNode& start = Button(canvas, "Start the campaign", 100, 20, 240, 60, 20);
  Button(canvas, "Tutorial", 100, 90, 240, 52, 20);
  UiNode& pressed = Button(canvas, "Pressed", 100, 152, 240, 52, 20);
  UiNode& disabled = Button(canvas, "Disabled", 100, 214, 240, 52, 20);
  Button(canvas, "◀", 12, 290, 68, 39, 18);
  Button(canvas, "▶", 90, 290, 68, 39, 18);
  Button(canvas, "Начать игру", 170, 290, 120, 39, 18);
  Button(canvas, "튜토리얼", 300, 290, 120, 39, 18);
  Button(canvas, "ゲーム開始", 12, 340, 200, 56, 20);
  Button(canvas, "开始游戏", 228, 340, 200, 56, 20);
  Button(canvas, "A label far too long for its small button", 12, 410, 200, 44, 14);
  Button(canvas, "FIRE", 240, 410, 188, 70, 19);
  // Set before the frames below, so the fade to the disabled tint has time to finish before the
  // picture is taken.
  disabled.Button()->interactable = false;
  // Hold a press on one button for longer than the fade.
  ui.BeginFrame({660, 900}, {}, 1);  // rectangles hanging from the top need the screen's size
  const Rect p = pressed.ScreenRect();
  ui.BeginFrame(
      {660, 900},
      std::vector<Pointer>{
          {.phase = Pointer::Phase::Down, .id = 1, .position = {p.x + p.width / 2, p.y + p.height / 2}}},
      1);
  // Neither this frame nor the one in Shoot brings an Up, so the button is expected to stay
  // pressed while its fade runs to the end.
  ui.BeginFrame({660, 900}, {}, 1);
  const Image image = Shoot("buttons.png", 660, 900);

  // The button face is its colour over the background, brighter when pressed, duller when disabled.
  const Rect s = start.ScreenRect();
  // Twelve pixels in at mid height is past the soft edge and left of the centred text, so the
  // probe meets the bare face.
  const float normal = Brightness(image, static_cast<int>(s.x + 12), static_cast<int>(s.y + s.height / 2));
  const float held = Brightness(image, static_cast<int>(p.x + 12), static_cast<int>(p.y + p.height / 2));
  const Rect d = disabled.ScreenRect();
  const float off = Brightness(image, static_cast<int>(d.x + 12), static_cast<int>(d.y + d.height / 2));
  // The face's mean of 0.243 at 92 percent gives 0.224, and the background's 0.08 at the remaining
  // 8 percent adds 0.006: about 0.23.
  EXPECT_NEAR(normal, (0.2f + 0.23f + 0.3f) / 3 * 0.92f + 0.08f * 0.08f, 0.02f);
  EXPECT_GT(held, normal + 0.05f);
  EXPECT_LT(off, normal);
  // Rounded corners: the very corner pixel shows the background.
  EXPECT_NEAR(Brightness(image, static_cast<int>(s.x), static_cast<int>(s.y)), 0.083f, 0.02f);
  // The label is drawn inside its button, centred: lit pixels on both halves, none outside.
  EXPECT_GT(Lit(image, {s.x, s.y, s.width / 2, s.height}), 50);
  EXPECT_GT(Lit(image, {s.x + s.width / 2, s.y, s.width / 2, s.height}), 50);
  // A strip of ten pixels just under the button, where text too tall for it would show.
  EXPECT_EQ(Lit(image, {s.x, s.y + s.height, s.width, 10}), 0);
}

TEST_F(PictureTest, WrappedTextInEveryScript) {
  struct Sample {
    const char* language;
    const char* text;
  };
  // The Latin, Cyrillic and Korean sentences have spaces to wrap at. The Japanese and Chinese ones
  // have none, so their lines must break between characters. The last sample is a row of symbols
  // that the fonts have to supply.
  const Sample samples[] = {
      {"en",
       "Catch the thieves with your beam before they reach the exit. Every mirror you place turns the "
       "beam by a right angle — plan ahead!"},
      {"ru",
       "Поймайте воров лучом, прежде чем они доберутся до выхода. Каждое зеркало поворачивает луч на "
       "прямой угол — думайте наперёд!"},
      {"ko",
       "도둑이 출구에 도착하기 전에 빛으로 잡으세요. 거울을 하나 놓을 때마다 빛의 방향이 직각으로 "
       "바뀝니다. 미리 계획하세요!"},
      {"ja",
       "泥棒が出口にたどり着く前に、ビームで捕まえてください。置いた鏡はビームを直角に曲げます。"
       "「先を読む」ことが大切です！"},
      {"zh",
       "在小偷到达出口之前，用光束抓住他们。你放下的每一面镜子都会让光束转一个直角。"
       "请提前规划（先想后做）！"},
      {"en", "↻ ◎ ★ ◆ ◈ ⚠ ♛ ₩ ※ ● ■ ◐ ✕ ▶ ▼ ◀ ❄ ✧ ⏱ ⏳ ↩ ↺ ⚡ ⚪ ✅ ❓ ❗ ×2"},
  };
  int index = 0;
  for (const Sample& sample : samples) {
    // Removes the previous sample's canvas, which would otherwise be drawn into this picture too.
    ui.Clear();
    UiNode& canvas = ui.CreateCanvas("hud", 100);
    canvas.Canvas()->scaleFactor = 1.5f;
    ui.SetLanguage(sample.language);
    UiNode& box = Placed(canvas, "box", 10, 10, 420, 150);
    // At a brightness of about 0.17 the box stays under the threshold of Lit, so the probes count
    // text and not its backdrop.
    box.AddImage().color = {0.15f, 0.17f, 0.2f, 1};
    UiNode& body = Label(canvas, sample.text, 14, 14, 412, 150, 16);
    UiNode& bold = Label(canvas, sample.text, 14, 170, 412, 150, 16);
    bold.Label()->bold = true;
    bold.Label()->lineSpacing = 1.4f;
    UiNode& centred = Label(canvas, sample.text, 14, 340, 300, 140, 13, TextAlign::MiddleCenter);
    // The index keeps the names apart, since "en" occurs twice: text_0_en.png and text_5_en.png.
    const std::string name = "text_" + std::to_string(index++) + "_" + sample.language + ".png";
    const Image image = Shoot(name, 660, 760);

    // Wrapped within its width: nothing is drawn right of the label, and there is text in it.
    const Rect r = body.ScreenRect();
    EXPECT_GT(Lit(image, r), 200) << name;
    // The label ends at (14 + 412) * 1.5 = 639, so this strip covers the 20 pixels from 640 to the
    // screen's edge. A line that failed to wrap would run into it.
    EXPECT_EQ(Lit(image, {r.x + r.width + 1, r.y, 660 - r.x - r.width - 1, r.height}), 0) << name;
    EXPECT_GT(body.Label()->text.size(), 0u);
    const Rect c = centred.ScreenRect();
    // Centred text may run past its box above and below, so the strip reaches 40 pixels further
    // both ways. The box spans 510 to 720, which makes it 470 to 760, exactly the bottom of the
    // picture; a taller margin would leave the image.
    EXPECT_EQ(Lit(image, {c.x + c.width + 1, c.y - 40, 660 - c.x - c.width - 1, c.height + 80}), 0) << name;
    EXPECT_GT(body.PreferredHeight(), 40) << name;  // more than one line
  }
}

}  // namespace
}  // namespace Tessivar::Runtime
