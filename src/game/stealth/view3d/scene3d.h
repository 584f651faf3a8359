// The stealth board's 3D scene: one tilted orthographic camera, the light, the checkered floor, four
// generated sprites, a pool of scene labels on the stealth canvas, and the primitives through which
// the board, the figures and the effects draw. The mode runs inside the main game's scene, so the
// set-up hides the main view's board pool, floor and HUD canvas and takes over its light and camera.
//
// Drawing goes in passes. Meshes and sprites go into the frame's draw list through a drawing kit,
// whose arrays are the pools; labels are pooled widgets taken by index and hidden when a pass does
// not take them. Between passes everything stays as last drawn.
#pragma once

#include <string_view>
#include <vector>

#include "core/stealth/stealth_state.h"
#include "game/main/board_camera.h"
#include "game/main/draw_kit.h"
#include "runtime/app.h"
#include "runtime/draw_list.h"
#include "runtime/host.h"
#include "runtime/resources.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Game {
struct ThemeDef;
}

namespace Tessivar::Game::Stealth {

using Runtime::UiNode;

inline constexpr float TILT3 = 36;   // camera tilt, degrees
inline constexpr float ODIST3 = 30;  // camera distance from its aim point
inline constexpr float FLOOR_HALF = 5.2f;
inline constexpr Color CLEAR_COLOR{0.05f, 0.055f, 0.07f, 1};
inline constexpr Color AMBIENT{0.34f, 0.34f, 0.38f, 1};

// The centre of cell (c, r) on the floor plane.
inline Vec3 Bp(int c, int r) { return {static_cast<float>(c) - 3.5f, 3.5f - static_cast<float>(r), 0}; }
// The unit vector of a rules direction: 0 right, 1 toward higher rows, 2 left, anything else up.
Vec3 DirVec(int d);
// The yaw that turns +y onto DirVec(d), degrees, counter-clockwise positive.
float DirYaw(int d);

// The generated sprites' opacity by texel (column, row from the bottom).
float SquareAlpha(int x, int y);
float DiscAlpha(int x, int y);   // 32 × 32
float RingAlpha(int x, int y);   // 40 × 40
float ArrowAlpha(int x, int y);  // 32 × 32, pointing up the sprite

// The theme of the room's building; "museum" when its id is unknown.
const ThemeDef& TH3(const Core::StealthState& s);

// The camera numbers for a screen: half-height, position and rotation.
struct CameraFit {
  float halfHeight = 0;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};
CameraFit FitCamSt(int width, int height);
// The stealth canvas's scale factor: the geometric mean of the screen's ratios to 1280 × 720.
float CanvasScale(int width, int height);

// What the 3D view uses of the stealth canvas; any may be missing.
struct HudRefs {
  UiNode* root = nullptr;  // labels are made under it, placed from its lower-left corner
  UiNode* padRT = nullptr;
  UiNode* waitRT = nullptr;
  UiNode* fireRT = nullptr;
  UiNode* arrestRT = nullptr;
  const UiNode* overP = nullptr;  // while either panel shows, no label is drawn
  const UiNode* perksP = nullptr;
};

class Scene3D {
 public:
  Scene3D(Runtime::Scene& scene, Runtime::UiSystem& ui, Runtime::Resources& resources,
          Runtime::DrawList& list);
  // Gives back the sprites and the floor it made.
  ~Scene3D();
  Scene3D(const Scene3D&) = delete;
  Scene3D& operator=(const Scene3D&) = delete;

  // Once: hides the main view's objects, takes over the camera and the light, makes the sprites
  // and fits the camera to the screen. The floor takes its theme at the first pass.
  void Init3DSt(const Runtime::ScreenInfo& screen, const HudRefs& hud);
  // Once, after the set-up: the direction pad and the wait, fire and arrest buttons go to the
  // height of the board's near edge.
  void AlignBottomHud3D();

  // Keeps the floor in the theme of the room's building; rebuilds its texture only on a change.
  void BuildFloorSt(const Core::StealthState& s);
  // The camera's size after a punch of strength punchT (a zoom-in of up to 6 %).
  void ApplyPunch(float punchT);

  // A pass: begins with the floor, ends with EndFrame3 and EndMarks.
  void DrawFloor();
  void M3(MeshId m, Vec3 p, float elev, float sx, float sy, float h, Color col, float yaw = 0,
          bool standing = true, bool glass = false);
  // A level bar of square section from above a0 to above a1; nothing when shorter than .01.
  void Bar(Vec3 a0, Vec3 a1, float elev, float thick, Color col, bool glass);
  // A camera-facing sprite centred on the floor plane, turned yaw degrees about its normal.
  void Decal(SpriteId sp, Vec3 p, float sx, float sy, Color col, int order, float yaw = 0);
  // A camera-facing sprite above the floor.
  void Marker(SpriteId sp, Vec3 p, float elev, float s, Color col, int order);
  // The grounding shadow of a block or a figure.
  void Shadow(Vec3 p);
  // A label following a scene point; with clampX it is kept inside the floor's width.
  void WorldLabel(Vec3 p, float elev, std::string_view s, int size, Color col, bool clampX);
  void EndFrame3();
  void EndMarks();

  // Where a scene point shows on the screen, in pixels.
  Vec3 ScreenPoint(Vec3 world) const;
  float ScaleFac() const { return CanvasScale(screen_.width, screen_.height); }
  // The screen the next labels are placed for.
  void SetScreen(const Runtime::ScreenInfo& screen) { screen_ = screen; }
  bool LabelsShown() const;

  DrawKit kit;
  BoardFloor floor;
  float camSize3 = 5.6f;
  SpriteId sqSp = 0, circSp = 0, ringSp = 0, arrowSp = 0;
  std::vector<UiNode*> markTexts;
  int markIdx = 0;
  bool over = false;  // the room has ended: no labels
  bool ready = false;

  Runtime::DrawList& list() { return list_; }
  const Runtime::DrawList& list() const { return list_; }

 private:
  UiNode* NextMark();

  Runtime::Scene& scene_;
  Runtime::UiSystem& ui_;
  Runtime::Resources& resources_;
  Runtime::DrawList& list_;
  Runtime::ScreenInfo screen_;
  HudRefs hud_;
  Runtime::Scene::Object* floorObject_ = nullptr;
};

}  // namespace Tessivar::Game::Stealth
