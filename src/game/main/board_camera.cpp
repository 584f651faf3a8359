/*
 * Frames the board for an orthographic camera and sets the light, background and floor that go
 * with the flat or the 3D view. The settings are read first, since use3D then picks the branch in
 * the set-up, the fit and the theme. SetupCameraMode writes the near and far planes, which
 * ApplyOrtho3 later puts into a stretched projection. The 3D fit measures the board's corners on
 * screen and corrects cam3Size and cam3Focus, which carry over from frame to frame.
 */
#include "game/main/board_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "game/kit/themes.h"

namespace Tessivar::Game {
namespace {

// The light falls onto the board from above its upper left, as seen in the flat view.
constexpr Vec3 SUN_DIRECTION{0.42235056f, -0.30167899f, 0.85475713f};
// The 3D fit keeps corners at 4.9 in view, 0.9 beyond the cells' edge at 4. The 9.8 in FitCamera3D
// is twice this value and must change with it.
constexpr float BOARD_CORNER = 4.9f;
constexpr float COLUMN_W = 440;      // UI design units
constexpr float TOP_ROW_H = 119.6f;  // the top button row, in design units
constexpr float HUD_BAND_FLAT = 291.2f;
constexpr float HUD_BAND_3D = 260;

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

float AspectOf(const Runtime::ScreenInfo& screen) {
  const float h = screen.height < 2 ? 1.0f : static_cast<float>(screen.height);
  return static_cast<float>(screen.width) / h;
}

// An orthographic camera's default picture: viewport units, 0 … 1 from the bottom-left.
Vec2 ToViewport(const Runtime::Camera& camera, float aspect, Vec3 world) {
  const Vec3 d = world - camera.position;
  const Vec3 right = camera.rotation * Vec3(1, 0, 0), up = camera.rotation * Vec3(0, 1, 0);
  return {0.5f + glm::dot(d, right) / (2 * camera.halfHeight * aspect),
          0.5f + glm::dot(d, up) / (2 * camera.halfHeight)};
}

}  // namespace

// Columns are tested first, so a corner such as (0, 0) faces left, not up. An inner cell such as
// (3, 3) still gets (0, -1), so the result has meaning for edge cells alone.
Vec2 EdgeOutward(int c, int r) {
  if (c <= 0) return {-1, 0};
  if (c >= 7) return {1, 0};
  return r <= 0 ? Vec2(0, 1) : Vec2(0, -1);
}

// ---- floor ----

Runtime::Image BoardFloor::Checker(const ThemeDef& theme, const Numbers& numbers) {
  const int texels = numbers.texels;
  const float half = numbers.half;
  Runtime::Image image(texels, texels);
  const Color outside = Color(Vec3(theme.floorB) * numbers.margin, 1);
  for (int i = 0; i < texels; ++i) {
    // Sampling at texel centres keeps samples off the cell borders. With the default numbers row 0
    // is y = -5.8875; r counts down from the top, so that row falls in r = 9, outside the board.
    const float y = (static_cast<float>(i) + 0.5f) / static_cast<float>(texels) * (2 * half) - half;
    const int r = static_cast<int>(std::floor(4 - y));
    for (int j = 0; j < texels; ++j) {
      const float x = (static_cast<float>(j) + 0.5f) / static_cast<float>(texels) * (2 * half) - half;
      const int c = static_cast<int>(std::floor(x + 4));
      const bool onBoard = r >= 0 && r <= 7 && c >= 0 && c <= 7;
      const Color base = !onBoard ? outside : ((r + c) % 2 == 0 ? theme.floorA : theme.floorB);
      // The shift binds before the mask, so this takes three bits, 0 to 7, and moves them to -3 to
      // 4. It depends on i and j alone, so a rebuilt texture has the same grain.
      const int grain = (((i * 159) ^ (j * 1117)) >> 8 & 7) - 3;
      std::uint8_t* px = image.At(j, i);
      for (int k = 0; k < 3; ++k)
        px[k] = static_cast<std::uint8_t>(std::clamp(ToByte(base[k]) + grain, 0, 255));
      px[3] = 255;
    }
  }
  return image;
}

// The mesh is kept while its handle resolves and the texture while the theme id matches, so
// numbers has to be set before the first call: a later change alone rebuilds neither.
void BoardFloor::Build(Runtime::Resources& resources, const ThemeDef& themeDef, std::string_view themeId) {
  if (mesh == 0 || resources.Mesh(mesh) == nullptr) {
    constexpr float Z = 0.003f;  // just below the board plane
    const float half = numbers.half;
    Runtime::MeshData quad;
    quad.positions = {{-half, -half, Z}, {half, -half, Z}, {-half, half, Z}, {half, half, Z}};
    quad.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    quad.normals.assign(4, Vec3(0, 0, -1));
    quad.triangles = {0, 2, 1, 2, 3, 1};
    mesh = resources.CreateMesh(std::move(quad));
    theme.clear();
  }
  if (theme == themeId && resources.Texture(texture) != nullptr) return;
  theme = std::string(themeId);
  resources.DestroyTexture(texture);
  texture = resources.CreateTexture({.image = Checker(themeDef, numbers),
                                     .filter = Runtime::Filter::Bilinear,
                                     .wrap = Runtime::Wrap::Clamp});
}

void BoardFloor::Draw(DrawKit& kit) const {
  if (!active || mesh == 0) return;
  kit.M3Q(mesh, {0, 0, 0}, 0, {1, 1, 1}, Quat(1, 0, 0, 0), {1, 1, 1, 1}, false);
  // The draw to adjust is taken as the last one in the list, so nothing may be added between M3Q
  // and this line.
  Runtime::MeshDraw& draw = kit.list().meshes.back();
  draw.texture = texture;
  draw.smoothness = numbers.smoothness;
  draw.castShadows = false;
  draw.receiveShadows = true;
  draw.writeDepth = false;
  draw.floor = true;
}

// ---- settings and set-up ----

float BoardCamera::ClampTilt(float degrees) {
  // std::clamp would let NaN through, so this test has to come first. An infinite value gives 36
  // too, whereas 60 is held to 48.
  if (!std::isfinite(degrees)) return TILT_DEFAULT;
  return std::clamp(degrees, TILT_MIN, TILT_MAX);
}

void BoardCamera::LoadViewSettings(const Runtime::Settings& settings) {
  use3D = settings.GetInt("use3d", 1) == 1;
  tilt3 = ClampTilt(settings.GetFloat("tilt3", TILT_DEFAULT));
}

void BoardCamera::Init3D(Runtime::DrawList& list) {
  Runtime::Light& sun = list.light;
  sun.direction = SUN_DIRECTION;
  sun.intensity = 1.12f;
  sun.color = {1, 0.965f, 0.9f, 1};
  sun.shadowStrength = 0.55f;
  sun.shadowDistance = 60;
  SetupCameraMode(list);
}

// Choosing 3D resets the stored fit to half-height 6 at the origin, so the next fit does not start
// from an old zoom. It must run before that fit, which relies on the planes set here.
void BoardCamera::SetupCameraMode(Runtime::DrawList& list) {
  Runtime::Camera& camera = list.camera;
  camera.customProjection = false;
  if (use3D) {
    camera.nearPlane = 1;
    camera.farPlane = 260;
    list.light.active = true;
    list.decalMaxOrder = FLOOR_DECAL_MAX_ORDER;
    cam3Size = 6;
    cam3Focus = {0, 0, 0};
  } else {
    camera.rotation = Quat(1, 0, 0, 0);
    list.light.active = false;
    list.decalMaxOrder = std::numeric_limits<int>::min();
    floor3.active = false;
  }
}

Quat BoardCamera::Rotation3() const {
  // Turning by -tilt about x takes the view direction (0, 0, 1) to (0, sin tilt, cos tilt).
  return glm::angleAxis(glm::radians(-tilt3), Vec3(1, 0, 0));
}

// ---- camera fits ----

BoardCamera::Band BoardCamera::FreeBand(const Runtime::ScreenInfo& screen, bool use3D) {
  const float H = screen.height < 2 ? 1.0f : static_cast<float>(screen.height);
  const float hudBand = use3D ? HUD_BAND_3D : HUD_BAND_FLAT;
  const Runtime::Rect& safe = screen.safeArea;
  // The smaller of two fits: 440 units across the safe width, and the HUD band within 31% of the
  // safe height. A flat 1080 × 1920 screen, all of it safe, gives min(2.455, 2.044), so bottom is
  // 595.2 and top about 1675.5.
  const float s = std::min(safe.width / COLUMN_W, safe.height * HUD_FRAC / hudBand);
  return {.scale = s, .bottom = safe.y + hudBand * s, .top = H - (H - safe.y - safe.height) - TOP_ROW_H * s};
}

void BoardCamera::FitCamera(Runtime::DrawList& list, const Frame& frame) {
  if (use3D) {
    FitCamera3D(list.camera, frame);
    return;
  }
  const Runtime::ScreenInfo& screen = frame.screen;
  const float a = AspectOf(screen);
  const float H = screen.height < 2 ? 1.0f : static_cast<float>(screen.height);
  float y = 0;
  if (screen.width > screen.height) {
    camBaseSize = std::max(4.95f / (a * 0.74f * 0.97f), 4.95f);
  } else {
    camBaseSize = std::max(5.05f / a, 6.884058f);  // 4.75 / 0.69
    const float y0 = 5.2f - camBaseSize;           // the top of the view at y = 5.2
    if (frame.title) {
      y = std::max(y0, 0.0f);
    } else {
      const Band band = FreeBand(screen, false);
      // At 1080 × 1920 camBaseSize is 8.98 and the band's middle lies above the screen's, so yc is
      // about -1.64: the camera drops and the board moves up. y0, here -3.78, is the lower limit.
      const float yc = camBaseSize * (1 - (band.bottom + band.top) / H);  // world y 0 mid-way in the band
      y = std::max(y0, yc);
    }
  }
  Runtime::Camera& camera = list.camera;
  camera.position = {0, y, -10};
  camera.rotation = Quat(1, 0, 0, 0);
  camera.customProjection = false;
  camera.halfHeight = camBaseSize;  // the zoom effects scale this each frame
}

void BoardCamera::FitCamera3D(Runtime::Camera& camera, const Frame& frame) {
  const Runtime::ScreenInfo& screen = frame.screen;
  const float aspect = AspectOf(screen);
  const float H = screen.height < 2 ? 1.0f : static_cast<float>(screen.height);
  const bool landscape = screen.width > screen.height;
  const Quat q = Rotation3();
  const Vec3 f = q * Vec3(0, 0, 1);

  const float limitX = landscape ? 0.45f : 0.485f;
  bool fitWidth = true;
  float g = 0.97f, fb = 0.03f, e = -1;
  if (frame.title) {
    // fitWidth, g, fb and e as initialised.
  } else if (landscape) {
    fitWidth = false;
    g = 1;
    fb = 0;
  } else {
    const Runtime::Rect& safe = screen.safeArea;
    const Band band = FreeBand(screen, true);
    fb = band.bottom / H;
    g = 1 - (TOP_ROW_H * band.scale + H - (safe.y + safe.height)) / H;
    // Twice the shorter way from mid-screen to a band edge, so a centred board clears both. At
    // 1080 × 1920, fb is 0.31 and g about 0.857, which gives 0.38.
    e = 2 * std::max(0.05f, std::min(0.5f - fb, g - 0.5f));
  }
  const float spanAllowed = std::max(0.05f, 0.99f * (e > 0 ? e : g - fb));
  float centreY = 0.5f;

  // Each pass measures with the current size and focus, then corrects both. The shift uses the
  // span from before the resize, so later passes remove what is left over.
  for (int pass = 0; pass < 4; ++pass) {
    camera.customProjection = false;
    camera.halfHeight = cam3Size;
    camera.position = cam3Focus - ODIST3 * f;
    camera.rotation = q;
    float minX = 99, maxX = -99, minY = 99, maxY = -99, farX = 0.001f;
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
      const Vec2 v = ToViewport(camera, aspect, Vec3(corner * BOARD_CORNER, 0));
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y);
      maxY = std::max(maxY, v.y);
      farX = std::max(farX, std::abs(v.x - 0.5f));
    }
    const float spanX = maxX - minX, spanY = maxY - minY;
    const float byHeight = spanY / spanAllowed, byWidth = farX / limitX;
    // A ratio above 1 zooms out, and the stricter demand wins. From size 6 at tilt 36 on 1080 ×
    // 1920, height asks 1.76 and width 1.50, so the size becomes about 10.5.
    const float ratio = fitWidth && byWidth > byHeight ? byWidth : byHeight;
    cam3Size = std::clamp(ratio * cam3Size, 3.0f, 40.0f);
    if (e > 0) centreY = 0.5f + std::max(0.0f, (g - 0.5f) - spanY / 2) / 2;  // up by half the room above
    cam3Focus.x += ((minX + maxX) / 2 - 0.5f) * 9.8f / std::max(spanX, 0.1f);
    cam3Focus.y += ((minY + maxY) / 2 - centreY) * 9.8f / std::max(spanY, 0.1f);
  }

  // In landscape play the picture is widened until 4.6 world units show on either side of the
  // centre, within a factor of 1 to 3. At 16:9 and tilt 36 the size is about 4.0 and the stretch
  // 1.55.
  stretchX = fitWidth ? 1.0f : std::clamp(cam3Size * aspect / LAND_FILL_HALF, 1.0f, 3.0f);
  ApplyOrtho3(camera, cam3Size, aspect);
  camera.position = cam3Focus - ODIST3 * f;
  camera.rotation = q;
}

