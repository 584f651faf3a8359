#include "game/main/draw_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

namespace Tessivar::Game {
namespace {

constexpr int SPRITE_PX = 96;

using UvFn = std::function<float(float, float)>;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Truncates rather than rounds, so 0.999 stores 254.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::floor(Clamp01(v) * 255.0f)); }

float DistFromCentre(float u, float v) { return std::hypot(u - 0.5f, v - 0.5f); }

// Signed distance to a centred rounded box of half-size h and corner radius k.
float RoundedBoxDist(float u, float v, float h, float k) {
  const float qx = std::abs(u - 0.5f) - (h - k), qy = std::abs(v - 0.5f) - (h - k);
  return std::min(std::max(qx, qy), 0.0f) + std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) - k;
}

float Disc(float u, float v) { return Clamp01((0.5f - DistFromCentre(u, v)) * 48.0f); }

// One unit across whatever its size, pivot at the centre.
SpriteId SpriteOfImage(Runtime::Resources& resources, Runtime::Image image) {
  const int px = image.width;
  const Runtime::TextureId texture = resources.CreateTexture(
      {.image = std::move(image), .filter = Runtime::Filter::Bilinear, .wrap = Runtime::Wrap::Clamp});
  return resources.CreateSprite({.texture = texture,
                                 .pixels = {0, 0, static_cast<float>(px), static_cast<float>(px)},
                                 .pivot = {0.5f, 0.5f},
                                 .pixelsPerUnit = static_cast<float>(px)});
}

// Texels are sampled at their centres; rows run from the bottom, so v grows upwards. Without a
// shade the texels are white and only the alpha carries the shape.
SpriteId BuildSprite(Runtime::Resources& resources, const UvFn& alpha, const UvFn& shade = {}) {
  Runtime::Image image(SPRITE_PX, SPRITE_PX);
  for (int j = 0; j < SPRITE_PX; ++j) {
    for (int i = 0; i < SPRITE_PX; ++i) {
      const float u = (static_cast<float>(i) + 0.5f) / SPRITE_PX;
      const float v = (static_cast<float>(j) + 0.5f) / SPRITE_PX;
      std::uint8_t* px = image.At(i, j);
      const std::uint8_t grey = shade ? Byte(shade(u, v)) : 255;
      px[0] = px[1] = px[2] = grey;
      px[3] = Byte(alpha(u, v));
    }
  }
  return SpriteOfImage(resources, std::move(image));
}

Quat TurnZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

}  // namespace

SpriteId MakeTexelSprite(Runtime::Resources& resources, int texels,
                         const std::function<float(int, int)>& alpha) {
  Runtime::Image image(texels, texels);
  for (int y = 0; y < texels; ++y) {
    for (int x = 0; x < texels; ++x) {
      std::uint8_t* px = image.At(x, y);
      px[0] = px[1] = px[2] = 255;
      px[3] = Byte(alpha(x, y));
    }
  }
  return SpriteOfImage(resources, std::move(image));
}

DrawKit::DrawKit(Runtime::Resources& resources, Runtime::DrawList& list)
    : resources_(resources), list_(list) {
  meshCube = resources_.Cube();
  meshSphere = resources_.Sphere();
  meshCapsule = resources_.Capsule();
  meshCyl = resources_.Cylinder();
}

void DrawKit::MakeSprites() {
  // Made once for each Resources; a scene reload finds them there still.
  static std::uint64_t madeIn = 0;
  static std::array<SpriteId, 8> made{};
  const std::array<SpriteId*, 8> mine{&sqSprite,       &circSprite, &rrSprite,   &ringSprite,
                                      &vignetteSprite, &triSprite,  &ballSprite, &boxShadeSprite};
  const bool kept =
      madeIn == resources_.Serial() &&
      std::all_of(made.begin(), made.end(), [this](SpriteId id) { return resources_.Sprite(id); });
  if (kept) {
    for (std::size_t i = 0; i < mine.size(); ++i) *mine[i] = made[i];
    return;
  }
  BuildSprites();
  for (std::size_t i = 0; i < mine.size(); ++i) made[i] = *mine[i];
  madeIn = resources_.Serial();
}

