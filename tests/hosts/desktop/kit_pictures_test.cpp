// The game's interface kit as a player sees it: buttons, the weapon icons and wrapped text in every
// script, laid out by the kit on the widgets, set in the system's fonts and drawn by the real renderer
// offscreen. Each test writes its picture under pictures/ and probes what would show a fault.
#include <gtest/gtest.h>

#include <utf8.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/kit/ui_widgets.h"
#include "game/kit/weapon_icons.h"
#include "hosts/desktop/font_glyphs.h"
#include "tests/support/test_host.h"

namespace Tessivar::Desktop {
namespace {

using Runtime::Color;
using Runtime::Image;
using Runtime::Rect;
using Runtime::UiNode;
using TestSupport::TestEngine;

constexpr Color BACKGROUND{0.07f, 0.08f, 0.10f, 1};
constexpr Color TEXT{0.91f, 0.92f, 0.94f, 1};

// Builds its screen on the kit's "hud" canvas, fitted to the screen every frame: on the portrait
// screens here the 440-unit column spans the width.
struct KitScreen : Runtime::App {
  std::function<void(Runtime::Context&, UiNode& safe)> build;
  Game::Ui::Canvas hud;

  void Create(Runtime::Context& context) override {
    context.draw.camera.background = BACKGROUND;
    hud = Game::Ui::MakeCanvas(context.ui);
    Fit(context);
    build(context, *hud.safe);
  }
  void Frame(Runtime::Context& context) override { Fit(context); }
  void Fit(Runtime::Context& context) { Game::Ui::Fit(context.screen, *hud.canvas, *hud.safe, 1, 100); }
};

bool Background(const std::uint8_t* p) {
  const int bg[] = {18, 20, 26};  // BACKGROUND in bytes
  return std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) < 12;
}

// Pixels inside `r` (screen pixels, clipped to the picture) that pass `test`.
int Count(const Image& image, Rect r, bool (*test)(const std::uint8_t*)) {
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(image.width, static_cast<int>(r.x + r.width));
  const int y1 = std::min(image.height, static_cast<int>(r.y + r.height));
  int lit = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) lit += test(image.At(x, y)) ? 1 : 0;
  }
  return lit;
}

// Anything drawn over the background.
int Lit(const Image& image, Rect r) {
  return Count(image, r, [](const std::uint8_t* p) { return !Background(p); });
}

// The light text, and not the dark panels behind it.
int Ink(const Image& image, Rect r) {
  return Count(image, r, [](const std::uint8_t* p) { return p[0] + p[1] + p[2] > 3 * 120; });
}

float Brightness(const Image& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return static_cast<float>(p[0] + p[1] + p[2]) / 3;
}

class KitPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts_ = new FontGlyphs(); }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }
  void SetUp() override {
    if (!fonts_->Usable()) GTEST_SKIP() << "no usable font here";
  }

  // Runs a few frames of `screen` on a 660 × `height` screen, then draws it to pictures/`name`.png.
  std::unique_ptr<TestEngine> Shoot(KitScreen& screen, const std::string& name, int height,
                                    std::function<void(TestEngine&)> act = {}) {
    auto engine = std::make_unique<TestEngine>(screen, TestEngine::Options{.glyphs = fonts_});
    engine->host.SetScreen(660, height);
    engine->Frame();
    if (act) act(*engine);
    engine->Frames(6);  // button tints fade
    std::filesystem::create_directories("pictures");
    if (!engine->RenderPng("pictures/" + name + ".png")) return nullptr;
    return engine;
  }

  static FontGlyphs* fonts_;
};

FontGlyphs* KitPictures::fonts_ = nullptr;

