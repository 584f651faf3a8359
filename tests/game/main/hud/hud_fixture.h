// A HUD on its own: a widget system on box glyphs (or real fonts), the duel and tutorial rules on a
// store in memory, the flat board camera, and actions that only record what was asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/duel/duel_state.h"
#include "core/random.h"
#include "core/store.h"
#include "core/text/loc.h"
#include "core/tutorial/tutorial_state.h"
#include "game/main/board_camera.h"
#include "game/main/hud/hud.h"
#include "runtime/resources.h"
#include "runtime/ui/ui_system.h"
#include "tests/support/box_glyphs.h"
#include "tests/support/screens.h"

namespace Tessivar::Game::HudTesting {

using TestSupport::BoxGlyphs;

class RecordingActions : public HudActions {
 public:
  std::vector<std::string> calls;
  Hud* hud = nullptr;  // for the language action, which asks for a rebuild from inside its click

  void StartCampaign() override { calls.push_back("StartCampaign"); }
  void StartTutorial() override { calls.push_back("StartTutorial"); }
  void EnterStealth() override { calls.push_back("EnterStealth"); }
  void WipeTapped() override { calls.push_back("WipeTapped"); }
  void LangTapped() override {
    calls.push_back("LangTapped");
    if (hud) hud->RequestRebuild();
  }
  void ItemPressed(const Core::ItemDef& it) override { calls.push_back("Item " + std::string(it.id)); }
  void WeaponPressed(const Core::WeaponDef& w) override { calls.push_back("Weapon " + std::string(w.id)); }
  void FirePressed() override { calls.push_back("Fire"); }
  void OnFireDown() override { calls.push_back("FireDown"); }
  void OnFireUp() override { calls.push_back("FireUp"); }
  void ColorPressed() override { calls.push_back("Color"); }
  void NewRoom() override { calls.push_back("NewRoom"); }
  void ExitToTitle() override { calls.push_back("ExitToTitle"); }
  void EnterTutorial() override { calls.push_back("EnterTutorial"); }
  void EndPressed() override { calls.push_back("End"); }
  void End2Pressed() override { calls.push_back("End2"); }
  void DismissStory() override { calls.push_back("DismissStory"); }
  void DraftPicked(int k) override { calls.push_back("Draft " + std::to_string(k)); }
  void RerollPressed() override { calls.push_back("Reroll"); }
  void ShopPressed(const Core::ItemDef& it) override { calls.push_back("Shop " + std::string(it.id)); }
  void CloseShowcase() override { calls.push_back("CloseShowcase"); }
  void TutSelect(std::string_view kind) override { calls.push_back("TutSelect " + std::string(kind)); }
  void TutBack() override { calls.push_back("TutBack"); }
  void TutFwd() override { calls.push_back("TutFwd"); }
  void TutFire() override { calls.push_back("TutFire"); }
  void TutReset() override { calls.push_back("TutReset"); }
  void ExitTutorial() override { calls.push_back("ExitTutorial"); }
};

// The phone with a notch and the small plain one.
inline Runtime::ScreenInfo NotchScreen() { return TestSupport::NotchedPhone(); }
inline Runtime::ScreenInfo SmallScreen() { return TestSupport::SmallPhone(); }

// Where the flat view's camera, fitted to the screen as the game fits it, shows a board point: the
// board fills the band between the control band and the top row, or sits lower on the title.
struct FlatBoard {
  Runtime::ScreenInfo screen;
  bool title = false;
  Runtime::Camera Camera() const {
    BoardCamera camera;
    camera.use3D = false;
    Runtime::DrawList list;
    camera.FitCamera(list, {.screen = screen, .title = title});
    return list.camera;
  }
  float UnitPx() const { return static_cast<float>(screen.height) / 2 / Camera().halfHeight; }
  Runtime::Vec2 operator()(Runtime::Vec3 p) const {
    const Runtime::Camera camera = Camera();
    return Runtime::Vec2{static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2} +
           UnitPx() * Runtime::Vec2{p.x - camera.position.x, p.y - camera.position.y};
  }
};

class HudFixture {
 public:
  explicit HudFixture(Runtime::GlyphSource& glyphs_, Runtime::ScreenInfo screen = SmallScreen())
      : ui(glyphs_, resources), hud(ui, resources, actions, "1.2.3") {
    actions.hud = &hud;
    SetScreen(screen);
    S.NewGame();
  }

  void SetScreen(const Runtime::ScreenInfo& screen) {
    in.screen = screen;
    in.worldToScreen = [this](Runtime::Vec3 p) -> std::optional<Runtime::Vec2> {
      return FlatBoard{in.screen, in.titleMode}(p);
    };
  }

  // The HUD as the controller points it at its fields.
  void Bind() {
    in.S = &S;
    in.TS = &TS;
    in.storyText = storyText;
    in.endButton = endButton;
    in.showcase = showcase;
    in.shopMsg = shopMsg;
    in.pendingItem = pendingItem;
    in.draft = draft ? &*draft : nullptr;
    in.status = status;
    in.clearTitle = clearTitle;
    in.clearSub = clearSub;
    in.arrestText = arrestText;
  }

  // One frame: pointers to the widgets, then the sync, then the drawing.
  void Frame(std::vector<Runtime::Pointer> pointers = {}) {
    Bind();
    ui.BeginFrame({static_cast<float>(in.screen.width), static_cast<float>(in.screen.height)}, pointers,
                  1.0f / 60);
    if (!hud.Built())
      hud.Build(in);
    else
      hud.Sync(in);
    in.time += 1.0f / 60;
    in.nowMs += 1000.0 / 60;
    ui.Draw(draw);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // A press and a release on a widget's centre, a frame apart.
  void Tap(const Runtime::UiNode& node) {
    const Runtime::Rect r = node.ScreenRect();
    const Runtime::Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
    Frame({{.phase = Runtime::Pointer::Phase::Down, .id = 1, .position = p}});
    Frame({{.phase = Runtime::Pointer::Phase::Up, .id = 1, .position = p}});
  }

  static std::string Text(const Runtime::UiNode* node) {
    if (!node) return "<none>";
    if (node->Label()) return node->Label()->text;
    const Runtime::UiNode* label = node->Child("label");
    return label && label->Label() ? label->Label()->text : "<no label>";
  }

  Core::MemoryStore store;
  Core::SeededRng rng{7};
  Core::DuelState S{rng, store};
  Core::TutorialState TS{store};

  std::optional<std::string> storyText, endButton, showcase, shopMsg, pendingItem;
  std::optional<std::vector<const Core::UpgradeDef*>> draft;
  std::string status, clearTitle, clearSub, arrestText;

  Runtime::Resources resources;
  Runtime::UiSystem ui;
  Runtime::DrawList draw;
  RecordingActions actions;
  Hud hud;
  HudInputs in;
};

}  // namespace Tessivar::Game::HudTesting