void BoardCamera::ApplyOrtho3(Runtime::Camera& camera, float halfH, float aspect) const {
  camera.halfHeight = halfH;
  if (stretchX <= 1.001f) {
    camera.customProjection = false;
    return;
  }
  const float halfW = aspect * halfH / stretchX;
  camera.customProjection = true;
  camera.projection = glm::orthoLH_NO(-halfW, halfW, -halfH, halfH, camera.nearPlane, camera.farPlane);
}

// ---- theme colours and floor ----

void BoardCamera::ApplyThemeCamera(Runtime::DrawList& list, Runtime::Resources& resources,
                                   const ThemeDef& theme, std::string_view themeId, bool tutorial) {
  list.camera.background = Color(Vec3(theme.floorB) * 0.55f, 1);
  if (!use3D) {
    floor3.active = false;
    return;
  }
  // This is sixty percent of the way from floorB to a pale grey: a red of 0.2 becomes 0.44.
  list.light.ambient = theme.floorB + (Color(0.6f, 0.6f, 0.63f, 1) - theme.floorB) * 0.6f;
  BuildFloor3D(resources, theme, themeId, tutorial);
}

void BoardCamera::BuildFloor3D(Runtime::Resources& resources, const ThemeDef& theme, std::string_view themeId,
                               bool tutorial) {
  if (!use3D) {
    floor3.active = false;
    return;
  }
  floor3.active = !tutorial;
  floor3.Build(resources, theme, themeId);
}

}  // namespace Tessivar::Game
