// The frame-by-frame contract between the runtime and a game: the game implements App, the
// runtime hands it a Context each time it calls in.
#pragma once

#include <cstdint>

#include "runtime/math.h"
#include "runtime/scene.h"

namespace Tessivar::Runtime {

struct Pointer {
  enum class Phase : std::uint8_t { Down, Move, Up, Cancel };
  Phase phase = Phase::Down;
  int id = 0;        // stable while the finger (or the mouse button) is down
  Vec2 position{0};  // screen pixels, origin at the bottom-left
};

struct Time {
  float deltaTime = 0;       // seconds since the last frame, at most a third of a second
  float timeSinceStart = 0;  // the sum of the frame times
  std::uint64_t frame = 0;
};

class Context;

class App {
 public:
  virtual ~App() = default;
  // Runs once, before the first scene loads.
  virtual void BeforeFirstScene(Context&) {}
  // Runs when a scene is created: at the start and after every reload.
  virtual void Create(Context& context) = 0;
  // Runs once a frame: read input, update, fill the draw list.
  virtual void Frame(Context& context) = 0;
};

}  // namespace Tessivar::Runtime
