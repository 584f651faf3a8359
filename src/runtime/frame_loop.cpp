/*
 * Steps the app one frame at a time from the times its caller passes in. The first Frame call
 * starts the app if Start has not run. Each frame fills the shared context, runs the hooks and
 * tasks on it, and leaves the due time that SleepBeforeNextFrame reads.
 */
#include "runtime/frame_loop.h"

#include <algorithm>

#include "runtime/audio_players.h"

namespace Tessivar::Runtime {

FrameLoop::FrameLoop(App& app, Context& context, FrameHooks hooks)
    : app_(app), context_(context), hooks_(std::move(hooks)) {}

void FrameLoop::Start(double now) {
  lastFrame_ = now;
  nextDue_ = now;
  timeSinceStart_ = 0;
  started_ = true;
  context_.screen = context_.host.Screen();
  app_.BeforeFirstScene(context_);
  app_.Create(context_);
}

void FrameLoop::Frame(double now, std::span<const Pointer> pointers) {
  if (!started_) Start(now);
  const double elapsed = std::clamp(now - lastFrame_, 0.0, MAX_FRAME_TIME);
  // Keeping the later time means a clock that steps back yields 0 and the regained stretch is not
  // counted twice.
  lastFrame_ = std::max(lastFrame_, now);
  timeSinceStart_ += static_cast<float>(elapsed);

  Time& time = context_.time;
  time.deltaTime = static_cast<float>(elapsed);
  time.timeSinceStart = static_cast<float>(timeSinceStart_);
  time.frame += 1;
  context_.screen = context_.host.Screen();
  context_.pointers = pointers;

  if (hooks_.input) hooks_.input(context_);
  context_.scene.RunTasks();
  app_.Frame(context_);
  if (hooks_.output) hooks_.output(context_);
  context_.pointers = {};

  // Everything the frame's handlers held is still alive up to here.
  if (context_.scene.TakeReloadRequest()) Reload();

  const int cap = context_.FrameRateCap();
  if (cap > 0) {
    const double period = 1.0 / cap;
    // With a cap of 50, a frame due at 1.00 but run at 1.005 puts the next at 1.02; run at 1.10,
    // at 1.12.
    nextDue_ += period;
    if (nextDue_ < now) nextDue_ = now + period;  // stalled: start a fresh schedule
  } else {
    nextDue_ = now;
  }
}

double FrameLoop::SleepBeforeNextFrame(double now) const {
  if (context_.FrameRateCap() <= 0) return 0;
  return std::max(0.0, nextDue_ - now);
}

void FrameLoop::Reload() {
  context_.scene.Clear();
  // Unlike DrawList::Clear, this also resets the camera, the light and decalMaxOrder.
  context_.draw = DrawList{};
  context_.audio.Reset();
  if (hooks_.reload) hooks_.reload(context_);
  app_.Create(context_);
}

}  // namespace Tessivar::Runtime
