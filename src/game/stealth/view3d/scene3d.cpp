/*
 * Turns board positions into draw-list entries and canvas labels for the stealth view. Init3DSt
 * fits the camera and keeps its half-height, from which ApplyPunch derives the zoom. Meshes and
 * sprites reach the kit with their height passed apart from the floor position, while labels are
 * projected through that same camera and divided by the canvas scale. ApplyPunch therefore has to
 * precede the labels if they are to follow the zoom, and EndMarks has to follow them, as it hides
 * the spare ones and rewinds the pool.
 */
#include "game/stealth/view3d/scene3d.h"

#include <algorithm>
#include <cmath>

#include <utf8.h>
#include <glm/gtc/quaternion.hpp>

#include "game/kit/themes.h"
#include "game/kit/ui.h"
#include "game/kit/ui_widgets.h"
#include "runtime/camera_math.h"

namespace Tessivar::Game::Stealth {
namespace {

constexpr float DEG = 0.017453292f;
constexpr Vec3 SUN_DIRECTION{0.42f, -0.30f, 0.85f};
constexpr Vec3 AIM{0, -0.15f, 0};
constexpr float NEAR_WALL_OUTSIDE = -4.22f;
// In canvas units, added after the division by the scale factor: 86 becomes 129 pixels at 1920 ×
// 1080, where the factor is 1.5.
constexpr float ARREST_ABOVE_WAIT = 86;
constexpr int MARK_FONT = 24;
// Labels never wrap: the box is wide and the text centred in it.
constexpr Vec2 MARK_BOX{640, 40};

// The main view's objects the stealth scene hides: its board pool, 3D floor and HUD canvas.
constexpr std::string_view HIDDEN[] = {"pool", "floor3", "hud"};

float F(int v) { return static_cast<float>(v); }

}  // namespace

// Rows count down the y axis (Bp gives 3.5 - r), so direction 1 is -y. DirYaw must stay in step:
// figures place pieces by this vector and turn them by that angle.
Vec3 DirVec(int d) {
  switch (d) {
    case 0:
      return {1, 0, 0};
    case 1:
      return {0, -1, 0};
    case 2:
      return {-1, 0, 0};
    default:
      return {0, 1, 0};
  }
}

float DirYaw(int d) {
  switch (d) {
    case 0:
      return -90;
    case 1:
      return 180;
    case 2:
      return 90;
    default:
      return 0;
  }
}

float SquareAlpha(int, int) { return 1; }

// 240.25 is 15.5 squared. The edge is hard and the outermost texels stay clear: (0, 15) gives
// 240.25 + 0.25, just over the limit.
float DiscAlpha(int x, int y) {
  const float dx = F(x) - 15.5f, dy = F(y) - 15.5f;
  return dx * dx + dy * dy <= 240.25f ? 1.0f : 0.0f;
}

// Opaque from 16 to 18 texels off the centre, fading to nothing at 15 and 19; at 18.5 the result
// is min(0.5, 3.5) = 0.5.
float RingAlpha(int x, int y) {
  const float d = std::hypot(F(x) - 19.5f, F(y) - 19.5f);
  return std::clamp(std::min(19 - d, d - 15), 0.0f, 1.0f);
}

// Row 0 is filled across, row 30 keeps the two middle texels, and row 31 is empty.
float ArrowAlpha(int x, int y) { return std::abs(F(x) - 15.5f) <= F(31 - y) / 2 ? 1.0f : 0.0f; }

const ThemeDef& TH3(const Core::StealthState& s) {
  const ThemeDef* theme = s.B ? Themes::Find(s.B->themeId) : nullptr;
  return theme ? *theme : *Themes::Find("museum");
}

CameraFit FitCamSt(int width, int height) {
  const float aspect = F(width) / (height < 2 ? 1.0f : F(height));
  CameraFit fit;
  // A turn of -tilt about x makes the camera look along (0, sin tilt, cos tilt).
  fit.rotation = glm::angleAxis(-TILT3 * DEG, Vec3(1, 0, 0));
  // The visible half-width is halfHeight * aspect, so the first term keeps 4.55 units in view on
  // either side. At 1280 × 720 it is 2.56 and the fixed minimum wins; at 720 × 1280 it is 8.09 and
  // decides.
  fit.halfHeight = std::max(4.55f / aspect, 4.4010277f);
  fit.position = AIM - ODIST3 * (fit.rotation * Vec3(0, 0, 1));
  return fit;
}

float CanvasScale(int width, int height) {
  // Averages the ratios as logarithms: 2560 × 720 gives 1 and 0, hence 2^0.5, about 1.41.
  const float a = std::log2(F(width) / 1280), b = std::log2((height < 2 ? 1.0f : F(height)) / 720);
  return std::max(std::exp2(a + (b - a) * 0.5f), 0.01f);
}

// The kit is built from the parameters because it is declared ahead of resources_ and list_, which
// are not bound yet at that point.
Scene3D::Scene3D(Runtime::Scene& scene, Runtime::UiSystem& ui, Runtime::Resources& resources,
                 Runtime::DrawList& list)
    : kit(resources, list), scene_(scene), ui_(ui), resources_(resources), list_(list) {
  kit.litSmoothness = 0.14f;
  kit.glassSmoothness = 0.3f;
  // 416 texels across 2 × 5.2 units make 40 texels for each one-unit cell.
  floor.numbers = {.texels = 416, .half = FLOOR_HALF, .margin = 0.6f, .smoothness = 0.08f};
}

Scene3D::~Scene3D() {
  for (const SpriteId sprite : {sqSp, circSp, ringSp, arrowSp}) {
    // The sprite's data names its texture, so the texture has to be looked up before the sprite is
    // destroyed.
    if (const Runtime::SpriteData* data = resources_.Sprite(sprite)) resources_.DestroyTexture(data->texture);
    resources_.DestroySprite(sprite);
  }
  resources_.DestroyMesh(floor.mesh);
  resources_.DestroyTexture(floor.texture);
}

void Scene3D::Init3DSt(const Runtime::ScreenInfo& screen, const HudRefs& hud) {
  screen_ = screen;
  hud_ = hud;
  for (std::string_view name : HIDDEN) {
    if (Runtime::Scene::Object* object = scene_.Find(name)) object->active = false;
  }
  // The main view's canvas is a widget tree of the same name.
  if (UiNode* canvas = ui_.Find("hud")) canvas->active = false;

  Runtime::Camera& camera = list_.camera;
  camera.background = CLEAR_COLOR;
  camera.nearPlane = 1;
  camera.farPlane = 260;
  // The floor's marks, shadows and traps go under the see-through pieces standing on them, as in
  // the main view, so ice, smoke and ghosts are never painted over by a floor sprite.
  list_.decalMaxOrder = FLOOR_DECAL_MAX_ORDER;

  Runtime::Scene::Object* sun = scene_.Find("sun3");
  if (!sun) sun = &scene_.Create("sun3");
  sun->active = true;
  Runtime::Light& light = list_.light;
  light.active = true;
  light.direction = glm::normalize(SUN_DIRECTION);
  light.intensity = 1.1f;
  light.color = {1, 0.965f, 0.9f, 1};
  light.shadowStrength = 0.5f;
  light.shadowDistance = 60;
  light.ambient = AMBIENT;

  scene_.Create("st-pool");
  floorObject_ = &scene_.Create("st-floor");

  sqSp = MakeTexelSprite(resources_, 32, SquareAlpha);
  circSp = MakeTexelSprite(resources_, 32, DiscAlpha);
  ringSp = MakeTexelSprite(resources_, 40, RingAlpha);
  arrowSp = MakeTexelSprite(resources_, 32, ArrowAlpha);
  // The figures' piece tables name their sprites by shape.
  kit.sqSprite = sqSp;
  kit.circSprite = circSp;
  kit.ringSprite = ringSp;
  kit.triSprite = arrowSp;

  const CameraFit fit = FitCamSt(screen.width, screen.height);
  camera.customProjection = false;
  camera.rotation = fit.rotation;
  camera.position = fit.position;
  camera.halfHeight = fit.halfHeight;
  camSize3 = fit.halfHeight;
  kit.camRotation = fit.rotation;
  // Set last: until then AlignBottomHud3D and ApplyPunch return at once, as the camera has no
  // fitted size.
  ready = true;
}

Vec3 Scene3D::ScreenPoint(Vec3 world) const {
  return Runtime::WorldToScreen(list_.camera, {F(screen_.width), F(screen_.height)}, world);
}

void Scene3D::AlignBottomHud3D() {
  if (!ready) return;
  const float k = ScaleFac();
  const float y = ScreenPoint({0, NEAR_WALL_OUTSIDE, 0}).y / k;
  if (UiNode* pad = hud_.padRT) {
    const float w = pad->size.x;
    const float e = ScreenPoint({-FLOOR_HALF, 0, 0}).x, q = ScreenPoint({-4.75f, 0, 0}).x;
    // Centres the pad in the margin left of the floor, ending it at least 8 units short of x =
    // -4.75; the safe-area inset overrides both. At 1280 × 720 a pad 160 wide gets min(27.3, 83.4)
    // = 27.3.
    float x = std::min(e * 0.5f / k - w * 0.5f, q / k - w - 8);
    x = std::max(x, (screen_.safeArea.x + 12) / k);
    pad->anchoredPosition = {x, y};
  }
  if (hud_.waitRT) hud_.waitRT->anchoredPosition.y = y;
  if (hud_.fireRT) hud_.fireRT->anchoredPosition.y = y;
  if (hud_.arrestRT) hud_.arrestRT->anchoredPosition.y = y + ARREST_ABOVE_WAIT;
}

void Scene3D::BuildFloorSt(const Core::StealthState& s) {
  if (floorObject_) floorObject_->active = true;
  floor.active = true;
  floor.Build(resources_, TH3(s), s.B ? std::string_view(s.B->themeId) : std::string_view("museum"));
}

void Scene3D::ApplyPunch(float punchT) {
  if (!ready) return;
  // Half a sine wave: nothing at either end and 6 % at 0.5, where a half-height of 4.40 becomes
  // 4.14. Scaling from camSize3 keeps repeated calls from adding up.
  const float a = punchT <= 0 ? 0.0f : std::sin(3.1416f * std::clamp(punchT, 0.0f, 1.0f)) * 0.06f;
  list_.camera.halfHeight = (1 - a) * camSize3;
}

void Scene3D::DrawFloor() {
  if (floorObject_ && !floorObject_->active) return;
  floor.Draw(kit);
}

void Scene3D::M3(MeshId m, Vec3 p, float elev, float sx, float sy, float h, Color col, float yaw,
                 bool standing, bool glass) {
  kit.M3(m, {p.x, p.y, 0}, elev, sx, sy, h, col, yaw, standing, glass);
}

void Scene3D::Bar(Vec3 a0, Vec3 a1, float elev, float thick, Color col, bool glass) {
  const Vec3 d = a1 - a0;
  const float length = glm::length(d);
  if (length < 0.01f) return;
  // Turns the cube's y side onto d: along +x this is atan2(-1, 0), or -90 degrees, matching
  // DirYaw(0).
  const float yaw = std::atan2(-d.x, d.y) * 57.29578f;
  M3(kit.meshCube, (a0 + a1) * 0.5f, elev, thick, length, thick, col, yaw, true, glass);
}

void Scene3D::Decal(SpriteId sp, Vec3 p, float sx, float sy, Color col, int order, float yaw) {
  kit.DrawBB(sp, {p.x, p.y, 0}, 0, sx, sy, col, order, yaw);
}

void Scene3D::Marker(SpriteId sp, Vec3 p, float elev, float s, Color col, int order) {
  kit.DrawBB(sp, {p.x, p.y, 0}, elev, s, s, col, order);
}

void Scene3D::Shadow(Vec3 p) {
  Decal(circSp, {p.x + 0.03f, p.y - 0.04f, 0}, 0.6f, 0.42f, {0, 0, 0, 0.24f}, 1);
}

bool Scene3D::LabelsShown() const {
  if (over) return false;
  if (hud_.overP && hud_.overP->active) return false;
  if (hud_.perksP && hud_.perksP->active) return false;
  // NextMark creates labels under the root without testing it, so this test has to come first.
  return hud_.root != nullptr;
}

UiNode* Scene3D::NextMark() {
  if (markIdx == static_cast<int>(markTexts.size())) {
    UiNode& mark = hud_.root->CreateChild("mark");
    Runtime::UiLabel& label = mark.AddLabel();
    label.fontSize = MARK_FONT;
    label.align = Runtime::TextAlign::MiddleCenter;
    mark.SetAnchors({0, 0}, {0, 0});
    mark.pivot = {0.5f, 0.5f};
    mark.size = MARK_BOX;
    markTexts.push_back(&mark);
  }
  UiNode* mark = markTexts[static_cast<std::size_t>(markIdx++)];
  mark->active = true;
  return mark;
}

void Scene3D::WorldLabel(Vec3 p, float elev, std::string_view s, int size, Color col, bool clampX) {
  if (!LabelsShown()) return;
  UiNode* mark = NextMark();
  Ui::Set(*mark, s);
  Runtime::UiLabel& label = *mark->Label();
  label.fontSize = size;
  label.color = col;
  // The camera stands on the negative z side of the floor, so height above it is -z.
  const Vec3 P = ScreenPoint({p.x, p.y, -elev});
  const float k = ScaleFac();
  float x = P.x / k;
  if (clampX) {
    // Allows 0.9 of the font size per UTF-16 unit, so a Hangul syllable counts once, not as three
    // bytes: five at size 20 give a half-width of 45.
    const float half = 0.45f * F(size) * F(static_cast<int>(utf8::utf8to16(std::string(s)).size()));
    const float left = ScreenPoint({-FLOOR_HALF, 0, 0}).x / k + half;
    const float right = ScreenPoint({FLOOR_HALF, 0, 0}).x / k - half;
    // A text wider than the floor leaves std::clamp no valid range, so it keeps its projected x.
    if (left < right) x = std::clamp(x, left, right);
  }
  mark->anchoredPosition = {x, P.y / k};
}

void Scene3D::EndFrame3() { kit.EndFrame(); }

void Scene3D::EndMarks() {
  // With 7 pooled labels and 5 taken, indices 5 and 6 are hidden. Without the reset below, the
  // next pass would enlarge the pool instead of reusing it.
  for (std::size_t i = static_cast<std::size_t>(markIdx); i < markTexts.size(); ++i)
    markTexts[i]->active = false;
  markIdx = 0;
}

}  // namespace Tessivar::Game::Stealth
