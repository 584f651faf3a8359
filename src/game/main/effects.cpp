/*
 * Turns batches of game events into sparks, rings, flashes, camera punches, slow motion and named
 * sounds, then ages them. ProcessEvents looks each event up in one table and passes it to the
 * Spawn methods, which fill the public lists; StepFx moves and removes what those lists hold.
 * UpdateSimScale has to run before StepFx in a frame, since the step takes its slowed clock from
 * simScale. The camera methods change nothing: they derive the view from slowmoT, slowmoPos and
 * punchT.
 */
#include "game/main/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/duel/duel_state.h"
#include "game/main/board_camera.h"
#include "game/main/palette.h"

namespace Tessivar::Game {

using Runtime::Color;
using Runtime::Vec2;
using Runtime::Vec3;

namespace {

// What changes beside the burst: flash and slow motion are set, never raised, unless marked.
enum class Slowmo : std::uint8_t { None, Capture, AtLeast };

// In a row with capture set, count, cols and ring are ignored, because SpawnCapture brings its
// own. Unused slots in cols and sounds stay empty and are skipped.
struct EventFx {
  std::string_view kind;
  bool capture = false;  // the arrest burst instead of a plain one
  int count = 0;
  std::array<std::string_view, 3> cols{};
  std::string_view ring;  // empty: no ring
  std::array<std::string_view, 2> sounds{};
  bool soundsFirst = false;  // played before the burst
  float flash = -1;          // -1: unchanged
  float punch = 0;
  Slowmo slowmo = Slowmo::None;
};

// A row added without raising 19 fails to compile, while a size that is too large leaves rows with
// an empty kind. FindFx stops at the first match, so a second row of the same kind would never be
// reached.
constexpr std::array<EventFx, 19> EVENT_FX = {{
    {.kind = "capture", .capture = true, .sounds = {"capture"}, .punch = 0.7f, .slowmo = Slowmo::Capture},
    {.kind = "bossSoak", .capture = true, .sounds = {"boss"}, .punch = 0.5f, .slowmo = Slowmo::AtLeast},
    {.kind = "minion",
     .count = 14,
     .cols = {"#E24B4A", "#ffd23d", "#ffffff"},
     .ring = "#E24B4A",
     .sounds = {"boss"}},
    {.kind = "bossVanish",
     .count = 14,
     .cols = {"#9aa2ad", "#cbd2da", "#ffd23d"},
     .ring = "#9aa2ad",
     .sounds = {"escape"},
     .flash = 0.35f},
    {.kind = "blinkOut", .count = 12, .cols = {"#7dd3fc", "#c084fc", "#ffffff"}, .ring = "#7dd3fc"},
    {.kind = "blinkIn",
     .count = 12,
     .cols = {"#7dd3fc", "#c084fc", "#ffffff"},
     .ring = "#7dd3fc",
     .sounds = {"freeze"}},
    {.kind = "trapSet", .count = 8, .cols = {"#ff5c5c", "#ffb0b0"}, .ring = "#ff5c5c"},
    {.kind = "bombSet", .count = 8, .cols = {"#ff8c42", "#3a3a3f"}, .ring = "#ff8c42"},
    {.kind = "guardShot",
     .count = 12,
     .cols = {"#3f5b86", "#e05c5c", "#ffffff"},
     .ring = "#e24b4a",
     .sounds = {"hit"},
     .flash = 1},
    {.kind = "decoyPop",
     .count = 12,
     .cols = {"#a855f7", "#7dd3fc", "#ffffff"},
     .ring = "#a855f7",
     .sounds = {"freeze"}},
    {.kind = "decoyOut", .count = 8, .cols = {"#a855f7", "#7dd3fc"}},
    {.kind = "blast", .count = 16, .cols = {"#ff4d4d", "#ffa23d", "#fff0b0"}, .ring = "#ff4d4d"},
    {.kind = "trap",
     .count = 18,
     .cols = {"#c92a2a", "#e03131", "#7f0f0f"},
     .ring = "#c92a2a",
     .sounds = {"scream", "trap"},
     .soundsFirst = true,
     .punch = 0.5f},
    {.kind = "relicGrab",
     .count = 16,
     .cols = {"#ffd23d", "#fff5cc", "#ffffff"},
     .ring = "#ffd23d",
     .sounds = {"boss"}},
    {.kind = "relicBack", .count = 14, .cols = {"#ffd23d", "#fff5cc"}, .ring = "#ffd23d"},
    {.kind = "ice", .count = 12, .cols = {"#7dd3fc", "#bae6fd", "#e0f2fe"}, .ring = "#7dd3fc"},
    {.kind = "guardDown", .count = 8, .cols = {"#3f5b86", "#7fa8dd"}, .sounds = {"break"}},
    {.kind = "split",
     .count = 14,
     .cols = {"#c084fc", "#e9d5ff", "#ffffff"},
     .ring = "#c084fc",
     .sounds = {"break"},
     .punch = 0.4f},
    {.kind = "bombBoom",
     .count = 22,
     .cols = {"#ff8c42", "#ffd23d", "#ffffff"},
     .ring = "#ff8c42",
     .sounds = {"break", "boss"},
     .flash = 0.6f,
     .punch = 0.8f},
}};

const EventFx* FindFx(std::string_view kind) {
  for (const EventFx& fx : EVENT_FX) {
    if (fx.kind == kind) return &fx;
  }
  return nullptr;
}

// The slope is zero at both ends, so eased values start and stop softly: 0.25 gives 0.15625.
// Clamping comes first because the cubic turns back outside 0 to 1.
float Smoothstep01(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return 3 * x * x - 2 * x * x * x;
}

}  // namespace

Effects::Effects(Random random, SoundSink sound) : random_(std::move(random)), sound_(std::move(sound)) {}

void Effects::Play(std::string_view name) const {
  if (sound_ && !name.empty()) sound_(name);
}

void Effects::ProcessEvents(std::span<const Core::GameEvent> events, const Core::DuelState& S) {
  for (const Core::GameEvent& ev : events) {
    const EventFx* fx = FindFx(ev.kind);
    if (!fx) continue;
    auto sounds = [&] {
      for (std::string_view s : fx->sounds) Play(s);
    };
    if (fx->soundsFirst) sounds();
    if (fx->capture) {
      SpawnCapture(ev.c, ev.r);
    } else {
      // Packs the filled colours to the front, so a row with two colours passes a span of two and
      // the sparks alternate between just those.
      std::array<Color, 3> cols{};
      std::size_t n = 0;
      for (std::string_view h : fx->cols) {
        if (!h.empty()) cols[n++] = Hex(h);
      }
      const bool ring = !fx->ring.empty();
      SpawnBurst(ev.c, ev.r, std::span<const Color>(cols.data(), n), fx->count, ring,
                 ring ? Hex(fx->ring) : WHITE_COL);
    }
    if (!fx->soundsFirst) sounds();
    // Comes after the burst: capture rows leave flash at -1, so the full flash from SpawnCapture
    // stands, while bossVanish sets 0.35 even over a brighter one.
    if (fx->flash >= 0) flash = fx->flash;
    if (fx->punch > 0) Punch(fx->punch);
    const Vec3 at = CellPos(static_cast<float>(ev.c), static_cast<float>(ev.r));
    if (fx->slowmo == Slowmo::Capture) {
      slowmoT = 1;
      slowmoPos = at;
      SpawnFallen(ev.c, ev.r, S);
    } else if (fx->slowmo == Slowmo::AtLeast) {
      // Gives about half a second (0.55 x 0.9 s) without shortening a longer slow motion still
      // running; the camera target moves to the new cell either way.
      slowmoT = std::max(slowmoT, 0.55f);
      slowmoPos = at;
    }
  }
}

void Effects::SpawnBurst(int c, int r, std::span<const Color> cols, int n, bool shock, Color shockCol) {
  SpawnBurstAt(CellPos(static_cast<float>(c), static_cast<float>(r)), cols, n, shock, shockCol);
}

void Effects::SpawnBurstAt(Vec3 p, std::span<const Color> cols, int n, bool shock, Color shockCol) {
  for (int i = 0; i < n; ++i) {
    const float u1 = random_ ? random_() : 0.0f;
    const float u2 = random_ ? random_() : 0.0f;
    const float a = 2 * std::numbers::pi_v<float> * u1;
    // Ranges from 1.2 / 44 * 60 = 1.64 to 4.6 / 44 * 60 = 6.27 units per second. With no random
    // source both draws are 0, so the sparks all fly right at 1.64.
    const float s = (3.4f * u2 + 1.2f) / 44 * 60;
    const Color col = cols.empty() ? WHITE_COL : cols[static_cast<std::size_t>(i) % cols.size()];
    particles.push_back({.p = p, .v = {s * std::cos(a), s * std::sin(a), 0}, .life = 1, .col = col});
  }
  // Life falls by 3 per second, so the ring lasts a third of a second and grows to about 0.18 +
  // 7.8 / 3 = 2.78.
  if (shock) shocks.push_back({.p = p, .rad = 0.18f, .life = 1, .col = shockCol, .grow = 7.8f});
}

void Effects::SpawnCapture(int c, int r) {
  SpawnCaptureAt(CellPos(static_cast<float>(c), static_cast<float>(r)));
}

void Effects::SpawnCaptureAt(Vec3 p) {
  const std::array<Color, 3> cols = {Hex("#ffd23d"), Hex("#ff6b3d"), Hex("#fff0b0")};
  SpawnBurstAt(p, cols, 22, true, Hex("#ffd23d"));
  // Reaches StepFx's smallest radius of 0.05 after about 0.28 s, just before its life ends at 0.33
  // s.
  shocks.push_back({.p = p, .rad = 0.95f, .life = 1, .col = Hex("#2ee6a6"), .grow = -3.2f});
  flash = 1;
}

void Effects::SpawnFallen(int c, int r, const Core::DuelState& S) {
  SpawnFallenAt(CellPos(static_cast<float>(c), static_cast<float>(r)),
                S.assassinMode ? ASSASSIN_COL : THIEF_COL, S.bossActive);
}

void Effects::SpawnFallenAt(Vec3 p, Color col, bool boss) {
  fallen.push_back({.p = p, .t = 0, .col = col, .boss = boss});
}

// Overlapping punches do not add up; the stronger one wins.
void Effects::Punch(float amt) { punchT = std::max(punchT, amt); }

void Effects::Arrest(std::string text, Color col) {
  arrestText = std::move(text);
  arrestCol = col;
  arrestLife = 1;
  Punch(1);
}

void Effects::UpdateSimScale() {
  if (slowmoT > 0) {
    // The factor holds at 0.25 while slowmoT is above a third, then eases back to 1: at 1/6, s is
    // 0.5 and the factor 0.625.
    const float s = Smoothstep01(3 * slowmoT);
    simScale = 1 - 0.75f * s;
  } else {
    simScale = 1;
  }
}

void Effects::StepFx(float dt, bool tutorial) {
  // Sparks, rings, falls, the flash and the muzzle flash run on this slowed clock. The stamp,
  // siren, punch, after-images and slow motion itself use dt, so slow motion cannot prolong
  // itself.
  const float sdt = simScale * dt;

  for (Fallen& f : fallen) f.t += sdt;
  if (!tutorial) std::erase_if(fallen, [](const Fallen& f) { return f.t > 2.75f; });

  // Drag of 0.96 per sixtieth of a second, raised to the step's length so that it does not depend
  // on the frame rate: a step of 1/30 s gives 0.9216. It acts on x only; y takes gravity.
  const float k = std::pow(0.96f, 60 * sdt);
  for (Particle& q : particles) {
    q.p += q.v * sdt;
    q.v.x *= k;
    q.v.y -= 10.6f * sdt;
    q.life -= 1.68f * sdt;
  }
  std::erase_if(particles, [](const Particle& q) { return q.life <= 0; });

  for (Shock& s : shocks) {
    s.rad = std::max(0.05f, s.rad + s.grow * sdt);
    s.life -= 3 * sdt;
  }
  std::erase_if(shocks, [](const Shock& s) { return s.life <= 0; });

  if (flash > 0) flash -= 4.8f * sdt;
  if (muzzleLife > 0) muzzleLife -= 7.2f * sdt;
  if (arrestLife > 0) arrestLife -= 1.08f * dt;
  if (sirenLife > 0) sirenLife -= 0.72f * dt;
  if (punchT > 0) punchT = std::max(0.0f, punchT - 3.2f * dt);
  if (slowmoT > 0) slowmoT = std::max(0.0f, slowmoT - dt / 0.9f);

  // Stays true for one step only. At 60 steps a second every fourth one ticks, as three steps give
  // just 0.05 s.
  ghostTick = false;
  if (slowmoT > 0.2f) {
    ghostAcc += dt;
    if (ghostAcc >= 0.055f) {
      ghostAcc = 0;
      ghostTick = true;
    }
  }

  for (Ghost& g : ghosts) g.life -= 2.6f * dt;
  std::erase_if(ghosts, [](const Ghost& g) { return g.life <= 0; });
}

CameraFx Effects::Camera() const {
  CameraFx cam;
  // Full strength holds until slowmoT falls to 0.4, with zoom at 0.84 and pull at 0.28.
  cam.h = Smoothstep01(2.5f * slowmoT);
  cam.zoom = 1 - 0.16f * cam.h;
  cam.pull = std::clamp(0.28f * cam.h, 0.0f, 1.0f);
  return cam;
}

float Effects::FlatSize(float camBaseSize) const {
  return Camera().zoom * camBaseSize * (1 - 0.05f * punchT);
}

Vec2 Effects::FlatCentre(Vec2 fitted) const {
  const CameraFx cam = Camera();
  if (cam.h <= 0) return fitted;
  return fitted + (Vec2(slowmoPos.x, slowmoPos.y) - fitted) * cam.pull;
}

float Effects::HalfHeight3D(float cam3Size) const { return Camera().zoom * (1 - 0.05f * punchT) * cam3Size; }

Vec3 Effects::Focus3D(Vec3 cam3Focus) const {
  const CameraFx cam = Camera();
  if (cam.h <= 0) return cam3Focus;
  Vec3 f = cam3Focus;
  f.x += (slowmoPos.x - f.x) * cam.pull;
  f.y += (slowmoPos.y - f.y) * cam.pull;
  // The height is drawn toward the board plane at 0, not toward slowmoPos.z.
  f.z += (0 - f.z) * cam.pull;
  return f;
}

void Effects::ResetRoom() {
  particles.clear();
  shocks.clear();
  ghosts.clear();
  fallen.clear();
  tutFallenIdx.clear();
  flash = 0;
  muzzleLife = 0;
  arrestLife = 0;
  punchT = 0;
  slowmoT = 0;
  // Without this a new room would run slowed until the next UpdateSimScale.
  simScale = 1;
}

// After-images, the punch and slow motion are left to run out through StepFx.
void Effects::ResetForTutorial() {
  particles.clear();
  shocks.clear();
  fallen.clear();
  tutFallenIdx.clear();
  flash = 0;
  muzzleLife = 0;
  arrestLife = 0;
}

}  // namespace Tessivar::Game