void DrawKit::BuildSprites() {
  constexpr float ROUND_RADIUS = 0.22f, RING_THICKNESS = 0.3f;
  Runtime::Resources& r = resources_;
  sqSprite = BuildSprite(r, [](float, float) { return 1.0f; });
  circSprite = BuildSprite(r, Disc);
  rrSprite = BuildSprite(
      r, [](float u, float v) { return Clamp01(-48.0f * RoundedBoxDist(u, v, 0.5f, ROUND_RADIUS)); });
  ringSprite = BuildSprite(r, [](float u, float v) {
    const float d = DistFromCentre(u, v);
    return std::min(Clamp01((0.5f - d) * 48.0f), Clamp01((d - (0.5f - RING_THICKNESS / 2)) * 48.0f));
  });
  triSprite =
      BuildSprite(r, [](float u, float v) { return u < 2.0f * (0.5f - std::abs(v - 0.5f)) ? 1.0f : 0.0f; });
  vignetteSprite =
      BuildSprite(r, [](float u, float v) { return Clamp01((DistFromCentre(u, v) - 0.43f) / 0.3f); });
  // The highlight sits up and to the left of the centre.
  ballSprite = BuildSprite(
      r, Disc, [](float u, float v) { return Clamp01(1.25f - 1.5f * std::hypot(u - 0.38f, v - 0.62f)); });
  boxShadeSprite = BuildSprite(
      r, [](float u, float v) { return Clamp01(-48.0f * RoundedBoxDist(u, v, 0.5f, ROUND_RADIUS)); },
      [](float, float v) { return Clamp01(0.78f + 0.42f * v); });
}

// The draw list's arrays are the pools: the first draw after a frame ended empties them, keeping
// their storage, so a frame shows exactly what it asked for and a steady frame allocates nothing.
void DrawKit::BeginIfNeeded() {
  if (!frameEnded_) return;
  frameEnded_ = false;
  list_.sprites.clear();
  list_.lines.clear();
  list_.linePoints.clear();
  list_.meshes.clear();
  list_.nextSequence = 1;
}

void DrawKit::Draw(SpriteId sp, Vec3 p, float sx, float sy, Color col, int order, float rotZ) {
  BeginIfNeeded();
  list_.sprites.push_back({.sprite = sp,
                           .position = p,
                           .scale = {sx, sy},
                           .rotation = TurnZ(rotZ),
                           .color = col,
                           .order = order,
                           .sequence = list_.NextSequence()});
}

void DrawKit::DrawBB(SpriteId sp, Vec3 p, float elev, float sx, float sy, Color col, int order, float rotZ) {
  BeginIfNeeded();
  list_.sprites.push_back({.sprite = sp,
                           .position = {p.x, p.y, -elev},
                           .scale = {sx, sy},
                           .rotation = rotZ == 0 ? camRotation : camRotation * TurnZ(rotZ),
                           .color = col,
                           .order = order,
                           .sequence = list_.NextSequence()});
}

void DrawKit::DrawLine(Vec3 a, Vec3 b, Color col, float w, int order) {
  const Vec3 pts[] = {a, b};
  DrawPath(pts, col, w, order);
}

void DrawKit::DrawPath(std::span<const Vec3> pts, Color col, float w, int order) {
  BeginIfNeeded();
  const auto first = static_cast<std::uint32_t>(list_.linePoints.size());
  list_.linePoints.insert(list_.linePoints.end(), pts.begin(), pts.end());
  list_.lines.push_back({.firstPoint = first,
                         .pointCount = static_cast<std::uint32_t>(pts.size()),
                         .color = col,
                         .width = w,
                         .order = order,
                         .sequence = list_.NextSequence()});
}

void DrawKit::M3Q(MeshId m, Vec3 p, float elev, Vec3 scale, Quat rot, Color col, bool glass) {
  BeginIfNeeded();
  const Runtime::Mat4 model = glm::translate(Runtime::Mat4(1), Vec3(p.x, p.y, -elev)) * glm::mat4_cast(rot) *
                              glm::scale(Runtime::Mat4(1), scale);
  list_.meshes.push_back({.mesh = m,
                          .material = glass ? Runtime::MaterialKind::Glass : Runtime::MaterialKind::Lit,
                          .model = model,
                          .color = col,
                          .smoothness = glass ? glassSmoothness : litSmoothness});
}

void DrawKit::M3(MeshId m, Vec3 p, float elev, float sx, float sy, float h, Color col, float yaw,
                 bool standing, bool glass) {
  // The capsule and the cylinder are two units tall.
  const float length = (m == meshCapsule || m == meshCyl) ? h / 2 : h;
  // Standing: a quarter turn about x points the mesh's own up (y) away from the floor (-z) and
  // its own z up the board.
  Quat rot = TurnZ(yaw);
  if (standing) rot = rot * glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
  M3Q(m, p, elev, {sx, length, sy}, rot, col, glass);
}

void DrawKit::EndFrame() { frameEnded_ = true; }

}  // namespace Tessivar::Game