TEST_F(KitPictures, Buttons) {
  struct Spec {
    const char* label;
    float width;
  };
  const Spec specs[] = {
      {"Play", 200},
      {"다시 시도", 200},
      {"Повторить комнату ещё раз", 200},  // too long: best fit shrinks it
      {"もう一度", 200},
      {"重新开始", 200},
      {"🛒 Shop 💰", 200},
  };
  std::vector<UiNode*> buttons;
  KitScreen screen;
  screen.build = [&](Runtime::Context& context, UiNode& safe) {
    for (int i = 0; i < 6; ++i) {
      const float x = i % 2 == 0 ? 10 : 230;
      const float y = 20 + static_cast<float>(i / 2) * 70;
      buttons.push_back(
          &Game::Ui::Btn(context.resources, safe, x, y, specs[i].width, 52, true, specs[i].label, 22, [] {}));
    }
    buttons[4]->Button()->interactable = false;
  };
  // The first button is held down.
  const auto engine = Shoot(screen, "kit_buttons", 760, [&](TestEngine& e) {
    const Rect r = buttons[0]->ScreenRect();
    e.Down({r.x + r.width / 2, r.y + r.height / 2});
  });
  if (!engine) GTEST_SKIP() << "no OpenGL ES 3 here";
  const Image& image = engine->LastPicture();

  for (UiNode* button : buttons) {
    const Rect r = button->ScreenRect();
    SCOPED_TRACE(Game::Ui::BtnLabel(*button)->Label()->text);
    // The label sits inside its button, over both halves, and nothing spills out of the button.
    const float inset = 12;
    EXPECT_GT(Ink(image, {r.x + inset, r.y + inset, r.width / 2 - inset, r.height - 2 * inset}), 20);
    EXPECT_GT(Ink(image, {r.x + r.width / 2, r.y + inset, r.width / 2 - inset, r.height - 2 * inset}), 20);
    EXPECT_EQ(Lit(image, {r.x - 6, r.y + r.height + 2, r.width + 12, 6}), 0);
    EXPECT_EQ(Lit(image, {r.x + r.width + 2, r.y, 6, r.height}), 0);
    // The rounded corner is background; the panel's edge is not.
    EXPECT_TRUE(Background(image.At(static_cast<int>(r.x + 1), static_cast<int>(r.y + 1))));
    EXPECT_FALSE(Background(image.At(static_cast<int>(r.x + 4), static_cast<int>(r.y + r.height / 2))));
  }
  // Held down, the first is lighter than the second; disabled, the fifth is darker.
  const auto edge = [&](int i) {
    const Rect r = buttons[i]->ScreenRect();
    return Brightness(image, static_cast<int>(r.x + 5), static_cast<int>(r.y + r.height / 2));
  };
  EXPECT_GT(edge(0), edge(1) + 10);
  EXPECT_LT(edge(4), edge(3) - 10);
  // The long label was shrunk to fit.
  EXPECT_LT(Game::Ui::BtnLabel(*buttons[2])->ShownFontSize(),
            Game::Ui::BtnLabel(*buttons[1])->ShownFontSize());
}

TEST_F(KitPictures, WeaponIconsKeepTheirShapeAndSide) {
  const char* ids[] = {"pistol", "shotgun", "heavy", "artifact"};
  std::vector<UiNode*> icons;
  KitScreen screen;
  screen.build = [&](Runtime::Context& context, UiNode& safe) {
    const Game::WeaponIcons::Sprites sprites(context.resources);
    for (int i = 0; i < 4; ++i) {
      UiNode& icon = Game::Ui::Place(safe.CreateChild("icon"), i % 2 == 0 ? 20 : 230,
                                     20 + static_cast<float>(i / 2) * 120, 190, 73, true);
      Runtime::UiImage& image = icon.AddImage();
      image.sprite = sprites.Get(ids[i]);
      image.preserveAspect = true;
      icons.push_back(&icon);
      Game::Ui::Set(Game::Ui::Lbl(safe, i % 2 == 0 ? 20 : 230, 95 + static_cast<float>(i / 2) * 120, 190, 20,
                                  true, 14, TEXT, Runtime::TextAlign::MiddleCenter, false),
                    ids[i]);
    }
  };
  const auto engine = Shoot(screen, "kit_weapon_icons", 800);
  if (!engine) GTEST_SKIP() << "no OpenGL ES 3 here";
  const Image& image = engine->LastPicture();

  // Compare the picture with each icon's own pixels where they are far from an edge: opaque pixels
  // keep their colour, clear ones show the background. A mirrored or upside-down icon fails this.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(ids[i]);
    const Image source = Game::WeaponIcons::Draw(ids[i]);
    const Rect frame = icons[static_cast<std::size_t>(i)]->ScreenRect();
    // The icon keeps its 2 : 1 shape, centred in the frame.
    const float w = std::min(frame.width, frame.height * 2), h = w / 2;
    const float x0 = frame.x + (frame.width - w) / 2, y0 = frame.y + (frame.height - h) / 2;
    int checked = 0, wrong = 0, opaque = 0;
    for (int v = 2; v < source.height - 2; v += 3) {
      for (int u = 2; u < source.width - 2; u += 3) {
        const std::uint8_t* s = source.At(u, v);
        bool uniform = true;
        for (int dv = -2; dv <= 2 && uniform; ++dv) {
          for (int du = -2; du <= 2 && uniform; ++du) {
            const std::uint8_t* n = source.At(u + du, v + dv);
            uniform = n[0] == s[0] && n[1] == s[1] && n[2] == s[2] && n[3] == s[3];
          }
        }
        if (!uniform || (s[3] != 0 && s[3] != 255)) continue;
        const int x =
            static_cast<int>(x0 + (static_cast<float>(u) + 0.5f) * w / static_cast<float>(source.width));
        const int y =
            static_cast<int>(y0 + (static_cast<float>(v) + 0.5f) * h / static_cast<float>(source.height));
        ++checked;
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
          ++wrong;
          continue;
        }
        const std::uint8_t* p = image.At(x, y);
        if (s[3] == 0) {
          wrong += Background(p) ? 0 : 1;
        } else {
          ++opaque;
          wrong += std::abs(p[0] - s[0]) + std::abs(p[1] - s[1]) + std::abs(p[2] - s[2]) > 30 ? 1 : 0;
        }
      }
    }
    EXPECT_GT(opaque, 40);
    EXPECT_GT(checked, 300);
    EXPECT_LT(wrong, checked / 50) << wrong << " of " << checked << " probes differ";
  }
}

