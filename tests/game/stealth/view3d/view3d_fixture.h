// A stealth room and the 3D view over a bare scene, a widget system and a draw list, with the
// stealth canvas's root and its two panels, for tests that read what a pass drew.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/random.h"
#include "core/stealth/stealth_state.h"
#include "game/stealth/view3d/board_view3d.h"
#include "runtime/ui/ui_system.h"
#include "tests/game/stealth/stealth_rooms.h"
#include "tests/support/test_host.h"

namespace Tessivar::Game::Stealth::Testing {

using Core::SThief;
using Core::ThiefType;
using Game::Testing::Thief;
using Runtime::MeshDraw;
using Runtime::SpriteDraw;

// The effect state as the screen keeps it, with nothing running.
struct FakeFx {
  struct Particle {
    float bx = 0, by = 0, elev = 0, vx = 0, vy = 0, ve = 0, life = 0, life0 = 0.85f, size = 0;
    Color col{1};
  };
  struct Ring {
    float bx = 0, by = 0, t = 0;
    Color col{1};
  };
  std::vector<Particle> fxParts;
  std::vector<Ring> fxRings;
  float punchT = 0;
  std::vector<Core::SPt> beamCells;
  float beamT = 0;
  std::string beamWpn = "gun";
  Color beamCol{1, 1, 1, 1};
  float rockT = 0;
  Vec3 rockA{0}, rockB{0};
};

class View3DFixture {
 public:
  explicit View3DFixture(int width = 1280, int height = 720, Runtime::GlyphSource* glyphSource = nullptr)
      : ui(glyphSource ? *glyphSource : glyphs, resources) {
    screen.width = width;
    screen.height = height;
    screen.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    canvas = &ui.CreateCanvas("stealth-ui", 200);
    canvas->Canvas()->scaleFactor = CanvasScale(width, height);
    root = &canvas->CreateChild("root");
    root->Stretch();
    overP = &root->CreateChild("over");
    perksP = &root->CreateChild("perks");
    overP->active = perksP->active = false;
    pad = &root->CreateChild("pad");
    pad->SetAnchors({0, 0}, {0, 0});
    pad->pivot = {0, 0};
    pad->size = {248, 248};
    pad->anchoredPosition = {120, 26};
    wait = &root->CreateChild("wait");
    wait->SetAnchors({1, 0}, {1, 0});
    wait->pivot = {0, 0};
    wait->anchoredPosition = {-308, 32};
    s.NewRoom(0, 0);
    Empty();
  }

  // Nothing in the room but the agent in the middle and the doors where the room has them.
  void Empty() {
    Game::Testing::ClearBoard(s);
    s.Thieves.clear();
    s.agC = 3, s.agR = 3, s.agDir = 0;
    s.Weapon = "gun";
    s.Cleared = false;
    s.Over.reset();
  }
  void Put(std::vector<SThief> thieves) {
    s.Thieves = std::move(thieves);
    for (std::size_t i = 0; i < s.Thieves.size(); ++i) s.Thieves[i].id = static_cast<int>(i);
  }

  void Init() {
    view.Init(screen, {.root = root, .padRT = pad, .waitRT = wait, .overP = overP, .perksP = perksP});
  }
  void Draw(float t = 0) { view.Draw(s, fx, t, screen); }
  void Draw(const FakeFx& effects, float t) { view.Draw(s, effects, t, screen); }

  std::vector<const UiNode*> ActiveMarks() const {
    std::vector<const UiNode*> out;
    for (const UiNode* m : view.scene().markTexts)
      if (m->active) out.push_back(m);
    return out;
  }
  std::vector<std::string> MarkTexts() const {
    std::vector<std::string> out;
    for (const UiNode* m : ActiveMarks()) out.push_back(m->Label()->text);
    return out;
  }
  // Meshes whose colour is `col`, within a small tolerance.
  int MeshesOf(Color col) const {
    return static_cast<int>(std::count_if(list.meshes.begin(), list.meshes.end(), [&](const MeshDraw& m) {
      return glm::all(glm::epsilonEqual(m.color, col, 1e-4f));
    }));
  }
  int SpritesOf(Color col) const {
    return static_cast<int>(std::count_if(list.sprites.begin(), list.sprites.end(), [&](const SpriteDraw& d) {
      return glm::all(glm::epsilonEqual(d.color, col, 1e-4f));
    }));
  }

  Core::SeededRng rng{5};
  Core::StealthState s{rng};
  Runtime::Scene scene;
  TestSupport::BlockGlyphs glyphs;
  Runtime::Resources resources;
  Runtime::UiSystem ui;
  Runtime::DrawList list;
  Runtime::ScreenInfo screen;
  UiNode* canvas = nullptr;
  UiNode* root = nullptr;
  UiNode* overP = nullptr;
  UiNode* perksP = nullptr;
  UiNode* pad = nullptr;
  UiNode* wait = nullptr;
  FakeFx fx;
  BoardView3D view{scene, ui, resources, list};
};

}  // namespace Tessivar::Game::Stealth::Testing
