// The main view's framing: flat sprites seen straight from above or a tilted orthographic 3D scene,
// the board's world coordinates, the light, the theme's background and ambient colours, and the
// 3D floor with its checker texture. The camera fit runs every frame so that the board fills the
// space between the HUD band and the top button row on any screen.
#pragma once

#include <string>
#include <string_view>

#include "game/main/draw_kit.h"
#include "runtime/draw_list.h"
#include "runtime/host.h"
#include "runtime/resources.h"
#include "runtime/settings.h"

namespace Tessivar::Game {

struct ThemeDef;

// The centre of duel cell (c, r): the board covers -4 … 4 on both axes, y up the board.
inline Vec3 CellPos(float c, float r) { return {c - 3.5f, 3.5f - r, 0}; }
// The unit vector off the board from an edge cell, which turns emitters and doors outward.
Vec2 EdgeOutward(int c, int r);

// The 3D floor quad, just below the board plane, with its checker texture. The texture is built
// for one theme and rebuilt only when the theme changes.
// The floor quad's size, its texture's resolution, how dark the margin round the 8 × 8 grid is and
// the floor's gloss; each mode has its own.
struct FloorNumbers {
  int texels = 472;  // 40 a world unit over the 11.8-unit quad
  float half = 5.9f;
  float margin = 0.62f;  // the margin is floorB times this
  float smoothness = 0.1f;
};

class BoardFloor {
 public:
  using Numbers = FloorNumbers;

  // Creates the quad on first use and rebuilds the texture when the theme id differs.
  void Build(Runtime::Resources& resources, const ThemeDef& theme, std::string_view themeId);
  // Called after the drawing kit's first draw of the frame; nothing when inactive or not built.
  void Draw(DrawKit& kit) const;
  // The checker with its grain, rows from the bottom.
  static Runtime::Image Checker(const ThemeDef& theme) { return Checker(theme, FloorNumbers{}); }
  static Runtime::Image Checker(const ThemeDef& theme, const Numbers& numbers);

  Numbers numbers;
  bool active = false;  // hidden in the flat view and in the tutorial
  Runtime::MeshId mesh = 0;
  Runtime::TextureId texture = 0;
  std::string theme;  // the id the texture was built for; "" forces a rebuild
};

class BoardCamera {
 public:
  static constexpr float TILT_MIN = 10, TILT_MAX = 48, TILT_DEFAULT = 36;
  static constexpr float ODIST3 = 30;
  static constexpr float LAND_FILL_HALF = 4.6f;
  static constexpr float HUD_FRAC = 0.31f;

  // What the fit needs of the frame: the screen and whether the title is up.
  struct Frame {
    Runtime::ScreenInfo screen;
    bool title = false;
  };

  // The free band of a portrait screen that the board is fitted into, between the top of the HUD
  // band and the foot of the top button row, in pixels from the bottom of the screen, with the
  // interface's scale it was reckoned at. The flat view reckons the HUD band taller than 3D does.
  struct Band {
    float scale, bottom, top;
  };
  static Band FreeBand(const Runtime::ScreenInfo& screen, bool use3D);

  // Reads "use3d" (3D exactly when it is 1, the default) and "tilt3" (default 36, clamped; a
  // value that is not a finite number reads as the default). Nothing here writes either key.
  void LoadViewSettings(const Runtime::Settings& settings);
  static float ClampTilt(float degrees);

  // The light and the camera's mode as `use3D` selects; once at start-up, after LoadViewSettings.
  void Init3D(Runtime::DrawList& list);
  void SetupCameraMode(Runtime::DrawList& list);
  // Every frame: the flat fit or the 3D fit. Writes list.camera.
  void FitCamera(Runtime::DrawList& list, const Frame& frame);
  void FitCamera3D(Runtime::Camera& camera, const Frame& frame);
  // The 3D camera's half-height and, when stretched, its widened projection.
  void ApplyOrtho3(Runtime::Camera& camera, float halfH, float aspect) const;
  // Background and, in 3D, ambient light and floor for a room's theme.
  void ApplyThemeCamera(Runtime::DrawList& list, Runtime::Resources& resources, const ThemeDef& theme,
                        std::string_view themeId, bool tutorial);
  void BuildFloor3D(Runtime::Resources& resources, const ThemeDef& theme, std::string_view themeId,
                    bool tutorial);

  // The camera's rotation in 3D: a tilt about x so that it looks into the board and up it.
  Quat Rotation3() const;

  bool use3D = true;
  float tilt3 = TILT_DEFAULT;
  float cam3Size = 6;
  Vec3 cam3Focus{0, 0, 0};
  float stretchX = 1;
  float camBaseSize = 5;
  BoardFloor floor3;
};

}  // namespace Tessivar::Game
