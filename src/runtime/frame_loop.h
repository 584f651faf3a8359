// Drives an App: the hooks before the first scene, on creation and every frame, the scene's tasks,
// the deferred reload, frame times and the frame-rate cap. The host owns the clock and calls in;
// the loop itself never reads a clock or sleeps, so a test can step it with made-up times.
#pragma once

#include <functional>
#include <span>

#include "runtime/app.h"
#include "runtime/context.h"

namespace Tessivar::Runtime {

// Optional steps around the game's own hooks, for the parts of the runtime that the loop does not
// know (the widgets): all may be empty.
struct FrameHooks {
  // First in a frame: hands the frame's pointers to the widgets, whose handlers run here.
  std::function<void(Context&)> input;
  // After the game's frame hook: the widgets write their quads into the draw list.
  std::function<void(Context&)> output;
  // During a reload, after the scene was emptied and before the game's Create hook.
  std::function<void(Context&)> reload;
};

class FrameLoop {
 public:
  // The most frame time handed on, so that a game suspended for minutes resumes where it was.
  static constexpr double MAX_FRAME_TIME = 1.0 / 3.0;

  FrameLoop(App& app, Context& context, FrameHooks hooks = {});

  // Runs BeforeFirstScene, then Create. `now` is in seconds on the host's steady clock.
  void Start(double now);

  // One frame at `now`: input, tasks, the frame hook, output, then a reload if one was asked for.
  void Frame(double now, std::span<const Pointer> pointers);

  // Seconds the host should wait before the next frame to hold the cap (0 without a cap). Frames are
  // paced against a schedule, not against the last frame, so the average rate is the cap itself;
  // after a stall the schedule restarts instead of rushing to catch up.
  double SleepBeforeNextFrame(double now) const;

 private:
  void Reload();

  App& app_;
  Context& context_;
  FrameHooks hooks_;
  double lastFrame_ = 0;
  double timeSinceStart_ = 0;
  double nextDue_ = 0;  // when the next frame is due under the cap
  bool started_ = false;
};

}  // namespace Tessivar::Runtime