struct Sample {
  const char* name;
  const char* language;
  const char* text;
};

class KitText : public KitPictures, public ::testing::WithParamInterface<Sample> {};

TEST_P(KitText, WrapsInsideItsWidthWithAGlyphForEveryCharacter) {
  const Sample sample = GetParam();
  UiNode* body = nullptr;
  UiNode* bold = nullptr;
  UiNode* narrow = nullptr;
  KitScreen screen;
  screen.build = [&](Runtime::Context& context, UiNode& safe) {
    context.ui.SetLanguage(sample.language);
    UiNode& box = Game::Ui::Place(safe.CreateChild("box"), 10, 10, 420, 110, true);
    box.AddImage().color = {0.15f, 0.17f, 0.2f, 1};
    body = &Game::Ui::Lbl(safe, 16, 14, 408, 100, true, 16, TEXT, Runtime::TextAlign::UpperLeft, false);
    bold = &Game::Ui::Lbl(safe, 16, 130, 408, 100, true, 16, TEXT, Runtime::TextAlign::UpperLeft, true);
    bold->Label()->lineSpacing = 1.3f;
    narrow = &Game::Ui::Lbl(safe, 70, 260, 300, 100, true, 13, TEXT, Runtime::TextAlign::MiddleCenter, false);
    for (UiNode* label : {body, bold, narrow}) Game::Ui::Set(*label, sample.text);
  };
  const auto engine = Shoot(screen, std::string("kit_text_") + sample.name, 760);
  if (!engine) GTEST_SKIP() << "no OpenGL ES 3 here";
  const Image& image = engine->LastPicture();

  // What the filter left is all drawable: no character falls back to nothing.
  const std::string& shown = body->Label()->text;
  std::u32string decoded;
  utf8::utf8to32(shown.begin(), shown.end(), std::back_inserter(decoded));
  for (char32_t c : decoded) {
    EXPECT_TRUE(fonts_->Glyph(c, 20, false, sample.language).has_value())
        << "no glyph for U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_LT(c, 0x10000u) << "the filter let an emoji through";
  }
  for (UiNode* label : {body, bold, narrow}) {
    const Rect r = label->ScreenRect();
    EXPECT_GT(Ink(image, r), 300);
    EXPECT_GT(label->PreferredHeight(), 1.7f * static_cast<float>(label->Label()->fontSize));  // wrapped
    // Nothing right of the wrapping width, nor left of the label.
    EXPECT_EQ(Ink(image, {r.x + r.width + 1, r.y - 20, 660 - (r.x + r.width + 1), r.height + 20}), 0);
    EXPECT_EQ(Ink(image, {0, r.y - 20, r.x - 1, r.height + 20}), 0);
  }
  // Upper-left text starts at the top of its label, not at the bottom: the right way up.
  const Rect b = body->ScreenRect();
  EXPECT_GT(Ink(image, {b.x, b.y + b.height - 24, b.width, 24}), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, KitText,
    ::testing::Values(
        Sample{"en", "en",
               "Catch the thieves with your beam before they reach the exit. Every mirror turns the beam by "
               "a right angle, so plan ahead!"},
        Sample{"ru", "ru",
               "Поймайте воров лучом, прежде чем они доберутся до выхода. Каждое зеркало поворачивает луч "
               "на прямой угол — думайте наперёд!"},
        Sample{"ko", "ko",
               "도둑이 출구에 도착하기 전에 빛으로 잡으세요. 거울을 놓을 때마다 빛의 방향이 직각으로 "
               "바뀝니다. 미리 계획하세요!"},
        Sample{"ja", "ja",
               "泥棒が出口にたどり着く前に、ビームで捕まえてください。置いた鏡はビームを直角に曲げます。"
               "「先を読む」ことが大切です！"},
        Sample{"zh", "zh",
               "在小偷到达出口之前，用光束抓住他们。你放下的每一面镜子都会让光束转一个直角。"
               "请提前规划（先想后做）！"},
        // Emoji in, the filter's symbols out, beside the symbols the texts use themselves.
        Sample{"symbols", "en",
               "🧊 ice 🪤 trap 💫 🔄 🔙 🎯 🎓 🎁 🎒 "
               "🏁 🚨 👑 💰 💡 🔴 🟢 🔵 🔷 🟦 🎨 "
               "🔮 🏺 💎 💥 📍 🐌 😈 🦊 🩸 ☠️ "
               "🪞🪞 ⏱ ⏳ ↩ ↺ ⚡ ⚪ ✅ ❓ ❗ ❄ ✧ "
               "◈ ♛"}),
    [](const ::testing::TestParamInfo<Sample>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Tessivar::Desktop
