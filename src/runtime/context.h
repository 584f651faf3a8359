// What the runtime hands to every App hook: the host's services, this frame's scene, drawing,
// input and time, and the engine's shared random value. The frame loop owns it; hooks only borrow it.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/app.h"
#include "runtime/draw_list.h"
#include "runtime/host.h"
#include "runtime/resources.h"
#include "runtime/settings.h"

namespace Tessivar::Runtime {

class UiSystem;
class AudioPlayers;

// The engine's one uniform generator (xorshift128), shared by everything that wants "a random
// value" outside the rules: particles, and whatever draws from it on purpose. Seeded once by the host
// (from the clock on a device, fixed in tests).
class EngineRandom {
 public:
  explicit EngineRandom(std::uint32_t seed) { Seed(seed); }
  void Seed(std::uint32_t seed);
  // In [0, 1], both ends included, with 2^23 + 1 distinct values.
  float Value();
  // An integer in [low, high), or low when the range is empty.
  int Range(int low, int high);

 private:
  std::uint32_t Next();
  std::uint32_t s_[4]{};
};

class Context {
 public:
  Context(Host& host_, Scene& scene_, Resources& resources_, DrawList& draw_, Settings& settings_,
          UiSystem& ui_, AudioPlayers& audio_, EngineRandom& random)
      : host(host_),
        scene(scene_),
        resources(resources_),
        draw(draw_),
        settings(settings_),
        ui(ui_),
        audio(audio_),
        random_(random) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Host& host;
  Scene& scene;
  Resources& resources;
  // The frame's drawing. The loop never clears it: a view that draws nothing new keeps its last picture.
  DrawList& draw;
  Settings& settings;
  UiSystem& ui;
  AudioPlayers& audio;

  Time time;
  ScreenInfo screen;                  // read from the host at the start of each frame
  std::span<const Pointer> pointers;  // the pointer events since the last frame, in order

  float Random() { return random_.Value(); }
  int RandomRange(int low, int high) { return random_.Range(low, high); }

  // Frames per second the loop holds at most; 0 for no cap (the display's own pace).
  void SetFrameRateCap(int framesPerSecond) { frameRateCap_ = framesPerSecond > 0 ? framesPerSecond : 0; }
  int FrameRateCap() const { return frameRateCap_; }

  // The scene is emptied and the App's Create hook runs again once this frame's handlers have returned.
  void RequestReload() { scene.RequestReload(); }

 private:
  EngineRandom& random_;
  int frameRateCap_ = 0;
};

}  // namespace Tessivar::Runtime
